// The INI reader of settings and day files: any bytes read, and what it writes back reads
// back to the same bytes.
#include "Fuzz.h"

#include "storage/IniSoubor.h"
#include "storage/Text1250.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t velikost)
{
    const QString text = DekodujSoubor(FuzzBajty(data, velikost));
    const TIniSoubor ini = TIniSoubor::ZTextu(text);
    for (const QString& sekce : ini.SeznamSekci()) {
        FUZZ_OVER(ini.ExistujeSekce(sekce));
        for (const QString& klic : ini.SeznamKlicu(sekce)) {
            FUZZ_OVER(ini.ExistujeKlic(sekce, klic));
            ini.CtiText(sekce, klic);
            ini.CtiCislo(sekce, klic, 0);
            ini.CtiDatumCas(sekce, klic, {});
        }
    }
    QByteArray bajty;
    try {
        bajty = ini.DoBajtu();
    } catch (const VesnorChyba&) {
        return 0; // a UTF-8 file may hold characters Windows-1250 cannot
    }
    const TIniSoubor znovu = TIniSoubor::ZTextu(DekodujSoubor(bajty));
    FUZZ_OVER(znovu.DoBajtu() == bajty);
    FUZZ_OVER(znovu.SeznamSekci() == ini.SeznamSekci());
    return 0;
}
