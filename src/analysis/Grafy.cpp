#include "Grafy.h"

#include "CtenarDeniku.h"
#include "Hledani.h"
#include "PoleDeniku.h"

#include "storage/OddelenySeznam.h"

#include <algorithm>
#include <cmath>

namespace {
// Indexed by the kind, like kSlovaPoctu and the lists of DruhyGrafuPolozek; all of them must keep
// the same order.
constexpr TKlicZazitku kKliceDruhu[6] = {TKlicZazitku::Lucidita, TKlicZazitku::Zanry,
                                         TKlicZazitku::Osoby,    TKlicZazitku::Oblasti,
                                         TKlicZazitku::Klicove,  TKlicZazitku::Obrazky};
const char* const kSlovaPoctu[6] = {"snů", "žánrů", "osob", "oblastí", "kl. slov", "obrázků"};

QString Denne(qint64 pocet, int druh)
{
    return QStringLiteral("Denně %1 ").arg(pocet) + QString::fromUtf8(kSlovaPoctu[druh]);
}

// Values counted under captions; a caption keeps the place where it was first met.
class TPocitadlo
{
public:
    void Pridej(const QString& popisek, qint64 kolik = 0)
    {
        if (m_indexy.find(PohledTextu(popisek)) == m_indexy.end()) {
            m_indexy.emplace(PohledTextu(popisek), m_hodnoty.size());
            m_hodnoty.push_back({popisek, {}, kolik});
        }
    }
    void Zapocitej(QStringView popisek)
    {
        const auto nalezeny = m_indexy.find(PohledTextu(popisek));
        if (nalezeny != m_indexy.end()) {
            ++m_hodnoty[nalezeny->second].cislo;
            return;
        }
        m_indexy.emplace(PohledTextu(popisek), m_hodnoty.size());
        m_hodnoty.push_back({popisek.toString(), {}, 1});
    }
    // Under "Denně " + the number + the kind's word, a caption of its own for every number: it
    // is made only when the number is first met.
    void ZapocitejDenne(qint64 pocet, int druh)
    {
        const auto nalezeny = m_cisla.find(pocet);
        if (nalezeny != m_cisla.end()) {
            ++m_hodnoty[nalezeny->second].cislo;
            return;
        }
        m_cisla.emplace(pocet, m_hodnoty.size());
        m_hodnoty.push_back({Denne(pocet, druh), {}, 1});
    }
    std::vector<THodnotaGrafu>& Hodnoty() { return m_hodnoty; }

private:
    TMapaTextu<size_t> m_indexy;
    std::unordered_map<qint64, size_t> m_cisla;
    std::vector<THodnotaGrafu> m_hodnoty;
};

} // namespace

const QString kPopisekVynechanych = QStringLiteral("Vynechané");
const QString kTextLblGraf = QStringLiteral("Zobrazí se 10 nejčastějších");
const QString kTextChkVynechane = QStringLiteral("Zobrazit i vynechané");

QString TBarvaGrafu::Hex() const
{
    // Each part is padded to two hexadecimal digits: 12, 126, 128 gives #0c7e80.
    return QStringLiteral("#%1%2%3")
        .arg(r, 2, 16, QLatin1Char('0'))
        .arg(g, 2, 16, QLatin1Char('0'))
        .arg(b, 2, 16, QLatin1Char('0'));
}

const QStringList& RezimyGrafuPolozek()
{
    static const QStringList rezimy = TextyUtf8({"Obsah", "Počet"});
    return rezimy;
}

const QStringList& DruhyGrafuPolozek(int rezim)
{
    static const QStringList obsah =
        TextyUtf8({"Lucidita", "Žánry", "Osoby", "Oblasti", "Klíčové slova", "Obrázky"});
    static const QStringList pocet =
        TextyUtf8({"Snů", "Žánrů", "Osob", "Oblastí", "Klíčových slov", "Obrázků"});
    return rezim == kRezimPocet ? pocet : obsah;
}

