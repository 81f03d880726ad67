#include "DenikAnalyzy.h"
#include "ProgramovaSlozka.h"

#include "analysis/CtenarDeniku.h"
#include "analysis/Hledani.h"

#include <QTest>

namespace {
using TObdobi = std::optional<std::pair<QDate, QDate>>;
using TMista = std::array<bool, 7>;
using TLucidity = std::array<bool, 5>;

// Genres and images are set after Zazitek(), which takes the other values directly.
TZaznam Plny(const QString& nazev, int kategorie, const QStringList& zanry, const QStringList& osoby,
             const QStringList& obsah, const QStringList& obrazky = {})
{
    TZaznam z = Zazitek(nazev, kategorie, osoby, obsah);
    z.zanry = zanry;
    z.obrazky = obrazky;
    return z;
}

// A dream diary of five days in March 2010.
void NaplnDenik(const TRelace& relace)
{
    // The word sen is spread on purpose: in the title and content on the 2nd, the content on the
    // 3rd, an upper-case title on the 4th, an image name on the 5th and the content on the 6th.
    // Tma is the one record without it. Changing a text here shifts the expected rows of several
    // searches.
    UlozDen(relace, QStringLiteral("2010-03-02"),
            {Plny(QStringLiteral("Sen o moři"), -1, {}, {}, {QStringLiteral("Sen se opakoval.")})});
    UlozDen(relace, QStringLiteral("2010-03-03"),
            {Plny(QStringLiteral("Létání"), 2, {QStringLiteral("Pohádka"), QStringLiteral("Sci-fi")},
                  {QStringLiteral("ŠÁRKA")}, {QStringLiteral("Byl to sen.")}),
             Plny(QStringLiteral("Tma"), 0, {QStringLiteral("Horor")}, {}, {})});
    UlozDen(relace, QStringLiteral("2010-03-04"), {Plny(QStringLiteral("SEN"), 0, {}, {}, {})});
    UlozDen(relace, QStringLiteral("2010-03-05"),
            {Plny(QStringLiteral("Dům"), 1, {}, {QStringLiteral("Eva")}, {}, {QStringLiteral("sen.jpg")})});
    UlozDen(relace, QStringLiteral("2010-03-06"),
            {Plny(QStringLiteral("Noc"), 3, {}, {}, {QStringLiteral("sen")})});
}

// Joins all columns of a row with a bar, so one comparison covers the rows, their order and every
// column.
QStringList Radky(const TVysledekHledani& vysledek)
{
    QStringList radky;
    for (const TRadekHledani& r : vysledek.radky)
        radky.append(QStringList{r.kmen, r.datum, r.nazev, r.lucidita, r.nalezenoV}.join(QLatin1Char('|')));
    return radky;
}

// Indexes follow the order of ZnackyHledani(): title, genres, persons, areas, key words, content,
// images. They must be 0 to 6, because the array access is not checked.
std::array<bool, 7> Mista(std::initializer_list<int> zaskrtnute)
{
    std::array<bool, 7> mista{};
    for (int i : zaskrtnute)
        mista[size_t(i)] = true;
    return mista;
}
} // namespace

// The aliases are required here: the comma inside a type such as std::array<bool, 7> would split
// it into two macro arguments.
Q_DECLARE_METATYPE(TObdobi)
Q_DECLARE_METATYPE(TMista)
Q_DECLARE_METATYPE(TLucidity)

class TestHledani : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void hledani_data();
    void hledani();
    void velkaPismenaPodleUnicode_data();
    void velkaPismenaPodleUnicode();
    void prazdnyTextHlasiChybu_data();
    void prazdnyTextHlasiChybu();
    void bezMistaNicNenajde();
    void prazdnyDenikNajdeNulu();
    void luciditaMimoSeznamSePreskakuje();
    void vyberRadkuKOtevreni();
    void seznamyOvladacu();

private:
    // Common to the searches of the fixed diary. A test that needs other data must use a folder of
    // its own, or it would change the results of the rest.
    TProgramovaSlozka m_slozka{QStringLiteral("Jana"), QStringLiteral("heslo")};
};

// Qt Test runs this function once, before the first test.
void TestHledani::initTestCase()
{
    NaplnDenik(m_slozka.Relace());
}

