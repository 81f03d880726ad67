// vesnor-data hledej, statistika and graf, run as a script would run them.

#include "../analysis/DenikAnalyzy.h"
#include "ProgramovaSlozka.h"

#include "storage/IniSoubor.h"
#include "storage/pc1.h"
#include "storage/Relace.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

namespace {
// The streams are kept as decoded text, so the tests can compare Czech letters directly with
// QString literals.
struct TBeh
{
    // A run that did not start, crashed or timed out keeps -1, which differs from the 0, 1 and 2
    // the tests expect.
    int kod = -1;
    QString vystup;
    QString chyby;
};

// Starts the program, feeds it vstup and waits for its end. The calls in these tests leave vstup
// empty, so the program finds its standard input at end of file.
TBeh Spust(const QStringList& argumenty, const QByteArray& vstup = {})
{
    QProcess proces;
    QProcessEnvironment prostredi = QProcessEnvironment::systemEnvironment();
    // Without this, a password from the surrounding environment could stand in for the one the
    // tests pass with --heslo.
    prostredi.remove(QStringLiteral("VESNOR_HESLO"));
    proces.setProcessEnvironment(prostredi);
    proces.start(QString::fromUtf8(VESNOR_DATA), argumenty);
    if (!proces.waitForStarted())
        return {};
    proces.write(vstup);
    // Qt closes the channel only after the data written above has gone out, so nothing from vstup
    // is lost.
    proces.closeWriteChannel();
    // After 60 seconds the run counts as failed; returning destroys the QProcess, which kills the
    // program.
    if (!proces.waitForFinished(60000) || proces.exitStatus() != QProcess::NormalExit)
        return {};
    return {proces.exitCode(), QString::fromUtf8(proces.readAllStandardOutput()),
            QString::fromUtf8(proces.readAllStandardError())};
}

// Splits the standard output into lines and drops the one empty piece after the final line break:
// "a\nb\n" gives a and b. Empty output gives an empty list, which the search without results
// relies on. A further blank line would stay in the list and fail the comparison.
QStringList Radky(const TBeh& beh)
{
    QStringList radky = beh.vystup.split(QLatin1Char('\n'));
    if (!radky.isEmpty() && radky.back().isEmpty())
        radky.removeLast();
    return radky;
}

const QString kHeslo = QStringLiteral("tajné");
} // namespace

class TestVesnorDataAnalyza : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void hledej_data();
    void hledej();
    void hledejJson();
    void statistika();
    void znameni();
    void graf_data();
    void graf();
    void grafJson();
    void chybnePouziti_data();
    void chybnePouziti();
    void spatneHeslo();
    void napoveda();

private:
    // The password value has to stay last, because spatneHeslo replaces the last item to get a
    // wrong one.
    QStringList Profil() const
    {
        return {QStringLiteral("--profil"), m_program.Relace().slozkaProfilu, QStringLiteral("--denik"),
                QStringLiteral("szarun"),   QStringLiteral("--heslo"),        kHeslo};
    }

    TProgramovaSlozka m_program{QStringLiteral("jana"), kHeslo};
};

