#include "online/Verze.h"
#include "online/VlaknoVerze.h"

#include "SluzbaWebu.h"
#include "ZlobivyServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(TZlobivyServer::TOdpoved)

namespace {

// A dictionary installer that leaves a mark in the folder it runs in.
const QByteArray kInstalator = "#!/bin/sh\necho hotovo > spusteno\n";

// One signing key for the whole test program.
struct TPodepisovac
{
    // Must stay above the key: members are initialised in order, and making the key already needs
    // the folder.
    QTemporaryDir slozka;
    QString klic = NovyKlic(slozka.filePath("k.pem"));
};

TPodepisovac& Podepisovac()
{
    // Created at the first call and kept until the program ends, so signatures made for the table
    // rows match the key that the tests configure later.
    static TPodepisovac podepisovac;
    return podepisovac;
}

// Signing works on files, so the data goes through one file that is overwritten at each call. A
// failure ends the whole program, because the helper has no test result to report to.
QByteArray Podpis(const QByteArray& data)
{
    QFile f(Podepisovac().slozka.filePath("data"));
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        qFatal("cannot write the data to sign");
    // The buffered bytes must reach the disk before the file is signed.
    f.close();
    return PodpisSouboru(Podepisovac().slozka.filePath("k.pem"), f.fileName());
}

QString KlicPodpisu()
{
    return Podepisovac().klic;
}

using TNabidka = TVlaknoVerze::TNabidka;

// The captions the window gives the two offers, so the expected lines read as the user sees them.
QString Titulek(TNabidka nabidka)
{
    return nabidka == TNabidka::Snar ? QStringLiteral("Nalezena nová verze snáře!")
                                     : QStringLiteral("Nalezena nová verze!");
}

} // namespace

class TestVlaknoVerze : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void snarZeSluzbyANicNovehoOProgramu();
    void programZeSluzbyStazenANespusten();
    void instalatoryVeSlozceStahovani();
    void nicNespusteno_data();
    void nicNespusteno();
    void spatnaOdpovedVlaknoNeukonci();
    void konecNeceka();
    void stahovaniOmezeno_data();
    void stahovaniOmezeno();
    void otazkaOmezena();
    void bezKliceOznameniJenPriRucniKontrole();

private:
    TNastaveniKontroly Nastaveni(const QString& server, const QString& klic) const;
    bool Otazka(TNabidka nabidka, const QString& text);

    // New for every test and row, so a file left by one installer cannot pass for the result of
    // another.
    std::unique_ptr<QTemporaryDir> m_program;
    std::unique_ptr<TZlobivyServer> m_server;
    std::unique_ptr<TZlobivyServer> m_jiny; // the same files on another host name
    QStringList m_otazky;
    bool m_odpoved = true;
};

// The servers are made once, not in init: the table of nicNespusteno is built before init runs for
// its rows and contains their ports, which must stay the same.
void TestVlaknoVerze::initTestCase()
{
    m_server = std::make_unique<TZlobivyServer>();
    m_jiny = std::make_unique<TZlobivyServer>();
}

void TestVlaknoVerze::init()
{
    // The last check of nicNespusteno looks for a path that was not requested, so the requests of
    // earlier rows have to go.
    m_server->ZapomenCesty();
    m_program = std::make_unique<QTemporaryDir>();
    m_otazky.clear();
    m_odpoved = true;
}

TNastaveniKontroly TestVlaknoVerze::Nastaveni(const QString& server, const QString& klic) const
{
    TNastaveniKontroly nastaveni;
    nastaveni.slozkaProgramu = m_program->path();
    nastaveni.slozkaStahovani = m_program->path();
    nastaveni.serverAktualizaci = server;
    nastaveni.klicAktualizaci = klic;
    nastaveni.snarVerzeCislo = 5;
    nastaveni.snarVerzeNazev = "Snář 1.0";
    nastaveni.snarVerzeDatum = "1.1.2010";
    nastaveni.limitVerze = std::chrono::milliseconds(3000);
    nastaveni.limitStazeni = std::chrono::milliseconds(5000);
    return nastaveni;
}

bool TestVlaknoVerze::Otazka(TNabidka nabidka, const QString& text)
{
    m_otazky << Titulek(nabidka) + "|" + text;
    return m_odpoved;
}

