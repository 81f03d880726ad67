#include "../storage/NeobvykleDny.h"
#include "DenikAnalyzy.h"
#include "NezavislyDenik.h"
#include "ProgramovaSlozka.h"

#include "analysis/CtenarDeniku.h"
#include "storage/DenniSoubor.h"
#include "storage/IniSoubor.h"
#include "storage/pc1.h"
#include "storage/Text1250.h"
#include "storage/VesnorChyba.h"

#include <QTest>

class TestCtenarDeniku : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ctePouzeDnyVPoradiNazvu();
    void hodnotyZazitku_data();
    void hodnotyZazitku();
    void staraLuciditaBezSifry();
    void hlavickaVJakekoliVelikosti();
    void vyberSouboruSePrectePouzeVybrane();
    void predemJakoPostupne();
    void necitelnyDenPoPrectenych();
    void nezavislaSifraSouhlasi();
    void neobvyklyDenJakoObecnyCtenar_data();
    void neobvyklyDenJakoObecnyCtenar();
};

void TestCtenarDeniku::ctePouzeDnyVPoradiNazvu()
{
    TProgramovaSlozka slozka;
    const TRelace& relace = slozka.Relace();
    UlozDen(relace, QStringLiteral("2010-03-05"), {Zazitek(QStringLiteral("Pátý"))});
    UlozDen(relace, QStringLiteral("2009-12-31"), {Zazitek(QStringLiteral("Silvestr"))});
    TProgramovaSlozka::Zapis(relace.CestaDeniku() + QStringLiteral("2011-01-01.sdn"), {});
    // These three files hold a readable header, so only the name can rule them out: the first has
    // no date, 30 February does not exist, and 2010-1-05 has a one-digit month.
    TProgramovaSlozka::Zapis(relace.CestaDeniku() + QStringLiteral("poznamky.sdn"), "[DEN]\r\nPOCET=1\r\n");
    TProgramovaSlozka::Zapis(relace.CestaDeniku() + QStringLiteral("2010-02-30.sdn"), "[DEN]\r\nPOCET=1\r\n");
    TProgramovaSlozka::Zapis(relace.CestaDeniku() + QStringLiteral("2010-1-05.sdn"), "[DEN]\r\nPOCET=1\r\n");
    // A link is no day for any reader of the diary.
    QVERIFY(QFile::link(relace.CestaDeniku() + QStringLiteral("2010-03-05.sdn"),
                        relace.CestaDeniku() + QStringLiteral("2012-01-01.sdn")));

    const TCtenarDeniku ctenar(relace);
    QStringList vsechny;
    for (const TSouborDne& soubor : ctenar.Soubory())
        vsechny.append(soubor.kmen);
    QCOMPARE(vsechny, (QStringList{QStringLiteral("2009-12-31"), QStringLiteral("2010-03-05")}));
    // The empty file is no day, but its date counts as the newest one named.
    QCOMPARE(KrajniNazvyDnu(ctenar.Slozka()),
             (std::pair{QStringLiteral("2009-12-31"), QStringLiteral("2011-01-01")}));
    QStringList prectene;
    ctenar.Projdi([&](const TDenDeniku& den) {
        prectene.append(den.Zobrazeni() + QLatin1Char(' ') + den.Zazitek(0).Nazev());
    });
    QCOMPARE(prectene,
             (QStringList{QStringLiteral("31.12.2009 Silvestr"), QStringLiteral("05.03.2010 Pátý")}));
}

void TestCtenarDeniku::hodnotyZazitku_data()
{
    QTest::addColumn<QString>("heslo");
    QTest::newRow("s heslem") << QStringLiteral("tajné");
    QTest::newRow("bez hesla") << QString();
}

