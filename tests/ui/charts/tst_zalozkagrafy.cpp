// The charts tab in the real main window: the choices on each page draw the values, colours and
// captions of the pie and the bar chart.

#include "../../analysis/DenikAnalyzy.h"
#include "HlavniOknoTestu.h"

#include "analysis/Grafy.h"
#include "ui/charts/ZalozkaGrafy.h"
#include "ui/common/SeznamSZaskrtnutim.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QHorizontalStackedBarSeries>
#include <QLabel>
#include <QLegend>
#include <QPieSeries>
#include <QPieSlice>
#include <QTabWidget>
#include <QtTest>
#include <QValueAxis>

#include <memory>

class TestZalozkaGrafy : public QObject, private THlavniOknoTestu
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void vychoziStav();
    void kolacOsobAVynechane();
    void rezimPocet();
    void sloupceDnuVTydnuALucidita();
    void prepnutiDenikuNeprepocitava();
    void cislaOsyAPopiskyCitelne();
    void tmavaPaletaTmavyGraf();

private:
    TZalozkaGrafy* Zalozka() const { return Prvek<TZalozkaGrafy>("TabGrafy"); }
    // "caption=number #rrggbb" of every slice.
    QStringList Vysece() const
    {
        QStringList vysece;
        const auto serie = Zalozka()->GrafPolozek()->chart()->series();
        auto* kolac = qobject_cast<QPieSeries*>(serie.value(0));
        if (!kolac)
            return {QStringLiteral("<no pie>")};
        for (QPieSlice* v : kolac->slices())
            vysece.append(QStringLiteral("%1=%2 %3").arg(v->label()).arg(v->value()).arg(v->color().name()));
        return vysece;
    }
    QStringList Sloupce() const
    {
        QStringList sloupce;
        const auto serie = Zalozka()->GrafZazitku()->chart()->series();
        if (serie.isEmpty())
            return {};
        auto* pruhy = qobject_cast<QHorizontalStackedBarSeries*>(serie.value(0));
        const QList<QBarSet*> sady = pruhy->barSets();
        for (int i = 0; i < sady.size(); ++i)
            sloupce.append(QStringLiteral("%1=%2 %3")
                               .arg(sady[i]->label())
                               .arg(sady[i]->sum())
                               .arg(sady[i]->color().name()));
        return sloupce;
    }
};

void TestZalozkaGrafy::initTestCase()
{
    // Set once, before any window exists, so that whatever formats through the default locale
    // gives Czech text on any machine.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
}

void TestZalozkaGrafy::init()
{
    Priprav(QDateTime(QDate(2010, 12, 24), QTime(18, 30)));
    const TRelace& relace = m_slozka->Relace();
    // 2010-03-01 is a Monday, 2010-03-07 a Sunday.
    UlozDen(relace, QStringLiteral("2010-03-01"),
            {Zazitek(QStringLiteral("A"), 2, {QStringLiteral("Eva"), QStringLiteral("Adam")}),
             Zazitek(QStringLiteral("B"), 0, {QStringLiteral("Eva")})});
    UlozDen(relace, QStringLiteral("2010-03-07"), {Zazitek(QStringLiteral("C"), 2, {QStringLiteral("eva")})});
    QVERIFY(Otevri());
    Prvek<QTabWidget>("PageHlavni")->setCurrentWidget(Zalozka());
}

void TestZalozkaGrafy::cleanup()
{
    const QStringList chyby = Uklid();
    QVERIFY2(chyby.isEmpty(), qPrintable(chyby.join(QLatin1Char('\n'))));
}

void TestZalozkaGrafy::vychoziStav()
{
    QCOMPARE(Prvek<QComboBox>("cmboxgrafco")->currentText(), QStringLiteral("Obsah"));
    // -1 means that nothing is chosen, which is why both charts are still empty here.
    QCOMPARE(Prvek<QComboBox>("CmboxGraf")->currentIndex(), -1);
    QCOMPARE(Prvek<QComboBox>("CmboxGraf")->count(), 6);
    QVERIFY(!Prvek<QCheckBox>("ChkBoxGrafOstatni")->isChecked());
    QCOMPARE(Prvek<QCheckBox>("ChkBoxGrafOstatni")->text(), QStringLiteral("Zobrazit i vynechané"));
    QCOMPARE(Prvek<QLabel>("LblGraf")->text(), QStringLiteral("Zobrazí se 10 nejčastějších"));
    QCOMPARE(Prvek<QComboBox>("CmBoxStatObdobi")->currentIndex(), -1);
    QCOMPARE(Prvek<TSeznamSZaskrtnutim>("CmBoxStatLucidita")->Zaskrtnuti(), QList<bool>(5, true));
    QCOMPARE(Vysece(), QStringList());
    QCOMPARE(Sloupce(), QStringList());
    QVERIFY(Zalozka()->GrafPolozek()->chart()->legend()->isVisible());
    QCOMPARE(Zalozka()->GrafPolozek()->chart()->legend()->alignment(), Qt::AlignLeft);
    QVERIFY(!Zalozka()->GrafZazitku()->chart()->legend()->isVisible());
}