void TestVesnorDataAnalyza::initTestCase()
{
    TIniSoubor nastaveni(CestaNastaveni(m_program.Relace().slozkaProfilu));
    // The stored password must agree with kHeslo in m_program and Profil(), or the runs would end
    // as spatneHeslo does.
    nastaveni.ZapisText(kSekceProfil, kKlicSifra, Pc1Sifruj(QStringLiteral("tumbak"), kHeslo));
    nastaveni.ZapisText(kSekceProfil, QStringLiteral("Registrace"), QStringLiteral("02.01.2009"));
    nastaveni.ZapisText(kSekceProfil, QStringLiteral("Prvnistart"), QStringLiteral("02.01.2009 8:05:03"));
    nastaveni.ZapisText(kSekceProfil, QStringLiteral("Poslednistart"), QStringLiteral("13.02.2010 21:00:00"));
    nastaveni.ZapisText(kSekceProfil, QStringLiteral("Spusteni"), QStringLiteral("12"));
    // The settings are saved before any test starts the program, which is a separate process and
    // can see only what is on disk.
    nastaveni.Uloz();

    const TRelace& relace = m_program.Relace();
    // The second argument is the lucidity code: 2 is printed as "Úplná", 0 below as "Žádná" and 3
    // as "Neznámá". "Moře" with a capital in the content and "mořem" in the name let the search
    // tests tell case and place apart.
    TZaznam let = Zazitek(QStringLiteral("Let nad mořem"), 2, {QStringLiteral("Eva"), QStringLiteral("Adam")},
                          {QStringLiteral("Moře\tbylo klidné.")});
    let.zanry = {QStringLiteral("Pohádka")};
    // 2010-03-01 is a Monday with two experiences, 2010-03-07 a Sunday with one and 2011-05-02 a
    // Monday with one; the weekday and year charts depend on this.
    UlozDen(relace, QStringLiteral("2010-03-01"),
            {let, Zazitek(QStringLiteral("Tma"), -1, {QStringLiteral("Eva")})});
    UlozDen(relace, QStringLiteral("2010-03-07"),
            {Zazitek(QStringLiteral("SEN o moři"), 0, {}, {QStringLiteral("Nic")})});
    // The lower case "eva" is deliberate data: the people chart must keep it apart from "Eva".
    UlozDen(relace, QStringLiteral("2011-05-02"),
            {Zazitek(QStringLiteral("Škola"), 3, {QStringLiteral("eva")})});
}

void TestVesnorDataAnalyza::hledej_data()
{
    QTest::addColumn<QStringList>("volby");
    QTest::addColumn<QStringList>("ocekavane");
    const QString let = QStringLiteral("2010-03-01\t01.03.2010\tLet nad mořem\tÚplná\tnazev+obsah");
    const QString sen = QStringLiteral("2010-03-07\t07.03.2010\tSEN o moři\tŽádná\tnazev");
    QTest::newRow("výchozí") << QStringList{QStringLiteral("moř")} << QStringList{let, sen};
    QTest::newRow("velká písmena") << QStringList{QStringLiteral("Moř"), QStringLiteral("--velka")}
                                   << QStringList{QStringLiteral(
                                          "2010-03-01\t01.03.2010\tLet nad mořem\tÚplná\tobsah")};
    QTest::newRow("jen název")
        << QStringList{QStringLiteral("--kde"), QStringLiteral("nazev"), QStringLiteral("moř")}
        << QStringList{QStringLiteral("2010-03-01\t01.03.2010\tLet nad mořem\tÚplná\tnazev"), sen};
    QTest::newRow("lucidita") << QStringList{QStringLiteral("moř"), QStringLiteral("--lucidita=0,-1")}
                              << QStringList{sen};
    QTest::newRow("období") << QStringList{QStringLiteral("moř"), QStringLiteral("--od"),
                                           QStringLiteral("2010-03-02"), QStringLiteral("--do"),
                                           QStringLiteral("2010-03-07")}
                            << QStringList{sen};
    QTest::newRow("nic") << QStringList{QStringLiteral("velryba")} << QStringList{};
    QTest::newRow("š najde Š") << QStringList{QStringLiteral("--"), QStringLiteral("škol")}
                               << QStringList{
                                      QStringLiteral("2011-05-02\t02.05.2011\tŠkola\tNeznámá\tnazev")};
    // The two further choices end each line with the piece of text around the first hit.
    QTest::newRow("bez diakritiky") << QStringList{QStringLiteral("MOR"), QStringLiteral("--bez-diakritiky")}
                                    << QStringList{let + QStringLiteral("\tMoře bylo klidné."),
                                                   sen + QStringLiteral("\tSEN o moři")};
    QTest::newRow("všechna slova") << QStringList{QStringLiteral("--vsechna-slova"),
                                                  QStringLiteral("adam klidné")}
                                   << QStringList{
                                          QStringLiteral("2010-03-01\t01.03.2010\tLet nad mořem\tÚplná\t"
                                                         "osoby+obsah\tMoře bylo klidné.")};
}

void TestVesnorDataAnalyza::hledej()
{
    QFETCH(QStringList, volby);
    QFETCH(QStringList, ocekavane);
    // The row's options follow Profil(), because anything placed after a "--" would no longer be
    // read as an option.
    const TBeh beh = Spust(QStringList{QStringLiteral("hledej")} + Profil() + volby);
    QCOMPARE(beh.chyby, QString());
    QCOMPARE(beh.kod, 0);
    QCOMPARE(Radky(beh), ocekavane);
}

