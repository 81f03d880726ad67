#include "Podpis.h"

#include <QFile>
#include <QSaveFile>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace vesnorweb {

namespace {
constexpr std::size_t kDelkaKlice = 32;

struct TUvolniKlic
{
    void operator()(EVP_PKEY* klic) const { EVP_PKEY_free(klic); }
};
struct TUvolniKontext
{
    void operator()(EVP_MD_CTX* kontext) const { EVP_MD_CTX_free(kontext); }
};
struct TUvolniBio
{
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using TKlic = std::unique_ptr<EVP_PKEY, TUvolniKlic>;
using TKontext = std::unique_ptr<EVP_MD_CTX, TUvolniKontext>;
using TBio = std::unique_ptr<BIO, TUvolniBio>;

[[noreturn]] void Chyba(const QString& text)
{
    throw TChybaPodpisu(text.toStdString());
}

QByteArray CtiSoubor(const QString& nazev)
{
    QFile soubor(nazev);
    if (!soubor.open(QIODevice::ReadOnly))
        Chyba(QStringLiteral("Soubor %1 nelze otevřít: %2").arg(nazev, soubor.errorString()));
    return soubor.readAll();
}

TKlic NactiSoukromyKlic(const QString& souborKlice)
{
    const QByteArray pem = CtiSoubor(souborKlice);
    TBio bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
    TKlic klic(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    if (!klic || EVP_PKEY_get_id(klic.get()) != EVP_PKEY_ED25519)
        Chyba(QStringLiteral("Soubor %1 neobsahuje soukromý klíč Ed25519.").arg(souborKlice));
    return klic;
}

QString VerejnyZKlice(EVP_PKEY* klic)
{
    QByteArray surovy(kDelkaKlice, Qt::Uninitialized);
    std::size_t delka = kDelkaKlice;
    if (EVP_PKEY_get_raw_public_key(klic, reinterpret_cast<unsigned char*>(surovy.data()), &delka) != 1 ||
        delka != kDelkaKlice)
        Chyba(QStringLiteral("Veřejný klíč nelze získat."));
    return QString::fromLatin1(surovy.toBase64());
}
} // namespace

QString VytvorKlice(const QString& souborKlice)
{
    TKlic klic(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
    if (!klic)
        Chyba(QStringLiteral("Klíč nelze vytvořit."));
    TBio bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), klic.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        Chyba(QStringLiteral("Klíč nelze zapsat."));
    char* data = nullptr;
    const long delka = BIO_get_mem_data(bio.get(), &data);

    QFile soubor(souborKlice);
    // Never over an existing key: losing it would orphan every installed program.
    if (!soubor.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        Chyba(QStringLiteral("Soubor %1 nelze vytvořit (už existuje?): %2")
                  .arg(souborKlice, soubor.errorString()));
    soubor.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (soubor.write(data, delka) != delka || !soubor.flush()) {
        soubor.remove();
        Chyba(QStringLiteral("Klíč nelze zapsat do %1.").arg(souborKlice));
    }
    soubor.close();
    return VerejnyZKlice(klic.get());
}

QString VerejnyKlic(const QString& souborKlice)
{
    return VerejnyZKlice(NactiSoukromyKlic(souborKlice).get());
}

QString PodepisSoubor(const QString& souborKlice, const QString& soubor)
{
    const TKlic klic = NactiSoukromyKlic(souborKlice);
    const QByteArray data = CtiSoubor(soubor);
    TKontext kontext(EVP_MD_CTX_new());
    QByteArray podpis(kDelkaPodpisu, Qt::Uninitialized);
    std::size_t delka = kDelkaPodpisu;
    if (!kontext || EVP_DigestSignInit(kontext.get(), nullptr, nullptr, nullptr, klic.get()) != 1 ||
        EVP_DigestSign(kontext.get(), reinterpret_cast<unsigned char*>(podpis.data()), &delka,
                       reinterpret_cast<const unsigned char*>(data.constData()),
                       std::size_t(data.size())) != 1 ||
        delka != kDelkaPodpisu)
        Chyba(QStringLiteral("Soubor %1 nelze podepsat.").arg(soubor));

    const QString nazevPodpisu = soubor + QStringLiteral(".sig");
    QSaveFile vystup(nazevPodpisu);
    if (!vystup.open(QIODevice::WriteOnly) || vystup.write(podpis) != podpis.size() || !vystup.commit())
        Chyba(QStringLiteral("Podpis nelze zapsat do %1: %2").arg(nazevPodpisu, vystup.errorString()));
    return nazevPodpisu;
}

bool PodpisPlati(const QString& verejnyKlicBase64, const QByteArray& data, const QByteArray& podpis)
{
    const auto dekodovany = QByteArray::fromBase64Encoding(verejnyKlicBase64.trimmed().toLatin1(),
                                                           QByteArray::AbortOnBase64DecodingErrors);
    if (!dekodovany || dekodovany.decoded.size() != qsizetype(kDelkaKlice) || podpis.size() != kDelkaPodpisu)
        return false;
    TKlic klic(EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(dekodovany.decoded.constData()),
        kDelkaKlice));
    TKontext kontext(EVP_MD_CTX_new());
    if (!klic || !kontext || EVP_DigestVerifyInit(kontext.get(), nullptr, nullptr, nullptr, klic.get()) != 1)
        return false;
    return EVP_DigestVerify(kontext.get(), reinterpret_cast<const unsigned char*>(podpis.constData()),
                            std::size_t(podpis.size()),
                            reinterpret_cast<const unsigned char*>(data.constData()),
                            std::size_t(data.size())) == 1;
}

} // namespace vesnorweb