void TestCtenarDeniku::hodnotyZazitku()
{
    QFETCH(QString, heslo);
    TProgramovaSlozka slozka(QStringLiteral("Jana"), heslo);
    TZaznam prvni =
        Zazitek(QStringLiteral("Let nad lesem"), 2, {QStringLiteral("Adam"), QStringLiteral("Eva")},
                {QStringLiteral("Obsah zážitku"), QString(), QStringLiteral("Konec")});
    prvni.zanry = {QStringLiteral("Pohádka"), QStringLiteral("Noční můra")};
    UlozDen(slozka.Relace(), QStringLiteral("2010-02-13"), {prvni, Zazitek(QStringLiteral("Zážitek 2"))});

    // A failed QCOMPARE in the lambda returns only from the lambda, and without a visit nothing in
    // it is checked. The counter compared after the walk catches a day that was skipped.
    int dnu = 0;
    TCtenarDeniku(slozka.Relace()).Projdi([&](const TDenDeniku& den) {
        ++dnu;
        QCOMPARE(den.Kmen(), QStringLiteral("2010-02-13"));
        QCOMPARE(den.Pocet(), 2);
        QCOMPARE(den.PocetZazitku(), 2);
        const TZazitekDeniku& z = den.Zazitek(0);
        QCOMPARE(z.Nazev(), QStringLiteral("Let nad lesem"));
        QCOMPARE(z.Lucidita(), 2);
        // Values come as stored: the delimited text with its quotes and separators.
        QCOMPARE(z.Hodnota(TKlicZazitku::Zanry), QStringLiteral("Pohádka,\"Noční můra\""));
        // The empty second line of the contents leaves two commas side by side and must not be
        // lost.
        QCOMPARE(z.Hodnota(TKlicZazitku::Obsah), QStringLiteral("\"Obsah zážitku\",,Konec"));
        QCOMPARE(z.PocetPolozek(TKlicZazitku::Osoby), 2);
        QCOMPARE(z.Polozky(TKlicZazitku::Zanry),
                 (QStringList{QStringLiteral("Pohádka"), QStringLiteral("Noční můra")}));
        // Saved with a name and nothing else: missing values must read as empty text, zero items
        // and lucidity -1, not as leftovers of the first experience.
        const TZazitekDeniku& prazdny = den.Zazitek(1);
        QCOMPARE(prazdny.Nazev(), QStringLiteral("Zážitek 2"));
        QCOMPARE(prazdny.Lucidita(), -1);
        QCOMPARE(prazdny.Hodnota(TKlicZazitku::Osoby), QString());
        QCOMPARE(prazdny.PocetPolozek(TKlicZazitku::Osoby), 0);
    });
    QCOMPARE(dnu, 1);
}

void TestCtenarDeniku::staraLuciditaBezSifry()
{
    TProgramovaSlozka slozka(QStringLiteral("Jana"), QStringLiteral("heslo"));
    const TRelace& relace = slozka.Relace();
    const QString sekce = Sifruj(relace, QStringLiteral("Starý"));
    const QString text =
        QStringLiteral("[DEN]\r\nPOCET=3\r\n\r\n[%1]\r\nLUCIDITA=-1\r\n\r\n[%2]\r\nLUCIDITA=%3\r\n\r\n"
                       "[%4]\r\nLUCIDITA=%5\r\n\r\n")
            .arg(sekce, Sifruj(relace, QStringLiteral("Nový")), Sifruj(relace, QStringLiteral("3")),
                 Sifruj(relace, QStringLiteral("Divný")), Sifruj(relace, QStringLiteral("x1")));
    TProgramovaSlozka::Zapis(relace.CestaDeniku() + QStringLiteral("2008-08-08.sdn"), text.toLatin1());
    QList<int> kody;
    TCtenarDeniku(relace).Projdi([&](const TDenDeniku& den) {
        for (const TZazitekDeniku& z : den.Zazitky())
            kody.append(z.Lucidita());
    });
    // A value that is no number is no lucidity at all, not "none".
    QCOMPARE(kody, (QList<int>{-1, 3, TZazitekDeniku::kBezKodu}));
}

// The header is recognised in lower case and need not come first. It is no experience itself, so
// [Sen] before it and [Druhy] after it become numbers 0 and 1.
void TestCtenarDeniku::hlavickaVJakekoliVelikosti()
{
    TProgramovaSlozka slozka;
    TProgramovaSlozka::Zapis(slozka.Relace().CestaDeniku() + QStringLiteral("2008-08-08.sdn"),
                             "[Sen]\r\nOSOBY=Eva\r\n\r\n[den]\r\nPOCET=$2\r\n\r\n[Druhy]\r\n\r\n");
    TCtenarDeniku(slozka.Relace()).Projdi([&](const TDenDeniku& den) {
        QCOMPARE(den.PocetZazitku(), 2);
        QCOMPARE(den.Zazitek(0).Nazev(), QStringLiteral("Sen"));
        QCOMPARE(den.Zazitek(1).Nazev(), QStringLiteral("Druhy"));
        QCOMPARE(den.Pocet(), 2); // the count is read as the settings reader reads numbers
    });
}

