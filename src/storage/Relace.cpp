/*
 * Composes the paths of an installation and its profiles, reads the installation's settings, lists
 * the profiles and checks a password. The path functions only join strings and do not touch the
 * disk; SlozkaSUkoncenim lets callers pass a folder with or without the final slash. HesloOdpovida
 * takes its key from a TNastaveniInstalace, such as the one Nacti returns.
 */
#include "Relace.h"

#include "IniSoubor.h"
#include "pc1.h"
#include "VesnorChyba.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>

const QString kSouborInstalace = QStringLiteral("instalace.ini");

namespace {
const QString kSekceInstalace = QStringLiteral("Instalace");
}

const QString kSekceProfil = QStringLiteral("Profil");
const QString kSekceNastaveni = QStringLiteral("Nastavení");
const QString kKlicSifra = QStringLiteral("sifra");

// "a" becomes "a/" and "a/" stays. An empty text becomes "/", the root of the file system, so an
// unset folder must not be passed.
QString SlozkaSUkoncenim(const QString& slozka)
{
    return slozka.endsWith(QLatin1Char('/')) ? slozka : slozka + QLatin1Char('/');
}

QString CestaPosledni(const QString& slozkaProgramu)
{
    return SlozkaSUkoncenim(slozkaProgramu) + QStringLiteral("profily/posledni.ini");
}

QString CestaNastaveni(const QString& slozkaProfilu)
{
    return SlozkaSUkoncenim(slozkaProfilu) + QStringLiteral("zarun.ini");
}

QString SlozkaProfilu(const QString& slozkaProgramu, const QString& profil)
{
    return SlozkaSUkoncenim(slozkaProgramu) + QStringLiteral("profily/") + profil + QLatin1Char('/');
}

// Leaves aktivniDenik and slozkaDeniku empty. Until slozkaDeniku is set, CestaDeniku gives the
// profile folder itself.
TRelace TRelace::ProProfil(const QString& slozkaProgramu, const QString& profil, const QString& heslo)
{
    TRelace relace;
    relace.slozkaProgramu = SlozkaSUkoncenim(slozkaProgramu);
    relace.profil = profil;
    relace.slozkaProfilu = SlozkaProfilu(slozkaProgramu, profil);
    relace.heslo = heslo;
    return relace;
}

TNastaveniInstalace TNastaveniInstalace::Nacti(const QString& slozkaProgramu)
{
    // Starts with the defaults from the header. If reading throws, the fields assigned by then
    // keep their values and the others their defaults.
    TNastaveniInstalace nastaveni;
    try {
        const TIniSoubor ini(SlozkaSUkoncenim(slozkaProgramu) + kSouborInstalace);
        nastaveni.klicOvereni =
            ini.CtiText(kSekceInstalace, QStringLiteral("KlicOvereni"), nastaveni.klicOvereni);
        nastaveni.klicPamatovani =
            ini.CtiText(kSekceInstalace, QStringLiteral("KlicPamatovani"), nastaveni.klicPamatovani);
        // An empty host gives no usable address, so it keeps the default.
        const auto hostitel = [&ini](const QString& klic, const QString& vychozi) {
            // Trimmed before the test, so a value of blanks alone counts as empty too.
            const QString hodnota = ini.CtiText(kSekceInstalace, klic).trimmed();
            return hodnota.isEmpty() ? vychozi : hodnota;
        };
        nastaveni.webovaSluzba = hostitel(QStringLiteral("WebovaSluzba"), nastaveni.webovaSluzba);
        nastaveni.serverAktualizaci =
            hostitel(QStringLiteral("ServerAktualizaci"), nastaveni.serverAktualizaci);
        nastaveni.klicAktualizaci = ini.CtiText(kSekceInstalace, QStringLiteral("KlicAktualizaci")).trimmed();
    } catch (const VesnorChyba&) {
        // Settings that cannot be read fall back to their defaults.
    }
    return nastaveni;
}

QStringList SeznamProfilu(const QString& slozkaProgramu)
{
    const QDir profily(SlozkaSUkoncenim(slozkaProgramu) + QStringLiteral("profily"));
    QStringList nazvy;
    for (const QFileInfo& polozka : profily.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        // QDir::Dirs also lists links to folders, so they have to be dropped here. WriteOwner
        // looks at the owner's permission bit, not at whether the current user can write.
        if (polozka.isSymLink() || polozka.isHidden() || !(polozka.permissions() & QFileDevice::WriteOwner))
            continue;
        nazvy.append(polozka.fileName());
    }
    // By Czech rules Č follows C; a comparison by character code would put it after Z.
    QCollator razeni{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    razeni.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(nazvy.begin(), nazvy.end(), razeni);
    return nazvy;
}

// Nothing is deciphered: the entered password goes through Pc1Sifruj and the result is compared
// with the stored value, so klicOvereni must be the key with which that value was made. Unlike in
// Nacti, an error from reading the settings is not caught and reaches the caller.
bool HesloOdpovida(const QString& slozkaProfilu, const QString& heslo, const TNastaveniInstalace& instalace)
{
    const TIniSoubor nastaveni(CestaNastaveni(slozkaProfilu));
    return nastaveni.CtiText(kSekceProfil, kKlicSifra) == Pc1Sifruj(instalace.klicOvereni, heslo);
}
