#include "Heslo.h"

#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace vesnorweb {

namespace {
constexpr int kDelkaSoli = 16;
constexpr int kDelkaHashe = 32;
const QString kPredpona = QStringLiteral("pbkdf2-sha256");

QByteArray Pbkdf2(const QByteArray& tajemstvi, const QByteArray& sul, int iterace)
{
    QByteArray vysledek(kDelkaHashe, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(tajemstvi.constData(), int(tajemstvi.size()),
                          reinterpret_cast<const unsigned char*>(sul.constData()), int(sul.size()), iterace,
                          EVP_sha256(), kDelkaHashe, reinterpret_cast<unsigned char*>(vysledek.data())) != 1)
        throw std::runtime_error("PBKDF2 selhalo");
    return vysledek;
}
} // namespace

QString HashHesla(const QByteArray& tajemstvi, int iterace)
{
    QByteArray sul(kDelkaSoli, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(sul.data()), kDelkaSoli) != 1)
        throw std::runtime_error("Nelze získat náhodná data");
    return QStringList{kPredpona, QString::number(iterace), QString::fromLatin1(sul.toBase64()),
                       QString::fromLatin1(Pbkdf2(tajemstvi, sul, iterace).toBase64())}
        .join(QLatin1Char('$'));
}

bool HesloOdpovida(const QByteArray& tajemstvi, const QString& ulozeny)
{
    const QStringList casti = ulozeny.split(QLatin1Char('$'));
    if (casti.size() != 4 || casti[0] != kPredpona)
        return false;
    bool cislo = false;
    const int iterace = casti[1].toInt(&cislo);
    if (!cislo || iterace < 1)
        return false;
    const QByteArray sul = QByteArray::fromBase64(casti[2].toLatin1());
    const QByteArray ocekavany = QByteArray::fromBase64(casti[3].toLatin1());
    if (sul.isEmpty() || ocekavany.size() != kDelkaHashe)
        return false;
    const QByteArray spocteny = Pbkdf2(tajemstvi, sul, iterace);
    return CRYPTO_memcmp(spocteny.constData(), ocekavany.constData(), kDelkaHashe) == 0;
}

} // namespace vesnorweb
