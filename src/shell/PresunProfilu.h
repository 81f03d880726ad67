#pragma once

#include "storage/Hlaseni.h"
#include "storage/RozlozeniDat.h"

#include <QString>

#include <optional>

// The first start after the profiles moved out of the program folder: the question, and what
// each answer does. The windows only show the texts.

// Says where the profiles are and where they would go: "Ano" moves, "Ne" keeps the program folder.
THlaseni OtazkaPresunu(const TUmisteniDat& umisteni);

enum class TVolbaPresunu {
    Presunout, // "Ano": move everything into the user's data folder
    Ponechat,  // "Ne": the program folder becomes a portable copy for good
    Odlozit,   // no answer: the program folder this time, the question again next time
};

struct TVysledekPresunu
{
    TUmisteniDat umisteni;         // where the data lives from now on
    std::optional<THlaseni> chyba; // none when all went well
};

// Carries out the answer. A failure leaves every file as it was and the data in the program
// folder for this run; nothing is ever deleted.
TVysledekPresunu ProvedVolbuPresunu(const TUmisteniDat& umisteni, TVolbaPresunu volba);
