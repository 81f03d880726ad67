#pragma once

// A small HTTP server on loopback that answers each path with bytes the test chose: wrong
// statuses, HTML pages, replies cut off or late, redirects. Runs on the test's thread; the
// program's requests wait in a local event loop, so it is served meanwhile.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

class TZlobivyServer : public QObject
{
public:
    struct TOdpoved
    {
        TOdpoved(QByteArray d = {}, int zpozdeni = 0, bool drz = false, QByteArray p = {})
            : data(std::move(d)), zpozdeniMs(zpozdeni), drzet(drz), proud(std::move(p))
        {
        }

        QByteArray data;    // the whole reply, status line and headers included; empty: the
                            // connection is closed without a reply
        int zpozdeniMs = 0; // before anything is sent
        bool drzet = false; // the connection stays open for the next request
        QByteArray proud;   // sent after `data` again and again until the peer goes away
    };

    TZlobivyServer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal can cover several waiting connections, hence the loop.
            while (QTcpSocket* spojeni = m_server.nextPendingConnection())
                Obsluz(spojeni);
        });
    }

    int Port() const { return m_server.serverPort(); }
    QString Adresa() const { return QStringLiteral("http://127.0.0.1:%1").arg(Port()); }

    void Nastav(const QByteArray& cesta, TOdpoved odpoved) { m_odpovedi[cesta] = std::move(odpoved); }
    QList<QByteArray> Cesty() const { return m_cesty; }
    void ZapomenCesty() { m_cesty.clear(); }
    QByteArray Telo(const QByteArray& cesta) const { return m_tela.value(cesta); }
    // The request line and headers of the last request for the path, as received.
    QByteArray Hlavicky(const QByteArray& cesta) const
    {
        return m_hlavicky.value(cesta).value(m_hlavicky.value(cesta).size() - 1);
    }
    // The value of one header in every request for the path, in order ("" where it was missing).
    QList<QByteArray> Hlavicka(const QByteArray& cesta, const QByteArray& nazev) const
    {
        QList<QByteArray> hodnoty;
        for (const QByteArray& hlavicky : m_hlavicky.value(cesta)) {
            QByteArray hodnota;
            for (const QByteArray& radek : hlavicky.split('\n')) {
                if (radek.toLower().startsWith(QByteArray(nazev.toLower() + ':')))
                    hodnota = radek.mid(nazev.size() + 1).trimmed();
            }
            hodnoty << hodnota;
        }
        return hodnoty;
    }
    int Spojeni() const { return m_spojeni; }
    // Bytes of the endless stream handed to the connection for the path (all requests).
    qint64 Odeslano(const QByteArray& cesta) const { return m_odeslano.value(cesta); }

    static QByteArray Http(int stav, const QByteArray& typ, const QByteArray& telo,
                           const QByteArray& hlavicky = {})
    {
        return "HTTP/1.1 " + QByteArray::number(stav) + " X\r\nContent-Type: " + typ +
               "\r\nContent-Length: " + QByteArray::number(telo.size()) + "\r\nConnection: close\r\n" +
               hlavicky + "\r\n" + telo;
    }
    static QByteArray Text1250(const QByteArray& telo, int stav = 200)
    {
        return Http(stav, "text/plain; charset=windows-1250", telo);
    }
    // A reply after which the connection may be used again.
    static QByteArray Drzena(const QByteArray& telo)
    {
        return "HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=windows-1250\r\nContent-Length: " +
               QByteArray::number(telo.size()) + "\r\n\r\n" + telo;
    }
    // Headers promise more than is sent before the connection closes.
    static QByteArray Useknuta(const QByteArray& telo)
    {
        return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
               QByteArray::number(telo.size() + 100) + "\r\n\r\n" + telo;
    }
    static QByteArray Presmerovani(const QString& kam)
    {
        return Http(302, "text/plain", {}, "Location: " + kam.toLatin1() + "\r\n");
    }
    // A port with nobody listening.
    static int VolnyPort()
    {
        QTcpServer docasny;
        docasny.listen(QHostAddress::LocalHost, 0);
        return docasny.serverPort();
    }

private:
    void Obsluz(QTcpSocket* spojeni)
    {
        ++m_spojeni;
        auto prijato = std::make_shared<QByteArray>();
        connect(spojeni, &QTcpSocket::disconnected, spojeni, &QObject::deleteLater);
        connect(spojeni, &QTcpSocket::readyRead, this, [this, spojeni, prijato] {
            *prijato += spojeni->readAll();
            const qsizetype konecHlavicek = prijato->indexOf("\r\n\r\n");
            if (konecHlavicek < 0)
                return;
            qsizetype delka = 0;
            for (const QByteArray& radek : prijato->left(konecHlavicek).split('\n')) {
                if (radek.toLower().startsWith("content-length:"))
                    delka = radek.mid(15).trimmed().toLongLong();
            }
            if (prijato->size() < konecHlavicek + 4 + delka)
                return;
            const QByteArray cesta = prijato->left(prijato->indexOf('\n')).split(' ').value(1);
            m_cesty << cesta;
            m_hlavicky[cesta] << prijato->left(konecHlavicek + 2);
            m_tela[cesta] = prijato->mid(konecHlavicek + 4, delka);
            prijato->remove(0, konecHlavicek + 4 + delka);
            const TOdpoved odpoved = m_odpovedi.value(cesta, {Http(404, "text/plain", "nic"), 0});
            QPointer<QTcpSocket> hlidane(spojeni);
            QTimer::singleShot(odpoved.zpozdeniMs, this, [this, hlidane, odpoved, cesta] {
                if (!hlidane)
                    return;
                if (odpoved.data.isEmpty()) {
                    hlidane->abort();
                    return;
                }
                hlidane->write(odpoved.data);
                if (!odpoved.proud.isEmpty()) {
                    // Keeps a little ahead of the peer, for as long as it reads.
                    connect(hlidane, &QTcpSocket::bytesWritten, hlidane,
                            [this, hlidane, cesta, proud = odpoved.proud] {
                                if (hlidane->bytesToWrite() < 4 * proud.size()) {
                                    hlidane->write(proud);
                                    m_odeslano[cesta] += proud.size();
                                }
                            });
                    hlidane->write(odpoved.proud);
                    m_odeslano[cesta] += odpoved.proud.size();
                    return;
                }
                hlidane->flush();
                if (!odpoved.drzet)
                    hlidane->disconnectFromHost();
            });
        });
    }

    QTcpServer m_server;
    QHash<QByteArray, TOdpoved> m_odpovedi;
    QList<QByteArray> m_cesty;
    QHash<QByteArray, QByteArray> m_tela;
    QHash<QByteArray, QList<QByteArray>> m_hlavicky;
    QHash<QByteArray, qint64> m_odeslano;
    int m_spojeni = 0;
};
