#include "ZapisSouboru.h"

#include "VesnorChyba.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
const QString kZnackaDocasneho = QStringLiteral(".vesnor-zapis-");
const QByteArray kZnackaBajty = kZnackaDocasneho.toLatin1();
constexpr int kNahodnychZnaku = 6; // QTemporaryFile's "XXXXXX"

// Files older than this run are no write in progress of ours.
const std::time_t kZacatekBehu = std::time(nullptr);

THakZapisu& Hak()
{
    static THakZapisu hak;
    return hak;
}

int Selze(TKrokZapisu krok, const QString& cesta)
{
    return Hak() ? Hak()(krok, cesta) : 0;
}

[[noreturn]] void Selhani(const QString& cesta, const QString& duvod)
{
    throw VesnorChyba(
        QStringLiteral("Soubor „%1“ se nepodařilo uložit: %2").arg(QDir::toNativeSeparators(cesta), duvod),
        TDruhChyby::Zapis);
}

QString DiskJePlny()
{
    return QStringLiteral("disk je plný");
}

// Why a write or flush of a device failed: the system's reason. A device's own error text is
// never empty ("Unknown error" when nothing was set), and a full disk may stop a write short
// without any error at all.
QString DuvodSelhani()
{
    const int chyba = errno;
    return chyba == 0 || chyba == ENOSPC ? DiskJePlny() : PopisChybySystemu(chyba);
}

// The one write loop: every byte, then (unless a batch flushes it later) flushed to disk. Empty
// when it all went well, otherwise the reason. A full disk may give a short count without any
// error, so every byte is counted.
QString ZapisVse(QFile& soubor, const QString& cil, const QByteArray& obsah, bool synchronizovat = true)
{
    qint64 zapsano = 0;
    while (zapsano < obsah.size()) {
        if (const int chyba = Selze(TKrokZapisu::Zapis, cil))
            return chyba == ENOSPC ? DiskJePlny() : PopisChybySystemu(chyba);
        errno = 0;
        const qint64 kus = soubor.write(obsah.constData() + zapsano, obsah.size() - zapsano);
        if (kus <= 0)
            return DuvodSelhani();
        zapsano += kus;
    }
    if (!synchronizovat) {
        errno = 0;
        return soubor.flush() ? QString() : DuvodSelhani();
    }
    if (const int chyba = Selze(TKrokZapisu::Synchronizace, cil))
        return PopisChybySystemu(chyba);
    errno = 0;
    if (!soubor.flush())
        return DuvodSelhani();
    if (::fsync(soubor.handle()) != 0)
        return DuvodSelhani();
    return {};
}

// A name ZapisSouboru gave: the mark, the target's name, "." and the random part.
bool JeZbytekZapisu(const char* nazev)
{
    if (std::strncmp(nazev, kZnackaBajty.constData(), size_t(kZnackaBajty.size())) != 0)
        return false;
    const char* tecka = std::strrchr(nazev, '.');
    if (!tecka || std::strlen(tecka + 1) != size_t(kNahodnychZnaku))
        return false;
    for (const char* znak = tecka + 1; *znak; ++znak)
        if (!std::isalnum(static_cast<unsigned char>(*znak)))
            return false;
    return true;
}

// Marks the folder as cleaned; false when it already was in this run.
bool PoprveVBehu(const QString& slozka)
{
    static QMutex zamek;
    static QSet<QString> uklizene;
    const QMutexLocker zamceno(&zamek);
    if (uklizene.contains(slozka))
        return false;
    uklizene.insert(slozka);
    return true;
}

void Uklid(const QString& slozka)
{
    DIR* adresar = ::opendir(QFile::encodeName(slozka).constData());
    if (!adresar)
        return;
    const int popisovac = ::dirfd(adresar);
    while (const dirent* polozka = ::readdir(adresar)) {
        if (!JeZbytekZapisu(polozka->d_name))
            continue;
        struct stat udaje
        {
        };
        if (::fstatat(popisovac, polozka->d_name, &udaje, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(udaje.st_mode) && udaje.st_mtime < kZacatekBehu)
            ::unlinkat(popisovac, polozka->d_name, 0);
    }
    ::closedir(adresar);
}
} // namespace

