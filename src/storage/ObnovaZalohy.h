#pragma once

#include <QString>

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

// The folder of the profile's backups, "zalohy/".
QString SlozkaZaloh(const QString& slozkaProfilu);

// Before a restore that replaces the diary: removes every entry of the folder whose name ends
// with "sdn" or "obr" (letter case counts), so days and pictures missing from the backup go
// too. Files and links are removed (a link, not what it points to); a folder of such a name is
// not emptied and counts as a failure. Returns whether every such entry is gone; a missing
// folder has none.
bool SmazDnyAObrazky(const QString& slozkaDeniku);
