/*
 * Checks the bare main window, built without a diary: its pages, status bar and geometry. Each
 * test creates its own TFrmHlavni on the stack and finds the parts by object name, so those names
 * are part of what is tested. Tests that read widths, visibility or position show the window and
 * wait for its exposure first, since the layout is not settled before that. The status bar test
 * runs once for each panel, with the expected width supplied by its _data function.
 */
#include "ui/UnitHlavni.h"

#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest>

class TestHlavni : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void StrankyVPoradiSPopiskySkrytaNastaveni();
    void StavovyRadekMaPetPaneluSeSirkami_data();
    void StavovyRadekMaPetPaneluSeSirkami();
    void OknoMaVelikostMinimumATitulek();
};

void TestHlavni::StrankyVPoradiSPopiskySkrytaNastaveni()
{
    TFrmHlavni hlavni;
    auto* page = hlavni.findChild<QTabWidget*>(QStringLiteral("PageHlavni"));
    QVERIFY(page);
    QCOMPARE(hlavni.centralWidget(), page);

    // Order, object names and captions are compared exactly, including the trailing space some
    // captions carry.
    const QList<std::pair<QString, QString>> stranky = {
        {QStringLiteral("TabPsani"), QStringLiteral("Psaní ")},
        {QStringLiteral("TabCteni"), QStringLiteral("Čtení")},
        {QStringLiteral("TabVyhledavani"), QStringLiteral("Hledání ")},
        {QStringLiteral("TabStatistiky"), QStringLiteral("Statistika ")},
        {QStringLiteral("TabGrafy"), QStringLiteral("Grafy ")},
        {QStringLiteral("TabSnar"), QStringLiteral("Snář ")},
        {QStringLiteral("TabExport"), QStringLiteral("Export ")},
        {QStringLiteral("TabNastaveni"), QStringLiteral("Nastavení")},
    };
    // Checked before the loop, so that widget(i) can't be null inside it.
    QCOMPARE(page->count(), stranky.size());
    for (int i = 0; i < stranky.size(); ++i) {
        QCOMPARE(page->widget(i)->objectName(), stranky[i].first);
        QCOMPARE(page->tabText(i), stranky[i].second);
        QCOMPARE(page->isTabVisible(i), stranky[i].first != QLatin1String("TabNastaveni"));
        // A lookup by name from the window must reach the page itself, not another widget with the
        // same name.
        QCOMPARE(hlavni.findChild<QWidget*>(stranky[i].first), page->widget(i));
    }
    QCOMPARE(page->currentWidget()->objectName(), QStringLiteral("TabPsani"));
}

void TestHlavni::StavovyRadekMaPetPaneluSeSirkami_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<int>("sirka");

    // The loop below is bounded by kPocetPanelu, so this list needs a width for each panel; a new
    // panel needs a new entry.
    const int sirky[] = {95, 80, 100, 65, 100};
    for (int i = 0; i < TFrmHlavni::kPocetPanelu; ++i)
        QTest::addRow("panel %d", i) << i << sirky[i];
}

void TestHlavni::StavovyRadekMaPetPaneluSeSirkami()
{
    QFETCH(int, panel);
    QFETCH(int, sirka);

    TFrmHlavni hlavni;
    hlavni.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hlavni));

    auto* statbar = hlavni.findChild<QStatusBar*>(QStringLiteral("Statbar"));
    QVERIFY(statbar);
    QCOMPARE(hlavni.statusBar(), statbar);
    QCOMPARE(statbar->findChildren<QLabel*>().size(), TFrmHlavni::kPocetPanelu);

    auto* label = statbar->findChild<QLabel*>(QStringLiteral("StatbarPanel%1").arg(panel));
    QVERIFY(label);
    QVERIFY(label->isVisible());
    QCOMPARE(label->width(), sirka);
    QCOMPARE(label->alignment(), Qt::AlignCenter);
    QVERIFY(label->text().isEmpty());
    // right() is the last pixel inside the panel, so touching panels pass: a panel 95 wide at x =
    // 0 ends at 94 and the next may begin at 95.
    if (panel > 0) {
        auto* predchozi = statbar->findChild<QLabel*>(QStringLiteral("StatbarPanel%1").arg(panel - 1));
        QVERIFY(predchozi->geometry().right() < label->geometry().left());
    }

    hlavni.NastavPanel(panel, QStringLiteral("Uloženo"));
    QCOMPARE(label->text(), QStringLiteral("Uloženo"));
    QCOMPARE(hlavni.TextPanelu(panel), QStringLiteral("Uloženo"));
    // The width is fixed; setting a text must not stretch the panel.
    QCOMPARE(label->width(), sirka);
}

void TestHlavni::OknoMaVelikostMinimumATitulek()
{
    TFrmHlavni hlavni;
    hlavni.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hlavni));

    QCOMPARE(hlavni.windowTitle(), QStringLiteral("Vesnor"));
    QCOMPARE(hlavni.size(), QSize(560, 540));
    QCOMPARE(hlavni.minimumSize(), QSize(560, 540));
    QVERIFY(!(hlavni.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(hlavni.windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(hlavni.frameGeometry().center(), hlavni.screen()->availableGeometry().center());

    // A request below the minimum is raised to it in both directions, so the size stays 560 x 540.
    hlavni.resize(300, 200);
    QCOMPARE(hlavni.size(), QSize(560, 540));
}

QTEST_MAIN(TestHlavni)
#include "tst_hlavni.moc"
