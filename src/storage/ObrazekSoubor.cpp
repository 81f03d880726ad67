#include "ObrazekSoubor.h"

#include "DenniSoubor.h"
#include "Relace.h"
#include "pc1.h"

#include <QDir>
#include <QFile>

const QString kPriponaObrazku = QStringLiteral(".obr");

namespace {

const QString kOddelovac = QStringLiteral(" - ");

} // namespace

QString CestaObrazku(const TRelace& relace, const TDatumDne& datum, const QString& zaznam,
                     const QString& obrazek)
{
    return relace.CestaDeniku() + datum.kmen + kOddelovac + Sifruj(relace, zaznam) + kOddelovac +
           Sifruj(relace, obrazek) + kPriponaObrazku;
}

bool PrejmenujObrazkyZaznamu(const TRelace& relace, const TDatumDne& datum, const QString& stary,
                             const QString& novy, const QStringList& obrazky)
{
    bool vse = true;
    for (const QString& obrazek : obrazky) {
        const QString puvodni = CestaObrazku(relace, datum, stary, obrazek);
        if (QFile::exists(puvodni) && !QFile::rename(puvodni, CestaObrazku(relace, datum, novy, obrazek)))
            vse = false;
    }
    return vse;
}

bool SmazObrazkyZaznamu(const TRelace& relace, const TDatumDne& datum, const QString& zaznam,
                        const QStringList& obrazky)
{
    bool vse = true;
    for (const QString& obrazek : obrazky) {
        const QString cesta = CestaObrazku(relace, datum, zaznam, obrazek);
        if (QFile::exists(cesta) && !QFile::remove(cesta))
            vse = false;
    }
    return vse;
}

bool SmazObrazkyDne(const TRelace& relace, const TDatumDne& datum)
{
    const QDir denik(relace.CestaDeniku());
    // Only the exact day prefix: a plain experience name could hold any other character.
    const QString zacatek = datum.kmen + kOddelovac;
    bool vse = true;
    for (const QString& nazev : denik.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (nazev.startsWith(zacatek) && nazev.endsWith(kPriponaObrazku) && !QFile::remove(denik.filePath(nazev)))
            vse = false;
    }
    return vse;
}
