/*
 * Stores small diaries, computes their statistics and compares the finished label texts. A diary
 * goes from TCtenarDeniku through SpocitejStatistiku to PopiskyStatistiky, and the helper Popisky
 * gathers the resulting pairs in a map that the tests query by label name. Days are stored as
 * records through UlozDen, or as raw bytes where a test needs a file with an odd header or no
 * content. The average, the captions per diary type and the program start labels are also tested
 * by direct calls, without a stored diary.
 */
#include "DenikAnalyzy.h"
#include "ProgramovaSlozka.h"

#include "analysis/CtenarDeniku.h"
#include "analysis/StatistikaDeniku.h"
#include "shell/StatistikaSpusteni.h"
#include "writing/ZarunTyp.h"

#include <QTest>

namespace {
// A fixed locale keeps the expected decimal commas independent of the machine that runs the tests.
const QLocale kCesky(QLocale::Czech, QLocale::Czechia);

// Reads the diary from disk again on each call, so days stored after one call show up in the next.
// A label missing from the map reads as a null string, which compares equal to an empty one; an
// expected QString() therefore fits both cases.
QMap<QString, QString> Popisky(const TRelace& relace, const TZarunTyp& typ = ZarunTypy()[3])
{
    QMap<QString, QString> popisky;
    for (const auto& [nazev, text] :
         PopiskyStatistiky(SpocitejStatistiku(TCtenarDeniku(relace)), typ, kCesky))
        popisky.insert(nazev, text);
    return popisky;
}

// Item names restart at 0 in each record, so two records with four persons hold the same four
// names. The totals expected below count such repeats again.
TZaznam SPolozkami(const QString& nazev, int osob, int oblasti = 0, int slov = 0, int obrazku = 0)
{
    TZaznam z = Zazitek(nazev);
    for (int i = 0; i < osob; ++i)
        z.osoby.append(QStringLiteral("Osoba %1").arg(i));
    for (int i = 0; i < oblasti; ++i)
        z.oblasti.append(QStringLiteral("o%1").arg(i));
    for (int i = 0; i < slov; ++i)
        z.klicove.append(QStringLiteral("k%1").arg(i));
    for (int i = 0; i < obrazku; ++i)
        z.obrazky.append(QStringLiteral("p%1").arg(i));
    return z;
}
} // namespace

// Qt Test runs the private slots in the order declared here. Each test that needs a diary creates
// its own TProgramovaSlozka, so no stored day carries over to the next test.
class TestStatistikaDeniku : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this with prumer by the _data suffix and runs prumer once for each row.
    void prumer_data();
    void prumer();
    void rekordyACelkem();
    void shodnyRekordVyhrajeDrivejsiDen();
    void prazdnySouborNeniDnemAleMaDatum();
    void pocetVetsiNezSekce();
    void bezSouboru();
    void bezPoctuZazitku();
    void popiskyPodleTypu();
    void spusteni();
};

// The rows fix the format of an average: at most three decimals, no trailing zeros, and no decimal
// mark for a whole result, so 6/3 gives 2 and 3/4 gives 0,75.
void TestStatistikaDeniku::prumer_data()
{
    QTest::addColumn<qint64>("celkem");
    QTest::addColumn<qint64>("delitel");
    QTest::addColumn<QString>("cesky");
    QTest::addColumn<QString>("c");
    QTest::newRow("2/3") << qint64(2) << qint64(3) << QStringLiteral("0,667") << QStringLiteral("0.667");
    QTest::newRow("6/3") << qint64(6) << qint64(3) << QStringLiteral("2") << QStringLiteral("2");
    QTest::newRow("57/40") << qint64(57) << qint64(40) << QStringLiteral("1,425") << QStringLiteral("1.425");
    QTest::newRow("3/4") << qint64(3) << qint64(4) << QStringLiteral("0,75") << QStringLiteral("0.75");
    // Halves go to the even neighbour: 62.5 thousandths to 62, 2.5 to 2, 1.5 to 2.
    QTest::newRow("1/16") << qint64(1) << qint64(16) << QStringLiteral("0,062") << QStringLiteral("0.062");
    // This row and the next pin the rounding from both sides: rounding halves up would turn 2.5
    // thousandths into 0,003, and rounding them down would turn 1.5 into 0,001.
    QTest::newRow("5/2000") << qint64(5) << qint64(2000) << QStringLiteral("0,002")
                            << QStringLiteral("0.002");
    QTest::newRow("3/2000") << qint64(3) << qint64(2000) << QStringLiteral("0,002")
                            << QStringLiteral("0.002");
    // Czech number formatting would normally split the digits into groups of three; the average
    // must come out without them.
    QTest::newRow("bez oddělovače tisíců")
        << qint64(123456789) << qint64(10) << QStringLiteral("12345678,9") << QStringLiteral("12345678.9");
}

