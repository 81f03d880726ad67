#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <QList>

#include <chrono>
#include <functional>
#include <utility>

class QIODevice;
class QNetworkAccessManager;

// The most a reply of the web service or a version file may hold; anything larger is no reply
// of theirs.
inline constexpr qint64 kNejvyseOdpovedi = 256 * 1024;

struct TPozadavekHttp
{
    QUrl adresa;
    QByteArray metoda = QByteArrayLiteral("GET");
    QByteArray telo;
    QByteArray typObsahu;
    QList<std::pair<QByteArray, QByteArray>> hlavicky; // further request headers
    qint64 nejvyseBajtu = kNejvyseOdpovedi;            // of the body; a larger one fails
};

inline TPozadavekHttp PozadavekGet(const QUrl& adresa)
{
    TPozadavekHttp pozadavek;
    pozadavek.adresa = adresa;
    return pozadavek;
}

inline TPozadavekHttp PozadavekPost(const QUrl& adresa, QByteArray telo, QByteArray typObsahu)
{
    TPozadavekHttp pozadavek;
    pozadavek.adresa = adresa;
    pozadavek.metoda = QByteArrayLiteral("POST");
    pozadavek.telo = std::move(telo);
    pozadavek.typObsahu = std::move(typObsahu);
    return pozadavek;
}

struct TOdpovedHttp
{
    bool dokonceno = false; // a whole reply with a status arrived
    int stav = 0;           // the HTTP status
    QByteArray telo;
    QByteArray typObsahu;
    QString chyba; // why the exchange failed, or the error status, in Czech; empty when all went well

    bool Uspech() const { return dokonceno && stav >= 200 && stav < 300; }
};

// Runs one request and waits for it in a local event loop (on any thread that has the manager),
// at most `limit` in all. A GET follows redirects only to the same host. A request with a body
// (POST) goes out once on a connection of its own and is never sent again, not even when the
// connection breaks. A reply cut off or larger than `nejvyseBajtu` (the transfer stops there), a
// broken connection, a body that cannot be decoded or the limit passed end in dokonceno ==
// false. `zrusit`, asked a few times a second, aborts the wait when it returns true. With `cil`,
// the body of a GET is written there in pieces instead of kept.
TOdpovedHttp ProvedPozadavek(QNetworkAccessManager& sit, const TPozadavekHttp& pozadavek,
                             std::chrono::milliseconds limit, const std::function<bool()>& zrusit = {},
                             QIODevice* cil = nullptr);

// The body as text lines: UTF-8 when the reply declares it, else Windows-1250; CR LF or LF ends.
QStringList RadkyOdpovedi(const QByteArray& telo, const QByteArray& typObsahu);
// Text from a server as a message may show it: at most `radku` lines and `znaku` characters,
// the rest cut and marked with "…".
inline constexpr qsizetype kRadkuZpravy = 25;
inline constexpr qsizetype kZnakuZpravy = 2000;
QString ZkratTextServeru(const QString& text, qsizetype radku = kRadkuZpravy, qsizetype znaku = kZnakuZpravy);
// An address on a host given as "http://host:port" (with or without a closing slash).
QUrl AdresaNaHostiteli(const QString& hostitel, const QString& cesta);
