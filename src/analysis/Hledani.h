#pragma once

#include "storage/Hlaseni.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

class TCtenarDeniku;

// Items of "Kde hledat:" in list order, and their marks in the "Nalezeno v" column.
const QStringList& MistaHledani();  // "Název snu", "Žánry", …, "Obrázky"
const QStringList& ZnackyHledani(); // "nazev", "zanry", …, "obrazky"
inline constexpr int kPocetMistHledani = 7;

// Items of a lucidity check list; the item of a lucidity code is at code + 1.
const QStringList& PolozkyLucidity(); // "Nezvolená", "Žádná", "Částečná", "Úplná", "Neznámá"
inline constexpr int kPocetPolozekLucidity = 5;
// The item of a code, or an empty text when the code has none (outside -1 to 3).
QString NazevLucidity(int kod);

struct TZadaniHledani
{
    QString text;                                       // as typed; trimmed by the search
    std::array<bool, kPocetMistHledani> kde{};          // ticked items of "Kde hledat:"
    std::array<bool, kPocetPolozekLucidity> lucidita{}; // ticked items of "Lucidita:"
    bool rozlisovatVelikost = false;
    std::optional<std::pair<QDate, QDate>> obdobi; // both days included

    // Every place and every lucidity ticked, case ignored, no period: the state after switching
    // to the dream diary.
    static TZadaniHledani Vse(const QString& text);
};

// One row of the result grid.
struct TRadekHledani
{
    QString kmen;      // hidden column: YYYY-MM-DD
    QString datum;     // DD.MM.YYYY
    QString nazev;     // experience name
    QString lucidita;  // item of the lucidity list
    QString nalezenoV; // marks joined by "+", e.g. nazev+obsah

    friend bool operator==(const TRadekHledani&, const TRadekHledani&) = default;
};

struct TVysledekHledani
{
    QString hledanyText;              // the trimmed text, written back into the box
    std::vector<TRadekHledani> radky; // in file order, within a day in section order
    std::optional<THlaseni> chyba;    // nothing to look for: shown instead of searching
    bool zahlavi = false;             // the headers of row 0 are written

    QString Popisek() const; // " Výsledky hledání (nalezeno: N)"
};

// Column headers of row 0 (columns 1 to 4; column 0 and 5 stay empty).
const QStringList& ZahlaviHledani();          // "Datum", "Název zážitku", "Lucidita", "Nalezeno v"
extern const QString kPopisekVysledkuHledani; // " Výsledky hledání " before any search

TVysledekHledani Hledej(const TCtenarDeniku& ctenar, const TZadaniHledani& zadani);

// The row to open with "Otevřít pro úpravy" or "Otevřít pro čtení": the grid's current row
// (0 is the header) among `pocetRadku` results; the message when there is none.
std::optional<THlaseni> OverVyberHledani(int aktualniRadek, int pocetRadku);
