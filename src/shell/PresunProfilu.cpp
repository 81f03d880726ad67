#include "PresunProfilu.h"

#include "storage/PresunDat.h"
#include "storage/VesnorChyba.h"
#include "storage/ZapisSouboru.h"

#include <QDir>

namespace {

QString Nativni(const QString& cesta)
{
    return QDir::toNativeSeparators(cesta);
}

} // namespace

THlaseni OtazkaPresunu(const TUmisteniDat& umisteni)
{
    return {TDruhHlaseni::Otazka,
            QStringLiteral("Zážitky a zálohy všech uživatelů jsou uložené ve složce programu:\n%1\n\n"
                           "Program je nyní ukládá do vaší složky dat, kde jim nehrozí smazání spolu se "
                           "složkou programu:\n%2\n\n"
                           "Přesunout je tam?\n\n"
                           "Ano - zážitky se přesunou do složky dat; ve složce programu zůstane jejich "
                           "původní kopie pod názvem „%3“\n"
                           "Ne - zážitky zůstanou ve složce programu jako v přenosné kopii programu "
                           "(soubor „%4“) a program se už nebude ptát")
                .arg(Nativni(umisteni.slozkaProgramu + kSlozkaProfily),
                     Nativni(umisteni.uzivatelska + kSlozkaProfily), kSlozkaPresunuteProfily,
                     kSouborPrenosny),
            {}};
}

TVysledekPresunu ProvedVolbuPresunu(const TUmisteniDat& umisteni, TVolbaPresunu volba)
{
    TVysledekPresunu vysledek{umisteni, {}};
    vysledek.umisteni.nabidnoutPresun = false;
    vysledek.umisteni.koren = umisteni.slozkaProgramu;
    if (!umisteni.nabidnoutPresun || volba == TVolbaPresunu::Odlozit)
        return vysledek;

    const QString znovu = QStringLiteral(
        "Nic se nezměnilo: zážitky zůstávají ve složce programu a program se na přesun zeptá při "
        "příštím spuštění znovu.");
    try {
        if (volba == TVolbaPresunu::Presunout) {
            PresunProfily(umisteni.slozkaProgramu, umisteni.uzivatelska);
            vysledek.umisteni.koren = umisteni.uzivatelska;
        } else {
            ZapisSouboru(umisteni.slozkaProgramu + kSouborPrenosny, {});
            vysledek.umisteni.prenosne = true;
        }
    } catch (const VesnorChyba& chyba) {
        vysledek.chyba = HlaseniChyby(chyba);
        vysledek.chyba->text += QLatin1Char('\n') + znovu;
    }
    return vysledek;
}