void TestVesnorDataAnalyza::hledejJson()
{
    // "klidné" occurs only in the content of one experience, so one object is expected and
    // nalezenoV names the content alone.
    const TBeh beh = Spust(
        QStringList{QStringLiteral("hledej"), QStringLiteral("klidné"), QStringLiteral("--json")} + Profil());
    QCOMPARE(beh.kod, 0);
    const QJsonArray pole = QJsonDocument::fromJson(beh.vystup.toUtf8()).array();
    QCOMPARE(pole.size(), 1);
    const QJsonObject radek = pole.at(0).toObject();
    QCOMPARE(radek.value(QStringLiteral("den")).toString(), QStringLiteral("2010-03-01"));
    QCOMPARE(radek.value(QStringLiteral("datum")).toString(), QStringLiteral("01.03.2010"));
    QCOMPARE(radek.value(QStringLiteral("nazev")).toString(), QStringLiteral("Let nad mořem"));
    QCOMPARE(radek.value(QStringLiteral("lucidita")).toString(), QStringLiteral("Úplná"));
    QCOMPARE(radek.value(QStringLiteral("nalezenoV")).toString(), QStringLiteral("obsah"));
}

void TestVesnorDataAnalyza::statistika()
{
    const TBeh beh = Spust(QStringList{QStringLiteral("statistika")} + Profil());
    QCOMPARE(beh.chyby, QString());
    QCOMPARE(beh.kod, 0);
    const QStringList radky = Radky(beh);
    // Whole lines are compared, label, tab and value, but their order is not. The average 1,333 is
    // 4 experiences over 3 days with a decimal comma. The 4 people are Eva, Adam, Eva and eva, and
    // over 4 experiences they give 1. The "(2)" at the most people fits the flight with Eva and
    // Adam, not the three mentions of its whole day.
    for (const QString& ocekavany : {
             QStringLiteral("LblStatUcetX\t02.01.2009"),
             QStringLiteral("LblStatPrvniX\t02.01.2009 8:05:03"),
             QStringLiteral("LblStatPosledniX\t13.02.2010 21:00:00"),
             QStringLiteral("LblStatSpusteniX\t12x"),
             QStringLiteral("LblStatPocetDnuX\t3"),
             QStringLiteral("LblStatPocetSnuX\t4"),
             QStringLiteral("LblStatNejstarsiX\t01.03.2010"),
             QStringLiteral("LblStatNejnovejsiX\t02.05.2011"),
             QStringLiteral("LblStatNejvicSnu\tNejvíc zážitků (2):"),
             QStringLiteral("LblStatNejvicOsob\tNejvíce osob (2):"),
             QStringLiteral("LblStatNejvicOsobX\t01.03.2010"),
             QStringLiteral("LblStatNejvicOblasti\tNejvíc oblastí:"),
             QStringLiteral("LblStatCelkemSnuX\t4 ( ~1,333)"),
             QStringLiteral("LblStatCelkemOsobX\t4 ( ~1)"),
             QStringLiteral("LblStatCelkemSlov\tCelkem kl. slov:"),
         })
        QVERIFY2(radky.contains(ocekavany), qPrintable(ocekavany));
    // The exact total of 28 lines catches added or missing ones that the checks above do not name.
    QCOMPARE(radky.size(), 4 + 4 + 10 + 10);

    const TBeh json = Spust(QStringList{QStringLiteral("statistika"), QStringLiteral("--json")} + Profil());
    const QJsonArray pole = QJsonDocument::fromJson(json.vystup.toUtf8()).array();
    QCOMPARE(pole.size(), radky.size());
    // Index 4 is the first row after the opening group of four, so this also checks that the JSON
    // keeps the expected order.
    QCOMPARE(pole.at(4).toObject().value(QStringLiteral("popisek")).toString(),
             QStringLiteral("LblStatPocetDnuX"));
    // The value has to be a JSON string even when it looks like a number, since toString() on a
    // number gives an empty text.
    QCOMPARE(pole.at(4).toObject().value(QStringLiteral("text")).toString(), QStringLiteral("3"));
}