bool JeDocasnySoubor(const QString& nazev)
{
    return nazev.startsWith(kZnackaDocasneho);
}

QString CestaDocasneho(const QString& cesta, const QString& ucel)
{
    Q_ASSERT(ucel.contains(QLatin1Char('-'))); // so that UklidDocasne never takes it
    const QFileInfo cil(cesta);
    return cil.path() + QLatin1Char('/') + kZnackaDocasneho + cil.fileName() + QLatin1Char('.') + ucel;
}

void UklidDocasne(const QString& slozka)
{
    const QString cesta = QDir::cleanPath(QFileInfo(slozka).absoluteFilePath());
    if (PoprveVBehu(cesta))
        Uklid(cesta);
}

namespace {
void ZapisDocasny(const QString& cesta, const QByteArray& obsah, bool synchronizovat)
{
    QFile soubor(cesta);
    if (const int chyba = Selze(TKrokZapisu::Vytvoreni, cesta))
        Selhani(cesta, PopisChybySystemu(chyba));
    if (!soubor.open(QIODevice::WriteOnly | QIODevice::Truncate))
        Selhani(cesta, soubor.errorString());
    const QString duvod = ZapisVse(soubor, cesta, obsah, synchronizovat);
    if (!duvod.isEmpty()) {
        soubor.close();
        QFile::remove(cesta);
        Selhani(cesta, duvod);
    }
}

void Zapis(const QString& cesta, const QByteArray& obsah, bool synchronizovat)
{
    const QFileInfo cil(cesta);
    UklidDocasne(cil.absolutePath());
    if (const int chyba = Selze(TKrokZapisu::Vytvoreni, cesta))
        Selhani(cesta, PopisChybySystemu(chyba));
    QTemporaryFile docasny(cil.absolutePath() + QLatin1Char('/') + kZnackaDocasneho + cil.fileName() +
                           QLatin1Char('.') + QString(kNahodnychZnaku, QLatin1Char('X')));
    if (!docasny.open())
        Selhani(cesta, docasny.errorString());

    const auto opravneni = cil.exists() ? cil.permissions()
                                        : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadGroup | QFileDevice::ReadOther;
    docasny.setPermissions(opravneni);

    const QString duvod = ZapisVse(docasny, cesta, obsah, synchronizovat);
    if (!duvod.isEmpty())
        Selhani(cesta, duvod);
    if (!PrejmenujSoubor(docasny.fileName(), cesta))
        Selhani(cesta, PopisChybySystemu(errno));
    docasny.setAutoRemove(false);
    // The new name is on disk only once its folder is.
    if (synchronizovat && !SynchronizujSlozku(cil.absolutePath()))
        Selhani(cesta, PopisChybySystemu(errno));
}
} // namespace

void ZapisDocasnySoubor(const QString& cesta, const QByteArray& obsah)
{
    ZapisDocasny(cesta, obsah, true);
}

void ZapisSouboru(const QString& cesta, const QByteArray& obsah)
{
    Zapis(cesta, obsah, true);
}

struct TDavkaZapisu::TData
{
    struct TSoubor
    {
        QString cesta;
        QString zobrazeno;
    };
    std::vector<TSoubor> soubory;
    // One open folder per file system the batch writes to, opened before its first write: a
    // file system's flush reports the errors met since its handle was opened.
    std::vector<std::pair<dev_t, int>> systemy;
    QSet<QString> slozky;         // of files renamed into place
    QSet<QString> otevreneSlozky; // folders whose file system is known already
};

TDavkaZapisu::TDavkaZapisu() : m_data(std::make_unique<TData>()) {}

TDavkaZapisu::~TDavkaZapisu()
{
    for (const auto& [zarizeni, popisovac] : m_data->systemy)
        ::close(popisovac);
}

