#include "ZalohaArchiv.h"

#include "CteniSouboru.h"
#include "Deniky.h"
#include "Relace.h"
#include "Text1250.h"
#include "VesnorChyba.h"
#include "ZapisSady.h"
#include "ZapisSouboru.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <vector>
#include <zlib.h>

namespace {
constexpr int kNejdelsiPole = 255; // the length of directory and name is one byte
constexpr QChar kOddelovac = QLatin1Char('\\');

QString Nativni(const QString& cesta)
{
    return QDir::toNativeSeparators(cesta);
}

// Names from a damaged archive may hold control characters; a message box must still show them.
QString ProZobrazeni(QString text)
{
    for (QChar& znak : text)
        if (znak.unicode() < 0x20)
            znak = QLatin1Char('?');
    return text;
}

// Why one part of a stored path (a directory or the file name) could lead outside the target
// folder or be read differently on another system; empty when it is fine. Packing uses the
// same rule, so no archive is written that the restore refuses.
QString VadaCasti(const QString& cast)
{
    if (cast.isEmpty())
        return QStringLiteral("prázdná část cesty");
    if (cast == QLatin1String(".") || cast == QLatin1String(".."))
        return QStringLiteral("část cesty „%1“").arg(cast);
    for (const QChar znak : cast) {
        if (znak == QLatin1Char('/') || znak == kOddelovac || znak == QLatin1Char(':'))
            return QStringLiteral("znak „%1“").arg(znak);
        if (znak.isNull())
            return QStringLiteral("znak NUL");
    }
    return {};
}

// ---- packing ---------------------------------------------------------------------------------

[[noreturn]] void NelzeZabalit(const QString& cesta, const QString& duvod, TDruhChyby druh)
{
    throw VesnorChyba(QStringLiteral("Soubor „%1“ nelze zálohovat. %2").arg(Nativni(cesta), duvod), druh);
}

QByteArray KodujPole(const QString& text, const QString& cesta, const QString& co)
{
    QByteArray bajty;
    try {
        bajty = KodujText1250(text);
    } catch (const VesnorChyba& chyba) {
        NelzeZabalit(cesta, chyba.text(), chyba.druh());
    }
    // Cutting the field, as the format would allow, would restore the file under another name.
    if (bajty.size() > kNejdelsiPole)
        NelzeZabalit(cesta,
                     QStringLiteral("%1 má v záloze %2 B, nejvýše smí mít %3 B.")
                         .arg(co)
                         .arg(bajty.size())
                         .arg(kNejdelsiPole),
                     TDruhChyby::Odmitnuto);
    return bajty;
}

void PridejCislo(QByteArray& archiv, qint64 cislo)
{
    char bajty[4];
    qToLittleEndian<quint32>(quint32(cislo), bajty);
    archiv.append(bajty, sizeof bajty);
}

// One deflate stream for a whole backup, reset for each file: the same bytes as compress2()
// per file, without setting up and tearing down its state for each of thousands of files. The
// buffers of one file are kept for the next.
class TKomprese
{
public:
    TKomprese()
    {
        if (deflateInit(&m_proud, Z_DEFAULT_COMPRESSION) != Z_OK)
            throw VesnorChyba(QStringLiteral("Pro zálohu není dost paměti."));
    }
    ~TKomprese() { deflateEnd(&m_proud); }
    TKomprese(const TKomprese&) = delete;
    TKomprese& operator=(const TKomprese&) = delete;

    // The zlib stream of `obsah`, valid until the next call.
    QByteArrayView Komprimuj(QByteArrayView obsah, const QString& cesta)
    {
        m_data.resize(qsizetype(deflateBound(&m_proud, uLong(obsah.size()))));
        m_proud.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(obsah.data()));
        m_proud.avail_in = uInt(obsah.size());
        m_proud.next_out = reinterpret_cast<Bytef*>(m_data.data());
        m_proud.avail_out = uInt(m_data.size());
        const int vysledek = deflate(&m_proud, Z_FINISH);
        const qsizetype delka = m_data.size() - qsizetype(m_proud.avail_out);
        deflateReset(&m_proud);
        if (vysledek != Z_STREAM_END)
            NelzeZabalit(
                cesta, QStringLiteral("Komprimace selhala (%1).").arg(QString::fromLatin1(zError(vysledek))),
                TDruhChyby::Obecna);
        return QByteArrayView(m_data).first(delka);
    }