// The second argument of Projdi is a filter that judges a day by its file entry, which carries the
// date. Of the days 2, 3 and 6 it drops 3.
void TestCtenarDeniku::vyberSouboruSePrectePouzeVybrane()
{
    TProgramovaSlozka slozka;
    for (const char* kmen : {"2010-03-02", "2010-03-03", "2010-03-06"})
        UlozDen(slozka.Relace(), QString::fromLatin1(kmen), {Zazitek(QStringLiteral("Sen"))});
    QStringList prectene;
    TCtenarDeniku(slozka.Relace())
        .Projdi([&](const TDenDeniku& den) { prectene.append(den.Kmen()); },
                [](const TSouborDne& s) { return s.datum.day() != 3; });
    QCOMPARE(prectene, (QStringList{QStringLiteral("2010-03-02"), QStringLiteral("2010-03-06")}));
}

namespace {
// Everything a visit can read, as text.
QStringList VsechnoPrectene(const TCtenarDeniku& ctenar, const TPredem& predem)
{
    QStringList prectene;
    ctenar.Projdi(
        [&](const TDenDeniku& den) {
            for (const TZazitekDeniku& z : den.Zazitky()) {
                QString radek = den.Kmen() + QLatin1Char(' ') + z.Nazev() + QLatin1Char(' ') +
                                QString::number(z.Lucidita());
                // A key without a value still leaves an empty field between the bars, so a value
                // that turns up under the wrong key changes the line.
                for (int klic = 0; klic < kPocetKlicuZazitku; ++klic)
                    radek += QLatin1Char('|') + z.Hodnota(TKlicZazitku(klic));
                prectene.append(radek);
            }
        },
        {}, predem);
    return prectene;
}
} // namespace

// Values read ahead for blocks of days are those read one by one: more days than one block, an
// old plain "-1" lucidity, a day without a password's cipher.
void TestCtenarDeniku::predemJakoPostupne()
{
    TProgramovaSlozka slozka(QStringLiteral("Jana"), QStringLiteral("heslo"));
    const TRelace& relace = slozka.Relace();
    // The fixed seed gives the same 40 days on each run. Day 20 is then overwritten with an old
    // plain lucidity and a section whose name and value are not ciphered.
    generovany::Generuj(relace, 40, QDate(2001, 1, 1), 7);
    TProgramovaSlozka::Zapis(relace.CestaDeniku() + QStringLiteral("2001-01-20.sdn"),
                             "[DEN]\r\nPOCET=2\r\n\r\n[" +
                                 Sifruj(relace, QStringLiteral("Starý")).toLatin1() +
                                 "]\r\nLUCIDITA=-1\r\n\r\n[nesifrovany]\r\nOSOBY=Eva\r\n\r\n");
    const TCtenarDeniku ctenar(relace);
    const QStringList postupne = VsechnoPrectene(ctenar, {});
    // These two checks guard the comparisons below: two walks that both lost days, or the old
    // lucidity, would still agree with each other.
    QVERIFY(postupne.size() > 80);
    QVERIFY(postupne.filter(QStringLiteral("Starý -1|")).size() == 1);
    TPredem vse{true, {}};
    for (int klic = 0; klic < kPocetKlicuZazitku; ++klic)
        vse.klice.push_back(TKlicZazitku(klic));
    QCOMPARE(VsechnoPrectene(ctenar, vse), postupne);
    // Only two keys are read ahead here, yet the visitor asks for all of them; the others must
    // still come out right on demand.
    QCOMPARE(VsechnoPrectene(ctenar, {false, {TKlicZazitku::Obsah, TKlicZazitku::Lucidita}}), postupne);
}

// A day that cannot be read stops the visit after every day before it was visited.
void TestCtenarDeniku::necitelnyDenPoPrectenych()
{
    TProgramovaSlozka slozka;
    const TRelace& relace = slozka.Relace();
    generovany::Generuj(relace, 30, QDate(2001, 1, 1));
    // The reader is built while all 30 days are files. A folder then takes the name of day 20, and
    // opening a folder as a file fails.
    const TCtenarDeniku ctenar(relace);
    const QString dvacaty = relace.CestaDeniku() + QStringLiteral("2001-01-20.sdn");
    QVERIFY(QFile::remove(dvacaty));
    QVERIFY(QDir().mkdir(dvacaty));
    QStringList navstivene;
    const TPredem predem{true, {TKlicZazitku::Obsah}};
    const auto navsteva = [&](const TDenDeniku& den) { navstivene.append(den.Kmen()); };
    QVERIFY_THROWS_EXCEPTION(VesnorChyba, ctenar.Projdi(navsteva, {}, predem));
    // Days 1 to 19 come before the failure and must all have been visited, even though values are
    // read ahead. The list lives outside the lambda and so survives the exception.
    QCOMPARE(navstivene.size(), 19);
    QCOMPARE(navstivene.back(), QStringLiteral("2001-01-19"));
}

