#include "SouboryDnu.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const QString kPriponaDne = QStringLiteral(".sdn");

namespace {
constexpr qsizetype kDelkaKmene = 10;

// Two or four decimal digits; -1 when any is no digit.
template <typename TZnak> int Cislice(const TZnak* znaky, int pocet)
{
    int hodnota = 0;
    for (int n = 0; n < pocet; ++n) {
        // A negative char turns into a large char16_t above u'9', so bytes outside ASCII are
        // refused like any other non-digit.
        const auto znak = char16_t(znaky[n]);
        if (znak < u'0' || znak > u'9')
            return -1;
        hodnota = hodnota * 10 + (znak - u'0');
    }
    return hodnota;
}

template <typename TZnak> std::optional<QDate> DatumKmene(const TZnak* z, qsizetype delka)
{
    // The length is tested first, which makes the indexes up to 13 valid: 2024-05-01.sdn has 14
    // characters.
    if (delka != kDelkaKmene + 4 || z[4] != '-' || z[7] != '-' || z[10] != '.' || z[11] != 's' ||
        z[12] != 'd' || z[13] != 'n')
        return std::nullopt;
    const int rok = Cislice(z, 4);
    const int mesic = Cislice(z + 5, 2);
    const int den = Cislice(z + 8, 2);
    // The first test refuses both the year 0000 and the -1 of a non-digit; isValid refuses days
    // such as 2023-02-29.
    if (rok < 1 || mesic < 0 || den < 0 || !QDate::isValid(rok, mesic, den))
        return std::nullopt;
    return QDate(rok, mesic, den);
}
} // namespace

std::optional<QDate> DatumNazvuDne(QStringView nazev)
{
    return DatumKmene(nazev.utf16(), nazev.size());
}

namespace {
QString SlozkaSLomitkem(const QString& slozkaDeniku)
{
    return slozkaDeniku.endsWith(QLatin1Char('/')) ? slozkaDeniku : slozkaDeniku + QLatin1Char('/');
}

// Whether the entry of the folder open as `popisovac` is a plain file, and an empty one.
bool JeSoubor(int popisovac, const char* nazev, bool& prazdny)
{
    struct stat udaje
    {
    };
    if (::fstatat(popisovac, nazev, &udaje, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(udaje.st_mode))
        return false;
    prazdny = udaje.st_size == 0;
    return true;
}

// `bezVelikosti`: a plain file by its folder entry is taken without a look at it.
std::vector<TSouborDne> Vypis(const QString& slozkaDeniku, bool iPrazdne, bool bezVelikosti)
{
    std::vector<TSouborDne> dny;
    const QString slozka = SlozkaSLomitkem(slozkaDeniku);
    DIR* adresar = ::opendir(QFile::encodeName(slozka).constData());
    if (!adresar)
        return dny;
    const int popisovac = ::dirfd(adresar);
    // Plain system calls: a diary holds thousands of files and most callers list it often.
    while (const dirent* polozka = ::readdir(adresar)) {
        const char* nazev = polozka->d_name;
        const qsizetype delka = qsizetype(std::strlen(nazev));
        const std::optional<QDate> datum = DatumKmene(nazev, delka);
        if (!datum)
            continue;
        if (polozka->d_type != DT_REG && polozka->d_type != DT_UNKNOWN)
            continue;
        bool prazdny = false;
        if (!(bezVelikosti && polozka->d_type == DT_REG) &&
            (!JeSoubor(popisovac, nazev, prazdny) || (prazdny && !iPrazdne)))
            continue;
        const QString kmen = QString::fromLatin1(nazev, kDelkaKmene);
        dny.push_back({kmen, slozka + kmen + kPriponaDne, *datum});
    }
    ::closedir(adresar);
    std::sort(dny.begin(), dny.end(),
              [](const TSouborDne& a, const TSouborDne& b) { return a.datum < b.datum; });
    return dny;
}
} // namespace

std::vector<TSouborDne> SouboryDnu(const QString& slozkaDeniku, bool iPrazdne)
{
    return Vypis(slozkaDeniku, iPrazdne, false);
}

std::vector<TSouborDne> SouboryDnuBezVelikosti(const QString& slozkaDeniku)
{
    return Vypis(slozkaDeniku, true, true);
}

std::vector<TSouborDne> NeprazdneDny(const QString& slozkaDeniku, const std::vector<TSouborDne>& dny)
{
    std::vector<TSouborDne> neprazdne;
    const int popisovac = ::open(QFile::encodeName(SlozkaSLomitkem(slozkaDeniku)).constData(),
                                 O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (popisovac < 0)
        return neprazdne;
    neprazdne.reserve(dny.size());
    // Only a plain file found empty is left out: one that is gone or no longer a file since the
    // listing stays, so that reading it fails as it would have failed then.
    for (const TSouborDne& den : dny) {
        bool prazdny = false;
        if (!JeSoubor(popisovac, (den.kmen + kPriponaDne).toLatin1().constData(), prazdny) || !prazdny)
            neprazdne.push_back(den);
    }
    ::close(popisovac);
    return neprazdne;
}
