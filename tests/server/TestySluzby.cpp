#include "TestySluzby.h"

#include "AdresaZazitku.h"
#include "Podpis.h"

#include "SelhaniDisku.h"
#include "storage/Text1250.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QUrl>

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

using namespace vesnorweb;

namespace {
// The plain password of "jana". Upload forms carry its MD5 instead, while the registration page
// takes passwords in plain form.
const QString kHeslo = QStringLiteral("tajne123");

// Gives 32 lower-case hex digits. The case matters: the service has to refuse the same hash in
// capitals, which the row "MD5 velkými písmeny" checks.
std::string Md5(const QString& heslo)
{
    return QCryptographicHash::hash(heslo.toLatin1(), QCryptographicHash::Md5).toHex().toStdString();
}

// Encodes form text as Windows-1250. The std::string is just a carrier of bytes here, so it must
// not be read as UTF-8.
std::string T(const QString& text)
{
    return KodujText1250(text).toStdString();
}

QString Utf8(const QByteArray& bajty)
{
    return QString::fromUtf8(bajty);
}

std::string Mala(std::string text);

// Raw sockets, for what an HTTP client library would not send.
int Pripoj(int port, const char* zdroj = "127.0.0.1")
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in adresa{};
    adresa.sin_family = AF_INET;
    inet_pton(AF_INET, zdroj, &adresa.sin_addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&adresa), sizeof adresa) != 0) {
        ::close(fd);
        return -1;
    }
    adresa.sin_port = htons(quint16(port));
    inet_pton(AF_INET, "127.0.0.1", &adresa.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&adresa), sizeof adresa) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool PosliVse(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        data.remove_prefix(std::size_t(n));
    }
    return true;
}

struct TSyrovaOdpoved
{
    int stav = 0; // 0: nothing whole arrived in time
    std::string hlava;
    std::string telo;
};

// One reply: its head, then as many bytes as its Content-Length says.
TSyrovaOdpoved CtiOdpoved(int fd, int cekaniMs)
{
    const auto konec = std::chrono::steady_clock::now() + std::chrono::milliseconds(cekaniMs);
    std::string prijato;
    TSyrovaOdpoved odpoved;
    std::size_t konecHlavy = std::string::npos;
    std::size_t delka = 0;
    for (;;) {
        if (konecHlavy == std::string::npos && (konecHlavy = prijato.find("\r\n\r\n")) != std::string::npos) {
            odpoved.hlava = prijato.substr(0, konecHlavy + 4);
            const std::size_t cl = Mala(odpoved.hlava).find("\r\ncontent-length:");
            delka = cl == std::string::npos ? 0 : std::stoul(odpoved.hlava.substr(cl + 17));
        }
        if (konecHlavy != std::string::npos && prijato.size() >= konecHlavy + 4 + delka) {
            odpoved.telo = prijato.substr(konecHlavy + 4, delka);
            odpoved.stav = std::stoi(odpoved.hlava.substr(9, 3));
            return odpoved;
        }
        const auto zbyva =
            std::chrono::duration_cast<std::chrono::milliseconds>(konec - std::chrono::steady_clock::now())
                .count();
        pollfd cekani{fd, POLLIN, 0};
        if (zbyva <= 0 || ::poll(&cekani, 1, int(zbyva)) <= 0)
            return odpoved;
        char kus[65536];
        const ssize_t n = ::recv(fd, kus, sizeof kus, 0);
        if (n <= 0)
            return odpoved;
        prijato.append(kus, std::size_t(n));
    }
}

TSyrovaOdpoved PosliSyrove(int port, std::string_view pozadavek, int cekaniMs = 3000)
{
    const int fd = Pripoj(port);
    if (fd < 0 || !PosliVse(fd, pozadavek)) {
        ::close(fd);
        return {};
    }
    TSyrovaOdpoved odpoved = CtiOdpoved(fd, cekaniMs);
    ::close(fd);
    return odpoved;
}

std::string Mala(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char z) { return char(std::tolower(z)); });
    return text;
}

// Counts the Qt warnings about SQL statements, from every thread, while it lives.
class TPocitadloVarovaniSql
{
public:
    TPocitadloVarovaniSql() { s_predchozi = qInstallMessageHandler(Zprava); }
    ~TPocitadloVarovaniSql() { qInstallMessageHandler(s_predchozi); }
    int Pocet() const { return s_pocet; }

private:
    static void Zprava(QtMsgType typ, const QMessageLogContext& kontext, const QString& text)
    {
        if (text.contains(QLatin1String("statement")) || text.contains(QLatin1String("still in use")))
            ++s_pocet;
        if (s_predchozi)
            s_predchozi(typ, kontext, text);
    }
    static inline std::atomic<int> s_pocet{0};
    static inline QtMessageHandler s_predchozi = nullptr;
};

std::string TeloFormulare(const std::vector<std::pair<std::string, std::string>>& formular,
                          const std::string& hranice)
{
    std::string telo;
    for (const auto& [nazev, hodnota] : formular)
        telo += "--" + hranice + "\r\nContent-Disposition: form-data; name=\"" + nazev + "\"\r\n\r\n" +
                hodnota + "\r\n";
    return telo + "--" + hranice + "--\r\n";
}
} // namespace

TTestySluzby::~TTestySluzby() = default;

QString TTestySluzby::AdresaDatabaze() const
{
    return m_databaze;
}

// Starting a cluster is slow, so one serves the whole run and init adds a database per test. QSKIP
// at this point makes Qt Test skip all the tests, so a machine without PostgreSQL reports a skip,
// not failures.
void TTestySluzby::initTestCase()
{
    if (!m_postgresql)
        return;
    m_cluster = std::make_unique<TDocasnyPostgresql>();
    QString duvod;
    if (!m_cluster->Spust(duvod)) {
        m_cluster.reset();
        QSKIP(qPrintable(QStringLiteral("PostgreSQL nelze spustit: ") + duvod));
    }
}

void TTestySluzby::init()
{
    m_slozka = std::make_unique<QTemporaryDir>();
    QVERIFY(m_slozka->isValid());
    if (m_postgresql) {
        // The counter is raised before use and then stays put during the test, so "test%1" with
        // its current value names the running test's database. Two tests below rely on this to
        // reach the database past the service.
        const QString nazev = QStringLiteral("test%1").arg(++m_pocitadloDatabazi);
        QString duvod;
        QVERIFY2(m_cluster->VytvorDatabazi(nazev, duvod), qPrintable(duvod));
        m_databaze = m_cluster->Adresa(nazev);
    }
    SpustSluzbu();
    // ZalozUcet is given the MD5, not the password, the same value that PlatnyFormular sends in
    // "heslo".
    QVERIFY(m_sluzba->Uloziste().ZalozUcet(QStringLiteral("jana"), QByteArray::fromStdString(Md5(kHeslo))));
}

// Starts a service on the current folder and database without clearing them. That lets
// schemaMaVerziAPrezijeRestart call it again to restart over the same data.
void TTestySluzby::SpustSluzbu()
{
    TNastaveniSluzby nastaveni;
    nastaveni.slozkaDat = m_slozka->path();
    nastaveni.postgresql = m_databaze;
    // More than the 16 clients that soubeznaNahraniNicNeztratiANezdvoji keeps connected at once.
    nastaveni.vlakna = 24;
    // A low count keeps the tests quick. registraceZaloziUcetSPomalymHashem expects this number in
    // the stored hash, so change both together.
    nastaveni.iteraceHesla = 1000;
    nastaveni.zapisovatPozadavky = false;
    m_sluzba = std::make_unique<TWebovaSluzba>(nastaveni);
    // Port 0 lets the system pick a free port, so parallel runs do not collide. The real number
    // comes back and the clients connect to it.
    m_port = m_sluzba->Naslouchej(QStringLiteral("127.0.0.1"), 0);
    QVERIFY(m_port > 0);
    m_sluzba->SpustNaPozadi();
}

std::unique_ptr<TWebovaSluzba> TTestySluzby::DalsiSluzba(const QStringList& proxy, int& port)
{
    TNastaveniSluzby nastaveni;
    nastaveni.slozkaDat = m_slozka->path();
    nastaveni.postgresql = m_databaze;
    nastaveni.vlakna = 4;
    nastaveni.iteraceHesla = 1000;
    nastaveni.zapisovatPozadavky = false;
    nastaveni.proxy = proxy;
    auto sluzba = std::make_unique<TWebovaSluzba>(nastaveni);
    port = sluzba->Naslouchej(QStringLiteral("127.0.0.1"), 0);
    sluzba->SpustNaPozadi();
    return sluzba;
}

TTestySluzby::TOdpoved TTestySluzby::Odpoved(const httplib::Result& vysledek)
{
    TOdpoved odpoved;
    if (!vysledek)
        return odpoved;
    odpoved.stav = vysledek->status;
    odpoved.telo = QByteArray::fromStdString(vysledek->body);
    odpoved.typ = vysledek->get_header_value("Content-Type");
    odpoved.radky = DekodujText1250(odpoved.telo).split(QStringLiteral("\r\n"));
    return odpoved;
}

TTestySluzby::TOdpoved TTestySluzby::PosliNa(int port, const char* cesta, const TFormular& formular,
                                             const std::vector<std::pair<std::string, std::string>>& hlavicky)
{
    httplib::MultipartFormDataItems polozky;
    for (const auto& [nazev, hodnota] : formular)
        polozky.push_back({nazev, hodnota, {}, {}});
    httplib::Headers h;
    for (const auto& [nazev, hodnota] : hlavicky)
        h.emplace(nazev, hodnota);
    httplib::Client klient("127.0.0.1", port);
    klient.set_read_timeout(60);
    return Odpoved(klient.Post(cesta, h, polozky));
}

void TTestySluzby::cleanup()
{
    // The service goes first, because its data lives in the folder that the next line deletes.
    m_sluzba.reset();
    m_slozka.reset();
}

// An upload the service accepts, as the base for tests that spoil one thing. The order of the
// fields counts: soubeznaNahraniNicNeztratiANezdvoji reaches "nadpis" by its index 14. Category 33
// fits typ 3 (its list runs from 31 to 37), so changing "typ" alone would make the form invalid.
TTestySluzby::TFormular TTestySluzby::PlatnyFormular()
{
    return {
        {"odeslano", "1"},
        {"login", "jana"},
        {"heslo", Md5(kHeslo)},
        {"typ", "3"},
        {"kategorie", "33"},
        {"hodnoceni", "4"},
        {"zobrazitkomu", "1"},
        {"nezobrazit", "0"},
        {"cas", T(QStringLiteral("ráno kolem páté"))},
        {"polozky1", T(QStringLiteral("Noční,\"Běžný sen\""))},
        {"polozky2", T(QStringLiteral("Babička"))},
        {"polozky3", T(QStringLiteral("Les"))},
        {"polozky4", T(QStringLiteral("Útěk,Příšera"))},
        {"datum", "2010-02-13"},
        {"nadpis", T(QStringLiteral("Sen č. 5: Útěk!"))},
        {"obsah", T(QStringLiteral("Příliš žluťoučký kůň\r\núpěl ďábelské ódy."))},
        {"poznamky", T(QStringLiteral("Poznámka"))},
    };
}