namespace {
void ZapamatujSystem(std::vector<std::pair<dev_t, int>>& systemy, QSet<QString>& zname, const QString& slozka)
{
    if (zname.contains(slozka))
        return;
    zname.insert(slozka);
    const int popisovac = ::open(QFile::encodeName(slozka).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (popisovac < 0)
        return; // the write itself reports the folder
    struct stat udaje
    {
    };
    if (::fstat(popisovac, &udaje) != 0 ||
        std::any_of(systemy.begin(), systemy.end(), [&](const auto& s) { return s.first == udaje.st_dev; })) {
        ::close(popisovac);
        return;
    }
    systemy.emplace_back(udaje.st_dev, popisovac);
}
} // namespace

namespace {
// The batch's write of one file: plain system calls, since a batch writes thousands of small
// files and QFile spends more in status calls than the writing costs. The same steps as
// ZapisDocasny without the flush; `rezim` below zero leaves the permissions open() gives.
void ZapisBezSynchronizace(const QString& cesta, const QByteArray& obsah, int rezim)
{
    if (const int chyba = Selze(TKrokZapisu::Vytvoreni, cesta))
        Selhani(cesta, PopisChybySystemu(chyba));
    const QByteArray nazev = QFile::encodeName(cesta);
    const int soubor = ::open(nazev.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (soubor < 0)
        Selhani(cesta, PopisChybySystemu(errno));
    const auto selhani = [&](const QString& duvod) {
        ::close(soubor);
        ::unlink(nazev.constData());
        Selhani(cesta, duvod);
    };
    if (rezim >= 0 && ::fchmod(soubor, mode_t(rezim) & 07777) != 0)
        selhani(PopisChybySystemu(errno));
    qsizetype zapsano = 0;
    while (zapsano < obsah.size()) {
        if (const int chyba = Selze(TKrokZapisu::Zapis, cesta))
            selhani(chyba == ENOSPC ? DiskJePlny() : PopisChybySystemu(chyba));
        errno = 0;
        const ssize_t kus = ::write(soubor, obsah.constData() + zapsano, size_t(obsah.size() - zapsano));
        if (kus < 0 && errno == EINTR)
            continue;
        if (kus <= 0)
            selhani(DuvodSelhani());
        zapsano += kus;
    }
    if (::close(soubor) != 0 && errno != EINTR) {
        const QString duvod = DuvodSelhani();
        ::unlink(nazev.constData());
        Selhani(cesta, duvod);
    }
}
} // namespace

void TDavkaZapisu::ZapisDocasny(const QString& cesta, const QByteArray& obsah, const QString& zobrazeno)
{
    ZapamatujSystem(m_data->systemy, m_data->otevreneSlozky, QFileInfo(cesta).absolutePath());
    ZapisBezSynchronizace(cesta, obsah, -1);
    m_data->soubory.push_back({cesta, zobrazeno.isEmpty() ? cesta : zobrazeno});
}

void TDavkaZapisu::ZapisDocasny(const QString& cesta, const QByteArray& obsah, unsigned rezim,
                                const QString& zobrazeno)
{
    ZapamatujSystem(m_data->systemy, m_data->otevreneSlozky, QFileInfo(cesta).absolutePath());
    ZapisBezSynchronizace(cesta, obsah, int(rezim & 07777));
    m_data->soubory.push_back({cesta, zobrazeno.isEmpty() ? cesta : zobrazeno});
}

void TDavkaZapisu::Zapis(const QString& cesta, const QByteArray& obsah)
{
    const QString slozka = QFileInfo(cesta).absolutePath();
    ZapamatujSystem(m_data->systemy, m_data->otevreneSlozky, slozka);
    ::Zapis(cesta, obsah, false);
    m_data->soubory.push_back({cesta, cesta});
    m_data->slozky.insert(slozka);
}

qsizetype TDavkaZapisu::Pocet() const
{
    return qsizetype(m_data->soubory.size());
}

void TDavkaZapisu::Synchronizuj()
{
    for (const TData::TSoubor& soubor : m_data->soubory)
        if (const int chyba = Selze(TKrokZapisu::Synchronizace, soubor.cesta))
            Selhani(soubor.zobrazeno, PopisChybySystemu(chyba));
    // One flush of each file system holds every file at once. It also flushes what others wrote
    // there, so a batch of a few files flushes them one by one instead.
    constexpr size_t kMalaDavka = 8;
    bool kazdyZvlast = m_data->soubory.size() <= kMalaDavka;
    for (const auto& [zarizeni, popisovac] : m_data->systemy) {
        if (kazdyZvlast)
            break;
        errno = 0;
        if (::syncfs(popisovac) == 0)
            continue;
        if (errno != ENOSYS)
            Selhani(m_data->soubory.empty() ? QString() : m_data->soubory.front().zobrazeno, DuvodSelhani());
        kazdyZvlast = true;
    }
    if (kazdyZvlast || m_data->systemy.empty()) {
        for (const TData::TSoubor& soubor : m_data->soubory) {
            const int jeden = ::open(QFile::encodeName(soubor.cesta).constData(), O_RDONLY | O_CLOEXEC);
            errno = 0;
            if (jeden < 0 || ::fdatasync(jeden) != 0) {
                const QString duvod = DuvodSelhani();
                if (jeden >= 0)
                    ::close(jeden);
                Selhani(soubor.zobrazeno, duvod);
            }
            ::close(jeden);
        }
    }
    for (const QString& slozka : std::as_const(m_data->slozky))
        if (!SynchronizujSlozku(slozka))
            Selhani(slozka, PopisChybySystemu(errno));
    m_data->soubory.clear();
    m_data->slozky.clear();
}

struct TSouborPoCastech::TData
{
    QString cesta;
    std::unique_ptr<QTemporaryFile> docasny;
    QByteArray zasoba; // what is gathered for the next write
    QString chyba;     // the first failure
};

namespace {
// Pieces are gathered into writes of this size: a writer's many small pieces cost few calls.
constexpr qsizetype kZasobaPoCastech = 256 * 1024;
} // namespace

TSouborPoCastech::TSouborPoCastech(const QString& cesta) : m_data(std::make_unique<TData>())
{
    const QFileInfo cil(cesta);
    m_data->cesta = cesta;
    UklidDocasne(cil.absolutePath());
    if (const int chyba = Selze(TKrokZapisu::Vytvoreni, cesta))
        Selhani(cesta, PopisChybySystemu(chyba));
    m_data->docasny = std::make_unique<QTemporaryFile>(cil.absolutePath() + QLatin1Char('/') +
                                                       kZnackaDocasneho + cil.fileName() + QLatin1Char('.') +
                                                       QString(kNahodnychZnaku, QLatin1Char('X')));
    if (!m_data->docasny->open())
        Selhani(cesta, m_data->docasny->errorString());
    m_data->docasny->setPermissions(cil.exists() ? cil.permissions()
                                                 : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                       QFileDevice::ReadGroup | QFileDevice::ReadOther);
    m_data->zasoba.reserve(kZasobaPoCastech);
    open(QIODevice::WriteOnly);
}

TSouborPoCastech::~TSouborPoCastech() = default; // the temporary file removes itself

qint64 TSouborPoCastech::writeData(const char* data, qint64 delka)
{
    if (!m_data->chyba.isEmpty() || !m_data->docasny)
        return -1;
    m_data->zasoba.append(data, qsizetype(delka));
    if (m_data->zasoba.size() >= kZasobaPoCastech) {
        m_data->chyba = ZapisVse(*m_data->docasny, m_data->cesta, m_data->zasoba, false);
        m_data->zasoba.clear();
        if (!m_data->chyba.isEmpty())
            return -1;
    }
    return delka;
}

void TSouborPoCastech::Over() const
{
    if (!m_data->chyba.isEmpty())
        Selhani(m_data->cesta, m_data->chyba);
}

void TSouborPoCastech::Dokonci()
{
    Over();
    if (!m_data->docasny)
        Selhani(m_data->cesta, QStringLiteral("soubor je již uzavřen"));
    m_data->chyba = ZapisVse(*m_data->docasny, m_data->cesta, m_data->zasoba, true);
    m_data->zasoba.clear();
    Over();
    if (!PrejmenujSoubor(m_data->docasny->fileName(), m_data->cesta))
        Selhani(m_data->cesta, PopisChybySystemu(errno));
    m_data->docasny->setAutoRemove(false);
    m_data->docasny.reset();
    close();
    if (!SynchronizujSlozku(QFileInfo(m_data->cesta).absolutePath()))
        Selhani(m_data->cesta, PopisChybySystemu(errno));
}

bool PrejmenujSoubor(const QString& z, const QString& na)
{
    // Either end can be the file that refuses, so the hook is asked about both.
    for (const QString* konec : {&na, &z}) {
        if (const int chyba = Selze(TKrokZapisu::Prejmenovani, *konec)) {
            errno = chyba;
            return false;
        }
    }
    // rename() replaces the target atomically, which QFile::rename() does not do.
    return std::rename(QFile::encodeName(z).constData(), QFile::encodeName(na).constData()) == 0;
}

bool PrejmenujBezNahrazeni(const QString& z, const QString& na)
{
    for (const QString* konec : {&na, &z}) {
        if (const int chyba = Selze(TKrokZapisu::Prejmenovani, *konec)) {
            errno = chyba;
            return false;
        }
    }
    const QByteArray zBajty = QFile::encodeName(z);
    const QByteArray naBajty = QFile::encodeName(na);
    if (::renameat2(AT_FDCWD, zBajty.constData(), AT_FDCWD, naBajty.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: a second name (refused when taken), then the first one goes.
    if (::link(zBajty.constData(), naBajty.constData()) != 0)
        return false;
    if (::unlink(zBajty.constData()) != 0) {
        const int chyba = errno;
        ::unlink(naBajty.constData());
        errno = chyba;
        return false;
    }
    return true;
}

bool SmazSoubor(const QString& cesta)
{
    if (const int chyba = Selze(TKrokZapisu::Smazani, cesta)) {
        errno = chyba;
        return false;
    }
    return ::unlink(QFile::encodeName(cesta).constData()) == 0;
}

bool VytvorSlozku(const QString& cesta)
{
    if (const int chyba = Selze(TKrokZapisu::Slozka, cesta)) {
        errno = chyba;
        return false;
    }
    return ::mkdir(QFile::encodeName(cesta).constData(), 0777) == 0;
}

bool VytvorSlozky(const QString& cesta)
{
    const QString cista = QDir::cleanPath(cesta);
    if (QFileInfo(cista).isDir())
        return true;
    const QString nadrazena = QFileInfo(cista).path();
    if (nadrazena != cista && !VytvorSlozky(nadrazena))
        return false;
    return VytvorSlozku(cista) || (errno == EEXIST && QFileInfo(cista).isDir());
}

bool PresunDoKose(const QString& cesta)
{
    if (const int chyba = Selze(TKrokZapisu::Prejmenovani, cesta)) {
        errno = chyba;
        return false;
    }
    // Qt makes only the last level of the trash, and without it would move the files into the
    // working folder instead: the trash is made here first, or nothing is moved.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty() || !QDir::isAbsolutePath(data) || !VytvorSlozky(data + QStringLiteral("/Trash")))
        return false;
    QString vKosi;
    return QFile::moveToTrash(cesta, &vKosi) && QDir::isAbsolutePath(vKosi);
}

bool SynchronizujSlozku(const QString& slozka)
{
    if (const int chyba = Selze(TKrokZapisu::SynchronizaceSlozky, slozka)) {
        errno = chyba;
        return false;
    }
    const int popisovac = ::open(QFile::encodeName(slozka).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (popisovac < 0)
        return false;
    const int vysledek = ::fsync(popisovac);
    const int chyba = errno;
    ::close(popisovac);
    errno = chyba;
    // Some file systems cannot flush a folder; there the rename is as durable as it gets.
    return vysledek == 0 || chyba == EINVAL;
}

void NastavHakZapisu(THakZapisu hak)
{
    Hak() = std::move(hak);
}
