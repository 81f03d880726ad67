#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <functional>

class QIODevice;
class QNetworkAccessManager;

struct TPozadavekHttp
{
    QUrl adresa;
    QByteArray metoda = QByteArrayLiteral("GET");
    QByteArray telo;
    QByteArray typObsahu;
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
// at most `limit` in all. Redirects are followed only to the same host. A reply cut off, a broken
// connection or the limit passed end in dokonceno == false. `zrusit`, asked a few times a second,
// aborts the wait when it returns true. With `cil`, the body is written there instead of kept.
TOdpovedHttp ProvedPozadavek(QNetworkAccessManager& sit, const TPozadavekHttp& pozadavek,
                             std::chrono::milliseconds limit, const std::function<bool()>& zrusit = {},
                             QIODevice* cil = nullptr);

// The body as text lines: UTF-8 when the reply declares it, else Windows-1250; CR LF or LF ends.
QStringList RadkyOdpovedi(const QByteArray& telo, const QByteArray& typObsahu);
// An address on a host given as "http://host:port" (with or without a closing slash).
QUrl AdresaNaHostiteli(const QString& hostitel, const QString& cesta);