TTestySluzby::TOdpoved TTestySluzby::Posli(const char* cesta, const TFormular& formular)
{
    return PosliNa(m_port, cesta, formular);
}

TTestySluzby::TOdpoved TTestySluzby::Ziskej(const std::string& cesta)
{
    httplib::Client klient("127.0.0.1", m_port);
    klient.set_read_timeout(60);
    return Odpoved(klient.Get(cesta));
}

// Uploads as "jana" and returns the new id, or -1 when the service did not confirm the upload.
// Callers check for a positive id before using it.
qint64 TTestySluzby::Nahraj(const QString& nadpis, int zobrazitKomu, bool nezobrazit, int typ)
{
    TFormular formular = PlatnyFormular();
    for (auto& [nazev, hodnota] : formular) {
        if (nazev == "nadpis")
            hodnota = T(nadpis);
        else if (nazev == "zobrazitkomu")
            hodnota = std::to_string(zobrazitKomu);
        else if (nazev == "nezobrazit")
            hodnota = nezobrazit ? "1" : "0";
        else if (nazev == "typ")
            hodnota = std::to_string(typ);
    }
    // Category 33 belongs to typ 3 and would be refused with another typ. The field is optional,
    // so leaving it out lets one helper serve different types.
    formular.erase(std::remove_if(formular.begin(), formular.end(),
                                  [](const auto& p) { return p.first == "kategorie"; }),
                   formular.end());
    const TOdpoved odpoved = Posli("/zarun_pridat.php", formular);
    // A confirmed upload answers with an ignored line, the status line and the id, so the id is at
    // index 2. Fewer than three lines cannot be a success.
    if (odpoved.radky.size() < 3 || odpoved.radky[1] != QStringLiteral("Zážitek byl úspěšně přidán!"))
        return -1;
    return odpoved.radky[2].toLongLong();
}

// Follows a registration from the prefilled form to the row in the database. The last part reads
// the stored hash with its own SQL, past the service, because OverUcet could not show what was
// really saved.
void TTestySluzby::registraceZaloziUcetSPomalymHashem()
{
    // The program's link carries name and password in the query; the form shows them.
    const TOdpoved formular = Ziskej("/registrace.php?login=petr&heslo=Heslo%201");
    QCOMPARE(formular.stav, 200);
    QCOMPARE(formular.typ, std::string("text/html; charset=utf-8"));
    QVERIFY(Utf8(formular.telo).contains(QStringLiteral("value=\"petr\"")));
    QVERIFY(Utf8(formular.telo).contains(QStringLiteral("value=\"Heslo 1\"")));

    // Registration takes an ordinary URL-encoded form, a type that /zarun_pridat.php answers with
    // 400.
    httplib::Client klient("127.0.0.1", m_port);
    const auto vysledek = klient.Post(
        "/registrace.php", httplib::Params{{"login", "petr"}, {"heslo", "Heslo 1"}, {"heslo2", "Heslo 1"}});
    QVERIFY(vysledek);
    QCOMPARE(vysledek->status, 200);
    QVERIFY2(QString::fromStdString(vysledek->body).contains(QStringLiteral("Účet petr byl založen")),
             vysledek->body.c_str());
    // The page's address can hold the password in its query; this header keeps browsers from
    // passing that address on to other sites.
    QCOMPARE(vysledek->get_header_value("Referrer-Policy"), std::string("no-referrer"));

    // The account takes the MD5 the program sends; neither it nor the password is stored.
    QVERIFY(m_sluzba->Uloziste().OverUcet(QStringLiteral("petr"),
                                          QByteArray::fromStdString(Md5(QStringLiteral("Heslo 1")))));
    // The name matches whatever its case, but the password does not: "heslo 1" hashes to a
    // different MD5 and must fail.
    QVERIFY(m_sluzba->Uloziste().OverUcet(QStringLiteral("PETR"),
                                          QByteArray::fromStdString(Md5(QStringLiteral("Heslo 1")))));
    QVERIFY(!m_sluzba->Uloziste().OverUcet(QStringLiteral("petr"),
                                           QByteArray::fromStdString(Md5(QStringLiteral("heslo 1")))));
    // The plain password must not work in place of its MD5.
    QVERIFY(!m_sluzba->Uloziste().OverUcet(QStringLiteral("petr"), QByteArrayLiteral("Heslo 1")));

    QString ulozeny;
    if (m_postgresql) {
        // Opens the cluster's own connection on this test's database.
        QString duvod;
        // ProvedVDatabazi returns no rows, so it is used just to leave the connection "spravce-pg"
        // open on the right database. The query below then picks that connection up by name.
        QVERIFY2(m_cluster->ProvedVDatabazi(QStringLiteral("test%1").arg(m_pocitadloDatabazi),
                                            QStringLiteral("SELECT 1"), duvod),
                 qPrintable(duvod));
        QSqlQuery dotaz(QSqlDatabase::database(QStringLiteral("spravce-pg")));
        QVERIFY(dotaz.exec(QStringLiteral("SELECT heslo_hash FROM ucty WHERE login = 'petr'")) &&
                dotaz.next());
        ulozeny = dotaz.value(0).toString();
    } else {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("kontrola"));
        db.setDatabaseName(QDir(m_slozka->path()).filePath(QStringLiteral("vesnor-web.sqlite")));
        QVERIFY(db.open());
        QSqlQuery dotaz(db);
        QVERIFY(dotaz.exec(QStringLiteral("SELECT heslo_hash FROM ucty WHERE login = 'petr'")) &&
                dotaz.next());
        ulozeny = dotaz.value(0).toString();
        // The query is finished and the handle emptied first, because Qt complains when a
        // connection is removed while a handle to it remains.
        dotaz.finish();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("kontrola"));
    }
    // The stored text names the method and the iteration count set in SpustSluzbu; neither the MD5
    // nor the password may appear in it.
    QVERIFY2(ulozeny.startsWith(QStringLiteral("pbkdf2-sha256$1000$")), qPrintable(ulozeny));
    QVERIFY(!ulozeny.contains(QString::fromStdString(Md5(QStringLiteral("Heslo 1")))));
    QVERIFY(!ulozeny.contains(QStringLiteral("Heslo 1")));
}

// Each row breaks one rule, and "zprava" is a part of the expected message. That way a row cannot
// pass because of some other refusal.
void TTestySluzby::registraceOdmitne_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("heslo");
    QTest::addColumn<QString>("heslo2");
    QTest::addColumn<QString>("zprava");
    // Clashes with "jana", the account that init creates.
    QTest::newRow("jméno obsazené jinou velikostí písmen") << "JANA"
                                                           << "noveheslo"
                                                           << "noveheslo"
                                                           << "už existuje";
    QTest::newRow("krátké heslo") << "karel"
                                  << "abc"
                                  << "abc"
                                  << "Heslo musí mít 6 až 20 znaků";
    QTest::newRow("diakritika ve jménu") << "Kájínek"
                                         << "tajne123"
                                         << "tajne123"
                                         << "Jméno musí mít";
    // 21 letters, one more than the limit, with nothing else wrong in the name.
    QTest::newRow("jméno přes 20 znaků") << QString(21, QLatin1Char('a')) << "tajne123"
                                         << "tajne123"
                                         << "Jméno musí mít";
    QTest::newRow("hesla se liší") << "karel"
                                   << "tajne123"
                                   << "tajne124"
                                   << "Hesla se neshodují";
    QTest::newRow("značky ve jménu") << "<b>x</b>"
                                     << "tajne123"
                                     << "tajne123"
                                     << "Jméno musí mít";
}

void TTestySluzby::registraceOdmitne()
{
    QFETCH(QString, login);
    QFETCH(QString, heslo);
    QFETCH(QString, heslo2);
    QFETCH(QString, zprava);
    httplib::Client klient("127.0.0.1", m_port);
    const auto vysledek = klient.Post("/registrace.php", httplib::Params{{"login", login.toStdString()},
                                                                         {"heslo", heslo.toStdString()},
                                                                         {"heslo2", heslo2.toStdString()}});
    QVERIFY(vysledek);
    const QString stranka = QString::fromStdString(vysledek->body);
    QVERIFY2(stranka.contains(zprava), qPrintable(stranka));
    QVERIFY(!stranka.contains(QStringLiteral("byl založen")));
    // What was typed comes back escaped, and the password never comes back.
    QVERIFY(!stranka.contains(QStringLiteral("<b>x</b>")));
    // Looks for the password as a prefilled input value, the form in which the GET page would show
    // it.
    QVERIFY(!stranka.contains(QStringLiteral("value=\"") + heslo + QLatin1Char('"')));
    // For "JANA" the account does exist, so this also proves that the refused attempt did not
    // replace its password.
    QVERIFY(!m_sluzba->Uloziste().OverUcet(login, QByteArray::fromStdString(Md5(heslo))));
}

// Sends the complete form and compares it field by field with what the storage returns, so a
// swapped, lost or wrongly decoded field shows up.
void TTestySluzby::nahraniUloziVsechnaPole()
{
    const TOdpoved odpoved = Posli("/zarun_pridat.php", PlatnyFormular());
    QCOMPARE(odpoved.stav, 200);
    QCOMPARE(odpoved.typ, std::string("text/plain; charset=windows-1250"));
    const QList<qint64> id = m_sluzba->Uloziste().VsechnaId();
    QCOMPARE(id.size(), 1);
    // Compares the whole reply as bytes, so the encoding and the final CR LF count as well as the
    // words.
    QCOMPARE(odpoved.telo,
             KodujText1250(QStringLiteral("vesnor-web\r\nZážitek byl úspěšně přidán!\r\n%1\r\n").arg(id[0])));

    const auto z = m_sluzba->Uloziste().Zazitek(id[0]);
    QVERIFY(z);
    QCOMPARE(z->login, QStringLiteral("jana"));
    QCOMPARE(z->typ, 3);
    // The form sent the number 33; reading back gives the name of the category.
    QCOMPARE(z->kategorie, QStringLiteral("Noční můra"));
    QCOMPARE(z->hodnoceni, 4);
    QCOMPARE(z->zobrazitKomu, 1);
    QCOMPARE(z->nezobrazit, false);
    QCOMPARE(z->cas, QStringLiteral("ráno kolem páté"));
    // The commas and quotes are part of the text and must come back exactly as sent.
    QCOMPARE(z->polozky[0], QStringLiteral("Noční,\"Běžný sen\""));
    QCOMPARE(z->polozky[1], QStringLiteral("Babička"));
    QCOMPARE(z->polozky[2], QStringLiteral("Les"));
    QCOMPARE(z->polozky[3], QStringLiteral("Útěk,Příšera"));
    QCOMPARE(z->datum, QDate(2010, 2, 13));
    QCOMPARE(z->nadpis, QStringLiteral("Sen č. 5: Útěk!"));
    QCOMPARE(z->obsah, QStringLiteral("Příliš žluťoučký kůň\r\núpěl ďábelské ódy."));
    QCOMPARE(z->poznamky, QStringLiteral("Poznámka"));

    // Without "kategorie" (categories not loaded in the window) the experience has none.
    const qint64 bezKategorie = Nahraj(QStringLiteral("Bez kategorie"), 0, false);
    // Nahraj leaves the category out, which has to be accepted and read back as empty.
    QVERIFY(bezKategorie > id[0]);
    QCOMPARE(m_sluzba->Uloziste().Zazitek(bezKategorie)->kategorie, QString());
}