void TestHledani::hledani_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TMista>("kde");
    QTest::addColumn<TLucidity>("lucidita");
    QTest::addColumn<bool>("velikost");
    QTest::addColumn<TObdobi>("obdobi");
    QTest::addColumn<QStringList>("ocekavane");

    const auto vse = Mista({0, 1, 2, 3, 4, 5, 6});
    const std::array<bool, 5> vsechnyLucidity = {true, true, true, true, true};
    // The last column lists the places where the text was found, joined with a plus sign. One
    // experience gives one row, however many places match.
    const QString radekMore = QStringLiteral("2010-03-02|02.03.2010|Sen o moři|Nezvolená|nazev+obsah");
    const QString radekLetani = QStringLiteral("2010-03-03|03.03.2010|Létání|Úplná|obsah");
    const QString radekSen = QStringLiteral("2010-03-04|04.03.2010|SEN|Žádná|nazev");
    const QString radekDum = QStringLiteral("2010-03-05|05.03.2010|Dům|Částečná|obrazky");
    const QString radekNoc = QStringLiteral("2010-03-06|06.03.2010|Noc|Neznámá|obsah");

    // Rows come in the order of days. Tma shares its day with Létání but is judged separately and
    // stays out.
    QTest::newRow("velikost nerozhoduje")
        << QStringLiteral("sen") << vse << vsechnyLucidity << false << TObdobi()
        << QStringList{radekMore, radekLetani, radekSen, radekDum, radekNoc};
    // Drops the 2nd, which has just Sen with a capital, and the 4th with SEN.
    QTest::newRow("velikost rozhoduje") << QStringLiteral("sen") << vse << vsechnyLucidity << true
                                        << TObdobi() << QStringList{radekLetani, radekDum, radekNoc};
    QTest::newRow("Sen jen s velkým S")
        << QStringLiteral("Sen") << vse << vsechnyLucidity << true << TObdobi() << QStringList{radekMore};
    QTest::newRow("malé š najde Š") << QStringLiteral("šárka") << vse << vsechnyLucidity << false << TObdobi()
                                    << QStringList{
                                           QStringLiteral("2010-03-03|03.03.2010|Létání|Úplná|osoby")};
    // No single genre contains a comma. The match shows that the genres Pohádka and Sci-fi are
    // searched as one joined text. Title and content are not ticked.
    QTest::newRow("čárka najde seznam o dvou položkách")
        << QStringLiteral(",") << Mista({1, 2, 3, 4, 6}) << vsechnyLucidity << false << TObdobi()
        << QStringList{QStringLiteral("2010-03-03|03.03.2010|Létání|Úplná|zanry")};
    QTest::newRow("hledaný text se ořízne")
        << QStringLiteral("  \tnoc\r\n") << vse << vsechnyLucidity << false << TObdobi()
        << QStringList{QStringLiteral("2010-03-06|06.03.2010|Noc|Neznámá|nazev")};
    // Flag i again stands for lucidity i - 1, so the first one selects records with -1.
    QTest::newRow("jen Nezvolená") << QStringLiteral("sen") << vse
                                   << std::array<bool, 5>{true, false, false, false, false} << false
                                   << TObdobi() << QStringList{radekMore};
    QTest::newRow("jen Žádná a Neznámá")
        << QStringLiteral("sen") << vse << std::array<bool, 5>{false, true, false, false, true} << false
        << TObdobi() << QStringList{radekSen, radekNoc};
    // With the title as the only place, the last column of the first row is shorter than in
    // radekMore, so the row is written out.
    QTest::newRow("jen název") << QStringLiteral("sen") << Mista({0}) << vsechnyLucidity << false << TObdobi()
                               << QStringList{
                                      QStringLiteral("2010-03-02|02.03.2010|Sen o moři|Nezvolená|nazev"),
                                      radekSen};
    // Both end days belong to the period.
    QTest::newRow("období od 3. do 5. března")
        << QStringLiteral("sen") << vse << vsechnyLucidity << false
        << TObdobi({QDate(2010, 3, 3), QDate(2010, 3, 5)}) << QStringList{radekLetani, radekSen, radekDum};
    QTest::newRow("období jednoho dne")
        << QStringLiteral("sen") << vse << vsechnyLucidity << false
        << TObdobi({QDate(2010, 3, 6), QDate(2010, 3, 6)}) << QStringList{radekNoc};
    // A period entered backwards is not turned round and finds nothing, but it is no error either.
    QTest::newRow("obrácené období") << QStringLiteral("sen") << vse << vsechnyLucidity << false
                                     << TObdobi({QDate(2010, 3, 6), QDate(2010, 3, 2)}) << QStringList{};
    // The second record of a day must be found with its own title and lucidity, without the first
    // one.
    QTest::newRow("druhý zážitek dne")
        << QStringLiteral("horor") << vse << vsechnyLucidity << false << TObdobi()
        << QStringList{QStringLiteral("2010-03-03|03.03.2010|Tma|Žádná|zanry")};
}

