// The readers of other diaries (a RedNotebook month, a Lifeograph file, an Almanah text): any
// bytes are read or refused with VesnorChyba, and what is read becomes days whose every name and
// text the storage can hold once the foreign characters are replaced.
#include "Fuzz.h"

#include "import/CiziDeniky.h"
#include "import/PrevodImportu.h"
#include "storage/OddelenySeznam.h"
#include "storage/pc1.h"
#include "storage/Text1250.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t velikost)
{
    if (velikost == 0)
        return 0;
    const QByteArray bajty = FuzzBajty(data + 1, velikost - 1);
    try {
        TCtenyDenik cteny;
        switch (data[0] % 3) {
        case 0:
            cteny = RozeberMesicRedNotebook(bajty, 2010, 5, QStringLiteral("2010-05.txt"));
            break;
        case 1:
            cteny = RozeberLifeograph(bajty);
            break;
        default:
            cteny.zapisy.push_back({QDate(2012, 3, 9), TextAlmanahu(bajty), {}, {}});
            break;
        }
        const TPlanImportu plan = PripravImport(cteny, true);
        FUZZ_OVER(plan.neplatne.empty());
        for (const TDenImportu& den : plan.dny) {
            FUZZ_OVER(den.datum.datum.isValid());
            FUZZ_OVER(!den.zaznamy.empty());
            for (size_t n = 0; n < den.zaznamy.size(); ++n) {
                const TZaznam& zaznam = den.zaznamy[n];
                FUZZ_OVER(!zaznam.nazev.trimmed().isEmpty());
                FUZZ_OVER(zaznam.nazev.size() <= kNejdelsiNazevImportu);
                FUZZ_OVER(zaznam.nazev.compare(QLatin1String("DEN"), Qt::CaseInsensitive) != 0);
                for (size_t k = 0; k < n; ++k)
                    FUZZ_OVER(den.zaznamy[k].nazev.compare(zaznam.nazev, Qt::CaseInsensitive) != 0);
                FUZZ_OVER(SpojSeznam(zaznam.obsah).size() <= kPc1MaxOtevrenyText);
                KodujText1250(zaznam.nazev + zaznam.obsah.join(QLatin1Char('\n')) +
                              zaznam.klicove.join(QLatin1Char(',')));
            }
        }
    } catch (const VesnorChyba&) {
    }
    return 0;
}