void TTestySluzby::nahraniOdmitneANicNeulozi_data()
{
    QTest::addColumn<QString>("akce");
    QTest::addColumn<QString>("pole");
    QTest::addColumn<QByteArray>("hodnota");
    QTest::addColumn<QString>("zprava");
    const QString prihlaseni = QStringLiteral("Špatné přihlašovací jméno nebo heslo!");
    const QString ne1250 = QStringLiteral("není v kódování Windows-1250");
    QTest::newRow("špatné heslo") << "změň"
                                  << "heslo" << QByteArray::fromStdString(Md5("jine")) << prihlaseni;
    QTest::newRow("neznámý uživatel") << "změň"
                                      << "login" << QByteArray("nikdo") << prihlaseni;
    QTest::newRow("heslo místo MD5") << "změň"
                                     << "heslo" << QByteArray("tajne123") << prihlaseni;
    QTest::newRow("MD5 velkými písmeny")
        << "změň"
        << "heslo" << QByteArray::fromStdString(Md5(kHeslo)).toUpper() << prihlaseni;
    QTest::newRow("chybí nadpis") << "odeber"
                                  << "nadpis" << QByteArray() << "Chybí pole „nadpis“.";
    QTest::newRow("chybí heslo") << "odeber"
                                 << "heslo" << QByteArray() << "Chybí pole „heslo“.";
    QTest::newRow("chybí odeslano") << "odeber"
                                    << "odeslano" << QByteArray() << "Chybí pole „odeslano“.";
    QTest::newRow("neznámé pole") << "přidej"
                                  << "smazat" << QByteArray("1") << "Neznámé pole „smazat“.";
    QTest::newRow("pole dvakrát") << "přidej"
                                  << "typ" << QByteArray("2") << "Pole „typ“ je uvedeno vícekrát.";
    QTest::newRow("pole jako soubor") << "soubor"
                                      << "obsah" << QByteArray() << "nesmí být soubor";
    QTest::newRow("bajt mimo Windows-1250") << "změň"
                                            << "obsah" << QByteArray("sen \x81 konec") << ne1250;
    QTest::newRow("řídicí znak") << "změň"
                                 << "nadpis"
                                 << QByteArray("a\x01"
                                               "b")
                                 << ne1250;
    QTest::newRow("UTF-8 místo Windows-1250")
        << "změň"
        << "obsah" << QStringLiteral("Příliš žluťoučký kůň").toUtf8() << ne1250;
    QTest::newRow("část hlásí UTF-8") << "charset"
                                      << "obsah" << QByteArray() << ne1250;
    QTest::newRow("typ 4") << "změň"
                           << "typ" << QByteArray("4") << "Neznámý typ deníku.";
    QTest::newRow("typ -1") << "změň"
                            << "typ" << QByteArray("-1") << "Neznámý typ deníku.";
    QTest::newRow("typ není číslo") << "změň"
                                    << "typ" << QByteArray("3 OR 1=1") << "Neznámý typ deníku.";
    QTest::newRow("hodnocení 6") << "změň"
                                 << "hodnoceni" << QByteArray("6") << "Neplatná hodnota pole „hodnoceni“.";
    QTest::newRow("zobrazit komu 4") << "změň"
                                     << "zobrazitkomu" << QByteArray("4")
                                     << "Neplatná hodnota pole „zobrazitkomu“.";
    QTest::newRow("nezobrazit 2") << "změň"
                                  << "nezobrazit" << QByteArray("2") << "Neplatná hodnota pole „nezobrazit“.";
    QTest::newRow("neexistující den") << "změň"
                                      << "datum" << QByteArray("2010-02-30") << "Neplatné datum zážitku.";
    QTest::newRow("datum jinak") << "změň"
                                 << "datum" << QByteArray("13.2.2010") << "Neplatné datum zážitku.";
    QTest::newRow("prázdný nadpis") << "změň"
                                    << "nadpis" << QByteArray("   ") << "Zadejte nadpis zážitku!";
    QTest::newRow("kategorie jiného deníku") << "změň"
                                             << "kategorie" << QByteArray("11") << "Neznámá kategorie";
    QTest::newRow("kategorie neexistuje") << "změň"
                                          << "kategorie" << QByteArray("999") << "Neznámá kategorie";
    QTest::newRow("příliš dlouhý nadpis") << "změň"
                                          << "nadpis" << QByteArray(256, 'a') << "je příliš dlouhé";
}

// Builds the form by hand instead of calling Posli, because some rows need a file name or a
// content type on a single part. A refusal has to show in the message and also leave the storage
// empty.
void TTestySluzby::nahraniOdmitneANicNeulozi()
{
    QFETCH(QString, akce);
    QFETCH(QString, pole);
    QFETCH(QByteArray, hodnota);
    QFETCH(QString, zprava);

    httplib::MultipartFormDataItems polozky;
    for (const auto& [nazev, obsah] : PlatnyFormular()) {
        httplib::MultipartFormData polozka{nazev, obsah, {}, {}};
        if (QString::fromStdString(nazev) == pole) {
            // The continue skips the push_back below, which is what removes the field.
            if (akce == QLatin1String("odeber"))
                continue;
            if (akce == QStringLiteral("změň"))
                polozka.content = hodnota.toStdString();
            if (akce == QLatin1String("soubor"))
                polozka.filename = "sen.txt";
            if (akce == QLatin1String("charset"))
                polozka.content_type = "text/plain; charset=utf-8";
        }
        polozky.push_back(polozka);
    }
    // Done after the loop because an unknown name would match no field inside it; a known one ends
    // up in the form twice.
    if (akce == QStringLiteral("přidej"))
        polozky.push_back({pole.toStdString(), hodnota.toStdString(), {}, {}});

    httplib::Client klient("127.0.0.1", m_port);
    const auto vysledek = klient.Post("/zarun_pridat.php", polozky);
    QVERIFY(vysledek);
    // A refused upload still has status 200; the result is told by the second line. Error statuses
    // are left for requests that cannot be read as a form, tested further below.
    QCOMPARE(vysledek->status, 200);
    const QStringList radky =
        DekodujText1250(QByteArray::fromStdString(vysledek->body)).split(QStringLiteral("\r\n"));
    QVERIFY(radky.size() >= 2);
    QVERIFY2(radky[1].contains(zprava), qPrintable(radky[1]));
    // Makes sure that the line is plain text and not the start of an HTML page.
    QVERIFY(!radky[1].startsWith(QLatin1Char('<')));
    QVERIFY(m_sluzba->Uloziste().VsechnaId().isEmpty());
}

void TTestySluzby::chybnyPozadavekDostaneStavANicNeulozi_data()
{
    QTest::addColumn<QByteArray>("typObsahu");
    QTest::addColumn<QByteArray>("telo");
    QTest::addColumn<int>("stav");
    QTest::newRow("chybí koncová hranice")
        << QByteArray("multipart/form-data; boundary=xyz")
        << QByteArray("--xyz\r\nContent-Disposition: form-data; name=\"odeslano\"\r\n\r\n1\r\n--xyz\r\n"
                      "Content-Disposition: form-data; name=\"login\"\r\n\r\njana")
        << 400;
    QTest::newRow("bez hranice") << QByteArray("multipart/form-data") << QByteArray("odeslano=1") << 400;
    QTest::newRow("formulář z adresy") << QByteArray("application/x-www-form-urlencoded")
                                       << QByteArray("odeslano=1&login=jana&heslo=x") << 400;
    // A line break in a part's name breaks its header: the request is malformed, and nothing of the
    // name comes back.
    QTest::newRow("neznámé pole s řádky v názvu")
        << QByteArray("multipart/form-data; boundary=xyz")
        << (QByteArray("--xyz\r\nContent-Disposition: form-data; name=\"x\r\n") +
            KodujText1250(QStringLiteral("Zážitek byl úspěšně přidán!")) + "\"\r\n\r\n1\r\n--xyz--\r\n")
        << 400;

    // A complete, valid upload whose text is over the size limit.
    QByteArray velky;
    for (const auto& [nazev, obsah] : PlatnyFormular()) {
        velky += "--xyz\r\nContent-Disposition: form-data; name=\"" + QByteArray::fromStdString(nazev) +
                 "\"\r\n\r\n";
        velky += nazev == "obsah" ? QByteArray(1100 * 1024, 'a') : QByteArray::fromStdString(obsah);
        velky += "\r\n";
    }
    velky += "--xyz--\r\n";
    QTest::newRow("nad limit velikosti") << QByteArray("multipart/form-data; boundary=xyz") << velky << 413;
}

void TTestySluzby::chybnyPozadavekDostaneStavANicNeulozi()
{
    QFETCH(QByteArray, typObsahu);
    QFETCH(QByteArray, telo);
    QFETCH(int, stav);
    httplib::Client klient("127.0.0.1", m_port);
    const auto vysledek = klient.Post("/zarun_pridat.php", telo.toStdString(), typObsahu.toStdString());
    QVERIFY(vysledek);
    QCOMPARE(vysledek->status, stav);
    // Still a reply the program can read: an ignored line, then a Czech status line.
    const QStringList radky =
        DekodujText1250(QByteArray::fromStdString(vysledek->body)).split(QStringLiteral("\r\n"));
    QVERIFY2(radky.size() >= 2 && !radky[1].isEmpty(), vysledek->body.c_str());
    QVERIFY(!radky.contains(QStringLiteral("Zážitek byl úspěšně přidán!")));
    QVERIFY(m_sluzba->Uloziste().VsechnaId().isEmpty());
}