void TestStatistikaDeniku::prumer()
{
    QFETCH(qint64, celkem);
    QFETCH(qint64, delitel);
    QFETCH(QString, cesky);
    QFETCH(QString, c);
    // The same quotient is formatted under two locales, and the decimal mark is the one thing that
    // may differ.
    QCOMPARE(Prumer(celkem, delitel, kCesky), cesky);
    QCOMPARE(Prumer(celkem, delitel, QLocale::c()), c);
}

void TestStatistikaDeniku::rekordyACelkem()
{
    TProgramovaSlozka slozka(QStringLiteral("Jana"), QStringLiteral("heslo"));
    const TRelace& relace = slozka.Relace();
    // B has no items but still counts as an experience, which gives this day two and ties it with
    // the next one.
    UlozDen(relace, QStringLiteral("2010-01-01"),
            {SPolozkami(QStringLiteral("A"), 1, 2), SPolozkami(QStringLiteral("B"), 0)});
    // Two experiences with four persons each: the record is 4, on this day.
    UlozDen(relace, QStringLiteral("2010-01-02"),
            {SPolozkami(QStringLiteral("C"), 4, 0, 1), SPolozkami(QStringLiteral("D"), 4)});
    // One record supplies the highest counts of words and pictures, so both of those records must
    // point to this day.
    UlozDen(relace, QStringLiteral("2010-01-03"), {SPolozkami(QStringLiteral("E"), 2, 0, 3, 1)});

    const auto p = Popisky(relace);
    QCOMPARE(p.value(QStringLiteral("LblStatPocetDnuX")), QStringLiteral("3"));
    QCOMPARE(p.value(QStringLiteral("LblStatPocetSnuX")), QStringLiteral("5"));
    QCOMPARE(p.value(QStringLiteral("LblStatNejstarsiX")), QStringLiteral("01.01.2010"));
    QCOMPARE(p.value(QStringLiteral("LblStatNejnovejsiX")), QStringLiteral("03.01.2010"));
    // The first two days both have two experiences, and the earlier date is the one reported.
    QCOMPARE(p.value(QStringLiteral("LblStatNejvicSnu")), QStringLiteral("Nejvíc zážitků (2):"));
    QCOMPARE(p.value(QStringLiteral("LblStatNejvicSnuX")), QStringLiteral("01.01.2010"));
    // A record belongs to a single experience. Adding up the day would give 8 persons here.
    QCOMPARE(p.value(QStringLiteral("LblStatNejvicOsob")), QStringLiteral("Nejvíce osob (4):"));
    QCOMPARE(p.value(QStringLiteral("LblStatNejvicOsobX")), QStringLiteral("02.01.2010"));
    QCOMPARE(p.value(QStringLiteral("LblStatNejvicOblasti")), QStringLiteral("Nejvíce oblastí (2):"));
    QCOMPARE(p.value(QStringLiteral("LblStatNejvicOblastiX")), QStringLiteral("01.01.2010"));
    QCOMPARE(p.value(QStringLiteral("LblStatNejvicSlov")), QStringLiteral("Nejvíce kl. slov (3):"));
    QCOMPARE(p.value(QStringLiteral("LblStatNejvicSlovX")), QStringLiteral("03.01.2010"));
    QCOMPARE(p.value(QStringLiteral("LblStatNejvicObrazku")), QStringLiteral("Nejvíce obrázků (1):"));
    QCOMPARE(p.value(QStringLiteral("LblStatNejvicObrazkuX")), QStringLiteral("03.01.2010"));
    QCOMPARE(p.value(QStringLiteral("LblStatCelkemSnu")), QStringLiteral("Celkem zážitků:"));
    // Experiences are averaged over days: 5 / 3 = 1,667.
    QCOMPARE(p.value(QStringLiteral("LblStatCelkemSnuX")), QStringLiteral("5 ( ~1,667)"));
    // Items are averaged over experiences, not days: 1 + 0 + 4 + 4 + 2 = 11 persons, and 11 / 5 =
    // 2,2. The three totals below divide by the same 5.
    QCOMPARE(p.value(QStringLiteral("LblStatCelkemOsobX")), QStringLiteral("11 ( ~2,2)"));
    QCOMPARE(p.value(QStringLiteral("LblStatCelkemOblastiX")), QStringLiteral("2 ( ~0,4)"));
    QCOMPARE(p.value(QStringLiteral("LblStatCelkemSlovX")), QStringLiteral("4 ( ~0,8)"));
    QCOMPARE(p.value(QStringLiteral("LblStatCelkemObrazkuX")), QStringLiteral("1 ( ~0,2)"));
}

