#include "ui/common/SeznamSZaskrtnutim.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {
// The tests address items by position, so the order matters: 1 is "Žádná", 3 is "Úplná" and 4 is
// "Neznámá".
const QStringList kPolozky = {QStringLiteral("Nezvolená"), QStringLiteral("Žádná"),
                              QStringLiteral("Částečná"), QStringLiteral("Úplná"), QStringLiteral("Neznámá")};
}

class TestSeznamSZaskrtnutim : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void zaskrtnutiZKodu();
    void mysPrepinaAPopupZustaneOtevreny();
    void klikNaTextOtevreSeznamNatrvalo();
    void klavesnice();
    void pristupnost();
};

void TestSeznamSZaskrtnutim::zaskrtnutiZKodu()
{
    TSeznamSZaskrtnutim seznam;
    seznam.NastavPolozky(kPolozky);
    // The spy starts after the items are set, so it counts signals from ticking alone.
    QSignalSpy zmeny(&seznam, &TSeznamSZaskrtnutim::ZaskrtnutiZmeneno);
    QCOMPARE(seznam.Polozky(), kPolozky);
    QCOMPARE(seznam.Zaskrtnuti(), QList<bool>(5, false));
    QCOMPARE(seznam.Souhrn(), QString());

    seznam.Zaskrtni(1, true);
    seznam.Zaskrtni(3, true);
    seznam.Zaskrtni(3, true); // no change, no signal
    QCOMPARE(zmeny.count(), 2);
    QCOMPARE(seznam.ZaskrtnutePolozky(), (QStringList{QStringLiteral("Žádná"), QStringLiteral("Úplná")}));
    QCOMPARE(seznam.Souhrn(), QStringLiteral("Žádná, Úplná"));

    seznam.ZaskrtniVse();
    QCOMPARE(zmeny.count(), 3); // several ticks at once report once
    QCOMPARE(seznam.Zaskrtnuti(), QList<bool>(5, true));
    // A list shorter than the items unticks the rest: two values for five items leave the last
    // three false.
    seznam.NastavZaskrtnuti({true, false});
    QCOMPARE(seznam.Zaskrtnuti(), (QList<bool>{true, false, false, false, false}));
    // A position past the end is answered with false.
    QVERIFY(!seznam.JeZaskrtnuta(7));

    seznam.NastavPolozky({QStringLiteral("a")});
    // New items start unticked, although position 0 was ticked before.
    QCOMPARE(seznam.Zaskrtnuti(), QList<bool>{false});
}

void TestSeznamSZaskrtnutim::mysPrepinaAPopupZustaneOtevreny()
{
    QWidget okno;
    // The window is the parent and deletes the box with itself.
    auto* seznam = new TSeznamSZaskrtnutim(&okno);
    seznam->NastavPolozky(kPolozky);
    okno.show();
    QVERIFY(QTest::qWaitForWindowExposed(&okno));
    seznam->showPopup();
    QAbstractItemView* pohled = seznam->view();
    QTRY_VERIFY(pohled->isVisible());

    // visualRect works in viewport coordinates, so the clicks go to the viewport and not to the
    // view.
    const QRect druha = pohled->visualRect(pohled->model()->index(2, 0));
    QTest::mouseClick(pohled->viewport(), Qt::LeftButton, {}, druha.center());
    QVERIFY(seznam->JeZaskrtnuta(2));
    QVERIFY(pohled->isVisible());
    QTest::mouseClick(pohled->viewport(), Qt::LeftButton, {}, druha.center());
    QVERIFY(!seznam->JeZaskrtnuta(2));
    QVERIFY(pohled->isVisible());
    QTest::keyClick(pohled, Qt::Key_Return);
    // Enter closes the popup, while the clicks above left it open for further ticking.
    QTRY_VERIFY(!pohled->isVisible());
    QCOMPARE(seznam->lineEdit()->text(), QString()); // Enter chose no item to show

    // A click on the closed box opens it.
    QTest::mouseClick(seznam->lineEdit(), Qt::LeftButton);
    QTRY_VERIFY(pohled->isVisible());
    seznam->hidePopup();
}

