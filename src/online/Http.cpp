#include "online/Http.h"

#include "storage/Text1250.h"

#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

constexpr std::chrono::milliseconds kKontrolaZruseni{100};
constexpr std::chrono::milliseconds kNejdelsiTicho{30000};
constexpr qsizetype kNejvyseHlavicek = 64 * 1024;

// Errors behind which a whole HTTP reply with a status stands (4xx and 5xx).
bool ChybaStavu(QNetworkReply::NetworkError chyba)
{
    return (chyba >= QNetworkReply::ContentAccessDenied && chyba <= QNetworkReply::UnknownContentError) ||
           (chyba >= QNetworkReply::InternalServerError && chyba <= QNetworkReply::UnknownServerError);
}

QString TextLimitu(qint64 bajtu)
{
    return bajtu >= 1024 * 1024 ? QStringLiteral("%1 MB").arg(bajtu / (1024 * 1024))
           : bajtu >= 1024      ? QStringLiteral("%1 kB").arg(bajtu / 1024)
                                : QStringLiteral("%1 B").arg(bajtu);
}

QString ChybaCasu(std::chrono::milliseconds limit)
{
    return QStringLiteral("Server neodpověděl včas (do %1 s).").arg(limit.count() / 1000);
}

QString ChybaVelikosti(qint64 limit)
{
    return QStringLiteral("Odpověď serveru je větší, než program přijme (%1).").arg(TextLimitu(limit));
}

QString ChybaSpojeni(const QString& duvod)
{
    return QStringLiteral("Spojení se serverem se nezdařilo (%1).").arg(duvod);
}

// An HTTP/1.1 reply read as its bytes come: status, headers, then a body by Content-Length, in
// chunks, or up to the close of the connection.
class TCteniOdpovedi
{
public:
    explicit TCteniOdpovedi(qint64 limit) : m_limit(limit) {}

    // False once the reply is broken or too large (Chyba says why).
    bool Pridej(const QByteArray& data)
    {
        m_prijato += data;
        if (!m_hlavicky && !CtiHlavicky())
            return false;
        return !m_hlavicky || CtiTelo();
    }
    // The connection closed; whether the reply was whole.
    bool Konec()
    {
        if (!m_hotovo && m_hlavicky && m_delka < 0 && !m_chunked) {
            m_telo += m_prijato;
            m_prijato.clear();
            if (m_telo.size() > m_limit)
                return Selhani(ChybaVelikosti(m_limit), true);
            m_hotovo = true;
        }
        if (!m_hotovo && m_chyba.isEmpty())
            m_chyba = ChybaSpojeni(m_hlavicky ? QStringLiteral("odpověď je neúplná")
                                              : QStringLiteral("server spojení ukončil bez odpovědi"));
        return m_hotovo;
    }

    bool Hotovo() const { return m_hotovo; }
    bool PrilisVelka() const { return m_prilisVelka; }
    const QString& Chyba() const { return m_chyba; }
    int Stav() const { return m_stav; }
    QByteArray& Telo() { return m_telo; }
    const QByteArray& TypObsahu() const { return m_typObsahu; }

private:
    bool Selhani(const QString& chyba, bool prilisVelka = false)
    {
        m_chyba = chyba;
        m_prilisVelka = prilisVelka;
        return false;
    }

