#include "ProgramovaSlozka.h"
#include "storage/DenniSoubor.h"
#include "storage/IniSoubor.h"
#include "storage/ObrazekSoubor.h"
#include "storage/pc1.h"
#include "storage/Relace.h"
#include "storage/Text1250.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <map>
#include <optional>

namespace {
// The outcome of one run. The code stays -1 when the program did not start, crashed or ran out of
// time, so a comparison with an expected exit code of 0, 1 or 2 fails.
struct TBeh
{
    int kod = -1;
    QByteArray vystup;
    QByteArray chyby;
};

// Runs the real program as a user would; no password reaches it from the test's environment.
TBeh Spust(const QStringList& argumenty, const QByteArray& vstup = {},
           const std::optional<QString>& hesloVProstredi = std::nullopt)
{
    QProcess proces;
    QProcessEnvironment prostredi = QProcessEnvironment::systemEnvironment();
    prostredi.remove("VESNOR_HESLO");
    // Nothing leaves the variable unset, while an empty string sets it to an empty value; the
    // tests expect different results from the two.
    if (hesloVProstredi)
        prostredi.insert("VESNOR_HESLO", *hesloVProstredi);
    proces.setProcessEnvironment(prostredi);
    proces.start(QString::fromUtf8(VESNOR_DATA), argumenty);
    if (!proces.waitForStarted())
        return {};
    proces.write(vstup);
    // Marks the end of the input. A program that reads its input to the end would otherwise wait
    // until the limit of 60 seconds below.
    proces.closeWriteChannel();
    // The exit code means something only after a normal exit, so a crash is reported like a
    // timeout.
    if (!proces.waitForFinished(60000) || proces.exitStatus() != QProcess::NormalExit)
        return {};
    return {proces.exitCode(), proces.readAllStandardOutput(), proces.readAllStandardError()};
}

// The options that select the diary made by TProgramovaSlozka. The name after --denik has no
// closing slash, unlike slozkaDeniku in the session.
QStringList Profil(const TProgramovaSlozka& program)
{
    return {"--profil", program.Relace().slozkaProfilu, "--denik", "szarun"};
}

// The profile's password check value, keyed as the installation beside it says.
void NastavHeslo(const TProgramovaSlozka& program, const QString& heslo,
                 const QString& klicOvereni = "tumbak")
{
    // Only a key other than the default is written to the installation file, so tests that keep
    // the default leave that file unwritten here. The key passes through Latin-1 and must fit into
    // it.
    if (klicOvereni != QLatin1String("tumbak"))
        TProgramovaSlozka::Zapis(program.Cesta(kSouborInstalace),
                                 "[Instalace]\r\nKlicOvereni=" + klicOvereni.toLatin1() + "\r\n");
    TIniSoubor nastaveni(CestaNastaveni(program.Relace().slozkaProfilu));
    // The check key enciphers the password, not the other way round: Pc1Sifruj takes the key
    // first.
    nastaveni.ZapisText("Profil", "sifra", Pc1Sifruj(klicOvereni, heslo));
    nastaveni.Uloz();
}

// Everything but the name keeps its default, which an export shows as category -1, empty lists and
// a null webid.
TZaznam Zaznam(const QString& nazev)
{
    TZaznam zaznam;
    zaznam.nazev = nazev;
    return zaznam;
}

// A record with the values most easily lost on the way: an empty keyword after a filled one, an
// empty line in the text, leading spaces and quotation marks. The list of areas stays empty.
TZaznam LetNadLesem()
{
    TZaznam zaznam = Zaznam("Let nad lesem");
    zaznam.kategorie = 2;
    zaznam.zanry = {"Pohádka", "Noční můra"};
    zaznam.osoby = {"Adam", "Eva"};
    zaznam.klicove = {"les", ""};
    zaznam.obrazky = {"mapa"};
    zaznam.obsah = {"Obsah zážitku", "", "  odsazený, s \"uvozovkami\""};
    zaznam.poznamky = {"poznámka"};
    zaznam.webId = 42;
    return zaznam;
}

// Days as the program saves them: experiences in order, the count growing with each one.
void UlozDen(const TRelace& relace, const QString& datum, const std::vector<TZaznam>& zaznamy)
{
    // Two records are saved with the counts 1 and 2, and the last one is the "pocet": 2 of
    // kVzorJson. An empty list saves nothing.
    for (size_t n = 0; n < zaznamy.size(); ++n)
        UlozZaznam(relace, RozeberDatum(datum), zaznamy[n], int(n + 1));
}

void UlozVzor(const TRelace& relace)
{
    // The later day is saved first, so the date order of an export cannot come merely from the
    // order of writing.
    UlozDen(relace, "2011-01-05", {Zaznam("sen")});
    UlozDen(relace, "2010-02-13", {LetNadLesem(), Zaznam("Zážitek 2")});
}

// The same diary as JSON, in file-name order. (moc misreads a raw string holding \", hence \u0022.)
const QByteArray kVzorJson = R"([
  {"datum": "2010-02-13", "pocet": 2, "zazitky": [
    {"nazev": "Let nad lesem", "kategorie": 2, "zanry": ["Pohádka", "Noční můra"], "osoby": ["Adam", "Eva"],
     "oblasti": [], "klicove": ["les", ""], "obrazky": ["mapa"],
     "obsah": ["Obsah zážitku", "", "  odsazený, s \u0022uvozovkami\u0022"], "poznamky": ["poznámka"], "webid": 42},
    {"nazev": "Zážitek 2", "kategorie": -1, "zanry": [], "osoby": [], "oblasti": [], "klicove": [],
     "obrazky": [], "obsah": [], "poznamky": [], "webid": null}]},
  {"datum": "2011-01-05", "pocet": 1, "zazitky": [
    {"nazev": "sen", "kategorie": -1, "zanry": [], "osoby": [], "oblasti": [], "klicove": [],
     "obrazky": [], "obsah": [], "poznamky": [], "webid": null}]}
])";

