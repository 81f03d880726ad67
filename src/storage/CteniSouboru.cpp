#include "CteniSouboru.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

bool PrectiCelySoubor(const QString& cesta, QByteArray& bajty)
{
    const int soubor = ::open(QFile::encodeName(cesta).constData(), O_RDONLY | O_CLOEXEC);
    if (soubor < 0)
        return false;
    // A buffer kept from an earlier file is read into as it is (reading a folder fails with
    // EISDIR); a new one is sized to the file first.
    qsizetype velikost = bajty.capacity();
    if (velikost < (1 << 12)) {
        struct stat udaje
        {
        };
        if (::fstat(soubor, &udaje) != 0) {
            const int chyba = errno;
            ::close(soubor);
            errno = chyba;
            return false;
        }
        velikost = std::max<qsizetype>(qsizetype(udaje.st_size) + 1, 1 << 12);
    }
    bajty.resize(velikost);
    return PrectiOtevreny(soubor, bajty);
}

bool PrectiOtevreny(int soubor, QByteArray& bajty)
{
    if (bajty.isEmpty())
        bajty.resize(1 << 12);
    qsizetype precteno = 0;
    bool uspech = true;
    for (;;) {
        if (precteno == bajty.size())
            bajty.resize(bajty.size() * 2);
        const ssize_t kus = ::read(soubor, bajty.data() + precteno, size_t(bajty.size() - precteno));
        if (kus < 0 && errno == EINTR)
            continue;
        if (kus <= 0) {
            uspech = kus == 0;
            break;
        }
        precteno += kus;
    }
    const int chyba = errno;
    ::close(soubor);
    bajty.truncate(precteno);
    errno = chyba;
    return uspech;
}

QStringList NazvySPredponou(const QString& slozka, const QString& predpona)
{
    QStringList nazvy;
    const QByteArray zacatek = QFile::encodeName(predpona);
    DIR* adresar = ::opendir(QFile::encodeName(slozka).constData());
    if (!adresar)
        return nazvy;
    while (const dirent* polozka = ::readdir(adresar))
        if (std::strncmp(polozka->d_name, zacatek.constData(), size_t(zacatek.size())) == 0)
            nazvy.append(QFile::decodeName(polozka->d_name));
    ::closedir(adresar);
    return nazvy;
}

QStringList NazvySPriponou(const QString& slozka, const QString& pripona)
{
    QStringList nazvy;
    const QByteArray konec = QFile::encodeName(pripona);
    DIR* adresar = ::opendir(QFile::encodeName(slozka).constData());
    if (!adresar)
        return nazvy;
    while (const dirent* polozka = ::readdir(adresar)) {
        const size_t delka = std::strlen(polozka->d_name);
        // The length test comes first, so the pointer never lands before the start of a short
        // name.
        if (delka >= size_t(konec.size()) && ::strncasecmp(polozka->d_name + delka - size_t(konec.size()),
                                                           konec.constData(), size_t(konec.size())) == 0)
            nazvy.append(QFile::decodeName(polozka->d_name));
    }
    ::closedir(adresar);
    std::sort(nazvy.begin(), nazvy.end());
    return nazvy;
}
