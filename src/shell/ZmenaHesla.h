#pragma once

#include "storage/Hlaseni.h"

#include <QString>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

struct TNastaveniInstalace;

// The password change of a profile: every day file of the four diaries and every picture file
// name is carried from the old password to the new one, then the check value `sifra` and the
// web account password `SrvHeslo` of the profile's settings file. All or nothing: the new
// files are prepared beside the old ones and swapped in only when all of them are ready; a
// failure on the way puts every file back. A journal in the profile folder lets the next start
// finish or take back a change that a crash interrupted, so every day always opens with
// exactly one of the two passwords, the one the check value names.

extern const QString kDenikZmenyHesla; // "zmenahesla.ini" in the profile folder

// How far a change is: days converted of all days of the four diaries. Called on the thread
// that runs the change.
using TPrubehZmenyHesla = std::function<void(qint64 hotovo, qint64 celkem)>;

// What a password change ended with; false when it failed.
struct TVysledekZmenyHesla
{
    std::optional<THlaseni> chyba; // why the change failed; none when it succeeded

    explicit operator bool() const { return !chyba; }
};

// When the change fails, every file is as it was and the old password still holds.
TVysledekZmenyHesla ZmenHeslo(const QString& koren, const QString& profil, const QString& stare,
                              const QString& nove, const TNastaveniInstalace& instalace,
                              const TPrubehZmenyHesla& prubeh = {});

enum class TDokonceniZmeny {
    Zadna,     // no change was under way
    Dokoncena, // an interrupted change was finished: the new password holds
    Vracena,   // an interrupted change was taken back: the old password holds
    Selhala,   // neither was possible; the journal stays for the next attempt
};

// Run at every start before the login: finishes or takes back an interrupted change of the
// profile in `slozkaProfilu`, and removes files a change left behind.
TDokonceniZmeny DokonciZmenuHesla(const QString& slozkaProfilu);
// The same for every profile folder of the installation; the profiles where something was done.
std::vector<std::pair<QString, TDokonceniZmeny>> DokonciZmenyHesel(const QString& koren);

// Tests only: called with a running number before every step that changes a file. A test throws
// from it (any type but VesnorChyba) to stop the change there as a crash would.
void NastavPreruseniZmenyHesla(std::function<void(int krok)> preruseni);
