#include "ServerHttp.h"

#include <QFile>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace vesnorweb {

namespace {
using THodiny = std::chrono::steady_clock;

constexpr std::size_t kNejvyseRadkuPozadavku = 8192;
constexpr int kNejvyseCasti = 200;
constexpr std::size_t kKusSouboru = 256 * 1024;
// After a refusal the rest of what the client sends is read and dropped for a while, so the
// reply is not lost to a reset of the connection.
constexpr std::chrono::milliseconds kDoznivani{2000};
constexpr std::size_t kNejvyseDoznivani = 4 * 1024 * 1024;

std::string Mala(std::string_view text)
{
    std::string vysledek(text);
    std::transform(vysledek.begin(), vysledek.end(), vysledek.begin(),
                   [](unsigned char znak) { return char(std::tolower(znak)); });
    return vysledek;
}

std::string_view Orizni(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

bool JeCislice(char znak)
{
    return znak >= '0' && znak <= '9';
}

bool JeZnakTokenu(unsigned char znak)
{
    return std::isalnum(znak) || std::strchr("!#$%&'*+-.^_`|~", znak) != nullptr;
}

bool JeToken(std::string_view text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char z) { return JeZnakTokenu(uchar(z)); });
}

int Hex(char znak)
{
    if (znak >= '0' && znak <= '9')
        return znak - '0';
    if (znak >= 'a' && znak <= 'f')
        return znak - 'a' + 10;
    if (znak >= 'A' && znak <= 'F')
        return znak - 'A' + 10;
    return -1;
}

// %XX decoding; in a query or form also "+" for a space. False for a broken escape.
bool Dekoduj(std::string_view text, bool plusJeMezera, std::string& vysledek)
{
    vysledek.clear();
    vysledek.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            if (i + 2 >= text.size())
                return false;
            const int horni = Hex(text[i + 1]);
            const int dolni = Hex(text[i + 2]);
            if (horni < 0 || dolni < 0)
                return false;
            vysledek += char(horni * 16 + dolni);
            i += 2;
        } else if (plusJeMezera && text[i] == '+') {
            vysledek += ' ';
        } else {
            vysledek += text[i];
        }
    }
    return true;
}

void CtiParametry(std::string_view text, std::multimap<std::string, std::string>& parametry)
{
    while (!text.empty()) {
        const std::size_t amp = text.find('&');
        const std::string_view dvojice = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        if (dvojice.empty())
            continue;
        const std::size_t rovnitko = dvojice.find('=');
        std::string nazev, hodnota;
        if (!Dekoduj(dvojice.substr(0, rovnitko), true, nazev))
            continue;
        if (rovnitko != std::string_view::npos && !Dekoduj(dvojice.substr(rovnitko + 1), true, hodnota))
            continue;
        parametry.emplace(std::move(nazev), std::move(hodnota));
    }
}

// "type/subtype; name=value; name="quoted value"": the type in lower case and the parameters with
// lower-case names. False for a malformed parameter list.
bool CtiTyp(std::string_view text, std::string& typ, std::map<std::string, std::string>& parametry)
{
    const std::size_t strednik = text.find(';');
    typ = Mala(Orizni(text.substr(0, strednik)));
    if (strednik == std::string_view::npos)
        return true;
    std::size_t i = strednik + 1;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == ';'))
            ++i;
        if (i >= text.size())
            break;
        const std::size_t rovnitko = text.find('=', i);
        if (rovnitko == std::string_view::npos)
            return false;
        const std::string_view nazev = Orizni(text.substr(i, rovnitko - i));
        if (!JeToken(nazev))
            return false;
        i = rovnitko + 1;
        std::string hodnota;
        if (i < text.size() && text[i] == '"') {
            ++i;
            bool uzavreno = false;
            while (i < text.size()) {
                if (text[i] == '\\' && i + 1 < text.size()) {
                    hodnota += text[i + 1];
                    i += 2;
                } else if (text[i] == '"') {
                    ++i;
                    uzavreno = true;
                    break;
                } else {
                    hodnota += text[i++];
                }
            }
            if (!uzavreno)
                return false;
        } else {
            const std::size_t konec = std::min(text.find(';', i), text.size());
            hodnota = std::string(Orizni(text.substr(i, konec - i)));
            i = konec;
        }
        parametry[Mala(nazev)] = std::move(hodnota);
    }
    return true;
}