void TTestySluzby::zmenenaTelaBez5xx()
{
    // A valid upload changed at random (bytes flipped, cut out, repeated, framing pieces put in):
    // never a server error, and exactly the uploads reported as stored are stored, whole.
    const std::string hranice = "----vesnorzmeny";
    const std::string vzor = TeloFormulare(PlatnyFormular(), hranice);
    const std::vector<std::string> kousky{
        "\r\n", "--" + hranice, "\r\n\r\n", "\"",
        ";",    "\0",           "=",        "Content-Disposition: form-data; name=\"nadpis\"\r\n"};
    QRandomGenerator nahoda(24);
    const auto pozice = [&](const std::string& t) { return std::size_t(nahoda.bounded(int(t.size()) + 1)); };
    int ulozeno = 0;
    QList<qint64> id;
    for (int pokus = 0; pokus < 300; ++pokus) {
        std::string telo = vzor;
        for (int zmena = 0, zmen = 1 + nahoda.bounded(4); zmena < zmen; ++zmena) {
            const std::size_t kde = pozice(telo);
            switch (nahoda.bounded(4)) {
            case 0:
                if (kde < telo.size())
                    telo[kde] = char(nahoda.bounded(256));
                break;
            case 1:
                telo.erase(kde, std::size_t(nahoda.bounded(40)));
                break;
            case 2:
                telo.insert(kde, telo.substr(kde, std::size_t(nahoda.bounded(60))));
                break;
            default:
                telo.insert(kde, kousky[std::size_t(nahoda.bounded(int(kousky.size())))]);
            }
        }
        const std::string pozadavek = "POST /zarun_pridat.php HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
                                      "Content-Type: multipart/form-data; boundary=" +
                                      hranice + "\r\nContent-Length: " + std::to_string(telo.size()) +
                                      "\r\n\r\n" + telo;
        const TSyrovaOdpoved odpoved = PosliSyrove(m_port, pozadavek);
        QVERIFY2(odpoved.stav >= 200 && odpoved.stav < 500,
                 qPrintable(QStringLiteral("%1 po změně %2").arg(odpoved.stav).arg(pokus)));
        const QStringList radky =
            DekodujText1250(QByteArray::fromStdString(odpoved.telo)).split(QStringLiteral("\r\n"));
        if (radky.value(1) == QStringLiteral("Zážitek byl úspěšně přidán!")) {
            ++ulozeno;
            id.append(radky.value(2).toLongLong());
        }
    }
    QVERIFY(ulozeno > 0);   // some changes leave a valid upload
    QVERIFY(ulozeno < 300); // most do not
    std::sort(id.begin(), id.end());
    QCOMPARE(m_sluzba->Uloziste().VsechnaId(), id);
    for (const qint64 jedno : id) {
        const auto z = m_sluzba->Uloziste().Zazitek(jedno);
        QVERIFY(z && z->login == QStringLiteral("jana") && z->datum.isValid());
    }
}

// Each text would close a quoted SQL value and add statements if it were pasted into a command.
// Reading both back unchanged, logging in afterwards and finding exactly one experience shows that
// neither table was harmed.
void TTestySluzby::textJakoSqlZustaneTextem()
{
    const QString nadpis = QStringLiteral("x'); DROP TABLE zazitky; --");
    const QString obsah = QStringLiteral("' OR '1'='1\"; DELETE FROM ucty; --");
    TFormular formular = PlatnyFormular();
    for (auto& [nazev, hodnota] : formular) {
        if (nazev == "nadpis")
            hodnota = T(nadpis);
        if (nazev == "obsah")
            hodnota = T(obsah);
    }
    const TOdpoved odpoved = Posli("/zarun_pridat.php", formular);
    // value() gives an empty string when the reply is too short, so the comparison fails instead
    // of reading past the end.
    QCOMPARE(odpoved.radky.value(1), QStringLiteral("Zážitek byl úspěšně přidán!"));
    const auto z = m_sluzba->Uloziste().Zazitek(odpoved.radky.value(2).toLongLong());
    QVERIFY(z);
    QCOMPARE(z->nadpis, nadpis);
    QCOMPARE(z->obsah, obsah);
    QVERIFY(m_sluzba->Uloziste().OverUcet(QStringLiteral("jana"), QByteArray::fromStdString(Md5(kHeslo))));
    // The same text as a login is just an unknown name.
    QVERIFY(!m_sluzba->Uloziste().OverUcet(QStringLiteral("' OR 1=1 --"),
                                           QByteArray::fromStdString(Md5(kHeslo))));
    QCOMPARE(m_sluzba->Uloziste().VsechnaId().size(), 1);
}

// "pocet" counts the categories alone, without the ignored line and the status line; refused
// queries expect none.
void TTestySluzby::kategorie_data()
{
    QTest::addColumn<QString>("dotaz");
    QTest::addColumn<QString>("stav");
    QTest::addColumn<int>("pocet");
    QTest::newRow("astrální") << "co=kategorie&typ=0"
                              << "OK!" << 6;
    QTest::newRow("běžný") << "co=kategorie&typ=1"
                           << "OK!" << 7;
    QTest::newRow("magický") << "co=kategorie&typ=2"
                             << "OK!" << 6;
    QTest::newRow("Lunaret") << "co=kategorie&typ=3"
                             << "OK!" << 7;
    QTest::newRow("typ 4") << "co=kategorie&typ=4"
                           << "Neznámý typ deníku." << 0;
    QTest::newRow("typ -1") << "co=kategorie&typ=-1"
                            << "Neznámý typ deníku." << 0;
    // Decodes to 3' OR '1'='1, which starts with a valid type but must not be read as 3.
    QTest::newRow("typ jako SQL") << "co=kategorie&typ=3%27%20OR%20%271%27%3D%271"
                                  << "Neznámý typ deníku." << 0;
    QTest::newRow("bez typu") << "co=kategorie"
                              << "Neznámý typ deníku." << 0;
    QTest::newRow("jiná funkce") << "co=smazat&typ=3"
                                 << "Neznámá funkce." << 0;
}

void TTestySluzby::kategorie()
{
    QFETCH(QString, dotaz);
    QFETCH(QString, stav);
    QFETCH(int, pocet);
    const TOdpoved odpoved = Ziskej("/zarun_funkce.php?" + dotaz.toStdString());
    QCOMPARE(odpoved.stav, 200);
    QCOMPARE(odpoved.typ, std::string("text/plain; charset=windows-1250"));
    QStringList radky = odpoved.radky;
    QCOMPARE(radky.takeLast(), QString()); // every line ends with CR LF
    QCOMPARE(radky.value(1), stav);
    // For typ 3 there are 9 lines once the empty last one is taken off: the ignored line, "OK!"
    // and 7 categories.
    QCOMPARE(radky.size() - 2, pocet);
    for (const QString& radek : radky.mid(2)) {
        // Number, "-", name: what the program splits at the first "-".
        const qsizetype pomlcka = radek.indexOf(QLatin1Char('-'));
        // In "31-Lucidní sen" the dash is at index 2. The conditions demand a positive number
        // before it and at least one character after it.
        QVERIFY2(pomlcka > 0 && radek.left(pomlcka).toInt() > 0 && pomlcka + 1 < radek.size(),
                 qPrintable(radek));
    }
    // Both conditions are needed: the row "jiná funkce" also ends with typ=3 but has no categories
    // to look at.
    if (stav == QLatin1String("OK!") && dotaz.endsWith(QLatin1String("typ=3"))) {
        QCOMPARE(radky[2], QStringLiteral("31-Lucidní sen"));
        QCOMPARE(radky.last(), QStringLiteral("37-Ostatní"));
    }
}

// Sends several reports in a row and counts the stored ones after each, so a reply that claims one
// thing while the storage does another is caught.
void TTestySluzby::hlaseniProblemuAOdmitnutiZaplavy()
{
    TFormular zprava{{"odeslano", "1"},
                     {"predmet", "Chyba v programu"},
                     {"jmeno", ""},
                     {"email", ""},
                     {"text", T(QStringLiteral("Padá to při uložení.\r\nDruhý řádek"))},
                     {"verze", "0.5.0 beta 8 - 13.2.2010"}};
    TFormular prazdna = zprava;
    // Index 4 is the field "text" above. Spaces and line ends alone must count as no text.
    prazdna[4].second = " \r\n ";
    const TOdpoved prazdnaOdpoved = Posli("/zarun_nahlasit.php", prazdna);
    // Replies of this address have no ignored first line, so the whole body is compared.
    QCOMPARE(prazdnaOdpoved.telo, KodujText1250(QStringLiteral("Zadejte text!\r\n")));
    QCOMPARE(m_sluzba->Uloziste().PocetZprav(), 0);

    // Accepted straight after the empty report, so a refused report must not start the waiting
    // time.
    const TOdpoved prvni = Posli("/zarun_nahlasit.php", zprava);
    QCOMPARE(prvni.stav, 200);
    QCOMPARE(prvni.typ, std::string("text/plain; charset=windows-1250"));
    QCOMPARE(prvni.telo, KodujText1250(QStringLiteral("Děkujeme, vaše zpráva byla odeslána!\r\n")));
    QCOMPARE(m_sluzba->Uloziste().PocetZprav(), 1);

    // The same client reports again at once. It is told to wait, still with status 200, and the
    // count stays at one.
    const TOdpoved druha = Posli("/zarun_nahlasit.php", zprava);
    QCOMPARE(druha.stav, 200);
    QVERIFY2(DekodujText1250(druha.telo).contains(QStringLiteral("Počkejte")), druha.telo.constData());
    QCOMPARE(m_sluzba->Uloziste().PocetZprav(), 1);

    // Also sent within moments, yet the reply must name the unknown field, so the form's mistakes
    // are reported even to a client that was just told to wait.
    TFormular neznamePole = zprava;
    neznamePole.push_back({"priloha", "x"});
    QVERIFY(DekodujText1250(Posli("/zarun_nahlasit.php", neznamePole).telo)
                .contains(QStringLiteral("Neznámé pole")));
    QCOMPARE(m_sluzba->Uloziste().PocetZprav(), 1);
}

