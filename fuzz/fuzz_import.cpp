// The JSON import of vesnor-data: any bytes are read and checked; what is accepted is a set of
// days the program can write.
#include "Fuzz.h"

#include "DenikJson.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t velikost)
{
    try {
        const std::vector<TDenImportu> dny = RozeberImport(FuzzBajty(data, velikost));
        for (const TDenImportu& den : dny)
            FUZZ_OVER(den.datum.datum.isValid());
    } catch (const VesnorChyba&) {
    }
    return 0;
}