bool CtiMultipart(const std::string& telo, const std::string& hranice, std::vector<TCastHttp>& casti)
{
    const std::string oddelovac = "--" + hranice;
    std::size_t pozice = telo.find(oddelovac);
    if (pozice == std::string::npos ||
        (pozice > 0 && (pozice < 2 || telo.compare(pozice - 2, 2, "\r\n") != 0)))
        return false;
    for (;;) {
        pozice += oddelovac.size();
        if (telo.compare(pozice, 2, "--") == 0)
            return true;
        while (pozice < telo.size() && (telo[pozice] == ' ' || telo[pozice] == '\t'))
            ++pozice;
        if (telo.compare(pozice, 2, "\r\n") != 0)
            return false;
        pozice += 2;
        if (int(casti.size()) >= kNejvyseCasti)
            return false;
        std::size_t zacatekObsahu = 0;
        std::string_view hlavicky;
        if (telo.compare(pozice, 2, "\r\n") == 0) {
            zacatekObsahu = pozice + 2;
        } else {
            const std::size_t konecHlavicek = telo.find("\r\n\r\n", pozice);
            if (konecHlavicek == std::string::npos)
                return false;
            hlavicky = std::string_view(telo).substr(pozice, konecHlavicek - pozice);
            zacatekObsahu = konecHlavicek + 4;
        }
        TCastHttp cast;
        bool maDispozici = false;
        while (!hlavicky.empty()) {
            const std::size_t konec = hlavicky.find("\r\n");
            const std::string_view radek = hlavicky.substr(0, konec);
            hlavicky = konec == std::string_view::npos ? std::string_view() : hlavicky.substr(konec + 2);
            const std::size_t dvojtecka = radek.find(':');
            if (dvojtecka == std::string_view::npos || !JeToken(radek.substr(0, dvojtecka)))
                return false;
            const std::string nazev = Mala(radek.substr(0, dvojtecka));
            const std::string_view hodnota = Orizni(radek.substr(dvojtecka + 1));
            if (nazev == "content-disposition") {
                std::string druh;
                std::map<std::string, std::string> parametry;
                if (maDispozici || !CtiTyp(hodnota, druh, parametry) || druh != "form-data" ||
                    !parametry.contains("name"))
                    return false;
                maDispozici = true;
                cast.nazev = parametry["name"];
                cast.souborovyNazev = parametry["filename"];
            } else if (nazev == "content-type") {
                cast.typObsahu = std::string(hodnota);
            }
        }
        if (!maDispozici)
            return false;
        const std::size_t dalsi = telo.find("\r\n" + oddelovac, zacatekObsahu);
        if (dalsi == std::string::npos)
            return false;
        cast.obsah = telo.substr(zacatekObsahu, dalsi - zacatekObsahu);
        casti.push_back(std::move(cast));
        pozice = dalsi + 2;
    }
}

const char* Duvod(int stav)
{
    switch (stav) {
    case 100:
        return "Continue";
    case 200:
        return "OK";
    case 206:
        return "Partial Content";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 411:
        return "Length Required";
    case 413:
        return "Content Too Large";
    case 414:
        return "URI Too Long";
    case 415:
        return "Unsupported Media Type";
    case 416:
        return "Range Not Satisfiable";
    case 429:
        return "Too Many Requests";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return stav < 400 ? "OK" : stav < 500 ? "Bad Request" : "Internal Server Error";
    }
}

std::string AdresaPeeru(const sockaddr_storage& adresa)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (adresa.ss_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(adresa).sin_addr, text, sizeof text);
    else if (adresa.ss_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(adresa).sin6_addr, text, sizeof text);
    return text;
}

bool JeIpAdresa(const std::string& text)
{
    unsigned char bajty[sizeof(in6_addr)];
    return inet_pton(AF_INET, text.c_str(), bajty) == 1 || inet_pton(AF_INET6, text.c_str(), bajty) == 1;
}

std::optional<std::pair<std::size_t, std::size_t>> Rozsah(const std::string& hodnota, std::size_t velikost,
                                                          bool& neplatny)
{
    // One range "bytes=a-b", "bytes=a-" or "bytes=-n"; anything else is served whole.
    neplatny = false;
    if (hodnota.rfind("bytes=", 0) != 0 || hodnota.find(',') != std::string::npos)
        return std::nullopt;
    const std::string rozsah = hodnota.substr(6);
    const std::size_t pomlcka = rozsah.find('-');
    if (pomlcka == std::string::npos)
        return std::nullopt;
    const std::string od = rozsah.substr(0, pomlcka), po = rozsah.substr(pomlcka + 1);
    const auto cislo = [](const std::string& t) -> std::optional<std::size_t> {
        if (t.empty() || t.size() > 18 || !std::all_of(t.begin(), t.end(), JeCislice))
            return std::nullopt;
        return std::size_t(std::stoull(t));
    };
    if (od.empty()) {
        const auto posledni = cislo(po);
        if (!posledni)
            return std::nullopt;
        if (*posledni == 0 || velikost == 0) {
            neplatny = true;
            return std::nullopt;
        }
        const std::size_t n = std::min(*posledni, velikost);
        return std::pair(velikost - n, velikost - 1);
    }
    const auto zacatek = cislo(od);
    const auto konec = po.empty() ? std::optional<std::size_t>(velikost - 1) : cislo(po);
    if (!zacatek || !konec || (!po.empty() && *konec < *zacatek))
        return std::nullopt;
    if (*zacatek >= velikost) {
        neplatny = true;
        return std::nullopt;
    }
    return std::pair(*zacatek, std::min(*konec, velikost - 1));
}
} // namespace

