#pragma once

#include "storage/VesnorChyba.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

struct TRelace;

// Exit codes of vesnor-data.
enum TKodUkonceni : int {
    kKodOk = 0,
    kKodChybaDat = 1,     // data, files, password
    kKodChybaPouziti = 2, // wrong arguments
};

// Wrong arguments; the message is followed by a pointer to the help.
class TChybaPouziti : public VesnorChyba
{
public:
    using VesnorChyba::VesnorChyba;
};

// Each command gets the arguments after its name and returns the exit code; failures are thrown
// as TChybaPouziti or VesnorChyba.
int PrikazExport(const QStringList& argumenty);
int PrikazImport(const QStringList& argumenty);
int PrikazZaloha(const QStringList& argumenty);
int PrikazSifra(const QStringList& argumenty);
int PrikazNapoveda();

// The login context of --profil, --denik and --heslo (or VESNOR_HESLO, or one line of standard
// input), password checked: the options and the password as the export takes them.
TRelace PrihlasKDeniku(const QStringList& argumenty);

// "Chyba: ..." on standard error.
void VypisChybu(const VesnorChyba& chyba, bool odkazNaNapovedu);
