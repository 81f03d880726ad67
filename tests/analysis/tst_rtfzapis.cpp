#include "analysis/Dokument.h"
#include "analysis/RtfZapis.h"

#include <QTest>

class TestRtfZapis : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void znakyMimoAscii_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("rtf");
        QTest::newRow("ascii") << QStringLiteral("Sen 1") << QByteArray("Sen 1");
        QTest::newRow("zvlastni znaky RTF") << QStringLiteral("a\\b{c}") << QByteArray("a\\\\b\\{c\\}");
        QTest::newRow("tabulator a zalomeni") << QStringLiteral("a\tb\nc") << QByteArray("a\\tab b\\line c");
        // A space that follows another one gets an empty group in front of it, so two spaces
        // become " {} " and no two stand side by side in the file.
        QTest::newRow("vice mezer") << QStringLiteral("  a  b ") << QByteArray(" {} a {} b ");
        // Control characters turn into spaces and then follow the rule for repeated ones: the last
        // two characters give " {} ".
        QTest::newRow("ridici znaky") << QString::fromUtf16(u"a\u0001b\u007F\u0002") << QByteArray("a b {} ");
        QTest::newRow("cestina") << QStringLiteral("čŘž") << QByteArray("\\u269\\'e8\\u344\\'d8\\u382\\'9e");
        QTest::newRow("euro a nezlomitelna mezera")
            << QStringLiteral("€\u00A0§") << QByteArray("\\u8364\\'80\\u160\\'a0\\u167\\'a7");
        // Beyond the code page: only the Unicode form carries it, "?" for old readers.
        QTest::newRow("cinsky znak") << QStringLiteral("中") << QByteArray("\\u20013?");
        // RTF numbers are signed 16-bit, so the character goes out as two surrogates: 0xD83D is
        // 55357, minus 65536 gives -10179, and 0xDE00 gives -8704. Each has its own "?".
        QTest::newRow("znak mimo BMP") << QStringLiteral("😀") << QByteArray("\\u-10179?\\u-8704?");
    }
    void znakyMimoAscii()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, rtf);
        QByteArray vysledek;
        PridejRtfText(vysledek, text);
        QCOMPARE(vysledek, rtf);
    }

    // Long texts take the characters several at once where they can: the result is that of the
    // same text written one character at a time, wherever a special one falls.
    void dlouhyTextJakoPoZnacich()
    {
        const QString abeceda =
            QString::fromUtf16(u"ab Z09~!  \\{}\t\n\r\u0001\u007F\u0080čŘ€\u00A0中\uFFFD😀");
        quint32 nahoda = 12345;
        for (int n = 0; n < 3000; ++n) {
            QString text;
            const int delka = n % 41;
            for (int i = 0; i < delka; ++i) {
                nahoda = nahoda * 1103515245u + 12345u;
                // Mostly plain letters, so that runs of eight occur and end anywhere.
                const quint32 vyber = (nahoda >> 16) % 64;
                text += vyber < 40 ? QChar(u'a' + char16_t(vyber % 26)) : abeceda[vyber % abeceda.size()];
            }
            for (const QByteArray& pred : {QByteArray(), QByteArray("x "), QByteArray("x")}) {
                QByteArray naraz = pred;
                PridejRtfText(naraz, text);
                QByteArray poZnacich = pred;
                for (const QChar znak : text)
                    PridejRtfText(poZnacich, QStringView(&znak, 1));
                QCOMPARE(naraz, poZnacich);
            }
        }
    }

    // One paragraph of every sort in one file: centred title, mixed bold and plain runs, empty
    // line, bullet and first-line indent.
    void celyDokument()
    {
        TDokument dokument;
        dokument.odstavce.push_back(
            Odstavec(QStringLiteral("05.03.2008 - Let"), 10, true, TZarovnani::Nastred));
        TOdstavec kategorie = Odstavec(QStringLiteral("Lucidita:"), 8, true);
        kategorie.useky.push_back(TUsek{QStringLiteral(" Úplná"), false, std::nullopt});
        dokument.odstavce.push_back(kategorie);
        dokument.odstavce.push_back(PrazdnyOdstavec());
        TOdstavec polozka = Odstavec(QStringLiteral("Eva"));
        polozka.odrazka = true;
        dokument.odstavce.push_back(polozka);
        TOdstavec radek = Odstavec(QStringLiteral("Text"));
        // Indents are written in twentieths of a point, so 10 becomes \fi200; font sizes are in
        // half-points, so 10 becomes \fs20 and the default of 8 becomes \fs16.
        radek.odsazeni = 10;
        dokument.odstavce.push_back(radek);

        const QByteArray ocekavane =
            "{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1029\\uc1\r\n"
            "{\\fonttbl{\\f0\\fswiss\\fcharset238 Tahoma;}}\r\n"
            "{\\*\\listtable{\\list\\listtemplateid1\\listsimple"
            "{\\listlevel\\levelnfc23\\leveljc0\\levelfollow0\\levelstartat1\\levelindent0"
            "{\\leveltext\\'01\\u8226\\'95;}{\\levelnumbers;}\\fi-360\\li360}"
            "{\\listname ;}\\listid1}}\r\n"
            "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}\r\n"
            "\\viewkind4\r\n"
            "\\pard\\plain\\qc\\fs20 {\\b 05.03.2008 - Let}\\par\r\n"
            "\\pard\\plain\\fs16 {\\b Lucidita:} \\u218\\'dapln\\u225\\'e1\\par\r\n"
            "\\pard\\plain\\fs16 \\par\r\n"
            "\\pard\\plain\\ls1\\li360\\fi-360\\fs16 {\\listtext\\u8226\\'95\\tab}Eva\\par\r\n"
            "\\pard\\plain\\fi200\\fs16 Text\\par\r\n"
            "}\r\n";
        QCOMPARE(DoRtf(dokument), ocekavane);
    }

    // A picture follows the paragraph's text after a line break, as hex digits in lines of 64
    // bytes, shown at most 160 × 120 pixels (15 twips each) and never enlarged.
    void obrazekVOdstavci_data()
    {
        QTest::addColumn<int>("sirka");
        QTest::addColumn<int>("vyska");
        QTest::addColumn<int>("cilSirka");
        QTest::addColumn<int>("cilVyska");
        QTest::newRow("maly") << 4 << 3 << 60 << 45;
        QTest::newRow("siroky") << 640 << 120 << 2400 << 450;
        QTest::newRow("vysoky") << 100 << 600 << 300 << 1800;
    }
    void obrazekVOdstavci()
    {
        QFETCH(int, sirka);
        QFETCH(int, vyska);
        QFETCH(int, cilSirka);
        QFETCH(int, cilVyska);
        TOdstavec odstavec = Odstavec(QStringLiteral("Strom"));
        odstavec.odrazka = true;
        const QByteArray png = QByteArray(100, 'x');
        odstavec.obrazek = TObrazek{png, sirka, vyska};
        TRtfZapis zapis;
        zapis.Pridej(odstavec);
        const QByteArray rtf = zapis.Dokonci();
        const QByteArray hex = png.toHex();
        const QByteArray ocekavany = "{\\listtext\\u8226\\'95\\tab}Strom\\line {\\pict\\pngblip\\picw" +
                                     QByteArray::number(sirka) + "\\pich" + QByteArray::number(vyska) +
                                     "\\picwgoal" + QByteArray::number(cilSirka) + "\\pichgoal" +
                                     QByteArray::number(cilVyska) + "\r\n" + hex.left(128) + "\r\n" +
                                     hex.mid(128) + "\r\n}\\par\r\n";
        QVERIFY2(rtf.contains(ocekavany), rtf.constData());
    }

    void rozmeryPng()
    {
        const QByteArray hlavicka = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000001400000000a");
        const std::optional<TObrazek> obrazek = TObrazek::ZPng(hlavicka);
        QVERIFY(obrazek);
        QCOMPARE(obrazek->sirka, 320);
        QCOMPARE(obrazek->vyska, 10);
        QCOMPARE(obrazek->Zmensenina(), std::make_pair(160, 5));
        QVERIFY(!TObrazek::ZPng(hlavicka.left(20)));
        QVERIFY(!TObrazek::ZPng(QByteArray("GIF89a") + hlavicka.mid(6)));
    }

    // The colour table lists each colour once, in order of use; index 0 stays the default.
    void tabulkaBarev()
    {
        const TBarva stribrna{192, 192, 192};
        const TBarva cervena{200, 0, 0};
        TDokument dokument;
        TOdstavec odstavec;
        // The third run repeats the first colour and must refer to \cf1 again instead of adding a
        // third entry.
        odstavec.useky = {TUsek{QStringLiteral("a"), false, stribrna},
                          TUsek{QStringLiteral("b"), true, cervena},
                          TUsek{QStringLiteral("c"), false, stribrna}};
        dokument.odstavce.push_back(odstavec);
        const QByteArray rtf = DoRtf(dokument);
        QVERIFY(rtf.contains("{\\colortbl;\\red192\\green192\\blue192;\\red200\\green0\\blue0;}"));
        QVERIFY(rtf.contains("{\\cf1 a}{\\b\\cf2 b}{\\cf1 c}\\par"));
        // The list table belongs to documents with bullets, and this one has none.
        QVERIFY(!rtf.contains("listtable"));
    }

    // A colour table too long for the room kept in front of the text still comes first, whole.
    void dlouhaHlavicka()
    {
        TDokument dokument;
        TOdstavec odstavec;
        QByteArray tabulka = "{\\colortbl;";
        // The red part differs in each run, so a hundred entries are needed. Numbering starts at
        // 1, which is why the last run, with red 99, ends as \cf100.
        for (int i = 0; i < 100; ++i) {
            odstavec.useky.push_back(TUsek{QStringLiteral("x"), false, TBarva{i, 100, 200}});
            tabulka += "\\red" + QByteArray::number(i) + "\\green100\\blue200;";
        }
        dokument.odstavce.push_back(odstavec);
        const QByteArray rtf = DoRtf(dokument);
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1250"));
        QVERIFY(rtf.contains(QByteArray(tabulka + "}\r\n\\viewkind4\r\n\\pard\\plain\\fs16 {\\cf1 x}")));
        QVERIFY(rtf.endsWith("{\\cf100 x}\\par\r\n}\r\n"));
    }

    // Adding the text in parts gives the same file as the whole document at once.
    void poCastech()
    {
        TDokument prvni;
        prvni.odstavce.push_back(Odstavec(QStringLiteral("jedna"), 10, true));
        TDokument druhy;
        TOdstavec odrazka = Odstavec(QStringLiteral("dvě"));
        odrazka.odrazka = true;
        // The bullet comes only with the second part, yet its list table belongs in the header in
        // front of the first part, so the header cannot be settled before Dokonci().
        druhy.odstavce.push_back(odrazka);

        TRtfZapis zapis;
        zapis.Pridej(prvni);
        zapis.Pridej(druhy);
        TDokument cely = prvni;
        cely.Pripoj(druhy);
        QCOMPARE(zapis.Dokonci(), DoRtf(cely));
        // The writer starts afresh after finishing.
        QCOMPARE(zapis.Dokonci(), DoRtf(TDokument()));
    }

    void prostyText()
    {
        TDokument dokument;
        dokument.odstavce.push_back(Odstavec(QStringLiteral("Nadpis"), 10, true, TZarovnani::Nastred));
        dokument.odstavce.push_back(PrazdnyOdstavec());
        TOdstavec odrazka = Odstavec(QStringLiteral("Eva"));
        odrazka.odrazka = true;
        dokument.odstavce.push_back(odrazka);
        // A paragraph ends with a line break even when it is empty or last, and a bullet is
        // written as a character with a space; bold and centring leave no trace.
        QCOMPARE(dokument.ProstyText(), QStringLiteral("Nadpis\n\n• Eva\n"));
    }
};

QTEST_GUILESS_MAIN(TestRtfZapis)
#include "tst_rtfzapis.moc"
