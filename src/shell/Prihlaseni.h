#pragma once

#include "shell/ZmenaHesla.h"
#include "storage/Relace.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Every `koren` below is the data root (TUmisteniDat), which holds the profiles.

// Who logs in: the profile, the plain password and the diary type the run starts with.
struct TPrihlaseni
{
    QString profil;
    QString heslo;
    QString denik;

    friend bool operator==(const TPrihlaseni&, const TPrihlaseni&) = default;
};

// The login without a window, from the last-login file: only when the last login asked for
// it ("Rovnou spustit") and no "Změnit uživatele" came since, the profile still exists and the
// remembered password matches its check value. Anything else gives nothing, silently.
std::optional<TPrihlaseni> AutomatickePrihlaseni(const QString& koren, const TNastaveniInstalace& instalace);

// One user of the login window's list.
struct TUzivatele
{
    QString jmeno;   // the profile folder's name
    QString sifra;   // password check value; empty for a profile without password
    QString vychozi; // default diary type
    bool pamatovat = false;

    friend bool operator==(const TUzivatele&, const TUzivatele&) = default;
};

// The stored password of a user (empty without password).
QString UlozeneHeslo(const TUzivatele& uzivatel, const TNastaveniInstalace& instalace);
// Whether `heslo`, as typed at the login, is the user's password.
bool HesloSedi(const TUzivatele& uzivatel, const QString& heslo, const TNastaveniInstalace& instalace);

struct TSeznamUzivatelu
{
    std::vector<TUzivatele> uzivatele; // in the order of the profile list
    QString posledni;                  // profile of the last login through the window
    bool spustit = false;              // "Rovnou spustit" at that login

    const TUzivatele* Najdi(const QString& jmeno) const; // letter case counts
    bool Existuje(const QString& jmeno) const;           // without regard to letter case
};

// The user table: every profile with its settings, and the last login's choices. A settings
// file that cannot be read gives the defaults for that user.
TSeznamUzivatelu NactiUzivatele(const QString& koren, const TNastaveniInstalace& instalace);

// Why a nickname cannot be a profile folder, as a Czech message; nothing when it can. The name
// becomes a folder name, so it must be one on every system the data may travel to.
std::optional<QString> ChybaPrezdivky(const QString& prezdivka);

// Why a password cannot be used, as a Czech message; nothing when it can. It enciphers through
// its Windows-1250 bytes, so each of its characters must have one.
std::optional<QString> ChybaHesla(const QString& heslo);

// The marks of a successful login through the window: the remember marker and "Rovnou spustit"
// in the profile, the choices in the last-login file. `heslo` is the password typed.
void UlozStavPrihlaseni(const QString& koren, const TNastaveniInstalace& instalace,
                        const TUzivatele& uzivatel, const QString& heslo, const QString& denik,
                        bool ulozitHeslo, bool spustit);

// The result of creating a profile's folders. Every message of `chyby` is shown, in order; the
// folders are usable when `uspech` is set.
struct TSlozkyProfilu
{
    bool uspech = false;
    std::vector<THlaseni> chyby;
};

// Creates "profily", the profile folder and its backup and diary folders, each when missing.
TSlozkyProfilu ZajistiSlozkyProfilu(const QString& koren, const QString& profil);

// Data of the single-user version of the program lying in the folder it ran from.
bool JsouDataStareVerze(const QString& slozkaStareVerze);
// Moves that data into the profile under `koren`: its diary becomes the dream diary. A move that
// fails is skipped silently and the others still run.
void PrevezmiDataStareVerze(const QString& slozkaStareVerze, const QString& koren, const QString& profil);

struct TNovyUzivatel
{
    QString prezdivka;
    QString heslo;
    QString vychozi;
};

// Creates a user: the old version's data when asked, the folders, then Registrace, vychozi and
// the check value. Nothing is written when the profile folder cannot be made. Throws
// VesnorChyba before touching any folder when the nickname cannot be a profile.
// The old version's data is taken from `slozkaStareVerze` (the program folder; empty: `koren`).
TSlozkyProfilu VytvorUzivatele(const QString& koren, const TNovyUzivatel& uzivatel,
                               const TNastaveniInstalace& instalace, bool prevzitStaraData,
                               const QString& slozkaStareVerze = {});

// Saves the edit-user dialog: the default diary type, and a new password through the password
// change, which writes the new check value itself once every file carries the new password.
// When the password change fails, nothing but `vychozi` changed.
TVysledekZmenyHesla UlozUpravuUzivatele(const QString& koren, const QString& profil,
                                        const QString& soucasneHeslo, const QString& noveHeslo,
                                        const QString& vychozi, const TNastaveniInstalace& instalace,
                                        const TPrubehZmenyHesla& prubeh = {});

// "Změnit uživatele": the next start shows the login window once. Throws VesnorChyba when the
// last-login file cannot be written.
void ZrusAutomatickePrihlaseni(const QString& koren);

// Moves the profile folder into the desktop's trash; where there is none, deletes it with
// everything in it, trying twice (links inside are removed as links, never followed). True when
// the folder is gone from the profiles.
bool SmazProfil(const QString& koren, const QString& profil);
