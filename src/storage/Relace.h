#pragma once

#include "RozlozeniDat.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>

// The login context: who is logged in and where their data lies. Folders end with "/".
struct TRelace
{
    QString slozkaProgramu; // the executable and what ships beside it
    QString slozkaDat;      // the data root, which holds "profily"
    QString profil;
    QString slozkaProfilu;
    QString heslo;        // plain; empty for a profile without password
    QString aktivniDenik; // name of the active diary type
    QString slozkaDeniku; // relative to the profile folder, for example "szarun/"

    QString CestaDeniku() const { return slozkaProfilu + slozkaDeniku; }

    // A context for the profile `profil` under the data root `koren`; the program folder is the
    // same folder (a portable copy) until the caller sets it.
    static TRelace ProProfil(const QString& koren, const QString& profil, const QString& heslo = {});
};

// The cipher (pc1.h) keyed with the password of the login context.
QString Sifruj(const TRelace& relace, const QString& text);
QString Desifruj(const TRelace& relace, QStringView sifra);
QStringList SifrujVice(const TRelace& relace, const QStringList& texty);
QStringList DesifrujVice(const TRelace& relace, std::span<const QStringView> sifry);

// Keys of the profile password check value and of the remembered password, and the hosts the
// program talks to. They belong to the installation: read from its settings files (SouboryInstalace),
// a later file winning key by key, with built-in defaults.
struct TNastaveniInstalace
{
    QString klicOvereni = QStringLiteral("tumbak");
    QString klicPamatovani = QStringLiteral("krovita");
    QString webovaSluzba = QStringLiteral("http://127.0.0.1:8080");      // registration, upload, home page
    QString serverAktualizaci = QStringLiteral("http://127.0.0.1:8080"); // version files and installers
    QString klicAktualizaci; // base64 Ed25519 key of signed installers; empty: none is ever run

    static TNastaveniInstalace Nacti(const QStringList& soubory);
    // Only the program folder's file.
    static TNastaveniInstalace Nacti(const QString& slozkaProgramu);
};

// Sections of the profile's settings file and the key of the password check value.
extern const QString kSekceProfil;    // "Profil"
extern const QString kSekceNastaveni; // "Nastavení"
extern const QString kKlicSifra;      // "sifra"

// Profiles under the data root `koren`, alphabetically: plain folders of "profily" that are
// neither hidden, read-only nor links.
QStringList SeznamProfilu(const QString& koren);

// The profile's password check value `sifra` of a password (empty password: no check value),
// and the password that a check value holds.
QString KontrolniHodnotaHesla(const QString& heslo, const TNastaveniInstalace& instalace);
QString HesloZKontrolniHodnoty(const QString& sifra, const TNastaveniInstalace& instalace);

// Whether `heslo` matches the profile's check value `sifra` (no check value: no password).
bool HesloOdpovida(const QString& slozkaProfilu, const QString& heslo, const TNastaveniInstalace& instalace);