void TestStatistikaDeniku::shodnyRekordVyhrajeDrivejsiDen()
{
    TProgramovaSlozka slozka;
    const TRelace& relace = slozka.Relace();
    // Days with 2, 1 and 1 experiences, four of them with three persons in total.
    UlozDen(relace, QStringLiteral("2010-05-02"), {SPolozkami(QStringLiteral("A"), 0)});
    UlozDen(relace, QStringLiteral("2010-05-03"),
            {SPolozkami(QStringLiteral("B"), 1), SPolozkami(QStringLiteral("C"), 1)});
    // The earliest day is stored last, so the order of writing and the order of dates disagree.
    UlozDen(relace, QStringLiteral("2010-05-01"), {SPolozkami(QStringLiteral("D"), 1)});
    const auto p = Popisky(relace);
    // Four experiences on three days give 4 / 3 = 1,333, and three persons in four experiences
    // give 3 / 4 = 0,75.
    QCOMPARE(p.value(QStringLiteral("LblStatCelkemSnuX")), QStringLiteral("4 ( ~1,333)"));
    QCOMPARE(p.value(QStringLiteral("LblStatCelkemOsobX")), QStringLiteral("3 ( ~0,75)"));
    QCOMPARE(p.value(QStringLiteral("LblStatNejvicOsob")), QStringLiteral("Nejvíce osob (1):"));
    // One person is the highest count on both 1 May and 3 May. The earlier date wins although that
    // file was written second.
    QCOMPARE(p.value(QStringLiteral("LblStatNejvicOsobX")), QStringLiteral("01.05.2010"));

    // A fourth day now equals the two experiences of 3 May; being later, it must not take over the
    // record.
    UlozDen(relace, QStringLiteral("2010-05-04"),
            {SPolozkami(QStringLiteral("E"), 0), SPolozkami(QStringLiteral("F"), 0)});
    const auto s = Popisky(relace);
    QCOMPARE(s.value(QStringLiteral("LblStatNejvicSnu")), QStringLiteral("Nejvíc zážitků (2):"));
    QCOMPARE(s.value(QStringLiteral("LblStatNejvicSnuX")), QStringLiteral("03.05.2010"));
}

void TestStatistikaDeniku::prazdnySouborNeniDnemAleMaDatum()
{
    TProgramovaSlozka slozka;
    const TRelace& relace = slozka.Relace();
    // A file of zero bytes, dated before the one real day; its counterpart below lies after it.
    // Together they check both ends of the date range.
    TProgramovaSlozka::Zapis(relace.CestaDeniku() + QStringLiteral("2009-01-01.sdn"), {});
    UlozDen(relace, QStringLiteral("2010-06-15"), {SPolozkami(QStringLiteral("A"), 1)});
    TProgramovaSlozka::Zapis(relace.CestaDeniku() + QStringLiteral("2011-01-01.sdn"), {});
    const auto p = Popisky(relace);
    QCOMPARE(p.value(QStringLiteral("LblStatPocetDnuX")), QStringLiteral("1"));
    QCOMPARE(p.value(QStringLiteral("LblStatNejstarsiX")), QStringLiteral("01.01.2009"));
    QCOMPARE(p.value(QStringLiteral("LblStatNejnovejsiX")), QStringLiteral("01.01.2011"));
    // The empty files stay out of the divisor: 1 / 1 gives 1, whereas counting all three files
    // would give 0,333.
    QCOMPARE(p.value(QStringLiteral("LblStatCelkemSnuX")), QStringLiteral("1 ( ~1)"));
}