// Comparing parsed documents ignores white space and the order of members. Invalid text gives a
// null document, and the warning shows the text that caused it.
QJsonDocument Json(const QByteArray& text)
{
    QJsonParseError chyba;
    const QJsonDocument dokument = QJsonDocument::fromJson(text, &chyba);
    if (chyba.error != QJsonParseError::NoError)
        qWarning() << "neplatný JSON:" << chyba.errorString() << text;
    return dokument;
}

} // namespace

class TestVesnorData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exportVypiseDnyJakoJson()
    {
        TProgramovaSlozka program("Jana", "tajné");
        // Must be the password of the session above: the session writes the days, and this stores
        // the check value that the program tests --heslo against.
        NastavHeslo(program, "tajné");
        UlozVzor(program.Relace());
        // Neither counts as a written day.
        TProgramovaSlozka::Zapis(program.Relace().CestaDeniku() + "2012-01-01.sdn", {});
        TProgramovaSlozka::Zapis(program.Relace().CestaDeniku() + "poznamky.txt", "x");

        const TBeh beh = Spust(QStringList{"export"} + Profil(program) << "--heslo"
                                                                       << "tajné");
        // Checked before the exit code, so a failed run shows the program's own message and not
        // just a number.
        QCOMPARE(beh.chyby, QByteArray());
        QCOMPARE(beh.kod, 0);
        QCOMPARE(Json(beh.vystup), Json(kVzorJson));
        // Written day by day, the bytes are still those of the whole document.
        QCOMPARE(beh.vystup, QJsonDocument::fromJson(beh.vystup).toJson(QJsonDocument::Indented));

        // A diary folder without days is no error: the export is an empty array.
        TProgramovaSlozka prazdny("Jana");
        const TBeh bezDnu = Spust(QStringList{"export"} + Profil(prazdny));
        QCOMPARE(bezDnu.kod, 0);
        QCOMPARE(bezDnu.vystup, QJsonDocument(QJsonArray()).toJson(QJsonDocument::Indented));
    }

    // Every character a day can hold, escaped as QJsonDocument escapes it.
    void exportZvlastnichZnaku()
    {
        TProgramovaSlozka program("Jana");
        QByteArray bajty;
        // Zero, CR and LF are left out, which leaves 253 of the 256 byte values. The import rows
        // below likewise refuse a zero character and a line break inside a line.
        for (int b = 1; b < 256; ++b)
            if (b != '\r' && b != '\n')
                bajty.append(char(b));
        const QString vsechny = DekodujText1250(bajty);
        TZaznam zaznam;
        zaznam.nazev = QStringLiteral("\"uvozovky\" a \\ lomítko /");
        zaznam.obsah = {vsechny, QString(), QStringLiteral("\t\x01\x1f\x7f")};
        zaznam.webId = -7;
        zaznam.kategorie = 3;
        UlozDen(program.Relace(), "2010-02-13", {zaznam});

        const TBeh beh = Spust(QStringList{"export"} + Profil(program));
        QCOMPARE(beh.kod, 0);
        // Parsing the output and printing it again gives the same bytes only if the program
        // indents and escapes exactly as QJsonDocument does.
        QCOMPARE(beh.vystup, QJsonDocument::fromJson(beh.vystup).toJson(QJsonDocument::Indented));
        const QJsonObject zazitek = QJsonDocument::fromJson(beh.vystup)
                                        .array()
                                        .at(0)
                                        .toObject()
                                        .value("zazitky")
                                        .toArray()
                                        .at(0)
                                        .toObject();
        // The comparison above says nothing about the values themselves, so these are held against
        // what was saved.
        QCOMPARE(zazitek.value("nazev").toString(), zaznam.nazev);
        QCOMPARE(zazitek.value("obsah").toArray().at(0).toString(), vsechny);
        QCOMPARE(zazitek.value("webid").toInt(), -7);
    }

    // Check keys from the installation two levels above the profile; the password from the
    // option, the environment or standard input.
    void hesloExportu_data()
    {
        QTest::addColumn<QString>("zdroj");
        QTest::addColumn<QString>("heslo");
        QTest::addColumn<int>("kod");
        QTest::newRow("volba") << "volba"
                               << "tajné" << 0;
        QTest::newRow("prostredi") << "prostredi"
                                   << "tajné" << 0;
        QTest::newRow("vstup") << "vstup"
                               << "tajné" << 0;
        QTest::newRow("spatne ve volbe") << "volba"
                                         << "tajne" << 1;
        // A variable that is set but empty counts as a wrong password with code 1, not as a
        // missing one, which ends with code 2 in the import row "heslo chybi".
        QTest::newRow("spatne v prostredi") << "prostredi"
                                            << "" << 1;
        // Differs from the right password only in the case of its first letter.
        QTest::newRow("spatne na vstupu") << "vstup"
                                          << "Tajné" << 1;
        // The test adds a line break, so the program reads "\n", an empty password, and refuses it
        // as wrong.
        QTest::newRow("prazdny vstup") << "vstup"
                                       << "" << 1;
    }
    void hesloExportu()
    {
        QFETCH(QString, zdroj);
        QFETCH(QString, heslo);
        QFETCH(int, kod);
        TProgramovaSlozka program("Jana", "tajné");
        // With a key other than the default, the right password is accepted only if the program
        // reads the key from the installation file.
        NastavHeslo(program, "tajné", "jinyklic");
        UlozDen(program.Relace(), "2011-01-05", {Zaznam("sen")});

        QStringList argumenty = QStringList{"export"} + Profil(program);
        if (zdroj == QLatin1String("volba"))
            argumenty << "--heslo" << heslo;
        // Only the source named by the row carries the password: otherwise the option is left out,
        // the input is empty and the variable is unset. On standard input it is UTF-8, and the
        // closing line break is not part of it.
        const TBeh beh =
            Spust(argumenty, zdroj == QLatin1String("vstup") ? heslo.toUtf8() + "\n" : QByteArray(),
                  zdroj == QLatin1String("prostredi") ? std::optional<QString>(heslo) : std::nullopt);
        QCOMPARE(beh.kod, kod);
        if (kod == 0) {
            QCOMPARE(Json(beh.vystup).array().size(), 1);
            QCOMPARE(Json(beh.vystup)[0]["zazitky"][0]["nazev"].toString(), QStringLiteral("sen"));
        } else {
            // A refused password must leave standard output empty, so that output redirected to a
            // file holds no part of an export.
            QCOMPARE(beh.vystup, QByteArray());
            QCOMPARE(QString::fromUtf8(beh.chyby), QStringLiteral("Chyba: Špatné heslo!\n"));
        }
    }

    void importPiseJakoProgram_data()
    {
        QTest::addColumn<QString>("heslo");
        QTest::newRow("bez hesla") << QString();
        QTest::newRow("s heslem") << "tajné";
    }
    void importPiseJakoProgram()
    {
        QFETCH(QString, heslo);
        TProgramovaSlozka importovany("Jana", heslo);
        TProgramovaSlozka vzor("Jana", heslo);
        if (!heslo.isEmpty())
            NastavHeslo(importovany, heslo);
        UlozVzor(vzor.Relace());

        QStringList argumenty = QStringList{"import"} + Profil(importovany);
        if (!heslo.isEmpty())
            argumenty << "--heslo" << heslo;
        const TBeh beh = Spust(argumenty, kVzorJson);
        QCOMPARE(beh.chyby, QByteArray());
        QCOMPARE(beh.kod, 0);
        QCOMPARE(QString::fromUtf8(beh.vystup), QStringLiteral("Zapsáno: 2 dny, 3 zážitky.\n"));

        const auto zapsane = TProgramovaSlozka::Soubory(importovany.Relace().CestaDeniku());
        QCOMPARE(zapsane, TProgramovaSlozka::Soubory(vzor.Relace().CestaDeniku()));
        QCOMPARE(zapsane.size(), size_t(2));

        const TBeh zpet = Spust(QStringList{"export"} + Profil(importovany), {}, heslo);
        QCOMPARE(zpet.kod, 0);
        QCOMPARE(Json(zpet.vystup), Json(kVzorJson));
    }

    void chybnyImportNicNezapise_data()
    {
        QTest::addColumn<QByteArray>("vstup");
        QTest::addColumn<QStringList>("volby");
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("hlaska");
        const QStringList heslo{"--heslo", "tajné"};
        auto den = [](const QByteArray& datum, const QByteArray& zazitky) -> QByteArray {
            return "[{\"datum\": \"" + datum + "\", \"zazitky\": [" + zazitky + "]}]";
        };
        const QByteArray dobryDen = R"({"datum": "2012-03-04", "zazitky": [{"nazev": "dobrý"}]})";

        QTest::newRow("neplatny json")
            << QByteArray(R"([{"datum": "2012-03-04",)") << heslo << 1 << "není platný JSON (řádek 1";
        QTest::newRow("prazdny vstup") << QByteArray() << heslo << 1 << "Vstup je prázdný";
        QTest::newRow("neni pole") << QByteArray(dobryDen) << heslo << 1 << "JSON pole dnů";
        QTest::newRow("stejne nazvy bez ohledu na velikost")
            << den("2012-03-04", R"({"nazev": "Sen"}, {"nazev": "sEN"})") << heslo << 1
            << "„sEN“ je v tomto dni dvakrát";
        QTest::newRow("stejne nazvy po normalizaci")
            << den("2012-03-04", R"({"nazev": "P\u00e9\u010d"}, {"nazev": "Pe\u0301c\u030c"})") << heslo << 1
            << "dvakrát";
        QTest::newRow("stejne nazvy podle editoru")
            << den("2012-03-04", R"({"nazev": "Straße"}, {"nazev": "STRASSE"})") << heslo << 1
            << "„STRASSE“ je v tomto dni dvakrát";
        QTest::newRow("nazev DEN") << den("2012-03-04", R"({"nazev": "den"})") << heslo << 1
                                   << "hlavičce dne";
        QTest::newRow("prazdny nazev") << den("2012-03-04", R"({"nazev": " "})") << heslo << 1 << "prázdný";
        QTest::newRow("neexistujici datum")
            << den("2010-02-30", R"({"nazev": "a"})") << heslo << 1 << "„2010-02-30“ není platné datum";
        QTest::newRow("datum v jinem tvaru")
            << den("2010-2-3", R"({"nazev": "a"})") << heslo << 1 << "RRRR-MM-DD";
        QTest::newRow("datum s koncem radku") << den(R"(2012-03-04\n)", R"({"nazev": "a"})") << heslo << 1
                                              << "datum „2012-03-04\\n“ není ve tvaru RRRR-MM-DD";
        // A refused name of 100,000 characters is quoted by its start only.
        QTest::newRow("dlouhy nazev")
            << den("2012-03-04", "{\"nazev\": \"" + QByteArray(100000, 'a') + "\"}") << heslo << 1
            << QStringLiteral("zážitek „%1…“: Text je příliš dlouhý").arg(QString(60, QLatin1Char('a')));
        QTest::newRow("neplatna escape") << den("2012-03-04", R"({"nazev": "\x41"})") << heslo << 1
                                         << "(řádek 1, sloupec 49: neplatná sekvence „\\x“ v textu)";
        QTest::newRow("den dvakrat") << "[" + dobryDen + "," + dobryDen + "]" << heslo << 1 << "dvakrát";
        QTest::newRow("zadny zazitek") << den("2012-03-04", "") << heslo << 1 << "neprázdné pole";
        QTest::newRow("nezname pole")
            << den("2012-03-04", R"({"nazev": "a", "zanr": []})") << heslo << 1 << "neznámé pole „zanr“";
        QTest::newRow("cislo v seznamu") << den("2012-03-04", R"({"nazev": "a", "osoby": ["Adam", 3]})")
                                         << heslo << 1 << "položka 2 není text";
        QTest::newRow("zalomeni v radku")
            << den("2012-03-04", R"({"nazev": "a", "obsah": ["a\nb"]})") << heslo << 1 << "zalomení řádku";
        QTest::newRow("kategorie pod -1")
            << den("2012-03-04", R"({"nazev": "a", "kategorie": -2})") << heslo << 1 << "kategorie";
        QTest::newRow("webid jako text")
            << den("2012-03-04", R"({"nazev": "a", "webid": "12"})") << heslo << 1 << "webid";
        // The first day is sound; nothing at all is written all the same.
        QTest::newRow("znak mimo windows-1250")
            << "[" + dobryDen +
                   R"(, {"datum": "2012-03-05", "zazitky": [{"nazev": "a", "obsah": ["smích 😀"]}]}])"
            << heslo << 1 << "Den 2012-03-05, zážitek „a“: Znak „😀“ (U+1F600) nelze uložit";
        QTest::newRow("znak nula") << den("2012-03-04", R"({"nazev": "a", "obsah": ["a\u0000b"]})") << heslo
                                   << 1 << "nečetl tak, jak byl zadán";
        QTest::newRow("den uz existuje") << den("2010-02-13", R"({"nazev": "a"})") << heslo << 1
                                         << "Tyto dny už v deníku jsou: 2010-02-13";
        QTest::newRow("spatne heslo") << den("2012-03-04", R"({"nazev": "a"})")
                                      << QStringList{"--heslo", "tajne"} << 1 << "Chyba: Špatné heslo!";
        QTest::newRow("heslo chybi") << den("2012-03-04", R"({"nazev": "a"})") << QStringList() << 2
                                     << "VESNOR_HESLO";
    }
    void chybnyImportNicNezapise()
    {
        QFETCH(QByteArray, vstup);
        QFETCH(QStringList, volby);
        QFETCH(int, kod);
        QFETCH(QString, hlaska);
        TProgramovaSlozka program("Jana", "tajné");
        NastavHeslo(program, "tajné");
        UlozVzor(program.Relace());
        const auto predtim = TProgramovaSlozka::Soubory(program.Cesta({}));

        const TBeh beh = Spust(QStringList{"import"} + Profil(program) + volby, vstup);
        QCOMPARE(beh.kod, kod);
        QVERIFY2(beh.chyby.startsWith("Chyba: "), beh.chyby.constData());
        QVERIFY2(QString::fromUtf8(beh.chyby).contains(hlaska), beh.chyby.constData());
        QCOMPARE(beh.vystup, QByteArray());
        QCOMPARE(TProgramovaSlozka::Soubory(program.Cesta({})), predtim);
    }

    void prepsatNahradiCelyDen()
    {
        TProgramovaSlozka program;
        TProgramovaSlozka vzor;
        UlozVzor(program.Relace());
        // The picture of the replaced day's experience goes with it.
        TProgramovaSlozka::Zapis(
            CestaObrazku(program.Relace(), RozeberDatum("2010-02-13"), "Let nad lesem", "mapa"), "BDOC");
        const QByteArray jinyDen =
            TProgramovaSlozka::Precti(program.Relace().CestaDeniku() + "2011-01-05.sdn");
        UlozDen(vzor.Relace(), "2010-02-13", {Zaznam("Nový")});

        const TBeh beh = Spust(QStringList{"import"} + Profil(program) << "--prepsat",
                               R"([{"datum": "2010-02-13", "zazitky": [{"nazev": "Nový"}]}])");
        QCOMPARE(beh.chyby, QByteArray());
        QCOMPARE(beh.kod, 0);
        QCOMPARE(QString::fromUtf8(beh.vystup),
                 QStringLiteral("Zapsáno: 1 den, 1 zážitek (nahrazeno: 1 den i s 1 obrázkem).\n"));
        QCOMPARE(TProgramovaSlozka::Precti(program.Relace().CestaDeniku() + "2010-02-13.sdn"),
                 TProgramovaSlozka::Precti(vzor.Relace().CestaDeniku() + "2010-02-13.sdn"));
        QCOMPARE(TProgramovaSlozka::Precti(program.Relace().CestaDeniku() + "2011-01-05.sdn"), jinyDen);
        QCOMPARE(TProgramovaSlozka::Soubory(program.Relace().CestaDeniku()).size(), size_t(2));
    }

    void zalohaTamAZpet()
    {
        const QTemporaryDir slozka;
        const QString zdroj = slozka.filePath("szarun");
        TProgramovaSlozka::Zapis(zdroj + "/2010-02-13.sdn", "[DEN]\r\nPOCET=1\r\n\r\n[sen]\r\n\r\n");
        TProgramovaSlozka::Zapis(zdroj + "/sub/obr.obr", QByteArray(3000, '\x7f') + QByteArray("\0\1\2", 3));
        TProgramovaSlozka::Zapis(zdroj + "/prazdny.sdn", {});
        const QString archiv = slozka.filePath("szaloha1.sdz");

        QCOMPARE(Spust({"zaloha", "pack", zdroj, archiv}).kod, 0);
        const TBeh kontrola = Spust({"zaloha", "check", archiv});
        QCOMPARE(kontrola.kod, 0);
        QCOMPARE(kontrola.vystup, QByteArray("OK, 3 soubory\n"));

        const TBeh seznam = Spust({"zaloha", "list", archiv});
        QCOMPARE(seznam.kod, 0);
        QStringList radky = QString::fromUtf8(seznam.vystup).split('\n', Qt::SkipEmptyParts);
        radky.sort();
        QCOMPARE(radky.size(), 3);
        QVERIFY2(QRegularExpression("^2010-02-13\\.sdn\t27\t[1-9][0-9]*$").match(radky[0]).hasMatch(),
                 qPrintable(radky[0]));
        QCOMPARE(radky[1], QStringLiteral("prazdny.sdn\t0\t0"));
        QVERIFY2(QRegularExpression("^sub\\\\obr\\.obr\t3003\t[1-9][0-9]*$").match(radky[2]).hasMatch(),
                 qPrintable(radky[2]));

        const QString cil = slozka.filePath("obnova");
        QCOMPARE(Spust({"zaloha", "extract", archiv, cil}).kod, 0);
        QCOMPARE(TProgramovaSlozka::Soubory(cil), TProgramovaSlozka::Soubory(zdroj));
    }

    void poskozenaZalohaSelze_data()
    {
        QTest::addColumn<int>("useknout");
        QTest::addColumn<int>("poskodit");
        QTest::newRow("useknuta") << 5 << -1;
        QTest::newRow("poskozena data") << 0 << 40;
    }
    void poskozenaZalohaSelze()
    {
        QFETCH(int, useknout);
        QFETCH(int, poskodit);
        const QTemporaryDir slozka;
        const QString zdroj = slozka.filePath("szarun");
        TProgramovaSlozka::Zapis(zdroj + "/2010-02-13.sdn", QByteArray(500, 'x') + "konec");
        const QString archiv = slozka.filePath("szaloha1.sdz");
        QCOMPARE(Spust({"zaloha", "pack", zdroj, archiv}).kod, 0);
        QByteArray bajty = TProgramovaSlozka::Precti(archiv);
        bajty.chop(useknout);
        if (poskodit >= 0)
            bajty[poskodit] = char(bajty[poskodit] ^ 0x55);
        TProgramovaSlozka::Zapis(archiv, bajty);

        const QString cil = slozka.filePath("obnova");
        for (const QStringList& argumenty :
             {QStringList{"zaloha", "check", archiv}, QStringList{"zaloha", "list", archiv},
              QStringList{"zaloha", "extract", archiv, cil}}) {
            const TBeh beh = Spust(argumenty);
            QCOMPARE(beh.kod, 1);
            QVERIFY2(beh.chyby.startsWith("Chyba: "), beh.chyby.constData());
            QCOMPARE(beh.vystup, QByteArray());
        }
        QVERIFY(TProgramovaSlozka::Soubory(cil).empty());
    }

    void sifraTamAZpet()
    {
        const TBeh sifra = Spust({"sifra", "enc", "tajné", "Noční můra"});
        QCOMPARE(sifra.kod, 0);
        QCOMPARE(QString::fromUtf8(sifra.vystup),
                 Pc1Sifruj(QStringLiteral("tajné"), QStringLiteral("Noční můra")) + '\n');
        // The cipher text is an even number of letters from a to p, which passes through a command
        // line without quoting.
        QVERIFY(QRegularExpression("^([a-p]{2})+\n$").match(QString::fromUtf8(sifra.vystup)).hasMatch());

        // Trimmed, because the line break the program prints is not part of the cipher text.
        const TBeh zpet = Spust({"sifra", "dec", "tajné", QString::fromUtf8(sifra.vystup).trimmed()});
        QCOMPARE(zpet.kod, 0);
        QCOMPARE(QString::fromUtf8(zpet.vystup), QStringLiteral("Noční můra\n"));

        // "xyz" breaks both rules of the cipher text: its length is odd, and its letters lie
        // outside a to p.
        const TBeh nesifra = Spust({"sifra", "dec", "tajné", "xyz"});
        QCOMPARE(nesifra.kod, 1);
        QVERIFY(nesifra.chyby.startsWith("Chyba: "));
    }

    void napovedaUvadiKazdyPrikaz_data()
    {
        QTest::addColumn<QString>("volba");
        QTest::newRow("--help") << "--help";
        QTest::newRow("-h") << "-h";
    }
    void napovedaUvadiKazdyPrikaz()
    {
        QFETCH(QString, volba);
        const TBeh beh = Spust({volba});
        QCOMPARE(beh.kod, 0);
        QCOMPARE(beh.chyby, QByteArray());
        const QString text = QString::fromUtf8(beh.vystup);
        // The list is kept by hand, so a new command or option is covered only once it is added
        // here.
        for (const char* prikaz :
             {"export --profil", "import --profil", "zaloha list", "zaloha check", "zaloha extract",
              "zaloha pack", "sifra enc", "sifra dec", "--prepsat", "VESNOR_HESLO", "instalace.ini"})
            QVERIFY2(text.contains(QLatin1String(prikaz)), prikaz);
    }

    void chybnePouzitiKonciDvojkou_data()
    {
        QTest::addColumn<QStringList>("argumenty");
        // No folder is prepared at this path, because these runs should fail on their arguments
        // alone.
        const QStringList profil{"--profil", "/neni/profily/jan"};
        QTest::newRow("bez prikazu") << QStringList();
        QTest::newRow("neznamy prikaz") << QStringList{"zobraz"};
        QTest::newRow("export bez profilu") << QStringList{"export", "--denik", "szarun"};
        QTest::newRow("export bez deniku") << QStringList{"export"} + profil;
        // Ends in a valid diary name, but a path leading out of the profile is wrong usage all the
        // same.
        QTest::newRow("denik mimo ctyri")
            << QStringList{"export"} + profil + QStringList{"--denik", "../szarun"};
        // The option stands last, so there is no following argument that could be taken for its
        // value.
        QTest::newRow("volba bez hodnoty") << QStringList{"export", "--denik", "szarun", "--profil"};
        // The two spellings, with a space and with "=", are the same option, so it counts as given
        // twice.
        QTest::newRow("volba dvakrat")
            << QStringList{"export", "--denik", "szarun", "--denik=azarun"} + profil;
        QTest::newRow("neznama volba") << QStringList{"export", "--denik", "szarun", "--vse"} + profil;
        // The option itself exists, but belongs to import; export must refuse it rather than
        // ignore it.
        QTest::newRow("prepsat jen u importu")
            << QStringList{"export", "--denik", "szarun", "--prepsat"} + profil;
        QTest::newRow("zaloha bez podprikazu") << QStringList{"zaloha"};
        QTest::newRow("zaloha s argumentem navic") << QStringList{"zaloha", "check", "a.sdz", "b"};
        QTest::newRow("sifra bez textu") << QStringList{"sifra", "enc", "klic"};
        QTest::newRow("sifra jinym smerem") << QStringList{"sifra", "tam", "klic", "text"};
    }
    void chybnePouzitiKonciDvojkou()
    {
        QFETCH(QStringList, argumenty);
        const TBeh beh = Spust(argumenty);
        QCOMPARE(beh.kod, 2);
        QCOMPARE(beh.vystup, QByteArray());
        QVERIFY2(beh.chyby.startsWith("Chyba: "), beh.chyby.constData());
        QVERIFY(beh.chyby.endsWith("Nápověda: vesnor-data --help\n"));
    }
};

// Creates only a QCoreApplication, so these tests run without a display.
QTEST_GUILESS_MAIN(TestVesnorData)
#include "tst_vesnordata.moc"
