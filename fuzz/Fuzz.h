#pragma once

// Shared pieces of the fuzz targets: a folder of their own for readers that take files, and
// the rule that a reader may refuse bad bytes only with VesnorChyba.

#include "storage/VesnorChyba.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

// A temporary folder for the whole run of one target.
inline const QString& FuzzSlozka()
{
    static QTemporaryDir slozka;
    if (!slozka.isValid())
        std::abort();
    static const QString cesta = slozka.path() + QLatin1Char('/');
    return cesta;
}

inline void FuzzZapis(const QString& cesta, const QByteArray& obsah)
{
    QDir().mkpath(QFileInfo(cesta).path());
    QFile soubor(cesta);
    if (!soubor.open(QIODevice::WriteOnly | QIODevice::Truncate) || soubor.write(obsah) != obsah.size())
        std::abort();
}

inline QByteArray FuzzBajty(const uint8_t* data, size_t velikost)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(velikost));
}

// A property the reader promised does not hold: libFuzzer keeps the input.
#define FUZZ_OVER(podminka)                                                                                  \
    do {                                                                                                     \
        if (!(podminka)) {                                                                                   \
            std::fprintf(stderr, "Neplatí: %s (%s:%d)\n", #podminka, __FILE__, __LINE__);                    \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)
