#include "online/Http.h"

#include "ZlobivyServer.h"

#include <QBuffer>
#include <QNetworkAccessManager>
#include <QTest>

using TZ = TZlobivyServer;

namespace {

constexpr std::chrono::milliseconds kLimit{5000};

} // namespace

// One request and its reply over loopback, against a server that misbehaves on purpose.
class TestHttp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void postNejvyseJednou_data();
    void postNejvyseJednou();
    void postOdpovedi_data();
    void postOdpovedi();
    void getBezDelkyTela();
    void velikostOmezena_data();
    void velikostOmezena();
    void obsahKteryNelzeRozbalitSelze();
    void radkyLinearne();
};

void TestHttp::postNejvyseJednou_data()
{
    QTest::addColumn<bool>("predtimGet");
    QTest::newRow("fresh connection") << false;
    QTest::newRow("connection kept from a GET") << true;
}

// The server reads the upload and closes the connection without answering: the upload may have
// been stored, so it is never sent a second time.
void TestHttp::postNejvyseJednou()
{
    QFETCH(bool, predtimGet);
    TZlobivyServer server;
    server.Nastav("/kategorie", {TZ::Drzena("vesnor-web\r\nOK!\r\n"), 0, true});
    server.Nastav("/zarun_pridat.php", {QByteArray()});
    QNetworkAccessManager sit;
    if (predtimGet) {
        const TOdpovedHttp get =
            ProvedPozadavek(sit, PozadavekGet(QUrl(server.Adresa() + "/kategorie")), kLimit);
        QVERIFY2(get.Uspech(), qPrintable(get.chyba));
    }
    const TOdpovedHttp post = ProvedPozadavek(
        sit, PozadavekPost(QUrl(server.Adresa() + "/zarun_pridat.php"), "a=1", "text/plain"), kLimit);
    QVERIFY(!post.dokonceno);
    QVERIFY2(post.chyba.startsWith("Spojení se serverem se nezdařilo"), qPrintable(post.chyba));
    QCOMPARE(server.Cesty().count("/zarun_pridat.php"), 1);
    QCOMPARE(server.Telo("/zarun_pridat.php"), QByteArray("a=1"));
}

// The ways a reply may carry its body, and the ways it may break.
void TestHttp::postOdpovedi_data()
{
    QTest::addColumn<QByteArray>("odpoved");
    QTest::addColumn<bool>("dokonceno");
    QTest::addColumn<int>("stav");
    QTest::addColumn<QByteArray>("telo");
    QTest::addColumn<QString>("chyba");

    const QByteArray text = "vesnor-web\r\nOK\r\n";
    QTest::newRow("content length") << TZ::Text1250(text) << true << 200 << text << "";
    QTest::newRow("chunked") << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                           "4\r\nvesn\r\nC;x=1\r\nor-web\r\nOK\r\n\r\n0\r\n\r\n")
                             << true << 200 << text << "";
    QTest::newRow("up to the close") << QByteArray("HTTP/1.0 200 OK\r\n\r\n" + text) << true << 200 << text
                                     << "";
    QTest::newRow("interim reply first")
        << QByteArray("HTTP/1.1 100 Continue\r\n\r\n" + TZ::Text1250(text)) << true << 200 << text << "";
    QTest::newRow("error status") << TZ::Text1250("x\r\nChyba\r\n", 500) << true << 500
                                  << QByteArray("x\r\nChyba\r\n") << "Server odpověděl chybou HTTP 500.";
    QTest::newRow("cut off") << TZ::Useknuta(text) << false << 0 << QByteArray()
                             << "Spojení se serverem se nezdařilo (odpověď je neúplná).";
    QTest::newRow("chunk cut off") << QByteArray(
                                          "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10\r\nabc")
                                   << false << 0 << QByteArray()
                                   << "Spojení se serverem se nezdařilo (odpověď je neúplná).";
    QTest::newRow("compressed") << TZ::Http(200, "text/plain", "x", "Content-Encoding: gzip\r\n") << false
                                << 0 << QByteArray()
                                << "Spojení se serverem se nezdařilo (neznámé kódování obsahu).";
    QTest::newRow("not http") << QByteArray("SSH-2.0-OpenSSH\r\n\r\n") << false << 0 << QByteArray()
                              << "Spojení se serverem se nezdařilo (odpověď není HTTP).";
    QTest::newRow("redirect") << TZ::Presmerovani("http://127.0.0.1:1/") << false << 0 << QByteArray()
                              << "Spojení se serverem se nezdařilo (server odkazuje jinam).";
    QTest::newRow("larger than the limit")
        << TZ::Text1250(QByteArray(kNejvyseOdpovedi + 1, 'a')) << false << 0 << QByteArray()
        << "Odpověď serveru je větší, než program přijme (256 kB).";
    QTest::newRow("larger than the limit, up to the close")
        << QByteArray("HTTP/1.0 200 OK\r\n\r\n" + QByteArray(kNejvyseOdpovedi + 1, 'a')) << false << 0
        << QByteArray() << "Odpověď serveru je větší, než program přijme (256 kB).";
}