void TestSeznamSZaskrtnutim::klikNaTextOtevreSeznamNatrvalo()
{
    QWidget okno;
    auto* seznam = new TSeznamSZaskrtnutim(&okno);
    seznam->NastavPolozky(kPolozky);
    okno.show();
    QVERIFY(QTest::qWaitForWindowExposed(&okno));
    QLineEdit* text = seznam->lineEdit();
    const QPoint bod = text->rect().center();

    // As the system delivers a click: once a popup is open, the release goes to it.
    QTest::mousePress(text, Qt::LeftButton, {}, bod);
    QWidget* popup = QApplication::activePopupWidget();
    if (popup)
        QTest::mouseRelease(popup, Qt::LeftButton, {}, popup->mapFromGlobal(text->mapToGlobal(bod)));
    else
        QTest::mouseRelease(text, Qt::LeftButton, {}, bod);
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QVERIFY(seznam->view()->isVisible());
    QCOMPARE(seznam->Zaskrtnuti(), QList<bool>(kPolozky.size(), false));
    seznam->hidePopup();
}

void TestSeznamSZaskrtnutim::klavesnice()
{
    QWidget okno;
    auto* seznam = new TSeznamSZaskrtnutim(&okno);
    seznam->NastavPolozky(kPolozky);
    okno.show();
    QVERIFY(QTest::qWaitForWindowExposed(&okno));
    seznam->setFocus();
    // Alt+Down is the usual key for opening a combo box.
    QTest::keyClick(seznam, Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView* pohled = seznam->view();
    QTRY_VERIFY(pohled->isVisible());
    // The popup starts on row 0: one Down leads to row 1, two more to row 3, and these two rows
    // get the ticks.
    QTest::keyClick(pohled, Qt::Key_Down);
    QTest::keyClick(pohled, Qt::Key_Space);
    QTest::keyClick(pohled, Qt::Key_Down);
    QTest::keyClick(pohled, Qt::Key_Down);
    QTest::keyClick(pohled, Qt::Key_Space);
    QVERIFY(pohled->isVisible());
    QCOMPARE(seznam->Zaskrtnuti(), (QList<bool>{false, true, false, true, false}));
    // Escape closes the popup but does not take the ticks back.
    QTest::keyClick(pohled, Qt::Key_Escape);
    QTRY_VERIFY(!pohled->isVisible());
    QCOMPARE(seznam->Souhrn(), QStringLiteral("Žádná, Úplná"));
    QCOMPARE(seznam->lineEdit()->text(), QStringLiteral("Žádná, Úplná"));
    QVERIFY(seznam->lineEdit()->isReadOnly());

    // The space bar opens the closed box too.
    seznam->lineEdit()->setFocus();
    QTest::keyClick(seznam->lineEdit(), Qt::Key_Space);
    QTRY_VERIFY(pohled->isVisible());
    QTest::keyClick(pohled, Qt::Key_Escape);
}

void TestSeznamSZaskrtnutim::pristupnost()
{
    QWidget okno;
    auto* popisek = new QLabel(QStringLiteral("Lucidita:"), &okno);
    auto* seznam = new TSeznamSZaskrtnutim(&okno);
    popisek->setBuddy(seznam);
    seznam->setAccessibleName(QStringLiteral("Lucidita"));
    seznam->NastavPolozky(kPolozky);
    seznam->Zaskrtni(4, true);
    QAccessibleInterface* rozhrani = QAccessible::queryAccessibleInterface(seznam);
    QVERIFY(rozhrani);
    QCOMPARE(seznam->accessibleName(), QStringLiteral("Lucidita"));
    // What is ticked is the box's value, as a screen reader reads it.
    QCOMPARE(rozhrani->text(QAccessible::Value), QStringLiteral("Neznámá"));
    seznam->Zaskrtni(1, true);
    // Item 4 was ticked before item 1, yet the summary follows the order of the items.
    QCOMPARE(rozhrani->text(QAccessible::Value), QStringLiteral("Žádná, Neznámá"));
    QCOMPARE(seznam->toolTip(), QStringLiteral("Žádná, Neznámá"));
    QVERIFY(seznam->focusPolicy() & Qt::TabFocus);
}

QTEST_MAIN(TestSeznamSZaskrtnutim)
#include "tst_seznamszaskrtnutim.moc"
