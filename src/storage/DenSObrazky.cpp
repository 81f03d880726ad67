#include "DenSObrazky.h"

#include "DenniSoubor.h"
#include "IniSoubor.h"
#include "ObrazekSoubor.h"
#include "pc1.h"
#include "Relace.h"
#include "VesnorChyba.h"
#include "ZapisSady.h"

#include <QFile>
#include <QFileInfo>

#include <utility>
#include <vector>

bool PrejmenujZaznamSObrazky(const TRelace& relace, const TDatumDne& datum, const QString& stary,
                             const QString& novy, const QStringList& obrazky)
{
    std::vector<std::pair<QString, QByteArray>> soubory;
    QStringList smazat;
    TIniSoubor ini(CestaDne(relace, datum));
    if (ini.PrejmenujSekci(Sifruj(relace, stary), Sifruj(relace, novy)))
        soubory.emplace_back(ini.Cesta(), ini.DoBajtu());
    bool vse = true;
    for (const QString& obrazek : obrazky) {
        const QString z = CestaObrazku(relace, datum, stary, obrazek);
        const QString na = CestaObrazku(relace, datum, novy, obrazek);
        if (!QFileInfo::exists(z) || smazat.contains(z))
            continue;
        QFile soubor(z);
        if (z == na || QFileInfo::exists(na) || !soubor.open(QIODevice::ReadOnly)) {
            vse = false;
            continue;
        }
        soubory.emplace_back(na, soubor.readAll());
        smazat.append(z);
    }
    if (soubory.empty())
        return vse;
    try {
        ZapisSadu(relace.CestaDeniku(), soubory, smazat);
    } catch (const VesnorChyba& chyba) {
        throw VesnorChyba(QStringLiteral("Chyba při ukládání souboru!"), TDruhChyby::Zapis, chyba.text());
    }
    return vse;
}

bool PrejmenujObrazekVZaznamu(const TRelace& relace, const TDatumDne& datum, const TZaznam& zaznam, int pocet,
                              const QString& stary, const QString& novy)
{
    const QString puvodni = CestaObrazku(relace, datum, zaznam.nazev, stary);
    const QString nova = CestaObrazku(relace, datum, zaznam.nazev, novy);
    if (!QFileInfo(puvodni).isFile() || (puvodni != nova && QFileInfo::exists(nova)))
        return false;
    TIniSoubor ini(CestaDne(relace, datum));
    ZapisZaznamDoIni(relace, ini, zaznam, pocet);
    std::vector<std::pair<QString, QByteArray>> soubory{{ini.Cesta(), ini.DoBajtu()}};
    QStringList smazat;
    if (puvodni != nova) {
        QFile obrazek(puvodni);
        if (!obrazek.open(QIODevice::ReadOnly))
            return false;
        soubory.emplace_back(nova, obrazek.readAll());
        if (obrazek.error() != QFileDevice::NoError)
            return false;
        smazat.append(puvodni);
    }
    try {
        ZapisSadu(relace.CestaDeniku(), soubory, smazat);
    } catch (const VesnorChyba& chyba) {
        throw VesnorChyba(QStringLiteral("Chyba při ukládání souboru!"), TDruhChyby::Zapis, chyba.text());
    }
    return true;
}
