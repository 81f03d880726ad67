#pragma once

#include "storage/VesnorChyba.h"

#include <QString>

// What an operation tells the user: a kind, the Czech text and a detail. Operations below the
// windows return it instead of showing anything; the windows choose caption and icon from the
// kind. Lines of the text are joined by "\n".
enum class TDruhHlaseni {
    // The kinds of a VesnorChyba, in its order: something failed or was refused.
    Obecna,
    Data,
    Nenalezeno,
    Cteni,
    Zapis,
    Slozka,
    Heslo,
    Odmitnuto,
    Kodovani,
    // Results that are not errors.
    Informace, // a result to take note of
    Omezeno,   // a result cut short by a limit; the rest was left out
    Otazka,    // a question the user answers
};

constexpr TDruhHlaseni DruhHlaseni(TDruhChyby druh)
{
    return static_cast<TDruhHlaseni>(druh);
}
static_assert(DruhHlaseni(TDruhChyby::Obecna) == TDruhHlaseni::Obecna &&
                  DruhHlaseni(TDruhChyby::Data) == TDruhHlaseni::Data &&
                  DruhHlaseni(TDruhChyby::Nenalezeno) == TDruhHlaseni::Nenalezeno &&
                  DruhHlaseni(TDruhChyby::Cteni) == TDruhHlaseni::Cteni &&
                  DruhHlaseni(TDruhChyby::Zapis) == TDruhHlaseni::Zapis &&
                  DruhHlaseni(TDruhChyby::Slozka) == TDruhHlaseni::Slozka &&
                  DruhHlaseni(TDruhChyby::Heslo) == TDruhHlaseni::Heslo &&
                  DruhHlaseni(TDruhChyby::Odmitnuto) == TDruhHlaseni::Odmitnuto &&
                  DruhHlaseni(TDruhChyby::Kodovani) == TDruhHlaseni::Kodovani,
              "every kind of error is a kind of message with the same name");

constexpr bool JeChyba(TDruhHlaseni druh)
{
    return druh <= TDruhHlaseni::Kodovani;
}

struct THlaseni
{
    TDruhHlaseni druh = TDruhHlaseni::Obecna;
    QString text;
    QString podrobnosti; // shown on request below the text; empty: none

    friend bool operator==(const THlaseni&, const THlaseni&) = default;
};

// The message of a caught error.
inline THlaseni HlaseniChyby(const VesnorChyba& chyba)
{
    return {DruhHlaseni(chyba.druh()), chyba.text(), chyba.podrobnosti()};
}
