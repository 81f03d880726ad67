#include "online/Formular.h"
#include "online/Http.h"
#include "online/Podpis.h"
#include "online/Verze.h"
#include "online/Web.h"
#include "storage/OddelenySeznam.h"
#include "storage/VesnorChyba.h"

#include "SluzbaWebu.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TestOnline : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void odpovedNahrani_data();
    void odpovedNahrani();
    void kategorie_data();
    void kategorie();
    void hlaseni();
    void castAdresy_data();
    void castAdresy();
    void adresaZazitku();
    void formularVPoradiAV1250();
    void formularOdmitneZnakMimo1250();
    void md5();
    void radkyOdpovedi_data();
    void radkyOdpovedi();
    void zkracenyText_data();
    void zkracenyText();
    void verze_data();
    void verze();
    void otazky();
    void podpis();
    void podpisSouboruPoKusech_data();
    void podpisSouboruPoKusech();
    void skriptPockaNaKonecASmazeSe();
};

using TRadky = QStringList;

// The rows fix the layout of an upload answer: the first line is ignored, the second decides the
// result and the third may hold the id.
void TestOnline::odpovedNahrani_data()
{
    QTest::addColumn<TRadky>("radky");
    // The enumerator travels as int, a type QTest can already store and print.
    QTest::addColumn<int>("druh");
    QTest::addColumn<QString>("zprava");
    QTest::addColumn<qint64>("id"); // -1: none

    const QString ok = kNahraniUspesne;
    QTest::newRow("success, empty first line")
        << TRadky{"", ok, "77"} << int(TOdpovedNahrani::Ulozeno) << "" << 77LL;
    QTest::newRow("success without id")
        << TRadky{"vesnor-web", ok} << int(TOdpovedNahrani::Ulozeno) << "" << -1LL;
    // A bad id does not undo the success: the upload counts as stored, just without an id.
    QTest::newRow("success, id not a number")
        << TRadky{"vesnor-web", ok, "7a"} << int(TOdpovedNahrani::Ulozeno) << "" << -1LL;
    // 99999999999 would fit the qint64 column but is above 2147483647, the largest 32-bit signed
    // number, and must give no id.
    QTest::newRow("success, id too large")
        << TRadky{"vesnor-web", ok, "99999999999"} << int(TOdpovedNahrani::Ulozeno) << "" << -1LL;
    // Text other than the success line is passed on as the message, and the "5" after it is not
    // taken as an id.
    QTest::newRow("service message") << TRadky{"vesnor-web", "Špatné heslo!", "5"}
                                     << int(TOdpovedNahrani::Zprava) << "Špatné heslo!" << -1LL;
    // The second line decides, so the success text in the third cannot save the page, and markup
    // is not passed on as a message.
    QTest::newRow("html page") << TRadky{"<!DOCTYPE html>", "<html>", ok, "5"}
                               << int(TOdpovedNahrani::Problem) << "" << -1LL;
    QTest::newRow("one line") << TRadky{"vesnor-web"} << int(TOdpovedNahrani::Problem) << "" << -1LL;
    QTest::newRow("nothing") << TRadky{} << int(TOdpovedNahrani::Problem) << "" << -1LL;
}

void TestOnline::odpovedNahrani()
{
    QFETCH(TRadky, radky);
    QFETCH(int, druh);
    QFETCH(QString, zprava);
    QFETCH(qint64, id);
    const TOdpovedNahrani odpoved = VyhodnotNahrani(radky);
    QCOMPARE(int(odpoved.druh), druh);
    QCOMPARE(odpoved.zprava, zprava);
    // A missing id becomes -1 here, which is why the table uses -1 for "none".
    QCOMPARE(odpoved.webId.value_or(-1), id);
}

