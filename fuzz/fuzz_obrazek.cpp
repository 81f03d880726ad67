// Picture files: any bytes as a picture file's content; what is accepted is PNG data that
// packs back into the same file.
#include "Fuzz.h"

#include "storage/ObrazekSoubor.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t velikost)
{
    const QByteArray obsah = FuzzBajty(data, velikost);
    QByteArray png;
    try {
        png = RozbalObrazek(obsah);
    } catch (const VesnorChyba&) {
        return 0;
    }
    FUZZ_OVER(png.startsWith("\x89PNG\r\n\x1A\n"));
    FUZZ_OVER(RozbalObrazek(ZabalObrazek(png)) == png);
    const QString cesta = FuzzSlozka() + QStringLiteral("obrazek.obr");
    FuzzZapis(cesta, obsah);
    FUZZ_OVER(CtiSouborObrazku(cesta) == png);
    return 0;
}
