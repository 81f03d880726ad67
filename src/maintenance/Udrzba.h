#pragma once

#include <QStringList>

struct TRelace;

// Two repairs of the stored days of the active diary. Each takes every day file (SouboryDnu),
// changes its image in memory and writes it back once through the safe
// write path. A file that cannot be read or written ends the command with VesnorChyba naming
// the file and the cause; files before it stay changed, files after it are not touched.

// Genre names of the old numbered genres 0 to 9, as they stand in the old program.
const QStringList& StareZanry();

// The genre list in stored (delimited) form for an old genre number as deciphered from ZANR;
// empty for any text that is no number of the table.
QString ZanryZeStarehoCisla(const QString& cislo);

// Turns the old key ZANR of every experience into the list ZANRY (only where ZANRY is empty)
// and removes ZANR.
void PrevedStareZanry(const TRelace& relace);

// Removes the list and text keys whose stored value is empty, in every section.
void OdmazPrazdnePolozky(const TRelace& relace);
