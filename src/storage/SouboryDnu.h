#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

// Which files of a diary folder are days. Every reader and rewriter of whole diaries (the index
// of written days, the password change, the maintenance commands, exports) takes its days from
// here, so a file is either a day for all of them or for none.

extern const QString kPriponaDne; // ".sdn"

struct TSouborDne
{
    QString kmen;  // YYYY-MM-DD
    QString cesta; // folder + kmen + ".sdn"
    QDate datum;
};

// The date of a day file's name: a stem YYYY-MM-DD of digits that is a real date (year 1 or
// later) followed by ".sdn" in lower case, the name the program itself gives a day. Nothing for
// any other name, so a day that is listed can always be opened again by its date.
std::optional<QDate> DatumNazvuDne(QStringView nazev);

// The days of a diary folder, ascending: files named as above, longer than 0 bytes (an empty
// file is no written day), plain files only (a link is no day: the backup does not follow it
// and a rewrite would replace it). Temporary files of the write path never match. A folder that
// is missing or cannot be listed has no days. `iPrazdne` lists empty files too: an export of a
// range gives such a day its separator and its file, with no text.
std::vector<TSouborDne> SouboryDnu(const QString& slozkaDeniku, bool iPrazdne = false);

// The files of SouboryDnu(slozka, true), where the folder entry says a plain file without a look
// at the file itself, so empty ones are among them: for a reader that opens every day anyway and
// takes a file that proves empty for no day. NeprazdneDny leaves out of them the empty files.
std::vector<TSouborDne> SouboryDnuBezVelikosti(const QString& slozkaDeniku);
std::vector<TSouborDne> NeprazdneDny(const QString& slozkaDeniku, const std::vector<TSouborDne>& dny);
