// Backup archives: any bytes are checked, and what the check accepts is restored into a
// folder of its own and never outside it.
#include "Fuzz.h"

#include "storage/ZalohaArchiv.h"

#include <QDirIterator>

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t velikost)
{
    const QString archiv = FuzzSlozka() + QStringLiteral("zaloha.sdz");
    const QString cil = FuzzSlozka() + QStringLiteral("cil/");
    const QString vedle = FuzzSlozka() + QStringLiteral("vedle");
    FuzzZapis(archiv, FuzzBajty(data, velikost));
    QDir(cil).removeRecursively();
    QDir().mkpath(cil);

    try {
        const auto polozky = OverArchiv(archiv);
        RozbalArchiv(archiv, cil);
        // Every entry is a file inside the target.
        for (const TPolozkaArchivu& polozka : polozky) {
            const QString cesta = QDir::cleanPath(
                cil + QString(polozka.adresar).replace(QLatin1Char('\\'), QLatin1Char('/')) + polozka.nazev);
            FUZZ_OVER(cesta.startsWith(cil));
        }
    } catch (const VesnorChyba&) {
    }
    // Nothing appeared beside the target folder.
    FUZZ_OVER(!QFileInfo::exists(vedle));
    QDirIterator vse(FuzzSlozka(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (vse.hasNext()) {
        const QString nazev = QFileInfo(vse.next()).fileName();
        FUZZ_OVER(nazev == QStringLiteral("zaloha.sdz") || nazev == QStringLiteral("cil"));
    }
    return 0;
}
