#include "DenikAnalyzy.h"
#include "ProgramovaSlozka.h"

#include "analysis/CtenarDeniku.h"
#include "analysis/Hledani.h"
#include "analysis/RejstrikHledani.h"
#include "writing/PorovnaniTextu.h"

#include <QTest>

namespace {
QStringList Radky(const TVysledekHledani& vysledek)
{
    QStringList radky;
    for (const TRadekHledani& r : vysledek.radky)
        radky.append(QStringList{r.kmen, r.datum, r.nazev, r.lucidita, r.nalezenoV}.join(QLatin1Char('|')));
    return radky;
}

TZadaniRychlehoHledani Zadani(const QString& text, bool bezDiakritiky, bool vsechnaSlova)
{
    TZadaniRychlehoHledani zadani;
    zadani.zaklad = TZadaniHledani::Vse(text);
    zadani.bezDiakritiky = bezDiakritiky;
    zadani.vsechnaSlova = vsechnaSlova;
    return zadani;
}

TZaznam Sen(const QString& nazev, int lucidita, const QStringList& osoby, const QStringList& obsah,
            const QStringList& klicove = {})
{
    TZaznam z = Zazitek(nazev, lucidita, osoby, obsah);
    z.klicove = klicove;
    return z;
}
} // namespace

class TestRychleHledani : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void porovnani_data();
    void porovnani();
    void vyskytyVPuvodnimTextu();
    void slovaHledani_data();
    void slovaHledani();
    void bezVolebNajdeTotezCoHledani_data();
    void bezVolebNajdeTotezCoHledani();
    void novaHledani_data();
    void novaHledani();
    void ukazkaKolemPrvnihoNalezu();
    void zmeneneDnyJakoNoveNacteni();
    void zrusenaOtazkaNicNevrati();

private:
    TProgramovaSlozka m_slozka{QStringLiteral("Jana"), QStringLiteral("heslo")};
};

void TestRychleHledani::initTestCase()
{
    const TRelace& relace = m_slozka.Relace();
    UlozDen(relace, QStringLiteral("2011-05-01"),
            {Sen(QStringLiteral("Žlutý kůň"), 2, {QStringLiteral("Eva")},
                 {QStringLiteral("Běžel jsem po louce."), QStringLiteral("Pak přišla noc.")}),
             Sen(QStringLiteral("Moře"), 0, {}, {QStringLiteral("Voda byla studená.")},
                 {QStringLiteral("voda")})});
    UlozDen(relace, QStringLiteral("2011-05-02"),
            {Sen(QStringLiteral("Les"), 1, {QStringLiteral("Adam")},
                 {QStringLiteral("V lese stál kůň, bílý kůň."), QStringLiteral("Eva spala.")})});
    UlozDen(relace, QStringLiteral("2011-05-03"),
            {Sen(QStringLiteral("Kun"), -1, {}, {QStringLiteral("Straße noci")})});
}

void TestRychleHledani::porovnani_data()
{
    QTest::addColumn<bool>("velikost");
    QTest::addColumn<bool>("diakritika");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hledany");
    QTest::addColumn<bool>("obsahuje");

    const QString kun = QStringLiteral("Žlutý kůň");
    QTest::newRow("bez diakritiky i velikosti")
        << false << false << kun << QStringLiteral("zluty kun") << true;
    QTest::newRow("diakritika rozhoduje") << false << true << kun << QStringLiteral("zluty kun") << false;
    QTest::newRow("diakritika v hledaném se také skládá")
        << false << false << QStringLiteral("zluty kun") << QStringLiteral("ŽLUTÝ") << true;
    QTest::newRow("velikost rozhoduje, diakritika ne")
        << true << false << kun << QStringLiteral("Zluty") << true;
    QTest::newRow("velikost rozhoduje: malé z nenajde Ž")
        << true << false << kun << QStringLiteral("zluty") << false;
    QTest::newRow("rozložený zápis v textu")
        << false << false << QStringLiteral("ku\u030An") << QStringLiteral("KUN") << true;
    QTest::newRow("rozložený zápis s diakritikou")
        << false << true << QStringLiteral("ku\u030An") << QStringLiteral("kůň") << false;
    QTest::newRow("ß jako SS") << false << true << QStringLiteral("Straße") << QStringLiteral("STRASSE")
                               << true;
    QTest::newRow("přesně") << true << true << kun << QStringLiteral("kůň") << true;
    QTest::newRow("přesně jiná velikost") << true << true << kun << QStringLiteral("Kůň") << false;
}

