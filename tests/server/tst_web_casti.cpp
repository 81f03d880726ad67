#include "AdresaZazitku.h"
#include "Formulare.h"
#include "Heslo.h"
#include "Podpis.h"
#include "Stranky.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <httplib.h>

using namespace vesnorweb;

// The parts of vesnor-web that need no running service, and its command line as the publisher and
// an administrator use it.
class TestWebCasti : public QObject
{
    Q_OBJECT

    struct TVysledek
    {
        // Stays -1 unless a result is filled in, a value that none of the expected exit codes 0, 1
        // and 2 can match.
        int kod = -1;
        QString vystup;
        QString chyby;
    };

    static TVysledek Spust(const QStringList& argumenty)
    {
        QProcess proces;
        proces.start(QStringLiteral(VESNOR_WEB), argumenty);
        // The wait also drains both pipes into QProcess buffers, so it needs no event loop and a
        // child with much output does not block.
        proces.waitForFinished(60000);
        // A crash has no meaningful exit code, so it is mapped to -1 and cannot pass for an
        // expected failure.
        return {proces.exitStatus() == QProcess::NormalExit ? proces.exitCode() : -1,
                QString::fromLocal8Bit(proces.readAllStandardOutput()),
                QString::fromLocal8Bit(proces.readAllStandardError())};
    }

private Q_SLOTS:
    void castAdresy_data()
    {
        QTest::addColumn<QString>("nazev");
        QTest::addColumn<QString>("cast");
        // The letter č loses its accent, ". " and ": " shrink to one dash each, and the final "!"
        // leaves a dash that is not trimmed.
        QTest::newRow("příklad programu") << "Sen č. 5: Útěk!"
                                          << "Sen-c-5-utek-";
        // Only the accented capitals turn to lower case: Ž gives z and Ť gives t, while plain L, U
        // and O keep their case.
        QTest::newRow("jen písmena s diakritikou zmalí") << "ŽLUŤOUČKÝ KŮŇ ĎÁBEL"
                                                         << "zLUtOUcKy-Kun-daBEL";
        QTest::newRow("závorky a otazník") << "Co? (Nic)"
                                           << "Co-Nic-";
        // The five characters between a and b, dashes included, collapse into a single dash.
        QTest::newRow("pět pomlček") << "a - - b"
                                     << "a-b";
        QTest::newRow("znaky pro adresu") << "A#B\"C&D'E/F+G*H"
                                          << "A-B-C-D-E-F-G-H";
        // Percent signs and angle brackets pass through, so the result still needs
        // percent-encoding in a link and escaping in HTML.
        QTest::newRow("ostatní zůstanou") << "100% <x>"
                                          << "100%-<x>";
        QTest::newRow("prázdný") << ""
                                 << "";
    }
    void castAdresy()
    {
        QFETCH(QString, nazev);
        QFETCH(QString, cast);
        QCOMPARE(CastAdresy(nazev), cast);
    }

    void cestaZazitkuMaSlozkuTypu()
    {
        QCOMPARE(CestaZazitku(3, 77, QStringLiteral("Sen č. 5: Útěk!")),
                 QStringLiteral("/lunaret/77-Sen-c-5-utek-.html"));
        QCOMPARE(CestaZazitku(0, 1, QStringLiteral("x")), QStringLiteral("/astralni/1-x.html"));
        QCOMPARE(CestaZazitku(1, 1, QStringLiteral("x")), QStringLiteral("/bezny/1-x.html"));
        QCOMPARE(CestaZazitku(2, 1, QStringLiteral("x")), QStringLiteral("/magicky/1-x.html"));
        QCOMPARE(TypSlozky(QStringLiteral("lunaret")), 3);
        // An unknown folder name gives -1, which is no valid type, so a path segment such as ".."
        // maps to nothing.
        QCOMPARE(TypSlozky(QStringLiteral("..")), -1);
    }

    void textWindows1250_data()
    {
        QTest::addColumn<QByteArray>("bajty");
        QTest::addColumn<bool>("plati");
        QTest::newRow("čeština") << QByteArray("P\xF8\xED\x6Ci\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2") << true;
        QTest::newRow("řádky a tabulátor") << QByteArray("a\r\nb\tc") << true;
        QTest::newRow("prázdný") << QByteArray() << true;
        QTest::newRow("uvozovky a pomlčky") << QByteArray("\x84text\x93 \x96 \x97") << true;
        QTest::newRow("nedefinovaný bajt 0x81") << QByteArray("a\x81") << false;
        QTest::newRow("nedefinovaný bajt 0x98") << QByteArray("\x98") << false;
        // The explicit length is needed: without it the array would end at the zero byte and the
        // row would test just "a".
        QTest::newRow("nula") << QByteArray("a\0b", 3) << false;
        QTest::newRow("řídicí znak") << QByteArray("\x1B[31m") << false;
        QTest::newRow("UTF-8 čeština") << QStringLiteral("Příliš žluťoučký").toUtf8() << false;
        // In UTF-8 this letter is the bytes C4 8D, and Windows-1250 defines both. Looking for
        // undefined bytes would therefore accept it; the check must recognise UTF-8 sequences as
        // such.
        QTest::newRow("UTF-8 jedno písmeno") << QStringLiteral("č").toUtf8() << false;
    }
    void textWindows1250()
    {
        QFETCH(QByteArray, bajty);
        QFETCH(bool, plati);
        QCOMPARE(JeText1250(bajty), plati);
    }

