#include "WebovaSluzba.h"

#include "AdresaZazitku.h"
#include "Stranky.h"

#include "storage/Text1250.h"
#include "storage/VesnorChyba.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdio>

namespace vesnorweb {

namespace {
const char* const kTypProgramu = "text/plain; charset=windows-1250";
const char* const kTypStranky = "text/html; charset=utf-8";
const QString kUlozeno = QStringLiteral("Zážitek byl úspěšně přidán!");
const QString kOdeslano = QStringLiteral("Děkujeme, vaše zpráva byla odeslána!");
const QString kChybaServeru = QStringLiteral("Chyba serveru, zkuste to prosím později.");
constexpr int kZpravyNaStrance = 30;

// cpp-httplib listens with a backlog of 5, which drops connections when many clients come at once.
class TServer : public httplib::Server
{
public:
    void ZvetsiFrontu() { ::listen(svr_sock_, 512); }
};

QString ZeStd(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QByteArray Koduj1250(const QString& text)
{
    try {
        return KodujText1250(text);
    } catch (const VesnorChyba&) {
        // Only echoed client text can get here; a substitute keeps the reply readable.
        QString nahradni;
        for (const QChar znak : text)
            nahradni += znak.unicode() < 0x80 ? znak : QLatin1Char('?');
        return KodujText1250(nahradni);
    }
}

// Program replies: the first line is ignored by the program, the status is the second.
void OdpovedProgramu(httplib::Response& res, const QStringList& radky, int stav = 200)
{
    QString text = QStringLiteral("vesnor-web\r\n");
    for (const QString& radek : radky)
        text += radek + QStringLiteral("\r\n");
    const QByteArray telo = Koduj1250(text);
    res.status = stav;
    res.set_header("Cache-Control", "no-store");
    res.set_content(telo.constData(), std::size_t(telo.size()), kTypProgramu);
}

// The problem report is shown whole, so it has no ignored first line.
void OdpovedZpravy(httplib::Response& res, const QString& text, int stav = 200)
{
    const QByteArray telo = Koduj1250(text + QStringLiteral("\r\n"));
    res.status = stav;
    res.set_header("Cache-Control", "no-store");
    res.set_content(telo.constData(), std::size_t(telo.size()), kTypProgramu);
}

void OdpovedStranky(httplib::Response& res, const QByteArray& html, int stav = 200)
{
    res.status = stav;
    res.set_header("Content-Security-Policy",
                   "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'; base-uri 'none'; "
                   "frame-ancestors 'none'");
    res.set_header("X-Content-Type-Options", "nosniff");
    // The registration link carries the password in its query.
    res.set_header("Referrer-Policy", "no-referrer");
    res.set_header("Cache-Control", "no-store");
    res.set_content(html.constData(), std::size_t(html.size()), kTypStranky);
}

QList<TCastFormulare> CastiFormulare(const httplib::Request& req)
{
    QList<TCastFormulare> casti;
    for (const auto& [nazev, cast] : req.files) {
        casti.append({QByteArray::fromStdString(nazev), QByteArray::fromStdString(cast.content),
                      QByteArray::fromStdString(cast.filename),
                      QByteArray::fromStdString(cast.content_type)});
    }
    return casti;
}

bool JeTextProgramu(const QString& cesta)
{
    return cesta.endsWith(QLatin1String("/zarun_pridat.php")) ||
           cesta.endsWith(QLatin1String("/zarun_funkce.php"));
}

bool PlatnyUtf8(const QByteArray& bajty)
{
    QStringDecoder dekoder(QStringConverter::Utf8);
    const QString text = dekoder.decode(bajty);
    return !dekoder.hasError();
}

std::optional<int> TypZParametru(const std::string& text)
{
    static const QRegularExpression kCislo(QStringLiteral("^[0-9]{1,3}$"));
    const QString hodnota = ZeStd(text);
    if (!kCislo.match(hodnota).hasMatch())
        return std::nullopt;
    const int typ = hodnota.toInt();
    return typ < kPocetTypu ? std::optional<int>(typ) : std::nullopt;
}

QString PopisChyby(int stav)
{
    switch (stav) {
    case 400:
        return QStringLiteral("Chybný požadavek.");
    case 404:
        return QStringLiteral("Stránka nenalezena.");
    case 405:
        return QStringLiteral("Tato adresa tento druh požadavku nepřijímá.");
    case 413:
        return QStringLiteral("Požadavek je příliš velký.");
    case 414:
        return QStringLiteral("Adresa požadavku je příliš dlouhá.");
    default:
        return stav >= 500 ? kChybaServeru : QStringLiteral("Požadavek nelze vyřídit.");
    }
}

std::optional<QString> PlatneJmenoUctu(const QString& text, int nejmene)
{
    // Only what the program's account fields let a user type.
    static const QRegularExpression kZnaky(QStringLiteral("^[A-Za-z0-9 ._-]*$"));
    if (text.size() < nejmene || text.size() > 20 || !kZnaky.match(text).hasMatch())
        return std::nullopt;
    return text;
}
} // namespace

TWebovaSluzba::TWebovaSluzba(TNastaveniSluzby nastaveni) : m_nastaveni(std::move(nastaveni))
{
    TPripojeni pripojeni;
    pripojeni.iteraceHesla = m_nastaveni.iteraceHesla;
    if (!m_nastaveni.postgresql.isEmpty())
        pripojeni.postgresql = m_nastaveni.postgresql;
    else
        pripojeni.sqliteSoubor = QDir(m_nastaveni.slozkaDat).filePath(QStringLiteral("vesnor-web.sqlite"));
    if (!QDir().mkpath(SlozkaVerzi()))
        throw TChybaUloziste(QStringLiteral("Složku %1 nelze vytvořit.").arg(SlozkaVerzi()).toStdString());
    m_uloziste = std::make_unique<TUloziste>(std::move(pripojeni));
    m_server = std::make_unique<TServer>();
    NastavCesty();
}

TWebovaSluzba::~TWebovaSluzba()
{
    Zastav();
    // The pool's threads are gone now, and with them their database connections.
    m_server.reset();
}

QString TWebovaSluzba::SlozkaVerzi() const
{
    return QDir(m_nastaveni.slozkaDat).filePath(QStringLiteral("verze"));
}

int TWebovaSluzba::Naslouchej(const QString& adresa, int port)
{
    const std::string hostitel = adresa.toStdString();
    int vazany = -1;
    if (port == 0)
        vazany = m_server->bind_to_any_port(hostitel);
    else if (m_server->bind_to_port(hostitel, port))
        vazany = port;
    if (vazany > 0)
        static_cast<TServer*>(m_server.get())->ZvetsiFrontu();
    return vazany;
}

void TWebovaSluzba::Obsluhuj()
{
    m_server->listen_after_bind();
}

void TWebovaSluzba::SpustNaPozadi()
{
    m_skoncilo = false;
    m_vlakno = std::thread([this] {
        Obsluhuj();
        m_skoncilo = true;
    });
    // A stop before the loop runs would be lost, and Zastav would wait for ever.
    while (!m_server->is_running() && !m_skoncilo)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void TWebovaSluzba::Zastav()
{
    m_server->stop();
    if (m_vlakno.joinable())
        m_vlakno.join();
}

bool TWebovaSluzba::ZpravaPovolena(const QString& adresa)
{
    const auto ted = std::chrono::steady_clock::now();
    QMutexLocker zamek(&m_zamekZprav);
    // Forget what no longer counts, so the table does not grow with every address ever seen.
    for (auto it = m_posledniZpravy.begin(); it != m_posledniZpravy.end();) {
        if (ted - it.value() >= m_nastaveni.odstupZprav)
            it = m_posledniZpravy.erase(it);
        else
            ++it;
    }
    if (m_posledniZpravy.contains(adresa))
        return false;
    m_posledniZpravy.insert(adresa, ted);
    return true;
}

void TWebovaSluzba::NastavCesty()
{
    httplib::Server& s = *m_server;
    s.new_task_queue = [vlakna = m_nastaveni.vlakna] { return new httplib::ThreadPool(std::size_t(vlakna)); };
    s.set_payload_max_length(m_nastaveni.nejvyseBajtu);
    s.set_keep_alive_max_count(1000);
    // Headers and body go out in separate writes; without this each reply waits for a delayed ACK.
    s.set_tcp_nodelay(true);

    s.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
        if (!res.body.empty())
            return;
        const QString text = PopisChyby(res.status);
        const QString cesta = ZeStd(req.path);
        if (JeTextProgramu(cesta))
            OdpovedProgramu(res, {text}, res.status);
        else if (cesta.endsWith(QLatin1String("/zarun_nahlasit.php")))
            OdpovedZpravy(res, text, res.status);
        else
            OdpovedStranky(res, StrankaChyby(text, text), res.status);
    });
    s.set_exception_handler(
        [](const httplib::Request& req, httplib::Response& res, std::exception_ptr chyba) {
            try {
                std::rethrow_exception(chyba);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "Chyba při %s %s: %s\n", req.method.c_str(), req.path.c_str(), e.what());
            } catch (...) {
                std::fprintf(stderr, "Neznámá chyba při %s %s\n", req.method.c_str(), req.path.c_str());
            }
            res.body.clear();
            res.headers.clear();
            const QString cesta = ZeStd(req.path);
            if (cesta.endsWith(QLatin1String("/zarun_nahlasit.php")))
                OdpovedZpravy(res, kChybaServeru, 500);
            else if (JeTextProgramu(cesta))
                OdpovedProgramu(res, {kChybaServeru}, 500);
            else
                OdpovedStranky(res, StrankaChyby(kChybaServeru, kChybaServeru), 500);
        });
    if (m_nastaveni.zapisovatPozadavky) {
        s.set_logger([](const httplib::Request& req, const httplib::Response& res) {
            // The path only: the registration link carries a password in its query.
            const QByteArray cas = QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8();
            std::string cesta = req.path.substr(0, 300);
            // A decoded path may hold line breaks; one request stays one line.
            std::replace_if(
                cesta.begin(), cesta.end(), [](char znak) { return uchar(znak) < 0x20 || znak == 0x7F; },
                '?');
            std::fprintf(stderr, "%s %s %s %s %d\n", cas.constData(), req.remote_addr.c_str(),
                         req.method.c_str(), cesta.c_str(), res.status);
        });
    }

