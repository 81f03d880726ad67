#pragma once

#include "CtenarDeniku.h"

#include <QStringView>

#include <QHashFunctions>

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// What a narrow visit of the whole diary gives of one experience: the plain values of the keys
// asked for, nothing else read or deciphered. Views are valid only during the visit of the day.
class TPoleZazitku
{
public:
    // Exactly as TZazitekDeniku::Hodnota gives it; empty when missing or not asked for.
    QStringView Hodnota(TKlicZazitku klic) const { return m_hodnoty[size_t(klic)]; }
    // As TZazitekDeniku::Lucidita; only when the lucidity was asked for.
    int Lucidita() const { return m_lucidita; }

private:
    friend class TCteniPoli;
    std::array<QStringView, kPocetKlicuZazitku> m_hodnoty{};
    int m_lucidita = -1;
};

class TPoleDne
{
public:
    const TSouborDne& Soubor() const { return *m_soubor; }
    const QDate& Datum() const { return m_soubor->datum; }
    int Pocet() const { return m_pocet; } // as TDenDeniku::Pocet
    std::span<const TPoleZazitku> Zazitky() const { return m_zazitky; }

private:
    friend class TCteniPoli;
    const TSouborDne* m_soubor = nullptr;
    int m_pocet = 0;
    std::span<const TPoleZazitku> m_zazitky;
};

// Visits the days of `ctenar` as TCtenarDeniku::Projdi does (the same days, order, progress,
// cancel and errors), reading of each file only the sections and the values of `klice`: the
// bytes are taken as they lie, only those values are deciphered, eight side by side, straight
// into characters.
void ProjdiPole(const TCtenarDeniku& ctenar, std::span<const TKlicZazitku> klice,
                const std::function<void(const TPoleDne&)>& navsteva,
                const std::function<bool(const TSouborDne&)>& vybrat = {});

// A map from texts that is looked up with a view, so counting an item that is already there
// makes no string.
struct THashTextu
{
    using is_transparent = void;
    size_t operator()(std::u16string_view text) const
    {
        return qHash(QStringView(text.data(), qsizetype(text.size())));
    }
};
template <typename V> using TMapaTextu = std::unordered_map<std::u16string, V, THashTextu, std::equal_to<>>;
inline std::u16string_view PohledTextu(QStringView text)
{
    return {text.utf16(), size_t(text.size())};
}