    QByteArray& Obsah() { return m_obsah; }

private:
    z_stream m_proud{};
    QByteArray m_data;
    QByteArray m_obsah;
};

void PridejSoubor(const QFileInfo& soubor, const QString& adresar, QByteArray& archiv, TKomprese& komprese)
{
    const QString cesta = soubor.filePath();
    const QByteArray adresarBajty = KodujPole(adresar, cesta, QStringLiteral("Cesta ke složce"));
    const QByteArray nazevBajty = KodujPole(soubor.fileName(), cesta, QStringLiteral("Název"));

    const auto prilisVelky = [&](qint64 velikost) {
        NelzeZabalit(cesta,
                     QStringLiteral("Má velikost %1 B, záloha pojme soubory nejvýše do %2 B.")
                         .arg(velikost)
                         .arg(kNejvetsiSouborZalohy),
                     TDruhChyby::Odmitnuto);
    };
    if (soubor.size() > kNejvetsiSouborZalohy)
        prilisVelky(soubor.size());

    QByteArray& obsah = komprese.Obsah();
    if (!PrectiCelySoubor(cesta, obsah))
        NelzeZabalit(cesta, QStringLiteral("Nelze jej přečíst (%1).").arg(PopisChybySystemu(errno)),
                     TDruhChyby::Cteni);
    if (obsah.size() > kNejvetsiSouborZalohy) // it grew since it was listed
        prilisVelky(obsah.size());

    // An empty file has no zlib stream at all, not the stream of no bytes.
    const QByteArrayView data = obsah.isEmpty() ? QByteArrayView() : komprese.Komprimuj(obsah, cesta);

    archiv.append(char(adresarBajty.size()));
    archiv.append(adresarBajty);
    archiv.append(char(nazevBajty.size()));
    archiv.append(nazevBajty);
    PridejCislo(archiv, obsah.size());
    PridejCislo(archiv, data.size());
    archiv.append(data);
}

void PridejSlozku(const QString& cesta, const QString& adresar, QByteArray& archiv, TKomprese& komprese)
{
    const QDir slozka(cesta);
    if (!slozka.isReadable())
        throw VesnorChyba(
            QStringLiteral("Složku „%1“ nelze zálohovat, nelze ji přečíst.").arg(Nativni(cesta)),
            TDruhChyby::Cteni);
    QFileInfoList polozky = slozka.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    // The order in which the original file system lists a folder.
    std::sort(polozky.begin(), polozky.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const int bezVelikosti = QString::compare(a.fileName(), b.fileName(), Qt::CaseInsensitive);
        return bezVelikosti != 0 ? bezVelikosti < 0 : a.fileName() < b.fileName();
    });

    for (const QFileInfo& polozka : polozky) {
        // A link could pull in anything outside the diary; devices and pipes are no diary files,
        // nor is what an interrupted write left behind.
        if (polozka.isSymLink() || !(polozka.isDir() || polozka.isFile()) ||
            JeDocasnySoubor(polozka.fileName()))
            continue;
        const QString vada = VadaCasti(polozka.fileName());
        if (!vada.isEmpty())
            NelzeZabalit(polozka.filePath(),
                         QStringLiteral("Jeho název obsahuje %1, což záloha nedovoluje.").arg(vada),
                         TDruhChyby::Odmitnuto);
        if (polozka.isDir())
            PridejSlozku(polozka.filePath(), adresar + polozka.fileName() + kOddelovac, archiv, komprese);
        else
            PridejSoubor(polozka, adresar, archiv, komprese);
    }
}

// ---- reading ---------------------------------------------------------------------------------

struct TUlozenaPolozka
{
    TPolozkaArchivu polozka;
    int cislo = 0;            // 1-based, for messages
    qsizetype zacatekDat = 0; // offset of the zlib stream in the archive
    QStringList slozky;       // the directory split into its parts
    QString popis;            // directory and name as stored, for messages
};