    s.Get("/", [this](const httplib::Request&, httplib::Response& res) {
        OdpovedStranky(res, StrankaDomu(m_uloziste->NejnovejsiVerejne(kZpravyNaStrance)));
    });

    s.Get(R"(/(astralni|bezny|magicky|lunaret)/([0-9]{1,15})-[^/]*\.html)",
          [this](const httplib::Request& req, httplib::Response& res) {
              const int typ = TypSlozky(ZeStd(req.matches[1]));
              const auto zazitek = m_uloziste->Zazitek(ZeStd(req.matches[2]).toLongLong());
              // A hidden experience answers like a missing one, so its existence is not given away.
              if (!zazitek || zazitek->typ != typ || !zazitek->JeVerejny()) {
                  OdpovedStranky(res,
                                 StrankaChyby(QStringLiteral("Zážitek nenalezen"),
                                              QStringLiteral("Tento zážitek neexistuje nebo není veřejný.")),
                                 404);
                  return;
              }
              OdpovedStranky(res, StrankaZazitku(*zazitek));
          });

    s.Get("/registrace.php", [](const httplib::Request& req, httplib::Response& res) {
        OdpovedStranky(res, StrankaRegistrace(ZeStd(req.get_param_value("login")).left(20),
                                              ZeStd(req.get_param_value("heslo")).left(20), {}, false));
    });
    s.Post("/registrace.php", [this](const httplib::Request& req, httplib::Response& res) {
        const QString login = ZeStd(req.get_param_value("login"));
        const QString heslo = ZeStd(req.get_param_value("heslo"));
        const auto chyba = [&](const QString& text) {
            OdpovedStranky(res, StrankaRegistrace(login.left(20), {}, text, true));
        };
        if (!PlatneJmenoUctu(login, 3))
            return chyba(
                QStringLiteral("Jméno musí mít 3 až 20 znaků: písmena bez diakritiky, číslice, mezeru, "
                               "tečku, pomlčku nebo podtržítko."));
        if (!PlatneJmenoUctu(heslo, 6))
            return chyba(
                QStringLiteral("Heslo musí mít 6 až 20 znaků: písmena bez diakritiky, číslice, mezeru, "
                               "tečku, pomlčku nebo podtržítko."));
        if (heslo != ZeStd(req.get_param_value("heslo2")))
            return chyba(QStringLiteral("Hesla se neshodují."));
        const QByteArray md5 = QCryptographicHash::hash(heslo.toLatin1(), QCryptographicHash::Md5).toHex();
        if (!m_uloziste->ZalozUcet(login, md5))
            return chyba(QStringLiteral("Uživatel s tímto jménem už existuje, zvolte jiné jméno."));
        OdpovedStranky(res, StrankaZalozenehoUctu(login));
    });