void TestRychleHledani::porovnani()
{
    QFETCH(bool, velikost);
    QFETCH(bool, diakritika);
    QFETCH(QString, text);
    QFETCH(QString, hledany);
    QFETCH(bool, obsahuje);
    const TPravidloPorovnani pravidlo{velikost, diakritika};
    QCOMPARE(pravidlo.Obsahuje(text, hledany), obsahuje);
    QCOMPARE(!pravidlo.Vyskyty(text, {hledany}).empty(), obsahuje);
}

void TestRychleHledani::vyskytyVPuvodnimTextu()
{
    // A decomposed letter and an expanding one before the hits: the positions are still those
    // of the original text, and overlapping hits merge.
    const QString text = QStringLiteral("Stra\u00DFe ku\u030An a KŮŇ");
    const TPravidloPorovnani pravidlo{false, false};
    const auto vyskyty =
        pravidlo.Vyskyty(text, {QStringLiteral("kun"), QStringLiteral("un"), QStringLiteral("strasse")});
    QCOMPARE(vyskyty.size(), size_t(3));
    QCOMPARE(text.mid(vyskyty[0].first, vyskyty[0].second), QStringLiteral("Stra\u00DFe"));
    QCOMPARE(text.mid(vyskyty[1].first, vyskyty[1].second), QStringLiteral("ku\u030An"));
    QCOMPARE(text.mid(vyskyty[2].first, vyskyty[2].second), QStringLiteral("KŮŇ"));
}

void TestRychleHledani::slovaHledani_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("slova");
    QTest::newRow("mezery") << QStringLiteral("  kůň \t noc ")
                            << QStringList{QStringLiteral("kůň"), QStringLiteral("noc")};
    QTest::newRow("fráze v uvozovkách")
        << QStringLiteral("les \"bílý kůň\" eva")
        << QStringList{QStringLiteral("les"), QStringLiteral("bílý kůň"), QStringLiteral("eva")};
    QTest::newRow("uvozovky uprostřed slova dělí")
        << QStringLiteral("a\"b c\"d")
        << QStringList{QStringLiteral("a"), QStringLiteral("b c"), QStringLiteral("d")};
    QTest::newRow("neuzavřená fráze do konce")
        << QStringLiteral("x \"y  z") << QStringList{QStringLiteral("x"), QStringLiteral("y  z")};
    QTest::newRow("prázdné uvozovky") << QStringLiteral("\"\" \" \"") << QStringList{};
}

void TestRychleHledani::slovaHledani()
{
    QFETCH(QString, text);
    QFETCH(QStringList, slova);
    QCOMPARE(SlovaHledani(text), slova);
}

void TestRychleHledani::bezVolebNajdeTotezCoHledani_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("velikost");
    QTest::addColumn<int>("mista");
    QTest::addColumn<int>("lucidity");
    QTest::addColumn<bool>("obdobi");
    QTest::newRow("moře, vše") << QStringLiteral("moře") << false << 0x7f << 0x1f << false;
    QTest::newRow("SEN velikost") << QStringLiteral("SEN") << true << 0x7f << 0x1f << false;
    QTest::newRow("eva v osobách a obsahu, lucidní")
        << QStringLiteral("eva") << false << 0x24 << 0x0c << false;
    QTest::newRow("čárka v seznamech") << QStringLiteral(",") << false << 0x1e << 0x1f << false;
    QTest::newRow("věta s mezerou v období")
        << QStringLiteral("se probudil") << false << 0x20 << 0x1f << true;
    QTest::newRow("ŠKOLA bez velikosti") << QStringLiteral("škola") << false << 0x7f << 0x1f << false;
}