void TestOnline::kategorie_data()
{
    QTest::addColumn<TRadky>("radky");
    QTest::addColumn<int>("druh");
    QTest::addColumn<QString>("zprava");
    QTest::addColumn<QList<int>>("cisla");
    QTest::addColumn<QStringList>("popisy");

    // An entry is split at its first dash: "31-Lucidní sen-2" gives 31 and "Lucidní sen-2".
    // Without a dash the whole text is the description and the number is 0; "x-y" keeps "y" and
    // also gets 0, since "x" is not a number.
    QTest::newRow("list") << TRadky{"vesnor-web", "OK!", "12-Noční můry", "abc", "31-Lucidní sen-2", "x-y"}
                          << int(TOdpovedKategorii::Seznam) << "" << QList<int>{12, 0, 31, 0}
                          << QStringList{"Noční můry", "abc", "Lucidní sen-2", "y"};
    // A confirmed list with no entries is a valid answer, different from a problem.
    QTest::newRow("empty list") << TRadky{"", "OK!"} << int(TOdpovedKategorii::Seznam) << "" << QList<int>{}
                                << QStringList{};
    QTest::newRow("message") << TRadky{"", "Neznámý typ deníku."} << int(TOdpovedKategorii::Zprava)
                             << "Neznámý typ deníku." << QList<int>{} << QStringList{};
    QTest::newRow("html") << TRadky{"", "<html>", "OK!"} << int(TOdpovedKategorii::Problem) << ""
                          << QList<int>{} << QStringList{};
    // The confirmation counts on the second line; alone on the first it is not an answer.
    QTest::newRow("one line") << TRadky{"OK!"} << int(TOdpovedKategorii::Problem) << "" << QList<int>{}
                              << QStringList{};
}

void TestOnline::kategorie()
{
    QFETCH(TRadky, radky);
    QFETCH(int, druh);
    QFETCH(QString, zprava);
    QFETCH(QList<int>, cisla);
    QFETCH(QStringList, popisy);
    const TOdpovedKategorii odpoved = VyhodnotKategorie(radky);
    QCOMPARE(int(odpoved.druh), druh);
    QCOMPARE(odpoved.zprava, zprava);
    QList<int> c;
    QStringList p;
    // Split into two plain lists, so that a failed comparison shows whether numbers or
    // descriptions differ.
    for (const tkategorie& k : odpoved.kategorie) {
        c << k.Cislo;
        p << k.Popis;
    }
    QCOMPARE(c, cisla);
    QCOMPARE(p, popisy);
}

void TestOnline::hlaseni()
{
    const QString dekujeme = kHlaseniPrijato;
    QVERIFY(HlaseniPrijato(SpojRadky({dekujeme})));
    // Spaces around the text and an empty line after it are tolerated.
    QVERIFY(HlaseniPrijato(SpojRadky({"  " + dekujeme + " ", ""})));
    // The thanks must be the whole answer: a line before it, or one character missing at its end
    // as in the next check, means the report was not accepted.
    QVERIFY(!HlaseniPrijato(SpojRadky({"vesnor-web", dekujeme})));
    QVERIFY(!HlaseniPrijato(SpojRadky({dekujeme.chopped(1)})));
}

void TestOnline::castAdresy_data()
{
    QTest::addColumn<QString>("nazev");
    QTest::addColumn<QString>("cast");
    // Space, full stop, colon and exclamation mark become dashes and neighbouring dashes merge, so
    // ". " gives one dash. The dash made from the final "!" stays.
    QTest::newRow("example") << "Sen č. 5: Útěk!"
                             << "Sen-c-5-utek-";
    // Only the accented letters change case: in "ŠÍLENÝ" the letters Š, Í and Ý become s, i and y,
    // while L, E and N stay capital.
    QTest::newRow("accented capitals become small plain letters") << "ŠÍLENÝ ŘEŽ ĎÁBLA"
                                                                  << "siLENy-rEz-daBLA";
    // The pair ")#" gives a single dash between e and f.
    QTest::newRow("signs") << "a+b*c/d(e)#f\"g&h'i?j"
                           << "a-b-c-d-e-f-g-h-i-j";
    // There are 11 characters between a and b. Replacing pairs of dashes once would still leave 6,
    // so the merging has to continue until one is left.
    QTest::newRow("long dash runs") << "a - - - - - b"
                                    << "a-b";
    // Letters with accents that Czech does not use are neither replaced nor removed.
    QTest::newRow("other characters stay") << "100% ä_ö"
                                           << "100%-ä_ö";
}

void TestOnline::castAdresy()
{
    QFETCH(QString, nazev);
    QFETCH(QString, cast);
    QCOMPARE(NazevVAdrese(nazev), cast);
}

void TestOnline::adresaZazitku()
{
    // The slash at the end of the base address must not be doubled. The type number selects the
    // folder, here 3 for "lunaret", and the id comes before the title.
    QCOMPARE(AdresaZazitku("http://127.0.0.1:8080/", 3, "77", "Sen č. 5: Útěk!"),
             QString("http://127.0.0.1:8080/lunaret/77-Sen-c-5-utek-.html"));
    QCOMPARE(AdresaZazitku("http://web", 0, "1", "A"), QString("http://web/astralni/1-A.html"));
    QCOMPARE(AdresaZazitku("http://web", 1, "1", "A"), QString("http://web/bezny/1-A.html"));
    QCOMPARE(AdresaZazitku("http://web", 2, "1", "A"), QString("http://web/magicky/1-A.html"));
}

