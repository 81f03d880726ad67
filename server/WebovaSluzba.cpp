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

#include <sys/resource.h>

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

QString ZeStd(const std::string& text)
{
    // The length is passed along, so a zero byte inside does not end the text. Bytes that are not
    // valid UTF-8 become replacement characters instead of an error.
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
void OdpovedProgramu(TOdpovedHttp& res, const QStringList& radky, int stav = 200)
{
    QString text = QStringLiteral("vesnor-web\r\n");
    for (const QString& radek : radky)
        text += radek + QStringLiteral("\r\n");
    const QByteArray telo = Koduj1250(text);
    res.stav = stav;
    res.NastavHlavicku("Cache-Control", "no-store");
    res.NastavObsah(telo.toStdString(), kTypProgramu);
}

// The problem report is shown whole, so it has no ignored first line.
void OdpovedZpravy(TOdpovedHttp& res, const QString& text, int stav = 200)
{
    const QByteArray telo = Koduj1250(text + QStringLiteral("\r\n"));
    res.stav = stav;
    res.NastavHlavicku("Cache-Control", "no-store");
    res.NastavObsah(telo.toStdString(), kTypProgramu);
}

void OdpovedStranky(TOdpovedHttp& res, const QByteArray& html, int stav = 200)
{
    res.stav = stav;
    res.NastavHlavicku("Content-Security-Policy",
                       "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'; base-uri 'none'; "
                       "frame-ancestors 'none'");
    res.NastavHlavicku("X-Content-Type-Options", "nosniff");
    // The registration link carries the password in its query.
    res.NastavHlavicku("Referrer-Policy", "no-referrer");
    res.NastavHlavicku("Cache-Control", "no-store");
    res.NastavObsah(html.toStdString(), kTypStranky);
}

QList<TCastFormulare> CastiFormulare(const TPozadavek& req)
{
    QList<TCastFormulare> casti;
    for (const TCastHttp& cast : req.casti) {
        casti.append({QByteArray::fromStdString(cast.nazev), QByteArray::fromStdString(cast.obsah),
                      QByteArray::fromStdString(cast.souborovyNazev),
                      QByteArray::fromStdString(cast.typObsahu)});
    }
    return casti;
}

bool JeTextProgramu(const QString& cesta)
{
    // Compares the end of the path, so a request to a wrong folder, such as
    // /stary/zarun_pridat.php, still gets its 404 as program text and not as a page. The problem
    // report is tested separately by the callers, because its reply has no ignored first line.
    return cesta.endsWith(QLatin1String("/zarun_pridat.php")) ||
           cesta.endsWith(QLatin1String("/zarun_funkce.php"));
}

bool PlatnyUtf8(const QByteArray& bajty)
{
    QStringDecoder dekoder(QStringConverter::Utf8);
    // decode() returns a proxy that converts when it is assigned to the QString, so this variable
    // is needed although its text is not used: hasError() says nothing before that.
    const QString text = dekoder.decode(bajty);
    return !dekoder.hasError();
}

std::optional<int> TypZParametru(const std::string& text)
{
    // Three digits at most keep toInt from overflowing, and a minus sign is refused, so the upper
    // bound is the one range check left. "007" reads as 7, while "1234", "-1" and an empty text
    // give nullopt.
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
    case 408:
        return QStringLiteral("Požadavek nedorazil včas.");
    case 411:
        return QStringLiteral("Požadavek musí uvádět svou délku.");
    case 414:
        return QStringLiteral("Adresa požadavku je příliš dlouhá.");
    case 415:
        return QStringLiteral("Komprimovaný požadavek služba nepřijímá.");
    case 416:
        return QStringLiteral("Požadovaná část souboru neexistuje.");
    case 429:
        return QStringLiteral("Příliš mnoho pokusů, zkuste to prosím později.");
    case 431:
        return QStringLiteral("Hlavičky požadavku jsou příliš velké.");
    case 503:
        return QStringLiteral("Služba je právě přetížená, zkuste to prosím za chvíli.");
    default:
        return stav >= 500 ? kChybaServeru : QStringLiteral("Požadavek nelze vyřídit.");
    }
}

