#pragma once

// A small Hunspell dictionary written by the test, so spell check tests do not depend on the
// dictionaries installed on the machine.

#include "ProgramovaSlozka.h"

#include <QStringEncoder>
#include <QStringList>

inline void ZapisSlovnikPravopisu(const QString& slozka, const QString& jazyk, const QStringList& slova,
                                  const QByteArray& kodovani = "UTF-8")
{
    const QByteArray aff = "SET " + kodovani + "\nTRY aáeoikčlsnpzž\n";
    QByteArray dic = QByteArray::number(slova.size()) + '\n';
    QStringEncoder koder(QByteArray(kodovani).replace("ISO8859", "ISO-8859").constData());
    for (const QString& slovo : slova)
        dic += QByteArray(koder.encode(slovo)) + '\n';
    TProgramovaSlozka::Zapis(slozka + QLatin1Char('/') + jazyk + QStringLiteral(".aff"), aff);
    TProgramovaSlozka::Zapis(slozka + QLatin1Char('/') + jazyk + QStringLiteral(".dic"), dic);
}