void TestStatistikaDeniku::pocetVetsiNezSekce()
{
    TProgramovaSlozka slozka;
    // The header claims five experiences while two sections follow, so the test shows which number
    // comes from which source.
    TProgramovaSlozka::Zapis(slozka.Relace().CestaDeniku() + QStringLiteral("2010-01-01.sdn"),
                             "[DEN]\r\nPOCET=5\r\n\r\n[A]\r\nOSOBY=Eva,Adam\r\n\r\n[B]\r\nOSOBY=Eva\r\n\r\n");
    const auto p = Popisky(slozka.Relace());
    QCOMPARE(p.value(QStringLiteral("LblStatPocetSnuX")), QStringLiteral("5"));
    QCOMPARE(p.value(QStringLiteral("LblStatNejvicSnu")), QStringLiteral("Nejvíc zážitků (5):"));
    // Persons are counted from the sections, 2 + 1 = 3 with Eva counted twice, but divided by the
    // header's count: 3 / 5 = 0,6.
    QCOMPARE(p.value(QStringLiteral("LblStatCelkemOsobX")), QStringLiteral("3 ( ~0,6)"));
}

void TestStatistikaDeniku::bezSouboru()
{
    TProgramovaSlozka slozka;
    const auto p = Popisky(slozka.Relace(), ZarunTypy()[0]);
    QCOMPARE(p.value(QStringLiteral("LblStatPocetDnuX")), QStringLiteral("0"));
    QCOMPARE(p.value(QStringLiteral("LblStatPocetSnuX")), QStringLiteral("0"));
    // With no days and no experiences there is nothing to divide by, so the totals stand without
    // an average in brackets.
    for (const char* kind : {"Snu", "Osob", "Oblasti", "Slov", "Obrazku"}) {
        QCOMPARE(p.value(QStringLiteral("LblStatCelkem%1X").arg(QLatin1String(kind))), QStringLiteral("0"));
        // Nothing of a diary shown before stays behind.
        QCOMPARE(p.value(QStringLiteral("LblStatNejvic%1X").arg(QLatin1String(kind))), QString());
    }
    QCOMPARE(p.value(QStringLiteral("LblStatNejstarsiX")), QString());
    // Without a record the caption shows x in place of a number, and its wording differs from the
    // one used for a found record.
    QCOMPARE(p.value(QStringLiteral("LblStatNejvicSnu")), QStringLiteral("Nejvíce zážitků (x):"));
    // With no record found, the persons caption keeps the diary type's own words.
    QCOMPARE(p.value(QStringLiteral("LblStatNejvicOsob")), QStringLiteral("Nejvíc výstupových jevů:"));
}

void TestStatistikaDeniku::bezPoctuZazitku()
{
    // Sections without a count: no average can be taken per experience, the total stands alone.
    TProgramovaSlozka slozka;
    TProgramovaSlozka::Zapis(slozka.Relace().CestaDeniku() + QStringLiteral("2010-01-01.sdn"),
                             "[DEN]\r\n\r\n[A]\r\nOSOBY=Eva,Adam\r\n\r\n");
    const auto p = Popisky(slozka.Relace());
    QCOMPARE(p.value(QStringLiteral("LblStatPocetSnuX")), QStringLiteral("0"));
    // The file has content and counts as a day, so experiences per day can still be computed: 0 /
    // 1 gives 0. The persons below would need the zero count of experiences as divisor and get no
    // average.
    QCOMPARE(p.value(QStringLiteral("LblStatCelkemSnuX")), QStringLiteral("0 ( ~0)"));
    QCOMPARE(p.value(QStringLiteral("LblStatCelkemOsobX")), QStringLiteral("2"));
    QCOMPARE(p.value(QStringLiteral("LblStatCelkemOblastiX")), QStringLiteral("0"));
    // A count of zero sets no record, so no date is shown even though the day exists.
    QCOMPARE(p.value(QStringLiteral("LblStatNejvicSnuX")), QString());
}

