/*
 * Counts one start in the profile's settings and gathers the figures to show; each old value is
 * read before this start overwrites it.
 */
#include "StatistikaSpusteni.h"

#include "storage/IniSoubor.h"
#include "storage/Relace.h"

namespace {

const QString kPrvniStart = QStringLiteral("Prvnistart");
const QString kSpusteni = QStringLiteral("Spusteni");
const QString kPosledniStart = QStringLiteral("Poslednistart");
const QString kRegistrace = QStringLiteral("Registrace");

} // namespace

TStatistikaSpusteni ZapocitejSpusteni(TIniSoubor& nastaveni, const QDateTime& ted)
{
    // A missing or unreadable first start counts as zero: this is the first one.
    if (!nastaveni.CtiDatumCas(kSekceProfil, kPrvniStart, {}).isValid())
        nastaveni.ZapisDatumCas(kSekceProfil, kPrvniStart, ted);

    TStatistikaSpusteni statistika;
    // A missing count reads as 0, so the first start gives 1, and a stored 41 becomes 42.
    statistika.pocetSpusteni = nastaveni.CtiCislo(kSekceProfil, kSpusteni, 0) + 1;
    nastaveni.ZapisCislo(kSekceProfil, kSpusteni, statistika.pocetSpusteni);

    // Must be read before the next line replaces it; without a stored value, this start stands in.
    statistika.posledniSpusteni = nastaveni.CtiDatumCas(kSekceProfil, kPosledniStart, ted);
    nastaveni.ZapisDatumCas(kSekceProfil, kPosledniStart, ted);

    statistika.prvniSpusteni = nastaveni.CtiDatumCas(kSekceProfil, kPrvniStart, ted);
    // Only read here, so a profile without it shows the time of this start.
    statistika.ucetZalozen = nastaveni.CtiDatumCas(kSekceProfil, kRegistrace, ted);
    statistika.spustenoOd = ted;
    return statistika;
}
