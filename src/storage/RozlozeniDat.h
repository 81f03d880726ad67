#pragma once

#include <QString>
#include <QStringList>

// Every folder and file name of the layout, and the one decision of where the data lives.
//
// The program folder is where the executable and what ships beside it lie (the dictionary,
// instalace.ini). The data root holds the profiles: the user's data folder, or in a portable
// copy the program folder itself. Inside the data root the layout is the same either way.
// All folders returned end with "/".

inline const QString kSlozkaProfily = QStringLiteral("profily");       // in the data root
inline const QString kSouborPosledni = QStringLiteral("posledni.ini"); // in "profily"
inline const QString kSouborNastaveni = QStringLiteral("zarun.ini");   // in a profile folder
inline const QString kSlozkaZalohy = QStringLiteral("zalohy");         // in a profile folder
inline const QString kSlozkaPoskozene = QStringLiteral("poskozene");   // in a profile folder
// The diary folders of a profile ("azarun" …) are named by the diary table (Deniky.h).
inline const QString kSlozkaSnar = QStringLiteral("snar");               // in the program folder
inline const QString kSouborInstalace = QStringLiteral("instalace.ini"); // in the program folder
// A file of this name in the program folder (any content) keeps the data in the program folder.
inline const QString kSouborPrenosny = QStringLiteral("prenosny");
// What the old profiles folder of a program folder is renamed to once moved to the data root.
inline const QString kSlozkaPresunuteProfily = QStringLiteral("profily-presunuto");
// The update installers are downloaded into this folder of the data root.
inline const QString kSlozkaAktualizace = QStringLiteral("aktualizace");
// The data of the old single-user version directly in the program folder.
inline const QString kSlozkaStareVerze = QStringLiteral("zarun");
// The folder name under the user's data and configuration folders, and under <prefix>/share.
inline const QString kNazevAplikace = QStringLiteral("vesnor");

QString SlozkaSUkoncenim(const QString& slozka);

// Paths in the data root.
QString SlozkaProfily(const QString& koren);                        // "profily/"
QString CestaPosledni(const QString& koren);                        // last-login file
QString SlozkaProfilu(const QString& koren, const QString& profil); // "profily/<profil>/"
// Paths in a profile folder.
QString CestaNastaveni(const QString& slozkaProfilu);                                 // settings file
QString SlozkaZaloh(const QString& slozkaProfilu);                                    // "zalohy/"
QString SlozkaPoskozenych(const QString& slozkaProfilu, const QString& slozkaDeniku); // "poskozene/<diary>/"

// Where the update installers are downloaded and run from: "aktualizace/" in the data root
// `koren`, because an installed program folder is not writable; a copy whose data lives in its
// program folder (portable, or not moved yet) keeps them in the program folder.
QString SlozkaAktualizaci(const QString& slozkaProgramu, const QString& koren);

// The dictionary: the program's own "snar" folder (any letter case) beside the executable, else
// the installed one at <prefix>/share/vesnor/snar beside <prefix>/bin. Empty when neither exists.
QString NajdiSlozkuSnare(const QString& slozkaProgramu);

// The user's data folder ($XDG_DATA_HOME/vesnor, ~/.local/share/vesnor) and configuration
// folder ($XDG_CONFIG_HOME/vesnor), whatever the application's name.
QString UzivatelskaSlozkaDat();
QString UzivatelskaSlozkaNastaveni();
inline const QString kSystemovaSlozkaNastaveni = QStringLiteral("/etc/vesnor");

// Where the data of the program in `slozkaProgramu` lives.
struct TUmisteniDat
{
    QString slozkaProgramu;
    QString koren;         // the data root to use
    bool prenosne = false; // the program folder is the data root for good (the marker file)
    // The program folder holds profiles of a build that kept them there, and no marker: the user
    // is asked whether to move them into `uzivatelska`. Until then `koren` is the program folder.
    bool nabidnoutPresun = false;
    QString uzivatelska; // the user's data folder
};

// The one decision of the data root. `uzivatelska` is the user's data folder (tests pass one).
// Run DokonciPresun on it first, so that a move a crash interrupted is settled.
TUmisteniDat UrciUmisteniDat(const QString& slozkaProgramu,
                             const QString& uzivatelska = UzivatelskaSlozkaDat());

// The installation's settings files, in the order they are read (a later one wins key by key):
// the program folder's, and unless the copy is portable the system's and the user's.
QStringList SouboryInstalace(const TUmisteniDat& umisteni,
                             const QString& systemova = kSystemovaSlozkaNastaveni,
                             const QString& uzivatelska = UzivatelskaSlozkaNastaveni());