    s.Post("/zarun_pridat.php", [this](const httplib::Request& req, httplib::Response& res) {
        if (!req.is_multipart_form_data())
            return OdpovedProgramu(
                res, {QStringLiteral("Požadavek musí být odeslán jako multipart/form-data.")}, 400);
        const auto overeni = OverNahrani(CastiFormulare(req));
        if (!overeni.hodnota)
            return OdpovedProgramu(res, {overeni.chyba});
        const TNahrani& nahrani = *overeni.hodnota;
        const auto ucet = m_uloziste->OverUcet(nahrani.login, nahrani.hesloMd5);
        if (!ucet)
            return OdpovedProgramu(res, {ChybaPrihlaseni()});
        if (nahrani.kategorie && !m_uloziste->KategorieTypu(*nahrani.kategorie, nahrani.typ))
            return OdpovedProgramu(res,
                                   {QStringLiteral("Neznámá kategorie, načtěte prosím kategorie znovu.")});
        const qint64 id = m_uloziste->UlozZazitek(*ucet, nahrani);
        OdpovedProgramu(res, {kUlozeno, QString::number(id)});
    });

    s.Get("/zarun_funkce.php", [this](const httplib::Request& req, httplib::Response& res) {
        if (req.get_param_value("co") != "kategorie")
            return OdpovedProgramu(res, {QStringLiteral("Neznámá funkce.")});
        const auto typ = TypZParametru(req.get_param_value("typ"));
        if (!typ)
            return OdpovedProgramu(res, {QStringLiteral("Neznámý typ deníku.")});
        QStringList radky{QStringLiteral("OK!")};
        for (const TKategorie& k : m_uloziste->Kategorie(*typ))
            radky.append(QString::number(k.cislo) + QLatin1Char('-') + k.nazev);
        OdpovedProgramu(res, radky);
    });

