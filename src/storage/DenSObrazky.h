#pragma once

#include <QString>
#include <QStringList>

struct TRelace;
struct TDatumDne;
struct TZaznam;

// A day file and the picture files of one of its experiences changed together, all or nothing
// (ZapisSadu), above both the day file and the picture file modules.

// Renames an experience together with its picture files: a crash or a refused write leaves the
// day and every picture under the old name. False when a picture could not follow (a file of
// the new name exists, or it cannot be read); it keeps its file.
bool PrejmenujZaznamSObrazky(const TRelace& relace, const TDatumDne& datum, const QString& stary,
                             const QString& novy, const QStringList& obrazky);

// Gives the picture file of `stary` the name of `novy` together with saving the experience
// `zaznam` (whose list already names `novy`) and the day's count: a crash or a refused write
// leaves the day naming the picture file it has. False, with nothing changed, when the file is
// missing, cannot be read or a file of `novy` exists; VesnorChyba("Chyba při ukládání souboru!")
// when the write fails.
bool PrejmenujObrazekVZaznamu(const TRelace& relace, const TDatumDne& datum, const TZaznam& zaznam, int pocet,
                              const QString& stary, const QString& novy);