void TestOnline::formularVPoradiAV1250()
{
    TFormular formular;
    formular.Pridej("odeslano", "1");
    formular.Pridej("nadpis", "Žluťoučký kůň");
    formular.Pridej("obsah", "řádek 1\r\nřádek 2");
    // An empty value must still produce a part of its own, which the count of 4 below relies on.
    formular.Pridej("jmeno", "");
    const QByteArray telo = formular.Telo();
    // 9 is the length of "boundary=". The boundary is read from the header, as a receiver would do
    // it, so the test does not depend on its value.
    const QByteArray hranice = formular.TypObsahu().mid(formular.TypObsahu().indexOf("boundary=") + 9);
    QVERIFY(formular.TypObsahu().startsWith("multipart/form-data; boundary="));
    QVERIFY(telo.endsWith(QByteArray("--" + hranice + "--\r\n")));

    // Parts back out of the body, in order, with their raw bytes.
    const QList<QByteArray> casti = [&] {
        QList<QByteArray> vysledek;
        qsizetype od = 0;
        const QByteArray oddelovac = "--" + hranice + "\r\n";
        while ((od = telo.indexOf(oddelovac, od)) >= 0) {
            od += oddelovac.size();
            const qsizetype konec = telo.indexOf(QByteArray("\r\n--" + hranice), od);
            vysledek << telo.mid(od, konec - od);
        }
        return vysledek;
    }();
    QCOMPARE(casti.size(), 4);
    // The first blank line separates the part's headers from its value; line breaks inside the
    // value stay in it.
    const auto hodnota = [](const QByteArray& cast) { return cast.mid(cast.indexOf("\r\n\r\n") + 4); };
    QVERIFY(casti[0].startsWith("Content-Disposition: form-data; name=\"odeslano\"\r\n"));
    QVERIFY(casti[1].contains("name=\"nadpis\""));
    QVERIFY(casti[1].contains("charset=windows-1250"));
    QCOMPARE(hodnota(casti[0]), QByteArray("1"));
    // One byte per letter: Ž is 8E, ť is 9D and č is E8. In UTF-8 each of them would take two.
    QCOMPARE(hodnota(casti[1]), QByteArray("\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2"));
    // The letters d and e are written as \x64 and \x65 because they are hex digits too: directly
    // after \xE1 the compiler would read them as part of that escape.
    QCOMPARE(hodnota(casti[2]), QByteArray("\xF8\xE1\x64\x65k 1\r\n\xF8\xE1\x64\x65k 2"));
    QCOMPARE(hodnota(casti[3]), QByteArray());
}

// A character without a Windows-1250 code must raise an error, not be replaced silently in the
// text that is sent.
void TestOnline::formularOdmitneZnakMimo1250()
{
    TFormular formular;
    try {
        formular.Pridej("nadpis", QString::fromUtf8("Sen 漢"));
        QFAIL("a character outside Windows-1250 was accepted");
    } catch (const VesnorChyba& chyba) {
        QCOMPARE(chyba.druh(), TDruhChyby::Kodovani);
    }
    // The refused field leaves no trace, so the form does not hold half of an entry.
    QVERIFY(formular.Pole().empty());
}

void TestOnline::md5()
{
    // RFC 1321 test suite, and a Czech password hashed over its Windows-1250 bytes.
    QCOMPARE(Md5Hex(""), QString("d41d8cd98f00b204e9800998ecf8427e"));
    QCOMPARE(Md5Hex("abc"), QString("900150983cd24fb0d6963f7d28e17f72"));
    QCOMPARE(Md5Hex("message digest"), QString("f96b697d7cb7938d525a2f31aaf161d0"));
    // The letters b and a are escaped as hex digits would otherwise lengthen \xE1. Hashing the
    // UTF-8 bytes of the same word would give another result.
    QCOMPARE(
        Md5Hex("žába"),
        QString::fromLatin1(QCryptographicHash::hash("\x9E\xE1\x62\x61", QCryptographicHash::Md5).toHex()));
}