// Puts files into the service's version folder, downloads them and verifies the signature on the
// downloaded bytes, much as an updating program would. The end asks for things that must stay
// unreachable.
void TTestySluzby::souboryAktualizaciSPodpisem()
{
    const QDir verze(m_sluzba->SlozkaVerzi());
    const auto zapis = [&verze](const QString& nazev, const QByteArray& obsah) {
        QFile soubor(verze.filePath(nazev));
        QVERIFY(soubor.open(QIODevice::WriteOnly));
        QCOMPARE(soubor.write(obsah), obsah.size());
    };
    const QByteArray program = KodujText1250(
        QStringLiteral("51\r\n0.6.0 (1. 1. 2027)\r\nhttp://127.0.0.1/verze/aktualizace-51.exe\r\n"
                       "Oprava ukládání\r\nČeské texty\r\n"));
    // This list is UTF-8 with plain LF, unlike the Windows-1250 one above. The service must send
    // both unchanged and name the right charset for each.
    const QByteArray snar = QStringLiteral("7\nSnář 2027\nhttp://127.0.0.1/verze/snar-7.exe\n").toUtf8();
    // Random bytes include zeros and line ends, so cutting the data short or converting it as text
    // would show in the comparison.
    QByteArray instalator(300 * 1024, Qt::Uninitialized);
    for (char& bajt : instalator)
        bajt = char(QRandomGenerator::global()->bounded(256));
    zapis(QStringLiteral("vesnor"), program);
    zapis(QStringLiteral("vesnor_snar"), snar);
    zapis(QStringLiteral("aktualizace-51.exe"), instalator);

    // The private key gets a folder of its own, apart from the one that is served.
    QTemporaryDir klice;
    const QString klic = klice.filePath(QStringLiteral("klic.pem"));
    const QString verejny = VytvorKlice(klic);
    // Has to come after the installer is written, since it signs the file's content. The signature
    // is then served under the same name with ".sig".
    PodepisSoubor(klic, verze.filePath(QStringLiteral("aktualizace-51.exe")));

    const TOdpoved p = Ziskej("/verze/vesnor");
    QCOMPARE(p.stav, 200);
    QCOMPARE(p.telo, program);
    QCOMPARE(p.typ, std::string("text/plain; charset=windows-1250"));
    const TOdpoved s = Ziskej("/verze/vesnor_snar");
    QCOMPARE(s.telo, snar);
    QCOMPARE(s.typ, std::string("text/plain; charset=utf-8"));
    const TOdpoved i = Ziskej("/verze/aktualizace-51.exe");
    QCOMPARE(i.stav, 200);
    QCOMPARE(i.telo, instalator);
    const TOdpoved podpis = Ziskej("/verze/aktualizace-51.exe.sig");
    QCOMPARE(podpis.stav, 200);
    QCOMPARE(podpis.telo.size(), 64);
    QVERIFY(PodpisPlati(verejny, i.telo, podpis.telo));
    // Flips a single bit at index 1000; the signature must then no longer match.
    instalator[1000] = char(instalator[1000] ^ 1);
    QVERIFY(!PodpisPlati(verejny, instalator, podpis.telo));

    // Nothing outside the folder, nothing hidden, nothing through a link.
    QVERIFY(QFile::link(QDir(m_slozka->path()).filePath(QStringLiteral("vesnor-web.sqlite")),
                        verze.filePath(QStringLiteral("odkaz"))) ||
            m_postgresql);
    // The content "tajne" is the mark that the loop below looks for in the replies.
    zapis(QStringLiteral(".skryty"), "tajne");
    // %2F is a slash and %2E a dot, so the first two paths both decode to ../vesnor-web.sqlite.
    // The last one asks for the folder itself.
    for (const std::string cesta : {"/verze/..%2Fvesnor-web.sqlite", "/verze/%2E%2E%2Fvesnor-web.sqlite",
                                    "/verze/.skryty", "/verze/odkaz", "/verze/chybi", "/verze/"}) {
        const TOdpoved odpoved = Ziskej(cesta);
        QVERIFY2(odpoved.stav == 404, cesta.c_str());
        // An SQLite file begins with these words, so they would betray the database in a reply.
        QVERIFY(!odpoved.telo.contains("SQLite format"));
        QVERIFY(!odpoved.telo.contains("tajne"));
    }
}

// Uploads one experience for each visibility and checks the list and the single pages. Values 0
// and 1 of "zobrazitkomu" are public, 2 and 3 are not, and "nezobrazit" hides an experience even
// when it is meant for everyone.
void TTestySluzby::strankyUkazujiJenVerejneZazitky()
{
    const QString skript = QStringLiteral("Sen <script>alert(1)</script> & \"uvozovky\"");
    const qint64 vsem = Nahraj(QStringLiteral("Příliš žluťoučký kůň"), 1, false);
    const qint64 nevybrano = Nahraj(skript, 0, false);
    const qint64 registrovanym = Nahraj(QStringLiteral("Jen pro registrované"), 2, false);
    const qint64 mne = Nahraj(QStringLiteral("Jen pro mě"), 3, false);
    const qint64 rozepsany = Nahraj(QStringLiteral("Rozepsaný sen"), 1, true);
    const qint64 bezny = Nahraj(QStringLiteral("Den v práci"), 1, false, 1);
    QVERIFY(vsem > 0 && nevybrano > 0 && registrovanym > 0 && mne > 0 && rozepsany > 0 && bezny > 0);

    const TOdpoved domu = Ziskej("/");
    QCOMPARE(domu.stav, 200);
    QCOMPARE(domu.typ, std::string("text/html; charset=utf-8"));
    const QString html = Utf8(domu.telo);
    QVERIFY(html.contains(QStringLiteral("Příliš žluťoučký kůň")));
    QVERIFY(html.contains(QStringLiteral("Den v práci")));
    QVERIFY(html.contains(
        QStringLiteral("Sen &lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;uvozovky&quot;")));
    // Searches the whole page, so it also means that the page may have no script element of its
    // own.
    QVERIFY(!html.contains(QStringLiteral("<script")));
    for (const QString& skryty : {QStringLiteral("Jen pro registrované"), QStringLiteral("Jen pro mě"),
                                  QStringLiteral("Rozepsaný sen")})
        QVERIFY2(!html.contains(skryty), qPrintable(skryty));

    // Takes the path from CestaZazitku, the service's own naming, and percent-encodes it but keeps
    // the slashes that separate its parts.
    const auto stranka = [this](int typ, qint64 id, const QString& nazev) {
        return Ziskej(QUrl::toPercentEncoding(CestaZazitku(typ, id, nazev), "/").toStdString());
    };
    const TOdpoved verejna = stranka(3, vsem, QStringLiteral("Příliš žluťoučký kůň"));
    QCOMPARE(verejna.stav, 200);
    QVERIFY(Utf8(verejna.telo).contains(QStringLiteral("<h1>Příliš žluťoučký kůň</h1>")));
    QVERIFY(Utf8(verejna.telo).contains(QStringLiteral("Žánry snu:")));
    // The form sent Noční,"Běžný sen" as one value; the page splits it at the comma and drops the
    // quotes.
    QVERIFY(Utf8(verejna.telo).contains(QStringLiteral("<span class=\"polozka\">Běžný sen</span>")));
    QVERIFY(!verejna.telo.contains("<script"));
    QVERIFY(QByteArray::fromStdString(verejna.typ).contains("utf-8"));

    const TOdpoved sNazvem = stranka(3, nevybrano, skript);
    QCOMPARE(sNazvem.stav, 200);
    QVERIFY(Utf8(sNazvem.telo).contains(QStringLiteral("<h1>Sen &lt;script&gt;alert(1)&lt;/script&gt;")));
    QVERIFY(!sNazvem.telo.contains("<script"));

    // Hidden experiences give the same 404 as the unknown id at the end, so the status does not
    // reveal that they exist.
    QCOMPARE(stranka(3, registrovanym, QStringLiteral("Jen pro registrované")).stav, 404);
    QCOMPARE(stranka(3, mne, QStringLiteral("Jen pro mě")).stav, 404);
    QCOMPARE(stranka(3, rozepsany, QStringLiteral("Rozepsaný sen")).stav, 404);
    // This experience is public but has typ 3; the type in the address must agree with it.
    QCOMPARE(stranka(1, vsem, QStringLiteral("Příliš žluťoučký kůň")).stav, 404);
    QCOMPARE(stranka(1, bezny, QStringLiteral("Den v práci")).stav, 200);
    QCOMPARE(stranka(3, 999999, QStringLiteral("nic")).stav, 404);
}

// Many clients upload at once for a limited time, and each confirmed id is collected. Afterwards
// the storage must hold exactly those ids, which rules out lost, doubled and unconfirmed records
// alike.
void TTestySluzby::soubeznaNahraniNicNeztratiANezdvoji()
{
    constexpr int kKlientu = 16;
    // One deadline set before the threads start, so they stop at about the same time. It is
    // checked between requests, so a request under way is still finished and counted.
    const auto konec = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
    // Guards potvrzena, which the threads share; chyby is atomic and the form is only read, so
    // they need no lock.
    std::mutex zamek;
    QList<qint64> potvrzena;
    std::atomic<int> chyby{0};
    std::vector<std::thread> klienti;
    const TFormular formular = PlatnyFormular();
    for (int k = 0; k < kKlientu; ++k) {
        // k is captured by value because the loop goes on changing it while the thread runs.
        klienti.emplace_back([&, k] {
            httplib::Client klient("127.0.0.1", m_port);
            klient.set_read_timeout(60);
            klient.set_keep_alive(true);
            httplib::MultipartFormDataItems polozky;
            for (const auto& [nazev, hodnota] : formular)
                polozky.push_back({nazev, hodnota, {}, {}});
            for (int n = 0; std::chrono::steady_clock::now() < konec; ++n) {
                // Index 14 is "nadpis" in PlatnyFormular; a field inserted before it would shift
                // this. The client and round numbers make each title different.
                polozky[14].content = T(QStringLiteral("Klient %1, zážitek %2").arg(k).arg(n));
                const auto vysledek = klient.Post("/zarun_pridat.php", polozky);
                const QStringList radky = vysledek
                                              ? DekodujText1250(QByteArray::fromStdString(vysledek->body))
                                                    .split(QStringLiteral("\r\n"))
                                              : QStringList();
                // Errors are counted here and judged after the join, because QVERIFY in a thread
                // would merely return from the lambda.
                if (!vysledek || vysledek->status != 200 || radky.size() < 3 ||
                    radky[1] != QStringLiteral("Zážitek byl úspěšně přidán!")) {
                    ++chyby;
                    continue;
                }
                // Taken after the reply has arrived, so that the lock does not make the uploads
                // wait for each other.
                const std::lock_guard<std::mutex> zamykani(zamek);
                potvrzena.append(radky[2].toLongLong());
            }
        });
    }
    // After the joins no thread touches potvrzena, so the rest reads it without the lock.
    for (std::thread& klient : klienti)
        klient.join();
    QCOMPARE(chyby.load(), 0);
    // More confirmations than clients means that at least one client uploaded repeatedly.
    QVERIFY(potvrzena.size() > kKlientu);
    std::sort(potvrzena.begin(), potvrzena.end());
    // Sorting puts equal ids side by side, so adjacent_find sees an id that was given out twice.
    QVERIFY(std::adjacent_find(potvrzena.begin(), potvrzena.end()) == potvrzena.end());
    // Compares the lists in order, so VsechnaId has to return the ids in ascending order.
    QCOMPARE(m_sluzba->Uloziste().VsechnaId(), potvrzena);
}

