#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// One experience. Category -1 means none.
struct TZaznam
{
    QString nazev;
    int kategorie = -1;
    QStringList zanry;
    QStringList osoby;
    QStringList oblasti;
    QStringList klicove;
    QStringList obrazky;
    QStringList obsah;    // lines
    QStringList poznamky; // lines
    std::optional<int> webId;

    friend bool operator==(const TZaznam&, const TZaznam&) = default;
};

// Keys of an experience section in a day file.
extern const QString kKlicLucidita;
extern const QString kKlicZanry;
extern const QString kKlicOsoby;
extern const QString kKlicOblasti;
extern const QString kKlicKlicove;
extern const QString kKlicObrazky;
extern const QString kKlicObsah;
extern const QString kKlicPoznamky;
extern const QString kKlicWebId;

enum class TDruhPole {
    Cislo,          // the category: decimal, -1 (none) stored as nothing
    Seznam,         // a delimited list of items
    Radky,          // a delimited list of lines (the text and the notes)
    VolitelneCislo, // the web id: decimal, none stored as nothing
};

// Names inside a day file beside the experiences' keys: the header section with the count.
extern const QString kSekceDen;  // "DEN"
extern const QString kKlicPocet; // "POCET"

// The header section, in any letter case.
bool JeHlavickaDne(QStringView sekce);

// One stored field of an experience: its key and the member of TZaznam that holds it (the one
// member pointer that fits the kind is set).
struct TPoleZaznamu
{
    const QString& klic;
    TDruhPole druh;
    int TZaznam::*cislo = nullptr;
    QStringList TZaznam::*seznam = nullptr;
    std::optional<int> TZaznam::*volitelne = nullptr;

    bool JeSeznam() const { return seznam != nullptr; }
};

// Every stored field, in the order in which the keys are written.
const std::array<TPoleZaznamu, 9>& PoleZaznamu();

// The plain (not enciphered) value of the field as it is stored; empty means no key.
QString OtevrenaHodnota(const TZaznam& zaznam, const TPoleZaznamu& pole);
// Sets the field from its plain stored value. A number that is no decimal number gives no
// category or no web id.
void NastavZHodnoty(TZaznam& zaznam, const TPoleZaznamu& pole, const QString& otevrena);

// A decimal number of digits only, with an optional minus and at most nine digits: a sign or a
// space would pass a looser check but not make a stored number or a file name.
std::optional<int> DesitkoveCislo(QStringView text);

// The category code of a plain stored value, the one rule for every reader: the empty text is
// -1 (none), a decimal number its value; anything else (a damaged file) is no code at all,
// never "none".
std::optional<int> KodKategorie(QStringView otevrena);