void TestZalozkaGrafy::kolacOsobAVynechane()
{
    Prvek<QComboBox>("CmboxGraf")->setCurrentIndex(2); // "Osoby"
    // Slices go from the highest value down and take colours by position, not by name. Eva has 2
    // from A and B, while Adam and eva have 1 each.
    QCOMPARE(Vysece(), (QStringList{QStringLiteral("2 Eva=2 #ffff00"), QStringLiteral("1 Adam=1 #0000ff"),
                                    QStringLiteral("1 eva=1 #00ff00")}));
    Prvek<QComboBox>("CmboxGraf")->setCurrentIndex(0); // "Lucidita": all five slices
    // Lucidities without an entry keep a slice of zero, unlike persons, and equal values stay in
    // the order of the list. A and C give "Úplná" its 2, B gives "Žádná" its 1.
    QCOMPARE(Vysece(),
             (QStringList{QStringLiteral("2 Úplná=2 #ffff00"), QStringLiteral("1 Žádná=1 #0000ff"),
                          QStringLiteral("0 Nezvolená=0 #00ff00"), QStringLiteral("0 Částečná=0 #ff0000"),
                          QStringLiteral("0 Neznámá=0 #a6caf0")}));
    // A real click also sends clicked, which setChecked would not.
    QTest::mouseClick(Prvek<QCheckBox>("ChkBoxGrafOstatni"), Qt::LeftButton);
    QCOMPARE(Vysece().size(), 5); // ten values or fewer: nothing left out
}

void TestZalozkaGrafy::rezimPocet()
{
    Prvek<QComboBox>("cmboxgrafco")->setCurrentIndex(1);
    auto* druh = Prvek<QComboBox>("CmboxGraf");
    QCOMPARE(druh->itemText(0), QStringLiteral("Snů"));
    QCOMPARE(druh->itemText(4), QStringLiteral("Klíčových slov"));
    QCOMPARE(druh->currentIndex(), 0);
    // The value is a number of days: 1 March has two entries and 7 March one, so each caption gets
    // one day.
    QCOMPARE(Vysece(), (QStringList{QStringLiteral("1 Denně 2 snů=1 #ffff00"),
                                    QStringLiteral("1 Denně 1 snů=1 #0000ff")}));
    druh->setCurrentIndex(2);
    // Persons are counted by entry: B and C have one each and A has two. The values add up to
    // three entries, though there are two days.
    QCOMPARE(Vysece(), (QStringList{QStringLiteral("2 Denně 1 osob=2 #ffff00"),
                                    QStringLiteral("1 Denně 2 osob=1 #0000ff")}));
}

void TestZalozkaGrafy::sloupceDnuVTydnuALucidita()
{
    Prvek<QComboBox>("CmBoxStatObdobi")->setCurrentIndex(0);
    QCOMPARE(Sloupce(), (QStringList{QStringLiteral("Pondělí=2 #ffff00"), QStringLiteral("Úterý=0 #0000ff"),
                                     QStringLiteral("Středa=0 #00ff00"), QStringLiteral("Čtvrtek=0 #ff0000"),
                                     QStringLiteral("Pátek=0 #a6caf0"), QStringLiteral("Sobota=0 #b07800"),
                                     QStringLiteral("Neděle=1 #00ffff")}));
    auto* osa =
        qobject_cast<QBarCategoryAxis*>(Zalozka()->GrafZazitku()->chart()->axes(Qt::Vertical).value(0));
    QVERIFY(osa);
    // The axis counts from the bottom: the first bar is its last category, drawn on top.
    QCOMPARE(osa->categories().last(), QStringLiteral("Pondělí"));
    QCOMPARE(osa->categories().first(), QStringLiteral("Neděle"));
    auto* pruhy =
        qobject_cast<QHorizontalStackedBarSeries*>(Zalozka()->GrafZazitku()->chart()->series().value(0));
    QCOMPARE(pruhy->barSets().first()->at(6), 2.0); // Monday's value on the top row

    // Position 3 is the lucidity stored as 2, so A and C drop out and B alone is left: Monday
    // falls from 2 to 1 and Sunday from 1 to 0.
    Prvek<TSeznamSZaskrtnutim>("CmBoxStatLucidita")->Zaskrtni(3, false); // without "Úplná"
    QCOMPARE(Sloupce().first(), QStringLiteral("Pondělí=1 #ffff00"));
    QCOMPARE(Sloupce().last(), QStringLiteral("Neděle=0 #00ffff"));

    Prvek<QComboBox>("CmBoxStatObdobi")->setCurrentIndex(3);
    // The lucidity filter outlives the change of period, so the year shows 1 and not 3.
    QCOMPARE(Sloupce(), QStringList{QStringLiteral("2010=1 #ffff00")});
    Prvek<QComboBox>("CmBoxStatObdobi")->setCurrentIndex(1);
    QCOMPARE(Sloupce().size(), 31);
    // Days count from 1, so position 11 is the 12th, a day without entries that still has its bar.
    QCOMPARE(Sloupce().at(11), QStringLiteral("12=0 #008000"));
}

