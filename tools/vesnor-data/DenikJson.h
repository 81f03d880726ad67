#pragma once

#include "storage/DenniSoubor.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <vector>

struct TRelace;

// A diary as JSON: an array of days in file-name order, each
// {"datum": "YYYY-MM-DD", "pocet": N, "zazitky": [{"nazev", "kategorie", "zanry", "osoby", "oblasti",
// "klicove", "obrazky", "obsah", "poznamky", "webid"}, ...]}, all texts plain.

// Every written day of the active diary of `relace`, UTF-8, indented, written into `vystup` day
// by day (the bytes QJsonDocument would give for the whole array).
void ExportujDenik(const TRelace& relace, QIODevice& vystup);
QByteArray ExportujDenik(const TRelace& relace);

// One day of an import, checked and ready to be written.
struct TDenImportu
{
    TDatumDne datum;
    std::vector<TZaznam> zaznamy;
};

// Reads and checks the whole input; throws VesnorChyba naming the day, the experience and the
// field at the first fault. Nothing here touches the disk.
std::vector<TDenImportu> RozeberImport(const QByteArray& json);

// Days of `dny` whose day file already exists in the active diary.
QStringList ExistujiciDny(const TRelace& relace, const std::vector<TDenImportu>& dny);

// Writes the days with the program's own save, experiences in order with the count growing by
// one, so the files are those the program writes. Each day replaces its file whole. Every day is
// built in memory and read back first; only when all of them read back as given are they written,
// all or nothing (ZapisSadu). Throws VesnorChyba otherwise, with the diary unchanged.
void ImportujDny(const TRelace& relace, const std::vector<TDenImportu>& dny);