void TestRychleHledani::bezVolebNajdeTotezCoHledani()
{
    QFETCH(QString, text);
    QFETCH(bool, velikost);
    QFETCH(int, mista);
    QFETCH(int, lucidity);
    QFETCH(bool, obdobi);
    TProgramovaSlozka slozka(QStringLiteral("Petr"), QStringLiteral("tajne"));
    generovany::Generuj(slozka.Relace(), 300);
    TZadaniRychlehoHledani zadani;
    zadani.zaklad.text = text;
    zadani.zaklad.rozlisovatVelikost = velikost;
    for (int i = 0; i < kPocetMistHledani; ++i)
        zadani.zaklad.kde[size_t(i)] = mista & (1 << i);
    for (int i = 0; i < kPocetPolozekLucidity; ++i)
        zadani.zaklad.lucidita[size_t(i)] = lucidity & (1 << i);
    if (obdobi)
        zadani.zaklad.obdobi = {{QDate(1990, 2, 10), QDate(1990, 6, 1)}};

    const TCtenarDeniku ctenar(slozka.Relace());
    const TVysledekHledani ocekavany = Hledej(ctenar, zadani.zaklad);
    QVERIFY(!ocekavany.radky.empty());
    const auto rejstrik = TRejstrikHledani::Nacti(ctenar);
    const auto vysledek = rejstrik->Hledej(zadani);
    QVERIFY(vysledek);
    QCOMPARE(Radky(vysledek->zaklad), Radky(ocekavany));
    QCOMPARE(vysledek->zaklad.Popisek(), ocekavany.Popisek());
    QCOMPARE(vysledek->ukazky.size(), ocekavany.radky.size());
}

void TestRychleHledani::novaHledani_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bezDiakritiky");
    QTest::addColumn<bool>("vsechnaSlova");
    QTest::addColumn<QStringList>("ocekavane");

    const QString kun = QStringLiteral("2011-05-01|01.05.2011|Žlutý kůň|Úplná|nazev");
    const QString les = QStringLiteral("2011-05-02|02.05.2011|Les|Částečná|obsah");
    const QString kun3 = QStringLiteral("2011-05-03|03.05.2011|Kun|Nezvolená|nazev");
    QTest::newRow("bez diakritiky") << QStringLiteral("zluty kun") << true << false << QStringList{kun};
    QTest::newRow("bez diakritiky, kratší")
        << QStringLiteral("kun") << true << false << QStringList{kun, les, kun3};
    QTest::newRow("s diakritikou jen přesná písmena")
        << QStringLiteral("kun") << false << false << QStringList{kun3};
    QTest::newRow("všechna slova v jiném pořadí a místech")
        << QStringLiteral("noc eva louce") << false << true
        << QStringList{QStringLiteral("2011-05-01|01.05.2011|Žlutý kůň|Úplná|osoby+obsah")};
    QTest::newRow("všechna slova: chybí-li jedno, nic")
        << QStringLiteral("noc adam") << false << true << QStringList{};
    QTest::newRow("fráze zůstává celá")
        << QStringLiteral("\"bílý kůň\" eva") << false << true
        << QStringList{QStringLiteral("2011-05-02|02.05.2011|Les|Částečná|obsah")};
    QTest::newRow("fráze v jiném pořadí nenajde")
        << QStringLiteral("\"kůň bílý\"") << false << true << QStringList{};
    QTest::newRow("obě volby") << QStringLiteral("STUDENA voda") << true << true
                               << QStringList{
                                      QStringLiteral("2011-05-01|01.05.2011|Moře|Žádná|klicove+obsah")};
    QTest::newRow("bez volby všechna slova je text jeden celek")
        << QStringLiteral("noc eva") << true << false << QStringList{};
}

void TestRychleHledani::novaHledani()
{
    QFETCH(QString, text);
    QFETCH(bool, bezDiakritiky);
    QFETCH(bool, vsechnaSlova);
    QFETCH(QStringList, ocekavane);
    const auto rejstrik = TRejstrikHledani::Nacti(TCtenarDeniku(m_slozka.Relace()));
    const auto vysledek = rejstrik->Hledej(Zadani(text, bezDiakritiky, vsechnaSlova));
    QVERIFY(vysledek);
    QCOMPARE(Radky(vysledek->zaklad), ocekavane);
}

