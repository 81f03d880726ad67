#pragma once

#include <QString>
#include <QStringList>

// The login context: who is logged in and where their data lies. Folders end with "/".
struct TRelace
{
    QString slozkaProgramu;
    QString profil;
    QString slozkaProfilu;
    QString heslo;        // plain; empty for a profile without password
    QString aktivniDenik; // name of the active diary type
    QString slozkaDeniku; // relative to the profile folder, for example "szarun/"

    QString CestaDeniku() const { return slozkaProfilu + slozkaDeniku; }

    // A context for the profile `profil` of the installation in `slozkaProgramu`.
    static TRelace ProProfil(const QString& slozkaProgramu, const QString& profil, const QString& heslo = {});
};

// Keys of the profile password check value and of the remembered password, and the hosts the
// program talks to. They belong to the installation: read from its settings file beside the
// program, with built-in defaults.
struct TNastaveniInstalace
{
    QString klicOvereni = QStringLiteral("tumbak");
    QString klicPamatovani = QStringLiteral("krovita");
    QString webovaSluzba = QStringLiteral("http://127.0.0.1:8080");      // registration, upload, home page
    QString serverAktualizaci = QStringLiteral("http://127.0.0.1:8080"); // version files and installers
    QString klicAktualizaci; // base64 Ed25519 key of signed installers; empty: none is ever run

    static TNastaveniInstalace Nacti(const QString& slozkaProgramu);
};

extern const QString kSouborInstalace; // "instalace.ini" beside the program

QString SlozkaSUkoncenim(const QString& slozka);
QString CestaPosledni(const QString& slozkaProgramu); // last-login file
QString CestaNastaveni(const QString& slozkaProfilu); // the profile's settings file
// Sections of the profile's settings file and the key of the password check value.
extern const QString kSekceProfil;    // "Profil"
extern const QString kSekceNastaveni; // "Nastavení"
extern const QString kKlicSifra;      // "sifra"
QString SlozkaProfilu(const QString& slozkaProgramu, const QString& profil);

// Profiles of the installation, alphabetically: plain folders of "profily" that are neither
// hidden, read-only nor links.
QStringList SeznamProfilu(const QString& slozkaProgramu);

// Whether `heslo` matches the profile's check value `sifra` (no check value: no password).
bool HesloOdpovida(const QString& slozkaProfilu, const QString& heslo, const TNastaveniInstalace& instalace);