enum class TStavSpojeni { Hlavicky, Telo, Prace, Doznivani };

struct TServerHttp::TSpojeni
{
    int fd = -1;
    std::string adresa;
    bool pocitano = false; // counted against its address
    std::string prijato;
    TStavSpojeni stav = TStavSpojeni::Hlavicky;
    bool zacal = false; // a byte of the current request has arrived
    THodiny::time_point termin;
    std::unique_ptr<TPozadavek> pozadavek;
    std::size_t delkaTela = 0;
    std::size_t rezervovano = 0;
    bool zavrit = false;
    std::size_t zahozeno = 0;
};

const std::string* TPozadavek::Hlavicka(std::string_view nazev) const
{
    for (const auto& [klic, hodnota] : hlavicky) {
        if (klic == nazev)
            return &hodnota;
    }
    return nullptr;
}

std::string TPozadavek::Parametr(const std::string& nazev) const
{
    const auto it = parametry.find(nazev);
    return it == parametry.end() ? std::string() : it->second;
}

void TOdpovedHttp::NastavHlavicku(std::string nazev, std::string hodnota)
{
    for (auto& [klic, stara] : hlavicky) {
        if (Mala(klic) == Mala(nazev)) {
            stara = std::move(hodnota);
            return;
        }
    }
    hlavicky.emplace_back(std::move(nazev), std::move(hodnota));
}

void TOdpovedHttp::NastavObsah(std::string obsah, std::string typ)
{
    telo = std::move(obsah);
    NastavHlavicku("Content-Type", std::move(typ));
}

TServerHttp::TServerHttp(TLimityHttp limity) : m_limity(std::move(limity))
{
    // Addresses compare in the form the sockets give them ("::1", not "0:0::1").
    for (std::string& adresa : m_limity.proxy) {
        unsigned char bajty[sizeof(in6_addr)];
        char text[INET6_ADDRSTRLEN] = {};
        if (inet_pton(AF_INET, adresa.c_str(), bajty) == 1)
            adresa = inet_ntop(AF_INET, bajty, text, sizeof text);
        else if (inet_pton(AF_INET6, adresa.c_str(), bajty) == 1)
            adresa = inet_ntop(AF_INET6, bajty, text, sizeof text);
    }
    m_epoll = epoll_create1(EPOLL_CLOEXEC);
    m_budik = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

TServerHttp::~TServerHttp()
{
    Zastav();
    for (auto& [fd, spojeni] : m_spojeni)
        ::close(fd);
    m_spojeni.clear();
    if (m_naslouchani >= 0)
        ::close(m_naslouchani);
    ::close(m_epoll);
    ::close(m_budik);
}

void TServerHttp::Cesta(const std::string& metoda, const std::string& vzor, TObsluha obsluha)
{
    m_cesty.push_back({metoda, std::regex(vzor), std::move(obsluha)});
}

int TServerHttp::Naslouchej(const std::string& adresa, int port)
{
    addrinfo napoveda{};
    napoveda.ai_family = AF_UNSPEC;
    napoveda.ai_socktype = SOCK_STREAM;
    napoveda.ai_flags = AI_PASSIVE;
    addrinfo* vysledky = nullptr;
    if (getaddrinfo(adresa.c_str(), std::to_string(port).c_str(), &napoveda, &vysledky) != 0)
        return -1;
    int fd = -1;
    for (addrinfo* a = vysledky; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0)
            continue;
        const int ano = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &ano, sizeof ano);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) != 0 || ::listen(fd, 1024) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(vysledky);
    if (fd < 0)
        return -1;
    sockaddr_storage vazana{};
    socklen_t delka = sizeof vazana;
    getsockname(fd, reinterpret_cast<sockaddr*>(&vazana), &delka);
    m_naslouchani = fd;
    return vazana.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6&>(vazana).sin6_port)
                                        : ntohs(reinterpret_cast<sockaddr_in&>(vazana).sin_port);
}

void TServerHttp::Probud()
{
    const std::uint64_t jedna = 1;
    [[maybe_unused]] const auto zapsano = ::write(m_budik, &jedna, sizeof jedna);
}

void TServerHttp::Zastav()
{
    m_konec = true;
    Probud();
    m_prace.notify_all();
}

bool TServerHttp::JeProxy(const std::string& adresa) const
{
    return std::find(m_limity.proxy.begin(), m_limity.proxy.end(), adresa) != m_limity.proxy.end();
}

