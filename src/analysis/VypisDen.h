#pragma once

#include "Dokument.h"

#include "storage/Hlaseni.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct TRelace;

extern const QString kTextChybaNacitaniSouboru; // "Chyba při načítání souboru!"

struct TVysledekVypisu
{
    int pocet = 0; // the count stored in the day file (0 when absent or not yet read)
    // The day file could not be read whole ("Chyba při načítání souboru!", the cause as the
    // detail); what was appended stays.
    std::optional<THlaseni> chyba;
};

// Appends the formatted text of one day of the active diary to `dokument`: all experiences,
// or only the one named `nazev` (exact comparison). The document is not cleared first. With
// `sObrazky` each picture's line also carries the picture (a file that cannot be read leaves the
// line as it is).
TVysledekVypisu VypisDen(TDokument& dokument, const TRelace& relace, const QString& kmen,
                         const QString& nazev = {}, bool sObrazky = false);

// Renders every day of `kmeny` (all experiences) into a document of its own and hands it to
// `vypsany` in that order; false from `vypsany` stops, and is returned. Days are read and
// deciphered in blocks, which is several times faster than one by one.
using TVypsanyDen =
    std::function<bool(const QString& kmen, TDokument& dokument, const TVysledekVypisu& vysledek)>;
bool VypisDny(const TRelace& relace, const QStringList& kmeny, const TVypsanyDen& vypsany,
              bool sObrazky = false);

// The same days written straight into `rtf`, with no document in between: the bytes are those
// of TRtfZapis given VypisDny's documents. `vypsany` hears each day once its text is in `rtf`.
class TRtfZapis;
using TVypsanyDenDoRtf = std::function<bool(const QString& kmen, const TVysledekVypisu& vysledek)>;
bool VypisDnyDoRtf(const TRelace& relace, const QStringList& kmeny, TRtfZapis& rtf,
                   const TVypsanyDenDoRtf& vypsany, bool sObrazky = false);

// Names of the day's experiences in file order; empty when the file is missing or unreadable.
// Unlike opening the day for writing, reading never changes or deletes the file.
QStringList ZazitkyDne(const TRelace& relace, const QString& kmen);
