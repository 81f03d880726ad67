#include "online/Podpis.h"

#include <QFile>

#include <openssl/evp.h>

#include <memory>

namespace {

constexpr int kDelkaKlice = 32;
constexpr int kDelkaPodpisu = 64;

} // namespace

bool OverPodpis(const QString& verejnyKlicBase64, const QByteArray& data, const QByteArray& podpis)
{
    const auto klic = QByteArray::fromBase64Encoding(verejnyKlicBase64.trimmed().toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    if (!klic || klic.decoded.size() != kDelkaKlice || podpis.size() != kDelkaPodpisu)
        return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> verejny(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char*>(klic.decoded.constData()),
                                    kDelkaKlice),
        &EVP_PKEY_free);
    if (!verejny)
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> kontext(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!kontext || EVP_DigestVerifyInit(kontext.get(), nullptr, nullptr, nullptr, verejny.get()) != 1)
        return false;
    return EVP_DigestVerify(kontext.get(), reinterpret_cast<const unsigned char*>(podpis.constData()),
                            static_cast<size_t>(podpis.size()),
                            reinterpret_cast<const unsigned char*>(data.constData()),
                            static_cast<size_t>(data.size())) == 1;
}

bool SouborPodepsan(const QString& verejnyKlicBase64, const QString& soubor, const QByteArray& podpis)
{
    if (verejnyKlicBase64.trimmed().isEmpty())
        return false;
    QFile f(soubor);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    if (f.size() == 0)
        return OverPodpis(verejnyKlicBase64, QByteArray(), podpis);
    // libcrypto checks an Ed25519 signature only over the whole message at once, so the file is mapped
    // rather than read: its pages come from the file as the check reaches them and are never copied
    // into memory of the program's own.
    uchar* mapa = f.map(0, f.size());
    if (!mapa)
        return false;
    const bool platny = OverPodpis(
        verejnyKlicBase64, QByteArray::fromRawData(reinterpret_cast<const char*>(mapa), f.size()), podpis);
    f.unmap(mapa);
    return platny;
}