void TestVlaknoVerze::snarZeSluzbyANicNovehoOProgramu()
{
    TSluzbaWebu sluzba;
    QVERIFY(sluzba.Bezi());
    const QString adresa = sluzba.Zverejni("snaraktualizace-6.sh", kInstalator);
    sluzba.Zverejni("vesnor_snar", ("6\r\nSnář 2.0\r\n" + adresa + "\r\nNová hesla\r\n").toUtf8(), false);
    sluzba.Zverejni("vesnor", "49\r\n0.5.1\r\nhttp://127.0.0.1:1/a\r\n", false);

    TFlagyVerze flagy;
    TVlaknoVerze vlakno(Nastaveni(sluzba.Adresa(), sluzba.Klic()), flagy,
                        [this](TNabidka n, const QString& x) { return Otazka(n, x); });
    QNetworkAccessManager sit;
    vlakno.Pruchod(sit);

    QCOMPARE(
        m_otazky,
        QStringList{"Nalezena nová verze snáře!|Vaše verze: Snář 1.0 (1.1.2010)\nNová verze: Snář 2.0\n\n"
                    "Změny:\nNová hesla\n\nPřejete si stáhnout a aktualizovat snář?"});
    QVERIFY(flagy.SnarSpusten);
    QVERIFY(!flagy.SnarNeniNovejsi);
    QVERIFY(flagy.ProgramNeniNovejsi);
    QVERIFY(!flagy.ProgramStazen);
    // The installer ran to its end in the program folder before the flag was set.
    QVERIFY(QFile::exists(m_program->filePath("spusteno")));
    QVERIFY(QFile::exists(m_program->filePath(kSouborSnare)));
}

void TestVlaknoVerze::programZeSluzbyStazenANespusten()
{
    TSluzbaWebu sluzba;
    const QByteArray instalator = "#!/bin/sh\necho program > program-spusten\n";
    const QString adresa = sluzba.Zverejni("aktualizace-50.sh", instalator);
    sluzba.Zverejni("vesnor_snar", "5\r\n", false);
    sluzba.Zverejni("vesnor", ("50\r\n0.6.0 (1.1.2027)\r\n" + adresa + "\r\n").toUtf8(), false);

    TFlagyVerze flagy;
    TVlaknoVerze vlakno(Nastaveni(sluzba.Adresa(), sluzba.Klic()), flagy,
                        [this](TNabidka n, const QString& x) { return Otazka(n, x); });
    QNetworkAccessManager sit;
    vlakno.Pruchod(sit);

    QCOMPARE(m_otazky,
             QStringList{"Nalezena nová verze!|Vaše verze: 0.5.0 beta 8 (13.2.2010)\nNová verze: 0.6.0 "
                         "(1.1.2027)\n\nZměny:\n\nPřejete si ji stáhnout a nainstalovat?"});
    QVERIFY(flagy.SnarNeniNovejsi);
    QVERIFY(flagy.ProgramStazen);
    QVERIFY(!flagy.ProgramNeniNovejsi);
    QFile soubor(m_program->filePath(kSouborProgramu));
    QVERIFY(soubor.open(QIODevice::ReadOnly));
    QCOMPARE(soubor.readAll(), instalator);
    QVERIFY(soubor.permissions() & QFileDevice::ExeOwner);
    QVERIFY(!QFile::exists(m_program->filePath("program-spusten")));
}

// An installed program folder is not writable: both installers go into the download folder,
// which is made, and the dictionary installer still runs in the program folder it updates.
void TestVlaknoVerze::instalatoryVeSlozceStahovani()
{
    TSluzbaWebu sluzba;
    const QString snar = sluzba.Zverejni("snaraktualizace-6.sh", kInstalator);
    const QString program = sluzba.Zverejni("aktualizace-50.sh", "#!/bin/sh\n");
    sluzba.Zverejni("vesnor_snar", ("6\r\nSnář 2.0\r\n" + snar + "\r\n").toUtf8(), false);
    sluzba.Zverejni("vesnor", ("50\r\n0.6.0 (1.1.2027)\r\n" + program + "\r\n").toUtf8(), false);
    QTemporaryDir data;
    TNastaveniKontroly nastaveni = Nastaveni(sluzba.Adresa(), sluzba.Klic());
    nastaveni.slozkaStahovani = data.filePath("aktualizace/");

    TFlagyVerze flagy;
    TVlaknoVerze vlakno(nastaveni, flagy, [this](TNabidka n, const QString& x) { return Otazka(n, x); });
    QNetworkAccessManager sit;
    vlakno.Pruchod(sit);

    QVERIFY(flagy.SnarSpusten);
    QVERIFY(flagy.ProgramStazen);
    QCOMPARE(QDir(data.filePath("aktualizace")).entryList(QDir::Files, QDir::Name),
             (QStringList{kSouborProgramu, kSouborSnare}));
    QCOMPARE(QDir(m_program->path()).entryList(QDir::Files), QStringList{"spusteno"});
}