void TestVesnorDataAnalyza::znameni()
{
    // 4 dreams, 1 lucid: Eva, Adam and Pohádka in the lucid one, Eva also in another ("eva" is
    // another item).
    const TBeh beh = Spust(QStringList{QStringLiteral("znameni"), QStringLiteral("--minimum=1")} + Profil());
    QCOMPARE(beh.chyby, QString());
    QCOMPARE(beh.kod, 0);
    QCOMPARE(Radky(beh), (QStringList{QStringLiteral("Osoba\tAdam\t1\t1\t4,00"),
                                      QStringLiteral("Žánr\tPohádka\t1\t1\t4,00"),
                                      QStringLiteral("Osoba\tEva\t1\t2\t2,00")}));
    const TBeh vychozi = Spust(QStringList{QStringLiteral("znameni"), QStringLiteral("--json")} + Profil());
    QCOMPARE(vychozi.kod, 0);
    QCOMPARE(QJsonDocument::fromJson(vychozi.vystup.toUtf8()).array().size(), 0); // fewer than 3
    QCOMPARE(Spust(QStringList{QStringLiteral("znameni"), QStringLiteral("--minimum=0")} + Profil()).kod, 2);
}

void TestVesnorDataAnalyza::graf_data()
{
    QTest::addColumn<QStringList>("volby");
    QTest::addColumn<QStringList>("ocekavane");
    // People are counted with case respected, so Eva has 2 and eva 1. Rows run from the highest
    // count, and colours follow the position: the first row is #ffff00 in all the cases here.
    QTest::newRow("osoby") << QStringList{QStringLiteral("--polozky"), QStringLiteral("obsah"),
                                          QStringLiteral("--druh=2")}
                           << QStringList{QStringLiteral("Eva\t2\t#ffff00"),
                                          QStringLiteral("Adam\t1\t#0000ff"),
                                          QStringLiteral("eva\t1\t#00ff00")};
    // This chart counts days, not experiences: two days have one experience each and one day has
    // two.
    QTest::newRow("počet snů") << QStringList{QStringLiteral("--polozky"), QStringLiteral("pocet"),
                                              QStringLiteral("--druh"), QStringLiteral("0"),
                                              QStringLiteral("--vynechane")}
                               << QStringList{QStringLiteral("Denně 1 snů\t2\t#ffff00"),
                                              QStringLiteral("Denně 2 snů\t1\t#0000ff")};
    // Here experiences are counted, so 2010 gets 3 although it has only two days in the journal.
    QTest::newRow("roky") << QStringList{QStringLiteral("--obdobi"), QStringLiteral("3")}
                          << QStringList{QStringLiteral("2010\t3\t#ffff00"),
                                         QStringLiteral("2011\t1\t#0000ff")};
    // Only the flight has code 2. The year 2011 is left without a match and gets no row at all,
    // unlike the empty weekdays in grafJson.
    QTest::newRow("roky jen Úplná") << QStringList{QStringLiteral("--obdobi=3"), QStringLiteral("--lucidita"),
                                                   QStringLiteral("2")}
                                    << QStringList{QStringLiteral("2010\t1\t#ffff00")};
}

void TestVesnorDataAnalyza::graf()
{
    QFETCH(QStringList, volby);
    QFETCH(QStringList, ocekavane);
    const TBeh beh = Spust(QStringList{QStringLiteral("graf")} + Profil() + volby);
    QCOMPARE(beh.chyby, QString());
    QCOMPARE(beh.kod, 0);
    QCOMPARE(Radky(beh), ocekavane);
}

void TestVesnorDataAnalyza::grafJson()
{
    const TBeh beh = Spust(QStringList{QStringLiteral("graf"), QStringLiteral("--obdobi"),
                                       QStringLiteral("0"), QStringLiteral("--json")} +
                           Profil());
    QCOMPARE(beh.kod, 0);
    const QJsonArray pole = QJsonDocument::fromJson(beh.vystup.toUtf8()).array();
    // All seven weekdays are present, although the journal has experiences only on Mondays and
    // Sundays.
    QCOMPARE(pole.size(), 7);
    QCOMPARE(pole.at(0).toObject().value(QStringLiteral("popisek")).toString(), QStringLiteral("Pondělí"));
    // Monday has the two experiences of 2010-03-01 and the one of 2011-05-02. The number must be a
    // JSON number, as toInt() would turn a string into 0.
    QCOMPARE(pole.at(0).toObject().value(QStringLiteral("cislo")).toInt(), 3);
    QCOMPARE(pole.at(6).toObject().value(QStringLiteral("cislo")).toInt(), 1);
    QCOMPARE(pole.at(6).toObject().value(QStringLiteral("barva")).toString(), QStringLiteral("#00ffff"));
}