    void hashHeslaJePomalySoliAOveritelny()
    {
        const QByteArray md5("0c5b8a5d0e33b4ff6e1c4a5c0e7b2e5f");
        // The iteration count is written into the result, and a low one keeps the repeated hashing
        // in this test quick.
        const QString prvni = HashHesla(md5, 1000);
        const QString druhy = HashHesla(md5, 1000);
        QVERIFY(prvni.startsWith(QStringLiteral("pbkdf2-sha256$1000$")));
        QVERIFY(prvni != druhy); // salted
        QVERIFY(!prvni.contains(QString::fromLatin1(md5)));
        // HesloOdpovida receives no salt or count, so it must read both from the stored string.
        // That is why two different hashes of one input both match.
        QVERIFY(HesloOdpovida(md5, prvni));
        QVERIFY(HesloOdpovida(md5, druhy));
        QVERIFY(!HesloOdpovida(QByteArray("0c5b8a5d0e33b4ff6e1c4a5c0e7b2e5e"), prvni));
        // Stored values that are not a usable hash must give a plain false: a bare digest, a zero
        // iteration count and an empty string.
        QVERIFY(!HesloOdpovida(md5, QString::fromLatin1(md5)));
        QVERIFY(!HesloOdpovida(md5, QStringLiteral("pbkdf2-sha256$0$AAAA$AAAA")));
        QVERIFY(!HesloOdpovida(md5, QString()));
        QVERIFY(HashHesla(md5).startsWith(QStringLiteral("pbkdf2-sha256$%1$").arg(kVychoziIterace)));
    }

    void escapujeVse()
    {
        // The ampersand of an existing entity is escaped again, so "&amp;" becomes "&amp;amp;".
        // Text must therefore pass through Escapuj exactly once.
        QCOMPARE(Escapuj(QStringLiteral("<a href=\"x\" title='y'>&amp;</a>")),
                 QStringLiteral("&lt;a href=&quot;x&quot; title=&#39;y&#39;&gt;&amp;amp;&lt;/a&gt;"));
        QCOMPARE(Escapuj(QStringLiteral("Žluťoučký")), QStringLiteral("Žluťoučký"));
    }

    void vydavatelVytvoriKlicPodepiseAOveri()
    {
        QTemporaryDir slozka;
        const QString klic = slozka.filePath(QStringLiteral("klic.pem"));
        const TVysledek novy = Spust({QStringLiteral("klic-novy"), klic});
        QCOMPARE(novy.kod, 0);
        // A 32-byte key takes 44 base64 characters: ten full groups of three bytes, then two bytes
        // left over, which gives 43 characters and one "=".
        static const QRegularExpression kRadek(QStringLiteral("^KlicAktualizaci=([A-Za-z0-9+/]{43}=)\n$"));
        const auto shoda = kRadek.match(novy.vystup);
        QVERIFY2(shoda.hasMatch(), qPrintable(novy.vystup));
        const QString verejny = shoda.captured(1);
        QCOMPARE(QByteArray::fromBase64(verejny.toLatin1()).size(), 32);
        // The file holds the private key, so neither the group nor other users may have read
        // permission; the mask ignores the owner's bits.
        QCOMPARE(QFile::permissions(klic) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());

        // An existing key is never overwritten.
        const QByteArray puvodni = [&] {
            QFile f(klic);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        QCOMPARE(Spust({QStringLiteral("klic-novy"), klic}).kod, 1);
        QFile znovu(klic);
        QVERIFY(znovu.open(QIODevice::ReadOnly));
        QCOMPARE(znovu.readAll(), puvodni);

        // The public key is derived from the private key file again and must print the identical
        // line.
        QCOMPARE(Spust({QStringLiteral("verejny-klic"), klic}).vystup, novy.vystup);

        const QString instalator = slozka.filePath(QStringLiteral("aktualizace.exe"));
        {
            // The inner block closes the file, which flushes it before the child process reads it.
            QFile f(instalator);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(100000, 'x'));
        }
        const TVysledek podpis = Spust({QStringLiteral("podepsat"), klic, instalator});
        QCOMPARE(podpis.kod, 0);
        // Signing writes its result beside the installer under the same name plus ".sig"; the
        // overit command is given no signature path and relies on that.
        QFile sig(instalator + QStringLiteral(".sig"));
        QVERIFY(sig.open(QIODevice::ReadOnly));
        const QByteArray bajtyPodpisu = sig.readAll();
        QCOMPARE(bajtyPodpisu.size(), kDelkaPodpisu);
        QCOMPARE(Spust({QStringLiteral("overit"), verejny, instalator}).kod, 0);

        QFile f(instalator);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray data = f.readAll();
        QVERIFY(PodpisPlati(verejny, data, bajtyPodpisu));
        QByteArray zmeneno = data;
        // One changed byte with the length kept at 100000 shows that the signature covers the
        // content, not just the size.
        zmeneno[5] = 'y';
        QVERIFY(!PodpisPlati(verejny, zmeneno, bajtyPodpisu));
        QVERIFY(!PodpisPlati(QStringLiteral("nenibase64!"), data, bajtyPodpisu));
        QVERIFY(!PodpisPlati(verejny, data, bajtyPodpisu.left(63)));

        // A changed installer or another key fails the check.
        {
            // The installer is rewritten but its old .sig file stays, so the command meets a valid
            // signature for different data.
            QFile w(instalator);
            QVERIFY(w.open(QIODevice::WriteOnly));
            w.write(zmeneno);
        }
        QCOMPARE(Spust({QStringLiteral("overit"), verejny, instalator}).kod, 1);
        const QString jinyKlic = slozka.filePath(QStringLiteral("jiny.pem"));
        const QString jinyVerejny = VytvorKlice(jinyKlic);
        QCOMPARE(Spust({QStringLiteral("overit"), jinyVerejny, instalator}).kod, 1);
    }