void TServerHttp::Obsluhuj()
{
    if (m_naslouchani < 0 || m_konec)
        return;
    epoll_event udalost{};
    udalost.events = EPOLLIN;
    udalost.data.fd = m_naslouchani;
    epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_naslouchani, &udalost);
    udalost.data.fd = m_budik;
    epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_budik, &udalost);
    m_bezi = true;
    for (int i = 0; i < std::max(1, m_limity.vlakna); ++i)
        m_vlakna.emplace_back([this] { Pracuj(); });

    auto kontrola = THodiny::now();
    std::vector<epoll_event> udalosti(256);
    while (!m_konec) {
        const int pocet = epoll_wait(m_epoll, udalosti.data(), int(udalosti.size()), 100);
        for (int i = 0; i < pocet; ++i) {
            const int fd = udalosti[std::size_t(i)].data.fd;
            if (fd == m_naslouchani) {
                Prijmi();
            } else if (fd == m_budik) {
                std::uint64_t hodnota = 0;
                [[maybe_unused]] const auto precteno = ::read(m_budik, &hodnota, sizeof hodnota);
                std::deque<std::unique_ptr<TSpojeni>> vracena;
                {
                    std::lock_guard zamek(m_zamekFronty);
                    vracena.swap(m_vracena);
                }
                for (auto& spojeni : vracena) {
                    epoll_event u{};
                    u.events = EPOLLIN;
                    u.data.fd = spojeni->fd;
                    epoll_ctl(m_epoll, EPOLL_CTL_ADD, spojeni->fd, &u);
                    const int cislo = spojeni->fd;
                    auto& misto = m_spojeni[cislo];
                    misto = std::move(spojeni);
                    // A pipelined request may be waiting in what was read already.
                    if (!Zpracuj(misto))
                        m_spojeni.erase(cislo);
                }
            } else {
                const auto it = m_spojeni.find(fd);
                if (it == m_spojeni.end())
                    continue;
                Cti(*it->second);
                if (!it->second || !Zpracuj(it->second))
                    m_spojeni.erase(fd);
            }
        }
        const auto ted = THodiny::now();
        if (ted - kontrola < std::chrono::milliseconds(100))
            continue;
        kontrola = ted;
        for (auto it = m_spojeni.begin(); it != m_spojeni.end();) {
            auto& spojeni = it->second;
            if (spojeni->termin > ted) {
                ++it;
                continue;
            }
            if (spojeni->stav == TStavSpojeni::Doznivani || !spojeni->zacal) {
                Zavri(std::move(spojeni));
            } else {
                // Too slow to arrive: whatever it was, it takes no more time.
                TPozadavek pozadavek = spojeni->pozadavek ? std::move(*spojeni->pozadavek) : TPozadavek{};
                Odmitni(spojeni, 408, std::move(pozadavek));
            }
            if (!spojeni)
                it = m_spojeni.erase(it);
            else
                ++it;
        }
    }

    m_bezi = false;
    m_prace.notify_all();
    for (std::thread& vlakno : m_vlakna)
        vlakno.join();
    m_vlakna.clear();
    for (auto& [fd, spojeni] : m_spojeni)
        Zavri(std::move(spojeni));
    m_spojeni.clear();
    for (auto& spojeni : m_vracena)
        Zavri(std::move(spojeni));
    m_vracena.clear();
    for (auto& spojeni : m_fronta)
        Zavri(std::move(spojeni));
    m_fronta.clear();
}

void TServerHttp::Prijmi()
{
    for (;;) {
        sockaddr_storage adresa{};
        socklen_t delka = sizeof adresa;
        const int fd = accept4(m_naslouchani, reinterpret_cast<sockaddr*>(&adresa), &delka,
                               SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return;
        const int ano = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &ano, sizeof ano);
        auto spojeni = std::make_unique<TSpojeni>();
        spojeni->fd = fd;
        spojeni->adresa = AdresaPeeru(adresa);
        spojeni->termin = THodiny::now() + m_limity.dobaPozadavku;
        bool prijato = m_celkem < m_limity.spojeniCelkem;
        if (prijato && !JeProxy(spojeni->adresa)) {
            std::lock_guard zamek(m_zamekAdres);
            int& pocet = m_naAdresu[spojeni->adresa];
            prijato = pocet < m_limity.spojeniNaAdresu;
            if (prijato) {
                ++pocet;
                spojeni->pocitano = true;
            } else if (pocet == 0) {
                m_naAdresu.erase(spojeni->adresa);
            }
        }
        if (!prijato) {
            // A quick answer instead of a queue: this address or the service has enough open.
            const char* const odpoved = "HTTP/1.1 503 Service Unavailable\r\nRetry-After: 1\r\n"
                                        "Content-Length: 0\r\nConnection: close\r\n\r\n";
            [[maybe_unused]] const auto zapsano = ::send(fd, odpoved, std::strlen(odpoved), MSG_NOSIGNAL);
            ::close(fd);
            continue;
        }
        ++m_celkem;
        epoll_event udalost{};
        udalost.events = EPOLLIN;
        udalost.data.fd = fd;
        epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &udalost);
        m_spojeni[fd] = std::move(spojeni);
    }
}

