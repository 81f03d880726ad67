// The narrow visit of the statistics and charts reads from the bytes exactly what the whole-day
// reader gives: every value, lucidity and count compared on odd files and a generated diary.

#include "DenikAnalyzy.h"
#include "ProgramovaSlozka.h"

#include "analysis/CtenarDeniku.h"
#include "analysis/PoleDeniku.h"
#include "storage/OddelenySeznam.h"
#include "storage/pc1.h"
#include "storage/Text1250.h"
#include "storage/VesnorChyba.h"

#include <QDir>
#include <QTest>

namespace {
std::vector<TKlicZazitku> VsechnyKlice()
{
    std::vector<TKlicZazitku> klice;
    for (int klic = 0; klic < kPocetKlicuZazitku; ++klic)
        klice.push_back(TKlicZazitku(klic));
    return klice;
}

// One line per day and per experience: what the statistics and charts can ask for.
QString Radek(const QString& kmen, int pocet, int lucidita, const QStringList& hodnoty)
{
    return kmen + QStringLiteral(" %1 %2|").arg(pocet).arg(lucidita) + hodnoty.join(QLatin1Char('|'));
}

QStringList CelyDen(const TCtenarDeniku& ctenar)
{
    QStringList radky;
    ctenar.Projdi([&](const TDenDeniku& den) {
        radky.append(den.Kmen() + QStringLiteral(" %1 zážitků %2").arg(den.Pocet()).arg(den.PocetZazitku()));
        for (const TZazitekDeniku& z : den.Zazitky()) {
            QStringList hodnoty;
            for (const TKlicZazitku klic : VsechnyKlice())
                hodnoty.append(z.Hodnota(klic));
            radky.append(Radek(den.Kmen(), den.Pocet(), z.Lucidita(), hodnoty));
        }
    });
    return radky;
}

QStringList Pole(const TCtenarDeniku& ctenar, std::span<const TKlicZazitku> klice)
{
    QStringList radky;
    ProjdiPole(ctenar, klice, [&](const TPoleDne& den) {
        radky.append(den.Soubor().kmen +
                     QStringLiteral(" %1 zážitků %2").arg(den.Pocet()).arg(den.Zazitky().size()));
        for (const TPoleZazitku& z : den.Zazitky()) {
            QStringList hodnoty;
            for (const TKlicZazitku klic : VsechnyKlice())
                hodnoty.append(z.Hodnota(klic).toString());
            radky.append(Radek(den.Soubor().kmen, den.Pocet(), z.Lucidita(), hodnoty));
        }
    });
    return radky;
}
} // namespace

class TestPoleDeniku : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void jakoCelyDen_data();
    void jakoCelyDen();
    void generovanyDenikPoBlocich();
    void necitelnyDenPoPrectenych();
    void polozkySeznamu_data();
    void polozkySeznamu();
};

