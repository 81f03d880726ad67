#include "AdresaZazitku.h"
#include "WebovaSluzba.h"

#include "storage/Text1250.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <httplib.h>

using namespace vesnorweb;

// The pages as a visitor sees them: rendered by headless Chromium from a service on loopback.
class TestWebChromium : public QObject
{
    Q_OBJECT

    QString m_chromium;
    // Declared before the service, so it is destroyed after it and the data directory outlives its
    // user.
    std::unique_ptr<QTemporaryDir> m_slozka;
    std::unique_ptr<TWebovaSluzba> m_sluzba;
    int m_port = 0;

    // Uploads one entry as jana and returns its id. No response or a short reply gives -1, and a
    // third line that is not a number gives 0, so callers test for a value above zero.
    qint64 Nahraj(const QString& nadpis, int zobrazitKomu, bool nezobrazit)
    {
        // Form text travels as Windows-1250 bytes; fields written as plain ASCII literals are the
        // same in both encodings and skip the conversion.
        const auto t = [](const QString& text) { return KodujText1250(text).toStdString(); };
        // The members are name, content, file name and content type; the last two stay empty
        // because these are ordinary form fields, not files.
        const httplib::MultipartFormDataItems polozky{
            {"odeslano", "1", {}, {}},
            {"login", "jana", {}, {}},
            {"heslo",
             QCryptographicHash::hash("tajne123", QCryptographicHash::Md5).toHex().toStdString(),
             {},
             {}},
            {"typ", "3", {}, {}},
            {"hodnoceni", "5", {}, {}},
            {"zobrazitkomu", std::to_string(zobrazitKomu), {}, {}},
            {"nezobrazit", nezobrazit ? "1" : "0", {}, {}},
            {"cas", t(QStringLiteral("před svítáním")), {}, {}},
            {"polozky1", t(QStringLiteral("Létání")), {}, {}},
            {"polozky2", t(QStringLiteral("Babička,Dědeček")), {}, {}},
            {"polozky3", "", {}, {}},
            {"polozky4", t(QStringLiteral("řeka")), {}, {}},
            {"datum", "2010-02-13", {}, {}},
            {"nadpis", t(nadpis), {}, {}},
            {"obsah",
             t(QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy.\r\nDruhý řádek <b>ne tučně</b>")),
             {},
             {}},
            {"poznamky", "", {}, {}},
        };
        httplib::Client klient("127.0.0.1", m_port);
        const auto vysledek = klient.Post("/zarun_pridat.php", polozky);
        if (!vysledek)
            return -1;
        // The reply is decoded from Windows-1250 and split at CRLF. With three lines ending in
        // "77", index 2 holds the id 77.
        const QStringList radky =
            DekodujText1250(QByteArray::fromStdString(vysledek->body)).split(QStringLiteral("\r\n"));
        return radky.size() >= 3 ? radky[2].toLongLong() : -1;
    }

    // Runs Chromium on an address with a fresh profile; returns standard output.
    QByteArray Chromium(const QString& cesta, const QStringList& volby)
    {
        // Declared before the process, so the profile directory is removed after the process
        // object is gone.
        QTemporaryDir profil;
        QProcess proces;
        proces.start(m_chromium,
                     QStringList{QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                                 QStringLiteral("--disable-gpu"), QStringLiteral("--disable-quic"),
                                 QStringLiteral("--no-first-run"),
                                 QStringLiteral("--disable-background-networking"),
                                 QStringLiteral("--disable-component-update"),
                                 QStringLiteral("--disable-sync"), QStringLiteral("--disable-dev-shm-usage"),
                                 QStringLiteral("--user-data-dir=") + profil.path()} +
                         volby + QStringList{QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(cesta)});
        // After two minutes the browser is killed, and the second wait lets it really end before
        // its profile is deleted. The empty result then fails the caller's first check for
        // expected text.
        if (!proces.waitForFinished(120000)) {
            proces.kill();
            proces.waitForFinished();
            return {};
        }
        return proces.readAllStandardOutput();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Searches PATH for the exact name "chromium". A skip here, in initTestCase, skips the
        // test functions as well.
        m_chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
        if (m_chromium.isEmpty())
            QSKIP("Chromium není nainstalován (balíček chromium)");
        m_slozka = std::make_unique<QTemporaryDir>();
        TNastaveniSluzby nastaveni;
        nastaveni.slozkaDat = m_slozka->path();
        // Fewer iterations make the password check at each upload cheaper.
        nastaveni.iteraceHesla = 1000;
        nastaveni.zapisovatPozadavky = false;
        m_sluzba = std::make_unique<TWebovaSluzba>(nastaveni);
        // Port 0 asks for a free port; the return value is the one actually bound, and it must be
        // known before any request.
        m_port = m_sluzba->Naslouchej(QStringLiteral("127.0.0.1"), 0);
        QVERIFY(m_port > 0);
        // The service has to run in the background because this thread goes on to send requests
        // and wait for Chromium.
        m_sluzba->SpustNaPozadi();
        // The account is created directly in the store, with the same hex MD5 text that Nahraj
        // sends as the password.
        QVERIFY(m_sluzba->Uloziste().ZalozUcet(
            QStringLiteral("jana"), QCryptographicHash::hash("tajne123", QCryptographicHash::Md5).toHex()));
    }

    // Stops the service while its data directory still exists. After a skip the pointer is empty
    // and the reset does nothing.
    void cleanupTestCase() { m_sluzba.reset(); }

    void navstevnikVidiCeskyTextJenVerejneANazevJakoText()
    {
        // If this name were inserted unescaped, the script would run and change the page title,
        // which the checks below look for.
        const QString skript = QStringLiteral("Útěk <script>document.title='NAPADENO'</script>");
        const qint64 verejny = Nahraj(QStringLiteral("Příliš žluťoučký kůň"), 1, false);
        const qint64 sKodem = Nahraj(skript, 0, false);
        QVERIFY(verejny > 0 && sKodem > 0);
        // These three must stay off the home page: values 3 and 2 of zobrazitKomu, and an entry
        // with value 1 that has nezobrazit set. The two entries above, with values 1 and 0, must
        // appear.
        QVERIFY(Nahraj(QStringLiteral("Tajný sen jen pro mě"), 3, false) > 0);
        QVERIFY(Nahraj(QStringLiteral("Sen jen pro registrované"), 2, false) > 0);
        QVERIFY(Nahraj(QStringLiteral("Rozepsaný sen"), 1, true) > 0);

        // The DOM is printed after the page has loaded, so the effect of a script that ran would
        // show in it.
        const QString domu = QString::fromUtf8(Chromium(QStringLiteral("/"), {QStringLiteral("--dump-dom")}));
        // Finding the heading first proves that the page loaded; on empty output the negative
        // checks below would pass without testing anything.
        QVERIFY2(domu.contains(QStringLiteral("Nejnovější zážitky")), qPrintable(domu.left(2000)));
        QVERIFY(domu.contains(QStringLiteral("Příliš žluťoučký kůň")));
        QVERIFY(!domu.contains(QStringLiteral("Tajný sen")));
        QVERIFY(!domu.contains(QStringLiteral("jen pro registrované")));
        QVERIFY(!domu.contains(QStringLiteral("Rozepsaný")));
        // The name is text in the page, not an element that runs.
        QVERIFY(domu.contains(QStringLiteral("Útěk &lt;script&gt;document.title='NAPADENO'&lt;/script&gt;")));
        // Holds for the whole page, so adding any script element to the home page template would
        // fail here too.
        QVERIFY(!domu.contains(QStringLiteral("<script")));
        QVERIFY(!domu.contains(QStringLiteral("<title>NAPADENO")));

        // CestaZazitku keeps angle brackets, so the path is percent-encoded, with "/" exempt to
        // stay a separator. Type 3 matches the one Nahraj sends.
        const QString cesta =
            QString::fromLatin1(QUrl::toPercentEncoding(CestaZazitku(3, sKodem, skript), "/"));
        const QString stranka = QString::fromUtf8(Chromium(cesta, {QStringLiteral("--dump-dom")}));
        QVERIFY2(stranka.contains(QStringLiteral("<h1>Útěk &lt;script&gt;")), qPrintable(stranka.left(2000)));
        QVERIFY(stranka.contains(QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy.")));
        // Markup typed into the body text must show as text, just like markup in the name.
        QVERIFY(stranka.contains(QStringLiteral("Druhý řádek &lt;b&gt;ne tučně&lt;/b&gt;")));
        QVERIFY(stranka.contains(QStringLiteral("Osoby ve snu:")));
        QVERIFY(!stranka.contains(QStringLiteral("<script")));
        QVERIFY(!stranka.contains(QStringLiteral("<title>NAPADENO")));

        // A picture of the page, as a person would look at it.
        QTemporaryDir obrazky;
        const QString snimek = obrazky.filePath(QStringLiteral("zazitek.png"));
        // The printed output is ignored here; the result is the image file, whose absence is
        // reported by the open below.
        Chromium(QString::fromLatin1(QUrl::toPercentEncoding(
                     CestaZazitku(3, verejny, QStringLiteral("Příliš žluťoučký kůň")), "/")),
                 {QStringLiteral("--screenshot=") + snimek, QStringLiteral("--window-size=900,700"),
                  QStringLiteral("--hide-scrollbars")});
        QFile png(snimek);
        QVERIFY2(png.open(QIODevice::ReadOnly), "Chromium nevytvořil snímek stránky");
        const QByteArray data = png.readAll();
        // These eight bytes are the standard PNG signature, so a file of another format fails.
        QVERIFY(data.startsWith("\x89PNG\r\n\x1a\n"));
        QVERIFY(data.size() > 5000);
    }
};

QTEST_GUILESS_MAIN(TestWebChromium)
#include "tst_web_chromium.moc"
