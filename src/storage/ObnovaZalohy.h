#pragma once

#include "RozlozeniDat.h"

#include <QString>
#include <QStringList>

#include <optional>

// Which diary a backup file restores into, from the first letter of its file name.

struct TDenikZalohy
{
    QChar pismeno;   // 'a', 'b', 'm' or 's'
    QString slozka;  // diary folder in the profile folder, for example "szarun/"
    QString vDeniku; // the diary in the restore question, for example "v Běžném deníku"
};

// The first character of the file name (folders left out), compared in lower case; nothing
// for a file that names no diary.
std::optional<TDenikZalohy> DenikZalohy(const QString& cestaZalohy);

// Before a restore that replaces the diary: every entry of the folder whose name ends with "sdn"
// or "obr" (letter case counts), so days and pictures missing from the backup go too. The restore
// removes them in the same set as it writes the backup's files (RozbalArchiv), so a failure or a
// crash never leaves the diary without them and without the backup. Files and links are listed
// (a link, not what it points to); a folder of such a name is never emptied and makes `vse`
// false. A missing folder has none.
struct TDnyKeSmazani
{
    QStringList soubory;
    bool vse = true; // every such entry can go
};
TDnyKeSmazani DnyAObrazkyKeSmazani(const QString& slozkaDeniku);
