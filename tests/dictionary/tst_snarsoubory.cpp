/*
 * Writes small dream-dictionary files into a scratch folder and checks what the reader makes of
 * them, from a single line up to a merged list of entries. RozdelRadekSnare, RadkySnare and the
 * two upper-case functions are fed strings directly, while NactiPismeno and NactiVerziSnare get
 * the Program() of a TSlozkaSnare that the test has filled beforehand. Each test that needs files
 * builds its own TSlozkaSnare, so no data passes from one test to another. Entry lists are
 * compared as short text made by Popis.
 */
#include "dictionary/SnarSoubory.h"
#include "SlozkaSnare.h"
#include "storage/VesnorChyba.h"

#include <QTest>

namespace {
// An entry list written short: "name: qualifier/meaning/source | …" per entry.
QStringList Popis(const TSnarSeznam& seznam)
{
    // Each entry becomes one string, for example "Pes: a/b/c | d/e/f" for two meanings. Empty
    // fields keep their slashes, so an entry with one wholly empty meaning and no name reads ":
    // //".
    QStringList popis;
    for (qsizetype k = 0; k < seznam.Pocet(); ++k) {
        const RSnar& h = seznam.Heslo(k);
        QStringList vyznamy;
        for (int i = 0; i < h.Pocet; ++i)
            vyznamy.append(h.Upresneni[i] + QLatin1Char('/') + h.Vyznam[i] + QLatin1Char('/') + h.Zdroj[i]);
        popis.append(seznam.Nazvy()[k] + QStringLiteral(": ") + vyznamy.join(QStringLiteral(" | ")));
        // Lists longer than Pocet would print as if they were right, since the loop above stops at
        // Pocet. The extra string makes the result longer than expected, so the comparison fails.
        if (h.Pocet != h.Vyznam.size() || h.Upresneni.size() != h.Pocet || h.Zdroj.size() != h.Pocet)
            popis.append(QStringLiteral("<nesouhlasí počet>"));
    }
    return popis;
}
} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name with "_data" first
// to get its rows. A new test therefore needs no registration, but the two names must stay in
// step.
class TestSnarSoubory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rozdelRadek_data()
    {
        QTest::addColumn<QString>("radek");
        QTest::addColumn<QStringList>("pole"); // full name, name, qualifier, meaning, source

        QTest::newRow("úplný") << "Pes;vidět;věrnost;Sbírka;"
                               << QStringList{"Pes", "Pes", "vidět", "věrnost", "Sbírka"};
        // The fourth semicolon closes the source, and whatever follows it is ignored.
        QTest::newRow("za čtvrtým středníkem nic")
            << "Pes;a;b;c;navíc;x" << QStringList{"Pes", "Pes", "a", "b", "c"};
        // A field counts only when a semicolon closes it. Here "c" has none after it, so the
        // source is empty; in the next row "b" is lost the same way, and a line with no semicolon
        // yields no name either.
        QTest::newRow("bez posledního středníku") << "Pes;a;b;c" << QStringList{"Pes", "Pes", "a", "b", ""};
        QTest::newRow("bez třetího") << "Pes;a;b" << QStringList{"Pes", "Pes", "a", "", ""};
        QTest::newRow("bez středníku") << "Pes a kočka" << QStringList{"", "", "", "", ""};
        QTest::newRow("prázdný") << "" << QStringList{"", "", "", "", ""};
        // A semicolon cannot stand inside a field, so the meaning spells it as two commas: "jde o
        // to,, co,," is read as "jde o to; co;".
        QTest::newRow("dvě čárky jsou středník")
            << "P;;jde o to,, co,,;z;" << QStringList{"P", "P", "", "jde o to; co;", "z"};
        // Pairs are taken from the left: the first two commas become the semicolon and the third
        // stays, giving "a;,b".
        QTest::newRow("tři čárky") << "P;;a,,,b;z;" << QStringList{"P", "P", "", "a;,b", "z"};
        // The replacement must stay limited to the meaning; the name, the qualifier and the source
        // keep their double commas.
        QTest::newRow("čárky jen ve významu")
            << "P,,Q;u,,v;w;z,,;" << QStringList{"P,,Q", "P,,Q", "u,,v", "w", "z,,"};
        QTest::newRow("mezery zůstávají")
            << " Pes ; a ; b ; c ;" << QStringList{" Pes ", " Pes ", " a ", " b ", " c "};
        // The 40-character name is kept whole in celyNazev but cut to 30 in nazev. Of the three
        // 60-character fields the qualifier and the source are cut to 50, and the meaning keeps
        // its full length.
        const QString dlouhy = QString(40, QLatin1Char('n'));
        const QString pole60 = QString(60, QLatin1Char('u'));
        QTest::newRow("délky") << dlouhy + ";" + pole60 + ";" + pole60 + ";" + pole60 + ";"
                               << QStringList{dlouhy, dlouhy.left(30), pole60.left(50), pole60,
                                              pole60.left(50)};
    }
    void rozdelRadek()
    {
        QFETCH(QString, radek);
        QFETCH(QStringList, pole);
        const TRadekSnare r = RozdelRadekSnare(radek);
        QCOMPARE((QStringList{r.celyNazev, r.nazev, r.upresneni, r.vyznam, r.zdroj}), pole);
    }

    // CR LF counts as one line end, and a lone CR or a lone LF as one each. LF CR is thus two ends
    // with an empty line between them. An end closes a line and does not open another: "a\r\n"
    // gives one line, "a\r\n\r\n" gives "a" and an empty one.
    void radky_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("radky");
        QTest::newRow("CR LF") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::newRow("bez konce") << "a\r\nb" << QStringList{"a", "b"};
        QTest::newRow("samotné CR a LF") << "a\rb\nc" << QStringList{"a", "b", "c"};
        QTest::newRow("LF CR jsou dva konce") << "a\n\rb" << QStringList{"a", "", "b"};
        QTest::newRow("prázdný řádek na konci") << "a\r\n\r\n" << QStringList{"a", ""};
        QTest::newRow("prázdný soubor") << "" << QStringList{};
    }
    void radky()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, radky);
        QStringList prectene;
        for (const QStringView r : RadkySnare(text))
            prectene.append(r.toString());
        QCOMPARE(prectene, radky);
    }

    // Lines join into one entry only while the same name, compared with case, repeats on
    // neighbouring lines. A name that returns after another one starts a new entry.
    void nactiPismeno_data()
    {
        QTest::addColumn<QStringList>("radky");
        QTest::addColumn<QStringList>("hesla");

        QTest::newRow("stejné jméno za sebou je jedno heslo")
            << QStringList{"Pes;a;b;c;", "Pes;d;e;f;", "Kočka;g;h;i;"}
            << QStringList{"Pes: a/b/c | d/e/f", "Kočka: g/h/i"};
        QTest::newRow("opakované jméno jinde je další heslo")
            << QStringList{"Pes;a;b;c;", "Kočka;d;e;f;", "Pes;g;h;i;"}
            << QStringList{"Pes: a/b/c", "Kočka: d/e/f", "Pes: g/h/i"};
        QTest::newRow("velikost písmen rozlišuje hesla")
            << QStringList{"Pes;a;b;c;", "pes;d;e;f;"} << QStringList{"Pes: a/b/c", "pes: d/e/f"};
        // "nic" and the empty line both have an empty name, so they are neighbours with equal
        // names and join into one nameless entry with two empty meanings.
        QTest::newRow("řádek bez středníku") << QStringList{"Pes;a;b;c;", "nic", "", "Sova;x;y;z;"}
                                             << QStringList{"Pes: a/b/c", ": // | //", "Sova: x/y/z"};
        // An empty name on the very first line must still open an entry; it may not be taken for
        // "no entry started yet".
        QTest::newRow("prázdný první řádek je heslo")
            << QStringList{"", "Pes;a;b;c"} << QStringList{": //", "Pes: a/b/"};
        QTest::newRow("prázdný soubor") << QStringList{} << QStringList{};
    }
    void nactiPismeno()
    {
        QFETCH(QStringList, radky);
        QFETCH(QStringList, hesla);
        TSlozkaSnare slozka;
        slozka.ZapisPismeno('P', radky);
        const std::optional<TSnarSeznam> seznam = NactiPismeno(slozka.Program(), QLatin1Char('P'));
        // The optional holds a list even for an empty file, which differs from a missing file,
        // where it holds nothing.
        QVERIFY(seznam);
        QCOMPARE(Popis(*seznam), hesla);
        // The wording does not bend with the number: the rows give 0, 2 and 3 entries and expect
        // the same noun form.
        QCOMPARE(TextPoctuSnare(seznam->Pocet()), QStringLiteral("Nalezeno %1 zážitků.").arg(hesla.size()));
    }

    void nactiPismenoOrezavaJenHeslo()
    {
        TSlozkaSnare slozka;
        const QString jmeno = QStringLiteral("Předlouhé jméno hesla ve snáři, čtyřicet");
        // Guards the test's own data: the name has to be longer than 30 characters, or the cut
        // checked below would prove nothing.
        QCOMPARE(jmeno.size(), 40);
        slozka.ZapisPismeno('P', {jmeno + QStringLiteral(";a;b;c;")});
        const std::optional<TSnarSeznam> seznam = NactiPismeno(slozka.Program(), QLatin1Char('P'));
        QVERIFY(seznam);
        QCOMPARE(seznam->Nazvy(), QStringList{jmeno});
        QCOMPARE(seznam->Heslo(0).Nazev, jmeno.left(30));
    }

    // Covers both ways to have no letter file: the folder holds another letter, or no dictionary
    // file was written at all.
    void chybejiciPismenoNicNevraci()
    {
        TSlozkaSnare slozka;
        slozka.ZapisPismeno('A', {"Auto;;jízda;;"});
        QVERIFY(!NactiPismeno(slozka.Program(), QLatin1Char('B')));
        TSlozkaSnare bezSnare;
        QVERIFY(!NactiPismeno(bezSnare.Program(), QLatin1Char('A')));
    }

    // Browsing lists every entry of a long letter file, not only a first part of it.
    void dlouhySouborNeztraciHesla()
    {
        TSlozkaSnare slozka;
        QStringList radky;
        // Odd numbers get a second line, so 2600 names take 3900 lines. The last entry, 2599, is
        // odd and has two meanings; 2598 is even and has one.
        for (int i = 0; i < 2600; ++i) {
            radky.append(QStringLiteral("Heslo %1;;první;;").arg(i));
            if (i % 2)
                radky.append(QStringLiteral("Heslo %1;;druhý;;").arg(i));
        }
        slozka.ZapisPismeno('H', radky);
        const std::optional<TSnarSeznam> seznam = NactiPismeno(slozka.Program(), QLatin1Char('H'));
        QVERIFY(seznam);
        QCOMPARE(seznam->Pocet(), 2600);
        QCOMPARE(seznam->Nazvy().constLast(), QStringLiteral("Heslo 2599"));
        QCOMPARE(seznam->Heslo(2599).Vyznam, (QStringList{"první", "druhý"}));
        QCOMPARE(seznam->Heslo(2598).Pocet, 1);
    }

    // The bytes C3 A1 would be "á" in UTF-8 but must come out as the two Windows-1250 characters
    // "Ă" and "ˇ", so the reader may not guess the encoding. The file is written as raw bytes to
    // keep both this and the mixed line ends exact.
    void kodovani1250()
    {
        TSlozkaSnare slozka;
        // "Čáp;být;Štěstí ,, radost;Sbírka;" in Windows-1250 bytes, a lone LF and a UTF-8 look-alike.
        TProgramovaSlozka::Zapis(
            slozka.Cesta(QStringLiteral("snar/snarC.txt")),
            "\xC8\xE1p;b\xFDt;\x8A\x74\xECst\xED ,, radost;Sb\xEDrka;\nCh\xE1ta;;\xC3\xA1;;\r\n");
        const std::optional<TSnarSeznam> seznam = NactiPismeno(slozka.Program(), QLatin1Char('C'));
        QVERIFY(seznam);
        QCOMPARE(Popis(*seznam), (QStringList{"Čáp: být/Štěstí ; radost/Sbírka", "Cháta: /Ăˇ/"}));
    }

    // The folder and the files are found whichever way their names are spelled.
    void nazvySlozkyASouboru_data()
    {
        QTest::addColumn<QString>("soubor");
        QTest::newRow("snar/snarA.txt") << "snar/snarA.txt";
        QTest::newRow("Snar/snarA.txt") << "Snar/snarA.txt";
        QTest::newRow("SNAR/SNARA.TXT") << "SNAR/SNARA.TXT";
        QTest::newRow("Snar/Snara.txt") << "Snar/Snara.txt";
    }
    void nazvySlozkyASouboru()
    {
        QFETCH(QString, soubor);
        TSlozkaSnare slozka;
        slozka.ZapisSoubor(soubor, {"Auto;;jízda;;"});
        // The version file goes into the same folder as the letter file, with its name in
        // capitals, so one row checks both lookups against the same folder spelling.
        slozka.ZapisSoubor(QFileInfo(soubor).path() + QStringLiteral("/VERZE"), {"3", "Jaro", "1.3.2026"});
        const std::optional<TSnarSeznam> seznam = NactiPismeno(slozka.Program(), QLatin1Char('A'));
        QVERIFY(seznam);
        QCOMPARE(seznam->Nazvy(), QStringList{"Auto"});
        QCOMPARE(NactiVerziSnare(slozka.Program()).SnarVerzeCislo, 3);
    }

    // Two spellings side by side: the installer's own spelling wins.
    void dveSpelovaniNajdouJedno()
    {
        // Each file holds a different entry, so the name that comes back tells which one was
        // opened. The exact spelling has to win over both a different folder and a different file
        // name. They are three separate files only where the file system distinguishes case.
        TSlozkaSnare slozka;
        slozka.ZapisSoubor(QStringLiteral("Snar/snarA.txt"), {"Velká;;složka;;"});
        slozka.ZapisSoubor(QStringLiteral("snar/snara.txt"), {"malé;;písmeno;;"});
        slozka.ZapisSoubor(QStringLiteral("snar/snarA.txt"), {"Auto;;jízda;;"});
        const std::optional<TSnarSeznam> seznam = NactiPismeno(slozka.Program(), QLatin1Char('A'));
        QVERIFY(seznam);
        QCOMPARE(seznam->Nazvy(), QStringList{"Auto"});
    }

    void verze_data()
    {
        QTest::addColumn<QByteArray>("obsah");
        QTest::addColumn<int>("cislo");
        QTest::addColumn<QString>("nazev");
        QTest::addColumn<QString>("datum");
        // The lines are number, name and date; the fourth line is ignored.
        QTest::newRow("úplná") << QByteArray("12\r\nJarn\xED vyd\xE1n\xED\r\n1.3.2026\r\ndal\xA8\xED\r\n")
                               << 12 << "Jarní vydání"
                               << "1.3.2026";
        QTest::newRow("jen číslo") << QByteArray("7\r\n") << 7 << ""
                                   << "";
        QTest::newRow("bez data") << QByteArray("-7\nN\xE1zev") << -7 << "Název"
                                  << "";
        // When the first line is not a plain number, the name and the date are dropped too,
        // although both are present. The rows below treat a leading space and the "$" form as no
        // number.
        QTest::newRow("číslo není číslo") << QByteArray("sedm\r\nN\r\nD\r\n") << 0 << ""
                                          << "";
        QTest::newRow("mezera u čísla") << QByteArray(" 7\r\nN\r\nD\r\n") << 0 << ""
                                        << "";
        QTest::newRow("šestnáctkově") << QByteArray("$10\r\nN\r\nD\r\n") << 0 << ""
                                      << "";
        // One more than the largest 32-bit signed integer: it has to be refused, not wrapped round
        // to a negative number.
        QTest::newRow("mimo rozsah") << QByteArray("2147483648\r\nN\r\nD\r\n") << 0 << ""
                                     << "";
        QTest::newRow("prázdná") << QByteArray() << 0 << ""
                                 << "";
    }
    void verze()
    {
        QFETCH(QByteArray, obsah);
        TSlozkaSnare slozka;
        TProgramovaSlozka::Zapis(slozka.Cesta(QStringLiteral("snar/verze")), obsah);
        const TVerzeSnare verze = NactiVerziSnare(slozka.Program());
        QTEST(verze.SnarVerzeCislo, "cislo");
        QTEST(verze.SnarVerzeNazev, "nazev");
        QTEST(verze.SnarVerzeDatum, "datum");
    }

    void chybejiciVerze()
    {
        TSlozkaSnare slozka;
        // A missing file gives the same result as a default-built TVerzeSnare, with no error
        // raised.
        QCOMPARE(NactiVerziSnare(slozka.Program()), TVerzeSnare{});
    }

    void sloucitVysledky()
    {
        // Every entry carries the same Nazev "x", while the names given to Pridej differ. Merging
        // by Nazev would leave one entry instead of three, so the test pins it to the list's
        // names.
        const auto heslo = [](const QString& vyznam) {
            RSnar h;
            h.Nazev = QStringLiteral("x");
            h.PridejVyznam(QStringLiteral("u"), vyznam, QStringLiteral("z"));
            return h;
        };
        TSnarSeznam seznam;
        seznam.Pridej(QStringLiteral("Pes"), heslo(QStringLiteral("1")));
        seznam.Pridej(QStringLiteral("Pes"), heslo(QStringLiteral("2")));
        seznam.Pridej(QStringLiteral("pes"), heslo(QStringLiteral("3")));
        seznam.Pridej(QStringLiteral("Pes"), heslo(QStringLiteral("4")));
        seznam.Pridej(QStringLiteral("Pes"), heslo(QStringLiteral("5")));
        seznam.Pridej(QStringLiteral("Pes"), heslo(QStringLiteral("6")));
        // Only neighbours with the same name merge: "pes" separates the first two "Pes" from the
        // last three. The run of three shows that a merged entry goes on taking in the next one.
        seznam.SloucitVysledky();
        QCOMPARE(Popis(seznam),
                 (QStringList{"Pes: u/1/z | u/2/z", "pes: u/3/z", "Pes: u/4/z | u/5/z | u/6/z"}));
    }

    void velkaPismena_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cela");  // pattern search
        QTest::addColumn<QString>("ascii"); // search window
        QTest::newRow("ascii") << "pes a Kočka"
                               << "PES A KOČKA"
                               << "PES A KOčKA";
        // The ASCII version raises a to z and leaves accented letters alone, so "čert" becomes
        // "čERT".
        QTest::newRow("česká") << "čert žába ďábel ňouma ťuk"
                               << "ČERT ŽÁBA ĎÁBEL ŇOUMA ŤUK"
                               << "čERT žáBA ďáBEL ňOUMA ťUK";
        // Full Unicode rules would turn "ß" into two letters and "µ" into a Greek capital that
        // Windows-1250 lacks, so both stay as they are.
        QTest::newRow("ostrá s a mí zůstávají") << "ß µ ü ł"
                                                << "ß µ Ü Ł"
                                                << "ß µ ü ł";
    }
    void velkaPismena()
    {
        QFETCH(QString, text);
        QTEST(VelkaPismena1250(text), "cela");
        QTEST(VelkaAscii(text), "ascii");
    }
};

// Builds a main without a GUI application. The .moc include below is needed because the Q_OBJECT
// class is defined in this source file.
QTEST_GUILESS_MAIN(TestSnarSoubory)
#include "tst_snarsoubory.moc"