void TestHledani::hledani()
{
    QFETCH(QString, text);
    QFETCH(TMista, kde);
    QFETCH(TLucidity, lucidita);
    QFETCH(bool, velikost);
    QFETCH(TObdobi, obdobi);
    QFETCH(QStringList, ocekavane);

    TZadaniHledani zadani;
    zadani.text = text;
    zadani.kde = kde;
    zadani.lucidita = lucidita;
    zadani.rozlisovatVelikost = velikost;
    zadani.obdobi = obdobi;
    const TVysledekHledani vysledek = Hledej(TCtenarDeniku(m_slozka.Relace()), zadani);
    QCOMPARE(Radky(vysledek), ocekavane);
    QVERIFY(!vysledek.chyba);
    QVERIFY(vysledek.zahlavi);
    // The result keeps the trimmed text, not the one that was entered.
    QCOMPARE(vysledek.hledanyText, text.trimmed());
    // The caption begins with a space and counts the rows.
    QCOMPARE(vysledek.Popisek(), QStringLiteral(" Výsledky hledání (nalezeno: %1)").arg(ocekavane.size()));
}

void TestHledani::velkaPismenaPodleUnicode_data()
{
    QTest::addColumn<QString>("nazev");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("nalezen");
    QTest::newRow("š najde Š") << QStringLiteral("ŠKOLA") << QStringLiteral("škol") << true;
    QTest::newRow("Ř najde ř") << QStringLiteral("moře") << QStringLiteral("MOŘ") << true;
    // The upper case of ß is the two letters SS, so the comparison has to work on whole texts and
    // not letter by letter. The next row checks the opposite direction.
    QTest::newRow("ß je SS") << QStringLiteral("Straße") << QStringLiteral("ss") << true;
    QTest::newRow("SS najde ß") << QStringLiteral("STRASSE") << QStringLiteral("ß") << true;
    // The micro sign U+00B5 and the Greek small mu share the capital U+039C, which is the text
    // searched for.
    QTest::newRow("µ je řecké mí") << QStringLiteral("10 µm") << QString(QChar(0x39C)) << true;
    // The single character U+FB01 becomes FI in upper case, so the title matches film.
    QTest::newRow("ligatura fi") << QString(QChar(0xFB01)) + QStringLiteral("lm") << QStringLiteral("film")
                                 << true;
    // Letters keep their diacritics: ŠÁRKA does not contain SA.
    QTest::newRow("jiné písmeno") << QStringLiteral("Šárka") << QStringLiteral("sa") << false;
    QTest::newRow("uvozovky a pomlčka") << QStringLiteral("„Sen“ – noc") << QStringLiteral("“ – N") << true;
}

void TestHledani::velkaPismenaPodleUnicode()
{
    QFETCH(QString, nazev);
    QFETCH(QString, text);
    QFETCH(bool, nalezen);
    // A file saved by hand as UTF-8 may hold any character, not only those of Windows-1250.
    TProgramovaSlozka slozka;
    // The three bytes at the start are the UTF-8 byte order mark, which tells this file from one
    // in Windows-1250.
    TProgramovaSlozka::Zapis(slozka.Relace().CestaDeniku() + QStringLiteral("2010-01-01.sdn"),
                             "\xEF\xBB\xBF[DEN]\r\nPOCET=1\r\n\r\n[" + nazev.toUtf8() + "]\r\n\r\n");
    const TVysledekHledani vysledek = Hledej(TCtenarDeniku(slozka.Relace()), TZadaniHledani::Vse(text));
    QCOMPARE(vysledek.radky.size(), size_t(nalezen ? 1 : 0));
    // Checks the table itself against QString::toUpper(), so a wrong expectation shows up
    // separately from a wrong search.
    QCOMPARE(nazev.toUpper().contains(text.toUpper()), nalezen);
}

