#include "ObnovaZalohy.h"

#include "Deniky.h"
#include "Relace.h"

#include <QDir>
#include <QFileInfo>

std::optional<TDenikZalohy> DenikZalohy(const QString& cestaZalohy)
{
    const QString nazev = QFileInfo(cestaZalohy).fileName();
    // A path ending in a slash has an empty file name, and front() needs at least one character.
    if (nazev.isEmpty())
        return std::nullopt;
    const TPopisDeniku* denik = DenikPodlePismene(nazev.front().toLower());
    if (!denik)
        return std::nullopt;
    return TDenikZalohy{denik->pismeno, denik->SlozkaSLomitkem(), denik->vDeniku};
}

TDnyKeSmazani DnyAObrazkyKeSmazani(const QString& slozkaDeniku)
{
    const QDir slozka(slozkaDeniku);
    TDnyKeSmazani vysledek;
    // Hidden and system entries are asked for explicitly, since Qt otherwise leaves them out.
    const QFileInfoList polozky =
        slozka.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& polozka : polozky) {
        const QString nazev = polozka.fileName();
        if (!nazev.endsWith(QLatin1String("sdn")) && !nazev.endsWith(QLatin1String("obr")))
            continue;
        // Emptying a whole folder is more than the user agreed to.
        if (polozka.isDir() && !polozka.isSymLink()) {
            vysledek.vse = false;
            continue;
        }
        vysledek.soubory.append(polozka.filePath());
    }
    return vysledek;
}