[[noreturn]] void Poskozena(int cislo, const QString& popis, const QString& vada)
{
    const QString polozka = popis.isEmpty()
                                ? QStringLiteral("položka %1").arg(cislo)
                                : QStringLiteral("položka %1 (%2)").arg(cislo).arg(ProZobrazeni(popis));
    throw VesnorChyba(QStringLiteral("Záloha je poškozená: %1 %2.").arg(polozka, vada), TDruhChyby::Data);
}

[[noreturn]] void Poskozena(const TUlozenaPolozka& p, const QString& vada)
{
    Poskozena(p.cislo, p.popis, vada);
}

class TInflace
{
public:
    TInflace()
    {
        if (inflateInit(&m_proud) != Z_OK)
            throw VesnorChyba(QStringLiteral("Pro rozbalení zálohy není dost paměti."));
    }
    ~TInflace() { inflateEnd(&m_proud); }
    TInflace(const TInflace&) = delete;
    TInflace& operator=(const TInflace&) = delete;
    z_stream& Proud() { return m_proud; }

private:
    z_stream m_proud{};
};

// Inflates the entry's stream, into `obsah` when given, otherwise only to check it. Output is
// produced in small pieces and stopped as soon as it passes the stored size, so an entry that
// claims little and inflates to much, or the reverse, costs no memory.
void Rozbal(const QByteArray& archiv, const TUlozenaPolozka& p, QByteArray* obsah)
{
    const qint64 velikost = p.polozka.velikost;
    if (p.polozka.komprimovano == 0) {
        if (velikost != 0)
            Poskozena(p, QStringLiteral("uvádí velikost %1 B, ale nemá žádná data").arg(velikost));
        return;
    }
    if (obsah)
        obsah->reserve(qsizetype(velikost));

    TInflace inflace;
    z_stream& proud = inflace.Proud();
    proud.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(archiv.constData() + p.zacatekDat));
    proud.avail_in = uInt(p.polozka.komprimovano);
    std::vector<char> kus(64 * 1024);
    qint64 rozbaleno = 0;
    for (;;) {
        proud.next_out = reinterpret_cast<Bytef*>(kus.data());
        proud.avail_out = uInt(kus.size());
        const int vysledek = inflate(&proud, Z_NO_FLUSH);
        if (vysledek == Z_MEM_ERROR)
            throw VesnorChyba(QStringLiteral("Pro rozbalení zálohy není dost paměti."));
        if (vysledek != Z_OK && vysledek != Z_STREAM_END && vysledek != Z_BUF_ERROR)
            Poskozena(p, QStringLiteral("má poškozená komprimovaná data"));
        const qint64 vyrobeno = qint64(kus.size()) - proud.avail_out;
        rozbaleno += vyrobeno;
        if (rozbaleno > velikost)
            Poskozena(p, QStringLiteral("je po rozbalení větší než uvedená velikost %1 B").arg(velikost));
        if (obsah)
            obsah->append(kus.data(), qsizetype(vyrobeno));
        if (vysledek == Z_STREAM_END)
            break;
        // Output room is always left, so this means the input ran out before the stream ended.
        if (vysledek == Z_BUF_ERROR)
            Poskozena(p, QStringLiteral("má neúplná komprimovaná data"));
    }
    if (proud.avail_in != 0)
        Poskozena(
            p, QStringLiteral("má za koncem komprimovaných dat nadbytečné bajty (%1 B)").arg(proud.avail_in));
    if (rozbaleno != velikost)
        Poskozena(
            p,
            QStringLiteral("má po rozbalení velikost %1 B místo uvedené %2 B").arg(rozbaleno).arg(velikost));
}

