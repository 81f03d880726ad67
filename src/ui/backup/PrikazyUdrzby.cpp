/*
 * Each command first shows a notice and then runs its maintenance function through ProvedPrikaz.
 */
#include "ui/backup/PrikazyUdrzby.h"

#include "maintenance/Udrzba.h"
#include "ui/common/Dialogy.h"
#include "ui/common/ProvedPrikaz.h"

namespace {

const QString kTitulekAplikace = QStringLiteral("Vesnor");

void Oznam(QWidget* rodic, const QString& titulek, const QString& text)
{
    TDialogy::Aktualni().Zobraz(rodic, {titulek, text, TIkona::Zadna, TTlacitka::Ok, {}});
}

} // namespace

void PrevedZanryPrikaz(QWidget* rodic, const TRelace& relace)
{
    // The notice offers only OK, so it informs but cannot stop the conversion, which starts as
    // soon as the notice is closed.
    Oznam(rodic, QStringLiteral("Obnova žánrů"),
          QStringLiteral("Pozor, toto funguje jen pouze pokud jste ještě nenastavili heslo v nové verzi "
                         "(nezašifrovali zážitky)!\nPokud jste již deník zaheslovali, staré žánry jsou již "
                         "ztraceny."));
    ProvedPrikaz(rodic, [&] { PrevedStareZanry(relace); });
}

void OdmazPrazdnePrikaz(QWidget* rodic, const TRelace& relace)
{
    Oznam(rodic, kTitulekAplikace,
          QStringLiteral("Toto smaže ze souborů prázdné zážitky (např. pokud nejsou žádné osoby, smaže "
                         "zbytečný řádek OSOBY=)"));
    // The final message depends on the answer of ProvedPrikaz, so "Hotovo!" does not appear after
    // a failed run.
    if (ProvedPrikaz(rodic, [&] { OdmazPrazdnePolozky(relace); }))
        Oznam(rodic, kTitulekAplikace, QStringLiteral("Hotovo!"));
}