void TestZalozkaGrafy::prepnutiDenikuNeprepocitava()
{
    Prvek<QComboBox>("CmBoxStatObdobi")->setCurrentIndex(0);
    Prvek<TSeznamSZaskrtnutim>("CmBoxStatLucidita")->Zaskrtni(3, false);
    // With "Úplná" unticked Monday is 1. The switch ticks everything again, so a recount would
    // give 2 and the last comparison would notice it.
    const QStringList pred = Sloupce();
    m_hlavni->findChild<QAction*>(QStringLiteral("mnBezny"))->trigger();
    m_hlavni->findChild<QAction*>(QStringLiteral("mnLunaret"))->trigger();
    QCOMPARE(Prvek<TSeznamSZaskrtnutim>("CmBoxStatLucidita")->Zaskrtnuti(), QList<bool>(5, true));
    QCOMPARE(Sloupce(), pred); // until the user asks again
}

void TestZalozkaGrafy::cislaOsyAPopiskyCitelne()
{
    QChart* graf = Zalozka()->GrafZazitku()->chart();
    Prvek<QTabWidget>("PageGrafy")->setCurrentIndex(1);
    Prvek<QComboBox>("CmBoxStatObdobi")->setCurrentIndex(1); // 31 days of the month
    QTRY_VERIFY(graf->plotArea().height() > 100);
    // The value axis writes its numbers in the chart number form ("1 500").
    QVERIFY(graf->localizeNumbers());
    QVERIFY(qobject_cast<QValueAxis*>(graf->axes(Qt::Horizontal).value(0)));
    QCOMPARE(graf->locale().toString(1500.0, 'f', 0), FormatCislaGrafu(1500));
    QCOMPARE(FormatCislaGrafu(1500), QStringLiteral("1\u00A0500"));

    // Every one of the 31 rows has room for its label: the labels shrink instead of eliding.
    auto* dny = qobject_cast<QBarCategoryAxis*>(graf->axes(Qt::Vertical).value(0));
    QVERIFY(dny);
    QCOMPARE(dny->count(), 31);
    QTRY_VERIFY2(QFontMetricsF(dny->labelsFont()).height() * 31 <= graf->plotArea().height(),
                 qPrintable(QStringLiteral("%1 px font for %2 px")
                                .arg(QFontMetricsF(dny->labelsFont()).height())
                                .arg(graf->plotArea().height())));

    QVERIFY(!dny->labelsTruncated());

    // Years keep their default font: few rows have room enough.
    Prvek<QComboBox>("CmBoxStatObdobi")->setCurrentIndex(3);
    auto* roky = qobject_cast<QBarCategoryAxis*>(graf->axes(Qt::Vertical).value(0));
    QVERIFY(roky);
    QCOMPARE(roky->labelsFont().pixelSize(), -1);
    QTRY_VERIFY(!roky->labelsTruncated());
}

void TestZalozkaGrafy::tmavaPaletaTmavyGraf()
{
    const QStringList kolac = Vysece();
    Prvek<QComboBox>("CmBoxStatObdobi")->setCurrentIndex(0);
    const QStringList sloupce = Sloupce();
    QCOMPARE(Zalozka()->GrafPolozek()->chart()->theme(), QChart::ChartThemeLight);

    QPalette tmava = m_hlavni->palette();
    tmava.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    tmava.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    m_hlavni->setPalette(tmava);
    QTRY_COMPARE(Zalozka()->GrafPolozek()->chart()->theme(), QChart::ChartThemeDark);
    QCOMPARE(Zalozka()->GrafZazitku()->chart()->theme(), QChart::ChartThemeDark);
    // The charts keep their own colours in either theme.
    QCOMPARE(Vysece(), kolac);
    QCOMPARE(Sloupce(), sloupce);

    m_hlavni->setPalette(QPalette());
    QTRY_COMPARE(Zalozka()->GrafPolozek()->chart()->theme(), QChart::ChartThemeLight);
}

QTEST_MAIN(TestZalozkaGrafy)
#include "tst_zalozkagrafy.moc"