    s.Post("/zarun_nahlasit.php", [this](const httplib::Request& req, httplib::Response& res) {
        if (!req.is_multipart_form_data())
            return OdpovedZpravy(res, QStringLiteral("Požadavek musí být odeslán jako multipart/form-data."),
                                 400);
        const auto overeni = OverZpravu(CastiFormulare(req));
        if (!overeni.hodnota)
            return OdpovedZpravy(res, overeni.chyba);
        if (!ZpravaPovolena(ZeStd(req.remote_addr)))
            return OdpovedZpravy(res,
                                 QStringLiteral("Z vaší adresy právě přišla jiná zpráva. Počkejte prosím "
                                                "chvíli a zkuste to znovu."));
        m_uloziste->UlozZpravu(*overeni.hodnota, ZeStd(req.remote_addr));
        OdpovedZpravy(res, kOdeslano);
    });

    s.Get("/verze/([^/]+)", [this](const httplib::Request& req, httplib::Response& res) {
        // Plain names only: nothing from the address may lead out of the folder.
        static const QRegularExpression kNazev(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]{0,200}$"));
        const QString nazev = ZeStd(req.matches[1]);
        const QFileInfo info(QDir(SlozkaVerzi()).filePath(nazev));
        if (!kNazev.match(nazev).hasMatch() || nazev.contains(QLatin1String("..")) || !info.isFile() ||
            info.isSymLink()) {
            res.status = 404;
            return;
        }
        auto soubor = std::make_shared<QFile>(info.filePath());
        if (!soubor->open(QIODevice::ReadOnly)) {
            res.status = 404;
            return;
        }
        res.set_header("Cache-Control", "no-cache");
        if (!nazev.contains(QLatin1Char('.'))) {
            // A version file, written by hand: UTF-8 when it is valid UTF-8, else Windows-1250.
            const QByteArray text = soubor->readAll();
            res.set_content(text.constData(), std::size_t(text.size()),
                            PlatnyUtf8(text) ? "text/plain; charset=utf-8" : kTypProgramu);
            return;
        }
        res.set_content_provider(std::size_t(soubor->size()), "application/octet-stream",
                                 [soubor](std::size_t od, std::size_t delka, httplib::DataSink& cil) {
                                     if (!soubor->seek(qint64(od)))
                                         return false;
                                     const QByteArray kus =
                                         soubor->read(qint64(std::min<std::size_t>(delka, 256 * 1024)));
                                     if (kus.isEmpty())
                                         return false;
                                     return cil.write(kus.constData(), std::size_t(kus.size()));
                                 });
    });
}

} // namespace vesnorweb
