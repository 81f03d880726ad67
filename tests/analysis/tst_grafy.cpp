/*
 * Checks the numbers, order, captions and colours behind the diary charts. The tests save days
 * with UlozDen(), read them back through a TCtenarDeniku and pass it to GrafPolozek() or
 * GrafZazitku(), whose results Hodnoty() flattens into short texts. GrafPolozek() ranks its values
 * from the largest; GrafZazitku() keeps calendar order. The integer argument selects the kind of
 * chart, and its meaning depends on the function and, for GrafPolozek(), on the mode.
 */
#include "DenikAnalyzy.h"
#include "ProgramovaSlozka.h"

#include "analysis/CtenarDeniku.h"
#include "analysis/Grafy.h"

#include <QTest>

namespace {
// Flag i stands for lucidity i - 1, so the first one covers experiences with no lucidity chosen
// (-1) and the last one covers 3.
const std::array<bool, 5> kVsechnyLucidity = {true, true, true, true, true};

// "caption=number" of every value, in chart order.
QStringList Hodnoty(const std::vector<THodnotaGrafu>& hodnoty)
{
    QStringList texty;
    for (const THodnotaGrafu& h : hodnoty)
        texty.append(h.popisek + QLatin1Char('=') + QString::number(h.cislo));
    return texty;
}

TZaznam SeZanry(const QString& nazev, const QStringList& zanry, int lucidita = -1)
{
    // Zazitek() gets no genres here, so they are set on the finished record.
    TZaznam z = Zazitek(nazev, lucidita);
    z.zanry = zanry;
    return z;
}
} // namespace

// The class holds no data. Every test that needs a diary fills its own, so the counts of one test
// cannot depend on another.
class TestGrafy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void osobyPodlePoctuAVelikostiPismen();
    void luciditaMaVzdyPetVyseci();
    void desetNejcastejsichAVynechane();
    void pocetZazitkuZaDen();
    void pocetOsobVZazitku();
    void bezDruhuNeboObdobiPrazdne();
    void dnyVTydnuALucidita();
    void mesiceDnyARoky();
    void barvyPodlePoradi();
    void formatCisla();
};

void TestGrafy::osobyPodlePoctuAVelikostiPismen()
{
    TProgramovaSlozka slozka(QStringLiteral("Jana"), QStringLiteral("heslo"));
    const TRelace& relace = slozka.Relace();
    // The data puts Eva in three experiences and Adam in two, while the lower-case eva must stay a
    // person of its own.
    UlozDen(relace, QStringLiteral("2010-01-01"),
            {Zazitek(QStringLiteral("A"), -1, {QStringLiteral("Eva"), QStringLiteral("Adam")}),
             Zazitek(QStringLiteral("B"), -1, {QStringLiteral("eva")})});
    UlozDen(relace, QStringLiteral("2010-01-02"),
            {Zazitek(QStringLiteral("C"), -1,
                     {QStringLiteral("Eva"), QStringLiteral("Šimon"), QStringLiteral("Adam")})});
    UlozDen(relace, QStringLiteral("2010-01-03"),
            {Zazitek(QStringLiteral("D"), -1, {QStringLiteral("Eva")})});
    // Kind 2 in the content mode counts persons. The last argument leaves out the slice for
    // omitted items.
    const auto hodnoty = GrafPolozek(TCtenarDeniku(relace), kRezimObsah, 2, false);
    // Equal numbers keep the order in which they were first met.
    QCOMPARE(Hodnoty(hodnoty), (QStringList{QStringLiteral("Eva=3"), QStringLiteral("Adam=2"),
                                            QStringLiteral("eva=1"), QStringLiteral("Šimon=1")}));
}

