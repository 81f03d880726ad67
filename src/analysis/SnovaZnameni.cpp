#include "SnovaZnameni.h"

#include "CtenarDeniku.h"
#include "PoleDeniku.h"

#include "storage/OddelenySeznam.h"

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

// The items of one list already counted for a dream, kept in one buffer.
class TVidenePolozky
{
public:
    void Vymaz()
    {
        m_znaky.clear();
        m_useky.clear();
    }
    // False when the item was there already.
    bool Pridej(QStringView polozka)
    {
        const std::u16string_view hledana = PohledTextu(polozka);
        for (const auto& [od, delka] : m_useky)
            if (std::u16string_view(m_znaky).substr(od, delka) == hledana)
                return false;
        m_useky.emplace_back(m_znaky.size(), hledana.size());
        m_znaky.append(hledana);
        return true;
    }

private:
    std::u16string m_znaky;
    std::vector<std::pair<size_t, size_t>> m_useky;
};
} // namespace

TVysledekZnameni SnovaZnameni(const TCtenarDeniku& ctenar, const TZadaniZnameni& zadani)
{
    TVysledekZnameni vysledek;
    std::array<TMapaTextu<std::pair<int, int>>, kDruhy.size()> pocty; // lucid, all
    std::array<TKlicZazitku, kDruhy.size() + 1> klice{TKlicZazitku::Lucidita};
    for (size_t d = 0; d < kDruhy.size(); ++d)
        klice[d + 1] = kDruhy[d].klic;
    auto vObdobi = [&](const TSouborDne& soubor) {
        return !zadani.obdobi ||
               (soubor.datum >= zadani.obdobi->first && soubor.datum <= zadani.obdobi->second);
    };
    TVidenePolozky videne;
    ProjdiPole(
        ctenar, klice,
        [&](const TPoleDne& den) {
            for (const TPoleZazitku& zazitek : den.Zazitky()) {
                const int lucidita = zazitek.Lucidita();
                const bool lucidni = lucidita == kCastecna || lucidita == kUplna;
                ++vysledek.snu;
                vysledek.lucidnich += lucidni;
                for (size_t d = 0; d < kDruhy.size(); ++d) {
                    videne.Vymaz();
                    TPolozkySeznamu polozky(zazitek.Hodnota(kDruhy[d].klic));
                    for (QStringView polozka; polozky.Dalsi(polozka);) {
                        const QStringView p = polozka.trimmed();
                        if (p.isEmpty() || !videne.Pridej(p))
                            continue;
                        const auto nalezena = pocty[d].find(PohledTextu(p));
                        auto& [vLucidnich, celkem] =
                            nalezena != pocty[d].end()
                                ? nalezena->second
                                : pocty[d].emplace(PohledTextu(p), std::pair{0, 0}).first->second;
                        vLucidnich += lucidni;
                        ++celkem;
                    }
                }
            }
        },
        vObdobi);

    if (vysledek.lucidnich == 0)
        return vysledek;
    for (size_t d = 0; d < kDruhy.size(); ++d) {
        const QString druh = QString::fromUtf8(kDruhy[d].nazev);
        for (const auto& [polozka, pocet] : pocty[d]) {
            const auto [vLucidnich, celkem] = pocet;
            if (vLucidnich < std::max(zadani.minimum, 1))
                continue;
            const double pomer = (double(vLucidnich) / vysledek.lucidnich) / (double(celkem) / vysledek.snu);
            if (pomer + 1e-9 < kNejmensiPomer)
                continue;
            vysledek.znameni.push_back({druh, QString::fromUtf16(polozka.data(), qsizetype(polozka.size())),
                                        vLucidnich, celkem, pomer});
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
