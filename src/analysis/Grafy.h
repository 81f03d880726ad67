#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class TCtenarDeniku;

struct TBarvaGrafu
{
    quint8 r = 0;
    quint8 g = 0;
    quint8 b = 0;

    QString Hex() const; // #rrggbb
    friend bool operator==(const TBarvaGrafu&, const TBarvaGrafu&) = default;
};

// One value of a chart: caption, colour and number.
struct THodnotaGrafu
{
    QString popisek;
    TBarvaGrafu barva;
    qint64 cislo = 0;

    friend bool operator==(const THodnotaGrafu&, const THodnotaGrafu&) = default;
};

// Items of "cmboxgrafco" and, per mode, of "CmboxGraf".
const QStringList& RezimyGrafuPolozek();         // "Obsah", "Počet"
const QStringList& DruhyGrafuPolozek(int rezim); // mode 0: "Lucidita", …; mode 1: "Snů", …
inline constexpr int kRezimObsah = 0;
inline constexpr int kRezimPocet = 1;
inline constexpr int kPocetHodnotKolace = 10;
extern const QString kPopisekVynechanych; // "Vynechané"
extern const QString kTextLblGraf;        // "Zobrazí se 10 nejčastějších"
extern const QString kTextChkVynechane;   // "Zobrazit i vynechané"
const std::array<TBarvaGrafu, 10>& BarvyKolace();
const std::array<TBarvaGrafu, 12>& BarvySloupcu();
TBarvaGrafu BarvaVynechanych(); // cream

// The pie chart "Statistika položek": values in descending order of their numbers. Equal
// numbers keep the order in which their captions were first met: days in name order,
// experiences in file order, items in list order (in mode "Obsah" with kind "Lucidita" the
// five lucidity names come first, in list order). Only the ten first values remain and get the
// pie colours by rank; with `vynechane` the sum of the others is added as "Vynechané" (cream),
// placed by its number after the values equal to it. Kind -1 (none chosen yet) gives no value.
std::vector<THodnotaGrafu> GrafPolozek(const TCtenarDeniku& ctenar, int rezim, int druh, bool vynechane);

// Items of "CmBoxStatObdobi".
const QStringList& ObdobiGrafuZazitku(); // "Den v týdnu", "Den v měsíci", "Měsíc", "Rok"

// The bar chart "Statistika zážitků": experiences per period, counted only when the item
// code + 1 of `lucidita` is ticked; bars in the order added, colours by position. Period -1
// (none chosen yet) gives no bar.
std::vector<THodnotaGrafu> GrafZazitku(const TCtenarDeniku& ctenar, int obdobi,
                                       const std::array<bool, 5>& lucidita);

// A chart number in the form "#,##0.###" of the locale (Czech: 1 234,5).
QString FormatCislaGrafu(double cislo, const QLocale& lokalita = QLocale());
// One legend row of the pie chart: the number, then the caption.
QString TextLegendy(const THodnotaGrafu& hodnota, const QLocale& lokalita = QLocale());