std::optional<QString> PlatneJmenoUctu(const QString& text, int nejmene)
{
    // Only what the program's account fields let a user type.
    static const QRegularExpression kZnaky(QStringLiteral("^[A-Za-z0-9 ._-]*$"));
    // Registration uses this for both fields, with a minimum of 3 for the name and 6 for the
    // password. The characters let through are ASCII, which the password hash relies on.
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
    TLimityHttp limity;
    limity.nejvyseTela = m_nastaveni.nejvyseBajtu;
    limity.vlakna = m_nastaveni.vlakna;
    limity.spojeniNaAdresu = m_nastaveni.spojeniNaAdresu;
    for (const QString& adresa : m_nastaveni.proxy)
        limity.proxy.push_back(adresa.toStdString());
    m_server = std::make_unique<TServerHttp>(std::move(limity));
    NastavCesty();
}

TWebovaSluzba::~TWebovaSluzba()
{
    // Joins the background thread first; a std::thread destroyed while still joinable would
    // terminate the process.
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
    // Every open connection is a descriptor; the default soft limit of 1024 would be the real limit.
    rlimit soubory{};
    if (getrlimit(RLIMIT_NOFILE, &soubory) == 0 && soubory.rlim_cur < soubory.rlim_max) {
        soubory.rlim_cur = soubory.rlim_max;
        setrlimit(RLIMIT_NOFILE, &soubory);
    }
    return m_server->Naslouchej(adresa.toStdString(), port);
}

void TWebovaSluzba::Obsluhuj()
{
    m_server->Obsluhuj();
}