void TTestySluzby::schemaMaVerziAPrezijeRestart()
{
    QCOMPARE(m_sluzba->Uloziste().VerzeSchematu(), TUloziste::kVerzeSchematu);
    const qint64 id = Nahraj(QStringLiteral("Před restartem"), 1, false);
    QVERIFY(id > 0);
    // The old service must be gone before the new one opens the same data; assigning the new one
    // alone would destroy the old one too late.
    m_sluzba.reset();
    SpustSluzbu();
    QCOMPARE(m_sluzba->Uloziste().Zazitek(id)->nadpis, QStringLiteral("Před restartem"));
    // Still 7, so starting again must not insert the categories a second time.
    QCOMPARE(m_sluzba->Uloziste().Kategorie(3).size(), 7);
    QVERIFY(m_sluzba->Uloziste().OverUcet(QStringLiteral("jana"), QByteArray::fromStdString(Md5(kHeslo))));
    // A new id never reuses an old one.
    QVERIFY(Nahraj(QStringLiteral("Po restartu"), 1, false) > id);

    // A database written by a newer program is not touched.
    m_sluzba.reset();
    // Raises the stored version directly in the database while no service has it open.
    const QString zvys = QStringLiteral("UPDATE verze_schematu SET verze = 99");
    if (m_postgresql) {
        QString duvod;
        QVERIFY2(m_cluster->ProvedVDatabazi(QStringLiteral("test%1").arg(m_pocitadloDatabazi), zvys, duvod),
                 qPrintable(duvod));
    } else {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("zvyseni"));
            db.setDatabaseName(QDir(m_slozka->path()).filePath(QStringLiteral("vesnor-web.sqlite")));
            QVERIFY(db.open());
            QSqlQuery dotaz(db);
            QVERIFY(dotaz.exec(zvys));
        }
        // The inner block has already destroyed the query and the handle, which Qt wants before a
        // connection is removed.
        QSqlDatabase::removeDatabase(QStringLiteral("zvyseni"));
    }
    TNastaveniSluzby nastaveni;
    nastaveni.slozkaDat = m_slozka->path();
    nastaveni.postgresql = m_databaze;
    try {
        // The constructor itself must throw, before listening starts. The QFAIL below is reached
        // just when it does not.
        TWebovaSluzba novejsi(nastaveni);
        QFAIL("a newer schema was accepted");
    } catch (const TChybaUloziste& chyba) {
        QVERIFY2(QString::fromUtf8(chyba.what()).contains(QStringLiteral("novější schéma")), chyba.what());
    }
}

void TTestySluzby::ramcovaniOdmitnutoPredTelem_data()
{
    QTest::addColumn<QByteArray>("pozadavek");
    QTest::addColumn<int>("stav");
    const QByteArray nahrani = "POST /zarun_pridat.php HTTP/1.1\r\nHost: t\r\n"
                               "Content-Type: multipart/form-data; boundary=xyz\r\n";
    // No body follows any of these: the reply must come from the head alone, so nothing was read,
    // inflated or waited for.
    QTest::newRow("gzip") << nahrani + "Content-Encoding: gzip\r\nContent-Length: 900000\r\n\r\n" << 415;
    QTest::newRow("brotli u registrace")
        << QByteArray(
               "POST /registrace.php HTTP/1.1\r\nHost: t\r\nContent-Type: "
               "application/x-www-form-urlencoded\r\nContent-Encoding: br\r\nContent-Length: 50\r\n\r\n")
        << 415;
    QTest::newRow("deflate a identity")
        << nahrani + "Content-Encoding: identity, deflate\r\nContent-Length: 9\r\n\r\n"
        << 415;
    QTest::newRow("chunked") << nahrani + "Transfer-Encoding: chunked\r\n\r\n" << 411;
    QTest::newRow("chunked s délkou") << nahrani + "Transfer-Encoding: chunked\r\nContent-Length: 5\r\n\r\n"
                                      << 400;
    QTest::newRow("dvě různé délky") << nahrani + "Content-Length: 5\r\nContent-Length: 6\r\n\r\n" << 400;
    QTest::newRow("dvě délky v jedné hlavičce") << nahrani + "Content-Length: 5, 6\r\n\r\n" << 400;
    QTest::newRow("záporná délka") << nahrani + "Content-Length: -5\r\n\r\n" << 400;
    QTest::newRow("délka se znaménkem") << nahrani + "Content-Length: +5\r\n\r\n" << 400;
    QTest::newRow("délka nad limit") << nahrani + "Content-Length: 5000000\r\n\r\n" << 413;
    QTest::newRow("délka přetéká") << nahrani + "Content-Length: 99999999999999999999999\r\n\r\n" << 400;
    QByteArray mnoho = "GET / HTTP/1.1\r\n";
    for (int i = 0; i < 100; ++i)
        mnoho += "X-" + QByteArray::number(i) + ": a\r\n";
    QTest::newRow("100 hlaviček") << mnoho + "\r\n" << 431;
    QTest::newRow("100 hlaviček bez konce") << mnoho << 431;
    QTest::newRow("hlavička 20 KB") << "GET / HTTP/1.1\r\nX-A: " + QByteArray(20000, 'a') + "\r\n\r\n" << 431;
    QTest::newRow("pokračovací řádek") << QByteArray("GET / HTTP/1.1\r\nX-A: a\r\n b\r\n\r\n") << 400;
    QTest::newRow("mezera před dvojtečkou") << QByteArray("GET / HTTP/1.1\r\nHost : t\r\n\r\n") << 400;
    QTest::newRow("jiná verze") << QByteArray("GET / HTTP/2.0\r\n\r\n") << 400;
}

void TTestySluzby::ramcovaniOdmitnutoPredTelem()
{
    QFETCH(QByteArray, pozadavek);
    QFETCH(int, stav);
    const TSyrovaOdpoved odpoved = PosliSyrove(m_port, pozadavek.toStdString(), 3000);
    QCOMPARE(odpoved.stav, stav);
    QVERIFY2(Mala(odpoved.hlava).find("connection: close") != std::string::npos, odpoved.hlava.c_str());
    QVERIFY(m_sluzba->Uloziste().VsechnaId().isEmpty());
    // The service still serves.
    QCOMPARE(Ziskej("/zarun_funkce.php?co=kategorie&typ=3").radky.value(1), QStringLiteral("OK!"));
}

void TTestySluzby::hraniceMultipartSDalsimiParametry()
{
    TFormular formular = PlatnyFormular();
    const std::string telo = TeloFormulare(formular, "ab'c d");
    for (const std::string typ : {"multipart/form-data; boundary=\"ab'c d\"; charset=utf-8",
                                  "Multipart/Form-Data; charset=windows-1250; boundary=\"ab'c d\""}) {
        const std::string pozadavek = "POST /zarun_pridat.php HTTP/1.1\r\nHost: t\r\nContent-Type: " + typ +
                                      "\r\nContent-Length: " + std::to_string(telo.size()) + "\r\n\r\n" +
                                      telo;
        const TSyrovaOdpoved odpoved = PosliSyrove(m_port, pozadavek);
        QCOMPARE(odpoved.stav, 200);
        QVERIFY2(DekodujText1250(QByteArray::fromStdString(odpoved.telo))
                     .contains(QStringLiteral("Zážitek byl úspěšně přidán!")),
                 odpoved.telo.c_str());
    }
    QCOMPARE(m_sluzba->Uloziste().VsechnaId().size(), 2);
}

void TTestySluzby::rozsahInstalatoru_data()
{
    QTest::addColumn<QByteArray>("rozsah");
    QTest::addColumn<int>("stav");
    QTest::addColumn<QByteArray>("obsah");
    QTest::addColumn<QByteArray>("contentRange");
    QTest::newRow("začátek") << QByteArray("bytes=0-3") << 206 << QByteArray("0123")
                             << QByteArray("bytes 0-3/10");
    QTest::newRow("od 7") << QByteArray("bytes=7-") << 206 << QByteArray("789") << QByteArray("bytes 7-9/10");
    QTest::newRow("konec přes") << QByteArray("bytes=8-100") << 206 << QByteArray("89")
                                << QByteArray("bytes 8-9/10");
    QTest::newRow("poslední 2") << QByteArray("bytes=-2") << 206 << QByteArray("89")
                                << QByteArray("bytes 8-9/10");
    QTest::newRow("za koncem") << QByteArray("bytes=10-20") << 416 << QByteArray()
                               << QByteArray("bytes */10");
    QTest::newRow("daleko za koncem")
        << QByteArray("bytes=5000-") << 416 << QByteArray() << QByteArray("bytes */10");
    QTest::newRow("nesmysl") << QByteArray("lines=1-2") << 200 << QByteArray("0123456789") << QByteArray();
}

void TTestySluzby::rozsahInstalatoru()
{
    QFETCH(QByteArray, rozsah);
    QFETCH(int, stav);
    QFETCH(QByteArray, obsah);
    QFETCH(QByteArray, contentRange);
    QFile soubor(QDir(m_sluzba->SlozkaVerzi()).filePath(QStringLiteral("instalator.exe")));
    QVERIFY(soubor.open(QIODevice::WriteOnly));
    soubor.write("0123456789");
    soubor.close();
    httplib::Client klient("127.0.0.1", m_port);
    const auto vysledek = klient.Get("/verze/instalator.exe", {{"Range", rozsah.toStdString()}});
    QVERIFY(vysledek);
    QCOMPARE(vysledek->status, stav);
    if (stav != 416)
        QCOMPARE(QByteArray::fromStdString(vysledek->body), obsah);
    QCOMPARE(QByteArray::fromStdString(vysledek->get_header_value("Content-Range")), contentRange);
}

void TTestySluzby::pomaliKlientiNezdrziOstatni()
{
    // 400 clients from one address send a header line now and then and never finish; 100 more made
    // one request and keep their connections open.
    std::vector<int> pomali;
    const std::string pocatek = "GET / HTTP/1.1\r\nHost: t\r\n";
    for (int i = 0; i < 500; ++i) {
        const int fd = Pripoj(m_port);
        QVERIFY(fd >= 0);
        pomali.push_back(fd);
        PosliVse(fd, i < 400 ? pocatek
                             : std::string("GET /zarun_funkce.php?co=kategorie&typ=1 HTTP/1.1\r\n\r\n"));
    }
    const auto uklid = qScopeGuard([&pomali] {
        for (const int fd : pomali)
            ::close(fd);
    });
    // Beyond the per-address limit a client hears so at once.
    const TSyrovaOdpoved odmitnuty = CtiOdpoved(pomali.back(), 2000);
    QCOMPARE(odmitnuty.stav, 503);

    qint64 nejdele = 0;
    for (int pokus = 0; pokus < 6; ++pokus) {
        for (int i = 0; i < 400; i += 7)
            PosliVse(pomali[std::size_t(i)], "X-Pomalu: " + std::to_string(pokus) + "\r\n");
        QElapsedTimer cas;
        cas.start();
        const int fd = Pripoj(m_port, "127.0.0.2");
        QVERIFY(fd >= 0);
        QVERIFY(PosliVse(fd, "GET /zarun_funkce.php?co=kategorie&typ=3 HTTP/1.1\r\nHost: t\r\n\r\n"));
        const TSyrovaOdpoved odpoved = CtiOdpoved(fd, 1000);
        ::close(fd);
        nejdele = std::max(nejdele, cas.elapsed());
        QCOMPARE(odpoved.stav, 200);
        QVERIFY(DekodujText1250(QByteArray::fromStdString(odpoved.telo))
                    .contains(QStringLiteral("31-Lucidní sen")));
    }
    qInfo("Nejdelší odpověď jiné adrese vedle 500 pomalých spojení: %lld ms", nejdele);
}

