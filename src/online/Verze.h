#pragma once

#include "online/VerzeProgramu.h"

#include <QString>
#include <QStringList>

#include <optional>

// The version files of the update host and the questions built from them.

inline const QString kCestaVerzeSnare = QStringLiteral("/verze/vesnor_snar");
inline const QString kCestaVerzeProgramu = QStringLiteral("/verze/vesnor");
inline const QString kVerzeProgramu = QStringLiteral(VESNOR_VERZE " (" VESNOR_DATUM_VERZE ")");
inline constexpr int kCisloVerzeProgramu = 49; // a program version file above this is newer
inline const QString kSouborSnare = QStringLiteral("snaraktualizace.exe");
inline const QString kSouborProgramu = QStringLiteral("aktualizace.exe");
inline const QString kSkriptAktualizace = QStringLiteral("vesnor.sh");

inline constexpr qsizetype kNejvyseZmen = 20;        // change lines kept of a version file
inline constexpr qsizetype kNejvyseZnakuRadku = 200; // characters kept of its name and each change

struct TNabidkaVerze
{
    int cislo = 0;
    QString nazev;  // line 2
    QString adresa; // line 3
    QStringList zmeny;
};

// Line 1 must be a number and, when the offer is newer than `mistni`, lines 2 and 3 must be
// there; otherwise the answer is no usable version file (std::nullopt). The name and the changes
// are kept only as far as a message shows them (see kNejvyseZmen), the rest cut with "…".
std::optional<TNabidkaVerze> RozeberVerzi(const QStringList& radky, int mistni);

// "Změny:" and each change on a line of its own (line breaks as "\n").
QString TextZmen(const QStringList& zmeny);
QString OtazkaSnare(const QString& nazevMistni, const QString& datumMistni, const TNabidkaVerze& nabidka);
QString OtazkaProgramu(const TNabidkaVerze& nabidka);
// A newer version that this installation cannot check, so does not download.
QString OznameniBezKlice(const QString& mistniVerze, const TNabidkaVerze& nabidka);

// The shell script that waits for the process `pid` to end, runs the program installer in
// the folder of the script (the program folder), deletes it and then itself.
QString TextSkriptu(qint64 pid);