void TestOnline::radkyOdpovedi_data()
{
    QTest::addColumn<QByteArray>("telo");
    QTest::addColumn<QByteArray>("typ");
    QTest::addColumn<TRadky>("radky");
    QTest::newRow("windows-1250, CR LF")
        << QByteArray("vesnor-web\r\n\x8E\xE1\x64n\xFD\r\n") << QByteArray("text/plain; charset=windows-1250")
        << TRadky{"vesnor-web", "Žádný"};
    QTest::newRow("utf-8, LF") << QByteArray("5\nSn\xC3\xA1\xC5\x99 2\nhttp://x")
                               << QByteArray("text/plain; charset=UTF-8")
                               << TRadky{"5", "Snář 2", "http://x"};
    QTest::newRow("no charset is windows-1250")
        << QByteArray("\x9A") << QByteArray("text/plain") << TRadky{"š"};
    QTest::newRow("empty lines inside stay")
        << QByteArray("a\r\n\r\nb\r\n\r\n") << QByteArray() << TRadky{"a", "", "b", ""};
    QTest::newRow("empty") << QByteArray() << QByteArray() << TRadky{};
    QTest::newRow("a lone CR stays in its line")
        << QByteArray("a\rb\r\r\nc\r") << QByteArray() << TRadky{"a\rb\r", "c\r"};
}

void TestOnline::radkyOdpovedi()
{
    QFETCH(QByteArray, telo);
    QFETCH(QByteArray, typ);
    QFETCH(TRadky, radky);
    QCOMPARE(RadkyOdpovedi(telo, typ), radky);
}

void TestOnline::zkracenyText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("radku");
    QTest::addColumn<int>("znaku");
    QTest::addColumn<QString>("vysledek");
    const QString x = QString(QChar(0x2026));
    QTest::newRow("short stays") << "Děkujeme!\n" << 3 << 50 << "Děkujeme!\n";
    QTest::newRow("empty") << "" << 3 << 50 << "";
    QTest::newRow("too many lines") << "a\nb\nc\nd" << 2 << 50 << "a\nb" + x;
    QTest::newRow("exactly the lines") << "a\nb" << 2 << 50 << "a\nb";
    QTest::newRow("too many characters") << "abcdef\ngh" << 5 << 3 << "abc" + x;
    QTest::newRow("only blank lines left over") << "a\nb\n\n \n" << 2 << 50 << "a\nb";
    QTest::newRow("a pair of surrogates stays whole")
        << QString::fromUtf8("ab\xF0\x9F\x98\x80") << 1 << 3 << "ab" + x;
}

void TestOnline::zkracenyText()
{
    QFETCH(QString, text);
    QFETCH(int, radku);
    QFETCH(int, znaku);
    QFETCH(QString, vysledek);
    QCOMPARE(ZkratTextServeru(text, radku, znaku), vysledek);
}

// The version answer has the number first, then the name, the address and any number of change
// lines. The first line alone is enough unless the number is higher than the local one.
void TestOnline::verze_data()
{
    QTest::addColumn<TRadky>("radky");
    QTest::addColumn<int>("mistni");
    QTest::addColumn<bool>("platna");
    QTest::addColumn<bool>("novejsi");
    // Compared just in the rows where the offer is newer.
    QTest::addColumn<QString>("zmeny");

    QTest::newRow("equal number") << TRadky{"5"} << 5 << true << false << "";
    // Spaces around the number are ignored: " 4 " is read as 4.
    QTest::newRow("older, without more lines") << TRadky{" 4 "} << 5 << true << false << "";
    // Together with the next row this fixes kCisloVerzeProgramu at 49: 49 must not be newer and 50
    // must be. Both rows need changing when the constant is raised.
    QTest::newRow("program 49 is not newer")
        << TRadky{"49", "x", "y"} << kCisloVerzeProgramu << true << false << "";
    // With no lines after the address the text is the bare heading, without a line break.
    QTest::newRow("program 50 is newer")
        << TRadky{"50", "0.6", "http://h/a"} << kCisloVerzeProgramu << true << true << "Změny:";
    QTest::newRow("changes") << TRadky{"6", "2.0", "http://h/s", "Nová hesla", "Opravy"} << 5 << true << true
                             << "Změny:\nNová hesla\nOpravy";
    QTest::newRow("first line not a number") << TRadky{"<html>", "x", "y"} << 5 << false << false << "";
    // A newer version that cannot be downloaded is treated as an invalid answer, not as an offer.
    QTest::newRow("newer without the address") << TRadky{"6", "2.0"} << 5 << false << false << "";
    QTest::newRow("nothing") << TRadky{} << 5 << false << false << "";
}

