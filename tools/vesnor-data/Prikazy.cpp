#include "Prikazy.h"

#include "ChybaPouziti.h"
#include "DenikJson.h"
#include "Konzole.h"
#include "PrihlaseniDeniku.h"
#include "PrikazCiziDenik.h"
#include "PrikazyAnalyzy.h"

#include "import/PrevodImportu.h"
#include "storage/Deniky.h"
#include "storage/pc1.h"
#include "storage/Relace.h"
#include "storage/ZalohaArchiv.h"
#include "storage/ZapisSady.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <optional>

#ifdef Q_OS_UNIX
#include <termios.h>
#include <unistd.h>
#endif

namespace {
const QString kNapoveda = QStringLiteral(
    "vesnor-data – data deníku Vesnor z příkazové řádky\n"
    "\n"
    "Příkazy:\n"
    "  export --profil SLOŽKA --denik DENÍK [--heslo HESLO]\n"
    "      Vypíše deník jako JSON (UTF-8) na standardní výstup.\n"
    "  import --profil SLOŽKA --denik DENÍK [--heslo HESLO] [--prepsat] < dny.json\n"
    "      Zapíše dny z JSON na standardním vstupu do deníku; při chybě nezapíše nic.\n"
    "  rtf --profil SLOŽKA --denik DENÍK [--heslo HESLO] [--format rtf|html|md|pdf]\n"
    "      (--den RRRR-MM-DD | --od RRRR-MM-DD --do RRRR-MM-DD | --vse) (--soubor SOUBOR | --slozka SLOŽKA)\n"
    "      Uloží dny do RTF jako záložka Export: jeden den, rozmezí včetně obou dnů nebo všechny\n"
    "      dny, do jednoho souboru nebo po souboru DD.MM.RRRR.rtf na den do složky. Poslední\n"
    "      řádek je počet zážitků. Den, který nelze přečíst, ohlásí na chybovém výstupu a export\n"
    "      skončí kódem 1; ostatní dny uloží. Heslo se zadává jako u exportu. --format html\n"
    "      uloží jeden samostatný soubor HTML (UTF-8, obrázky uvnitř), --format md Markdown\n"
    "      (obrázky jako soubory ve složce vedle něj), --format pdf PDF (A4, název deníku\n"
    "      v záhlaví, čísla stran, obrázky uvnitř; bez displeje).\n");
// The rest of the help, after the commands of the analysis.
const QString kNapovedaKonec = QStringLiteral(
    "  zaloha list SOUBOR\n"
    "      Vypíše soubory v záloze .sdz (cesta, velikost, komprimovaná velikost).\n"
    "  zaloha check SOUBOR\n"
    "      Ověří celou zálohu a vypíše OK a počet souborů.\n"
    "  zaloha extract SOUBOR SLOŽKA\n"
    "      Rozbalí zálohu do složky; stejnojmenné soubory přepíše.\n"
    "  zaloha pack SLOŽKA SOUBOR\n"
    "      Zabalí složku do souboru zálohy.\n"
    "  sifra enc KLÍČ TEXT\n"
    "      Zašifruje text šifrou PC1 (písmena a až p).\n"
    "  sifra dec KLÍČ ŠIFRA\n"
    "      Dešifruje šifru PC1 zpět na text.\n"
    "  --help, -h\n"
    "      Vypíše tuto nápovědu.\n"
    "\n"
    "Volby exportu a importu:\n"
    "  --profil SLOŽKA  složka profilu, například ~/.local/share/vesnor/profily/jan; klíče\n"
    "                   ověření hesla se čtou z instalace.ini o dvě úrovně výš, a není-li\n"
    "                   tam soubor prenosny, také z /etc/vesnor a ~/.config/vesnor\n"
    "  --denik DENÍK    azarun (astrální), bzarun (běžný), mzarun (magický), szarun (Lunaret)\n"
    "  --heslo HESLO    heslo profilu; volba je vidět v seznamu procesů, bezpečnější je\n"
    "                   proměnná VESNOR_HESLO. Export bez obojího přečte heslo ze standardního\n"
    "                   vstupu; import potřebuje --heslo nebo VESNOR_HESLO, vstup patří datům.\n"
    "  --prepsat        import nahradí celé dny, které už v deníku jsou, i s obrázky jejich\n"
    "                   zážitků; bez ní je odmítne\n"
    "\n"
    "Návratové kódy: 0 v pořádku, 1 chyba dat, souborů nebo hesla, 2 chybné použití.\n");

// Czech agreement: 1 soubor, 2 až 4 soubory, jinak souborů.
QString Pocet(qsizetype pocet, const char* jeden, const char* dva, const char* pet)
{
    // 1 gives "1 den", 3 gives "3 dny", while 0, 5 and 22 give "0 dnů", "5 dnů" and "22 dnů". The
    // forms are passed as UTF-8 bytes, hence fromUtf8 below.
    const char* tvar = pocet == 1 ? jeden : (pocet >= 2 && pocet <= 4 ? dva : pet);
    return QString::number(pocet) + QLatin1Char(' ') + QString::fromUtf8(tvar);
}

QByteArray CtiVstup()
{
    // Reads to the end of the input, so at a terminal it waits until the user closes it.
    QFile vstup;
    if (!vstup.open(stdin, QIODevice::ReadOnly))
        throw VesnorChyba(QStringLiteral("Standardní vstup nelze číst: %1").arg(vstup.errorString()));
    return vstup.readAll();
}

void OverExistenci(const QString& soubor)
{
    if (!QFileInfo(soubor).isFile())
        throw VesnorChyba(QStringLiteral("Soubor „%1“ neexistuje.").arg(soubor));
}
} // namespace

