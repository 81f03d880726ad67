#include "DenikAnalyzy.h"
#include "ProgramovaSlozka.h"

#include "analysis/CtenarDeniku.h"
#include "analysis/SnovaZnameni.h"

#include <QTest>

namespace {
TZaznam Sen(int lucidita, const QStringList& osoby, const QStringList& klicove = {},
            const QStringList& zanry = {})
{
    static int cislo = 0;
    TZaznam z = Zazitek(QStringLiteral("Sen %1").arg(++cislo), lucidita, osoby);
    z.klicove = klicove;
    z.zanry = zanry;
    return z;
}

QStringList Radky(const TVysledekZnameni& vysledek)
{
    QStringList radky;
    for (const TZnameni& z : vysledek.znameni)
        radky.append(QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(z.druh, z.polozka)
                         .arg(z.vLucidnich)
                         .arg(z.celkem)
                         .arg(TextPomeru(z.pomer, QLocale(QLocale::Czech))));
    return radky;
}
} // namespace

class TestSnovaZnameni : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void znameni_data();
    void znameni();
    void bezLucidnichSnuNic();

private:
    TProgramovaSlozka m_slozka{QStringLiteral("Jana"), QStringLiteral("heslo")};
};

void TestSnovaZnameni::initTestCase()
{
    // 10 dreams, 4 of them lucid (1 "Částečná", 3 "Úplná"); "Žádná" and "Neznámá" are not lucid.
    const TRelace& relace = m_slozka.Relace();
    const QString eva = QStringLiteral("Eva");
    const QString let = QStringLiteral("létání");
    UlozDen(relace, QStringLiteral("2012-01-01"),
            {Sen(2, {eva, eva}, {let}), Sen(0, {QStringLiteral("Adam")}), Sen(3, {QStringLiteral("Adam")})});
    UlozDen(relace, QStringLiteral("2012-01-02"),
            {Sen(1, {eva}, {let}, {QStringLiteral("Sci-fi")}), Sen(-1, {})});
    UlozDen(relace, QStringLiteral("2012-02-01"),
            {Sen(2, {eva, QStringLiteral("Adam")}, {let}), Sen(0, {QStringLiteral("Adam")}, {let})});
    UlozDen(relace, QStringLiteral("2012-03-01"),
            {Sen(2, {QStringLiteral("Adam")}, {}, {QStringLiteral("Sci-fi")}), Sen(0, {eva}),
             Sen(0, {}, {}, {QStringLiteral("Sci-fi")})});
}

void TestSnovaZnameni::znameni_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<bool>("obdobi");
    QTest::addColumn<QStringList>("ocekavane");
    QTest::addColumn<QString>("popisek");
    // Eva: 3 of 4 lucid dreams, 4 of 10 dreams: (3/4) / (4/10) = 1.875. létání: 3 lucid, 4 in
    // all, also 1.875. Adam: 2 lucid of 5: 1.0, no sign. Sci-fi: 2 of 3: 1.67 at minimum 2.
    QTest::newRow("výchozí minimum 3")
        << 3 << false
        << QStringList{QStringLiteral("Klíčové slovo|létání|3|4|1,88"), QStringLiteral("Osoba|Eva|3|4|1,88")}
        << QStringLiteral("Lucidních snů: 4 z 10");
    QTest::newRow("minimum 2") << 2 << false
                               << QStringList{QStringLiteral("Klíčové slovo|létání|3|4|1,88"),
                                              QStringLiteral("Osoba|Eva|3|4|1,88"),
                                              QStringLiteral("Žánr|Sci-fi|2|3|1,67")}
                               << QStringLiteral("Lucidních snů: 4 z 10");
    // January only: 5 dreams, 2 lucid; Eva 2 of 2 lucid and 2 of 5 in all: 2.5.
    QTest::newRow("období") << 2 << true
                            << QStringList{QStringLiteral("Klíčové slovo|létání|2|2|2,50"),
                                           QStringLiteral("Osoba|Eva|2|2|2,50")}
                            << QStringLiteral("Lucidních snů: 2 z 5");
}

void TestSnovaZnameni::znameni()
{
    QFETCH(int, minimum);
    QFETCH(bool, obdobi);
    QFETCH(QStringList, ocekavane);
    QFETCH(QString, popisek);
    TZadaniZnameni zadani;
    zadani.minimum = minimum;
    if (obdobi)
        zadani.obdobi = {{QDate(2012, 1, 1), QDate(2012, 1, 31)}};
    const TVysledekZnameni vysledek = SnovaZnameni(TCtenarDeniku(m_slozka.Relace()), zadani);
    QCOMPARE(Radky(vysledek), ocekavane);
    QCOMPARE(PopisekZnameni(vysledek), popisek);
}

void TestSnovaZnameni::bezLucidnichSnuNic()
{
    TProgramovaSlozka slozka(QStringLiteral("Petr"), QString());
    UlozDen(
        slozka.Relace(), QStringLiteral("2012-01-01"),
        {Sen(0, {QStringLiteral("Eva")}), Sen(0, {QStringLiteral("Eva")}), Sen(3, {QStringLiteral("Eva")})});
    const TVysledekZnameni vysledek = SnovaZnameni(TCtenarDeniku(slozka.Relace()), {});
    QCOMPARE(vysledek.snu, 3);
    QCOMPARE(vysledek.lucidnich, 0);
    QVERIFY(vysledek.znameni.empty());
}

QTEST_GUILESS_MAIN(TestSnovaZnameni)
#include "tst_snovaznameni.moc"