    bool CtiHlavicky()
    {
        for (;;) {
            const qsizetype konec = m_prijato.indexOf("\r\n\r\n");
            if (konec < 0)
                return m_prijato.size() <= kNejvyseHlavicek ||
                       Selhani(ChybaSpojeni(QStringLiteral("hlavička odpovědi je příliš dlouhá")));
            if (konec > kNejvyseHlavicek)
                return Selhani(ChybaSpojeni(QStringLiteral("hlavička odpovědi je příliš dlouhá")));
            const QList<QByteArray> radky = m_prijato.left(konec).split('\n');
            m_prijato.remove(0, konec + 4);
            const QByteArray stavovy = radky.first().trimmed();
            bool ok = false;
            const int stav = stavovy.mid(9, 3).toInt(&ok);
            if (!stavovy.startsWith("HTTP/1.") || stavovy.size() < 12 || !ok || stav < 100 || stav > 999)
                return Selhani(ChybaSpojeni(QStringLiteral("odpověď není HTTP")));
            if (stav < 200)
                continue; // an interim reply; the real one follows
            m_stav = stav;
            for (qsizetype i = 1; i < radky.size(); ++i) {
                const QByteArray& radek = radky.at(i);
                const qsizetype dvojtecka = radek.indexOf(':');
                if (dvojtecka <= 0)
                    return Selhani(ChybaSpojeni(QStringLiteral("chybná hlavička odpovědi")));
                const QByteArray nazev = radek.left(dvojtecka).trimmed().toLower();
                const QByteArray hodnota = radek.mid(dvojtecka + 1).trimmed();
                if (nazev == "content-length") {
                    const qint64 delka = hodnota.toLongLong(&ok);
                    if (!ok || delka < 0 || (m_delka >= 0 && m_delka != delka))
                        return Selhani(ChybaSpojeni(QStringLiteral("chybná délka odpovědi")));
                    m_delka = delka;
                } else if (nazev == "transfer-encoding") {
                    if (hodnota.toLower() != "chunked")
                        return Selhani(ChybaSpojeni(QStringLiteral("neznámé kódování přenosu")));
                    m_chunked = true;
                } else if (nazev == "content-encoding") {
                    if (!hodnota.isEmpty() && hodnota.toLower() != "identity")
                        return Selhani(ChybaSpojeni(QStringLiteral("neznámé kódování obsahu")));
                } else if (nazev == "content-type") {
                    m_typObsahu = hodnota;
                }
            }
            if (m_chunked)
                m_delka = -1;
            if (m_delka > m_limit)
                return Selhani(ChybaVelikosti(m_limit), true);
            m_hlavicky = true;
            if (m_stav == 204 || m_stav == 304)
                m_hotovo = true;
            return true;
        }
    }

    bool CtiTelo()
    {
        if (m_hotovo)
            return true;
        if (m_chunked)
            return CtiKusy();
        if (m_delka >= 0) {
            const qsizetype chybi = m_delka - m_telo.size();
            m_telo += m_prijato.left(chybi);
            m_prijato.remove(0, std::min(chybi, m_prijato.size()));
            m_hotovo = m_telo.size() == m_delka;
            return true;
        }
        m_telo += m_prijato;
        m_prijato.clear();
        return m_telo.size() <= m_limit || Selhani(ChybaVelikosti(m_limit), true);
    }

    bool CtiKusy()
    {
        for (;;) {
            const qsizetype konecRadku = m_prijato.indexOf("\r\n");
            if (konecRadku < 0)
                return m_prijato.size() <= 1024 ||
                       Selhani(ChybaSpojeni(QStringLiteral("chybné kódování přenosu")));
            if (m_posledniKus) {
                // Trailer lines up to an empty one.
                m_prijato.remove(0, konecRadku + 2);
                if (konecRadku == 0) {
                    m_hotovo = true;
                    return true;
                }
                continue;
            }
            QByteArray velikost = m_prijato.left(konecRadku);
            if (const qsizetype strednik = velikost.indexOf(';'); strednik >= 0)
                velikost.truncate(strednik);
            bool ok = false;
            const qint64 delka = velikost.trimmed().toLongLong(&ok, 16);
            if (!ok || delka < 0)
                return Selhani(ChybaSpojeni(QStringLiteral("chybné kódování přenosu")));
            if (m_telo.size() + delka > m_limit)
                return Selhani(ChybaVelikosti(m_limit), true);
            if (delka == 0) {
                m_prijato.remove(0, konecRadku + 2);
                m_posledniKus = true;
                continue;
            }
            if (m_prijato.size() < konecRadku + 2 + delka + 2)
                return true;
            if (m_prijato.mid(konecRadku + 2 + delka, 2) != "\r\n")
                return Selhani(ChybaSpojeni(QStringLiteral("chybné kódování přenosu")));
            m_telo += m_prijato.mid(konecRadku + 2, delka);
            m_prijato.remove(0, konecRadku + 2 + delka + 2);
        }
    }

    qint64 m_limit;
    QByteArray m_prijato;
    bool m_hlavicky = false;
    bool m_hotovo = false;
    bool m_chunked = false;
    bool m_posledniKus = false;
    bool m_prilisVelka = false;
    int m_stav = 0;
    qint64 m_delka = -1;
    QByteArray m_typObsahu;
    QByteArray m_telo;
    QString m_chyba;
};

