#pragma once

#include <QDate>
#include <QString>

#include <vector>

class TIndexDnu;
struct TRelace;

// "Tento den v minulých letech": the experiences written on the same calendar day in earlier
// years of the active diary.
struct TZazitekMinulehoRoku
{
    QDate den;
    QString nazev;
    QString prvniRadek; // the first line of the text that is not blank; empty without text

    QString Popisek() const; // "2008: Name – first line"

    friend bool operator==(const TZazitekMinulehoRoku&, const TZazitekMinulehoRoku&) = default;
};

// The written days with the month and day of `den` in the years before it, newest first; from
// the index alone (one look per year), so it costs nothing on a large diary. 29 February looks
// only at leap years.
std::vector<QDate> DnyMinulychLet(const TIndexDnu& index, const QDate& den);

// Their experiences in file order, each day read once. A day that can no longer be read is left
// out (the list is a help beside the editor; the editor reports such a day when it is opened).
std::vector<TZazitekMinulehoRoku> TentoDenVMinulychLetech(const TRelace& relace, const TIndexDnu& index,
                                                          const QDate& den);
