#pragma once

#include "storage/Hlaseni.h"
#include "ui/common/Dialogy.h"

#include <QString>

// The one table of captions and icons. A message's kind chooses both; a few messages keep a
// caption that names their subject whatever their kind, chosen here by name.
enum class TTitulekHlaseni {
    PodleDruhu,
    HledaniVeSnari, // what a dictionary search found: "Hledání ve snáři"
    PrazdneHledani, // the search tab with nothing to look for: "Chyba! Není co/kde hledat!"
    Export,         // every failure "Problém!", the report "Export dokončen!"
    PresunProfilu,  // "Vesnor - Umístění deníku"
    SlozkyProfilu,  // the folders of a profile: "Deník"
    CteniDne,       // a day the reading view cannot show, and its other refusals: "Problém!"
    OdemceniOkna,   // the password that unlocks the restored window: "Vesnor - Problém!"
    Obrazek,        // the picture window and the pictures box: "Problém"
    NovyUzivatel,   // a new user refused: "Deník - Nový uživatel"; other failures by kind
    ObnoveniZalohy, // a restore: a failed write by kind, every other failure "Obnovení zálohy"
    SlozkaZalohy,   // a folder a backup or a restore cannot make: "Problém"
    Ukonceni,       // ending the program with the open experience unsaved: "Problém!"
};

// By kind: "Problém!" for a failed write and refused input, "Chyba při načítání!" for a missing
// or unreadable file, "Nepodporovaný znak" for a character the files cannot hold, "Výsledky
// hledání" for a result cut short, "Chyba" for every other failure.
QString TitulekHlaseni(TDruhHlaseni druh, TTitulekHlaseni volba = TTitulekHlaseni::PodleDruhu);
// The error icon for a failure, the information icon for a result, the question icon for a question.
TIkona IkonaHlaseni(TDruhHlaseni druh);

// The message box of a message; its text and detail as they are.
TZprava ZpravaHlaseni(const THlaseni& hlaseni, TTitulekHlaseni volba = TTitulekHlaseni::PodleDruhu,
                      TTlacitka tlacitka = TTlacitka::Ok);

// The caption of a VesnorChyba's message box.
QString TitulekChyby(TDruhChyby druh);
