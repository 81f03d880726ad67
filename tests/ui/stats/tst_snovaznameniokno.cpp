// "Snová znamení" on the statistics tab of the real main window.

#include "../../analysis/DenikAnalyzy.h"
#include "HlavniOknoTestu.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTabWidget>
#include <QtTest>

#include <memory>

class TestSnovaZnameniOkno : public QObject, private THlavniOknoTestu
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void tabulkaObdobiARazeni();
    void jenVeSnovemDeniku();

private:
    QStringList Radky() const { return RadkyMrizky("GridZnameni", 5); }
};

void TestSnovaZnameniOkno::init()
{
    Priprav(QDateTime(QDate(2012, 6, 1), QTime(12, 0)));
    const TRelace& relace = m_slozka->Relace();
    const QString eva = QStringLiteral("Eva");
    const QString adam = QStringLiteral("Adam");
    // 8 dreams, 4 lucid. Eva: 3 lucid of 3 (ratio 2), Adam: 2 lucid of 2 (2), in March only.
    UlozDen(relace, QStringLiteral("2012-01-01"),
            {Zazitek(QStringLiteral("A"), 2, {eva}), Zazitek(QStringLiteral("B"), 0),
             Zazitek(QStringLiteral("C"), 0)});
    UlozDen(relace, QStringLiteral("2012-02-01"),
            {Zazitek(QStringLiteral("D"), 1, {eva}), Zazitek(QStringLiteral("E"), 0),
             Zazitek(QStringLiteral("F"), -1)});
    UlozDen(relace, QStringLiteral("2012-03-01"),
            {Zazitek(QStringLiteral("G"), 2, {eva, adam}), Zazitek(QStringLiteral("H"), 2, {adam})});
    QVERIFY(Otevri());
    auto* stranky = Prvek<QTabWidget>("PageHlavni");
    stranky->setCurrentWidget(m_hlavni->findChild<QWidget*>(QStringLiteral("TabStatistiky")));
}

void TestSnovaZnameniOkno::cleanup()
{
    const QStringList chyby = Uklid();
    QVERIFY2(chyby.isEmpty(), qPrintable(chyby.join(QLatin1Char('\n'))));
}

void TestSnovaZnameniOkno::tabulkaObdobiARazeni()
{
    QVERIFY(Prvek<QGroupBox>("GrpStatZnameni")->isVisible());
    QCOMPARE(Prvek<QSpinBox>("SpinZnameniMinimum")->value(), 3);
    QTest::mouseClick(Prvek<QPushButton>("BtnZnameni"), Qt::LeftButton);
    QCOMPARE(Radky(), QStringList{QStringLiteral("Osoba|Eva|3|3|2,00")});
    QCOMPARE(Prvek<QLabel>("LblZnameni")->text(), QStringLiteral("Lucidních snů: 4 z 8"));

    Prvek<QSpinBox>("SpinZnameniMinimum")->setValue(2);
    QTest::mouseClick(Prvek<QPushButton>("BtnZnameni"), Qt::LeftButton);
    QCOMPARE(Radky().size(), 2);
    // A click on a header sorts by that column, numbers by value.
    auto* mrizka = Prvek<QTableWidget>("GridZnameni");
    mrizka->sortItems(2, Qt::AscendingOrder);
    QCOMPARE(Radky(),
             (QStringList{QStringLiteral("Osoba|Adam|2|2|2,00"), QStringLiteral("Osoba|Eva|3|3|2,00")}));

    // March alone: both dreams lucid, so nothing is more frequent there than in all of them.
    Prvek<QCheckBox>("ChkZnameniObdobi")->click();
    QVERIFY(Prvek<QDateEdit>("DateZnameniOd")->isEnabled());
    Prvek<QDateEdit>("DateZnameniOd")->setDate(QDate(2012, 3, 1));
    Prvek<QDateEdit>("DateZnameniDo")->setDate(QDate(2012, 3, 31));
    QTest::mouseClick(Prvek<QPushButton>("BtnZnameni"), Qt::LeftButton);
    QCOMPARE(Radky(), QStringList{});
    QCOMPARE(Prvek<QLabel>("LblZnameni")->text(), QStringLiteral("Lucidních snů: 2 z 2"));
}

void TestSnovaZnameniOkno::jenVeSnovemDeniku()
{
    QTest::mouseClick(Prvek<QPushButton>("BtnZnameni"), Qt::LeftButton);
    QCOMPARE(Radky().size(), 1);
    m_hlavni->findChild<QAction*>(QStringLiteral("mnBezny"))->trigger();
    QVERIFY(!Prvek<QGroupBox>("GrpStatZnameni")->isVisibleTo(m_hlavni.get()));
    m_hlavni->findChild<QAction*>(QStringLiteral("mnLunaret"))->trigger();
    QVERIFY(Prvek<QGroupBox>("GrpStatZnameni")->isVisibleTo(m_hlavni.get()));
    QCOMPARE(Radky(), QStringList{});
}

QTEST_MAIN(TestSnovaZnameniOkno)
#include "tst_snovaznameniokno.moc"
