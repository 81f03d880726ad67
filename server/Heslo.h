#pragma once

#include <QByteArray>
#include <QString>

namespace vesnorweb {

// Accounts keep a slow salted hash of what the program sends (the MD5 hex of the password),
// never the password nor the bare MD5. Stored form: "pbkdf2-sha256$<iterations>$<salt>$<hash>"
// with base64 salt and hash, so the cost can be raised later without breaking old accounts.

inline constexpr int kVychoziIterace = 600000;

QString HashHesla(const QByteArray& tajemstvi, int iterace = kVychoziIterace);

// False also for a stored value in an unknown form.
bool HesloOdpovida(const QByteArray& tajemstvi, const QString& ulozeny);

} // namespace vesnorweb