void OverCestu(TUlozenaPolozka& p)
{
    const QString& adresar = p.polozka.adresar;
    const auto nepripustna = [&](const QString& vada) {
        Poskozena(p, QStringLiteral("má nepřípustnou cestu (%1)").arg(vada));
    };
    if (!adresar.isEmpty()) {
        if (!adresar.endsWith(kOddelovac))
            nepripustna(QStringLiteral("složka nekončí znakem „\\“"));
        if (adresar.startsWith(kOddelovac))
            nepripustna(QStringLiteral("absolutní cesta"));
        p.slozky = adresar.chopped(1).split(kOddelovac);
        for (const QString& slozka : std::as_const(p.slozky)) {
            const QString vada = VadaCasti(slozka);
            if (!vada.isEmpty())
                nepripustna(vada);
        }
    }
    if (p.polozka.nazev.isEmpty())
        nepripustna(QStringLiteral("chybí název souboru"));
    const QString vada = VadaCasti(p.polozka.nazev);
    if (!vada.isEmpty())
        nepripustna(vada);
}

// Two entries for one file, or a file where another entry needs a folder, could only be
// restored partly; such an archive is refused before anything is written.
class TKolize
{
public:
    void Over(const TUlozenaPolozka& p)
    {
        QString cesta;
        for (const QString& slozka : p.slozky) {
            cesta += slozka;
            if (const auto soubor = m_soubory.constFind(cesta); soubor != m_soubory.cend())
                Poskozena(
                    p, QStringLiteral("leží ve složce, kterou položka %1 ukládá jako soubor").arg(*soubor));
            m_slozky.insert(cesta, p.cislo);
            cesta += QLatin1Char('/');
        }
        cesta += p.polozka.nazev;
        if (const auto soubor = m_soubory.constFind(cesta); soubor != m_soubory.cend())
            Poskozena(p, QStringLiteral("je v záloze podruhé (poprvé jako položka %1)").arg(*soubor));
        if (const auto slozka = m_slozky.constFind(cesta); slozka != m_slozky.cend())
            Poskozena(p, QStringLiteral("je souborem tam, kde položka %1 potřebuje složku").arg(*slozka));
        m_soubory.insert(cesta, p.cislo);
    }

private:
    QHash<QString, int> m_soubory;
    QHash<QString, int> m_slozky;
};

QByteArray CtiArchiv(const QString& archiv)
{
    QFile soubor(archiv);
    if (!soubor.open(QIODevice::ReadOnly))
        throw VesnorChyba(
            QStringLiteral("Soubor zálohy „%1“ nelze přečíst: %2").arg(Nativni(archiv), soubor.errorString()),
            TDruhChyby::Cteni);
    QByteArray obsah = soubor.readAll();
    if (soubor.error() != QFileDevice::NoError)
        throw VesnorChyba(
            QStringLiteral("Soubor zálohy „%1“ nelze přečíst: %2").arg(Nativni(archiv), soubor.errorString()),
            TDruhChyby::Cteni);
    return obsah;
}

std::vector<TUlozenaPolozka> RozeberArchiv(const QByteArray& archiv)
{
    std::vector<TUlozenaPolozka> polozky;
    TKolize kolize;
    const qsizetype konec = archiv.size();
    qsizetype pozice = 0;
    while (pozice < konec) {
        TUlozenaPolozka p;
        p.cislo = int(polozky.size()) + 1;
        const auto neuplna = [&] { Poskozena(p, QStringLiteral("je neúplná")); };
        const auto pole = [&]() -> QString {
            if (pozice >= konec)
                neuplna();
            const qsizetype delka = uchar(archiv.at(pozice++));
            if (konec - pozice < delka)
                neuplna();
            const QString text = DekodujText1250(archiv.mid(pozice, delka));
            pozice += delka;
            return text;
        };

        p.polozka.adresar = pole();
        p.popis = p.polozka.adresar;
        p.polozka.nazev = pole();
        p.popis = p.polozka.adresar + p.polozka.nazev;
        if (konec - pozice < 8)
            neuplna();
        p.polozka.velikost = qFromLittleEndian<qint32>(archiv.constData() + pozice);
        p.polozka.komprimovano = qFromLittleEndian<qint32>(archiv.constData() + pozice + 4);
        pozice += 8;
        if (p.polozka.velikost < 0 || p.polozka.komprimovano < 0)
            Poskozena(p, QStringLiteral("má zápornou velikost"));
        if (konec - pozice < p.polozka.komprimovano)
            neuplna();
        p.zacatekDat = pozice;
        pozice += qsizetype(p.polozka.komprimovano);

        OverCestu(p);
        kolize.Over(p);
        if (p.polozka.velikost > kNejvetsiSouborZalohy)
            Poskozena(p, QStringLiteral("má velikost %1 B, obnovit lze soubory nejvýše do %2 B")
                             .arg(p.polozka.velikost)
                             .arg(kNejvetsiSouborZalohy));
        Rozbal(archiv, p, nullptr);
        polozky.push_back(std::move(p));
    }
    return polozky;
}

