#include "NeobvykleDny.h"
#include "ProgramovaSlozka.h"
#include "SelhaniDisku.h"
#include "storage/DenniSoubor.h"
#include "storage/IniSoubor.h"
#include "storage/OddelenySeznam.h"
#include "storage/VesnorChyba.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

namespace {
// Accented letters are single bytes as in Windows-1250, so á is E1 and ž is 9E. The literal is
// broken after E1 because the d of "dka" is a hexadecimal digit and would be swallowed by the
// escape. The second record has no values, so it is only a section header and an empty line.
const QByteArray kVzorovyDen =
    "[DEN]\r\nPOCET=2\r\n\r\n[Let nad lesem]\r\nLUCIDITA=2\r\nZANRY=Poh\xE1"
    "dka,\"No\xE8n\xED m\xF9ra\"\r\nOSOBY=Adam,Eva\r\nOBSAH=\"Obsah z\xE1\x9Eitku\",,Konec\r\n\r\n"
    "[Z\xE1\x9Eitek 2]\r\n\r\n";

TZaznam LetNadLesem()
{
    TZaznam zaznam;
    zaznam.nazev = QStringLiteral("Let nad lesem");
    zaznam.kategorie = 2;
    // The genre with a space must be quoted in the file, while the plain one stays bare.
    zaznam.zanry = {QStringLiteral("Pohádka"), QStringLiteral("Noční můra")};
    zaznam.osoby = {QStringLiteral("Adam"), QStringLiteral("Eva")};
    // The empty middle item must not get lost: it shows up in the file as two commas in a row.
    zaznam.obsah = {QStringLiteral("Obsah zážitku"), QString(), QStringLiteral("Konec")};
    return zaznam;
}

// Sets nothing but the name, so the record is saved without a single key and must compare equal
// after such a section is read.
TZaznam Prazdny(const QString& nazev)
{
    TZaznam zaznam;
    zaznam.nazev = nazev;
    return zaznam;
}

// This runs before main, where an exception from RozeberDatum would end the program before any
// test starts, so the text must be a real day.
const TDatumDne kDen = RozeberDatum(QStringLiteral("2010-02-13"));
} // namespace

namespace {
// The items as TPolozkySeznamu hands them out, one at a time.
QStringList PolozkyPoJedne(const QString& text)
{
    QStringList polozky;
    TPolozkySeznamu seznam(text);
    for (QStringView polozka; seznam.Dalsi(polozka);)
        polozky.append(polozka.toString());
    return polozky;
}
} // namespace