using TZ = TZlobivyServer;

void TestVlaknoVerze::nicNespusteno_data()
{
    QTest::addColumn<QByteArray>("verze");      // the reply to /verze/vesnor_snar
    QTest::addColumn<QByteArray>("instalator"); // the reply to /i.sh
    QTest::addColumn<QByteArray>("podpis");     // the reply to /i.sh.sig
    QTest::addColumn<int>("zpozdeni");          // of the version reply
    QTest::addColumn<bool>("pripojit");
    QTest::addColumn<bool>("klic");
    QTest::addColumn<bool>("odpoved");
    QTest::addColumn<int>("otazek");
    QTest::addColumn<bool>("neniNovejsi");
    QTest::addColumn<bool>("spusteno");

    const QByteArray url = m_server->Adresa().toLatin1();
    const QByteArray nabidka1250 = "6\r\nSn\xE1\xF8 2.0\r\n" + url + "/i.sh\r\n";
    const QByteArray nabidkaUtf8 = "6\nSnář 2.0\n" + url + "/i.sh\n";
    const QByteArray instalator = TZ::Http(200, "application/octet-stream", kInstalator);
    const QByteArray podpis = TZ::Http(200, "application/octet-stream", Podpis(kInstalator));
    QByteArray cizi = Podpis(kInstalator);
    cizi[0] = char(cizi[0] ^ 0x40);
    const QByteArray spatnyPodpis = TZ::Http(200, "application/octet-stream", cizi);
    const QByteArray verze1250 = TZ::Text1250(nabidka1250);
    const QByteArray verzeUtf8 = TZ::Http(200, "text/plain; charset=utf-8", nabidkaUtf8);

    QTest::newRow("signed, windows-1250 reply")
        << verze1250 << instalator << podpis << 0 << true << true << true << 1 << false << true;
    QTest::newRow("signed, utf-8 reply")
        << verzeUtf8 << instalator << podpis << 0 << true << true << true << 1 << false << true;
    QTest::newRow("nothing newer") << TZ::Text1250("5\r\n") << instalator << podpis << 0 << true << true
                                   << true << 0 << true << false;
    QTest::newRow("no connection") << verze1250 << instalator << podpis << 0 << false << true << true << 0
                                   << false << false;
    QTest::newRow("http error page") << TZ::Http(500, "text/html", "<html><body>Chyba</body></html>")
                                     << instalator << podpis << 0 << true << true << true << 0 << false
                                     << false;
    QTest::newRow("html page") << TZ::Http(200, "text/html", "<!DOCTYPE html>\n<html>") << instalator
                               << podpis << 0 << true << true << true << 0 << false << false;
    QTest::newRow("reply cut off") << TZ::Useknuta(nabidka1250) << instalator << podpis << 0 << true << true
                                   << true << 0 << false << false;
    QTest::newRow("reply too slow") << verze1250 << instalator << podpis << 8000 << true << true << true << 0
                                    << false << false;
    QTest::newRow("wrong signature") << verze1250 << instalator << spatnyPodpis << 0 << true << true << true
                                     << 1 << false << false;
    QTest::newRow("signature missing") << verze1250 << instalator << TZ::Http(404, "text/plain", "nic") << 0
                                       << true << true << true << 1 << false << false;
    QTest::newRow("signature cut short")
        << verze1250 << instalator << TZ::Http(200, "application/octet-stream", Podpis(kInstalator).left(32))
        << 0 << true << true << true << 1 << false << false;
    QTest::newRow("installer missing") << verze1250 << TZ::Http(404, "text/plain", "nic") << podpis << 0
                                       << true << true << true << 1 << false << false;
    QTest::newRow("installer cut off") << verze1250 << TZ::Useknuta(kInstalator) << podpis << 0 << true
                                       << true << true << 1 << false << false;
    QTest::newRow("installer redirected to another host")
        << verze1250 << TZ::Presmerovani(QStringLiteral("http://localhost:%1/i.sh").arg(m_jiny->Port()))
        << podpis << 0 << true << true << true << 1 << false << false;
    QTest::newRow("no key configured")
        << verze1250 << instalator << podpis << 0 << true << false << true << 0 << false << false;
    QByteArray velka = nabidka1250;
    while (velka.size() <= 256 * 1024)
        velka += "Dal\x9A\xED zm\xECna\r\n";
    QTest::newRow("version file larger than any reply")
        << TZ::Text1250(velka) << instalator << podpis << 0 << true << true << true << 0 << false << false;
    QTest::newRow("compressed version file")
        << TZ::Http(200, "text/plain", nabidka1250, "Content-Encoding: gzip\r\n") << instalator << podpis << 0
        << true << true << true << 0 << false << false;
    QTest::newRow("signature longer than a signature")
        << verze1250 << instalator << TZ::Http(200, "application/octet-stream", Podpis(kInstalator) + "x")
        << 0 << true << true << true << 1 << false << false;
    QTest::newRow("user says no") << verze1250 << instalator << podpis << 0 << true << true << false << 1
                                  << false << false;
}

