#include "SnovaZnameni.h"

#include "CtenarDeniku.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>

namespace {
struct TDruhZnameni
{
    TKlicZazitku klic;
    const char* nazev;
};
const std::array<TDruhZnameni, 4> kDruhy = {{
    {TKlicZazitku::Osoby, "Osoba"},
    {TKlicZazitku::Oblasti, "Oblast"},
    {TKlicZazitku::Zanry, "Žánr"},
    {TKlicZazitku::Klicove, "Klíčové slovo"},
}};
constexpr int kCastecna = 1;
constexpr int kUplna = 2;
} // namespace

TVysledekZnameni SnovaZnameni(const TCtenarDeniku& ctenar, const TZadaniZnameni& zadani)
{
    TVysledekZnameni vysledek;
    std::array<QHash<QString, std::pair<int, int>>, kDruhy.size()> pocty; // lucid, all
    TPredem predem;
    predem.klice.push_back(TKlicZazitku::Lucidita);
    for (const TDruhZnameni& druh : kDruhy)
        predem.klice.push_back(druh.klic);
    auto vObdobi = [&](const TSouborDne& soubor) {
        return !zadani.obdobi ||
               (soubor.datum >= zadani.obdobi->first && soubor.datum <= zadani.obdobi->second);
    };
    QSet<QString> videne;
    ctenar.Projdi(
        [&](const TDenDeniku& den) {
            for (const TZazitekDeniku& zazitek : den.Zazitky()) {
                const int lucidita = zazitek.Lucidita();
                const bool lucidni = lucidita == kCastecna || lucidita == kUplna;
                ++vysledek.snu;
                vysledek.lucidnich += lucidni;
                for (size_t d = 0; d < kDruhy.size(); ++d) {
                    if (zazitek.Hodnota(kDruhy[d].klic).isEmpty())
                        continue;
                    videne.clear();
                    for (const QString& polozka : zazitek.Polozky(kDruhy[d].klic)) {
                        const QString p = polozka.trimmed();
                        if (p.isEmpty() || videne.contains(p))
                            continue;
                        videne.insert(p);
                        auto& [vLucidnich, celkem] = pocty[d][p];
                        vLucidnich += lucidni;
                        ++celkem;
                    }
                }
            }
        },
        vObdobi, predem);

    if (vysledek.lucidnich == 0)
        return vysledek;
    for (size_t d = 0; d < kDruhy.size(); ++d) {
        const QString druh = QString::fromUtf8(kDruhy[d].nazev);
        for (auto it = pocty[d].cbegin(); it != pocty[d].cend(); ++it) {
            const auto [vLucidnich, celkem] = it.value();
            if (vLucidnich < std::max(zadani.minimum, 1))
                continue;
            const double pomer = (double(vLucidnich) / vysledek.lucidnich) / (double(celkem) / vysledek.snu);
            if (pomer + 1e-9 < kNejmensiPomer)
                continue;
            vysledek.znameni.push_back({druh, it.key(), vLucidnich, celkem, pomer});
        }
    }
    std::sort(vysledek.znameni.begin(), vysledek.znameni.end(), [](const TZnameni& a, const TZnameni& b) {
        if (a.pomer != b.pomer)
            return a.pomer > b.pomer;
        if (a.vLucidnich != b.vLucidnich)
            return a.vLucidnich > b.vLucidnich;
        if (a.druh != b.druh)
            return a.druh < b.druh;
        return a.polozka < b.polozka;
    });
    return vysledek;
}

const QStringList& ZahlaviZnameni()
{
    static const QStringList zahlavi = TextyUtf8({"Druh", "Položka", "V lucidních", "Ve všech", "Poměr"});
    return zahlavi;
}

QString TextPomeru(double pomer, const QLocale& lokalita)
{
    QLocale bezOddelovacu = lokalita;
    bezOddelovacu.setNumberOptions(QLocale::OmitGroupSeparator);
    return bezOddelovacu.toString(pomer, 'f', 2);
}

QString PopisekZnameni(const TVysledekZnameni& vysledek)
{
    return QStringLiteral("Lucidních snů: %1 z %2").arg(vysledek.lucidnich).arg(vysledek.snu);
}