// The second reader of the cross-check tests must decipher exactly as the program does.
void TestCtenarDeniku::nezavislaSifraSouhlasi()
{
    const QByteArray klic = KodujText1250(QStringLiteral("tajné heslo 1234"));
    // Each plain byte is mixed back into the key, so one wrong step spoils everything after it.
    // The last text repeats one letter 200 times, a byte above 7F in windows-1250, to test a long
    // run.
    for (const QString& text : {QStringLiteral("Sen o moři"), QStringLiteral("\"Noční můra\",Pohádka,,x"),
                                QString(200, QChar(0x17E))}) {
        const QByteArray sifra = Pc1Sifruj(klic, KodujText1250(text));
        std::string otevreny;
        nezavisle::Pc1Desifruj(klic.toStdString(), sifra.toStdString(), otevreny);
        QCOMPARE(QByteArray::fromStdString(otevreny), KodujText1250(text));
    }
}

// No test needs a window, so a main with a core application is enough. The moc file must be
// included after the class, because Q_OBJECT stands in a .cpp file.
QTEST_GUILESS_MAIN(TestCtenarDeniku)
#include "tst_ctenardeniku.moc"

void TestCtenarDeniku::neobvyklyDenJakoObecnyCtenar_data()
{
    PridejRadkyNeobvyklychDnu();
}

// Names, values, lucidity and count of an unusual file are those that the general INI reader
// finds, read ahead in the lanes as well as one by one on demand.
void TestCtenarDeniku::neobvyklyDenJakoObecnyCtenar()
{
    QFETCH(QString, heslo);
    QFETCH(QByteArray, vzor);
    QFETCH(int, zazitku);
    QFETCH(QString, osoby);
    TProgramovaSlozka slozka(QStringLiteral("Jana"), heslo);
    const TRelace& relace = slozka.Relace();
    const QString cesta = relace.CestaDeniku() + QStringLiteral("2008-08-08.sdn");
    UlozDen(relace, QStringLiteral("2008-08-07"), {Zazitek(QStringLiteral("Předtím"))});
    TProgramovaSlozka::Zapis(cesta, SestavDen(relace, vzor));
    const TIniSoubor ini(cesta);
    QStringList ocekavane;
    for (qsizetype s = 0; s < ini.PocetSekci(); ++s) {
        if (JeHlavickaDne(ini.NazevSekce(s)))
            continue;
        ocekavane.append(Desifruj(relace, ini.NazevSekce(s)));
        for (int klic = 0; klic < kPocetKlicuZazitku; ++klic)
            ocekavane.append(Desifruj(relace, ini.Hodnota(s, NazevKlice(TKlicZazitku(klic)))));
        const QStringView lucidita = ini.Hodnota(s, kKlicLucidita);
        const QString kod = lucidita == u"-1" ? QString() : Desifruj(relace, lucidita);
        ocekavane.append(QString::number(KodKategorie(kod).value_or(TZazitekDeniku::kBezKodu)));
    }
    ocekavane.append(QString::number(ini.CtiCislo(kSekceDen, kKlicPocet, 0)));

    TPredem vse{true, {}};
    for (int klic = 0; klic < kPocetKlicuZazitku; ++klic)
        vse.klice.push_back(TKlicZazitku(klic));
    for (const TPredem& predem : {TPredem{}, vse}) {
        QStringList prectene;
        int dnu = 0;
        TCtenarDeniku(relace).Projdi(
            [&](const TDenDeniku& den) {
                if (++dnu == 1)
                    return;
                for (const TZazitekDeniku& z : den.Zazitky()) {
                    prectene.append(z.Nazev());
                    for (int klic = 0; klic < kPocetKlicuZazitku; ++klic)
                        prectene.append(z.Hodnota(TKlicZazitku(klic)));
                    prectene.append(QString::number(z.Lucidita()));
                }
                prectene.append(QString::number(den.Pocet()));
            },
            {}, predem);
        QCOMPARE(dnu, zazitku == 0 && vzor.isEmpty() ? 1 : 2);
        if (dnu == 2) {
            QCOMPARE(prectene, ocekavane);
            QCOMPARE(prectene.size(), zazitku * (kPocetKlicuZazitku + 2) + 1);
            if (zazitku > 0)
                QCOMPARE(prectene[1 + int(TKlicZazitku::Osoby)], osoby);
        }
    }
}
