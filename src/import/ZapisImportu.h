#pragma once

#include "storage/DenniSoubor.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct TRelace;

// One day of an import, checked and ready to be written.
struct TDenImportu
{
    TDatumDne datum;
    std::vector<TZaznam> zaznamy;
};

// Days of `dny` whose day file already exists in the active diary.
QStringList ExistujiciDny(const TRelace& relace, const std::vector<TDenImportu>& dny);

// Writes the days with the program's own save, experiences in order with the count growing by
// one, so the files are those the program writes. Each day replaces its file whole. Every day is
// built in memory and read back first; only when all of them read back as given are they written,
// all or nothing (ZapisSadu), and with them go the picture files of the replaced days that no new
// day names (ObrazkyNahrazenychDnu). Throws VesnorChyba otherwise, with the diary unchanged. `prubeh`
// hears of every day built; the set is written after the last. Returns how many picture files
// went.
qsizetype ImportujDny(const TRelace& relace, const std::vector<TDenImportu>& dny,
                      const std::function<void(qint64 hotovo, qint64 celkem)>& prubeh = {});

// The picture files that the days of `dny` already in the diary name and that none of `dny`
// names again: what replacing those days leaves without an owner. ImportujDny removes them
// together with writing the days; an old day that cannot be read gives none.
QStringList ObrazkyNahrazenychDnu(const TRelace& relace, const std::vector<TDenImportu>& dny);

// Builds and reads back every day as ImportujDny does, writing nothing: a dry run that finds
// every fault the import itself would find before its write.
void OverImport(const TRelace& relace, const std::vector<TDenImportu>& dny);

// A name as a message quotes it: the start of a long one, so a refused megabyte is not repeated.
QString NazevVeZprave(const QString& text);