    void chybnePouzitiMaKod2()
    {
        QCOMPARE(Spust({QStringLiteral("neznamy")}).kod, 2);
        QCOMPARE(Spust({QStringLiteral("podepsat"), QStringLiteral("jen-klic")}).kod, 2);
        QCOMPARE(Spust({QStringLiteral("--port"), QStringLiteral("8080")}).kod, 2); // no --data
        QCOMPARE(Spust({QStringLiteral("--data"), QStringLiteral("/tmp"), QStringLiteral("--port"),
                        QStringLiteral("x")})
                     .kod,
                 2);
        // The command is well formed but its file cannot be read, so the code is 1 for a failed
        // operation rather than 2 for wrong usage.
        QCOMPARE(Spust({QStringLiteral("verejny-klic"), QStringLiteral("/neexistuje.pem")}).kod, 1);
        QCOMPARE(Spust({QStringLiteral("--help")}).kod, 0);
    }

    void sluzbaBeziZPrikazoveRadkyAKonciSignalem()
    {
        QTemporaryDir slozka;
        QProcess proces;
        // Port 0 lets the system pick a free port, so the real number has to be read from the
        // first line of output.
        proces.start(QStringLiteral(VESNOR_WEB), {QStringLiteral("--data"), slozka.path(),
                                                  QStringLiteral("--port"), QStringLiteral("0")});
        // The address line must reach the pipe while the service is still running, or this wait
        // runs out.
        QVERIFY(proces.waitForReadyRead(30000));
        const QString radek = QString::fromLocal8Bit(proces.readLine());
        static const QRegularExpression kAdresa(
            QStringLiteral("^Naslouchám na http://127\\.0\\.0\\.1:([0-9]+)/"));
        const auto shoda = kAdresa.match(radek);
        QVERIFY2(shoda.hasMatch(), qPrintable(radek));

        httplib::Client klient("127.0.0.1", shoda.captured(1).toInt());
        const auto domu = klient.Get("/");
        // The result is false when no response arrived, and it must be tested before its status is
        // read.
        QVERIFY(domu);
        QCOMPARE(domu->status, 200);
        QVERIFY(klient.Get("/registrace.php?login=jana&heslo=TajneHeslo9"));
        QVERIFY(QFile::exists(slozka.filePath(QStringLiteral("vesnor-web.sqlite"))));

        // On Unix this sends SIGTERM. A normal exit with code 0 means the program handled the
        // signal and shut down itself instead of being killed by it.
        proces.terminate();
        QVERIFY(proces.waitForFinished(30000));
        QCOMPARE(proces.exitStatus(), QProcess::NormalExit);
        QCOMPARE(proces.exitCode(), 0);
        // Every request is in the log, but no query: the registration link carries a password.
        const QString log = QString::fromLocal8Bit(proces.readAllStandardError());
        // The status follows the path directly, so this text can match only if the query was cut
        // out between them.
        QVERIFY2(log.contains(QStringLiteral("GET /registrace.php 200")), qPrintable(log));
        QVERIFY(!log.contains(QStringLiteral("TajneHeslo9")));
    }
};

// Runs on QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestWebCasti)
#include "tst_web_casti.moc"
