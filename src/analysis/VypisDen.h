#pragma once

#include "Dokument.h"

#include <QString>
#include <QStringList>

struct TRelace;

extern const QString kTextChybaNacitaniSouboru; // "Chyba při načítání souboru!"

struct TVysledekVypisu
{
    int pocet = 0;      // the count stored in the day file (0 when absent or not yet read)
    bool chyba = false; // the day file could not be read whole; what was appended stays
    QString podrobnosti;
};

// Appends the formatted text of one day of the active diary to `dokument`: all experiences,
// or only the one named `nazev` (exact comparison). The document is not cleared first.
TVysledekVypisu VypisDen(TDokument& dokument, const TRelace& relace, const QString& kmen,
                         const QString& nazev = {});

// Names of the day's experiences in file order; empty when the file is missing or unreadable.
// Unlike opening the day for writing, reading never changes or deletes the file.
QStringList ZazitkyDne(const TRelace& relace, const QString& kmen);