void TestHledani::prazdnyTextHlasiChybu_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("prázdný") << QString();
    // Nothing is left of this text after trimming, so it counts as empty.
    QTest::newRow("mezery a řídicí znaky") << QStringLiteral(" \t\r\n ");
}

void TestHledani::prazdnyTextHlasiChybu()
{
    QFETCH(QString, text);
    const TVysledekHledani vysledek = Hledej(TCtenarDeniku(m_slozka.Relace()), TZadaniHledani::Vse(text));
    QVERIFY(vysledek.chyba);
    QCOMPARE(*vysledek.chyba,
             (THlaseni{TDruhHlaseni::Odmitnuto, QStringLiteral("Napište co/kde chcete hledat!"), {}}));
    QVERIFY(vysledek.radky.empty());
    QVERIFY(!vysledek.zahlavi);
    QCOMPARE(vysledek.hledanyText, QString());
    QCOMPARE(vysledek.Popisek(), QStringLiteral(" Výsledky hledání (nalezeno: 0)"));
}

void TestHledani::bezMistaNicNenajde()
{
    TZadaniHledani zadani = TZadaniHledani::Vse(QStringLiteral("sen"));
    // The text is valid and just the places are cleared. That is not reported as an error; the
    // search runs and finds no row.
    zadani.kde.fill(false);
    const TVysledekHledani vysledek = Hledej(TCtenarDeniku(m_slozka.Relace()), zadani);
    QVERIFY(!vysledek.chyba);
    QVERIFY(vysledek.radky.empty());
    QVERIFY(vysledek.zahlavi);
}

void TestHledani::prazdnyDenikNajdeNulu()
{
    // Left without days, so the reader has nothing to go through.
    TProgramovaSlozka prazdna;
    const TVysledekHledani vysledek =
        Hledej(TCtenarDeniku(prazdna.Relace()), TZadaniHledani::Vse(QStringLiteral("x")));
    QVERIFY(!vysledek.chyba);
    QVERIFY(vysledek.zahlavi);
    QCOMPARE(vysledek.Popisek(), QStringLiteral(" Výsledky hledání (nalezeno: 0)"));
}

void TestHledani::luciditaMimoSeznamSePreskakuje()
{
    TProgramovaSlozka slozka;
    // Lucidity 7 has no flag among the five, so the first record is skipped even when all of them
    // are set. The second record of the same day must still be found.
    UlozDen(slozka.Relace(), QStringLiteral("2001-01-01"),
            {Zazitek(QStringLiteral("Sen mimo"), 7), Zazitek(QStringLiteral("Sen uvnitř"), 3)});
    const TVysledekHledani vysledek =
        Hledej(TCtenarDeniku(slozka.Relace()), TZadaniHledani::Vse(QStringLiteral("sen")));
    QCOMPARE(Radky(vysledek), QStringList{QStringLiteral("2001-01-01|01.01.2001|Sen uvnitř|Neznámá|nazev")});
}

void TestHledani::vyberRadkuKOtevreni()
{
    const THlaseni nevybrano{TDruhHlaseni::Odmitnuto, QStringLiteral("Není vybrána žádná položka!"), {}};
    QCOMPARE(OverVyberHledani(0, 3), nevybrano); // the header row
    QCOMPARE(OverVyberHledani(1, 0), nevybrano); // no result
    QCOMPARE(OverVyberHledani(1, 3), std::nullopt);
    QCOMPARE(OverVyberHledani(3, 3), std::nullopt);
}

void TestHledani::seznamyOvladacu()
{
    // The captions must match the number of flags in TZadaniHledani::kde, and their order must
    // match the tags below, since an index is all that connects them.
    QCOMPARE(MistaHledani().size(), kPocetMistHledani);
    QCOMPARE(MistaHledani().at(4), QStringLiteral("Klíčové slova"));
    QCOMPARE(ZnackyHledani().join(QLatin1Char('+')),
             QStringLiteral("nazev+zanry+osoby+oblasti+klicove+obsah+obrazky"));
    // Names exist for lucidity -1 to 3. The values just outside give an empty text.
    QCOMPARE(NazevLucidity(-1), QStringLiteral("Nezvolená"));
    QCOMPARE(NazevLucidity(3), QStringLiteral("Neznámá"));
    QCOMPARE(NazevLucidity(4), QString());
    QCOMPARE(NazevLucidity(-2), QString());
}

QTEST_GUILESS_MAIN(TestHledani)
#include "tst_hledani.moc"