void TestPoleDeniku::jakoCelyDen_data()
{
    QTest::addColumn<QString>("heslo");
    QTest::addColumn<QByteArray>("obsah");
    const QByteArray klic = KodujText1250(QStringLiteral("heslo"));
    const auto s = [&](const char* text) { return Pc1Sifruj(klic, KodujText1250(QString::fromUtf8(text))); };
    const QByteArray sen = s("Sen");
    QTest::newRow("chybi pole") << "heslo"
                                << "[DEN]\r\nPOCET=2\r\n\r\n[" + sen + "]\r\nOSOBY=" + s("Eva,Adam") +
                                       "\r\n\r\n[" + s("Druhý") + "]\r\nOBSAH=" + s("text") + "\r\n";
    QTest::newRow("zdvojena sekce a klic")
        << "heslo"
        << "[DEN]\r\nPOCET=1\r\n[" + sen + "]\r\nOSOBY=" + s("Eva") + "\r\n[" + s("Jiný") + "]\r\n[" + sen +
               "]\r\nosoby=" + s("Adam") + "\r\nOBLASTI=" + s("les") + "\r\n";
    QTest::newRow("hlavicka druha malymi, pocet dvakrat")
        << "heslo"
        << "[" + sen + "]\r\nZANRY=" + s("Pohádka") + "\r\n[den]\r\nPOCET=$2\r\npocet=5\r\n";
    QTest::newRow("jen LF, jen CR, bez posledniho konce")
        << "heslo"
        << "[DEN]\nPOCET=1\r[" + sen + "]\nOSOBY=" + s("Eva") + "\rKLICOVE=" + s("moře");
    QTest::newRow("komentare, smeti a mezery")
        << "heslo"
        << "OSOBY=" + s("před sekcí") + "\r\n[DEN]\r\n;POCET=9\r\nPOCET = 1 \r\n  [" + sen +
               "]  \r\nbez rovnitka\r\n;OSOBY=" + s("Ne") + "\r\n  OSOBY =  " + s("Eva") + "  \r\n";
    QTest::newRow("lucidita surova a mimo rozsah")
        << "heslo"
        << "[DEN]\r\nPOCET=3\r\n[" + sen + "]\r\nLUCIDITA= -1 \r\n[" + s("b") + "]\r\nLUCIDITA=" + s("4") +
               "\r\n[" + s("c") + "]\r\nLUCIDITA=" + s("x1") + "\r\n[" + s("d") + "]\r\nLUCIDITA=" + s("-1") +
               "\r\n[" + s("e") + "]\r\nLUCIDITA=\r\n";
    // Letters outside "a" to "p", Czech letters of both halves of the code page, a zero byte and an
    // odd length: noise, but the same noise.
    QTest::newRow("neplatna sifra")
        << "heslo"
        << QByteArray("[DEN]\r\n[nesifrovany]\r\nOSOBY=Eva\xE1\x8A\x9A,z\r\nOBLASTI=ab") +
               QByteArray(1, '\0') + "cd\r\nKLICOVE=abc\r\n";
    QTest::newRow("bez hesla")
        << ""
        << QByteArray("[DEN]\r\nPOCET=1\r\n[Sen o moři]\r\nOSOBY=\"Eva \"\"Malá\"\"\",Adam\r\n"
                      "[SEN O MOŘI]\r\nOBLASTI=les\r\n[Šíp]\r\nLUCIDITA=2\r\n");
    QTest::newRow("bez hesla, nulovy bajt")
        << "" << QByteArray("[DEN]\r\n[Sen]\r\nOSOBY=Eva") + QByteArray(1, '\0') + ",Adam\r\n";
    QTest::newRow("BOM UTF-8 s heslem")
        << "heslo"
        << "\xEF\xBB\xBF[DEN]\r\nPOCET=1\r\n[" + sen + "]\r\nOSOBY=" + s("Žofie") + "\r\n";
    QTest::newRow("BOM UTF-8 bez hesla")
        << ""
        << QByteArray(
               "\xEF\xBB\xBF[DEN]\r\nPOCET=1\r\n[\xC5\xA0\xC3\xAD\x70]\r\nOSOBY=\xD0\xA1\xD0\xBE\xD0\xBD\r\n"
               "[\xC5\xA1\xC3\xAD\x70]\r\nOBLASTI=x\r\n");
    QTest::newRow("BOM a neplatne UTF-8")
        << "" << QByteArray("\xEF\xBB\xBF[DEN]\r\n[Sen]\r\nOSOBY=\xFF\xE1\r\n");
}

void TestPoleDeniku::jakoCelyDen()
{
    QFETCH(QString, heslo);
    QFETCH(QByteArray, obsah);
    TProgramovaSlozka slozka(QStringLiteral("Jana"), heslo);
    TProgramovaSlozka::Zapis(slozka.Relace().CestaDeniku() + QStringLiteral("2008-08-08.sdn"), obsah);
    const TCtenarDeniku ctenar(slozka.Relace());
    const QStringList cely = CelyDen(ctenar);
    QVERIFY(cely.size() >= 2);
    QCOMPARE(Pole(ctenar, VsechnyKlice()), cely);
}