void TServerHttp::Cti(TSpojeni& spojeni)
{
    char kus[65536];
    if (spojeni.stav == TStavSpojeni::Doznivani) {
        const ssize_t n = ::recv(spojeni.fd, kus, sizeof kus, 0);
        spojeni.zahozeno += n > 0 ? std::size_t(n) : 0;
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR) || spojeni.zahozeno > kNejvyseDoznivani)
            spojeni.termin = THodiny::now();
        return;
    }
    // Never more than the request can still need: its head, or its body and a following head.
    const std::size_t strop = spojeni.stav == TStavSpojeni::Telo
                                  ? spojeni.delkaTela + m_limity.nejvyseHlavicek + 4
                                  : m_limity.nejvyseHlavicek + 4;
    const std::size_t volno = strop > spojeni.prijato.size() ? strop - spojeni.prijato.size() : 0;
    if (volno == 0)
        return;
    const ssize_t n = ::recv(spojeni.fd, kus, std::min(volno, sizeof kus), 0);
    if (n > 0) {
        spojeni.prijato.append(kus, std::size_t(n));
        if (!spojeni.zacal) {
            spojeni.zacal = true;
            spojeni.termin = THodiny::now() + m_limity.dobaPozadavku;
        }
        return;
    }
    if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
        auto vlastni = std::move(m_spojeni[spojeni.fd]);
        Zavri(std::move(vlastni));
    }
}

