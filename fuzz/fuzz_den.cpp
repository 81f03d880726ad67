// The day file reader: any bytes as a day file, read as the editor and the reading view do,
// with and without a password.
#include "Fuzz.h"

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
