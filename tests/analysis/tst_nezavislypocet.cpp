// The figures of search, statistics and charts on a generated diary, compared with a count made
// by a second reader that shares no code with the program's reader.

#include "DenikAnalyzy.h"
#include "NezavislyDenik.h"
#include "ProgramovaSlozka.h"

#include "analysis/CtenarDeniku.h"
#include "analysis/Grafy.h"
#include "analysis/Hledani.h"
#include "analysis/StatistikaDeniku.h"
#include "storage/Text1250.h"

#include <QHash>
#include <QTest>

#include <algorithm>

namespace {
// The position of a key is also the index into celkem and rekordy, both here and in the program's
// result that statistika() checks. Reordering the keys would set the OSOBY count against the
// OBLASTI one.
const char* const kKliceDruhu[4] = {"OSOBY", "OBLASTI", "KLICOVE", "OBRAZKY"};
}

class TestNezavislyPocet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void statistika();
    void kolacOsob_data();
    void kolacOsob();
    void kazdyDruhAObdobiSeceteDenik();
    void sloupceDnuVTydnu();
    void hledani_data();
    void hledani();

private:
    TProgramovaSlozka m_slozka{QStringLiteral("Jana"), QStringLiteral("tajné")};
    // Filled by initTestCase() and only read after that; the expected figures of the tests below
    // are counted from it.
    std::vector<nezavisle::TDen> m_dny;
};

void TestNezavislyPocet::initTestCase()
{
    // Three years and a bit, so every weekday, day of month and several years occur.
    const int zazitku = generovany::Generuj(m_slozka.Relace(), 1200, QDate(2007, 11, 20));
    // The second reader gets the bare path and the password encoded by KodujText1250(), not the
    // session object the program's reader works with.
    m_dny = nezavisle::NactiDenik(m_slozka.Relace().CestaDeniku(), KodujText1250(m_slozka.Relace().heslo));
    QCOMPARE(m_dny.size(), size_t(1200));
    int pocet = 0;
    for (const auto& den : m_dny)
        pocet += int(den.zazitky.size());
    // Checks the second reader against the generator before its counts serve as the reference. A
    // failure in initTestCase() keeps Qt Test from running the other tests, so they cannot compare
    // with a wrong count.
    QCOMPARE(pocet, zazitku);
}

// Counts the totals and records in one pass over m_dny and then compares them with what
// SpocitejStatistiku() reports for the same diary.
void TestNezavislyPocet::statistika()
{
    const TStatistikaDeniku s = SpocitejStatistiku(TCtenarDeniku(m_slozka.Relace()));
    qint64 zazitku = 0;
    TRekordDne zazitkyRekord;
    TRekordDne rekordy[4];
    qint64 celkem[4] = {};
    for (const auto& den : m_dny) {
        const QString datum = den.datum.toString(QStringLiteral("dd.MM.yyyy"));
        zazitku += den.pocet;
        // The strict comparison leaves the record with the first day that reached it. With days of
        // 3, 5 and 5 experiences the date is that of the second day, and the program must settle a
        // tie the same way because the dates are compared too.
        if (den.pocet > zazitkyRekord.pocet)
            zazitkyRekord = {den.pocet, datum};
        // The records of the four kinds are taken per experience, not per day: two experiences of
        // one day with 2 and 3 people give a record of 3, while the total grows by 5.
        for (const auto& z : den.zazitky) {
            for (int druh = 0; druh < 4; ++druh) {
                const QString hodnota = z.hodnoty.value(QString::fromLatin1(kKliceDruhu[druh]));
                // An empty or missing value counts as no items, without asking Polozky().
                const int n = hodnota.isEmpty() ? 0 : int(nezavisle::Polozky(hodnota).size());
                celkem[druh] += n;
                if (n > rekordy[druh].pocet)
                    rekordy[druh] = {n, datum};
            }
        }
    }
    QCOMPARE(s.pocetDnu, int(m_dny.size()));
    QCOMPARE(s.pocetZazitku, zazitku);
    QCOMPARE(s.nejstarsi, QStringLiteral("20.11.2007"));
    // Relies on m_dny being in date order, with the newest day last.
    QCOMPARE(s.nejnovejsi, m_dny.back().datum.toString(QStringLiteral("dd.MM.yyyy")));
    QCOMPARE(s.zazitky.pocet, zazitkyRekord.pocet);
    QCOMPARE(s.zazitky.datum, zazitkyRekord.datum);
    for (int druh = 0; druh < 4; ++druh) {
        QCOMPARE(s.celkem[druh], celkem[druh]);
        QCOMPARE(s.rekordy[druh].pocet, rekordy[druh].pocet);
        QCOMPARE(s.rekordy[druh].datum, rekordy[druh].datum);
        // Without this the comparisons above could pass with zeros on both sides if the generator
        // stopped filling a kind.
        QVERIFY(celkem[druh] > 0);
    }
}

