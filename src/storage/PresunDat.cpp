#include "PresunDat.h"

#include "RozlozeniDat.h"
#include "VesnorChyba.h"
#include "ZapisSady.h"
#include "ZapisSouboru.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace {

// The folders and files of the tree under `slozka`, relative to `zaklad`, parents first. Links
// and anything but plain files and folders are left where they are.
void Projdi(const QString& zaklad, const QString& slozka, QStringList& slozky, QStringList& soubory)
{
    const QDir dir(slozka);
    const QFileInfoList polozky =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& polozka : polozky) {
        if (polozka.isSymLink())
            continue;
        const QString relativni = QDir(zaklad).relativeFilePath(polozka.filePath());
        if (polozka.isDir()) {
            slozky.append(relativni);
            Projdi(zaklad, polozka.filePath(), slozky, soubory);
        } else if (polozka.isFile()) {
            soubory.append(relativni);
        }
    }
}

QByteArray Precti(const QString& cesta)
{
    QFile soubor(cesta);
    if (!soubor.open(QIODevice::ReadOnly))
        throw VesnorChyba(QStringLiteral("Soubor „%1“ nelze přečíst.").arg(QDir::toNativeSeparators(cesta)),
                          TDruhChyby::Cteni, soubor.errorString());
    QByteArray obsah = soubor.readAll();
    if (soubor.error() != QFileDevice::NoError)
        throw VesnorChyba(QStringLiteral("Soubor „%1“ nelze přečíst.").arg(QDir::toNativeSeparators(cesta)),
                          TDruhChyby::Cteni, soubor.errorString());
    return obsah;
}

// Removes the empty folders of the tree under `slozka` and the folder itself when it is left
// empty; a file anywhere keeps its folders.
void OdstranPrazdne(const QString& slozka)
{
    const QFileInfo info(slozka);
    if (!info.isDir() || info.isSymLink())
        return;
    for (const QFileInfo& polozka :
         QDir(slozka).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        if (!polozka.isSymLink())
            OdstranPrazdne(polozka.filePath());
    QDir().rmdir(slozka);
}

// Whether the tree under `slozka` holds no file but temporary ones of the write path.
bool JenDocasne(const QString& slozka)
{
    for (const QFileInfo& polozka :
         QDir(slozka).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (polozka.isDir() && !polozka.isSymLink()) {
            if (!JenDocasne(polozka.filePath()))
                return false;
        } else if (!JeDocasnySoubor(polozka.fileName())) {
            return false;
        }
    }
    return true;
}

void SmazDocasne(const QString& slozka)
{
    for (const QFileInfo& polozka :
         QDir(slozka).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (polozka.isDir() && !polozka.isSymLink())
            SmazDocasne(polozka.filePath());
        else if (JeDocasnySoubor(polozka.fileName()))
            SmazSoubor(polozka.filePath());
    }
}

// What a move that failed left in the data root: folders and temporary files, no data. A tree
// with any other file is profiles and stays as it is.
void UklidNeuspesny(const QString& koren)
{
    const QString profily = SlozkaSUkoncenim(koren) + kSlozkaProfily;
    const QFileInfo info(profily);
    if (!info.isDir() || info.isSymLink() || QFileInfo::exists(CestaDenikuSady(koren)) ||
        !JenDocasne(profily))
        return;
    SmazDocasne(profily);
    OdstranPrazdne(profily);
}

} // namespace

void PresunProfily(const QString& slozkaProgramu, const QString& koren)
{
    const QString program = SlozkaSUkoncenim(slozkaProgramu);
    const QString cil = SlozkaSUkoncenim(koren);
    const QString zdroj = program + kSlozkaProfily;
    const QString chyba = QStringLiteral("Zážitky se nepodařilo přesunout do složky „%1“.")
                              .arg(QDir::toNativeSeparators(cil + kSlozkaProfily));
    if (!QFileInfo(zdroj).isDir())
        throw VesnorChyba(chyba, TDruhChyby::Nenalezeno,
                          QStringLiteral("Složka „%1“ neexistuje.").arg(QDir::toNativeSeparators(zdroj)));
    if (QFileInfo::exists(cil + kSlozkaProfily) || QFileInfo(cil + kSlozkaProfily).isSymLink())
        throw VesnorChyba(
            chyba, TDruhChyby::Odmitnuto,
            QStringLiteral("Složka „%1“ už existuje.").arg(QDir::toNativeSeparators(cil + kSlozkaProfily)));

    QStringList slozky{kSlozkaProfily};
    QStringList soubory;
    Projdi(program, zdroj, slozky, soubory);

    // The set writes into folders that exist; they are made first and, should the set fail,
    // taken away again (only while empty).
    try {
        if (!VytvorSlozky(cil))
            throw VesnorChyba(chyba, TDruhChyby::Slozka, PopisChybySystemu(errno));
        for (const QString& slozka : slozky)
            if (!VytvorSlozku(cil + slozka) && !(errno == EEXIST && QFileInfo(cil + slozka).isDir()))
                throw VesnorChyba(chyba, TDruhChyby::Slozka,
                                  QDir::toNativeSeparators(cil + slozka) + QStringLiteral(": ") +
                                      PopisChybySystemu(errno));
        QStringList cile;
        cile.reserve(soubory.size());
        for (const QString& soubor : soubory)
            cile.append(cil + soubor);
        ZapisSadu(cil, cile, [&](qsizetype n) { return Precti(program + soubory[n]); });
    } catch (const VesnorChyba& vyjimka) {
        // With a journal left behind the next start settles the set, and needs its folders.
        UklidNeuspesny(cil);
        if (vyjimka.text() == chyba)
            throw;
        throw VesnorChyba(chyba, vyjimka.druh(),
                          vyjimka.podrobnosti().isEmpty()
                              ? vyjimka.text()
                              : vyjimka.text() + QLatin1Char(' ') + vyjimka.podrobnosti());
    }
    // The old copy stays under a name that no start takes for profiles. Should the rename fail,
    // it stays as it is: the data root now holds profiles, and that place wins.
    PrejmenujBezNahrazeni(zdroj, program + kSlozkaPresunuteProfily);
}

bool DokonciPresun(const QString& koren)
{
    if (koren.isEmpty())
        return true;
    const TDokonceniSady vysledek =
        QFileInfo::exists(CestaDenikuSady(koren)) ? DokonciSadu(koren) : TDokonceniSady::Zadna;
    // Taken back, or failed before: what the move made goes too, so the old place is asked about again.
    UklidNeuspesny(koren);
    return vysledek != TDokonceniSady::Selhala;
}
