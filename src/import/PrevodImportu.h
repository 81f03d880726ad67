#pragma once

#include "import/CiziDeniky.h"
#include "import/ZapisImportu.h"

#include <QString>
#include <QStringList>

#include <vector>

// Entries of another diary made into days of ours: one experience per entry, its text as the
// content, its tags as keywords, its title or first line (or "Zápis DD.MM.YYYY") as the name.

// The longest name an entry gets; a longer first line is cut at a word and ends with "…".
constexpr qsizetype kNejdelsiNazevImportu = 60;

// A character of an entry that Windows-1250 cannot hold.
struct TNeplatnyZnak
{
    QString den;     // YYYY-MM-DD
    QString zazitek; // the experience's name
    QString znaky;   // each such character once, in order of appearance

    friend bool operator==(const TNeplatnyZnak&, const TNeplatnyZnak&) = default;
};

struct TPlanImportu
{
    std::vector<TDenImportu> dny;        // in calendar order
    std::vector<TNeplatnyZnak> neplatne; // empty when every character fits (or was replaced)
    QStringList vynechano;               // what of the source was left out, and why
    qsizetype Zazitku() const;
};

// `nahraditOtaznikem`: every character that Windows-1250 cannot hold becomes "?"; without it such
// characters are only listed in `neplatne`, and the plan must not be written.
TPlanImportu PripravImport(const TCtenyDenik& cteny, bool nahraditOtaznikem);

// "Den 2010-05-03, zážitek „Ráno“: „😀“ (U+1F600), …": one line per entry.
QStringList PopisNeplatnych(const std::vector<TNeplatnyZnak>& neplatne);

// Czech agreement with the number in front: "1 den", "3 dny", "5 dnů".
QString PocetSlovy(qsizetype pocet, const QString& jeden, const QString& dva, const QString& pet);

// Replaced days: "1 den", or "1 den i s 2 obrázky" when their pictures go with them.
QString NahrazeneDny(qsizetype dnu, qsizetype obrazku);