void TestGrafy::luciditaMaVzdyPetVyseci()
{
    TProgramovaSlozka slozka;
    // Lucidity 9 is outside the list and falls into no slice, so four experiences add up to only 2
    // + 1 = 3.
    UlozDen(slozka.Relace(), QStringLiteral("2010-01-01"),
            {Zazitek(QStringLiteral("A"), 2), Zazitek(QStringLiteral("B"), 2),
             Zazitek(QStringLiteral("C"), -1), Zazitek(QStringLiteral("D"), 9)});
    // Kind 0 is lucidity. Its five slices stay even at zero, and no slice for omitted items
    // appears although it is asked for.
    const auto hodnoty = GrafPolozek(TCtenarDeniku(slozka.Relace()), kRezimObsah, 0, true);
    QCOMPARE(Hodnoty(hodnoty),
             (QStringList{QStringLiteral("Úplná=2"), QStringLiteral("Nezvolená=1"), QStringLiteral("Žádná=0"),
                          QStringLiteral("Částečná=0"), QStringLiteral("Neznámá=0")}));
}

void TestGrafy::desetNejcastejsichAVynechane()
{
    // Twelve genres; genre n occurs 13 - n times, so the two smallest are 2 and 1.
    TProgramovaSlozka slozka;
    std::vector<TZaznam> zaznamy;
    for (int n = 1; n <= 12; ++n)
        for (int i = 0; i < 13 - n; ++i)
            zaznamy.push_back(
                SeZanry(QStringLiteral("Sen %1-%2").arg(n).arg(i), {QStringLiteral("Žánr %1").arg(n)}));
    // The 12 + 11 + ... + 1 = 78 records go to consecutive days from 2010-01-01, one record per
    // day.
    for (size_t i = 0; i < zaznamy.size(); ++i)
        generovany::ZapisDen(slozka.Relace(), RozeberDatum(QDate(2010, 1, 1).addDays(qint64(i))),
                             {zaznamy[i]});

    const TCtenarDeniku ctenar(slozka.Relace());
    // Without the extra slice the chart simply ends after ten genres. The tenth occurs 13 - 10 = 3
    // times.
    const auto bez = GrafPolozek(ctenar, kRezimObsah, 1, false);
    QCOMPARE(bez.size(), size_t(10));
    QCOMPARE(bez.front().popisek, QStringLiteral("Žánr 1"));
    QCOMPARE(bez.back().popisek, QStringLiteral("Žánr 10"));
    QCOMPARE(bez.back().cislo, 3);

    // The eleventh slice sums up what the limit cut off: genres 11 and 12 with 2 + 1 = 3.
    const auto s = GrafPolozek(ctenar, kRezimObsah, 1, true);
    QCOMPARE(s.size(), size_t(11));
    // The sum 3 equals the tenth value: it is placed after it.
    QCOMPARE(s.back().popisek, QStringLiteral("Vynechané"));
    QCOMPARE(s.back().cislo, 3);
    // The extra slice has a colour of its own and does not take the next one of the pie palette.
    QCOMPARE(s.back().barva, BarvaVynechanych());
    QCOMPARE(s.back().barva.Hex(), QStringLiteral("#fffbf0"));
    QCOMPARE(s[9].barva, BarvyKolace()[9]);
}

void TestGrafy::pocetZazitkuZaDen()
{
    TProgramovaSlozka slozka;
    const TRelace& relace = slozka.Relace();
    UlozDen(relace, QStringLiteral("2010-01-01"),
            {Zazitek(QStringLiteral("A")), Zazitek(QStringLiteral("B"))});
    UlozDen(relace, QStringLiteral("2010-01-02"), {Zazitek(QStringLiteral("C"))});
    UlozDen(relace, QStringLiteral("2010-01-03"),
            {Zazitek(QStringLiteral("D")), Zazitek(QStringLiteral("E"))});
    // A day file with the header alone counts nowhere.
    TProgramovaSlozka::Zapis(relace.CestaDeniku() + QStringLiteral("2010-01-04.sdn"),
                             "[DEN]\r\nPOCET=0\r\n\r\n");
    // In the counting mode kind 0 groups days by how many experiences they hold: two days have 2
    // and one day has 1. The larger group comes first.
    QCOMPARE(Hodnoty(GrafPolozek(TCtenarDeniku(relace), kRezimPocet, 0, true)),
             (QStringList{QStringLiteral("Denně 2 snů=2"), QStringLiteral("Denně 1 snů=1")}));
}