void TTestySluzby::pokusyOPrihlaseniOmezeneProVsechnySluzby()
{
    int portB = 0;
    const auto sluzbaB = DalsiSluzba({}, portB);
    QVERIFY(portB > 0);
    const auto sHeslem = [](const std::string& login, const std::string& md5) {
        TFormular formular = PlatnyFormular();
        formular[1].second = login;
        formular[2].second = md5;
        return formular;
    };
    const TFormular spatne = sHeslem("jana", Md5(QStringLiteral("spatne")));
    const TFormular dobre = sHeslem("jana", Md5(kHeslo));

    // An unknown login costs the slow hash just as a wrong password does.
    const qint64 pred = m_sluzba->Uloziste().PocetVypoctuHesla();
    QCOMPARE(Posli("/zarun_pridat.php", sHeslem("nikdo", Md5(kHeslo))).radky.value(1), ChybaPrihlaseni());
    QCOMPARE(m_sluzba->Uloziste().PocetVypoctuHesla(), pred + 1);
    QCOMPARE(Posli("/zarun_pridat.php", spatne).radky.value(1), ChybaPrihlaseni());
    QCOMPARE(m_sluzba->Uloziste().PocetVypoctuHesla(), pred + 2);

    for (int i = 1; i < TUloziste::kPrahLoginu; ++i)
        QCOMPARE(Posli("/zarun_pridat.php", spatne).radky.value(1), ChybaPrihlaseni());
    // The other service knows: even the right password waits, and no hash is spent on it.
    const qint64 predB = sluzbaB->Uloziste().PocetVypoctuHesla();
    const TOdpoved zamceno = PosliNa(portB, "/zarun_pridat.php", dobre);
    QVERIFY2(zamceno.radky.value(1).startsWith(QStringLiteral("Příliš mnoho neúspěšných přihlášení")),
             qPrintable(zamceno.radky.value(1)));
    QCOMPARE(sluzbaB->Uloziste().PocetVypoctuHesla(), predB);
    QVERIFY(m_sluzba->Uloziste().VsechnaId().isEmpty());
    // The wait is short at first.
    QTest::qWait(1200);
    QCOMPARE(PosliNa(portB, "/zarun_pridat.php", dobre).radky.value(1),
             QStringLiteral("Zážitek byl úspěšně přidán!"));

    // One address trying many logins waits too, whatever login it tries next.
    for (int i = 0; i < TUloziste::kPrahAdresy; ++i)
        Posli("/zarun_pridat.php", sHeslem("cizi" + std::to_string(i), Md5(kHeslo)));
    TFormular petr = sHeslem("petr", Md5(kHeslo));
    QVERIFY(m_sluzba->Uloziste().ZalozUcet(QStringLiteral("petr"), QByteArray::fromStdString(Md5(kHeslo))));
    QVERIFY(PosliNa(portB, "/zarun_pridat.php", petr)
                .radky.value(1)
                .startsWith(QStringLiteral("Příliš mnoho neúspěšných přihlášení")));
    QCOMPARE(m_sluzba->Uloziste().VsechnaId().size(), 1);
}

void TTestySluzby::spravnaHeslaNarazNicNezamknou()
{
    // Right passwords that neither service has checked yet, sent all at once from one address: more
    // logins than the address may fail, several uploads of one login, to two services. Each hash
    // takes long enough for every attempt to be under way before the first one ends.
    const int loginu = TUloziste::kPrahAdresy + 4;
    TPripojeni pripojeni;
    pripojeni.sqliteSoubor = QDir(m_slozka->path()).filePath(QStringLiteral("vesnor-web.sqlite"));
    pripojeni.postgresql = m_databaze;
    pripojeni.iteraceHesla = 50000;
    {
        TUloziste pomale(pripojeni);
        for (int i = 0; i < loginu; ++i)
            QVERIFY(pomale.ZalozUcet(QStringLiteral("soubezny%1").arg(i),
                                     QByteArray::fromStdString(Md5(kHeslo))));
    }
    int portB = 0;
    const auto sluzbaB = DalsiSluzba({}, portB);
    QVERIFY(portB > 0);
    const qint64 predA = m_sluzba->Uloziste().PocetVypoctuHesla();
    const qint64 predB = sluzbaB->Uloziste().PocetVypoctuHesla();

    std::vector<std::pair<int, std::string>> nahrani; // port, login
    for (int i = 0; i < loginu; ++i) {
        const std::string login = "soubezny" + std::to_string(i);
        nahrani.emplace_back(m_port, login);
        nahrani.emplace_back(portB, login);
    }
    for (int i = 0; i < 2 * TUloziste::kPrahLoginu; ++i)
        nahrani.emplace_back(m_port, "soubezny0");
    std::vector<QString> odpovedi(nahrani.size());
    std::vector<std::thread> klienti;
    for (std::size_t i = 0; i < nahrani.size(); ++i) {
        klienti.emplace_back([&, i] {
            TFormular formular = PlatnyFormular();
            formular[1].second = nahrani[i].second;
            odpovedi[i] = PosliNa(nahrani[i].first, "/zarun_pridat.php", formular).radky.value(1);
        });
    }
    for (std::thread& klient : klienti)
        klient.join();
    for (std::size_t i = 0; i < odpovedi.size(); ++i)
        QVERIFY2(
            odpovedi[i] == QStringLiteral("Zážitek byl úspěšně přidán!"),
            qPrintable(QStringLiteral("%1: %2").arg(QString::fromStdString(nahrani[i].second), odpovedi[i])));
    QCOMPARE(m_sluzba->Uloziste().VsechnaId().size(), qsizetype(nahrani.size()));
    // One hash per login and service: the uploads sent with it shared its result.
    QCOMPARE(m_sluzba->Uloziste().PocetVypoctuHesla() - predA, qint64(loginu));
    QCOMPARE(sluzbaB->Uloziste().PocetVypoctuHesla() - predB, qint64(loginu));
    // The limits still hold afterwards: a wrong password counts as before.
    TFormular spatne = PlatnyFormular();
    spatne[1].second = "soubezny1";
    spatne[2].second = Md5(QStringLiteral("spatne"));
    for (int i = 0; i < TUloziste::kPrahLoginu; ++i)
        QCOMPARE(Posli("/zarun_pridat.php", spatne).radky.value(1), ChybaPrihlaseni());
    QVERIFY(Posli("/zarun_pridat.php", spatne)
                .radky.value(1)
                .startsWith(QStringLiteral("Příliš mnoho neúspěšných přihlášení")));
}

void TTestySluzby::registraceZJedneAdresyOmezene()
{
    httplib::Client klient("127.0.0.1", m_port);
    for (int i = 0; i <= 10; ++i) {
        const std::string login = "novy" + std::to_string(i);
        const auto vysledek =
            klient.Post("/registrace.php",
                        httplib::Params{{"login", login}, {"heslo", "tajne123"}, {"heslo2", "tajne123"}});
        QVERIFY(vysledek);
        const QString stranka = QString::fromStdString(vysledek->body);
        if (i < 10) {
            QVERIFY2(stranka.contains(QStringLiteral("byl založen")), qPrintable(stranka));
        } else {
            QCOMPARE(vysledek->status, 429);
            QVERIFY2(stranka.contains(QStringLiteral("příliš mnoho účtů")), qPrintable(stranka));
            QVERIFY(!m_sluzba->Uloziste().OverUcet(
                QString::fromStdString(login), QByteArray::fromStdString(Md5(QStringLiteral("tajne123")))));
        }
    }
}

void TTestySluzby::hlaseniOmezenoVDatabaziAZaProxy()
{
    const TFormular zprava{{"odeslano", "1"}, {"predmet", "Chyba"},  {"jmeno", ""},
                           {"email", ""},     {"text", "Nejde to."}, {"verze", "0.5.0"}};
    const QString odeslano = QStringLiteral("Děkujeme, vaše zpráva byla odeslána!");
    const auto text = [](const TOdpoved& odpoved) { return odpoved.radky.value(0); };
    int portB = 0, portProxy = 0;
    const auto sluzbaB = DalsiSluzba({}, portB);
    // A service that believes the proxy at 127.0.0.1.
    const auto zaProxy = DalsiSluzba({QStringLiteral("127.0.0.1")}, portProxy);

    QCOMPARE(text(Posli("/zarun_nahlasit.php", zprava)), odeslano);
    // The same address at another service on the same data: refused.
    QVERIFY(text(PosliNa(portB, "/zarun_nahlasit.php", zprava)).contains(QStringLiteral("Počkejte")));
    // Without a named proxy, X-Forwarded-For is only what the client says.
    QVERIFY(text(PosliNa(portB, "/zarun_nahlasit.php", zprava, {{"X-Forwarded-For", "10.0.0.9"}}))
                .contains(QStringLiteral("Počkejte")));
    // Behind the proxy, users are told apart by the address it forwards.
    QCOMPARE(text(PosliNa(portProxy, "/zarun_nahlasit.php", zprava, {{"X-Forwarded-For", "10.0.0.1"}})),
             odeslano);
    QCOMPARE(
        text(PosliNa(portProxy, "/zarun_nahlasit.php", zprava, {{"X-Forwarded-For", "6.6.6.6, 10.0.0.2"}})),
        odeslano);
    QVERIFY(
        text(PosliNa(portProxy, "/zarun_nahlasit.php", zprava, {{"X-Forwarded-For", "1.2.3.4, 10.0.0.1"}}))
            .contains(QStringLiteral("Počkejte")));
    QCOMPARE(m_sluzba->Uloziste().PocetZprav(), 3);
}

void TTestySluzby::text1250PodleDeklarovaneSady_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("typ");
    QTest::addColumn<bool>("prijato");
    const QByteArray sada = "text/plain; charset=windows-1250";
    // Windows-1250 bytes that happen to be valid UTF-8 with lead bytes C3 to C5.
    QTest::newRow("Ä°C") << QStringLiteral("Ä°C") << sada << true;
    QTest::newRow("ĹĽ Ä–") << QStringLiteral("ĹĽ Ä–") << sada << true;
    QTest::newRow("Ĺ˝luĹĄouÄŤkĂ˝") << QStringLiteral("Ĺ˝luĹĄouÄŤkĂ˝") << sada << true;
    QTest::newRow("cp1250") << QStringLiteral("Ä°C") << QByteArray("text/plain; charset=CP1250") << true;
    // Undeclared, the same bytes look like UTF-8 sent by mistake.
    QTest::newRow("bez sady") << QStringLiteral("Ä°C") << QByteArray() << false;
    QTest::newRow("jiná sada") << QStringLiteral("Ä°C") << QByteArray("text/plain; charset=utf-8") << false;
}

