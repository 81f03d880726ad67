#include "ObrazekSoubor.h"

#include "DenniSoubor.h"
#include "IniSoubor.h"
#include "pc1.h"
#include "Relace.h"
#include "VesnorChyba.h"
#include "ZapisSady.h"
#include "ZapisSouboru.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

const QString kPriponaObrazku = QStringLiteral(".obr");

namespace {

const QString kOddelovac = QStringLiteral(" - ");

const QByteArray kPodpis("BDOC");
// Four bytes each for the signature, the aspect and the length, so the picture starts at offset
// 12.
constexpr qsizetype kDelkaHlavicky = 12;
constexpr quint32 kPomerStran = 1;
// 134217728 bytes; a file of exactly this size still passes.
constexpr qint64 kNejvetsiSouborObrazku = qint64(128) * 1024 * 1024;
const QByteArray kPodpisPng("\x89PNG\r\n\x1A\n");
const QByteArray kPodpisSlozenehoDokumentu("\xD0\xCF\x11\xE0");
[[noreturn]] void NeniObrazek(const QString& duvod, TDruhChyby druh = TDruhChyby::Data)
{
    throw VesnorChyba(duvod, druh);
}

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
    // A failure only clears the flag and the loop goes on, so after false some files may carry the
    // new name and others the old one.
    bool vse = true;
    for (const QString& obrazek : obrazky) {
        const QString puvodni = CestaObrazku(relace, datum, stary, obrazek);
        if (QFile::exists(puvodni) &&
            !PrejmenujBezNahrazeni(puvodni, CestaObrazku(relace, datum, novy, obrazek)))
            vse = false;
    }
    // Once for the whole loop, and also after a failure, because other files may have been
    // renamed.
    SynchronizujSlozku(relace.CestaDeniku());
    return vse;
}

bool SmazObrazkyZaznamu(const TRelace& relace, const TDatumDne& datum, const QString& zaznam,
                        const QStringList& obrazky)
{
    bool vse = true;
    for (const QString& obrazek : obrazky) {
        const QString cesta = CestaObrazku(relace, datum, zaznam, obrazek);
        // The existence test keeps a missing file from counting as a failure.
        if (QFile::exists(cesta) && !SmazSoubor(cesta))
            vse = false;
    }
    return vse;
}

bool PrejmenujObrazek(const TRelace& relace, const TDatumDne& datum, const QString& zaznam,
                      const QString& stary, const QString& novy)
{
    const QString puvodni = CestaObrazku(relace, datum, zaznam, stary);
    const QString nova = CestaObrazku(relace, datum, zaznam, novy);
    // Tested before the equal names below, so even a rename to the same name gives false when the
    // picture has no file.
    if (!QFileInfo(puvodni).isFile())
        return false;
    // An existing target is refused, so no other picture is lost.
    if (puvodni == nova)
        return true;
    if (!PrejmenujBezNahrazeni(puvodni, nova))
        return false;
    SynchronizujSlozku(relace.CestaDeniku());
    return true;
}

bool SmazObrazkyDne(const TRelace& relace, const TDatumDne& datum)
{
    const QDir denik(relace.CestaDeniku());
    // Only the exact day prefix: a plain experience name could hold any other character.
    const QString zacatek = datum.kmen + kOddelovac;
    bool vse = true;
    // Without the Hidden and System flags the listing would leave such files out, and they would
    // stay on disk although the result is true.
    for (const QString& nazev : denik.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (nazev.startsWith(zacatek) && nazev.endsWith(kPriponaObrazku) &&
            !SmazSoubor(denik.filePath(nazev)))
            vse = false;
    }
    return vse;
}

QByteArray ZabalObrazek(const QByteArray& png)
{
    char cisla[8];
    qToLittleEndian<quint32>(kPomerStran, cisla);
    // A PNG of 1000 bytes stores E8 03 00 00 at offset 8 of the file, which is then 1012 bytes
    // long.
    qToLittleEndian<quint32>(quint32(png.size()), cisla + 4);
    QByteArray obsah;
    obsah.reserve(kDelkaHlavicky + png.size());
    obsah.append(kPodpis).append(cisla, sizeof cisla).append(png);
    return obsah;
}

QByteArray RozbalObrazek(const QByteArray& obsah)
{
    // Guarantees that the length at offsets 8 to 11 can be read. Content of exactly 12 bytes
    // passes here but fails below: length 0 leaves no PNG signature, a greater one runs past the
    // end.
    if (obsah.size() < kDelkaHlavicky)
        NeniObrazek(QStringLiteral("Soubor obrázku je příliš krátký (%1 B), nemá ani úplnou hlavičku.")
                        .arg(obsah.size()));
    if (!obsah.startsWith(kPodpis))
        NeniObrazek(QStringLiteral("Soubor není obrázkem Vesnoru (chybí podpis BDOC)."));
    // The aspect is not checked: it says how the object was shown, not what it holds.
    const quint32 delka = qFromLittleEndian<quint32>(obsah.constData() + 8);
    const qint64 zbyva = obsah.size() - kDelkaHlavicky;
    // Compared in 64 bits, so a length above the range of a signed 32-bit number cannot turn
    // negative and slip through.
    if (qint64(delka) > zbyva)
        NeniObrazek(
            QStringLiteral("Soubor obrázku je neúplný: hlavička uvádí %1 B dat, v souboru je jich %2 B.")
                .arg(delka)
                .arg(zbyva));
    // Bytes beyond the stated length are dropped: of 1012 bytes with the length 990, the last 10
    // are ignored.
    const QByteArray data = obsah.mid(kDelkaHlavicky, qsizetype(delka));
    // Has to precede the PNG test, which would refuse these data too, but with the less helpful
    // message.
    if (data.startsWith(kPodpisSlozenehoDokumentu))
        NeniObrazek(
            QStringLiteral("Obrázek je uložen ve starém formátu (vložený objekt), který tento program "
                           "neumí přečíst."));
    // Only the signature is compared; the picture is not decoded, so damage further on is not
    // noticed here.
    if (!data.startsWith(kPodpisPng))
        NeniObrazek(QStringLiteral("Data souboru obrázku nejsou obrázkem PNG."));
    return data;
}

QByteArray CtiSouborObrazku(const QString& cesta)
{
    QFile soubor(cesta);
    if (!soubor.open(QIODevice::ReadOnly))
        NeniObrazek(QStringLiteral("Soubor obrázku „%1“ nelze přečíst: %2")
                        .arg(QDir::toNativeSeparators(cesta), soubor.errorString()),
                    TDruhChyby::Cteni);
    // Even the largest picture the window opens fits into far less.
    if (soubor.size() > kNejvetsiSouborObrazku)
        NeniObrazek(QStringLiteral("Soubor obrázku „%1“ je příliš velký (%2 B).")
                        .arg(QDir::toNativeSeparators(cesta))
                        .arg(soubor.size()));
    const QByteArray obsah = soubor.readAll();
    if (soubor.error() != QFileDevice::NoError)
        NeniObrazek(QStringLiteral("Soubor obrázku „%1“ nelze přečíst: %2")
                        .arg(QDir::toNativeSeparators(cesta), soubor.errorString()),
                    TDruhChyby::Cteni);
    return RozbalObrazek(obsah);
}

void UlozSouborObrazku(const QString& cesta, const QByteArray& png)
{
    ZapisSouboru(cesta, ZabalObrazek(png));
}