const std::array<TBarvaGrafu, 10>& BarvyKolace()
{
    static const std::array<TBarvaGrafu, 10> barvy = {{
        {255, 255, 0},
        {0, 0, 255},
        {0, 255, 0},
        {255, 0, 0},
        {166, 202, 240},
        {176, 120, 0},
        {0, 255, 255},
        {255, 0, 255},
        {12, 126, 128},
        {128, 0, 0},
    }};
    return barvy;
}

const std::array<TBarvaGrafu, 12>& BarvySloupcu()
{
    static const std::array<TBarvaGrafu, 12> barvy = [] {
        std::array<TBarvaGrafu, 12> b{};
        // The first ten bar colours are the pie's, so a change there shows in both charts.
        std::copy(BarvyKolace().begin(), BarvyKolace().end(), b.begin());
        b[10] = {192, 192, 192};
        b[11] = {0, 128, 0};
        return b;
    }();
    return barvy;
}

TBarvaGrafu BarvaVynechanych()
{
    return {255, 251, 240};
}

std::vector<THodnotaGrafu> GrafPolozek(const TCtenarDeniku& ctenar, int rezim, int druh, bool vynechane)
{
    if (druh < 0 || druh > 5 || (rezim != kRezimObsah && rezim != kRezimPocet))
        return {};
    TPocitadlo pocitadlo;
    const bool obsah = rezim == kRezimObsah;
    if (obsah && druh == 0)
        for (const QString& nazev : PolozkyLucidity())
            pocitadlo.Pridej(nazev);
    const TKlicZazitku klic = kKliceDruhu[druh];

    const auto navsteva = [&](const TPoleDne& den) {
        if (!obsah && druh == 0) {
            if (!den.Zazitky().empty())
                pocitadlo.ZapocitejDenne(den.Pocet(), 0);
            return;
        }
        for (const TPoleZazitku& zazitek : den.Zazitky()) {
            if (!obsah) {
                pocitadlo.ZapocitejDenne(PocetPolozekSeznamu(zazitek.Hodnota(klic)), druh);
            } else if (druh == 0) {
                // A code without a lucidity name has no slice.
                const QString nazev = NazevLucidity(zazitek.Lucidita());
                if (!nazev.isEmpty())
                    pocitadlo.Zapocitej(nazev);
            } else {
                TPolozkySeznamu polozky(zazitek.Hodnota(klic));
                for (QStringView polozka; polozky.Dalsi(polozka);)
                    pocitadlo.Zapocitej(polozka);
            }
        }
    };
    const std::array<TKlicZazitku, 1> klice = {klic};
    ProjdiPole(ctenar, std::span(klice).first(obsah || druh != 0 ? 1 : 0), navsteva);

    std::vector<THodnotaGrafu>& hodnoty = pocitadlo.Hodnoty();
    std::stable_sort(hodnoty.begin(), hodnoty.end(),
                     [](const THodnotaGrafu& a, const THodnotaGrafu& b) { return a.cislo > b.cislo; });
    for (size_t i = 0; i < hodnoty.size() && i < BarvyKolace().size(); ++i)
        hodnoty[i].barva = BarvyKolace()[i];
    if (hodnoty.size() > size_t(kPocetHodnotKolace)) {
        qint64 soucet = 0;
        for (size_t i = kPocetHodnotKolace; i < hodnoty.size(); ++i)
            soucet += hodnoty[i].cislo;
        hodnoty.resize(kPocetHodnotKolace);
        if (vynechane) {
            const auto misto = std::find_if(hodnoty.begin(), hodnoty.end(),
                                            [&](const THodnotaGrafu& h) { return h.cislo < soucet; });
            hodnoty.insert(misto, {kPopisekVynechanych, BarvaVynechanych(), soucet});
        }
    }
    return std::move(hodnoty);
}

