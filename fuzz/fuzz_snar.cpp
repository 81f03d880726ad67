// The dream dictionary files: any bytes as a letter file and as the version file.
#include "Fuzz.h"

#include "dictionary/SnarSoubory.h"
#include "storage/Text1250.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t velikost)
{
    const QByteArray bajty = FuzzBajty(data, velikost);
    const QString text = DekodujText1250(bajty);
    for (const QStringView radek : RadkySnare(text)) {
        const TRadekSnare rozdeleny = RozdelRadekSnare(radek);
        FUZZ_OVER(rozdeleny.nazev.size() <= kDelkaNazvuSnare);
        FUZZ_OVER(rozdeleny.upresneni.size() <= kDelkaPoleSnare);
        FUZZ_OVER(rozdeleny.zdroj.size() <= kDelkaPoleSnare);
        rozdeleny.Heslo();
    }
    // The same bytes go to both files before anything is loaded, because NactiPismeno, TSnar and
    // NactiVerziSnare below are all given only the folder.
    FuzzZapis(FuzzSlozka() + QStringLiteral("snar/snarK.txt"), bajty);
    FuzzZapis(FuzzSlozka() + QStringLiteral("snar/verze"), bajty);
    try {
        if (const auto seznam = NactiPismeno(FuzzSlozka(), QLatin1Char('K'))) {
            // Merging runs on a copy, so the untouched list still gives the count to compare with:
            // merging may lower the number of entries or keep it, never raise it.
            TSnarSeznam sloucene = *seznam;
            sloucene.SloucitVysledky();
            FUZZ_OVER(sloucene.Pocet() <= seznam->Pocet());
        }
        const TSnar snar(FuzzSlozka());
        snar.VelkeNazvy(QLatin1Char('K'));
    } catch (const VesnorChyba&) {
    }
    // This call stands outside the try block, so a VesnorChyba thrown here would end the run as a
    // failure.
    NactiVerziSnare(FuzzSlozka());
    return 0;
}