void TestHttp::postOdpovedi()
{
    QFETCH(QByteArray, odpoved);
    QFETCH(bool, dokonceno);
    QFETCH(int, stav);
    QFETCH(QByteArray, telo);
    QFETCH(QString, chyba);

    TZlobivyServer server;
    server.Nastav("/zarun_pridat.php", {odpoved});
    QNetworkAccessManager sit;
    TPozadavekHttp pozadavek =
        PozadavekPost(QUrl(server.Adresa() + "/zarun_pridat.php"), "telo", "multipart/form-data; boundary=x");
    pozadavek.hlavicky.emplaceBack("Idempotency-Key", "k-1");
    const TOdpovedHttp vysledek = ProvedPozadavek(sit, pozadavek, kLimit);
    QCOMPARE(vysledek.dokonceno, dokonceno);
    QCOMPARE(vysledek.stav, stav);
    QCOMPARE(vysledek.telo, telo);
    QCOMPARE(vysledek.chyba, chyba);
    const QByteArray hlavicky = server.Hlavicky("/zarun_pridat.php");
    QVERIFY2(hlavicky.startsWith("POST /zarun_pridat.php HTTP/1.1\r\n"), hlavicky.constData());
    QVERIFY(hlavicky.contains("\r\nContent-Type: multipart/form-data; boundary=x\r\n"));
    QVERIFY(hlavicky.contains("\r\nContent-Length: 4\r\n"));
    QVERIFY(hlavicky.contains("\r\nIdempotency-Key: k-1\r\n"));
    QCOMPARE(server.Telo("/zarun_pridat.php"), QByteArray("telo"));
}

void TestHttp::getBezDelkyTela()
{
    TZlobivyServer server;
    server.Nastav("/verze/vesnor", {TZ::Text1250("49\r\n"), 0});
    QNetworkAccessManager sit;
    const TOdpovedHttp get =
        ProvedPozadavek(sit, PozadavekGet(QUrl(server.Adresa() + "/verze/vesnor")), kLimit);
    QVERIFY2(get.Uspech(), qPrintable(get.chyba));
    const QByteArray hlavicky = server.Hlavicky("/verze/vesnor");
    QVERIFY2(hlavicky.startsWith("GET /verze/vesnor HTTP/1.1\r\n"), hlavicky.constData());
    QVERIFY2(!hlavicky.toLower().contains("content-length"), hlavicky.constData());
}

// A reply larger than its limit fails, and the transfer stops there: a server that sends
// without end is read no further than a little past the limit.
void TestHttp::velikostOmezena_data()
{
    QTest::addColumn<QByteArray>("metoda");
    QTest::addColumn<QByteArray>("zacatek");
    QTest::addColumn<bool>("doSouboru");

    const QByteArray bezDelky = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n";
    const QByteArray obrovska = "HTTP/1.1 200 OK\r\nContent-Length: 1073741824\r\n\r\n";
    QTest::newRow("get, no length") << QByteArray("GET") << bezDelky << false;
    QTest::newRow("get into a file, no length") << QByteArray("GET") << bezDelky << true;
    QTest::newRow("get, length announced") << QByteArray("GET") << obrovska << false;
    QTest::newRow("get into a file, length announced") << QByteArray("GET") << obrovska << true;
    QTest::newRow("post, no length") << QByteArray("POST") << bezDelky << false;
    QTest::newRow("post, length announced") << QByteArray("POST") << obrovska << false;
}

void TestHttp::velikostOmezena()
{
    QFETCH(QByteArray, metoda);
    QFETCH(QByteArray, zacatek);
    QFETCH(bool, doSouboru);

    TZlobivyServer server;
    server.Nastav("/velka", {zacatek, 0, false, QByteArray(64 * 1024, 'x')});
    QNetworkAccessManager sit;
    TPozadavekHttp pozadavek = PozadavekGet(QUrl(server.Adresa() + "/velka"));
    pozadavek.metoda = metoda;
    pozadavek.nejvyseBajtu = 100 * 1024;
    QBuffer soubor;
    soubor.open(QIODevice::WriteOnly);
    const TOdpovedHttp odpoved =
        ProvedPozadavek(sit, pozadavek, std::chrono::seconds(20), {}, doSouboru ? &soubor : nullptr);
    QVERIFY(!odpoved.dokonceno);
    QCOMPARE(odpoved.chyba, QStringLiteral("Odpověď serveru je větší, než program přijme (100 kB)."));
    QVERIFY(odpoved.telo.isEmpty());
    QVERIFY(soubor.size() <= pozadavek.nejvyseBajtu);
    // Socket buffers on both sides hold a few megabytes at most.
    QVERIFY2(server.Odeslano("/velka") < 32 * 1024 * 1024, QByteArray::number(server.Odeslano("/velka")));
}

// A compressed body that does not inflate is no reply, whatever its status says.
void TestHttp::obsahKteryNelzeRozbalitSelze()
{
    TZlobivyServer server;
    server.Nastav("/verze/vesnor", {TZ::Http(200, "text/plain",
                                             QByteArray("\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\x03", 10) +
                                                 QByteArray(200000, '\x5A'),
                                             "Content-Encoding: gzip\r\n")});
    QNetworkAccessManager sit;
    const TOdpovedHttp odpoved =
        ProvedPozadavek(sit, PozadavekGet(QUrl(server.Adresa() + "/verze/vesnor")), kLimit);
    QVERIFY2(!odpoved.dokonceno, odpoved.telo.left(100).constData());
    QVERIFY(!odpoved.Uspech());
    QVERIFY(odpoved.telo.isEmpty());
    QCOMPARE(odpoved.chyba, QStringLiteral("Spojení se serverem se nezdařilo (neznámé kódování obsahu)."));
}

// Many short CR LF lines: the split is one pass (it was quadratic in the number of pairs).
void TestHttp::radkyLinearne()
{
    QByteArray telo;
    for (int i = 0; i < 2000000; ++i)
        telo += "a\r\n";
    telo += "\rb\r\r\nc";
    const QStringList radky = RadkyOdpovedi(telo, "text/plain");
    QCOMPARE(radky.size(), 2000002);
    QCOMPARE(radky.at(1999999), QStringLiteral("a"));
    QCOMPARE(radky.at(2000000), QStringLiteral("\rb\r"));
    QCOMPARE(radky.at(2000001), QStringLiteral("c"));
}

QTEST_GUILESS_MAIN(TestHttp)
#include "tst_http.moc"
