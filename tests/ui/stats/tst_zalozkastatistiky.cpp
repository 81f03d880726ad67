// The statistics tab in the real main window: the diary figures appear each time the user brings
// the tab to the front, the captions follow the diary type.

#include "../../analysis/DenikAnalyzy.h"
#include "DialogySkriptovane.h"
#include "NazvySkriptovane.h"
#include "ProgramovaSlozka.h"
#include "ZruseniPrubehu.h"

#include "storage/Hodiny.h"
#include "ui/main/UnitHlavni.h"

#include <QLabel>
#include <QTabWidget>
#include <QtTest>

#include <memory>

class TestZalozkaStatistiky : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void figuryPriZobrazeni();
    void prepocetJenPriPrichoduNaZalozku();
    void popiskyPodleTypu();
    void zrusenyPocetNechaFigury();

private:
    QString Text(const char* nazev) const
    {
        // A label that can't be found gives a marker with its name instead of a null dereference,
        // so the failing QCOMPARE tells which one is missing.
        auto* popisek = m_hlavni->findChild<QLabel*>(QLatin1String(nazev));
        return popisek ? popisek->text() : QStringLiteral("<chybí %1>").arg(QLatin1String(nazev));
    }
    void UkazZalozku(const char* nazev)
    {
        // There is no null check here, so both object names must exist. Asking for the page
        // already in front changes nothing, because QTabWidget then emits no currentChanged.
        auto* stranky = m_hlavni->findChild<QTabWidget*>(QStringLiteral("PageHlavni"));
        stranky->setCurrentWidget(m_hlavni->findChild<QWidget*>(QLatin1String(nazev)));
    }

    // Declared before m_hlavni so that implicit destruction also removes the window first and the
    // folder it works on afterwards.
    std::unique_ptr<TProgramovaSlozka> m_slozka;
    std::unique_ptr<TFrmHlavni> m_hlavni;
    TDialogySkriptovane* m_dialogy = nullptr;
    TNazvySkriptovane* m_nazvy = nullptr;
};

void TestZalozkaStatistiky::initTestCase()
{
    // As the program sets it at start: figures in the Czech form.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
}

void TestZalozkaStatistiky::init()
{
    // The clock is stopped before the window is built, so whatever it reads from THodiny at start
    // is the same in each run.
    THodiny::Zastav(QDateTime(QDate(2010, 12, 24), QTime(18, 30)));
    m_dialogy = &TDialogySkriptovane::Nainstaluj();
    m_nazvy = &TNazvySkriptovane::Nainstaluj();
    m_slozka = std::make_unique<TProgramovaSlozka>(QStringLiteral("Jana"), QStringLiteral("heslo"));
    const TRelace& relace = m_slozka->Relace();
    // The first day holds two of the four experiences and three of the three person entries, with
    // Eva named twice. It is therefore the record day for both experiences and persons.
    UlozDen(relace, QStringLiteral("2010-05-01"),
            {Zazitek(QStringLiteral("A"), -1, {QStringLiteral("Eva"), QStringLiteral("Adam")}),
             Zazitek(QStringLiteral("B"), -1, {QStringLiteral("Eva")})});
    UlozDen(relace, QStringLiteral("2010-05-02"), {Zazitek(QStringLiteral("C"))});
    UlozDen(relace, QStringLiteral("2010-05-03"), {Zazitek(QStringLiteral("D"))});
    m_hlavni = std::make_unique<TFrmHlavni>(relace, TNastaveniInstalace{});
    m_hlavni->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_hlavni.get()));
}

void TestZalozkaStatistiky::cleanup()
{
    // The window goes first: a failed QVERIFY2 returns from cleanup() at once, and the window must
    // not outlive this test.
    m_hlavni.reset();
    QVERIFY2(m_dialogy->Chyby().isEmpty(), qPrintable(m_dialogy->Chyby().join(QLatin1Char('\n'))));
    QVERIFY2(m_nazvy->Chyby().isEmpty(), qPrintable(m_nazvy->Chyby().join(QLatin1Char('\n'))));
    m_slozka.reset();
    THodiny::Zastav(std::nullopt);
}

