#include "ObnovaZalohy.h"

#include "Relace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>

std::optional<TDenikZalohy> DenikZalohy(const QString& cestaZalohy)
{
    static const std::array<TDenikZalohy, 4> deniky = {{
        {QLatin1Char('a'), QStringLiteral("azarun/"), QStringLiteral("v Astrálním deníku")},
        {QLatin1Char('b'), QStringLiteral("bzarun/"), QStringLiteral("v Běžném deníku")},
        {QLatin1Char('m'), QStringLiteral("mzarun/"), QStringLiteral("v Magickém deníku")},
        {QLatin1Char('s'), QStringLiteral("szarun/"), QStringLiteral("ve Lunaret")},
    }};
    const QString nazev = QFileInfo(cestaZalohy).fileName();
    if (nazev.isEmpty())
        return std::nullopt;
    const QChar pismeno = nazev.front().toLower();
    for (const TDenikZalohy& denik : deniky)
        if (denik.pismeno == pismeno)
            return denik;
    return std::nullopt;
}

QString SlozkaZaloh(const QString& slozkaProfilu)
{
    return SlozkaSUkoncenim(slozkaProfilu) + QStringLiteral("zalohy/");
}

bool SmazDnyAObrazky(const QString& slozkaDeniku)
{
    const QDir slozka(slozkaDeniku);
    bool vse = true;
    const QFileInfoList polozky =
        slozka.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& polozka : polozky) {
        const QString nazev = polozka.fileName();
        if (!nazev.endsWith(QLatin1String("sdn")) && !nazev.endsWith(QLatin1String("obr")))
            continue;
        // Emptying a whole folder is more than the user agreed to.
        if (polozka.isDir() && !polozka.isSymLink()) {
            vse = false;
            continue;
        }
        if (!QFile::remove(polozka.filePath()))
            vse = false;
    }
    return vse;
}
