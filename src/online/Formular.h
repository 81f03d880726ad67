#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

// A multipart/form-data body whose values are Windows-1250 text, fields in the order added.
class TFormular
{
public:
    TFormular();
    // Throws VesnorChyba (kind Kodovani) when the value holds a character Windows-1250 lacks.
    void Pridej(const QString& nazev, const QString& hodnota);

    QByteArray Telo() const;
    QByteArray TypObsahu() const; // "multipart/form-data; boundary=…"
    const std::vector<std::pair<QString, QByteArray>>& Pole() const { return m_pole; }

private:
    QByteArray m_hranice;
    std::vector<std::pair<QString, QByteArray>> m_pole;
};

// The MD5 digest of the text's Windows-1250 bytes as 32 lower-case hexadecimal digits.
QString Md5Hex(const QString& text);