// A request with a body on a connection of its own, written once and never again: a server that
// closes the connection may have acted on it already, so a broken exchange is a failed request.
TOdpovedHttp OdesliJednou(const TPozadavekHttp& pozadavek, std::chrono::milliseconds limit,
                          const std::function<bool()>& zrusit)
{
    TOdpovedHttp odpoved;
    const QUrl& adresa = pozadavek.adresa;
    const bool sifrovane = adresa.scheme() == QLatin1String("https");
    if ((!sifrovane && adresa.scheme() != QLatin1String("http")) || adresa.host().isEmpty()) {
        odpoved.chyba = ChybaSpojeni(QStringLiteral("neplatná adresa"));
        return odpoved;
    }
    if (sifrovane && !QSslSocket::supportsSsl()) {
        odpoved.chyba = ChybaSpojeni(QStringLiteral("šifrované spojení není k dispozici"));
        return odpoved;
    }

    QByteArray cil = adresa.path(QUrl::FullyEncoded).toLatin1();
    if (cil.isEmpty())
        cil = "/";
    if (adresa.hasQuery())
        cil += '?' + adresa.query(QUrl::FullyEncoded).toLatin1();
    QByteArray zprava = pozadavek.metoda + ' ' + cil + " HTTP/1.1\r\nHost: " +
                        adresa.adjusted(QUrl::RemoveUserInfo).authority(QUrl::FullyEncoded).toLatin1() +
                        "\r\nUser-Agent: Vesnor\r\nConnection: close\r\n";
    if (!pozadavek.typObsahu.isEmpty())
        zprava += "Content-Type: " + pozadavek.typObsahu + "\r\n";
    zprava += "Content-Length: " + QByteArray::number(pozadavek.telo.size()) + "\r\n";
    for (const auto& [nazev, hodnota] : pozadavek.hlavicky)
        zprava += nazev + ": " + hodnota + "\r\n";
    zprava += "\r\n" + pozadavek.telo;

    std::unique_ptr<QTcpSocket> spojeni;
    if (sifrovane)
        spojeni = std::make_unique<QSslSocket>();
    else
        spojeni = std::make_unique<QTcpSocket>();
    TCteniOdpovedi cteni(pozadavek.nejvyseBajtu);
    QEventLoop smycka;
    bool vyprselo = false;
    bool zruseno = false;
    bool konec = false;
    QString chybaSpojeni;
    const auto skonci = [&] {
        konec = true;
        smycka.quit();
    };
    const auto zapis = [&] { spojeni->write(zprava); };
    if (sifrovane)
        QObject::connect(static_cast<QSslSocket*>(spojeni.get()), &QSslSocket::encrypted, &smycka, zapis);
    else
        QObject::connect(spojeni.get(), &QTcpSocket::connected, &smycka, zapis);
    QObject::connect(spojeni.get(), &QTcpSocket::readyRead, &smycka, [&] {
        if (konec)
            return;
        if (!cteni.Pridej(spojeni->readAll()) || cteni.Hotovo())
            skonci();
    });
    QObject::connect(spojeni.get(), &QTcpSocket::disconnected, &smycka, [&] {
        if (konec)
            return;
        cteni.Pridej(spojeni->readAll()) && cteni.Konec();
        skonci();
    });
    QObject::connect(spojeni.get(), &QTcpSocket::errorOccurred, &smycka, [&](QAbstractSocket::SocketError) {
        if (konec)
            return;
        // A close ends a reply that runs to the end of the connection; any other error breaks it.
        if (cteni.Pridej(spojeni->readAll()) && spojeni->error() == QAbstractSocket::RemoteHostClosedError &&
            cteni.Konec()) {
            skonci();
            return;
        }
        chybaSpojeni = spojeni->errorString();
        skonci();
    });
    QTimer casovac;
    casovac.setSingleShot(true);
    QObject::connect(&casovac, &QTimer::timeout, &smycka, [&] {
        vyprselo = true;
        skonci();
    });
    casovac.start(limit);
    QTimer hlidac;
    if (zrusit) {
        QObject::connect(&hlidac, &QTimer::timeout, &smycka, [&] {
            if (zrusit()) {
                zruseno = true;
                skonci();
            }
        });
        hlidac.start(kKontrolaZruseni);
    }
    const quint16 port = static_cast<quint16>(adresa.port(sifrovane ? 443 : 80));
    if (sifrovane)
        static_cast<QSslSocket*>(spojeni.get())->connectToHostEncrypted(adresa.host(), port);
    else
        spojeni->connectToHost(adresa.host(), port);
    if (!konec)
        smycka.exec();
    spojeni->abort();

    if (cteni.Hotovo()) {
        if (cteni.Stav() >= 300 && cteni.Stav() < 400) {
            odpoved.chyba = ChybaSpojeni(QStringLiteral("server odkazuje jinam"));
            return odpoved;
        }
        odpoved.dokonceno = true;
        odpoved.stav = cteni.Stav();
        odpoved.telo = std::move(cteni.Telo());
        odpoved.typObsahu = cteni.TypObsahu();
        if (!odpoved.Uspech())
            odpoved.chyba = QStringLiteral("Server odpověděl chybou HTTP %1.").arg(odpoved.stav);
    } else if (vyprselo) {
        odpoved.chyba = ChybaCasu(limit);
    } else if (zruseno) {
        odpoved.chyba = QStringLiteral("Přenos byl přerušen.");
    } else if (!cteni.Chyba().isEmpty()) {
        odpoved.chyba = cteni.Chyba();
    } else {
        odpoved.chyba =
            ChybaSpojeni(chybaSpojeni.isEmpty() ? QStringLiteral("spojení přerušeno") : chybaSpojeni);
    }
    return odpoved;
}

} // namespace