int PrikazExport(const QStringList& argumenty)
{
    const TRelace relace = PrihlasKDeniku(argumenty);
    QFile vystup;
    if (!vystup.open(stdout, QIODevice::WriteOnly))
        throw VesnorChyba(QStringLiteral("Výstup nelze zapsat: %1").arg(vystup.errorString()));
    ExportujDenik(relace, vystup);
    if (!vystup.flush())
        throw VesnorChyba(QStringLiteral("Výstup nelze zapsat: %1").arg(vystup.errorString()));
    return kKodOk;
}

int PrikazImport(const QStringList& argumenty)
{
    const TVolbyDeniku volby = RozeberVolbyDeniku(argumenty, true);
    const TRelace relace = PrihlasProfil(volby, false);
    const std::vector<TDenImportu> dny = RozeberImport(CtiVstup());
    const QStringList existujici = ExistujiciDny(relace, dny);
    if (!existujici.isEmpty() && !volby.prepsat)
        throw VesnorChyba(
            QStringLiteral("Tyto dny už v deníku jsou: %1. Nic nebylo zapsáno; volba --prepsat je "
                           "nahradí celé.")
                .arg(existujici.join(QStringLiteral(", "))));
    const qsizetype obrazku = ImportujDny(relace, dny);

    qsizetype zazitku = 0;
    for (const TDenImportu& den : dny)
        zazitku += qsizetype(den.zaznamy.size());
    QString souhrn = QStringLiteral("Zapsáno: %1, %2")
                         .arg(Pocet(qsizetype(dny.size()), "den", "dny", "dnů"),
                              Pocet(zazitku, "zážitek", "zážitky", "zážitků"));
    if (!existujici.isEmpty())
        souhrn += QStringLiteral(" (nahrazeno: %1)").arg(NahrazeneDny(existujici.size(), obrazku));
    Vypis(souhrn + QStringLiteral(".\n"));
    return kKodOk;
}

