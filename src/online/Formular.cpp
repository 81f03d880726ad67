/*
 * Collects form fields as encoded bytes and joins them into a multipart body; Telo and TypObsahu
 * must come from the same object, because both carry its boundary.
 */
#include "online/Formular.h"

#include "storage/Text1250.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

TFormular::TFormular()
{
    // A random boundary that no Windows-1250 value is likely to hold; checked when built anyway.
    QByteArray nahodne(16, '\0');
    for (char& bajt : nahodne)
        bajt = static_cast<char>(QRandomGenerator::global()->bounded(256));
    // Hexadecimal keeps the boundary plain ASCII: 16 random bytes become 32 digits after the
    // prefix.
    m_hranice = QByteArrayLiteral("----VesnorHranice") + nahodne.toHex();
}

void TFormular::Pridej(const QString& nazev, const QString& hodnota)
{
    // Encoding runs before the field is added, so a value that throws leaves the form unchanged.
    m_pole.emplace_back(nazev, KodujText1250(hodnota));
}

QByteArray TFormular::Telo() const
{
    QByteArray telo;
    for (const auto& [nazev, hodnota] : m_pole) {
        telo += "--" + m_hranice + "\r\n";
        telo += "Content-Disposition: form-data; name=\"" + nazev.toLatin1() + "\"\r\n";
        telo += "Content-Type: text/plain; charset=windows-1250\r\n\r\n";
        telo += hodnota + "\r\n";
    }
    // The two hyphens after the last boundary mark the end of the whole body.
    telo += "--" + m_hranice + "--\r\n";
    return telo;
}

QByteArray TFormular::TypObsahu() const
{
    return QByteArrayLiteral("multipart/form-data; boundary=") + m_hranice;
}

QString Md5Hex(const QString& text)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(KodujText1250(text), QCryptographicHash::Md5).toHex());
}
