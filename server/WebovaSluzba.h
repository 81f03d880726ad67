#pragma once

#include "ServerHttp.h"
#include "Uloziste.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace vesnorweb {

struct TNastaveniSluzby
{
    QString slozkaDat;        // the SQLite file (unless PostgreSQL is given) and the folder "verze"
    QString postgresql;       // postgresql://… ; empty: SQLite in slozkaDat
    int vlakna = 64;          // requests handled at once; waiting and idle connections take none
    int spojeniNaAdresu = 64; // open connections from one address (a named proxy is not counted)
    QStringList proxy;        // addresses of reverse proxies whose X-Forwarded-For is believed
    std::size_t nejvyseBajtu = 1024 * 1024;
    std::chrono::seconds odstupZprav{30}; // one problem report per address within this time
    int registraciZaHodinu = 10;          // accounts registered from one address in an hour
    int iteraceHesla = 0;                 // 0: the default cost
    bool zapisovatPozadavky = true;       // one line per request on standard error, never a query
};

// The HTTP service: the program's requests (upload, categories, problem report), the pages for
// visitors and the update files. Handlers run on a pool of threads; each talks to the database
// through its own connection.
class TWebovaSluzba
{
public:
    explicit TWebovaSluzba(TNastaveniSluzby nastaveni);
    ~TWebovaSluzba();
    TWebovaSluzba(const TWebovaSluzba&) = delete;
    TWebovaSluzba& operator=(const TWebovaSluzba&) = delete;

    // Binds the address; port 0 takes a free one. Returns the port, or -1 when binding failed.
    int Naslouchej(const QString& adresa, int port);
    // Serves until Zastav; blocks.
    void Obsluhuj();
    // Serves on a thread of its own (tests).
    void SpustNaPozadi();
    void Zastav();

    TUloziste& Uloziste() { return *m_uloziste; }
    QString SlozkaVerzi() const;

private:
    void NastavCesty();

    TNastaveniSluzby m_nastaveni;
    std::unique_ptr<TUloziste> m_uloziste;
    std::unique_ptr<TServerHttp> m_server;
    std::thread m_vlakno;
    std::atomic<bool> m_skoncilo{false};
};

} // namespace vesnorweb