void TTestySluzby::text1250PodleDeklarovaneSady()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, typ);
    QFETCH(bool, prijato);
    httplib::MultipartFormDataItems polozky;
    for (const auto& [nazev, hodnota] : PlatnyFormular()) {
        const bool zmena = nazev == "nadpis" || nazev == "obsah";
        polozky.push_back({nazev, zmena ? T(text) : hodnota, {}, typ.toStdString()});
    }
    httplib::Client klient("127.0.0.1", m_port);
    const auto vysledek = klient.Post("/zarun_pridat.php", polozky);
    QVERIFY(vysledek);
    const QStringList radky =
        DekodujText1250(QByteArray::fromStdString(vysledek->body)).split(QStringLiteral("\r\n"));
    if (!prijato) {
        QVERIFY2(radky.value(1).contains(QStringLiteral("není v kódování Windows-1250")),
                 qPrintable(radky.value(1)));
        QVERIFY(m_sluzba->Uloziste().VsechnaId().isEmpty());
        return;
    }
    QCOMPARE(radky.value(1), QStringLiteral("Zážitek byl úspěšně přidán!"));
    const auto z = m_sluzba->Uloziste().Zazitek(radky.value(2).toLongLong());
    QVERIFY(z);
    QCOMPARE(z->nadpis, text);
    QCOMPARE(z->obsah, text);
}

void TTestySluzby::opakovaneNahraniSeStejnymKlicem()
{
    QVERIFY(m_sluzba->Uloziste().ZalozUcet(QStringLiteral("petr"), QByteArray::fromStdString(Md5(kHeslo))));
    TFormular petr = PlatnyFormular();
    petr[1].second = "petr";
    const auto nahraj = [this](const TFormular& formular, const std::string& klic) {
        const TOdpoved odpoved = PosliNa(
            m_port, "/zarun_pridat.php", formular,
            klic.empty() ? std::vector<std::pair<std::string, std::string>>{}
                         : std::vector<std::pair<std::string, std::string>>{{"Idempotency-Key", klic}});
        return odpoved.radky.value(1) == QStringLiteral("Zážitek byl úspěšně přidán!")
                   ? odpoved.radky.value(2).toLongLong()
                   : qint64(-1);
    };
    const qint64 prvni = nahraj(PlatnyFormular(), "k1-3f9a0c2e77b1");
    QVERIFY(prvni > 0);
    // The retry after a lost reply: the same id, nothing stored again.
    QCOMPARE(nahraj(PlatnyFormular(), "k1-3f9a0c2e77b1"), prvni);
    QCOMPARE(m_sluzba->Uloziste().VsechnaId().size(), 1);
    // Another key, another account with the same key, or no key: stored.
    QVERIFY(nahraj(PlatnyFormular(), "k2-8d0e1b5a9c44") > prvni);
    QVERIFY(nahraj(petr, "k1-3f9a0c2e77b1") > prvni);
    QVERIFY(nahraj(PlatnyFormular(), "") > prvni);
    QVERIFY(nahraj(PlatnyFormular(), "") > prvni);
    QCOMPARE(m_sluzba->Uloziste().VsechnaId().size(), 5);

    // The same key sent by many at once stores one experience.
    QList<qint64> vysledky;
    std::mutex zamek;
    std::vector<std::thread> klienti;
    for (int i = 0; i < 8; ++i) {
        klienti.emplace_back([&] {
            const qint64 id = nahraj(PlatnyFormular(), "soubezny-klic-0001");
            const std::lock_guard<std::mutex> z(zamek);
            vysledky.append(id);
        });
    }
    for (std::thread& klient : klienti)
        klient.join();
    QCOMPARE(vysledky.count(vysledky.first()), 8);
    QVERIFY(vysledky.first() > 0);
    QCOMPARE(m_sluzba->Uloziste().VsechnaId().size(), 6);
}

void TTestySluzby::restartPostgresqlNicNeztrati()
{
    if (!m_postgresql)
        QSKIP("PostgreSQL only");
    QList<qint64> potvrzena;
    int chyby = 0;
    const auto kolo = [&](int pocet) {
        for (int i = 0; i < pocet; ++i) {
            const qint64 id = Nahraj(QStringLiteral("Po restartu %1").arg(i), 1, false);
            if (id > 0)
                potvrzena.append(id);
            else
                ++chyby;
            if (Ziskej("/zarun_funkce.php?co=kategorie&typ=3").radky.value(1) != QStringLiteral("OK!"))
                ++chyby;
        }
    };
    kolo(30); // every worker thread has its connection now
    QCOMPARE(chyby, 0);
    // A broken connection is dropped without asking the dead server to free its statements.
    const TPocitadloVarovaniSql varovani;
    for (const QString& rezim : {QStringLiteral("fast"), QStringLiteral("immediate")}) {
        QString duvod;
        QVERIFY2(m_cluster->Restartuj(rezim, duvod), qPrintable(duvod));
        // Every broken connection is replaced on its first use: no request fails.
        kolo(40);
        QVERIFY2(chyby == 0, qPrintable(QStringLiteral("%1 chyb po restartu %2").arg(chyby).arg(rezim)));
    }
    // Stopped for a while: requests fail meanwhile, and succeed again as soon as it is back.
    QString duvod;
    QVERIFY2(m_cluster->Zastav(duvod), qPrintable(duvod));
    QCOMPARE(Nahraj(QStringLiteral("Bez databáze"), 1, false), qint64(-1));
    QCOMPARE(Ziskej("/zarun_funkce.php?co=kategorie&typ=3").stav, 500);
    QTest::qWait(1000);
    QVERIFY2(m_cluster->SpustZnovu(duvod), qPrintable(duvod));
    kolo(40);
    QCOMPARE(chyby, 0);
    std::sort(potvrzena.begin(), potvrzena.end());
    QCOMPARE(m_sluzba->Uloziste().VsechnaId(), potvrzena);
    QCOMPARE(varovani.Pocet(), 0);
}

void TTestySluzby::plnyDiskNicPolovicateho()
{
    if (m_postgresql)
        QSKIP("SQLite only");
    TMalyDisk disk(4096);
    if (!disk.Pripojen())
        QSKIP("needs root for a tmpfs");
    TNastaveniSluzby nastaveni;
    nastaveni.slozkaDat = disk.Cesta(QStringLiteral("data"));
    nastaveni.vlakna = 4;
    nastaveni.iteraceHesla = 1000;
    nastaveni.zapisovatPozadavky = false;
    auto sluzba = std::make_unique<TWebovaSluzba>(nastaveni);
    const int port = sluzba->Naslouchej(QStringLiteral("127.0.0.1"), 0);
    QVERIFY(port > 0);
    sluzba->SpustNaPozadi();
    QVERIFY(sluzba->Uloziste().ZalozUcet(QStringLiteral("jana"), QByteArray::fromStdString(Md5(kHeslo))));

    QMap<qint64, QString> ulozene; // web id -> text sent
    const auto nahraj = [&](int cislo) {
        const QString obsah = QStringLiteral("Text %1 ").arg(cislo).repeated(4000);
        TFormular formular = PlatnyFormular();
        for (auto& [nazev, hodnota] : formular) {
            if (nazev == "obsah")
                hodnota = T(obsah);
        }
        const TOdpoved odpoved = PosliNa(port, "/zarun_pridat.php", formular);
        if (odpoved.radky.value(1) != QStringLiteral("Zážitek byl úspěšně přidán!"))
            return odpoved.stav > 0;
        ulozene.insert(odpoved.radky.value(2).toLongLong(), obsah);
        return true;
    };
    QVERIFY(nahraj(0));
    QCOMPARE(ulozene.size(), 1);

    // The rest of the disk taken: uploads fail with a reply, and what was stored stays readable.
    QFile vypln(disk.Cesta(QStringLiteral("vypln")));
    QVERIFY(vypln.open(QIODevice::WriteOnly));
    const QByteArray kus(64 * 1024, 'x');
    while (vypln.write(kus) == kus.size() && vypln.flush()) {
    }
    vypln.close();
    for (int i = 1; i <= 5; ++i)
        QVERIFY(nahraj(i));
    QVERIFY2(ulozene.size() < 6, "the disk was not full");
    QCOMPARE(sluzba->Uloziste().Zazitek(ulozene.firstKey())->obsah, ulozene.first());

    // Space again: uploads succeed, and exactly the acknowledged ones are stored, whole.
    QVERIFY(QFile::remove(vypln.fileName()));
    for (int i = 6; i <= 8; ++i)
        QVERIFY(nahraj(i));
    QVERIFY(ulozene.size() >= 4);
    QCOMPARE(sluzba->Uloziste().VsechnaId(), ulozene.keys());
    for (auto it = ulozene.cbegin(); it != ulozene.cend(); ++it)
        QCOMPARE(sluzba->Uloziste().Zazitek(it.key())->obsah, it.value());
}

void TTestySluzby::dotazyPripravenePoSpojeni()
{
    if (!m_postgresql)
        QSKIP("PostgreSQL only");
    // The server logs every statement of this database's new sessions: a statement prepared once per
    // connection shows as one PREPARE and many EXECUTEs, never as a PREPARE and DEALLOCATE per query.
    QString duvod;
    const QString databaze = QUrl(m_databaze).path().mid(1);
    QVERIFY2(m_cluster->ProvedVDatabazi(
                 QStringLiteral("postgres"),
                 QStringLiteral("ALTER DATABASE \"%1\" SET log_statement = 'all'").arg(databaze), duvod),
             qPrintable(duvod));
    QFile log(m_cluster->Log());
    QVERIFY(log.open(QIODevice::ReadOnly));
    log.seek(log.size());
    int port = 0;
    const auto sluzba = DalsiSluzba({}, port); // 4 threads, each with a connection of its own
    QVERIFY(port > 0);
    const int kolik = 40;
    for (int i = 0; i < kolik; ++i) {
        httplib::Client klient("127.0.0.1", port);
        const auto vysledek = klient.Get("/zarun_funkce.php?co=kategorie&typ=3");
        QVERIFY(vysledek && vysledek->status == 200);
        QCOMPARE(PosliNa(port, "/zarun_pridat.php", PlatnyFormular()).radky.value(1),
                 QStringLiteral("Zážitek byl úspěšně přidán!"));
    }
    // The log is written by the server a moment later.
    QByteArray zaznam;
    const auto spocitej = [&zaznam](const char* co) { return int(zaznam.count(co)); };
    QTRY_VERIFY_WITH_TIMEOUT((zaznam += log.readAll(), spocitej("FROM kategorie WHERE typ") >= kolik), 5000);
    const int pripraveno = spocitej("statement: PREPARE");
    const int provedeno = spocitej("statement: EXECUTE");
    QVERIFY2(spocitej("DEALLOCATE") == 0, zaznam.right(2000).constData());
    // Every statement of a request is prepared at most once on each of the four connections.
    QVERIFY2(pripraveno > 0 && pripraveno * 4 < provedeno,
             qPrintable(QStringLiteral("%1 PREPARE, %2 EXECUTE").arg(pripraveno).arg(provedeno)));
}

// Runs the tests once with the chosen storage and returns the result of qExec, which is 0 when
// nothing failed. The application object is created first and lives through the whole run.
int SpustTestySluzby(bool postgresql, int argc, char* argv[])
{
    QCoreApplication aplikace(argc, argv);
    TTestySluzby testy(postgresql);
    return QTest::qExec(&testy, argc, argv);
}
