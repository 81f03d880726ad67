#pragma once

#include "dictionary/SnarSoubory.h"
#include "storage/Hlaseni.h"

#include <QString>

#include <vector>

struct TRelace;

// Searches of the dream dictionary. Each collects one result per matching line, letters A to Z,
// stops once more than kLimitVysledku results are collected, and merges neighbouring results
// with equal names. What the user is to be told comes back as messages in the order the window
// shows them; no search shows anything itself.

constexpr int kLimitVysledku = 1000;

// Refused input is Odmitnuto, the limit Omezeno, nothing found Informace.
struct TZpravaSnare
{
    THlaseni hlaseni;
    QString popisek; // count label shown while the message is up; empty: unchanged

    friend bool operator==(const TZpravaSnare&, const TZpravaSnare&) = default;
};

struct TVysledekSnare
{
    bool hledano = false; // false: refused, the entry list is unchanged
    std::vector<TZpravaSnare> zpravy;
    int pocet = 0;             // results collected before merging
    bool nalezenoNove = false; // the search added at least one result
};

// Which fields the search window looks at.
struct TOblastiSnare
{
    bool nazev = true;
    bool upresneni = true;
    bool vyznam = true;
    bool zdroj = true;

    bool Nektera() const { return nazev || upresneni || vyznam || zdroj; }
};

struct TZadaniHledaniSnare
{
    QString text;
    TOblastiSnare oblasti;
    bool presny = false;     // the field must equal the text
    bool rozlisovat = false; // letter case counts; otherwise only a to z compare equal to A to Z
};

// The search window. `text` is trimmed first (the window shows the trimmed text); a text under
// 3 characters or no area gives an error message and no search. Otherwise `seznam` is replaced.
TVysledekSnare HledejText(const QString& slozkaProgramu, TZadaniHledaniSnare& zadani, TSnarSeznam& seznam);

// The wildcard test: "*x*" contains, "x*" begins, "*x" ends, "x" equals; upper case of
// Windows-1250 on both sides. Stars elsewhere are ordinary characters; "*" and "**" match nothing.
bool OdpovidaVzoru(const QString& nazev, const QString& vzor);

// One pattern over the names of every letter file, appended to `seznam`. False when the limit was
// passed (the caller tells the user).
bool HledejVzor(const TSnar& snar, const QString& vzor, TSnarSeznam& seznam);

// The context-menu patterns of a selected text, computed from its first word.
struct TPolozkaNabidkySnare
{
    int cislo = 0; // 1 to 7; 0 is a separator
    QString vzor;

    friend bool operator==(const TPolozkaNabidkySnare&, const TPolozkaNabidkySnare&) = default;
};

struct TNabidkaSnare
{
    QString slovo;
    bool povoleno = false;                     // both submenus; the word must be longer than 2 characters
    std::vector<TPolozkaNabidkySnare> polozky; // in menu order, separators included
};

TNabidkaSnare NabidkaSnare(const QString& vybranyText);

// A pattern chosen in the context menu: "Vyhledat ve snáři" (pridat false) replaces the results,
// "Přihledat ve snáři" (pridat true) extends them. Nothing new found gives "Nic nenalezeno!".
TVysledekSnare HledejZNabidky(const QString& slozkaProgramu, const QString& vzor, bool pridat,
                              TSnarSeznam& seznam);

// The keywords of every experience of a day of the active diary, in file order. A day whose file
// is gone has none. `zobrazenyDen` is written day.month.year.
QStringList KlicovaSlovaDne(const TRelace& relace, const QString& zobrazenyDen);

// Interprets a day: each keyword of 3 or more characters, without its last character, is searched
// as a name prefix. `seznam` is replaced; nothing found shows no message.
TVysledekSnare VylozDen(const TRelace& relace, const QString& zobrazenyDen, TSnarSeznam& seznam);