const QStringList& ObdobiGrafuZazitku()
{
    static const QStringList obdobi = TextyUtf8({"Den v týdnu", "Den v měsíci", "Měsíc", "Rok"});
    return obdobi;
}

std::vector<THodnotaGrafu> GrafZazitku(const TCtenarDeniku& ctenar, int obdobi,
                                       const std::array<bool, 5>& lucidita)
{
    if (obdobi < 0 || obdobi > 3)
        return {};
    static const QStringList dny =
        TextyUtf8({"Pondělí", "Úterý", "Středa", "Čtvrtek", "Pátek", "Sobota", "Neděle"});
    static const QStringList mesice =
        TextyUtf8({"Leden", "Únor", "Březen", "Duben", "Květen", "Červen", "Červenec", "Srpen", "Září",
                   "Říjen", "Listopad", "Prosinec"});
    static const QStringList mesiceMalymi = [] {
        QStringList mala;
        for (const QString& m : mesice)
            mala.append(m.toLower());
        return mala;
    }();

    std::vector<THodnotaGrafu> sloupce;
    QHash<QString, size_t> indexy; // captions in upper case
    auto pripravSloupec = [&](const QString& popisek) {
        indexy.insert(popisek.toUpper(), sloupce.size());
        sloupce.push_back({popisek, {}, 0});
    };
    if (obdobi == 0)
        for (const QString& den : dny)
            pripravSloupec(den);
    else if (obdobi == 1)
        for (int den = 1; den <= 31; ++den)
            pripravSloupec(QString::number(den));
    else if (obdobi == 2)
        for (const QString& mesic : mesice)
            pripravSloupec(mesic);

    const auto navsteva = [&](const TPoleDne& den) {
        if (den.Zazitky().empty())
            return;
        const QDate& datum = den.Datum();
        QString kategorie;
        switch (obdobi) {
        case 0:
            kategorie = dny[datum.dayOfWeek() - 1];
            break;
        case 1:
            kategorie = QString::number(datum.day());
            break;
        case 2:
            kategorie = mesiceMalymi[datum.month() - 1];
            break;
        default:
            kategorie = QString::number(datum.year());
            break;
        }
        const QString klic = kategorie.toUpper();
        size_t index = 0;
        bool pripraven = false;
        for (const TPoleZazitku& zazitek : den.Zazitky()) {
            const int kod = zazitek.Lucidita();
            if (kod < -1 || kod > 3 || !lucidita[size_t(kod + 1)])
                continue;
            if (!pripraven) {
                const auto nalezeny = indexy.constFind(klic);
                if (nalezeny == indexy.cend()) {
                    pripravSloupec(kategorie);
                    index = sloupce.size() - 1;
                } else {
                    index = *nalezeny;
                }
                pripraven = true;
            }
            ++sloupce[index].cislo;
        }
    };
    const TKlicZazitku klice[] = {TKlicZazitku::Lucidita};
    ProjdiPole(ctenar, klice, navsteva);
    for (size_t i = 0; i < sloupce.size(); ++i)
        sloupce[i].barva = BarvySloupcu()[i % BarvySloupcu().size()];
    return sloupce;
}

QString FormatCislaGrafu(double cislo, const QLocale& lokalita)
{
    QString text = lokalita.toString(cislo, 'f', 3);
    const QString desetinna = lokalita.decimalPoint();
    // Zeros are cut only behind a decimal point, so the number 10 does not shrink to 1. 2.500
    // becomes 2.5, and 10.000 becomes 10. and then loses the point as well.
    if (text.contains(desetinna)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(desetinna))
            text.chop(desetinna.size());
    }
    return text;
}

QString TextLegendy(const THodnotaGrafu& hodnota, const QLocale& lokalita)
{
    return FormatCislaGrafu(double(hodnota.cislo), lokalita) + QLatin1Char(' ') + hodnota.popisek;
}
