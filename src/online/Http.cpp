/*
 * Turns Qt's asynchronous network reply into a blocking call and decodes text replies into lines.
 * A local event loop runs until the reply finishes, while timers and the body writer may abort it
 * early. Each of those sets its own flag first, and the flags, the network error and the HTTP
 * status together decide the result afterwards.
 */
#include "online/Http.h"

#include "storage/Text1250.h"

#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// The cancel check is a timer in the same event loop, so zrusit runs on the thread that made the
// request, about ten times a second.
constexpr std::chrono::milliseconds kKontrolaZruseni{100};
constexpr std::chrono::milliseconds kNejdelsiTicho{30000};

// Errors behind which a whole HTTP reply with a status stands (4xx and 5xx).
bool ChybaStavu(QNetworkReply::NetworkError chyba)
{
    // Qt reports a 404 or a 500 as an error although the server answered in full. These ranges let
    // such replies count as complete, unlike a lost connection.
    return chyba == QNetworkReply::NoError ||
           (chyba >= QNetworkReply::ContentAccessDenied && chyba <= QNetworkReply::UnknownContentError) ||
           (chyba >= QNetworkReply::InternalServerError && chyba <= QNetworkReply::UnknownServerError);
}

} // namespace

TOdpovedHttp ProvedPozadavek(QNetworkAccessManager& sit, const TPozadavekHttp& pozadavek,
                             std::chrono::milliseconds limit, const std::function<bool()>& zrusit,
                             QIODevice* cil)
{
    TOdpovedHttp odpoved;
    QNetworkRequest pozadavekSite(pozadavek.adresa);
    // Same origin means the same scheme, host and port, so a redirect that changes one of them is
    // not followed.
    pozadavekSite.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                               QNetworkRequest::SameOriginRedirectPolicy);
    // Bypasses any cache, so the answer comes from the server itself.
    pozadavekSite.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    // A transfer that stalls ends early; a long download that keeps moving may use the whole limit.
    pozadavekSite.setTransferTimeout(static_cast<int>(std::min(limit, kNejdelsiTicho).count()));
    if (!pozadavek.typObsahu.isEmpty())
        pozadavekSite.setHeader(QNetworkRequest::ContentTypeHeader, pozadavek.typObsahu);

    std::unique_ptr<QNetworkReply> reply(
        sit.sendCustomRequest(pozadavekSite, pozadavek.metoda, pozadavek.telo));
    QEventLoop smycka;
    bool vyprselo = false;
    bool zruseno = false;
    bool zapisSelhal = false;
    // abort() makes the reply emit finished too, so the deadline, a cancel and a failed write all
    // leave the loop through this connection.
    QObject::connect(reply.get(), &QNetworkReply::finished, &smycka, &QEventLoop::quit);
    if (cil) {
        QObject::connect(reply.get(), &QNetworkReply::readyRead, &smycka, [&] {
            const QByteArray kus = reply->readAll();
            if (cil->write(kus) != kus.size()) {
                // The flag is set before abort(), because the reply then reports a plain cancel
                // and the code below needs the real cause.
                zapisSelhal = true;
                reply->abort();
            }
        });
    }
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
    // A reply that finished before the connection was made would never quit the loop, so waiting
    // is skipped for it.
    if (!reply->isFinished())
        smycka.exec();
    konec.stop();
    hlidac.stop();

    const QVariant stav = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError chyba = reply->error();
    // Bytes not yet taken by readyRead are drained here. An empty rest writes 0 of 0 bytes and
    // passes; a short write just sets the flag, as there is no transfer left to abort.
    if (cil && !zapisSelhal) {
        const QByteArray kus = reply->readAll();
        if (cil->write(kus) != kus.size())
            zapisSelhal = true;
    } else if (!cil) {
        odpoved.telo = reply->readAll();
    }
    odpoved.typObsahu = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    // The order ranks the causes: deadline, then cancel, then failed write. A cancel that no flag
    // explains is put down to the stall timeout and reported as a late server.
    if (vyprselo || (chyba == QNetworkReply::OperationCanceledError && !zruseno && !zapisSelhal)) {
        odpoved.chyba = QStringLiteral("Server neodpověděl včas (do %1 s).").arg(limit.count() / 1000);
    } else if (zruseno) {
        odpoved.chyba = QStringLiteral("Přenos byl přerušen.");
    } else if (zapisSelhal) {
        // A status alone is not enough: a connection lost in the middle of a 200 body has one, but
        // its error lies outside the accepted ranges. A 404 passes this test, ends with dokonceno
        // true and gets its message below.
        odpoved.chyba = QStringLiteral("Stažený soubor nelze zapsat.");
    } else if (!stav.isValid() || !ChybaStavu(chyba)) {
        odpoved.chyba = QStringLiteral("Spojení se serverem se nezdařilo (%1).").arg(reply->errorString());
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
    QString text;
    if (kUtf8.match(QString::fromLatin1(typObsahu)).hasMatch())
        text = QString::fromUtf8(telo);
    else
        text = DekodujText1250(telo);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // "a\r\nb\n" splits into "a", "b" and an empty string, which is dropped to leave two lines. An
    // empty body gives an empty list, and just one trailing empty line is removed.
    QStringList radky = text.split(QLatin1Char('\n'));
    // A line end after the last line opens no further line.
    if (!radky.isEmpty() && radky.constLast().isEmpty())
        radky.removeLast();
    return radky;
}

QUrl AdresaNaHostiteli(const QString& hostitel, const QString& cesta)
{
    QString zaklad = hostitel.trimmed();
    // The path brings its own leading slash, so the closing ones are cut to avoid doubling it.
    while (zaklad.endsWith(QLatin1Char('/')))
        zaklad.chop(1);
    return QUrl(zaklad + cesta);
}
