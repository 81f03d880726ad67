#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace vesnorweb {

// Signing of the installers that the update host serves. Ed25519: a detached signature of the
// whole file, the raw 64 bytes in "<file>.sig". The program trusts one public key, written in its
// installation settings as the base64 text of the 32 raw key bytes.

class TChybaPodpisu : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
    QString text() const { return QString::fromUtf8(what()); }
};

inline constexpr int kDelkaPodpisu = 64;

// Creates a new key pair; the private key goes into a new file (PKCS#8 PEM, readable by the owner
// only), which must not exist yet. Returns the public key in base64.
QString VytvorKlice(const QString& souborKlice);

// Base64 of the 32 raw public key bytes of a private key file.
QString VerejnyKlic(const QString& souborKlice);

// Signs a file and writes "<soubor>.sig"; returns the name of the signature file.
QString PodepisSoubor(const QString& souborKlice, const QString& soubor);

// Checks raw signature bytes of data against a base64 public key; false for any malformed input.
bool PodpisPlati(const QString& verejnyKlicBase64, const QByteArray& data, const QByteArray& podpis);

} // namespace vesnorweb