// ---- restoring -------------------------------------------------------------------------------

enum class TDruh { Chybi, Slozka, Soubor, Odkaz, Jiny };

TDruh DruhCesty(const QString& cesta, bool sledovatOdkaz)
{
    struct stat udaje
    {
    };
    const QByteArray jmeno = QFile::encodeName(cesta);
    const int vysledek =
        sledovatOdkaz ? ::stat(jmeno.constData(), &udaje) : ::lstat(jmeno.constData(), &udaje);
    if (vysledek != 0)
        return errno == ENOENT ? TDruh::Chybi : TDruh::Jiny;
    if (S_ISLNK(udaje.st_mode))
        return TDruh::Odkaz;
    if (S_ISDIR(udaje.st_mode))
        return TDruh::Slozka;
    return S_ISREG(udaje.st_mode) ? TDruh::Soubor : TDruh::Jiny;
}

[[noreturn]] void NelzeObnovit(const TUlozenaPolozka& p, const QString& duvod)
{
    throw VesnorChyba(QStringLiteral("Zálohu nelze obnovit: položka %1 (%2) %3.")
                          .arg(p.cislo)
                          .arg(ProZobrazeni(p.popis), duvod),
                      TDruhChyby::Odmitnuto);
}

// Everything the restore will write through must be a plain folder or file of the target
// folder: a link placed there must not carry the files elsewhere.
// A link that the same set removes (`smazat`) is replaced itself, never followed.
void OverCil(const QString& cil, const std::vector<TUlozenaPolozka>& polozky, const QStringList& smazat)
{
    if (polozky.empty())
        return;
    const TDruh druhCile = DruhCesty(cil, true);
    if (druhCile != TDruh::Chybi && druhCile != TDruh::Slozka)
        throw VesnorChyba(QStringLiteral("Zálohu nelze obnovit: „%1“ není složka.").arg(Nativni(cil)),
                          TDruhChyby::Odmitnuto);
    if (druhCile == TDruh::Chybi)
        return;
    QSet<QString> nahrazene;
    for (const QString& cesta : smazat)
        nahrazene.insert(QDir::cleanPath(QFileInfo(cesta).absoluteFilePath()));

    for (const TUlozenaPolozka& p : polozky) {
        QString cesta = cil;
        bool chybi = false;
        for (const QString& slozka : p.slozky) {
            cesta += slozka;
            const TDruh druh = DruhCesty(cesta, false);
            if (druh == TDruh::Chybi) {
                chybi = true;
                break;
            }
            if (druh == TDruh::Odkaz)
                NelzeObnovit(p, QStringLiteral("by zapisovala přes odkaz „%1“").arg(Nativni(cesta)));
            if (druh != TDruh::Slozka)
                NelzeObnovit(
                    p, QStringLiteral("potřebuje složku „%1“, ta je však souborem").arg(Nativni(cesta)));
            cesta += QLatin1Char('/');
        }
        if (chybi)
            continue;
        cesta += p.polozka.nazev;
        switch (DruhCesty(cesta, false)) {
        case TDruh::Chybi:
        case TDruh::Soubor:
            break;
        case TDruh::Odkaz:
            if (nahrazene.contains(QDir::cleanPath(QFileInfo(cesta).absoluteFilePath())))
                break;
            NelzeObnovit(p, QStringLiteral("by zapisovala přes odkaz „%1“").arg(Nativni(cesta)));
        case TDruh::Slozka:
            NelzeObnovit(p, QStringLiteral("by přepsala složku „%1“").arg(Nativni(cesta)));
        case TDruh::Jiny:
            NelzeObnovit(p, QStringLiteral("by přepsala „%1“, což není obyčejný soubor").arg(Nativni(cesta)));
        }
    }
}
// Creates the folder and any missing folder above it.
void ZajistiSlozky(const QString& slozka)
{
    const QString cesta = QDir::cleanPath(slozka);
    if (QFileInfo(cesta).isDir())
        return;
    const QString nad = QFileInfo(cesta).path();
    if (nad != cesta)
        ZajistiSlozky(nad);
    if (!VytvorSlozku(cesta) && !(errno == EEXIST && QFileInfo(cesta).isDir()))
        throw VesnorChyba(QStringLiteral("Složku „%1“ nelze vytvořit.").arg(Nativni(cesta)),
                          TDruhChyby::Slozka);
}
} // namespace