bool TServerHttp::Zpracuj(std::unique_ptr<TSpojeni>& spojeni)
{
    if (!spojeni)
        return false;
    if (spojeni->stav == TStavSpojeni::Doznivani)
        return true;
    if (spojeni->stav == TStavSpojeni::Hlavicky) {
        // Empty lines before a request are allowed.
        std::size_t prazdne = 0;
        while (spojeni->prijato.compare(prazdne, 2, "\r\n") == 0)
            prazdne += 2;
        spojeni->prijato.erase(0, prazdne);
        if (spojeni->prijato.empty()) {
            spojeni->zacal = false;
            return true;
        }
        spojeni->zacal = true;
        const std::size_t konec = spojeni->prijato.find("\r\n\r\n");
        TPozadavek pozadavek;
        pozadavek.adresaSpojeni = spojeni->adresa;
        pozadavek.adresa = spojeni->adresa;
        const std::string_view prijato = spojeni->prijato;
        const std::size_t konecRadku = prijato.find("\r\n");
        const std::string_view radek = prijato.substr(0, konecRadku);
        // What the request line says is known as soon as it is whole, for the error reply's form.
        if (konecRadku != std::string_view::npos || konec != std::string::npos) {
            const std::size_t mezera1 = radek.find(' ');
            const std::size_t mezera2 =
                mezera1 == std::string_view::npos ? mezera1 : radek.find(' ', mezera1 + 1);
            if (mezera2 != std::string_view::npos) {
                const std::string_view cil = radek.substr(mezera1 + 1, mezera2 - mezera1 - 1);
                pozadavek.metoda = std::string(radek.substr(0, mezera1));
                Dekoduj(cil.substr(0, cil.find('?')), false, pozadavek.cesta);
            }
        }
        if (konec == std::string::npos) {
            if (konecRadku == std::string_view::npos && prijato.size() > kNejvyseRadkuPozadavku) {
                return Odmitni(spojeni, 414, std::move(pozadavek));
            }
            const auto radku = std::count(prijato.begin(), prijato.end(), '\n');
            if (prijato.size() > m_limity.nejvyseHlavicek || radku > m_limity.nejvysePoctuHlavicek + 1) {
                return Odmitni(spojeni, 431, std::move(pozadavek));
            }
            return true;
        }
        if (konec + 4 > m_limity.nejvyseHlavicek + 4) {
            return Odmitni(spojeni, 431, std::move(pozadavek));
        }

        // The request line.
        const std::size_t mezera1 = radek.find(' ');
        const std::size_t mezera2 =
            mezera1 == std::string_view::npos ? mezera1 : radek.find(' ', mezera1 + 1);
        if (konecRadku > kNejvyseRadkuPozadavku) {
            return Odmitni(spojeni, 414, std::move(pozadavek));
        }
        if (mezera2 == std::string_view::npos || radek.find(' ', mezera2 + 1) != std::string_view::npos ||
            !JeToken(radek.substr(0, mezera1))) {
            return Odmitni(spojeni, 400, std::move(pozadavek));
        }
        const std::string_view cil = radek.substr(mezera1 + 1, mezera2 - mezera1 - 1);
        pozadavek.verze = std::string(radek.substr(mezera2 + 1));
        if (cil.empty() || cil.front() != '/' ||
            (pozadavek.verze != "HTTP/1.1" && pozadavek.verze != "HTTP/1.0") ||
            !Dekoduj(cil.substr(0, cil.find('?')), false, pozadavek.cesta) ||
            pozadavek.cesta.find('\0') != std::string::npos) {
            return Odmitni(spojeni, 400, std::move(pozadavek));
        }
        if (const std::size_t otaznik = cil.find('?'); otaznik != std::string_view::npos)
            CtiParametry(cil.substr(otaznik + 1), pozadavek.parametry);

        // The headers: one line each, no folding, no space before the colon.
        std::string_view zbytek = prijato.substr(konecRadku + 2, konec + 2 - (konecRadku + 2));
        while (!zbytek.empty()) {
            const std::size_t konecHlavicky = zbytek.find("\r\n");
            const std::string_view hlavicka = zbytek.substr(0, konecHlavicky);
            zbytek.remove_prefix(konecHlavicky + 2);
            const std::size_t dvojtecka = hlavicka.find(':');
            if (dvojtecka == std::string_view::npos || !JeToken(hlavicka.substr(0, dvojtecka)) ||
                hlavicka.find('\n') != std::string_view::npos ||
                hlavicka.find('\r') != std::string_view::npos ||
                hlavicka.find('\0') != std::string_view::npos) {
                return Odmitni(spojeni, 400, std::move(pozadavek));
            }
            pozadavek.hlavicky.emplace_back(Mala(hlavicka.substr(0, dvojtecka)),
                                            std::string(Orizni(hlavicka.substr(dvojtecka + 1))));
        }
        if (int(pozadavek.hlavicky.size()) > m_limity.nejvysePoctuHlavicek) {
            return Odmitni(spojeni, 431, std::move(pozadavek));
        }

        // The body's framing: one length, never chunked, never compressed.
        std::optional<std::size_t> delka;
        bool prenos = false;
        for (const auto& [nazev, hodnota] : pozadavek.hlavicky) {
            if (nazev == "transfer-encoding") {
                prenos = true;
            } else if (nazev == "content-length") {
                std::string_view seznam = hodnota;
                do {
                    const std::size_t carka = seznam.find(',');
                    const std::string_view cislo = Orizni(seznam.substr(0, carka));
                    seznam = carka == std::string_view::npos ? std::string_view() : seznam.substr(carka + 1);
                    if (cislo.empty() || cislo.size() > 18 ||
                        !std::all_of(cislo.begin(), cislo.end(), JeCislice)) {
                        return Odmitni(spojeni, 400, std::move(pozadavek));
                    }
                    const std::size_t hodnotaDelky = std::stoull(std::string(cislo));
                    if (delka && *delka != hodnotaDelky) {
                        return Odmitni(spojeni, 400, std::move(pozadavek));
                    }
                    delka = hodnotaDelky;
                } while (!seznam.empty());
            } else if (nazev == "content-encoding" && Mala(hodnota) != "identity") {
                return Odmitni(spojeni, 415, std::move(pozadavek));
            }
        }
        if (prenos) {
            return Odmitni(spojeni, delka ? 400 : 411, std::move(pozadavek));
        }
        spojeni->delkaTela = delka.value_or(0);
        if (spojeni->delkaTela > m_limity.nejvyseTela) {
            return Odmitni(spojeni, 413, std::move(pozadavek));
        }
        if (spojeni->delkaTela > 0) {
            const std::size_t pred = m_rozpracovano.fetch_add(spojeni->delkaTela);
            spojeni->rezervovano = spojeni->delkaTela;
            if (pred + spojeni->delkaTela > m_limity.rozpracovanychBajtu) {
                return Odmitni(spojeni, 503, std::move(pozadavek));
            }
        }
        const std::string* spojeniHlavicka = pozadavek.Hlavicka("connection");
        const std::string rezim = spojeniHlavicka ? Mala(*spojeniHlavicka) : std::string();
        spojeni->zavrit = pozadavek.verze == "HTTP/1.0" ? rezim.find("keep-alive") == std::string::npos
                                                        : rezim.find("close") != std::string::npos;
        spojeni->prijato.erase(0, konec + 4);
        if (const std::string* ocekava = pozadavek.Hlavicka("expect");
            ocekava && Mala(*ocekava) == "100-continue" && spojeni->delkaTela > spojeni->prijato.size()) {
            const std::string_view pokracuj = "HTTP/1.1 100 Continue\r\n\r\n";
            [[maybe_unused]] const auto zapsano =
                ::send(spojeni->fd, pokracuj.data(), pokracuj.size(), MSG_NOSIGNAL);
        }
        spojeni->pozadavek = std::make_unique<TPozadavek>(std::move(pozadavek));
        spojeni->stav = TStavSpojeni::Telo;
    }

    if (spojeni->prijato.size() < spojeni->delkaTela)
        return true;
    spojeni->pozadavek->telo = spojeni->prijato.substr(0, spojeni->delkaTela);
    spojeni->prijato.erase(0, spojeni->delkaTela);
    epoll_ctl(m_epoll, EPOLL_CTL_DEL, spojeni->fd, nullptr);
    spojeni->stav = TStavSpojeni::Prace;
    {
        std::unique_lock zamek(m_zamekFronty);
        if (int(m_fronta.size()) < m_limity.fronta) {
            m_fronta.push_back(std::move(spojeni));
            zamek.unlock();
            m_prace.notify_one();
            return false;
        }
    }
    // Every thread busy and the queue full: the client hears it at once.
    epoll_event udalost{};
    udalost.events = EPOLLIN;
    udalost.data.fd = spojeni->fd;
    epoll_ctl(m_epoll, EPOLL_CTL_ADD, spojeni->fd, &udalost);
    TPozadavek pozadavek = std::move(*spojeni->pozadavek);
    return Odmitni(spojeni, 503, std::move(pozadavek));
}