void TestGrafy::pocetOsobVZazitku()
{
    TProgramovaSlozka slozka;
    UlozDen(slozka.Relace(), QStringLiteral("2010-01-01"),
            {Zazitek(QStringLiteral("A")), Zazitek(QStringLiteral("B"), -1, {QStringLiteral("Eva")}),
             Zazitek(QStringLiteral("C"))});
    const TCtenarDeniku ctenar(slozka.Relace());
    // Kind 2 groups experiences by their number of persons. The captions say Denně, yet the three
    // experiences of a single day are counted one by one. Unlike days without experiences, zero
    // persons form a group.
    QCOMPARE(Hodnoty(GrafPolozek(ctenar, kRezimPocet, 2, false)),
             (QStringList{QStringLiteral("Denně 0 osob=2"), QStringLiteral("Denně 1 osob=1")}));
    // Kind 4 does the same for key words, which none of the three experiences has.
    QCOMPARE(Hodnoty(GrafPolozek(ctenar, kRezimPocet, 4, false)),
             QStringList{QStringLiteral("Denně 0 kl. slov=3")});
}

void TestGrafy::bezDruhuNeboObdobiPrazdne()
{
    TProgramovaSlozka slozka;
    UlozDen(slozka.Relace(), QStringLiteral("2010-01-01"), {Zazitek(QStringLiteral("A"))});
    const TCtenarDeniku ctenar(slozka.Relace());
    // A kind of -1 means that nothing is selected. Both functions then return an empty chart, even
    // though the diary has data.
    QVERIFY(GrafPolozek(ctenar, kRezimObsah, -1, true).empty());
    QVERIFY(GrafZazitku(ctenar, -1, kVsechnyLucidity).empty());
}

void TestGrafy::dnyVTydnuALucidita()
{
    TProgramovaSlozka slozka(QStringLiteral("Jana"), QStringLiteral("heslo"));
    const TRelace& relace = slozka.Relace();
    // 2010-03-01 is a Monday, 2010-03-07 a Sunday.
    UlozDen(relace, QStringLiteral("2010-03-01"),
            {Zazitek(QStringLiteral("A"), 2), Zazitek(QStringLiteral("B"), 0)});
    UlozDen(relace, QStringLiteral("2010-03-07"), {Zazitek(QStringLiteral("C"), 2)});
    UlozDen(relace, QStringLiteral("2010-03-08"), {Zazitek(QStringLiteral("D"), -1)});
    const TCtenarDeniku ctenar(relace);
    // Kind 0 adds up the weekdays of all weeks: Monday has A and B from the 1st and D from the
    // 8th. Days without experiences keep a bar with zero.
    QCOMPARE(Hodnoty(GrafZazitku(ctenar, 0, kVsechnyLucidity)),
             (QStringList{QStringLiteral("Pondělí=3"), QStringLiteral("Úterý=0"), QStringLiteral("Středa=0"),
                          QStringLiteral("Čtvrtek=0"), QStringLiteral("Pátek=0"), QStringLiteral("Sobota=0"),
                          QStringLiteral("Neděle=1")}));
    // The fourth flag is lucidity 2, which leaves A on Monday and C on Sunday.
    QCOMPARE(Hodnoty(GrafZazitku(ctenar, 0, {false, false, false, true, false})).join(QLatin1Char(' ')),
             QStringLiteral("Pondělí=1 Úterý=0 Středa=0 Čtvrtek=0 Pátek=0 Sobota=0 Neděle=1"));
    // The first flag is lucidity -1, so only D remains.
    QCOMPARE(Hodnoty(GrafZazitku(ctenar, 0, {true, false, false, false, false})).first(),
             QStringLiteral("Pondělí=1"));
}