void TestOnline::verze()
{
    QFETCH(TRadky, radky);
    QFETCH(int, mistni);
    QFETCH(bool, platna);
    QFETCH(bool, novejsi);
    QFETCH(QString, zmeny);
    const auto nabidka = RozeberVerzi(radky, mistni);
    QCOMPARE(nabidka.has_value(), platna);
    if (!nabidka)
        return;
    // An equal or older version is returned as well, so a caller has to compare the number itself
    // before offering anything.
    QCOMPARE(nabidka->cislo > mistni, novejsi);
    if (novejsi)
        QCOMPARE(TextZmen(nabidka->zmeny), zmeny);
}

void TestOnline::otazky()
{
    // The local name and date of the dictionary are passed in, whereas the program question below
    // gets just the offer and takes the local version from the program itself.
    const TNabidkaVerze snar{6, "Snář 2.0", "http://h/s", {"Nová hesla"}};
    QCOMPARE(OtazkaSnare("Snář 1.0", "1.1.2010", snar),
             QString("Vaše verze: Snář 1.0 (1.1.2010)\nNová verze: Snář 2.0\n\nZměny:\nNová hesla\n\n"
                     "Přejete si stáhnout a aktualizovat snář?"));
    // With no changes the heading stays and is followed by one blank line.
    const TNabidkaVerze program{50, "0.6.0", "http://h/a", {}};
    QCOMPARE(OtazkaProgramu(program),
             QString("Vaše verze: 0.5.0 beta 8 (13.2.2010)\nNová verze: 0.6.0\n\nZměny:\n\n"
                     "Přejete si ji stáhnout a nainstalovat?"));
}

void TestOnline::podpis()
{
    QTemporaryDir slozka;
    const QString klic = NovyKlic(slozka.filePath("k.pem"));
    const QString soubor = slozka.filePath("instalace.sh");
    {
        QFile f(soubor);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho ahoj\n");
    }
    const QByteArray podpis = PodpisSouboru(slozka.filePath("k.pem"), soubor);
    QCOMPARE(podpis.size(), 64);

    QVERIFY(SouborPodepsan(klic, soubor, podpis));
    // The same signature must hold for the bytes in memory as for the file; one added character in
    // the next check breaks it.
    QVERIFY(OverPodpis(klic, "#!/bin/sh\necho ahoj\n", podpis));
    QVERIFY(!OverPodpis(klic, "#!/bin/sh\necho ahoj!\n", podpis));
    QByteArray zmeneny = podpis;
    // Flips the lowest bit of one byte, so the length is still right and just the content is
    // wrong.
    zmeneny[10] = char(zmeneny[10] ^ 1);
    QVERIFY(!SouborPodepsan(klic, soubor, zmeneny));
    QVERIFY(!SouborPodepsan(klic, soubor, podpis.left(63)));
    // A valid key from another pair must not accept the signature.
    QVERIFY(!SouborPodepsan(NovyKlic(slozka.filePath("cizi.pem")), soubor, podpis));
    // An unusable key, whether empty, not base64 or cut short, gives false like a wrong signature,
    // and so does a file that does not exist.
    QVERIFY(!SouborPodepsan(QString(), soubor, podpis));
    QVERIFY(!SouborPodepsan("nen!-base64", soubor, podpis));
    QVERIFY(!SouborPodepsan(klic.left(40), soubor, podpis));
    QVERIFY(!SouborPodepsan(klic, slozka.filePath("chybi"), podpis));
}

// The file is checked in pieces with the same verdict as the whole message in libcrypto.
void TestOnline::podpisSouboruPoKusech_data()
{
    QTest::addColumn<int>("delka");
    QTest::addColumn<QString>("zmena");
    QTest::addColumn<bool>("platny");

    for (const int delka : {0, 1, 65536, 65537, 300001}) {
        const QByteArray d = QByteArray::number(delka);
        QTest::newRow(QByteArray(d + " bytes").constData()) << delka << "" << true;
        QTest::newRow(QByteArray(d + " bytes, R changed").constData()) << delka << "R" << false;
        QTest::newRow(QByteArray(d + " bytes, S changed").constData()) << delka << "S" << false;
        QTest::newRow(QByteArray(d + " bytes, S plus the group order").constData())
            << delka << "S+L" << false;
        QTest::newRow(QByteArray(d + " bytes, file grown").constData()) << delka << "soubor" << false;
        QTest::newRow(QByteArray(d + " bytes, another key").constData()) << delka << "klic" << false;
    }
}