bool TServerHttp::Odmitni(std::unique_ptr<TSpojeni>& spojeni, int stav, TPozadavek pozadavek)
{
    TOdpovedHttp odpoved;
    odpoved.stav = stav;
    if (stav == 503)
        odpoved.NastavHlavicku("Retry-After", "1");
    if (m_chyby)
        m_chyby(pozadavek, odpoved);
    std::string text = "HTTP/1.1 " + std::to_string(stav) + " " + Duvod(stav) + "\r\n";
    for (const auto& [nazev, hodnota] : odpoved.hlavicky)
        text += nazev + ": " + hodnota + "\r\n";
    text += "Content-Length: " + std::to_string(odpoved.telo.size()) + "\r\nConnection: close\r\n\r\n";
    if (pozadavek.metoda != "HEAD")
        text += odpoved.telo;
    // Small enough for the socket's buffer; a client that reads nothing loses only this reply.
    [[maybe_unused]] const auto zapsano = ::send(spojeni->fd, text.data(), text.size(), MSG_NOSIGNAL);
    if (m_zapis)
        m_zapis(pozadavek, odpoved);
    m_rozpracovano -= spojeni->rezervovano;
    spojeni->rezervovano = 0;
    ::shutdown(spojeni->fd, SHUT_WR);
    spojeni->stav = TStavSpojeni::Doznivani;
    spojeni->prijato.clear();
    spojeni->pozadavek.reset();
    spojeni->termin = THodiny::now() + kDoznivani;
    return true;
}

void TServerHttp::Zavri(std::unique_ptr<TSpojeni> spojeni)
{
    if (!spojeni || spojeni->fd < 0)
        return;
    ::close(spojeni->fd);
    spojeni->fd = -1;
    m_rozpracovano -= spojeni->rezervovano;
    spojeni->rezervovano = 0;
    --m_celkem;
    if (spojeni->pocitano) {
        std::lock_guard zamek(m_zamekAdres);
        const auto it = m_naAdresu.find(spojeni->adresa);
        if (it != m_naAdresu.end() && --it->second <= 0)
            m_naAdresu.erase(it);
    }
}

void TServerHttp::Pracuj()
{
    for (;;) {
        std::unique_ptr<TSpojeni> spojeni;
        {
            std::unique_lock zamek(m_zamekFronty);
            m_prace.wait(zamek, [this] { return !m_fronta.empty() || m_konec; });
            if (m_fronta.empty())
                return;
            spojeni = std::move(m_fronta.front());
            m_fronta.pop_front();
        }
        Vyrid(std::move(spojeni));
    }
}

