#include "ui/common/ProvedPrikaz.h"

#include "ui/common/Dialogy.h"

#include <exception>

namespace {

void UkazChybu(QWidget* rodic, const QString& titulek, const QString& text, const QString& podrobnosti = {})
{
    TDialogy::Aktualni().Zobraz(rodic, {titulek, text, TIkona::Chyba, TTlacitka::Ok, podrobnosti});
}

} // namespace

bool ProvedPrikaz(QWidget* rodic, const std::function<void()>& prikaz, const TVolbaTitulku& titulek)
{
    try {
        prikaz();
        return true;
    } catch (const VesnorChyba& chyba) {
        // This handler comes first because only this type carries a kind and details. `titulek`
        // runs inside it and must not throw: the handlers below would not catch that, and the
        // exception would leave this function.
        UkazChybu(rodic, titulek(chyba.druh()), chyba.text(), chyba.podrobnosti());
    } catch (const std::exception& chyba) {
        // what() is read as UTF-8, so texts thrown with accented letters must be in that encoding.
        UkazChybu(rodic, QStringLiteral("Chyba"), QString::fromUtf8(chyba.what()));
    } catch (...) {
        UkazChybu(rodic, QStringLiteral("Chyba"), QStringLiteral("Neznámá chyba."));
    }
    return false;
}

bool ProvedPrikaz(QWidget* rodic, const std::function<void()>& prikaz, TTitulekHlaseni volba)
{
    return ProvedPrikaz(rodic, prikaz,
                        [volba](TDruhChyby druh) { return TitulekHlaseni(DruhHlaseni(druh), volba); });
}