void TWebovaSluzba::SpustNaPozadi()
{
    m_skoncilo = false;
    m_vlakno = std::thread([this] {
        Obsluhuj();
        m_skoncilo = true;
    });
    // A stop before the loop runs would be lost, and Zastav would wait for ever.
    while (!m_server->Bezi() && !m_skoncilo)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void TWebovaSluzba::Zastav()
{
    m_server->Zastav();
    if (m_vlakno.joinable())
        m_vlakno.join();
}

void TWebovaSluzba::NastavCesty()
{
    TServerHttp& s = *m_server;
    s.NastavChyby([](const TPozadavek& req, TOdpovedHttp& res) {
        if (!res.telo.empty())
            return;
        const QString text = PopisChyby(res.stav);
        const QString cesta = ZeStd(req.cesta);
        if (JeTextProgramu(cesta))
            OdpovedProgramu(res, {text}, res.stav);
        else if (cesta.endsWith(QLatin1String("/zarun_nahlasit.php")))
            OdpovedZpravy(res, text, res.stav);
        else
            OdpovedStranky(res, StrankaChyby(text, text), res.stav);
    });
    s.NastavVyjimky([](const TPozadavek& req, TOdpovedHttp& res, std::exception_ptr chyba) {
        try {
            std::rethrow_exception(chyba);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Chyba při %s %s: %s\n", req.metoda.c_str(), req.cesta.c_str(), e.what());
        } catch (...) {
            std::fprintf(stderr, "Neznámá chyba při %s %s\n", req.metoda.c_str(), req.cesta.c_str());
        }
        res.telo.clear();
        res.hlavicky.clear();
        const QString cesta = ZeStd(req.cesta);
        if (cesta.endsWith(QLatin1String("/zarun_nahlasit.php")))
            OdpovedZpravy(res, kChybaServeru, 500);
        else if (JeTextProgramu(cesta))
            OdpovedProgramu(res, {kChybaServeru}, 500);
        else
            OdpovedStranky(res, StrankaChyby(kChybaServeru, kChybaServeru), 500);
    });
    if (m_nastaveni.zapisovatPozadavky) {
        s.NastavZapis([](const TPozadavek& req, const TOdpovedHttp& res) {
            // The path only: the registration link carries a password in its query.
            const QByteArray cas = QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8();
            std::string cesta = req.cesta.substr(0, 300);
            // A decoded path may hold line breaks; one request stays one line.
            std::replace_if(
                cesta.begin(), cesta.end(), [](char znak) { return uchar(znak) < 0x20 || znak == 0x7F; },
                '?');
            std::fprintf(stderr, "%s %s %s %s %d\n", cas.constData(),
                         req.adresa.empty() ? "-" : req.adresa.c_str(), req.metoda.c_str(), cesta.c_str(),
                         res.stav);
        });
    }

    s.Cesta("GET", "/", [this](const TPozadavek&, TOdpovedHttp& res) {
        OdpovedStranky(res, StrankaDomu(m_uloziste->NejnovejsiVerejne(kZpravyNaStrance)));
    });

    s.Cesta("GET", R"(/(astralni|bezny|magicky|lunaret)/([0-9]{1,15})-[^/]*\.html)",
            [this](const TPozadavek& req, TOdpovedHttp& res) {
                const int typ = TypSlozky(ZeStd(req.shody[1]));
                const auto zazitek = m_uloziste->Zazitek(ZeStd(req.shody[2]).toLongLong());
                // A hidden experience answers like a missing one, so its existence is not given away.
                if (!zazitek || zazitek->typ != typ || !zazitek->JeVerejny()) {
                    OdpovedStranky(
                        res,
                        StrankaChyby(QStringLiteral("Zážitek nenalezen"),
                                     QStringLiteral("Tento zážitek neexistuje nebo není veřejný.")),
                        404);
                    return;
                }
                OdpovedStranky(res, StrankaZazitku(*zazitek));
            });

    s.Cesta("GET", "/registrace.php", [](const TPozadavek& req, TOdpovedHttp& res) {
        OdpovedStranky(res, StrankaRegistrace(ZeStd(req.Parametr("login")).left(20),
                                              ZeStd(req.Parametr("heslo")).left(20), {}, false));
    });
    s.Cesta("POST", "/registrace.php", [this](const TPozadavek& req, TOdpovedHttp& res) {
        const QString login = ZeStd(req.Parametr("login"));
        const QString heslo = ZeStd(req.Parametr("heslo"));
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
        if (heslo != ZeStd(req.Parametr("heslo2")))
            return chyba(QStringLiteral("Hesla se neshodují."));
        // Every registration costs a slow hash and a row: a few per address and hour, for every
        // service on the database.
        if (m_uloziste->Zapocitej(QStringLiteral("registrace:") + ZeStd(req.adresa), std::chrono::hours(1)) >
            m_nastaveni.registraciZaHodinu) {
            return OdpovedStranky(
                res,
                StrankaRegistrace(login.left(20), {},
                                  QStringLiteral("Z vaší adresy bylo v poslední hodině založeno "
                                                 "příliš mnoho účtů. Zkuste to prosím později."),
                                  true),
                429);
        }
        const QByteArray md5 = QCryptographicHash::hash(heslo.toLatin1(), QCryptographicHash::Md5).toHex();
        if (!m_uloziste->ZalozUcet(login, md5))
            return chyba(QStringLiteral("Uživatel s tímto jménem už existuje, zvolte jiné jméno."));
        OdpovedStranky(res, StrankaZalozenehoUctu(login));
    });

    s.Cesta("POST", "/zarun_pridat.php", [this](const TPozadavek& req, TOdpovedHttp& res) {
        if (!req.jeMultipart)
            return OdpovedProgramu(
                res, {QStringLiteral("Požadavek musí být odeslán jako multipart/form-data.")}, 400);
        const auto overeni = OverNahrani(CastiFormulare(req));
        if (!overeni.hodnota)
            return OdpovedProgramu(res, {overeni.chyba});
        const TNahrani& nahrani = *overeni.hodnota;
        const TPrihlaseni prihlaseni =
            m_uloziste->Prihlas(nahrani.login, nahrani.hesloMd5, ZeStd(req.adresa));
        if (prihlaseni.zamcenoMs > 0) {
            const qint64 sekundy = (prihlaseni.zamcenoMs + 999) / 1000;
            res.NastavHlavicku("Retry-After", std::to_string(sekundy));
            return OdpovedProgramu(res,
                                   {QStringLiteral("Příliš mnoho neúspěšných přihlášení. Zkuste to prosím "
                                                   "znovu za %1 s.")
                                        .arg(sekundy)});
        }
        const auto ucet = prihlaseni.ucet;
        if (!ucet)
            return OdpovedProgramu(res, {ChybaPrihlaseni()});
        if (nahrani.kategorie && !m_uloziste->KategorieTypu(*nahrani.kategorie, nahrani.typ))
            return OdpovedProgramu(res,
                                   {QStringLiteral("Neznámá kategorie, načtěte prosím kategorie znovu.")});
        // The program's key of this upload: a retry after a lost reply gets the first one's id.
        static const QRegularExpression kKlic(QStringLiteral("^[A-Za-z0-9._~+/=-]{8,128}$"));
        const std::string* klic = req.Hlavicka("idempotency-key");
        const QString klicOpakovani = klic && kKlic.match(ZeStd(*klic)).hasMatch() ? ZeStd(*klic) : QString();
        const qint64 id = m_uloziste->UlozZazitek(*ucet, nahrani, klicOpakovani);
        OdpovedProgramu(res, {kUlozeno, QString::number(id)});
    });

    s.Cesta("GET", "/zarun_funkce.php", [this](const TPozadavek& req, TOdpovedHttp& res) {
        if (req.Parametr("co") != "kategorie")
            return OdpovedProgramu(res, {QStringLiteral("Neznámá funkce.")});
        const auto typ = TypZParametru(req.Parametr("typ"));
        if (!typ)
            return OdpovedProgramu(res, {QStringLiteral("Neznámý typ deníku.")});
        QStringList radky{QStringLiteral("OK!")};
        for (const TKategorie& k : m_uloziste->Kategorie(*typ))
            radky.append(QString::number(k.cislo) + QLatin1Char('-') + k.nazev);
        OdpovedProgramu(res, radky);
    });

    s.Cesta("POST", "/zarun_nahlasit.php", [this](const TPozadavek& req, TOdpovedHttp& res) {
        if (!req.jeMultipart)
            return OdpovedZpravy(res, QStringLiteral("Požadavek musí být odeslán jako multipart/form-data."),
                                 400);
        const auto overeni = OverZpravu(CastiFormulare(req));
        if (!overeni.hodnota)
            return OdpovedZpravy(res, overeni.chyba);
        if (m_uloziste->Zapocitej(QStringLiteral("zprava:") + ZeStd(req.adresa), m_nastaveni.odstupZprav) > 1)
            return OdpovedZpravy(res,
                                 QStringLiteral("Z vaší adresy právě přišla jiná zpráva. Počkejte prosím "
                                                "chvíli a zkuste to znovu."));
        m_uloziste->UlozZpravu(*overeni.hodnota, ZeStd(req.adresa));
        OdpovedZpravy(res, kOdeslano);
    });

    s.Cesta("GET", "/verze/([^/]+)", [this](const TPozadavek& req, TOdpovedHttp& res) {
        // Plain names only: nothing from the address may lead out of the folder.
        static const QRegularExpression kNazev(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]{0,200}$"));
        const QString nazev = ZeStd(req.shody[1]);
        const QFileInfo info(QDir(SlozkaVerzi()).filePath(nazev));
        if (!kNazev.match(nazev).hasMatch() || nazev.contains(QLatin1String("..")) || !info.isFile() ||
            info.isSymLink()) {
            res.stav = 404;
            return;
        }
        auto soubor = std::make_shared<QFile>(info.filePath());
        if (!soubor->open(QIODevice::ReadOnly)) {
            res.stav = 404;
            return;
        }
        res.NastavHlavicku("Cache-Control", "no-cache");
        if (!nazev.contains(QLatin1Char('.'))) {
            // A version file, written by hand: UTF-8 when it is valid UTF-8, else Windows-1250.
            const QByteArray text = soubor->readAll();
            res.NastavObsah(text.toStdString(),
                            PlatnyUtf8(text) ? "text/plain; charset=utf-8" : kTypProgramu);
            return;
        }
        // Whole or the one range asked for, read in pieces as it goes out.
        res.NastavHlavicku("Content-Type", "application/octet-stream");
        res.soubor = std::move(soubor);
    });
}

} // namespace vesnorweb
