#include "online/Podpis.h"

#include <QFile>

#include <openssl/evp.h>
#include <sodium.h>

#include <memory>

namespace {

constexpr int kDelkaKlice = 32;
constexpr int kDelkaPodpisu = 64;
constexpr qint64 kVelikostKusu = 64 * 1024;

// The order of the group, little-endian.
constexpr unsigned char kRadGrupy[32] = {0xed, 0xd3, 0xf5, 0x5c, 0x1a, 0x63, 0x12, 0x58, 0xd6, 0x9c, 0xf7,
                                         0xa2, 0xde, 0xf9, 0xde, 0x14, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                         0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10};

// Whether the little-endian scalar is below the group order (only such an S is accepted).
bool SkalarKanonicky(const unsigned char* skalar)
{
    for (int i = 31; i >= 0; --i) {
        if (skalar[i] != kRadGrupy[i])
            return skalar[i] < kRadGrupy[i];
    }
    return false;
}

} // namespace

bool OverPodpis(const QString& verejnyKlicBase64, const QByteArray& data, const QByteArray& podpis)
{
    const auto klic = QByteArray::fromBase64Encoding(verejnyKlicBase64.trimmed().toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    // The sizes are tested before OpenSSL gets raw pointers, as it reads 32 bytes from the key
    // pointer.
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
    // Ed25519 does its own hashing, so the digest argument must stay null.
    if (!kontext || EVP_DigestVerifyInit(kontext.get(), nullptr, nullptr, nullptr, verejny.get()) != 1)
        return false;
    // Ed25519 is verified in one call over the whole data, not in pieces. The result is compared
    // with 1 because a negative error code would otherwise convert to true.
    return EVP_DigestVerify(kontext.get(), reinterpret_cast<const unsigned char*>(podpis.constData()),
                            static_cast<size_t>(podpis.size()),
                            reinterpret_cast<const unsigned char*>(data.constData()),
                            static_cast<size_t>(data.size())) == 1;
}

bool SouborPodepsan(const QString& verejnyKlicBase64, const QString& soubor, const QByteArray& podpis)
{
    if (verejnyKlicBase64.trimmed().isEmpty() || sodium_init() < 0)
        return false;
    const auto klic = QByteArray::fromBase64Encoding(verejnyKlicBase64.trimmed().toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    if (!klic || klic.decoded.size() != kDelkaKlice || podpis.size() != kDelkaPodpisu)
        return false;
    const auto* a = reinterpret_cast<const unsigned char*>(klic.decoded.constData());
    const auto* r = reinterpret_cast<const unsigned char*>(podpis.constData());
    const unsigned char* s = r + 32;
    // The check of RFC 8032 without the message in memory: S below the group order, A a point of
    // the main subgroup, k = SHA-512(R || A || file) taken in pieces, and R == [S]B - [k]A.
    if (!SkalarKanonicky(s) || crypto_core_ed25519_is_valid_point(a) != 1)
        return false;
    QFile f(soubor);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    crypto_hash_sha512_state otisk;
    crypto_hash_sha512_init(&otisk);
    crypto_hash_sha512_update(&otisk, r, 32);
    crypto_hash_sha512_update(&otisk, a, 32);
    QByteArray kus(kVelikostKusu, Qt::Uninitialized);
    for (;;) {
        const qint64 precteno = f.read(kus.data(), kus.size());
        if (precteno < 0)
            return false;
        if (precteno == 0)
            break;
        crypto_hash_sha512_update(&otisk, reinterpret_cast<const unsigned char*>(kus.constData()),
                                  static_cast<unsigned long long>(precteno));
    }
    unsigned char h[crypto_hash_sha512_BYTES];
    crypto_hash_sha512_final(&otisk, h);
    unsigned char k[crypto_core_ed25519_SCALARBYTES];
    crypto_core_ed25519_scalar_reduce(k, h);
    unsigned char sb[crypto_core_ed25519_BYTES];
    unsigned char ka[crypto_core_ed25519_BYTES];
    unsigned char rr[crypto_core_ed25519_BYTES];
    if (crypto_scalarmult_ed25519_base_noclamp(sb, s) != 0 ||
        crypto_scalarmult_ed25519_noclamp(ka, k, a) != 0 || crypto_core_ed25519_sub(rr, sb, ka) != 0)
        return false;
    return sodium_memcmp(rr, r, crypto_core_ed25519_BYTES) == 0;
}
