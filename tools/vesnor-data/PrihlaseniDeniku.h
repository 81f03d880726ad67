#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class TCtenarVoleb;
struct TRelace;

// --profil, --denik and --heslo, and --prepsat where a command takes it.
struct TVolbyDeniku
{
    QString profil;
    QString denik;
    std::optional<QString> heslo;
    bool prepsat = false;
};

// Wrong use is thrown as TChybaPouziti; the diary must be one of the four diary folders.
TVolbyDeniku RozeberVolbyDeniku(const QStringList& argumenty, bool sPrepsanim);

// The login context of the profile with its password checked: --heslo, else VESNOR_HESLO, else
// one line of standard input when `smiCistVstup` (standard input may belong to the data). An
// interrupted set write of the diary is finished or taken back first.
TRelace PrihlasProfil(const TVolbyDeniku& volby, bool smiCistVstup);

// The options and the password as the export takes them.
TRelace PrihlasKDeniku(const QStringList& argumenty);

// The option the reader stands at, with its value when it is --profil, --denik or --heslo,
// appended to `profil` as written: for commands that pass these options on to the login.
void PredejVolbuProfilu(TCtenarVoleb& cteni, QStringList& profil);
