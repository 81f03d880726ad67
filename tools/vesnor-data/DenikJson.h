#pragma once

#include "import/ZapisImportu.h"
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

// Reads and checks the whole input; throws VesnorChyba naming the day, the experience and the
// field at the first fault. Nothing here touches the disk.
std::vector<TDenImportu> RozeberImport(const QByteArray& json);