void TServerHttp::Odpovez(TPozadavek& p, TOdpovedHttp& o)
{
    try {
        if (JeProxy(p.adresaSpojeni)) {
            // The right-most address that is not one of our proxies is the one that came to them.
            if (const std::string* predano = p.Hlavicka("x-forwarded-for")) {
                std::string_view seznam = *predano;
                while (!seznam.empty()) {
                    const std::size_t carka = seznam.rfind(',');
                    const std::string adresa(
                        Orizni(carka == std::string_view::npos ? seznam : seznam.substr(carka + 1)));
                    seznam = carka == std::string_view::npos ? std::string_view() : seznam.substr(0, carka);
                    if (!JeIpAdresa(adresa))
                        break;
                    p.adresa = adresa;
                    if (!JeProxy(adresa))
                        break;
                }
            }
        }
        std::string typ;
        std::map<std::string, std::string> parametry;
        if (const std::string* typObsahu = p.Hlavicka("content-type")) {
            if (!CtiTyp(*typObsahu, typ, parametry))
                typ.clear();
        }
        if (typ == "application/x-www-form-urlencoded")
            CtiParametry(p.telo, p.parametry);
        if (typ == "multipart/form-data") {
            const auto hranice = parametry.find("boundary");
            if (hranice == parametry.end() || hranice->second.empty() || hranice->second.size() > 200 ||
                !CtiMultipart(p.telo, hranice->second, p.casti)) {
                o.stav = 400;
                return;
            }
            p.jeMultipart = true;
        }
        const std::string metoda = p.metoda == "HEAD" ? std::string("GET") : p.metoda;
        bool cestaZnama = false;
        for (const TCesta& cesta : m_cesty) {
            if (!std::regex_match(p.cesta, p.shody, cesta.vzor))
                continue;
            cestaZnama = true;
            if (cesta.metoda != metoda)
                continue;
            cesta.obsluha(p, o);
            return;
        }
        o.stav = cestaZnama ? 405 : 404;
    } catch (...) {
        o = TOdpovedHttp();
        o.stav = 500;
        if (m_vyjimky)
            m_vyjimky(p, o, std::current_exception());
    }
}

bool TServerHttp::Zapis(TSpojeni& spojeni, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t n = ::send(spojeni.fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n > 0) {
            data.remove_prefix(std::size_t(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN)
            return false;
        pollfd cekani{spojeni.fd, POLLOUT, 0};
        if (::poll(&cekani, 1, int(m_limity.dobaZapisu.count())) <= 0)
            return false;
    }
    return true;
}

void TServerHttp::Vyrid(std::unique_ptr<TSpojeni> spojeni)
{
    TPozadavek& p = *spojeni->pozadavek;
    TOdpovedHttp o;
    Odpovez(p, o);

    std::size_t od = 0, delka = o.telo.size(), velikost = 0;
    if (o.soubor) {
        velikost = std::size_t(std::max<qint64>(0, o.soubor->size()));
        delka = velikost;
        o.NastavHlavicku("Accept-Ranges", "bytes");
        if (const std::string* rozsah = p.Hlavicka("range"); rozsah && o.stav == 200) {
            bool neplatny = false;
            if (const auto r = Rozsah(*rozsah, velikost, neplatny)) {
                o.stav = 206;
                od = r->first;
                delka = r->second - r->first + 1;
                o.NastavHlavicku("Content-Range", "bytes " + std::to_string(r->first) + "-" +
                                                      std::to_string(r->second) + "/" +
                                                      std::to_string(velikost));
            } else if (neplatny) {
                o.stav = 416;
                o.soubor.reset();
                o.hlavicky.clear();
                o.NastavHlavicku("Content-Range", "bytes */" + std::to_string(velikost));
                delka = 0;
            }
        }
    }
    if (o.stav >= 400 && o.telo.empty() && !o.soubor && m_chyby) {
        m_chyby(p, o);
        delka = o.telo.size();
    }
    if (m_zapis)
        m_zapis(p, o);

    std::string hlava = "HTTP/1.1 " + std::to_string(o.stav) + " " + Duvod(o.stav) + "\r\n";
    for (const auto& [nazev, hodnota] : o.hlavicky)
        hlava += nazev + ": " + hodnota + "\r\n";
    hlava += "Content-Length: " + std::to_string(delka) + "\r\n";
    hlava += spojeni->zavrit ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
    const bool telo = p.metoda != "HEAD";
    bool hotovo = false;
    if (!o.soubor) {
        hotovo = Zapis(*spojeni, hlava + (telo ? o.telo : std::string()));
    } else if (Zapis(*spojeni, hlava) && o.soubor->seek(qint64(od))) {
        hotovo = true;
        for (std::size_t zbyva = telo ? delka : 0; zbyva > 0 && hotovo;) {
            const QByteArray kus = o.soubor->read(qint64(std::min(zbyva, kKusSouboru)));
            hotovo =
                !kus.isEmpty() && Zapis(*spojeni, std::string_view(kus.constData(), std::size_t(kus.size())));
            zbyva -= std::size_t(kus.size());
        }
    }

    m_rozpracovano -= spojeni->rezervovano;
    spojeni->rezervovano = 0;
    if (!hotovo || spojeni->zavrit || m_konec) {
        if (hotovo)
            ::shutdown(spojeni->fd, SHUT_WR);
        Zavri(std::move(spojeni));
        return;
    }
    spojeni->pozadavek.reset();
    spojeni->stav = TStavSpojeni::Hlavicky;
    spojeni->zacal = false;
    spojeni->termin = THodiny::now() + m_limity.necinnost;
    {
        std::lock_guard zamek(m_zamekFronty);
        m_vracena.push_back(std::move(spojeni));
    }
    Probud();
}

} // namespace vesnorweb