// The number is the kind GrafPolozek() takes, which follows the order of klice in
// kazdyDruhAObdobiSeceteDenik(). It differs from the index in kKliceDruhu, where OSOBY is 0 and
// not 2.
void TestNezavislyPocet::kolacOsob_data()
{
    QTest::addColumn<QString>("klic");
    QTest::addColumn<int>("druh");
    QTest::newRow("Osoby") << QStringLiteral("OSOBY") << 2;
    QTest::newRow("Žánry") << QStringLiteral("ZANRY") << 1;
    QTest::newRow("Klíčové slova") << QStringLiteral("KLICOVE") << 4;
}

void TestNezavislyPocet::kolacOsob()
{
    QFETCH(QString, klic);
    QFETCH(int, druh);
    // Remembers the order in which items first appear, since a QHash has no order of its own to
    // rank equal counts by.
    QStringList poradi;
    QHash<QString, qint64> pocty;
    qint64 vsech = 0;
    for (const auto& den : m_dny)
        for (const auto& z : den.zazitky)
            for (const QString& polozka : nezavisle::Polozky(z.hodnoty.value(klic))) {
                if (!pocty.contains(polozka))
                    poradi.append(polozka);
                ++pocty[polozka];
                ++vsech;
            }
    // The stable sort keeps items with equal counts in order of first appearance. This decides
    // which of them still belongs to the first ten and which colour it gets, so std::sort would
    // make the expected ranking uncertain.
    std::stable_sort(poradi.begin(), poradi.end(),
                     [&](const QString& a, const QString& b) { return pocty[a] > pocty[b]; });
    // More than ten different items are needed, otherwise nothing would be left out and the slice
    // checked below would not be there.
    QVERIFY(poradi.size() > 10);

    const auto hodnoty = GrafPolozek(TCtenarDeniku(m_slozka.Relace()), kRezimObsah, druh, true);
    // Ten named items and one slice for the ones left out.
    QCOMPARE(hodnoty.size(), size_t(11));
    qint64 deset = 0;
    for (int i = 0; i < 10; ++i) {
        // Items are looked up by label because the slice of the left-out values is sorted in among
        // them by size and can stand anywhere.
        const auto& h = *std::find_if(hodnoty.begin(), hodnoty.end(),
                                      [&](const THodnotaGrafu& x) { return x.popisek == poradi[i]; });
        QCOMPARE(h.cislo, pocty[poradi[i]]);
        // The colour goes with the rank among the items, not with the position in the result. If
        // the left-out slice is the largest and comes first, the top item is second in the result
        // and still has colour 0.
        QCOMPARE(h.barva, BarvyKolace()[size_t(i)]);
        deset += h.cislo;
    }
    const auto vynechane = std::find_if(hodnoty.begin(), hodnoty.end(), [](const THodnotaGrafu& x) {
        return x.popisek == kPopisekVynechanych;
    });
    QVERIFY(vynechane != hodnoty.end());
    QCOMPARE(vynechane->cislo, vsech - deset);
    // Covers the left-out slice as well; equal neighbours are allowed.
    QVERIFY(std::is_sorted(hodnoty.begin(), hodnoty.end(),
                           [](const THodnotaGrafu& a, const THodnotaGrafu& b) { return a.cislo > b.cislo; }));
}

// Every pie kind in both modes and every bar period, with the values left out added back, sums to
// what it counts.
void TestNezavislyPocet::kazdyDruhAObdobiSeceteDenik()
{
    // The index here is the kind number passed to GrafPolozek().
    const char* const klice[6] = {"LUCIDITA", "ZANRY", "OSOBY", "OBLASTI", "KLICOVE", "OBRAZKY"};
    qint64 zazitku = 0;
    qint64 dnuSeZazitky = 0;
    qint64 polozek[6] = {};
    for (const auto& den : m_dny) {
        dnuSeZazitky += den.zazitky.empty() ? 0 : 1;
        for (const auto& z : den.zazitky) {
            ++zazitku;
            // Starts at 1 because kind 0, the lucidity, is checked against the number of
            // experiences and not against a number of items.
            for (int druh = 1; druh < 6; ++druh)
                polozek[druh] += nezavisle::Polozky(z.hodnoty.value(QString::fromLatin1(klice[druh]))).size();
        }
    }
    auto soucet = [](const std::vector<THodnotaGrafu>& hodnoty) {
        qint64 celkem = 0;
        for (const THodnotaGrafu& h : hodnoty)
            celkem += h.cislo;
        return celkem;
    };
    const TCtenarDeniku ctenar(m_slozka.Relace());
    for (int druh = 0; druh < 6; ++druh) {
        const qint64 obsah = soucet(GrafPolozek(ctenar, kRezimObsah, druh, true));
        // Content mode counts occurrences: an experience with three people adds 3 to the sum of
        // kind 2. Lucidity occurs once in an experience, so its sum is the number of experiences.
        QCOMPARE(obsah, druh == 0 ? zazitku : polozek[druh]);
        const qint64 pocet = soucet(GrafPolozek(ctenar, kRezimPocet, druh, true));
        // In count mode the same experience adds 1 however many people it has, and for lucidity
        // the unit is a day with at least one experience.
        QCOMPARE(pocet, druh == 0 ? dnuSeZazitky : zazitku);
    }
    // Whatever the period, an experience must fall into exactly one bar, so the four sums are
    // equal.
    for (int obdobi = 0; obdobi < 4; ++obdobi)
        QCOMPARE(soucet(GrafZazitku(ctenar, obdobi, {true, true, true, true, true})), zazitku);
}

