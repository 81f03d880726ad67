#include "RozlozeniDat.h"

#include "ZapisSady.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString SlozkaSUkoncenim(const QString& slozka)
{
    return slozka.endsWith(QLatin1Char('/')) ? slozka : slozka + QLatin1Char('/');
}

QString SlozkaProfily(const QString& koren)
{
    return SlozkaSUkoncenim(koren) + kSlozkaProfily + QLatin1Char('/');
}

QString CestaPosledni(const QString& koren)
{
    return SlozkaProfily(koren) + kSouborPosledni;
}

QString SlozkaProfilu(const QString& koren, const QString& profil)
{
    return SlozkaProfily(koren) + profil + QLatin1Char('/');
}

QString CestaNastaveni(const QString& slozkaProfilu)
{
    return SlozkaSUkoncenim(slozkaProfilu) + kSouborNastaveni;
}

QString SlozkaZaloh(const QString& slozkaProfilu)
{
    return SlozkaSUkoncenim(slozkaProfilu) + kSlozkaZalohy + QLatin1Char('/');
}

QString SlozkaPoskozenych(const QString& slozkaProfilu, const QString& slozkaDeniku)
{
    return SlozkaSUkoncenim(slozkaProfilu) + kSlozkaPoskozene + QLatin1Char('/') +
           (slozkaDeniku.isEmpty() ? QString() : SlozkaSUkoncenim(slozkaDeniku));
}

namespace {

// The dictionary folder directly in `slozka`: the lower-case spelling first, then the
// capitalised one, then any other.
QString SnarVeSlozce(const QString& slozka)
{
    const QDir dir(slozka);
    QStringList slozky = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    slozky.removeIf([](const QString& s) { return s.compare(kSlozkaSnar, Qt::CaseInsensitive) != 0; });
    if (slozky.isEmpty())
        return {};
    const QString velke = QStringLiteral("Snar");
    const QString nazev =
        slozky.contains(kSlozkaSnar) ? kSlozkaSnar : (slozky.contains(velke) ? velke : slozky.constFirst());
    return dir.filePath(nazev);
}

QString VDomovske(QStandardPaths::StandardLocation druh)
{
    const QString zaklad = QStandardPaths::writableLocation(druh);
    return zaklad.isEmpty() ? QString() : SlozkaSUkoncenim(QDir(zaklad).filePath(kNazevAplikace));
}

} // namespace

QString NajdiSlozkuSnare(const QString& slozkaProgramu)
{
    const QString vlastni = SnarVeSlozce(slozkaProgramu);
    if (!vlastni.isEmpty())
        return vlastni;
    // Installed: <prefix>/bin/vesnor and <prefix>/share/vesnor/snar.
    const QString sdilena = QDir(slozkaProgramu).filePath(QStringLiteral("../share/") + kNazevAplikace);
    const QString nalezena = SnarVeSlozce(sdilena);
    return nalezena.isEmpty() ? QString() : QDir::cleanPath(nalezena);
}

QString UzivatelskaSlozkaDat()
{
    return VDomovske(QStandardPaths::GenericDataLocation);
}

QString UzivatelskaSlozkaNastaveni()
{
    return VDomovske(QStandardPaths::GenericConfigLocation);
}

QString SlozkaAktualizaci(const QString& slozkaProgramu, const QString& koren)
{
    const QString program = SlozkaSUkoncenim(slozkaProgramu);
    if (koren.isEmpty() || QDir::cleanPath(koren) == QDir::cleanPath(program))
        return program;
    return SlozkaSUkoncenim(koren) + kSlozkaAktualizace + QLatin1Char('/');
}

TUmisteniDat UrciUmisteniDat(const QString& slozkaProgramu, const QString& uzivatelska)
{
    TUmisteniDat umisteni;
    umisteni.slozkaProgramu = SlozkaSUkoncenim(slozkaProgramu);
    umisteni.uzivatelska = uzivatelska.isEmpty() ? QString() : SlozkaSUkoncenim(uzivatelska);
    const QFileInfo znacka(umisteni.slozkaProgramu + kSouborPrenosny);
    // Without a home there is no user's data folder: the program folder is all there is.
    if (znacka.exists() || znacka.isSymLink() || umisteni.uzivatelska.isEmpty()) {
        umisteni.prenosne = znacka.exists() || znacka.isSymLink();
        umisteni.koren = umisteni.slozkaProgramu;
        return umisteni;
    }
    const bool profilyVProgramu = QFileInfo(umisteni.slozkaProgramu + kSlozkaProfily).isDir();
    // A move that could not be settled yet: the program folder still holds everything.
    if (profilyVProgramu && QFileInfo::exists(CestaDenikuSady(umisteni.uzivatelska))) {
        umisteni.koren = umisteni.slozkaProgramu;
        return umisteni;
    }
    // Profiles in both places: the move has been made (its old copy stays), the new place wins.
    if (profilyVProgramu && !QFileInfo(umisteni.uzivatelska + kSlozkaProfily).isDir()) {
        umisteni.nabidnoutPresun = true;
        umisteni.koren = umisteni.slozkaProgramu;
        return umisteni;
    }
    umisteni.koren = umisteni.uzivatelska;
    return umisteni;
}

QStringList SouboryInstalace(const TUmisteniDat& umisteni, const QString& systemova,
                             const QString& uzivatelska)
{
    QStringList soubory{umisteni.slozkaProgramu + kSouborInstalace};
    if (umisteni.prenosne)
        return soubory;
    if (!systemova.isEmpty())
        soubory.append(SlozkaSUkoncenim(systemova) + kSouborInstalace);
    if (!uzivatelska.isEmpty())
        soubory.append(SlozkaSUkoncenim(uzivatelska) + kSouborInstalace);
    return soubory;
}
