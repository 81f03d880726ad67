#include "ui/app/VolbaUmisteni.h"

#include "shell/PresunProfilu.h"
#include "ui/common/Dialogy.h"
#include "ui/common/KurzorCekani.h"

TUmisteniDat ZvolUmisteniDat(const TUmisteniDat& umisteni)
{
    if (!umisteni.nabidnoutPresun)
        return umisteni;
    const TOtazkaPresunu otazka = OtazkaPresunu(umisteni);
    const TOdpoved odpoved = TDialogy::Aktualni().Zobraz(
        nullptr, {otazka.titulek, otazka.text, TIkona::Otazka, TTlacitka::AnoNe, {}});
    const TVolbaPresunu volba = odpoved == TOdpoved::Ano  ? TVolbaPresunu::Presunout
                                : odpoved == TOdpoved::Ne ? TVolbaPresunu::Ponechat
                                                          : TVolbaPresunu::Odlozit;
    TVysledekPresunu vysledek;
    {
        const TKurzorCekani cekani;
        vysledek = ProvedVolbuPresunu(umisteni, volba);
    }
    if (!vysledek.chyba.isEmpty())
        TDialogy::Aktualni().Zobraz(
            nullptr, {kTitulekPresunu, vysledek.chyba, TIkona::Chyba, TTlacitka::Ok, vysledek.podrobnosti});
    return vysledek.umisteni;
}