void TestNezavislyPocet::sloupceDnuVTydnu()
{
    // With every lucidity ticked the seven bars add up to all experiences; with one, to its own.
    const TCtenarDeniku ctenar(m_slozka.Relace());
    // The value -2 is this loop's own mark for everything ticked. The codes -1 to 3 are those
    // Lucidita() returns, and adding 1 turns them into the indexes 0 to 4 of the ticked boxes.
    for (int kod = -2; kod <= 3; ++kod) {
        std::array<bool, 5> lucidita{};
        if (kod == -2)
            lucidita.fill(true);
        else
            lucidita[size_t(kod + 1)] = true;
        qint64 tyden[7] = {};
        // Qt numbers the days from Monday as 1 to Sunday as 7, so the first bar is Monday; the
        // diary's first day, 20 November 2007, is a Tuesday and goes to index 1.
        for (const auto& den : m_dny)
            for (const auto& z : den.zazitky)
                if (kod == -2 || z.Lucidita() == kod)
                    ++tyden[den.datum.dayOfWeek() - 1];
        const auto sloupce = GrafZazitku(ctenar, 0, lucidita);
        QCOMPARE(sloupce.size(), size_t(7));
        for (int i = 0; i < 7; ++i)
            QCOMPARE(sloupce[size_t(i)].cislo, tyden[i]);
    }
    const auto roky = GrafZazitku(ctenar, 3, {true, true, true, true, true});
    QStringList popisky;
    for (const auto& r : roky)
        popisky.append(r.popisek);
    QCOMPARE(popisky, (QStringList{QStringLiteral("2007"), QStringLiteral("2008"), QStringLiteral("2009"),
                                   QStringLiteral("2010"), QStringLiteral("2011")}));
}

// The same word is searched with and without regard to case, and the words with ř and š need case
// conversion beyond ASCII.
void TestNezavislyPocet::hledani_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("velikost");
    QTest::newRow("moř bez velikosti") << QStringLiteral("moř") << false;
    QTest::newRow("škola bez velikosti") << QStringLiteral("škola") << false;
    QTest::newRow("škola s velikostí") << QStringLiteral("škola") << true;
    QTest::newRow("sen bez velikosti") << QStringLiteral("sen") << false;
    QTest::newRow("SEN s velikostí") << QStringLiteral("SEN") << true;
}

void TestNezavislyPocet::hledani()
{
    QFETCH(QString, text);
    QFETCH(bool, velikost);
    // The order of klice and znacky must agree, and it is also the order in which the places are
    // joined. A hit in the title and in OBSAH is expected as "nazev+obsah".
    const char* const klice[] = {"ZANRY", "OSOBY", "OBLASTI", "KLICOVE", "OBSAH", "OBRAZKY"};
    const QStringList znacky = {QStringLiteral("zanry"),   QStringLiteral("osoby"),
                                QStringLiteral("oblasti"), QStringLiteral("klicove"),
                                QStringLiteral("obsah"),   QStringLiteral("obrazky")};
    auto obsahuje = [&](const QString& kde) {
        return velikost ? kde.contains(text) : kde.toUpper().contains(text.toUpper());
    };
    QStringList ocekavane;
    for (const auto& den : m_dny)
        for (const auto& z : den.zazitky) {
            QStringList mista;
            if (obsahuje(z.nazev))
                mista.append(QStringLiteral("nazev"));
            for (int i = 0; i < 6; ++i)
                if (obsahuje(z.hodnoty.value(QString::fromLatin1(klice[i]))))
                    mista.append(znacky[i]);
            // An experience gives one row however many places matched, and none if nothing did.
            if (!mista.isEmpty())
                ocekavane.append(den.kmen + QLatin1Char(' ') + z.nazev + QLatin1Char(' ') +
                                 mista.join(QLatin1Char('+')));
        }
    // Keeps a word that the generated diary does not contain from passing with two empty lists.
    QVERIFY(!ocekavane.isEmpty());

    TZadaniHledani zadani = TZadaniHledani::Vse(text);
    zadani.rozlisovatVelikost = velikost;
    QStringList nalezene;
    for (const TRadekHledani& r : Hledej(TCtenarDeniku(m_slozka.Relace()), zadani).radky)
        nalezene.append(r.kmen + QLatin1Char(' ') + r.nazev + QLatin1Char(' ') + r.nalezenoV);
    QCOMPARE(nalezene.size(), ocekavane.size());
    // The order counts too: rows must come by day and, within a day, in the order of the
    // experiences.
    QCOMPARE(nalezene, ocekavane);
}

QTEST_GUILESS_MAIN(TestNezavislyPocet)
#include "tst_nezavislypocet.moc"
