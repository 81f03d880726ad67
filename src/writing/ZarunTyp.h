#pragma once

#include <QString>
#include <QStringList>

#include <array>

// One of the four fixed diary types.
struct TZarunTyp
{
    QString nazev;                         // menu caption and status text, for example "Lunaret"
    int cislo = 0;                         // 0 astral, 1 ordinary, 2 magical, 3 dream
    QString slozka;                        // diary folder in the profile folder, for example "szarun/"
    QString prefixOblibenych;              // "A", "B", "M" or "S"
    QString popisekKategorie;              // Lbl0
    std::array<QString, 4> popiskySeznamu; // Lbl1 … Lbl4: ZANRY, OSOBY, OBLASTI, KLICOVE
    QString popisekObrazku;
    std::array<QString, 5> slova; // singular words of the four lists and of the pictures
    QStringList kategorie;        // index = category code
};

// Index of the pictures list in TZarunTyp::slova.
inline constexpr int kSeznamObrazku = 4;

// The four types in menu order (astral, ordinary, magical, dream).
const std::array<TZarunTyp, 4>& ZarunTypy();

// 0 … 3 for the four names (exact comparison), -1 for any other text.
int CisloTypu(const QString& nazev);

// The type of that name; any other name gives the dream type.
const TZarunTyp& TypPodleNazvu(const QString& nazev);