void TestGrafy::mesiceDnyARoky()
{
    TProgramovaSlozka slozka;
    const TRelace& relace = slozka.Relace();
    // The dates touch both ends of the day chart, the 1st and the 31st, and put May into two
    // different years.
    UlozDen(relace, QStringLiteral("2007-05-31"), {Zazitek(QStringLiteral("A"))});
    UlozDen(relace, QStringLiteral("2008-05-01"),
            {Zazitek(QStringLiteral("B")), Zazitek(QStringLiteral("C"), 1)});
    UlozDen(relace, QStringLiteral("2009-12-01"), {Zazitek(QStringLiteral("D"))});
    const TCtenarDeniku ctenar(relace);

    // Kind 2 merges the same month of different years: one experience in May 2007 and two in May
    // 2008 make 3.
    const auto mesice = GrafZazitku(ctenar, 2, kVsechnyLucidity);
    QCOMPARE(mesice.size(), size_t(12));
    QCOMPARE(Hodnoty(mesice).at(4), QStringLiteral("Květen=3")); // "květen" of the date counts here
    QCOMPARE(Hodnoty(mesice).at(11), QStringLiteral("Prosinec=1"));

    // Kind 1 has a bar for each possible day of the month, with day n at index n - 1. The 1st
    // collects B, C and D.
    const auto dny = GrafZazitku(ctenar, 1, kVsechnyLucidity);
    QCOMPARE(dny.size(), size_t(31));
    QCOMPARE(Hodnoty(dny).at(0), QStringLiteral("1=3"));
    QCOMPARE(Hodnoty(dny).at(30), QStringLiteral("31=1"));

    // Kind 3 is the exception without fixed bars: it lists the years found in the diary, in
    // ascending order.
    QCOMPARE(Hodnoty(GrafZazitku(ctenar, 3, kVsechnyLucidity)),
             (QStringList{QStringLiteral("2007=1"), QStringLiteral("2008=2"), QStringLiteral("2009=1")}));
    // A year without a counted experience gets no bar.
    QCOMPARE(Hodnoty(GrafZazitku(ctenar, 3, {false, false, true, false, false})),
             QStringList{QStringLiteral("2008=1")});
}

void TestGrafy::barvyPodlePoradi()
{
    TProgramovaSlozka slozka;
    UlozDen(slozka.Relace(), QStringLiteral("2010-01-01"), {Zazitek(QStringLiteral("A"))});
    // The chart of days is used because its 31 bars are more than the palette has colours. Bars
    // with zero take a colour as well.
    const auto dny = GrafZazitku(TCtenarDeniku(slozka.Relace()), 1, kVsechnyLucidity);
    QCOMPARE(dny[0].barva.Hex(), QStringLiteral("#ffff00"));
    QCOMPARE(dny[4].barva.Hex(), QStringLiteral("#a6caf0"));
    QCOMPARE(dny[10].barva.Hex(), QStringLiteral("#c0c0c0"));
    QCOMPARE(dny[11].barva.Hex(), QStringLiteral("#008000"));
    // The palette of the bars repeats after twelve: index 12 takes colour 0 and index 23 takes
    // colour 11.
    QCOMPARE(dny[12].barva, dny[0].barva);
    QCOMPARE(dny[23].barva.Hex(), QStringLiteral("#008000"));
    // The pie charts have a separate palette, read here directly.
    QCOMPARE(BarvyKolace()[5].Hex(), QStringLiteral("#b07800"));
    QCOMPARE(BarvyKolace()[8].Hex(), QStringLiteral("#0c7e80"));
}

void TestGrafy::formatCisla()
{
    const QLocale cesky(QLocale::Czech, QLocale::Czechia);
    // Taken from the locale because the Czech separator is a special space, not the one typed on a
    // keyboard.
    const QString mezera = cesky.groupSeparator();
    QCOMPARE(FormatCislaGrafu(0, cesky), QStringLiteral("0"));
    QCOMPARE(FormatCislaGrafu(1234, cesky), QStringLiteral("1") + mezera + QStringLiteral("234"));
    QCOMPARE(FormatCislaGrafu(2.5, cesky), QStringLiteral("2,5"));
    // At most three decimals are kept, and the last one is rounded: 1.23456 becomes 1,235. Shorter
    // numbers such as 2,5 get no zeros added.
    QCOMPARE(FormatCislaGrafu(1.23456, cesky), QStringLiteral("1,235"));
    QCOMPARE(FormatCislaGrafu(1234567.1, QLocale(QLocale::English, QLocale::UnitedStates)),
             QStringLiteral("1,234,567.1"));
    // The legend puts the number before the caption. The colour in the middle plays no part in the
    // text, so it is left at its default.
    QCOMPARE(TextLegendy({QStringLiteral("Eva"), {}, 3}, cesky), QStringLiteral("3 Eva"));
}

QTEST_GUILESS_MAIN(TestGrafy)
#include "tst_grafy.moc"