void ZabalSlozku(const QString& slozka, const QString& archiv)
{
    QByteArray obsah;
    if (QFileInfo(slozka).isDir()) {
        TKomprese komprese;
        PridejSlozku(slozka, QString(), obsah, komprese);
    }
    ZapisSouboru(archiv, obsah);
}

std::vector<TPolozkaArchivu> OverArchiv(const QString& archiv)
{
    std::vector<TPolozkaArchivu> vysledek;
    for (TUlozenaPolozka& p : RozeberArchiv(CtiArchiv(archiv)))
        vysledek.push_back(std::move(p.polozka));
    return vysledek;
}

void RozbalArchiv(const QString& archiv, const QString& cilovaSlozka, const QStringList& smazat,
                  const TPrubehZalohy& prubeh)
{
    const QByteArray data = CtiArchiv(archiv);
    const std::vector<TUlozenaPolozka> polozky = RozeberArchiv(data);
    const QString cil = SlozkaSUkoncenim(cilovaSlozka);
    OverCil(cil, polozky, smazat);
    if (polozky.empty() && smazat.isEmpty())
        return;

    // Folders first: an empty folder more changes nothing that a reader sees.
    ZajistiSlozky(cil);
    QStringList cesty;
    for (const TUlozenaPolozka& p : polozky) {
        QString slozka = cil;
        for (const QString& cast : p.slozky) {
            slozka += cast + QLatin1Char('/');
            ZajistiSlozky(slozka);
        }
        cesty.append(slozka + p.polozka.nazev);
    }
    // One set: the files of the archive unpacked one at a time, so memory holds the archive
    // and a single file.
    ZapisSadu(
        cil, cesty,
        [&](qsizetype n) {
            if (prubeh)
                prubeh(n + 1, qint64(polozky.size()));
            QByteArray obsah;
            Rozbal(data, polozky[size_t(n)], &obsah);
            return obsah;
        },
        smazat);
}

QString ProvedZalohu(const QString& slozkaProfilu, quint8& cisloZalohy, const TPrubehZalohy& prubeh)
{
    const QString profil = SlozkaSUkoncenim(slozkaProfilu);
    const QString zalohy = SlozkaZaloh(profil).chopped(1);
    if (!QFileInfo(zalohy).isDir()) {
        cisloZalohy = 0;
        if (!VytvorSlozku(zalohy))
            throw VesnorChyba(QStringLiteral("Nelze vytvořit složka pro zálohy!"), TDruhChyby::Slozka,
                              PopisChybySystemu(errno));
    }
    cisloZalohy = cisloZalohy == 10 ? 1 : quint8(cisloZalohy + 1);

    QStringList cesty;
    for (const TPopisDeniku& denik : TabulkaDeniku()) {
        if (prubeh)
            prubeh(cesty.size() + 1, qint64(TabulkaDeniku().size()));
        const QString archiv = zalohy + QLatin1Char('/') + denik.pismeno + QStringLiteral("zaloha") +
                               QString::number(cisloZalohy) + QStringLiteral(".sdz");
        ZabalSlozku(profil + denik.slozka, archiv);
        cesty.append(QDir::toNativeSeparators(QFileInfo(archiv).absoluteFilePath()));
    }
    return cesty.join(QLatin1Char('\n'));
}
