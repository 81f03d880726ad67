#include "StatistikaSpusteni.h"

#include "storage/IniSoubor.h"

namespace {

const QString kProfil = QStringLiteral("Profil");
const QString kPrvniStart = QStringLiteral("Prvnistart");
const QString kSpusteni = QStringLiteral("Spusteni");
const QString kPosledniStart = QStringLiteral("Poslednistart");
const QString kRegistrace = QStringLiteral("Registrace");

} // namespace

TStatistikaSpusteni ZapocitejSpusteni(TIniSoubor& nastaveni, const QDateTime& ted)
{
    // A missing or unreadable first start counts as zero: this is the first one.
    if (!nastaveni.CtiDatumCas(kProfil, kPrvniStart, {}).isValid())
        nastaveni.ZapisDatumCas(kProfil, kPrvniStart, ted);

    TStatistikaSpusteni statistika;
    statistika.pocetSpusteni = nastaveni.CtiCislo(kProfil, kSpusteni, 0) + 1;
    nastaveni.ZapisCislo(kProfil, kSpusteni, statistika.pocetSpusteni);

    statistika.posledniSpusteni = nastaveni.CtiDatumCas(kProfil, kPosledniStart, ted);
    nastaveni.ZapisDatumCas(kProfil, kPosledniStart, ted);

    statistika.prvniSpusteni = nastaveni.CtiDatumCas(kProfil, kPrvniStart, ted);
    statistika.ucetZalozen = nastaveni.CtiDatumCas(kProfil, kRegistrace, ted);
    statistika.spustenoOd = ted;
    return statistika;
}
