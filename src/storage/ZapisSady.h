#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

// Files of one folder replaced all or nothing (a whole import of days): every new file is first
// written in full beside its target, the old ones are kept under a second name, and a journal in
// the folder records the swap. A failure on the way puts every old file back; a crash is finished
// or taken back by DokonciSadu at the next run, so the folder always holds either every old file
// or every new one. Throws VesnorChyba (TDruhChyby::Zapis) when nothing was changed.
// Files of `smazat` (in the same folder) are removed as part of the same set; one that the set
// also writes is replaced instead. Files may lie in subfolders of `slozka` that exist already.
void ZapisSadu(const QString& slozka, const std::vector<std::pair<QString, QByteArray>>& soubory,
               const QStringList& smazat = {});
// The same with the content of file n of `cesty` made only when it is written, so that a large
// set (a restored backup) holds one file in memory at a time.
void ZapisSadu(const QString& slozka, const QStringList& cesty,
               const std::function<QByteArray(qsizetype)>& obsah, const QStringList& smazat = {});

enum class TDokonceniSady {
    Zadna,     // no journal, at most leftovers of an unfinished preparation were removed
    Dokoncena, // every new file is in place
    Vracena,   // every old file is back
    Selhala,   // neither; the journal stays for the next run
};

// Finishes or takes back an interrupted ZapisSadu in `slozka`. Cheap when there is none.
TDokonceniSady DokonciSadu(const QString& slozka);

// The journal's name in the folder (marked as a temporary file, so no reader takes it).
QString CestaDenikuSady(const QString& slozka);