void TestVlaknoVerze::nicNespusteno()
{
    QFETCH(QByteArray, verze);
    QFETCH(QByteArray, instalator);
    QFETCH(QByteArray, podpis);
    QFETCH(int, zpozdeni);
    QFETCH(bool, pripojit);
    QFETCH(bool, klic);
    QFETCH(bool, odpoved);
    QFETCH(int, otazek);
    QFETCH(bool, neniNovejsi);
    QFETCH(bool, spusteno);

    TZlobivyServer& server = *m_server;
    const QString adresa = server.Adresa();
    server.Nastav("/verze/vesnor_snar", {verze, zpozdeni});
    server.Nastav("/i.sh", {instalator, 0});
    server.Nastav("/i.sh.sig", {podpis, 0});
    m_jiny->Nastav("/i.sh", {TZ::Http(200, "application/octet-stream", kInstalator), 0});
    m_jiny->Nastav("/i.sh.sig", {TZ::Http(200, "application/octet-stream", Podpis(kInstalator)), 0});

    m_odpoved = odpoved;
    TFlagyVerze flagy;
    TVlaknoVerze vlakno(
        Nastaveni(pripojit ? adresa : QStringLiteral("http://127.0.0.1:%1").arg(TZ::VolnyPort()),
                  klic ? KlicPodpisu() : QString()),
        flagy, [this](TNabidka n, const QString& x) { return Otazka(n, x); });
    QNetworkAccessManager sit;
    vlakno.Pruchod(sit);

    QCOMPARE(m_otazky.size(), otazek);
    if (otazek)
        QVERIFY2(m_otazky.first().contains("Nová verze: Snář 2.0\n"), qPrintable(m_otazky.first()));
    QCOMPARE(bool(flagy.SnarNeniNovejsi), neniNovejsi);
    QCOMPARE(bool(flagy.SnarSpusten), spusteno);
    QCOMPARE(QFile::exists(m_program->filePath("spusteno")), spusteno);
    // A file that failed is deleted.
    QCOMPARE(QFile::exists(m_program->filePath(kSouborSnare)), spusteno);
    if (!odpoved)
        QVERIFY(!server.Cesty().contains("/i.sh"));
    // Nothing but the installer and what it made is left in the program folder.
    const QStringList soubory = QDir(m_program->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QCOMPARE(soubory, spusteno ? QStringList({"snaraktualizace.exe", "spusteno"}) : QStringList());
}

// A bad answer is a failed check; the thread goes on and the next pass works.
void TestVlaknoVerze::spatnaOdpovedVlaknoNeukonci()
{
    TZlobivyServer server;
    server.Nastav("/verze/vesnor_snar", {TZ::Http(200, "text/html", "<html>"), 0});
    server.Nastav("/verze/vesnor", {TZ::Text1250("abc\r\n"), 0});
    TFlagyVerze flagy;
    TVlaknoVerze vlakno(Nastaveni(server.Adresa(), KlicPodpisu()), flagy,
                        [this](TNabidka n, const QString& x) { return Otazka(n, x); });
    vlakno.start();
    vlakno.Pokracuj();
    QTRY_COMPARE(server.Cesty().size(), 2);
    QVERIFY(!flagy.SnarNeniNovejsi && !flagy.ProgramNeniNovejsi);

    server.Nastav("/verze/vesnor_snar", {TZ::Text1250("5\r\n"), 0});
    server.Nastav("/verze/vesnor", {TZ::Text1250("49\r\n"), 0});
    vlakno.Pokracuj();
    QTRY_VERIFY(flagy.SnarNeniNovejsi && flagy.ProgramNeniNovejsi);
    QVERIFY(vlakno.isRunning());
    vlakno.Ukonci();
    QVERIFY(vlakno.isFinished());
    QCOMPARE(server.Cesty().size(), 4);
}

// Ending the program does not wait for a request's time limit.
void TestVlaknoVerze::konecNeceka()
{
    TZlobivyServer server;
    server.Nastav("/verze/vesnor_snar", {TZ::Text1250("5\r\n"), 60000});
    TNastaveniKontroly nastaveni = Nastaveni(server.Adresa(), KlicPodpisu());
    nastaveni.limitVerze = std::chrono::milliseconds(60000);
    TFlagyVerze flagy;
    TVlaknoVerze vlakno(nastaveni, flagy, [this](TNabidka n, const QString& x) { return Otazka(n, x); });
    vlakno.start();
    vlakno.Pokracuj();
    QTRY_COMPARE(server.Cesty().size(), 1);
    QElapsedTimer hodiny;
    hodiny.start();
    vlakno.Ukonci();
    QVERIFY2(hodiny.elapsed() < 10000, "the thread waited for the request's limit");
    QVERIFY(!flagy.SnarNeniNovejsi);
    // A thread that never ran a pass ends at once as well.
    TVlaknoVerze necinne(nastaveni, flagy, {});
    necinne.start();
    necinne.Ukonci();
    QVERIFY(necinne.isFinished());
}

// Downloads stop at their limit: a signature at 64 bytes, an installer at the stated maximum. A
// server that sends without end is read no further than a little past the limit, and nothing runs.
void TestVlaknoVerze::stahovaniOmezeno_data()
{
    QTest::addColumn<QByteArray>("cesta"); // the resource that misbehaves
    QTest::addColumn<TZ::TOdpoved>("odpoved");

    const QByteArray bezKonce = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n\r\n";
    const QByteArray proud(64 * 1024, '\x7F');
    QTest::newRow("signature without end")
        << QByteArray("/i.sh.sig") << TZ::TOdpoved(bezKonce, 0, false, proud);
    QTest::newRow("installer without end") << QByteArray("/i.sh") << TZ::TOdpoved(bezKonce, 0, false, proud);
    QTest::newRow("installer above the maximum")
        << QByteArray("/i.sh")
        << TZ::TOdpoved(TZ::Http(200, "application/octet-stream", QByteArray(5000, '#')));
}

void TestVlaknoVerze::stahovaniOmezeno()
{
    QFETCH(QByteArray, cesta);
    QFETCH(TZ::TOdpoved, odpoved);

    TZlobivyServer server;
    const QByteArray velky(5000, '#');
    server.Nastav("/verze/vesnor_snar",
                  {TZ::Text1250("6\r\nSn\xE1\xF8 2.0\r\n" + server.Adresa().toLatin1() + "/i.sh\r\n")});
    server.Nastav("/i.sh", {TZ::Http(200, "application/octet-stream", kInstalator)});
    server.Nastav("/i.sh.sig", {TZ::Http(200, "application/octet-stream", Podpis(velky))});
    server.Nastav(cesta, odpoved);
    TNastaveniKontroly nastaveni = Nastaveni(server.Adresa(), KlicPodpisu());
    nastaveni.limitStazeni = std::chrono::seconds(20);
    nastaveni.limitVerze = std::chrono::seconds(20);
    nastaveni.nejvyseInstalator = 4096;
    TFlagyVerze flagy;
    TVlaknoVerze vlakno(nastaveni, flagy, [this](TNabidka n, const QString& x) { return Otazka(n, x); });
    QNetworkAccessManager sit;
    vlakno.Pruchod(sit);

    QCOMPARE(m_otazky.size(), 1);
    QVERIFY(!flagy.SnarSpusten);
    QVERIFY(!QFile::exists(m_program->filePath(kSouborSnare)));
    QVERIFY(!QFile::exists(m_program->filePath("spusteno")));
    QVERIFY2(server.Odeslano(cesta) < 32 * 1024 * 1024, QByteArray::number(server.Odeslano(cesta)));
}

// A version file's name and changes reach the question only as far as a message shows them.
void TestVlaknoVerze::otazkaOmezena()
{
    TZlobivyServer server;
    QByteArray verze = "6\r\n" + QByteArray(1000, 'N') + "\r\nhttp://127.0.0.1:1/i.sh\r\n";
    for (int i = 0; i < 500; ++i)
        verze += "Zmena " + QByteArray::number(i) + ' ' + QByteArray(300, 'z') + "\r\n";
    server.Nastav("/verze/vesnor_snar", {TZ::Text1250(verze)});
    m_odpoved = false;
    TFlagyVerze flagy;
    TVlaknoVerze vlakno(Nastaveni(server.Adresa(), KlicPodpisu()), flagy,
                        [this](TNabidka n, const QString& x) { return Otazka(n, x); });
    QNetworkAccessManager sit;
    vlakno.Pruchod(sit);

    QCOMPARE(m_otazky.size(), 1);
    const QStringList radky = m_otazky.first().split('\n');
    QCOMPARE(radky.size(), 2 + 1 + 1 + kNejvyseZmen + 1 + 2);
    QCOMPARE(radky[1], "Nová verze: " + QString(kNejvyseZnakuRadku, 'N') + QChar(0x2026));
    QCOMPARE(radky[4], "Zmena 0 " + QString(kNejvyseZnakuRadku - 8, 'z') + QChar(0x2026));
    QCOMPARE(radky[3 + kNejvyseZmen + 1], QString(QChar(0x2026)));
    QVERIFY(m_otazky.first().size() < 5000);
}

// Without a key a newer version is named, not offered, and only on a check the user asked for.
void TestVlaknoVerze::bezKliceOznameniJenPriRucniKontrole()
{
    TZlobivyServer server;
    server.Nastav("/verze/vesnor_snar", {TZ::Text1250("6\r\nSn\xE1\xF8 2.0\r\nhttp://127.0.0.1:1/s.sh\r\n")});
    server.Nastav("/verze/vesnor", {TZ::Text1250("51\r\n0.6.1\r\nhttp://127.0.0.1:1/p.sh\r\n")});
    QStringList oznameni;
    TFlagyVerze flagy;
    TVlaknoVerze vlakno(
        Nastaveni(server.Adresa(), QString()), flagy,
        [this](TNabidka n, const QString& x) { return Otazka(n, x); },
        [&](TNabidka nabidka, const QString& text) { oznameni << Titulek(nabidka) + "|" + text; });
    QNetworkAccessManager sit;
    vlakno.Pruchod(sit);
    QVERIFY(oznameni.isEmpty());

    flagy.RucniKontrola = true;
    vlakno.Pruchod(sit);
    const QString duvod =
        "\n\nNovou verzi nelze nainstalovat automaticky: tato instalace nemá klíč pro ověření "
        "instalačních souborů (KlicAktualizaci), a neověřený program se nestahuje. Novou verzi "
        "nainstalujte ručně.";
    QCOMPARE(oznameni,
             QStringList(
                 {"Nalezena nová verze snáře!|Vaše verze: Snář 1.0 (1.1.2010)\nNová verze: Snář 2.0" + duvod,
                  "Nalezena nová verze!|Vaše verze: 0.5.0 beta 8 (13.2.2010)\nNová verze: 0.6.1" + duvod}));
    QVERIFY(m_otazky.isEmpty());
    QVERIFY(!flagy.SnarNeniNovejsi && !flagy.ProgramNeniNovejsi);
    QCOMPARE(server.Cesty().size(), 4);
}

QTEST_GUILESS_MAIN(TestVlaknoVerze)
#include "tst_vlaknoverze.moc"
