#pragma once

#include <QByteArray>
#include <QString>

#include <array>

// Every text in our files is Windows-1250; these are the only places where it is converted.

// Normalises to NFC, then encodes. Throws VesnorChyba naming the first character that
// Windows-1250 cannot hold; nothing is ever replaced by a substitute.
QByteArray KodujText1250(const QString& text);

// Whether normalising to NFC leaves the text as it is (cheap for the usual texts).
bool JeVNfc(const QString& text);

// The character of every Windows-1250 byte.
const std::array<char16_t, 256>& ZnakyText1250();

// Decodes Windows-1250 bytes (all 256 values map to a character and back).
QString DekodujText1250(const QByteArray& bajty);
QString DekodujText1250(QByteArrayView bajty);

// Text of a file on disk: Windows-1250, or UTF-8 when it starts with a UTF-8 byte-order mark
// (a file saved by hand in an editor) and is valid UTF-8.
QString DekodujSoubor(const QByteArray& bajty);
