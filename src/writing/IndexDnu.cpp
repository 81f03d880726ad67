#include "IndexDnu.h"

#include "storage/CteniSouboru.h"
#include "storage/DenniSoubor.h"
#include "storage/IniSoubor.h"
#include "storage/Text1250.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {
const QByteArrayView kSekceDen("DEN");
const QByteArrayView kKlicPocet("POCET");
const QByteArrayView kKlicKlicove("KLICOVE");

struct TUdajeDne
{
    int pocet = 0;
    bool maKlicove = false;
};

// The bytes of a day file as the INI reader sees them: Windows-1250, or UTF-8 after a byte-order
// mark. Both keep ASCII as it is, so lines, brackets, "=" and the names DEN, POCET and KLICOVE can
// be found without decoding the file; only names with other letters are decoded to compare them.
class TBajtyDne
{
public:
    explicit TBajtyDne(const QByteArray& bajty) : m_bajty(bajty)
    {
        static const QByteArray kBomUtf8("\xEF\xBB\xBF");
        if (bajty.startsWith(kBomUtf8)) {
            QStringDecoder utf8(QStringConverter::Utf8);
            // Decoded only to learn whether it is valid UTF-8; otherwise it is read as Windows-1250.
            const QString platny = utf8.decode(QByteArrayView(bajty).sliced(kBomUtf8.size()));
            if (!utf8.hasError()) {
                m_utf8 = true;
                m_bajty = m_bajty.sliced(kBomUtf8.size());
            }
        }
    }

    QByteArrayView Text() const { return m_bajty; }

    // Without regard to case, as the INI reader compares names.
    bool Stejne(QByteArrayView a, QByteArrayView b) const
    {
        if (JeAscii(a) && JeAscii(b))
            return a.size() == b.size() && qstrnicmp(a.data(), a.size(), b.data(), b.size()) == 0;
        return Dekoduj(a).compare(Dekoduj(b), Qt::CaseInsensitive) == 0;
    }

private:
    static bool JeAscii(QByteArrayView bajty)
    {
        return std::all_of(bajty.begin(), bajty.end(), [](char c) { return uchar(c) < 0x80; });
    }
    QString Dekoduj(QByteArrayView bajty) const
    {
        return m_utf8 ? QString::fromUtf8(bajty) : DekodujText1250(bajty.toByteArray());
    }

    QByteArrayView m_bajty;
    bool m_utf8 = false;
};

bool JeMezeraNeboRidici(char znak)
{
    return uchar(znak) <= 32;
}

QByteArrayView Orizni(QByteArrayView text)
{
    qsizetype zacatek = 0;
    qsizetype konec = text.size();
    while (zacatek < konec && JeMezeraNeboRidici(text[zacatek]))
        ++zacatek;
    while (konec > zacatek && JeMezeraNeboRidici(text[konec - 1]))
        --konec;
    return text.sliced(zacatek, konec - zacatek);
}

// Reads only the two values the index needs, by the same line rules as the INI reader: lines
// trimmed, comments and lines before the first section skipped, names and keys compared
// without regard to case, the first occurrence of a key in a section wins (a repeated section
// header continues its section). A full parse of every file costs several times more.
TUdajeDne RozeberDen(const QByteArray& obsah, bool jenPocet)
{
    const TBajtyDne soubor(obsah);
    const QByteArrayView text = soubor.Text();
    TUdajeDne udaje;
    bool pocetNalezen = false;
    QByteArrayView sekce;
    bool maSekci = false;
    bool vHlavicce = false;
    // Sections whose first KLICOVE entry was already seen.
    std::vector<QByteArrayView> rozhodnute;

    const char* const zacatek = text.data();
    const char* const konecTextu = zacatek + text.size();
    const char* pozice = zacatek;
    while (pozice < konecTextu) {
        const char* konec = pozice;
        while (konec < konecTextu && *konec != '\r' && *konec != '\n')
            ++konec;
        const QByteArrayView radek = Orizni(QByteArrayView(pozice, konec - pozice));
        pozice = konec;
        if (pozice < konecTextu && *pozice == '\r')
            ++pozice;
        if (pozice < konecTextu && *pozice == '\n')
            ++pozice;

        if (radek.isEmpty() || radek.front() == ';')
            continue;
        if (radek.size() >= 2 && radek.front() == '[' && radek.back() == ']') {
            sekce = radek.sliced(1, radek.size() - 2);
            maSekci = true;
            vHlavicce = soubor.Stejne(sekce, kSekceDen);
            continue;
        }
        if (!maSekci)
            continue;
        const qsizetype rovnitko = radek.indexOf('=');
        if (rovnitko < 0)
            continue;
        const QByteArrayView klic = Orizni(radek.first(rovnitko));
        if (vHlavicce) {
            if (!pocetNalezen && soubor.Stejne(klic, kKlicPocet)) {
                pocetNalezen = true;
                const QByteArrayView hodnota = Orizni(radek.sliced(rovnitko + 1));
                udaje.pocet = TIniSoubor::TextNaCislo(QString::fromLatin1(hodnota)).value_or(0);
                if (jenPocet || udaje.maKlicove)
                    break;
            }
        } else if (!jenPocet && !udaje.maKlicove && soubor.Stejne(klic, kKlicKlicove)) {
            const bool uzRozhodnuta = std::any_of(rozhodnute.begin(), rozhodnute.end(),
                                                  [&](QByteArrayView s) { return soubor.Stejne(s, sekce); });
            if (!uzRozhodnuta) {
                rozhodnute.push_back(sekce);
                udaje.maKlicove = !Orizni(radek.sliced(rovnitko + 1)).isEmpty();
                if (udaje.maKlicove && pocetNalezen)
                    break;
            }
        }
    }
    return udaje;
}

