#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <span>

// PC1 with a 128-bit key; each cipher byte is written as two letters "a" to "p", so cipher
// text fits into INI keys, section names and file names. Empty key or empty text pass
// through unchanged. Texts count up to their first zero byte.

constexpr qsizetype kPc1MaxOtevrenyText = 16500; // bytes that one enciphered value may hold

// Throws VesnorChyba when the text is longer than kPc1MaxOtevrenyText bytes.
QByteArray Pc1Sifruj(const QByteArray& klic, const QByteArray& text);
QByteArray Pc1Desifruj(const QByteArray& klic, const QByteArray& sifra);

// The same on texts, through their Windows-1250 bytes.
QString Pc1Sifruj(const QString& klic, const QString& text);
QString Pc1Desifruj(const QString& klic, QStringView sifra);
// Many values with one key, each result as Pc1Sifruj / Pc1Desifruj gives it, in the given
// order (a text too long throws as there); several times faster than one by one when there
// are more than a few.
QStringList Pc1SifrujVice(const QString& klic, const QStringList& texty);
QStringList Pc1DesifrujVice(const QString& klic, std::span<const QStringView> sifry);

// One value for Pc1DesifrujDoZnaku: its cipher letters as the bytes of a Windows-1250 file, and
// room for its characters (at least half as many as there are letters, one with no key).
struct TSifraDoZnaku
{
    const char* pismena = nullptr;
    qsizetype delka = 0;
    char16_t* vystup = nullptr;
    qsizetype znaku = 0; // set: characters written
};
// Many values with one key, eight side by side, straight from the file's bytes into characters:
// each result is what Pc1Desifruj gives for the text of those bytes, without a string made.
void Pc1DesifrujDoZnaku(const QString& klic, std::span<TSifraDoZnaku> sifry);
// The same into texts: one value, or many with each result straight into `cile[i]`.
QString Pc1Desifruj1250(const QString& klic, QByteArrayView sifra);
void Pc1DesifrujVice1250(const QString& klic, std::span<const QByteArrayView> sifry,
                         std::span<QString* const> cile);