void TestZalozkaStatistiky::figuryPriZobrazeni()
{
    QCOMPARE(Text("LblStatPocetDnuX"), QString()); // nothing counted before the tab is shown
    UkazZalozku("TabStatistiky");
    QCOMPARE(Text("LblStatPocetDnuX"), QStringLiteral("3"));
    QCOMPARE(Text("LblStatPocetSnuX"), QStringLiteral("4"));
    QCOMPARE(Text("LblStatNejstarsiX"), QStringLiteral("01.05.2010"));
    QCOMPARE(Text("LblStatNejnovejsiX"), QStringLiteral("03.05.2010"));
    QCOMPARE(Text("LblStatNejvicSnu"), QStringLiteral("Nejvíc zážitků (2):"));
    QCOMPARE(Text("LblStatNejvicSnuX"), QStringLiteral("01.05.2010"));
    QCOMPARE(Text("LblStatNejvicOsob"), QStringLiteral("Nejvíce osob (2):"));
    QCOMPARE(Text("LblStatNejvicOsobX"), QStringLiteral("01.05.2010"));
    // Four experiences over three days give 4 / 3 = 1,333, with the decimal comma of the Czech
    // default locale. Persons are averaged over experiences instead: 3 / 4 = 0,75.
    QCOMPARE(Text("LblStatCelkemSnuX"), QStringLiteral("4 ( ~1,333)"));
    QCOMPARE(Text("LblStatCelkemOsobX"), QStringLiteral("3 ( ~0,75)"));
    QCOMPARE(Text("LblStatCelkemOblastiX"), QStringLiteral("0 ( ~0)"));
    // With no areas recorded the caption carries no count in parentheses, unlike the two records
    // above.
    QCOMPARE(Text("LblStatNejvicOblasti"), QStringLiteral("Nejvíc oblastí:"));
    QCOMPARE(Text("LblStatSpusteniX").isEmpty(), false);
}

void TestZalozkaStatistiky::prepocetJenPriPrichoduNaZalozku()
{
    UkazZalozku("TabStatistiky");
    QCOMPARE(Text("LblStatPocetDnuX"), QStringLiteral("3"));
    // This goes straight to the diary on disk, past the window, so the tab can learn of it only by
    // counting again.
    UlozDen(m_slozka->Relace(), QStringLiteral("2010-06-01"), {Zazitek(QStringLiteral("E"))});
    QCOMPARE(Text("LblStatPocetDnuX"), QStringLiteral("3")); // not while the tab stays in front
    // Leaving the tab is necessary, as selecting the current page again would not count as an
    // arrival.
    UkazZalozku("TabPsani");
    UkazZalozku("TabStatistiky");
    QCOMPARE(Text("LblStatPocetDnuX"), QStringLiteral("4"));
    QCOMPARE(Text("LblStatNejnovejsiX"), QStringLiteral("01.06.2010"));
}

void TestZalozkaStatistiky::popiskyPodleTypu()
{
    QCOMPARE(Text("LblStatCelkemOsob"), QStringLiteral("Celkem osob:"));
    // The captions must follow the type while the statistics tab has not been shown yet.
    m_hlavni->findChild<QAction*>(QStringLiteral("mnAstralni"))->trigger();
    QCOMPARE(Text("LblStatCelkemOsob"), QStringLiteral("Celkem výstupových jevů:"));
    QCOMPARE(Text("LblStatNejvicOsob"), QStringLiteral("Nejvíc výstupových jevů:"));
    QCOMPARE(Text("LblStatCelkemSlov"), QStringLiteral("Celkem entit:"));
    // The astral diary is empty: its figures show nothing of the dream diary.
    UkazZalozku("TabStatistiky");
    QCOMPARE(Text("LblStatPocetDnuX"), QStringLiteral("0"));
    // Without any experience the average is left out: plain "0", not "0 ( ~0)".
    QCOMPARE(Text("LblStatCelkemSnuX"), QStringLiteral("0"));
    QCOMPARE(Text("LblStatNejvicOsobX"), QString());
    QCOMPARE(Text("LblStatNejvicOsob"), QStringLiteral("Nejvíc výstupových jevů:"));
}

// "Zrušit" while the diary is counted keeps the figures shown before; the next visit counts anew.
void TestZalozkaStatistiky::zrusenyPocetNechaFigury()
{
    UkazZalozku("TabStatistiky");
    QCOMPARE(Text("LblStatPocetDnuX"), QStringLiteral("3"));
    const QString osob = Text("LblStatCelkemOsobX");
    UlozDen(m_slozka->Relace(), QStringLiteral("2010-06-01"),
            {Zazitek(QStringLiteral("E"), -1, {QStringLiteral("Petr")})});
    UkazZalozku("TabPsani");
    {
        const TZruseniPrubehu zruseni;
        UkazZalozku("TabStatistiky");
        QCOMPARE(zruseni.Zruseno(), 1);
    }
    QCOMPARE(Text("LblStatPocetDnuX"), QStringLiteral("3"));
    QCOMPARE(Text("LblStatCelkemOsobX"), osob);
    QCOMPARE(Text("LblStatNejnovejsiX"), QStringLiteral("03.05.2010"));

    UkazZalozku("TabPsani");
    UkazZalozku("TabStatistiky");
    QCOMPARE(Text("LblStatPocetDnuX"), QStringLiteral("4"));
    QCOMPARE(Text("LblStatCelkemOsobX"), QStringLiteral("4 ( ~0,8)"));
}

QTEST_MAIN(TestZalozkaStatistiky)
#include "tst_zalozkastatistiky.moc"
