#include "StatistikaDeniku.h"

#include "CtenarDeniku.h"
#include "PoleDeniku.h"

#include "shell/StatistikaSpusteni.h"
#include "storage/IniSoubor.h"
#include "storage/OddelenySeznam.h"
#include "writing/ZarunTyp.h"

#include <cmath>

namespace {
QString T(const char* text)
{
    return QString::fromUtf8(text);
}

// The order is shared with kDruhy, kZacatkyRekordu, the columns of `slova` and the arrays
// `rekordy` and `celkem`; moving a kind in just one of them would put its numbers under another
// kind's label.
constexpr TKlicZazitku kKliceDruhu[4] = {TKlicZazitku::Osoby, TKlicZazitku::Oblasti, TKlicZazitku::Klicove,
                                         TKlicZazitku::Obrazky};
// Object names of the four kinds: LblStatNejvic…, LblStatCelkem….
const char* const kDruhy[4] = {"Osob", "Oblasti", "Slov", "Obrazku"};
// Record captions written by a computation, the same for every diary type.
const char* const kZacatkyRekordu[4] = {"Nejvíce osob (", "Nejvíce oblastí (", "Nejvíce kl. slov (",
                                        "Nejvíce obrázků ("};

// Plural words of the four kinds per diary type number.
QString Mnozne(const TZarunTyp& typ, int druh)
{
    static const char* const slova[4][4] = {
        {"výstupových jevů:", "oblastí:", "entit:", "obrázků:"},
        {"osob:", "oblastí:", "kl. slov:", "obrázků:"},
        {"pomůcek:", "cílů:", "kl. slov:", "obrázků:"},
        {"osob:", "oblastí:", "kl. slov:", "obrázků:"},
    };
    // A type number outside 0 to 3 takes the words of the last row instead of reading past the
    // table.
    const int cislo = typ.cislo >= 0 && typ.cislo < 4 ? typ.cislo : 3;
    return T(slova[cislo][druh]);
}

QString Nazev(const char* zacatek, const char* druh, bool hodnota)
{
    // The caption and its value share a name but for the final X: "LblStatNejvicOsob" is the
    // caption, "LblStatNejvicOsobX" the value.
    return T(zacatek) + T(druh) + (hodnota ? QStringLiteral("X") : QString());
}

QString ZobrazeniDne(const QString& kmen)
{
    return kmen.mid(8, 2) + QLatin1Char('.') + kmen.mid(5, 2) + QLatin1Char('.') + kmen.left(4);
}

QString Celkem(qint64 celkem, qint64 delitel, const QLocale& lokalita)
{
    if (delitel == 0)
        return QString::number(celkem);
    // In Czech, 7 over 2 gives "7 ( ~3,5)".
    return QString::number(celkem) + QStringLiteral(" ( ~") + Prumer(celkem, delitel, lokalita) +
           QLatin1Char(')');
}
} // namespace

TStatistikaDeniku SpocitejStatistiku(const TCtenarDeniku& ctenar)
{
    TStatistikaDeniku statistika;
    const auto& krajni = ctenar.KrajniNazvy();
    if (!krajni)
        return statistika;
    statistika.nejstarsi = ZobrazeniDne(krajni->first);
    statistika.nejnovejsi = ZobrazeniDne(krajni->second);

    const auto navsteva = [&](const TPoleDne& den) {
        ++statistika.pocetDnu;
        const int pocet = den.Pocet();
        statistika.pocetZazitku += pocet;
        // The date is made only for a day that sets a record.
        const auto zaznamenej = [&](TRekordDne& rekord, int kolik) {
            if (kolik > rekord.pocet) {
                rekord.pocet = kolik;
                rekord.datum = ZobrazeniDne(den.Soubor().kmen);
            }
        };
        zaznamenej(statistika.zazitky, pocet);
        for (const TPoleZazitku& zazitek : den.Zazitky()) {
            for (int druh = 0; druh < 4; ++druh) {
                const int polozek = PocetPolozekSeznamu(zazitek.Hodnota(kKliceDruhu[druh]));
                zaznamenej(statistika.rekordy[druh], polozek);
                statistika.celkem[druh] += polozek;
            }
        }
    };
    ProjdiPole(ctenar, kKliceDruhu, navsteva);
    return statistika;
}

