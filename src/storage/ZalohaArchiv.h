#pragma once

#include <functional>

#include <QString>
#include <QStringList>

#include <vector>

// Backup archives (.sdz): a plain sequence of entries, one per file, each with its directory,
// name, sizes and the content as one zlib stream. Every function throws VesnorChyba with a
// clear Czech text on failure.

struct TPolozkaArchivu
{
    QString adresar; // relative, "" or ending with "\" as stored, for example "sub\"
    QString nazev;
    qint64 velikost = 0;     // uncompressed size as stored
    qint64 komprimovano = 0; // size of the zlib stream
};

// Largest file an archive takes or gives back. Packing and restoring share it, so no backup
// is ever written that its own restore would refuse; it also bounds the memory one entry needs.
inline constexpr qint64 kNejvetsiSouborZalohy = qint64(256) * 1024 * 1024;

// Packs the folder (missing folder: empty archive) and writes the archive through the safe
// write path. Refuses what the format cannot hold instead of writing a corrupt archive:
// a directory or name over 255 bytes, a character outside Windows-1250, a name that the
// restore would not accept, a file over kNejvetsiSouborZalohy, a file that cannot be read.
// Links are not followed.
void ZabalSlozku(const QString& slozka, const QString& archiv);

// Checks the whole archive without writing anything and lists its entries: every entry
// complete, every zlib stream sound and ending exactly at the entry's end with the stored
// size, every path inside the target folder, no file stored twice.
std::vector<TPolozkaArchivu> OverArchiv(const QString& archiv);

// Checks the whole archive and the target folder first (no links, no folder where a file
// goes and the reverse); only then is anything written into the target folder: every file of
// the archive and the removal of the files of `smazat` (paths in the target folder) as one set
// (ZapisSadu), so a failure or a crash leaves either every old file or the whole restore.
// Existing files of the same names are overwritten, other files stay.
// `prubeh` (when given) hears how many files of the archive are unpacked of how many.
using TPrubehZalohy = std::function<void(qint64 hotovo, qint64 celkem)>;
void RozbalArchiv(const QString& archiv, const QString& cilovaSlozka, const QStringList& smazat = {},
                  const TPrubehZalohy& prubeh = {});

// One backup of the four diary folders of a profile into "zalohy/", advancing the backup
// number in the ring 1..10. Returns the four archive paths, one per line. Throws
// VesnorChyba("Nelze vytvořit složka pro zálohy!", TDruhChyby::Slozka) when the folder cannot be made;
// an error while packing stops the backup, archives written before it stay.
// `prubeh` hears the diary being packed (1 to 4) of the four.
QString ProvedZalohu(const QString& slozkaProfilu, quint8& cisloZalohy, const TPrubehZalohy& prubeh = {});
