#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

class QFile;

namespace vesnorweb {

// A small HTTP/1.1 server for the service. One thread reads requests from every connection
// without blocking; only a request that has arrived whole, within its limits, goes to one of the
// worker threads. So slow or idle clients hold no thread, and nothing is inflated, chunked or
// read beyond the limits: the program always sends an uncompressed body with its length.

struct TCastHttp
{
    std::string nazev;
    std::string obsah;
    std::string souborovyNazev; // non-empty when the part is a file
    std::string typObsahu;
};

struct TPozadavek
{
    std::string metoda;
    std::string cesta; // percent-decoded, without the query
    std::string verze;
    std::vector<std::pair<std::string, std::string>> hlavicky; // names in lower case
    std::string telo;
    std::string adresaSpojeni; // the socket's peer
    std::string adresa;        // the client: the peer, or what a named proxy says it forwards
    std::multimap<std::string, std::string> parametry; // query and url-encoded form
    std::vector<TCastHttp> casti;                      // multipart/form-data, in order
    bool jeMultipart = false;
    std::smatch shody;

    // The value of a header (name in lower case); nullptr when absent.
    const std::string* Hlavicka(std::string_view nazev) const;
    std::string Parametr(const std::string& nazev) const;
};

struct TOdpovedHttp
{
    int stav = 200;
    std::vector<std::pair<std::string, std::string>> hlavicky;
    std::string telo;
    // Served instead of telo, whole or the one range asked for.
    std::shared_ptr<QFile> soubor;

    void NastavHlavicku(std::string nazev, std::string hodnota);
    void NastavObsah(std::string obsah, std::string typ);
};

struct TLimityHttp
{
    std::size_t nejvyseTela = 1024 * 1024;
    std::size_t nejvyseHlavicek = 16 * 1024; // request line and headers together
    int nejvysePoctuHlavicek = 64;
    std::chrono::milliseconds dobaPozadavku{10000}; // from its first byte to its last
    std::chrono::milliseconds necinnost{5000};      // a kept-alive connection with no request
    std::chrono::milliseconds dobaZapisu{20000};    // a reply that makes no progress
    int spojeniNaAdresu = 64;
    int spojeniCelkem = 4000;
    int vlakna = 64;
    int fronta = 512; // whole requests waiting for a thread; beyond, 503 at once
    std::size_t rozpracovanychBajtu = 128 * 1024 * 1024; // bodies being read, all connections
    // Peers whose X-Forwarded-For is believed, and which the per-address limit does not count.
    std::vector<std::string> proxy;
};

class TServerHttp
{
public:
    using TObsluha = std::function<void(const TPozadavek&, TOdpovedHttp&)>;

    explicit TServerHttp(TLimityHttp limity);
    ~TServerHttp();
    TServerHttp(const TServerHttp&) = delete;
    TServerHttp& operator=(const TServerHttp&) = delete;

    // The pattern matches the whole decoded path; its groups are in TPozadavek::shody.
    void Cesta(const std::string& metoda, const std::string& vzor, TObsluha obsluha);
    // Fills an error reply whose body is still empty (the request may be only partly known).
    void NastavChyby(TObsluha obsluha) { m_chyby = std::move(obsluha); }
    void NastavVyjimky(std::function<void(const TPozadavek&, TOdpovedHttp&, std::exception_ptr)> obsluha)
    {
        m_vyjimky = std::move(obsluha);
    }
    void NastavZapis(std::function<void(const TPozadavek&, const TOdpovedHttp&)> zapis)
    {
        m_zapis = std::move(zapis);
    }

    // Binds; port 0 takes a free one. Returns the port, or -1.
    int Naslouchej(const std::string& adresa, int port);
    // Serves until Zastav; blocks.
    void Obsluhuj();
    void Zastav();
    bool Bezi() const { return m_bezi; }
    const TLimityHttp& Limity() const { return m_limity; }

private:
    struct TSpojeni;
    struct TCesta
    {
        std::string metoda;
        std::regex vzor;
        TObsluha obsluha;
    };

    void Prijmi();
    void Cti(TSpojeni& spojeni);
    // Works through what the connection has received; false when the connection is gone.
    bool Zpracuj(std::unique_ptr<TSpojeni>& spojeni);
    // Answers with an error and closes after a while of reading and dropping; true (it stays).
    bool Odmitni(std::unique_ptr<TSpojeni>& spojeni, int stav, TPozadavek pozadavek);
    void Zavri(std::unique_ptr<TSpojeni> spojeni);
    void Pracuj();
    void Vyrid(std::unique_ptr<TSpojeni> spojeni);
    void Odpovez(TPozadavek& pozadavek, TOdpovedHttp& odpoved);
    bool Zapis(TSpojeni& spojeni, std::string_view data);
    bool JeProxy(const std::string& adresa) const;
    void Probud();

    TLimityHttp m_limity;
    std::vector<TCesta> m_cesty;
    TObsluha m_chyby;
    std::function<void(const TPozadavek&, TOdpovedHttp&, std::exception_ptr)> m_vyjimky;
    std::function<void(const TPozadavek&, const TOdpovedHttp&)> m_zapis;

    int m_naslouchani = -1;
    int m_epoll = -1;
    int m_budik = -1;
    std::atomic<bool> m_bezi{false};
    std::atomic<bool> m_konec{false};

    // Owned by the reading thread while they wait for bytes.
    std::unordered_map<int, std::unique_ptr<TSpojeni>> m_spojeni;
    std::mutex m_zamekAdres;
    std::unordered_map<std::string, int> m_naAdresu;
    std::atomic<int> m_celkem{0};
    std::atomic<std::size_t> m_rozpracovano{0};

    std::mutex m_zamekFronty;
    std::condition_variable m_prace;
    std::deque<std::unique_ptr<TSpojeni>> m_fronta;
    std::deque<std::unique_ptr<TSpojeni>> m_vracena; // kept alive after a reply, back to reading
    std::vector<std::thread> m_vlakna;
};

} // namespace vesnorweb
