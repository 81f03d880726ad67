#include "ui/common/ZpravaHlaseni.h"

namespace {

QString TitulekDruhu(TDruhHlaseni druh)
{
    switch (druh) {
    case TDruhHlaseni::Zapis:
    case TDruhHlaseni::Odmitnuto:
        return QStringLiteral("Problém!");
    case TDruhHlaseni::Nenalezeno:
    case TDruhHlaseni::Cteni:
        return QStringLiteral("Chyba při načítání!");
    case TDruhHlaseni::Kodovani:
        return QStringLiteral("Nepodporovaný znak");
    case TDruhHlaseni::Informace:
        return QStringLiteral("Informace");
    case TDruhHlaseni::Omezeno:
        return QStringLiteral("Výsledky hledání");
    case TDruhHlaseni::Otazka:
        return QStringLiteral("Otázka");
    case TDruhHlaseni::Obecna:
    case TDruhHlaseni::Data:
    case TDruhHlaseni::Slozka:
    case TDruhHlaseni::Heslo:
        break;
    }
    return QStringLiteral("Chyba");
}

} // namespace

QString TitulekHlaseni(TDruhHlaseni druh, TTitulekHlaseni volba)
{
    switch (volba) {
    case TTitulekHlaseni::PodleDruhu:
        break;
    case TTitulekHlaseni::HledaniVeSnari:
        if (druh == TDruhHlaseni::Informace)
            return QStringLiteral("Hledání ve snáři");
        break;
    case TTitulekHlaseni::PrazdneHledani:
        return QStringLiteral("Chyba! Není co/kde hledat!");
    case TTitulekHlaseni::Export:
        return JeChyba(druh) ? QStringLiteral("Problém!") : QStringLiteral("Export dokončen!");
    case TTitulekHlaseni::PresunProfilu:
        return QStringLiteral("Vesnor - Umístění deníku");
    case TTitulekHlaseni::SlozkyProfilu:
        return QStringLiteral("Deník");
    case TTitulekHlaseni::CteniDne:
    case TTitulekHlaseni::Ukonceni:
        return QStringLiteral("Problém!");
    case TTitulekHlaseni::OdemceniOkna:
        return QStringLiteral("Vesnor - Problém!");
    case TTitulekHlaseni::Obrazek:
    case TTitulekHlaseni::SlozkaZalohy:
        return QStringLiteral("Problém");
    case TTitulekHlaseni::NovyUzivatel:
        if (druh == TDruhHlaseni::Odmitnuto)
            return QStringLiteral("Deník - Nový uživatel");
        break;
    case TTitulekHlaseni::ObnoveniZalohy:
        if (druh != TDruhHlaseni::Zapis)
            return QStringLiteral("Obnovení zálohy");
        break;
    }
    return TitulekDruhu(druh);
}

TIkona IkonaHlaseni(TDruhHlaseni druh)
{
    if (JeChyba(druh))
        return TIkona::Chyba;
    return druh == TDruhHlaseni::Otazka ? TIkona::Otazka : TIkona::Informace;
}

TZprava ZpravaHlaseni(const THlaseni& hlaseni, TTitulekHlaseni volba, TTlacitka tlacitka)
{
    return {TitulekHlaseni(hlaseni.druh, volba), hlaseni.text, IkonaHlaseni(hlaseni.druh), tlacitka,
            hlaseni.podrobnosti};
}

QString TitulekChyby(TDruhChyby druh)
{
    return TitulekDruhu(DruhHlaseni(druh));
}