void TestVesnorDataAnalyza::chybnePouziti_data()
{
    QTest::addColumn<QStringList>("argumenty");
    // The message is a fragment that must occur in the error output, so the text around it is free
    // to change.
    QTest::addColumn<QString>("zprava");
    QTest::newRow("bez textu") << QStringList{QStringLiteral("hledej")}
                               << QStringLiteral("Chybí hledaný text.");
    // Two spaces count as an empty text and get a different message from a search text that is not
    // given at all.
    QTest::newRow("prázdný text") << QStringList{QStringLiteral("hledej"), QStringLiteral("  ")}
                                  << QStringLiteral("Napište co/kde chcete hledat!");
    QTest::newRow("neznámé místo") << QStringList{QStringLiteral("hledej"), QStringLiteral("x"),
                                                  QStringLiteral("--kde=jmeno")}
                                   << QStringLiteral("neznámé místo „jmeno“");
    QTest::newRow("lucidita 4") << QStringList{QStringLiteral("hledej"), QStringLiteral("x"),
                                               QStringLiteral("--lucidita=4")}
                                << QStringLiteral("není kód lucidity");
    QTest::newRow("jen začátek období")
        << QStringList{QStringLiteral("hledej"), QStringLiteral("x"), QStringLiteral("--od=2010-01-01")}
        << QStringLiteral("obě volby --od a --do");
    QTest::newRow("oba grafy") << QStringList{QStringLiteral("graf"), QStringLiteral("--obdobi=1"),
                                              QStringLiteral("--druh=1")}
                               << QStringLiteral("buď --polozky s --druh, nebo --obdobi");
    // The accepted kinds end at 5, so 6 is the first value past the range.
    QTest::newRow("druh 6") << QStringList{QStringLiteral("graf"), QStringLiteral("--polozky=obsah"),
                                           QStringLiteral("--druh=6")}
                            << QStringLiteral("není číslo od 0 do 5");
    QTest::newRow("text u statistiky")
        << QStringList{QStringLiteral("statistika"), QStringLiteral("navic")} << QStringLiteral("„navic“");
}

void TestVesnorDataAnalyza::chybnePouziti()
{
    QFETCH(QStringList, argumenty);
    QFETCH(QString, zprava);
    // The profile and password added here are valid, so exit code 2 can come only from the
    // arguments of the row.
    const TBeh beh = Spust(argumenty + Profil());
    QCOMPARE(beh.kod, 2);
    // Errors go to the error stream alone, so a script that reads standard output does not take a
    // message for a result.
    QCOMPARE(beh.vystup, QString());
    QVERIFY2(beh.chyby.contains(zprava), qPrintable(beh.chyby));
}

void TestVesnorDataAnalyza::spatneHeslo()
{
    QStringList profil = Profil();
    profil.last() = QStringLiteral("jiné");
    const TBeh beh = Spust(QStringList{QStringLiteral("statistika")} + profil);
    // A wrong password gives 1, not the 2 of wrong usage, because the command line itself was
    // correct.
    QCOMPARE(beh.kod, 1);
    QCOMPARE(beh.vystup, QString());
    QVERIFY(beh.chyby.contains(QStringLiteral("Špatné heslo!")));
}

void TestVesnorDataAnalyza::napoveda()
{
    const TBeh beh = Spust({QStringLiteral("--help")});
    QCOMPARE(beh.kod, 0);
    // The two leading spaces tie each fragment to an indented command line of the help, so a
    // mention of the word inside a sentence is not enough.
    for (const char* prikaz :
         {"  hledej --profil", "  statistika --profil", "  graf --profil", "  zaloha list"})
        QVERIFY2(beh.vystup.contains(QString::fromUtf8(prikaz)), prikaz);
}

// The commands run in their own process and the test itself needs only a QCoreApplication, so it
// works without a display.
QTEST_GUILESS_MAIN(TestVesnorDataAnalyza)
#include "tst_vesnordataanalyza.moc"
