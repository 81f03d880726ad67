// The delimited list and multi-line text: any text splits, and a list joined and split again
// gives its items back.
#include "Fuzz.h"

#include "storage/OddelenySeznam.h"
#include "storage/Text1250.h"

#include <QStringList>

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t velikost)
{
    const QByteArray bajty = FuzzBajty(data, velikost);
    const QString text = DekodujText1250(bajty);
    RozdelSeznam(text);
    const QStringList radky = RozdelNaRadky(text);
    FUZZ_OVER(RozdelNaRadky(SpojRadky(radky)) == radky);

    // Items separated by zero bytes; an item is stored as it is typed, so it is never empty
    // and carries no spaces at its ends (the item list trims them).
    QStringList polozky;
    for (const QByteArray& kus : bajty.split('\0')) {
        const QString polozka = DekodujText1250(kus).trimmed();
        if (!polozka.isEmpty())
            polozky.append(polozka);
    }
    FUZZ_OVER(RozdelSeznam(SpojSeznam(polozky)) == polozky);
    return 0;
}
