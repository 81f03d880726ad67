#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

class TCtenarDeniku;

// "Snová znamení": the persons, areas, genres and keywords that occur clearly more often in
// lucid dreams (lucidity "Částečná" or "Úplná") than in the dream diary as a whole.
struct TZadaniZnameni
{
    std::optional<std::pair<QDate, QDate>> obdobi; // both days included
    int minimum = 3;                               // least count in lucid dreams
};

struct TZnameni
{
    QString druh;    // "Osoba", "Oblast", "Žánr", "Klíčové slovo"
    QString polozka; // as written in the list
    int vLucidnich = 0;
    int celkem = 0;
    // How many times more often the item occurs in a lucid dream than in any dream: its share
    // of lucid dreams divided by its share of all dreams.
    double pomer = 0;

    friend bool operator==(const TZnameni&, const TZnameni&) = default;
};

struct TVysledekZnameni
{
    int snu = 0;                   // dreams in the period
    int lucidnich = 0;             // of them lucid
    std::vector<TZnameni> znameni; // by ratio, then count in lucid dreams, then kind and item
};

// An item counts once per dream, whatever its repetitions in the list. An item is a sign when
// it occurs in at least `minimum` lucid dreams and its ratio is at least kNejmensiPomer.
inline constexpr double kNejmensiPomer = 1.5;
TVysledekZnameni SnovaZnameni(const TCtenarDeniku& ctenar, const TZadaniZnameni& zadani);

// Column headers and the ratio as the table shows it ("2,50").
const QStringList& ZahlaviZnameni(); // "Druh", "Položka", "V lucidních", "Ve všech", "Poměr"
// Always with the Czech decimal comma, as the program's other Czech forms, whatever the system.
QString TextPomeru(double pomer, const QLocale& lokalita = QLocale(QLocale::Czech, QLocale::Czechia));
// The caption above the table: "Lucidních snů: 12 z 140".
QString PopisekZnameni(const TVysledekZnameni& vysledek);