void TestRychleHledani::ukazkaKolemPrvnihoNalezu()
{
    const auto rejstrik = TRejstrikHledani::Nacti(TCtenarDeniku(m_slozka.Relace()));
    TZadaniRychlehoHledani zadani = Zadani(QStringLiteral("EVA kun"), true, true);
    const auto vysledek = rejstrik->Hledej(zadani);
    QVERIFY(vysledek);
    QCOMPARE(vysledek->zaklad.radky.size(), size_t(2));
    // From the first place that matched, the content first when a word is there; the stored
    // list's quotes are left out.
    QCOMPARE(vysledek->ukazky[0], QStringLiteral("Žlutý kůň"));
    QCOMPARE(vysledek->ukazky[1], QStringLiteral("V lese stál kůň, bílý kůň.,Eva spala."));
    QCOMPARE(vysledek->slova, (QStringList{QStringLiteral("EVA"), QStringLiteral("kun")}));

    // A long text is cut around the hit, with ellipses at the cut ends.
    TProgramovaSlozka slozka(QStringLiteral("Petr"), QString());
    const QString dlouhy =
        QString(100, QLatin1Char('x')) + QStringLiteral(" pes ") + QString(100, QLatin1Char('y'));
    UlozDen(slozka.Relace(), QStringLiteral("2011-01-01"), {Sen(QStringLiteral("Pes"), 0, {}, {dlouhy})});
    const auto dlouhe = TRejstrikHledani::Nacti(TCtenarDeniku(slozka.Relace()))
                            ->Hledej(Zadani(QStringLiteral("PES"), true, false));
    QVERIFY(dlouhe);
    QCOMPARE(dlouhe->ukazky.size(), size_t(1));
    const QString ukazka = dlouhe->ukazky[0];
    QVERIFY2(ukazka.startsWith(QChar(0x2026)) && ukazka.endsWith(QChar(0x2026)), qPrintable(ukazka));
    QVERIFY(ukazka.contains(QStringLiteral(" pes ")));
    QVERIFY(ukazka.size() < 100);
}

void TestRychleHledani::zmeneneDnyJakoNoveNacteni()
{
    TProgramovaSlozka slozka(QStringLiteral("Petr"), QStringLiteral("tajne"));
    const TRelace& relace = slozka.Relace();
    generovany::Generuj(relace, 40);
    const auto stary = TRejstrikHledani::Nacti(TCtenarDeniku(relace));

    // A new day between the others, one rewritten, one deleted.
    UlozDen(relace, QStringLiteral("1990-01-10"),
            {Sen(QStringLiteral("Nový kůň"), 1, {}, {QStringLiteral("moře")})});
    QFile::remove(relace.CestaDeniku() + QStringLiteral("1990-01-05.sdn"));
    UlozDen(relace, QStringLiteral("1990-02-20"),
            {Sen(QStringLiteral("Zcela nový"), 2, {}, {QStringLiteral("kun a moře")})});
    const QSet<QString> zmenene{QStringLiteral("1990-01-10"), QStringLiteral("1990-01-05"),
                                QStringLiteral("1990-02-20")};
    const auto novy = stary->SeZmenenymiDny(TCtenarDeniku(relace), zmenene);
    const auto znovu = TRejstrikHledani::Nacti(TCtenarDeniku(relace));
    QCOMPARE(novy->PocetZazitku(), znovu->PocetZazitku());
    for (const QString& text : {QStringLiteral("more"), QStringLiteral("sen"), QStringLiteral("kun")}) {
        const auto zadani = Zadani(text, true, false);
        QCOMPARE(Radky(novy->Hledej(zadani)->zaklad), Radky(znovu->Hledej(zadani)->zaklad));
    }
    // The old copy is untouched: a search already running on it sees the diary as it was.
    const auto zcela = Zadani(QStringLiteral("zcela"), true, false);
    QCOMPARE(stary->Hledej(zcela)->zaklad.radky.size(), size_t(0));
    QCOMPARE(novy->Hledej(zcela)->zaklad.radky.size(), size_t(1));
}

void TestRychleHledani::zrusenaOtazkaNicNevrati()
{
    const auto rejstrik = TRejstrikHledani::Nacti(TCtenarDeniku(m_slozka.Relace()));
    const std::atomic<bool> zruseno{true};
    QVERIFY(!rejstrik->Hledej(Zadani(QStringLiteral("kun"), true, false), &zruseno));
    const std::atomic<bool> nezruseno{false};
    QVERIFY(rejstrik->Hledej(Zadani(QStringLiteral("kun"), true, false), &nezruseno));
}

QTEST_GUILESS_MAIN(TestRychleHledani)
#include "tst_rychlehledani.moc"