class TestDenniSoubor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rozeberDatum_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kmen");
        QTest::addColumn<QString>("zobrazeni");
        QTest::addColumn<QString>("mesic");
        // Missing leading zeros are accepted and filled in: 2010-2-3 gives the stem 2010-02-03,
        // which keeps stems equal in length and sortable as text.
        QTest::newRow("bez nul") << "2010-2-3"
                                 << "2010-02-03"
                                 << "03.02.2010"
                                 << "únor";
        QTest::newRow("kmen souboru") << "1999-12-31"
                                      << "1999-12-31"
                                      << "31.12.1999"
                                      << "prosinec";
        // 2024 is a leap year, so 29 February must pass, while the next table refuses 30 February.
        QTest::newRow("prestupny den") << "2024-02-29"
                                       << "2024-02-29"
                                       << "29.02.2024"
                                       << "únor";
    }
    void rozeberDatum()
    {
        QFETCH(QString, text);
        const TDatumDne datum = RozeberDatum(text);
        QTEST(datum.kmen, "kmen");
        QTEST(datum.zobrazeni, "zobrazeni");
        QTEST(datum.nazevMesice, "mesic");
        // The date value is checked against the stem itself, so swapped day and month in either of
        // them would show.
        QCOMPARE(datum.datum, QDate::fromString(datum.kmen, QStringLiteral("yyyy-MM-dd")));
    }

    void neplatneDatumJeChyba_data()
    {
        QTest::addColumn<QString>("text");
        // Covers days and months that do not exist, letters, a missing part and the empty text.
        // The space in "2010- 1-01" and the sign in "2010-+1-01" are there because a lenient
        // number parser would accept both. QDate knows no year 0.
        for (const char* text : {"2010-02-30", "2010-13-01", "abcd-01-01", "2010-01", "", "2010-1x-01",
                                 "2010- 1-01", "2010-+1-01", "0000-01-01"})
            QTest::newRow(text) << QString::fromLatin1(text);
    }
    void neplatneDatumJeChyba()
    {
        QFETCH(QString, text);
        QVERIFY_THROWS_EXCEPTION(VesnorChyba, RozeberDatum(text));
    }

    void oddelenySeznam_data()
    {
        QTest::addColumn<QStringList>("polozky");
        QTest::addColumn<QString>("text");
        QTest::newRow("mezera v uvozovkach")
            << QStringList{"Pohádka", "Noční můra", "Sci-fi"} << "Pohádka,\"Noční můra\",Sci-fi";
        QTest::newRow("jedna prazdna") << QStringList{""} << "\"\"";
        QTest::newRow("prazdny seznam") << QStringList{} << "";
        QTest::newRow("prazdna uprostred a na konci") << QStringList{"a", "", "b", ""} << "a,,b,";
        QTest::newRow("uvozovka a carka")
            << QStringList{"řekl \"ne\"", "a,b"} << "\"řekl \"\"ne\"\"\",\"a,b\"";
        QTest::newRow("mezery na okrajich") << QStringList{" odsazeno ", "x"} << "\" odsazeno \",x";
    }
    void oddelenySeznam()
    {
        QFETCH(QStringList, polozky);
        QFETCH(QString, text);
        QCOMPARE(SpojSeznam(polozky), text);
        QCOMPARE(RozdelSeznam(text), polozky);
        QCOMPARE(PolozkyPoJedne(text), polozky);
    }

    void cteniRucneZapsanehoSeznamu_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("polozky");
        QTest::newRow("bez uvozovek deli i mezera")
            << "Pohádka,Noční můra,Sci-fi" << QStringList{"Pohádka", "Noční", "můra", "Sci-fi"};
        QTest::newRow("mezery kolem carek") << "  a , b  " << QStringList{"a", "b"};
        QTest::newRow("neuzavrena uvozovka") << "\"abc" << QStringList{"abc"};
        QTest::newRow("nulovy znak ukonci text")
            << QStringLiteral("a,b") + QChar(0) + QStringLiteral(",c") << QStringList{"a", "b"};
        QTest::newRow("zdvojena uvozovka na konci") << "\"a\"\"" << QStringList{"a\""};
        QTest::newRow("uvozovka uvnitr bez uvozovek") << "a\"b,c" << QStringList{"a\"b", "c"};
        QTest::newRow("carka na konci po uvozovkach") << "\"a b\" ,\t" << QStringList{"a b"};
        QTest::newRow("jen oddelovace") << " \t\r\n" << QStringList{};
        QTest::newRow("text za zavrenou uvozovkou") << "\"a\"b" << QStringList{"a", "b"};
    }
    void cteniRucneZapsanehoSeznamu()
    {
        QFETCH(QString, text);
        QTEST(RozdelSeznam(text), "polozky");
        QTEST(PolozkyPoJedne(text), "polozky");
    }

    void viceradkovyText()
    {
        // CR LF, a lone LF and a lone CR each end one line, and the break at the very end adds no
        // empty line. The expected list is in parentheses because the preprocessor would otherwise
        // split the macro arguments at its commas.
        QCOMPARE(RozdelNaRadky(QStringLiteral("a\r\n\nb\rc\n")), (QStringList{"a", "", "b", "c"}));
        QVERIFY(RozdelNaRadky(QString()).isEmpty());
        // Joining ends every line with CR LF, the last one too, and splitting drops that final
        // break again.
        QCOMPARE(SpojRadky({"a", "", "c"}), QStringLiteral("a\r\n\r\nc\r\n"));
    }

    void vzorovyDenBezHeslaBajtProBajt()
    {
        TProgramovaSlozka program;
        const TRelace& relace = program.Relace();
        // The last argument equals the number of records the day holds once the call is done, and
        // it comes out as POCET: 1 here, 2 after the next save.
        UlozZaznam(relace, kDen, LetNadLesem(), 1);
        UlozZaznam(relace, kDen, Prazdny(QStringLiteral("Zážitek 2")), 2);
        // The path is spelled out instead of taken from CestaDne, so the folder layout and the
        // file name are checked along with the bytes.
        QCOMPARE(
            TProgramovaSlozka::Precti(program.Cesta(QStringLiteral("profily/Jana/szarun/2010-02-13.sdn"))),
            kVzorovyDen);
        QCOMPARE(NactiDen(relace, kDen), (QStringList{"Let nad lesem", "Zážitek 2"}));
        QCOMPARE(NactiZaznam(relace, kDen, QStringLiteral("Let nad lesem")), LetNadLesem());
        QCOMPARE(NactiZaznam(relace, kDen, QStringLiteral("Zážitek 2")),
                 Prazdny(QStringLiteral("Zážitek 2")));
    }

    void sHeslemJsouVsechnyNazvyAHodnotyPismenaAazP()
    {
        TProgramovaSlozka program(QStringLiteral("Jana"), QStringLiteral("tajné"));
        const TRelace& relace = program.Relace();
        TZaznam plny = LetNadLesem();
        plny.oblasti = {QStringLiteral("Les")};
        plny.klicove = {QStringLiteral("let"), QStringLiteral("strom")};
        plny.obrazky = {QStringLiteral("Mapa lesa")};
        // The leading space must survive the round trip, which the final comparison of the whole
        // record checks.
        plny.poznamky = {QStringLiteral(" odsazená poznámka")};
        plny.webId = 1234;
        UlozZaznam(relace, kDen, plny, 1);
        const QString text = QString::fromLatin1(TProgramovaSlozka::Precti(CestaDne(relace, kDen)));
        const QStringList radky = text.split(QStringLiteral("\r\n"));
        // The day header stays readable even with a password; only the names of records and the
        // values are turned into letters from a to p.
        QCOMPARE(radky.mid(0, 3), (QStringList{"[DEN]", "POCET=1", ""}));
        static const QRegularExpression sekce(QStringLiteral("^\\[[a-p]+\\]$"));
        static const QRegularExpression hodnota(QStringLiteral("^[A-Z]+=[a-p]+$"));
        QVERIFY2(sekce.match(radky[3]).hasMatch(), qPrintable(radky[3]));
        // The first four lines are the header, the count, an empty line and the section. Four keys
        // come from LetNadLesem and five from the fields set above. Checking the size first
        // matters, because mid would quietly return fewer lines to the loop below.
        QCOMPARE(radky.size(), 4 + 9 + 2); // nine keys, the empty line, the end
        for (const QString& radek : radky.mid(4, 9))
            QVERIFY2(hodnota.match(radek).hasMatch(), qPrintable(radek));
        QCOMPARE(NactiDen(relace, kDen), QStringList{plny.nazev});
        QCOMPARE(NactiZaznam(relace, kDen, plny.nazev), plny);
    }

    void prazdnaHodnotaOdstraniKlic()
    {
        TProgramovaSlozka program;
        const TRelace& relace = program.Relace();
        UlozZaznam(relace, kDen, LetNadLesem(), 1);
        TZaznam bezObsahu = LetNadLesem();
        bezObsahu.obsah.clear();
        bezObsahu.kategorie = -1;
        // A list with one empty item is not an empty list, so its key stays with two quotes as the
        // value. The cleared list and the category -1 remove their keys instead.
        bezObsahu.zanry = {QString()};
        // Saving under the same name replaces the record, so keys left from the first save must
        // disappear.
        UlozZaznam(relace, kDen, bezObsahu, 1);
        QCOMPARE(
            TProgramovaSlozka::Precti(CestaDne(relace, kDen)),
            QByteArray("[DEN]\r\nPOCET=1\r\n\r\n[Let nad lesem]\r\nZANRY=\"\"\r\nOSOBY=Adam,Eva\r\n\r\n"));
        QCOMPARE(NactiZaznam(relace, kDen, bezObsahu.nazev), bezObsahu);
    }

    void starsiNesifrovanaLuciditaZnamenaZadnou()
    {
        TProgramovaSlozka program(QStringLiteral("Jana"), QStringLiteral("heslo"));
        const TRelace& relace = program.Relace();
        UlozZaznam(relace, kDen, Prazdny(QStringLiteral("Sen")), 1);
        // The section name depends on the password, so it is borrowed from a day saved normally.
        // Line index 3 follows the header, the count and the empty line.
        const QString sekce = QString::fromLatin1(TProgramovaSlozka::Precti(CestaDne(relace, kDen)))
                                  .split(QStringLiteral("\r\n"))[3];
        // The day is rewritten by hand with a plain -1 among encrypted names. That value cannot be
        // encrypted text, which uses only letters from a to p, and must still read as no category.
        TProgramovaSlozka::Zapis(CestaDne(relace, kDen),
                                 "[DEN]\r\nPOCET=1\r\n\r\n" + sekce.toLatin1() + "\r\nLUCIDITA=-1\r\n\r\n");
        QCOMPARE(NactiZaznam(relace, kDen, QStringLiteral("Sen")).kategorie, -1);
    }

    void mazaniPrejmenovaniADen()
    {
        TProgramovaSlozka program(QStringLiteral("Jana"), QStringLiteral("heslo"));
        const TRelace& relace = program.Relace();
        for (int n = 1; n <= 3; ++n)
            UlozZaznam(relace, kDen, Prazdny(QStringLiteral("Sen %1").arg(n)), n);
        // Deleting closes the gap: two of the three records remain in their order, and the count
        // falls to 2.
        SmazZaznam(relace, kDen, QStringLiteral("Sen 2"), 2);
        QCOMPARE(NactiDen(relace, kDen), (QStringList{"Sen 1", "Sen 3"}));
        QCOMPARE(NactiCelyDen(relace, kDen).pocet, 2);

        TZaznam treti = Prazdny(QStringLiteral("Sen 3"));
        treti.osoby = {QStringLiteral("Eva")};
        // The record already exists, so this must find its encrypted section and fill it in, not
        // append a second one; the list below still has two names.
        UlozZaznam(relace, kDen, treti, 2);
        // The renamed record keeps its first place, and its neighbour keeps the person saved just
        // before.
        PrejmenujZaznam(relace, kDen, QStringLiteral("Sen 1"), QStringLiteral("Úplně nový"));
        QCOMPARE(NactiDen(relace, kDen), (QStringList{"Úplně nový", "Sen 3"}));
        QCOMPARE(NactiZaznam(relace, kDen, QStringLiteral("Sen 3")).osoby, QStringList{"Eva"});

        SmazDen(relace, kDen);
        QVERIFY(!QFile::exists(CestaDne(relace, kDen)));
        QVERIFY(NactiDen(relace, kDen).isEmpty());
        SmazDen(relace, kDen); // a missing day is no error
        // NactiDen gives an empty list for a missing day, but NactiZaznam throws. The exception is
        // caught by hand because its text and kind are compared as well.
        try {
            NactiZaznam(relace, kDen, QStringLiteral("Sen 3"));
            QFAIL("a missing day was read");
        } catch (const VesnorChyba& chyba) {
            QCOMPARE(chyba.text(), QStringLiteral("Soubor se dnem neexistuje!"));
            QCOMPARE(chyba.druh(), TDruhChyby::Nenalezeno);
        }
    }

    // Days read many at once come out each as it reads alone, in order, a missing one empty; a
    // day that cannot be read stops them after the days before it.
    void mnohoDnuNaJednou()
    {
        TProgramovaSlozka program(QStringLiteral("Jana"), QStringLiteral("heslo"));
        const TRelace& relace = program.Relace();
        std::vector<TDatumDne> dny;
        for (int n = 0; n < 20; ++n) {
            dny.push_back(RozeberDatum(QDate(2010, 3, 1).addDays(n)));
            TZaznam zaznam = LetNadLesem();
            zaznam.nazev += QString::number(n);
            zaznam.obsah.append(QString(n * 7, QLatin1Char('x')));
            UlozZaznam(relace, dny.back(), zaznam, 1);
            if (n % 3 == 0)
                UlozZaznam(relace, dny.back(), Prazdny(QStringLiteral("Druhý")), 2);
        }
        dny.push_back(RozeberDatum(QDate(2011, 1, 1)));
        std::vector<TDen> prectene;
        NactiCeleDny(relace, dny, [&](TDen& den) { prectene.push_back(den); });
        QCOMPARE(prectene.size(), dny.size());
        for (size_t n = 0; n < dny.size(); ++n) {
            const TDen sam = NactiCelyDen(relace, dny[n]);
            QCOMPARE(prectene[n].datum.kmen, dny[n].kmen);
            QCOMPARE(prectene[n].pocet, sam.pocet);
            QVERIFY(prectene[n].zaznamy == sam.zaznamy);
        }
        QCOMPARE(prectene[3].zaznamy.size(), size_t(2));
        QVERIFY(prectene.back().zaznamy.empty());

        const TDatumDne necitelny = RozeberDatum(QDate(2012, 1, 1));
        QVERIFY(QDir().mkpath(CestaDne(relace, necitelny)));
        const TDatumDne poporadku[] = {dny[0], dny[1], necitelny, dny[2]};
        prectene.clear();
        try {
            NactiCeleDny(relace, poporadku, [&](TDen& den) { prectene.push_back(den); });
            QFAIL("an unreadable day was read");
        } catch (const VesnorChyba& chyba) {
            QCOMPARE(chyba.druh(), TDruhChyby::Cteni);
        }
        QCOMPARE(prectene.size(), size_t(2));
        QCOMPARE(prectene[1].zaznamy.front().nazev, QStringLiteral("Let nad lesem1"));
    }

    // Read among other days, an unusual file gives the day that the general INI reader makes of it.
    void mnohoDnuJakoObecnyCtenar_data() { PridejRadkyNeobvyklychDnu(); }
    void mnohoDnuJakoObecnyCtenar()
    {
        QFETCH(QString, heslo);
        QFETCH(QByteArray, vzor);
        TProgramovaSlozka program(QStringLiteral("Jana"), heslo);
        const TRelace& relace = program.Relace();
        const TDatumDne pred = RozeberDatum(QDate(2010, 2, 12));
        UlozZaznam(relace, pred, LetNadLesem(), 1);
        UlozZaznam(relace, RozeberDatum(QDate(2010, 2, 14)), Prazdny(QStringLiteral("Po")), 1);
        TProgramovaSlozka::Zapis(CestaDne(relace, kDen), SestavDen(relace, vzor));
        const TDatumDne dny[] = {pred, kDen, RozeberDatum(QDate(2010, 2, 14))};
        std::vector<TDen> prectene;
        NactiCeleDny(relace, dny, [&](TDen& den) { prectene.push_back(den); });
        QCOMPARE(prectene.size(), std::size(dny));
        for (size_t n = 0; n < std::size(dny); ++n) {
            const TDen obecny = DenZIni(relace, dny[n], TIniSoubor(CestaDne(relace, dny[n])));
            QCOMPARE(prectene[n].datum.kmen, dny[n].kmen);
            QCOMPARE(prectene[n].pocet, obecny.pocet);
            QCOMPARE(prectene[n].zaznamy.size(), obecny.zaznamy.size());
            for (size_t z = 0; z < obecny.zaznamy.size(); ++z)
                QVERIFY2(prectene[n].zaznamy[z] == obecny.zaznamy[z], qPrintable(obecny.zaznamy[z].nazev));
        }
        QTEST(int(prectene[1].zaznamy.size()), "zazitku");
        QFETCH(QString, osoby);
        if (!prectene[1].zaznamy.empty())
            QCOMPARE(SpojSeznam(prectene[1].zaznamy.front().osoby), osoby);
    }

    // A day file that cannot be read is reported as the general reader reports it.
    void necitelnyDenHlasiJakoObecnyCtenar()
    {
        TProgramovaSlozka program(QStringLiteral("Jana"), QStringLiteral("heslo"));
        QVERIFY(QDir().mkpath(CestaDne(program.Relace(), kDen)));
        QString obecna;
        try {
            TIniSoubor ini(CestaDne(program.Relace(), kDen));
        } catch (const VesnorChyba& chyba) {
            obecna = chyba.text();
        }
        QVERIFY(!obecna.isEmpty());
        try {
            NactiCeleDny(program.Relace(), std::span(&kDen, 1),
                         [](TDen&) { QFAIL("an unreadable day was read"); });
            QFAIL("no error");
        } catch (const VesnorChyba& chyba) {
            QCOMPARE(chyba.druh(), TDruhChyby::Cteni);
            QCOMPARE(chyba.text(), obecna);
        }
    }

    // Listing a day has a side effect: when the file holds the header but no records, NactiDen
    // returns an empty list and deletes the file.
    void denJenSHlavickouSeSmazePriOtevreni()
    {
        TProgramovaSlozka program;
        const QString cesta = CestaDne(program.Relace(), kDen);
        TProgramovaSlozka::Zapis(cesta, "[DEN]\r\nPOCET=0\r\n\r\n");
        QVERIFY(NactiDen(program.Relace(), kDen).isEmpty());
        QVERIFY(!QFile::exists(cesta));
    }

    void neobvykleSouboryDneSeNactouBezPadu_data()
    {
        QTest::addColumn<QByteArray>("obsah");
        QTest::addColumn<QStringList>("nazvy");
        QTest::addColumn<QStringList>("osoby");
        QTest::newRow("jen LF") << QByteArray("[DEN]\nPOCET=1\n\n[Sen]\nOSOBY=Adam,Eva\n")
                                << QStringList{"Sen"} << QStringList{"Adam", "Eva"};
        // The mark at the start switches decoding to UTF-8, where C5 BD is one letter, Ž. The
        // literal is broken because the a that follows is a hexadecimal digit.
        QTest::newRow("BOM UTF-8") << QByteArray("\xEF\xBB\xBF[DEN]\r\nPOCET=1\r\n[Sen]\r\nOSOBY=\xC5\xBD"
                                                 "aneta\r\n")
                                   << QStringList{"Sen"} << QStringList{"Žaneta"};
        // The length 40 is given because the data contains zero bytes, at which a plain C string
        // would end. A value stops at its first zero, so "Ad" remains.
        QTest::newRow("nulove bajty")
            << QByteArray("[DEN]\r\nPOCET=1\r\n[Sen]\r\nOSOBY=Ad\0am\r\n\0\0\r\n", 40) << QStringList{"Sen"}
            << QStringList{"Ad"};
        // Text before the first section, lines without an equals sign and an unclosed bracket are
        // skipped. The record is found even though POCET has no value, so the names come from the
        // sections.
        QTest::newRow("klic bez rovnitka a smeti")
            << QByteArray("smeti\r\n[DEN]\r\nPOCET\r\n[Sen]\r\n%%%\r\nOSOBY=Eva\r\n[[[") << QStringList{"Sen"}
            << QStringList{"Eva"};
        // The section [sen] continues [Sen] despite the letter case: the first spelling gives the
        // name, and the key from the second part belongs to it.
        QTest::newRow("zdvojena sekce")
            << QByteArray("[DEN]\r\nPOCET=1\r\n[Sen]\r\n[DEN]\r\n[sen]\r\nOSOBY=Eva\r\n")
            << QStringList{"Sen"} << QStringList{"Eva"};
        QTest::newRow("hlavicka az druha") << QByteArray("[Sen]\r\nOSOBY=Eva\r\n[DEN]\r\nPOCET=1\r\n")
                                           << QStringList{"Sen"} << QStringList{"Eva"};
    }
    void neobvykleSouboryDneSeNactouBezPadu()
    {
        QFETCH(QByteArray, obsah);
        QFETCH(QStringList, nazvy);
        TProgramovaSlozka program;
        TProgramovaSlozka::Zapis(CestaDne(program.Relace(), kDen), obsah);
        QCOMPARE(NactiDen(program.Relace(), kDen), nazvy);
        // The first name is used without a check, so each row must list at least one record.
        QTEST(NactiZaznam(program.Relace(), kDen, nazvy.front()).osoby, "osoby");
    }

    void seznamDnuPreskociCoNeniDen()
    {
        TProgramovaSlozka program;
        const QString slozka = program.Relace().CestaDeniku();
        // All these files have the same valid content, so the name alone decides. Refused are a
        // day that does not exist, a name that is no date, another or additional ending, an ending
        // in capitals and a name with a prefix.
        for (const char* nazev :
             {"2010-02-13.sdn", "2009-12-31.sdn", "2010-02-30.sdn", "poznamky.sdn", "2010-02-14.sdn.bak",
              ".vesnor-zapis-2010-02-15.sdn.Xy12Ab", "2010-02-16.SDN", "2010-02-17.obr"})
            TProgramovaSlozka::Zapis(slozka + QString::fromLatin1(nazev),
                                     "[DEN]\r\nPOCET=1\r\n\r\n[a]\r\n\r\n");
        TProgramovaSlozka::Zapis(slozka + QStringLiteral("2010-03-01.sdn"),
                                 QByteArray()); // empty: no written day
        // A folder named like a day must not be listed either. The result is sorted, although 2010
        // was written before 2009.
        QDir().mkpath(slozka + QStringLiteral("2010-03-02.sdn"));
        QCOMPARE(SeznamDnu(program.Relace()), (QStringList{"2009-12-31", "2010-02-13"}));
    }

    void odmitnutaHodnotaNezapiseNic_data()
    {
        QTest::addColumn<QString>("heslo");
        QTest::addColumn<QString>("obsah");
        QTest::addColumn<QString>("vZprave");
        // One character over the limit of 16500 that the message has to name.
        const QString dlouhy(16501, QLatin1Char('x'));
        QTest::newRow("prilis dlouhy text s heslem") << "heslo" << dlouhy << "16500";
        QTest::newRow("prilis dlouhy text bez hesla") << "" << dlouhy << "16500";
        // The character takes two UTF-16 units, but the message must name it as one code point.
        QTest::newRow("emoji") << "heslo" << QStringLiteral("Sen \U0001F319") << "U+1F319";
        QTest::newRow("azbuka bez hesla") << "" << QStringLiteral("Сон") << "U+0421";
        // Written as it is, the break would end the line in the file and cut the value.
        QTest::newRow("zalomeni v polozce bez hesla") << ""
                                                      << "první\ndruhý"
                                                      << "zalomení";
    }
    void odmitnutaHodnotaNezapiseNic()
    {
        QFETCH(QString, heslo);
        QFETCH(QString, obsah);
        TProgramovaSlozka program(QStringLiteral("Jana"), heslo);
        const TRelace& relace = program.Relace();
        // A good day is saved first, so that the refused save has something it could damage.
        UlozZaznam(relace, kDen, LetNadLesem(), 1);
        const QByteArray predtim = TProgramovaSlozka::Precti(CestaDne(relace, kDen));
        TZaznam novy = Prazdny(QStringLiteral("Druhý"));
        novy.obsah = {obsah};
        try {
            UlozZaznam(relace, kDen, novy, 2);
            QFAIL("the value was saved");
        } catch (const VesnorChyba& chyba) {
            QFETCH(QString, vZprave);
            QVERIFY2(chyba.text().contains(vZprave), qPrintable(chyba.text()));
        }
        QCOMPARE(TProgramovaSlozka::Precti(CestaDne(relace, kDen)), predtim);
    }

    void selhanyZapisNechaDenBezeZmenyAHlasiChybu_data() { PridejZpusobyZamku(); }
    void selhanyZapisNechaDenBezeZmenyAHlasiChybu()
    {
        QFETCH(bool, skutecne);
        TProgramovaSlozka program;
        const TRelace& relace = program.Relace();
        UlozZaznam(relace, kDen, LetNadLesem(), 1);
        const QByteArray predtim = TProgramovaSlozka::Precti(CestaDne(relace, kDen));
        // The lock is set only after the first save, which has to succeed, and the object lives to
        // the end of the test.
        TZamek zamek(skutecne, CestaDne(relace, kDen));
        if (!zamek.Pripraven())
            QSKIP("needs root and chattr");
        try {
            UlozZaznam(relace, kDen, Prazdny(QStringLiteral("Druhý")), 2);
            QFAIL("the save reported success");
        } catch (const VesnorChyba& chyba) {
            QCOMPARE(chyba.druh(), TDruhChyby::Zapis);
            QCOMPARE(chyba.text(), QStringLiteral("Chyba při ukládání souboru!"));
            QVERIFY(!chyba.podrobnosti().isEmpty());
        }
        QCOMPARE(TProgramovaSlozka::Precti(CestaDne(relace, kDen)), predtim);
    }

    void plnyDiskNechaDenBezeZmeny_data()
    {
        QTest::addColumn<bool>("skutecne");
        QTest::newRow("hook") << false;
        QTest::newRow("tmpfs") << true;
    }
    void plnyDiskNechaDenBezeZmeny()
    {
        QFETCH(bool, skutecne);
        TProgramovaSlozka program;
        // A copy, not a reference as in the other tests, because the profile folder may be
        // redirected to the small disk.
        TRelace relace = program.Relace();
        std::unique_ptr<TMalyDisk> disk;
        if (skutecne) {
            disk = std::make_unique<TMalyDisk>(16);
            if (!disk->Pripojen())
                QSKIP("needs root to mount a small tmpfs");
            // Paths are made by plain joining of texts, so the folder must end with a slash.
            relace.slozkaProfilu = disk->Cesta(QString()) + QLatin1Char('/');
        }
        UlozZaznam(relace, kDen, LetNadLesem(), 1);
        const QByteArray predtim = TProgramovaSlozka::Precti(CestaDne(relace, kDen));
        TZaznam velky = Prazdny(QStringLiteral("Velký"));
        // 20 items of 800 characters make 16000, or 16019 with commas, which is below the limit of
        // 16500. The save is therefore not refused for its length and gets as far as writing.
        velky.obsah = QStringList(20, QString(800, QLatin1Char('x')));
        velky.obsah.resize(20);
        // Declared outside the condition so that the simulated failure still lasts during the save
        // below. It is created after the first save, which must go through.
        std::unique_ptr<TSelhaniZapisu> plny;
        if (!skutecne)
            plny = std::make_unique<TSelhaniZapisu>(std::initializer_list<TKrokZapisu>{TKrokZapisu::Zapis},
                                                    CestaDne(relace, kDen), ENOSPC);
        QVERIFY_THROWS_EXCEPTION(VesnorChyba, UlozZaznam(relace, kDen, velky, 2));
        QCOMPARE(TProgramovaSlozka::Precti(CestaDne(relace, kDen)), predtim);
    }

    void nelzeVytvoritSlozkuDeniku()
    {
        TProgramovaSlozka program;
        TRelace relace = program.Relace();
        relace.slozkaDeniku = QStringLiteral("neni/azarun/"); // only one level is created
        try {
            UlozZaznam(relace, kDen, LetNadLesem(), 1);
            QFAIL("the save went on");
        } catch (const VesnorChyba& chyba) {
            // The message must name the whole folder, joined from the profile part and the diary
            // part.
            QCOMPARE(chyba.text(),
                     QStringLiteral("Nelze vytvořit složka: ") + relace.slozkaProfilu + relace.slozkaDeniku);
        }
    }
};

// Runs without a graphical session. The moc output is included below because the class with
// Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TestDenniSoubor)
#include "tst_dennisoubor.moc"