int PrikazZaloha(const QStringList& argumenty)
{
    // value(0) and mid(1) accept an empty list, so a call without arguments gets an empty
    // subcommand and ends in the last branch, which words its message for that case.
    const QString podprikaz = argumenty.value(0);
    const QStringList zbytek = argumenty.mid(1);
    // The count must match exactly, which lets the branches index zbytek without checking it
    // again; each calls this before its first access.
    auto pozaduj = [&](qsizetype pocet, const QString& pouziti) {
        if (zbytek.size() != pocet)
            throw TChybaPouziti(QStringLiteral("Použití: vesnor-data zaloha %1 %2").arg(podprikaz, pouziti));
    };

    if (podprikaz == QLatin1String("list")) {
        pozaduj(1, QStringLiteral("SOUBOR"));
        OverExistenci(zbytek[0]);
        // Collected whole and printed at the end, so an archive that OverArchiv rejects with an
        // exception leaves no partial list on the output. The columns are separated by tabs.
        QString vypis;
        for (const TPolozkaArchivu& polozka : OverArchiv(zbytek[0]))
            vypis += QStringLiteral("%1\t%2\t%3\n")
                         .arg(polozka.adresar + polozka.nazev)
                         .arg(polozka.velikost)
                         .arg(polozka.komprimovano);
        Vypis(vypis);
    } else if (podprikaz == QLatin1String("check")) {
        pozaduj(1, QStringLiteral("SOUBOR"));
        OverExistenci(zbytek[0]);
        // OK is printed after OverArchiv has returned, so an exception from it means no OK
        // appears.
        const auto polozky = OverArchiv(zbytek[0]);
        Vypis(
            QStringLiteral("OK, %1\n").arg(Pocet(qsizetype(polozky.size()), "soubor", "soubory", "souborů")));
    } else if (podprikaz == QLatin1String("extract")) {
        pozaduj(2, QStringLiteral("SOUBOR SLOŽKA"));
        OverExistenci(zbytek[0]);
        RozbalArchiv(zbytek[0], zbytek[1]);
    } else if (podprikaz == QLatin1String("pack")) {
        pozaduj(2, QStringLiteral("SLOŽKA SOUBOR"));
        // The archive of a missing folder would be empty; here that is far more likely a typo.
        if (!QFileInfo(zbytek[0]).isDir())
            throw VesnorChyba(QStringLiteral("Složka „%1“ neexistuje.").arg(zbytek[0]));
        // The argument order is the reverse of extract: here the folder comes first and the
        // archive second.
        ZabalSlozku(zbytek[0], zbytek[1]);
    } else {
        throw TChybaPouziti(argumenty.isEmpty()
                                ? QStringLiteral("Chybí podpříkaz zálohy: list, check, extract nebo pack.")
                                : QStringLiteral("Neznámý podpříkaz zálohy „%1“; možnosti jsou list, check, "
                                                 "extract a pack.")
                                      .arg(podprikaz));
    }
    return kKodOk;
}

int PrikazSifra(const QStringList& argumenty)
{
    // Taken with value(0) because the number of arguments is checked on the next line; past that
    // check the indexes 1 and 2 exist.
    const QString smer = argumenty.value(0);
    if (argumenty.size() != 3 || (smer != QLatin1String("enc") && smer != QLatin1String("dec")))
        throw TChybaPouziti(QStringLiteral("Použití: vesnor-data sifra enc|dec KLÍČ TEXT"));
    const QString& klic = argumenty[1];
    const QString& text = argumenty[2];
    if (smer == QLatin1String("enc")) {
        Vypis(Pc1Sifruj(klic, text) + QLatin1Char('\n'));
        return kKodOk;
    }
    // Without a key the cipher text is the plain text itself.
    static const QRegularExpression sifra(QStringLiteral("^([a-p]{2})*$"));
    // "abcd" passes as two pairs, "abc" fails for its odd length and "aq" for a letter outside a
    // to p. Empty text passes, as the group may repeat zero times.
    if (!klic.isEmpty() && !sifra.match(text).hasMatch())
        throw VesnorChyba(
            QStringLiteral("„%1“ není šifra PC1: ta má jen písmena a až p, dvě na každý bajt.").arg(text));
    Vypis(Pc1Desifruj(klic, text) + QLatin1Char('\n'));
    return kKodOk;
}

int PrikazNapoveda()
{
    Vypis(kNapoveda + NapovedaImportuCizi() + NapovedaAnalyzy() + kNapovedaKonec);
    return kKodOk;
}