TOdpovedHttp ProvedPozadavek(QNetworkAccessManager& sit, const TPozadavekHttp& pozadavek,
                             std::chrono::milliseconds limit, const std::function<bool()>& zrusit,
                             QIODevice* cil)
{
    if (pozadavek.metoda != "GET" && !cil)
        return OdesliJednou(pozadavek, limit, zrusit);

    TOdpovedHttp odpoved;
    QNetworkRequest pozadavekSite(pozadavek.adresa);
    pozadavekSite.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                               QNetworkRequest::SameOriginRedirectPolicy);
    pozadavekSite.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // A transfer that stalls ends early; a long download that keeps moving may use the whole limit.
    pozadavekSite.setTransferTimeout(static_cast<int>(std::min(limit, kNejdelsiTicho).count()));
    if (!pozadavek.typObsahu.isEmpty())
        pozadavekSite.setHeader(QNetworkRequest::ContentTypeHeader, pozadavek.typObsahu);
    for (const auto& [nazev, hodnota] : pozadavek.hlavicky)
        pozadavekSite.setRawHeader(nazev, hodnota);
    // Qt's own inflation hands on whatever a broken stream gives, with no error: bodies come as
    // they are, and a compressed one is refused below.
    pozadavekSite.setRawHeader("Accept-Encoding", "identity");

    // A GET carries no body, so no Content-Length either.
    std::unique_ptr<QNetworkReply> reply(
        pozadavek.metoda == "GET" ? sit.get(pozadavekSite)
                                  : sit.sendCustomRequest(pozadavekSite, pozadavek.metoda, pozadavek.telo));
    const qint64 nejvyse = pozadavek.nejvyseBajtu;
    // Kept replies are never buffered beyond their limit; written ones pass through in pieces.
    reply->setReadBufferSize(cil ? 256 * 1024 : nejvyse + 1);
    QEventLoop smycka;
    bool vyprselo = false;
    bool zruseno = false;
    bool zapisSelhal = false;
    bool prilisVelka = false;
    qint64 zapsano = 0;
    QObject::connect(reply.get(), &QNetworkReply::finished, &smycka, &QEventLoop::quit);
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, &smycka,
                     [&](qint64 prijato, qint64 celkem) {
                         if (!prilisVelka && (prijato > nejvyse || celkem > nejvyse)) {
                             prilisVelka = true;
                             reply->abort();
                         }
                     });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &smycka, [&] {
        if (prilisVelka || zapisSelhal)
            return;
        if (!cil) {
            if (reply->bytesAvailable() > nejvyse) {
                prilisVelka = true;
                reply->abort();
            }
            return;
        }
        const QByteArray kus = reply->readAll();
        zapsano += kus.size();
        if (zapsano > nejvyse) {
            prilisVelka = true;
            reply->abort();
        } else if (cil->write(kus) != kus.size()) {
            zapisSelhal = true;
            reply->abort();
        }
    });
    QTimer konec;
    konec.setSingleShot(true);
    QObject::connect(&konec, &QTimer::timeout, &smycka, [&] {
        vyprselo = true;
        reply->abort();
    });
    konec.start(limit);
    QTimer hlidac;
    if (zrusit) {
        QObject::connect(&hlidac, &QTimer::timeout, &smycka, [&] {
            if (zrusit()) {
                zruseno = true;
                reply->abort();
            }
        });
        hlidac.start(kKontrolaZruseni);
    }
    if (!reply->isFinished())
        smycka.exec();
    konec.stop();
    hlidac.stop();

    const QVariant stav = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError chyba = reply->error();
    if (!prilisVelka && !zapisSelhal) {
        const QByteArray kus = reply->readAll();
        if (cil) {
            zapsano += kus.size();
            if (zapsano > nejvyse)
                prilisVelka = true;
            else if (cil->write(kus) != kus.size())
                zapisSelhal = true;
        } else if (kus.size() > nejvyse) {
            prilisVelka = true;
        } else {
            odpoved.telo = kus;
        }
    }
    odpoved.typObsahu = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    const bool stavPrisel = stav.isValid() && stav.toInt() >= 100;
    const QByteArray kodovani = reply->rawHeader("Content-Encoding").trimmed().toLower();
    if (prilisVelka) {
        odpoved.chyba = ChybaVelikosti(nejvyse);
        odpoved.telo.clear();
    } else if (vyprselo || (chyba == QNetworkReply::OperationCanceledError && !zruseno && !zapisSelhal)) {
        odpoved.chyba = ChybaCasu(limit);
    } else if (zruseno) {
        odpoved.chyba = QStringLiteral("Přenos byl přerušen.");
    } else if (zapisSelhal) {
        odpoved.chyba = QStringLiteral("Stažený soubor nelze zapsat.");
    } else if (!kodovani.isEmpty() && kodovani != "identity") {
        odpoved.chyba = ChybaSpojeni(QStringLiteral("neznámé kódování obsahu"));
        odpoved.telo.clear();
    } else if (!stavPrisel ||
               (chyba != QNetworkReply::NoError && !(stav.toInt() >= 400 && ChybaStavu(chyba)))) {
        // Any error of a reply that is not its HTTP status (a broken body, one that fails to
        // inflate, a refused redirect) makes it a failed request, whatever the status said.
        odpoved.chyba = ChybaSpojeni(reply->errorString());
        odpoved.telo.clear();
    } else {
        odpoved.dokonceno = true;
        odpoved.stav = stav.toInt();
        if (!odpoved.Uspech())
            odpoved.chyba = QStringLiteral("Server odpověděl chybou HTTP %1.").arg(odpoved.stav);
    }
    return odpoved;
}

