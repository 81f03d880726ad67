/*
 * Repairs stored diary days by loading a day file, letting a passed function edit its sections,
 * and saving it before the next file is opened. Both commands hand their edit to the same loop, so
 * they share its order and its stopping point.
 */
#include "Udrzba.h"

#include "storage/DenniSoubor.h"
#include "storage/IniSoubor.h"
#include "storage/OddelenySeznam.h"
#include "storage/pc1.h"
#include "storage/Relace.h"

#include <functional>

namespace {

const QString kStaryZanr = QStringLiteral("ZANR");

void UpravDny(const TRelace& relace, const std::function<void(TIniSoubor&)>& uprava)
{
    // In date order, so that a stop leaves a clear boundary.
    for (const TSouborDne& soubor : SouboryDnu(relace.CestaDeniku())) {
        TIniSoubor den(soubor.cesta);
        uprava(den);
        den.Uloz();
    }
}

} // namespace

// The position in the list is the old number, so the order must not change: "3" gives "Krvák".
const QStringList& StareZanry()
{
    static const QStringList zanry = {
        QStringLiteral("Akční"),        QStringLiteral("Blbost"),
        QStringLiteral("Erotický"),     QStringLiteral("Krvák"),
        QStringLiteral("Neutrální"),    QStringLiteral("Noční můra"),
        QStringLiteral("Pohádka"),      QStringLiteral("Sci-fi"),
        QStringLiteral("Věštecký sen"), QStringLiteral("Falešné probuzení"),
    };
    return zanry;
}

QString ZanryZeStarehoCisla(const QString& cislo)
{
    const std::optional<int> hodnota = TIniSoubor::TextNaCislo(cislo);
    // at() needs an index inside the list, so the range is tested first; with ten names, "10"
    // gives an empty result.
    if (!hodnota || *hodnota < 0 || *hodnota >= StareZanry().size())
        return {};
    // Names with a space come out quoted, so the new list holds one genre.
    return SpojSeznam({StareZanry().at(*hodnota)});
}

void PrevedStareZanry(const TRelace& relace)
{
    UpravDny(relace, [&](TIniSoubor& den) {
        for (const QString& sekce : den.SeznamSekci()) {
            if (JeHlavickaDne(sekce))
                continue;
            const QString zanry = ZanryZeStarehoCisla(Desifruj(relace, den.CtiText(sekce, kStaryZanr)));
            // A list that already has content wins over the old number. Emptiness is judged on the
            // deciphered text, not on the stored one.
            if (Desifruj(relace, den.CtiText(sekce, kKlicZanry)).isEmpty())
                den.ZapisText(sekce, kKlicZanry, Sifruj(relace, zanry));
            // The number has been read above, so the key can go now, whether or not it was used.
            den.SmazKlic(sekce, kStaryZanr);
        }
    });
}

void OdmazPrazdnePolozky(const TRelace& relace)
{
    UpravDny(relace, [&](TIniSoubor& den) {
        for (const QString& sekce : den.SeznamSekci())
            for (const TPoleZaznamu& pole : PoleZaznamu()) {
                // The web id is left as it stands; the command cleans the category, lists and texts.
                if (pole.druh == TDruhPole::VolitelneCislo)
                    continue;
                // The stored text is tested without deciphering, so a stored value that merely
                // deciphers to nothing stays.
                if (den.ExistujeKlic(sekce, pole.klic) && den.CtiText(sekce, pole.klic).isEmpty())
                    den.SmazKlic(sekce, pole.klic);
            }
    });
}
