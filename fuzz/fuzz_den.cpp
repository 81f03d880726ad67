// The day file reader: any bytes as a day file, read as the editor, the reading view, the export
// and the whole-diary reader of search and statistics do, with and without a password.
#include "Fuzz.h"

#include "analysis/CtenarDeniku.h"
#include "analysis/RtfZapis.h"
#include "analysis/VypisDen.h"
#include "storage/DenniSoubor.h"
#include "storage/Relace.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t velikost)
{
    if (velikost < 1)
        return 0;
    TRelace relace = TRelace::ProProfil(FuzzSlozka(), QStringLiteral("Jana"),
                                        data[0] & 1 ? QStringLiteral("heslo") : QString());
    relace.aktivniDenik = QStringLiteral("Lunaret");
    relace.slozkaDeniku = QStringLiteral("szarun/");
    const TDatumDne datum = RozeberDatum(QStringLiteral("2024-02-29"));
    const QString cesta = CestaDne(relace, datum);
    FuzzZapis(cesta, FuzzBajty(data + 1, velikost - 1));
    // Reading never throws: an unreadable day is reported in the result.
    TDokument dokument;
    VypisDen(dokument, relace, datum.kmen);
    DoRtf(dokument);
    ZazitkyDne(relace, datum.kmen);
    // Values deciphered ahead are those deciphered when asked for.
    try {
        TPredem vse{true, {}};
        for (int klic = 0; klic < kPocetKlicuZazitku; ++klic)
            vse.klice.push_back(TKlicZazitku(klic));
        const auto prectene = [&](const TPredem& predem) {
            QStringList hodnoty;
            TCtenarDeniku(relace).Projdi(
                [&](const TDenDeniku& den) {
                    for (const TZazitekDeniku& zazitek : den.Zazitky()) {
                        hodnoty.append(zazitek.Nazev());
                        for (int klic = 0; klic < kPocetKlicuZazitku; ++klic)
                            hodnoty.append(zazitek.Hodnota(TKlicZazitku(klic)));
                    }
                },
                {}, predem);
            return hodnoty;
        };
        FUZZ_OVER(prectene(vse) == prectene({}));
    } catch (const VesnorChyba&) {
    }
    try {
        const TDen den = NactiCelyDen(relace, datum);
        for (const TZaznam& zaznam : den.zaznamy)
            NactiZaznam(relace, datum, zaznam.nazev);
        NactiDen(relace, datum);
        SeznamDnu(relace);
    } catch (const VesnorChyba&) {
    }
    QFile::remove(cesta);
    return 0;
}
