#include "ui/app/VolbaUmisteni.h"

#include "shell/PresunProfilu.h"
#include "ui/common/Dialogy.h"
#include "ui/common/KurzorCekani.h"
#include "ui/common/ZpravaHlaseni.h"

TUmisteniDat ZvolUmisteniDat(const TUmisteniDat& umisteni)
{
    if (!umisteni.nabidnoutPresun)
        return umisteni;
    const TOdpoved odpoved = TDialogy::Aktualni().Zobraz(
        nullptr, ZpravaHlaseni(OtazkaPresunu(umisteni), TTitulekHlaseni::PresunProfilu, TTlacitka::AnoNe));
    const TVolbaPresunu volba = odpoved == TOdpoved::Ano  ? TVolbaPresunu::Presunout
                                : odpoved == TOdpoved::Ne ? TVolbaPresunu::Ponechat
                                                          : TVolbaPresunu::Odlozit;
    TVysledekPresunu vysledek;
    {
        const TKurzorCekani cekani;
        vysledek = ProvedVolbuPresunu(umisteni, volba);
    }
    if (vysledek.chyba)
        TDialogy::Aktualni().Zobraz(nullptr, ZpravaHlaseni(*vysledek.chyba, TTitulekHlaseni::PresunProfilu));
    return vysledek.umisteni;
}