// Empty when the file was emptied since it was listed. A day file that cannot be read is still a
// written day; it only adds nothing to the counts.
std::optional<TUdajeDne> PrectiDen(const QString& cesta, bool jenPocet, QByteArray& bajty)
{
    if (!PrectiCelySoubor(cesta, bajty))
        return TUdajeDne{};
    if (bajty.isEmpty())
        return std::nullopt;
    return RozeberDen(bajty, jenPocet);
}

int Omez(qint64 soucet)
{
    return int(std::clamp<qint64>(soucet, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The stem of a date with a four-digit year; stems of that form sort like the dates.
QString Kmen(const QDate& den)
{
    return QStringLiteral("%1-%2-%3")
        .arg(den.year(), 4, 10, QLatin1Char('0'))
        .arg(den.month(), 2, 10, QLatin1Char('0'))
        .arg(den.day(), 2, 10, QLatin1Char('0'));
}

bool MaKmen(const QDate& den)
{
    return den.isValid() && den.year() >= 1 && den.year() <= 9999;
}

QDate DatumKmene(const QString& kmen)
{
    return QDate::fromString(kmen, Qt::ISODate);
}
} // namespace

void TIndexDnu::ProhledejDny(const QString& slozkaDeniku)
{
    Vycisti();
    qint64 pocetZaznamu = 0;
    QByteArray bajty;
    for (const TSouborDne& soubor : SouboryDnu(slozkaDeniku)) {
        const std::optional<TUdajeDne> udaje = PrectiDen(soubor.cesta, false, bajty);
        if (!udaje)
            continue;
        pocetZaznamu += udaje->pocet;
        if (udaje->maKlicove)
            m_sKlicovymi.append(soubor.kmen.mid(8, 2) + QLatin1Char('.') + soubor.kmen.mid(5, 2) +
                                QLatin1Char('.') + soubor.kmen.left(4));
        ++m_pocetDnu;
        m_oznacene.insert(soubor.datum);
        m_zapsane.append(soubor.kmen);
    }
    m_pocetZaznamu = Omez(pocetZaznamu);
}

void TIndexDnu::PrepocitejDny(const QString& slozkaDeniku)
{
    int pocetDnu = 0;
    qint64 pocetZaznamu = 0;
    QByteArray bajty;
    for (const TSouborDne& soubor : SouboryDnu(slozkaDeniku)) {
        if (const std::optional<TUdajeDne> udaje = PrectiDen(soubor.cesta, true, bajty)) {
            ++pocetDnu;
            pocetZaznamu += udaje->pocet;
        }
    }
    m_pocetDnu = pocetDnu;
    m_pocetZaznamu = Omez(pocetZaznamu);
}

void TIndexDnu::Vycisti()
{
    m_oznacene.clear();
    m_zapsane.clear();
    m_sKlicovymi.clear();
    m_pocetDnu = 0;
    m_pocetZaznamu = 0;
}

void TIndexDnu::OznacDen(const QDate& den)
{
    if (den.isValid())
        m_oznacene.insert(den);
}

void TIndexDnu::PridejZapsanyDen(const QDate& den)
{
    if (!MaKmen(den))
        return;
    const QString kmen = Kmen(den);
    const auto misto = std::lower_bound(m_zapsane.begin(), m_zapsane.end(), kmen);
    if (misto == m_zapsane.end() || *misto != kmen)
        m_zapsane.insert(misto, kmen);
}

void TIndexDnu::PridejDenSKlicovymi(const QDate& den)
{
    if (!MaKmen(den))
        return;
    const QString zobrazeni = RozeberDatum(Kmen(den)).zobrazeni;
    if (!m_sKlicovymi.contains(zobrazeni))
        m_sKlicovymi.append(zobrazeni);
}

void TIndexDnu::OdeberDen(const QDate& den)
{
    m_oznacene.remove(den);
    if (!MaKmen(den))
        return;
    const TDatumDne datum = RozeberDatum(Kmen(den));
    m_sKlicovymi.removeOne(datum.zobrazeni);
    m_zapsane.removeOne(datum.kmen);
}

std::optional<QDate> TIndexDnu::Prvni() const
{
    if (m_zapsane.isEmpty())
        return std::nullopt;
    return DatumKmene(m_zapsane.front());
}

std::optional<QDate> TIndexDnu::Posledni() const
{
    if (m_zapsane.isEmpty())
        return std::nullopt;
    return DatumKmene(m_zapsane.back());
}

std::optional<QDate> TIndexDnu::Predchozi(const QDate& od) const
{
    if (!od.isValid() || od.year() < 1)
        return std::nullopt;
    if (od.year() > 9999)
        return Posledni();
    const auto misto = std::lower_bound(m_zapsane.begin(), m_zapsane.end(), Kmen(od));
    if (misto == m_zapsane.begin())
        return std::nullopt;
    return DatumKmene(*std::prev(misto));
}

std::optional<QDate> TIndexDnu::Dalsi(const QDate& od) const
{
    if (!od.isValid() || od.year() > 9999)
        return std::nullopt;
    if (od.year() < 1)
        return Prvni();
    const auto misto = std::upper_bound(m_zapsane.begin(), m_zapsane.end(), Kmen(od));
    if (misto == m_zapsane.end())
        return std::nullopt;
    return DatumKmene(*misto);
}