void TestStatistikaDeniku::popiskyPodleTypu()
{
    QMap<QString, QString> astralni;
    for (const auto& [nazev, text] : PopiskyTypuStatistiky(ZarunTypy()[0]))
        astralni.insert(nazev, text);
    // The pairs were collected in a map, so this also requires eight different label names.
    QCOMPARE(astralni.size(), 8);
    QCOMPARE(astralni.value(QStringLiteral("LblStatCelkemOsob")), QStringLiteral("Celkem výstupových jevů:"));
    QCOMPARE(astralni.value(QStringLiteral("LblStatNejvicOsob")), QStringLiteral("Nejvíc výstupových jevů:"));
    QCOMPARE(astralni.value(QStringLiteral("LblStatCelkemSlov")), QStringLiteral("Celkem entit:"));
    // These two checks go by position, so the order of the returned pairs matters: index 1 is a
    // record caption and index 6 a total.
    QCOMPARE(PopiskyTypuStatistiky(ZarunTypy()[2]).at(1).second, QStringLiteral("Nejvíc cílů:"));
    QCOMPARE(PopiskyTypuStatistiky(ZarunTypy()[1]).at(6).second, QStringLiteral("Celkem kl. slov:"));

    // In the astral diary a found record takes the fixed words of every type.
    TProgramovaSlozka slozka;
    UlozDen(slozka.Relace(), QStringLiteral("2010-01-01"), {SPolozkami(QStringLiteral("A"), 2)});
    const auto p = Popisky(slozka.Relace(), ZarunTypy()[0]);
    QCOMPARE(p.value(QStringLiteral("LblStatNejvicOsob")), QStringLiteral("Nejvíce osob (2):"));
    // The stored experience has no areas, so this caption stays in the type's form without a
    // number, next to a persons caption that was replaced.
    QCOMPARE(p.value(QStringLiteral("LblStatNejvicOblasti")), QStringLiteral("Nejvíc oblastí:"));
    QCOMPARE(p.value(QStringLiteral("LblStatCelkemOsob")), QStringLiteral("Celkem výstupových jevů:"));
}

void TestStatistikaDeniku::spusteni()
{
    // No time of the last start is set, and its label is expected to be empty.
    TStatistikaSpusteni s;
    s.ucetZalozen = QDateTime(QDate(2009, 1, 2), QTime(0, 0));
    s.prvniSpusteni = QDateTime(QDate(2009, 1, 2), QTime(8, 5, 3));
    s.spustenoOd = QDateTime(QDate(2010, 2, 13), QTime(21, 0, 0));
    s.pocetSpusteni = 12;
    const std::vector<TPopisek> popisky = PopiskySpusteni(s);
    // The account shows a date alone, while the starts add a time whose hour has no leading zero,
    // as in 8:05:03. Comparing whole vectors checks the order of the labels too.
    const std::vector<TPopisek> ocekavane = {
        {QStringLiteral("LblStatUcetX"), QStringLiteral("02.01.2009")},
        {QStringLiteral("LblStatPrvniX"), QStringLiteral("02.01.2009 8:05:03")},
        {QStringLiteral("LblStatPosledniX"), QString()},
        {QStringLiteral("LblStatOdX"), QStringLiteral("13.02.2010 21:00:00")},
        {QStringLiteral("LblStatSpusteniX"), QStringLiteral("12x")},
    };
    QCOMPARE(popisky, ocekavane);
}

// The tests run under a QCoreApplication and need no display. The moc file included next holds the
// meta-object code, which a Q_OBJECT class declared in a source file requires.
QTEST_GUILESS_MAIN(TestStatistikaDeniku)
#include "tst_statistikadeniku.moc"