// More days than one block, with a password; a key not asked for stays empty.
void TestPoleDeniku::generovanyDenikPoBlocich()
{
    TProgramovaSlozka slozka(QStringLiteral("Jana"), QStringLiteral("tajné"));
    generovany::Generuj(slozka.Relace(), 150, QDate(2003, 3, 1));
    const TCtenarDeniku ctenar(slozka.Relace());
    const QStringList cely = CelyDen(ctenar);
    QVERIFY(cely.size() > 300);
    QCOMPARE(Pole(ctenar, VsechnyKlice()), cely);

    int osob = 0;
    const TKlicZazitku jenOsoby[] = {TKlicZazitku::Osoby};
    ProjdiPole(ctenar, jenOsoby, [&](const TPoleDne& den) {
        for (const TPoleZazitku& z : den.Zazitky()) {
            QVERIFY(z.Hodnota(TKlicZazitku::Obsah).isEmpty());
            osob += PocetPolozekSeznamu(z.Hodnota(TKlicZazitku::Osoby));
        }
    });
    int osobCelkem = 0;
    ctenar.Projdi([&](const TDenDeniku& den) {
        for (const TZazitekDeniku& z : den.Zazitky())
            osobCelkem += z.PocetPolozek(TKlicZazitku::Osoby);
    });
    QVERIFY(osobCelkem > 0);
    QCOMPARE(osob, osobCelkem);
}

// A day that cannot be read stops the visit after every day before it, with the reader's error.
void TestPoleDeniku::necitelnyDenPoPrectenych()
{
    TProgramovaSlozka slozka;
    const TRelace& relace = slozka.Relace();
    generovany::Generuj(relace, 90, QDate(2001, 1, 1));
    const TCtenarDeniku ctenar(relace);
    const QString necitelny = relace.CestaDeniku() + QStringLiteral("2001-03-10.sdn");
    QVERIFY(QFile::remove(necitelny));
    QVERIFY(QDir().mkdir(necitelny));
    QString chybaCeleho;
    try {
        ctenar.Projdi([](const TDenDeniku&) {});
    } catch (const VesnorChyba& chyba) {
        chybaCeleho = chyba.text();
    }
    QVERIFY(!chybaCeleho.isEmpty());
    QStringList navstivene;
    const TKlicZazitku klice[] = {TKlicZazitku::Osoby};
    try {
        ProjdiPole(ctenar, klice, [&](const TPoleDne& den) { navstivene.append(den.Soubor().kmen); });
        QFAIL("the unreadable day was passed over");
    } catch (const VesnorChyba& chyba) {
        QCOMPARE(chyba.text(), chybaCeleho);
    }
    QCOMPARE(navstivene.size(), 68);
    QCOMPARE(navstivene.back(), QStringLiteral("2001-03-09"));
}

void TestPoleDeniku::polozkySeznamu_data()
{
    QTest::addColumn<QString>("seznam");
    QTest::addColumn<QStringList>("polozky");
    QTest::newRow("prazdny") << "" << QStringList{};
    QTest::newRow("jen mezery") << "  \t " << QStringList{};
    QTest::newRow("carka na konci") << "a," << QStringList{"a", ""};
    QTest::newRow("carka a mezera na konci") << "a, " << QStringList{"a"};
    QTest::newRow("prazdne uprostred") << " ,a,,b," << QStringList{"", "a", "", "b", ""};
    QTest::newRow("zdvojene uvozovky")
        << "\"Eva \"\"Malá\"\"\",\"\"\"\",x" << QStringList{"Eva \"Malá\"", "\"", "x"};
    QTest::newRow("neuzavrena s uvozovkou") << "\"ab\"\"c" << QStringList{"ab\"c"};
    QTest::newRow("za uvozovkou dal") << "\"a\"b,c" << QStringList{"a", "b", "c"};
    QTest::newRow("mezera deli") << "Noční můra, les" << QStringList{"Noční", "můra", "les"};
}

// The walk that counts and keys items without making a list keeps every rule of the stored lists.
void TestPoleDeniku::polozkySeznamu()
{
    QFETCH(QString, seznam);
    QFETCH(QStringList, polozky);
    QStringList prosle;
    TPolozkySeznamu vypis(seznam);
    for (QStringView polozka; vypis.Dalsi(polozka);)
        prosle.append(polozka.toString());
    QCOMPARE(prosle, polozky);
    QCOMPARE(PocetPolozekSeznamu(seznam), polozky.size());
    QCOMPARE(RozdelSeznam(seznam), polozky);
}

QTEST_GUILESS_MAIN(TestPoleDeniku)
#include "tst_poledeniku.moc"