QStringList RadkyOdpovedi(const QByteArray& telo, const QByteArray& typObsahu)
{
    static const QRegularExpression kUtf8(QStringLiteral("charset\\s*=\\s*\"?utf-?8"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString text = kUtf8.match(QString::fromLatin1(typObsahu)).hasMatch() ? QString::fromUtf8(telo)
                                                                                : DekodujText1250(telo);
    // One pass over the text: each line ends at LF, a CR before that LF belongs to the line end.
    QStringList radky;
    qsizetype zacatek = 0;
    for (;;) {
        const qsizetype lf = text.indexOf(QLatin1Char('\n'), zacatek);
        if (lf < 0)
            break;
        const qsizetype konec = lf > zacatek && text.at(lf - 1) == QLatin1Char('\r') ? lf - 1 : lf;
        radky.append(text.mid(zacatek, konec - zacatek));
        zacatek = lf + 1;
    }
    // A line end after the last line opens no further line.
    if (zacatek < text.size())
        radky.append(text.mid(zacatek));
    return radky;
}

QString ZkratTextServeru(const QString& text, qsizetype radku, qsizetype znaku)
{
    qsizetype konec = std::min(text.size(), znaku);
    qsizetype lf = -1;
    for (qsizetype i = 1; i <= radku; ++i) {
        lf = QStringView(text).left(konec).indexOf(QLatin1Char('\n'), lf + 1);
        if (lf < 0)
            break;
        if (i == radku)
            konec = lf;
    }
    if (konec > 0 && konec < text.size() && text.at(konec - 1).isHighSurrogate())
        --konec;
    if (konec == text.size())
        return text;
    // Only blank lines left over are not worth a mark.
    if (QStringView(text).mid(konec).trimmed().isEmpty())
        return text.left(konec);
    return text.left(konec) + QChar(0x2026);
}

QUrl AdresaNaHostiteli(const QString& hostitel, const QString& cesta)
{
    QString zaklad = hostitel.trimmed();
    // The path brings its own leading slash, so the closing ones are cut to avoid doubling it.
    while (zaklad.endsWith(QLatin1Char('/')))
        zaklad.chop(1);
    return QUrl(zaklad + cesta);
}