QString Prumer(qint64 celkem, qint64 delitel, const QLocale& lokalita)
{
    // The divisor must not be zero; Celkem handles that case before it calls here.
    const double podil = double(celkem) / double(delitel);
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const double zaokrouhleny = std::nearbyint(podil / 0.001) * 0.001;
    QLocale bezOddelovacu = lokalita;
    bezOddelovacu.setNumberOptions(QLocale::OmitGroupSeparator);
    // Fifteen significant digits hide the binary error that multiplying by 0.001 can leave, and
    // 'g' drops trailing zeros.
    return bezOddelovacu.toString(zaokrouhleny, 'g', 15);
}

std::vector<TPopisek> PopiskyTypuStatistiky(const TZarunTyp& typ)
{
    std::vector<TPopisek> popisky;
    for (int druh = 0; druh < 4; ++druh)
        popisky.emplace_back(Nazev("LblStatNejvic", kDruhy[druh], false), T("Nejvíc ") + Mnozne(typ, druh));
    for (int druh = 0; druh < 4; ++druh)
        popisky.emplace_back(Nazev("LblStatCelkem", kDruhy[druh], false), T("Celkem ") + Mnozne(typ, druh));
    return popisky;
}

std::vector<TPopisek> PopiskyStatistiky(const TStatistikaDeniku& s, const TZarunTyp& typ,
                                        const QLocale& lokalita)
{
    std::vector<TPopisek> popisky;
    auto pridej = [&](const QString& nazev, const QString& text) { popisky.emplace_back(nazev, text); };
    pridej(QStringLiteral("LblStatPocetDnuX"), QString::number(s.pocetDnu));
    pridej(QStringLiteral("LblStatPocetSnuX"), QString::number(s.pocetZazitku));
    pridej(QStringLiteral("LblStatNejstarsiX"), s.nejstarsi);
    pridej(QStringLiteral("LblStatNejnovejsiX"), s.nejnovejsi);

    pridej(QStringLiteral("LblStatNejvicSnu"),
           s.zazitky.pocet > 0 ? T("Nejvíc zážitků (%1):").arg(s.zazitky.pocet) : T("Nejvíce zážitků (x):"));
    pridej(QStringLiteral("LblStatNejvicSnuX"), s.zazitky.datum);
    for (int druh = 0; druh < 4; ++druh) {
        const TRekordDne& rekord = s.rekordy[druh];
        QString popisek = T("Nejvíc ") + Mnozne(typ, druh);
        // A found record swaps the type's caption for the fixed one with the count in it, such as
        // "Nejvíce osob (4):"; the date goes to the X label.
        if (rekord.pocet > 0)
            popisek = T(kZacatkyRekordu[druh]) + QString::number(rekord.pocet) + QStringLiteral("):");
        pridej(Nazev("LblStatNejvic", kDruhy[druh], false), popisek);
        pridej(Nazev("LblStatNejvic", kDruhy[druh], true), rekord.datum);
    }

    pridej(QStringLiteral("LblStatCelkemSnu"), T("Celkem zážitků:"));
    pridej(QStringLiteral("LblStatCelkemSnuX"),
           s.pocetDnu > 0 ? Celkem(s.pocetZazitku, s.pocetDnu, lokalita) : QStringLiteral("0"));
    // Items are averaged per experience, whereas the experiences above are averaged per day.
    for (int druh = 0; druh < 4; ++druh) {
        pridej(Nazev("LblStatCelkem", kDruhy[druh], false), T("Celkem ") + Mnozne(typ, druh));
        // Without any counted experience the average would divide by zero: the total stands alone.
        pridej(Nazev("LblStatCelkem", kDruhy[druh], true),
               s.pocetDnu > 0 ? Celkem(s.celkem[druh], s.pocetZazitku, lokalita) : QStringLiteral("0"));
    }
    return popisky;
}

std::vector<TPopisek> PopiskySpusteni(const TStatistikaSpusteni& spusteni)
{
    auto text = [](const QDateTime& kdy) {
        // An invalid time gives an empty text, so the label is blanked instead of showing a
        // meaningless date.
        return kdy.isValid() ? TIniSoubor::DatumCasNaText(kdy) : QString();
    };
    return {
        {QStringLiteral("LblStatUcetX"), text(spusteni.ucetZalozen)},
        {QStringLiteral("LblStatPrvniX"), text(spusteni.prvniSpusteni)},
        {QStringLiteral("LblStatPosledniX"), text(spusteni.posledniSpusteni)},
        {QStringLiteral("LblStatOdX"), text(spusteni.spustenoOd)},
        {QStringLiteral("LblStatSpusteniX"), QString::number(spusteni.pocetSpusteni) + QLatin1Char('x')},
    };
}
