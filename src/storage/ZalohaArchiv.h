#pragma once

#include <QString>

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

// Packs the folder (missing folder: empty archive) and writes the archive through the safe
// write path. Refuses what the format cannot hold instead of writing a corrupt archive.
void ZabalSlozku(const QString& slozka, const QString& archiv);

// Checks the whole archive without writing anything and lists its entries.
std::vector<TPolozkaArchivu> OverArchiv(const QString& archiv);

// Checks the whole archive first; only a sound one is then written file by file into the
// target folder (existing files of the same names are overwritten, other files stay).
void RozbalArchiv(const QString& archiv, const QString& cilovaSlozka);

// One backup of the four diary folders of a profile into "zalohy/", advancing the backup
// number in the ring 1..10. Returns the four archive paths joined by "\r". Throws
// VesnorChyba("Nelze vytvořit složka pro zálohy!", "Problém") when the folder cannot be made.
QString ProvedZalohu(const QString& slozkaProfilu, quint8& cisloZalohy);