void TestOnline::podpisSouboruPoKusech()
{
    QFETCH(int, delka);
    QFETCH(QString, zmena);
    QFETCH(bool, platny);

    QTemporaryDir slozka;
    QString klic = NovyKlic(slozka.filePath("k.pem"));
    const QString soubor = slozka.filePath("instalace");
    QByteArray data(delka, Qt::Uninitialized);
    for (int i = 0; i < delka; ++i)
        data[i] = char((i * 131 + 7) % 251);
    const auto zapis = [&](const QByteArray& obsah) {
        QFile f(soubor);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(obsah), obsah.size());
    };
    zapis(data);
    QByteArray podpis = PodpisSouboru(slozka.filePath("k.pem"), soubor);
    if (zmena == "R")
        podpis[3] = char(podpis[3] ^ 0x10);
    else if (zmena == "S")
        podpis[40] = char(podpis[40] ^ 0x01);
    else if (zmena == "S+L") {
        // The same S modulo the group order, written as a larger number.
        static const unsigned char kL[32] = {0xed, 0xd3, 0xf5, 0x5c, 0x1a, 0x63, 0x12, 0x58, 0xd6, 0x9c, 0xf7,
                                             0xa2, 0xde, 0xf9, 0xde, 0x14, 0,    0,    0,    0,    0,    0,
                                             0,    0,    0,    0,    0,    0,    0,    0,    0,    0x10};
        int prenos = 0;
        for (int i = 0; i < 32; ++i) {
            const int soucet = static_cast<unsigned char>(podpis[32 + i]) + kL[i] + prenos;
            podpis[32 + i] = char(soucet & 0xFF);
            prenos = soucet >> 8;
        }
    } else if (zmena == "soubor") {
        data += 'x';
        zapis(data);
    } else if (zmena == "klic") {
        klic = NovyKlic(slozka.filePath("cizi.pem"));
    }
    QCOMPARE(OverPodpis(klic, data, podpis), platny);
    QCOMPARE(SouborPodepsan(klic, soubor, podpis), platny);
}

// The script waits for the process to end, then runs the installer, deletes it and itself.
void TestOnline::skriptPockaNaKonecASmazeSe()
{
    QTemporaryDir slozka;
    const QString instalator = slozka.filePath(kSouborProgramu);
    {
        QFile f(instalator);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Notes whether the process was still alive when the installer ran.
        f.write("#!/bin/sh\nif kill -0 \"$(cat pid)\" 2>/dev/null; then echo brzy > vysledek; else echo "
                "pozde > vysledek; fi\n");
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    // Plays the running program: it lives for one second, and the script has to wait for that.
    QProcess program;
    program.start("sleep", {"1"});
    // The process id is valid once the process has started, and both the pid file and the script
    // need it.
    QVERIFY(program.waitForStarted());
    {
        QFile pid(slozka.filePath("pid"));
        QVERIFY(pid.open(QIODevice::WriteOnly));
        pid.write(QByteArray::number(program.processId()));
    }
    const QString skript = slozka.filePath(kSkriptAktualizace);
    {
        QFile f(skript);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(TextSkriptu(program.processId()).toUtf8());
    }
    QProcess sh;
    // Started away from the folder on purpose: the installer reads "pid" and writes "vysledek" by
    // relative names, so the test passes only if the script changes to the folder first.
    sh.setWorkingDirectory("/");
    sh.start("/bin/sh", {skript});
    // Waiting also lets QProcess collect the ended child; until then the system may still report
    // it to kill -0 as existing.
    QVERIFY(program.waitForFinished(5000));
    QVERIFY(sh.waitForFinished(10000));
    QFile vysledek(slozka.filePath("vysledek"));
    QVERIFY(vysledek.open(QIODevice::ReadOnly));
    // "pozde" means the process was gone when the installer ran; "brzy" would mean that the script
    // did not wait.
    QCOMPARE(vysledek.readAll(), QByteArray("pozde\n"));
    QVERIFY(!QFile::exists(instalator));
    QVERIFY(!QFile::exists(skript));
}

// Needs no display, since it creates just a QCoreApplication. The .moc include below is required
// because the class with Q_OBJECT is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestOnline)
#include "tst_online.moc"
