#include "Prikazy.h"

#include "DenikJson.h"
#include "Konzole.h"
#include "PrikazyAnalyzy.h"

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
constexpr char kPromennaHesla[] = "VESNOR_HESLO";

const QString kNapoveda = QStringLiteral(
    "vesnor-data – data deníku Vesnor z příkazové řádky\n"
    "\n"
    "Příkazy:\n"
    "  export --profil SLOŽKA --denik DENÍK [--heslo HESLO]\n"
    "      Vypíše deník jako JSON (UTF-8) na standardní výstup.\n"
    "  import --profil SLOŽKA --denik DENÍK [--heslo HESLO] [--prepsat] < dny.json\n"
    "      Zapíše dny z JSON na standardním vstupu do deníku; při chybě nezapíše nic.\n"
    "  rtf --profil SLOŽKA --denik DENÍK [--heslo HESLO] [--format rtf|html|md]\n"
    "      (--den RRRR-MM-DD | --od RRRR-MM-DD --do RRRR-MM-DD | --vse) (--soubor SOUBOR | --slozka SLOŽKA)\n"
    "      Uloží dny do RTF jako záložka Export: jeden den, rozmezí včetně obou dnů nebo všechny\n"
    "      dny, do jednoho souboru nebo po souboru DD.MM.RRRR.rtf na den do složky. Poslední\n"
    "      řádek je počet zážitků. Den, který nelze přečíst, ohlásí na chybovém výstupu a export\n"
    "      skončí kódem 1; ostatní dny uloží. Heslo se zadává jako u exportu. --format html\n"
    "      uloží jeden samostatný soubor HTML (UTF-8, obrázky uvnitř), --format md Markdown\n"
    "      (obrázky jako soubory ve složce vedle něj).\n");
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
    "  --prepsat        import nahradí celé dny, které už v deníku jsou; bez ní je odmítne\n"
    "\n"
    "Návratové kódy: 0 v pořádku, 1 chyba dat, souborů nebo hesla, 2 chybné použití.\n");

// "azarun, bzarun, mzarun a szarun"
QString NazvyDeniku(const QString& spojka)
{
    QStringList slozky;
    for (const TPopisDeniku& denik : TabulkaDeniku())
        slozky.append(denik.slozka);
    const QString posledni = slozky.takeLast();
    return slozky.join(QStringLiteral(", ")) + QLatin1Char(' ') + spojka + QLatin1Char(' ') + posledni;
}

// Czech agreement: 1 soubor, 2 až 4 soubory, jinak souborů.
QString Pocet(qsizetype pocet, const char* jeden, const char* dva, const char* pet)
{
    const char* tvar = pocet == 1 ? jeden : (pocet >= 2 && pocet <= 4 ? dva : pet);
    return QString::number(pocet) + QLatin1Char(' ') + QString::fromUtf8(tvar);
}

QByteArray CtiVstup()
{
    QFile vstup;
    if (!vstup.open(stdin, QIODevice::ReadOnly))
        throw VesnorChyba(QStringLiteral("Standardní vstup nelze číst: %1").arg(vstup.errorString()));
    return vstup.readAll();
}

// One line of standard input; on a terminal it asks and hides what is typed.
QString CtiHesloZeVstupu()
{
#ifdef Q_OS_UNIX
    const bool terminal = ::isatty(STDIN_FILENO) == 1;
    termios puvodni{};
    if (terminal && ::tcgetattr(STDIN_FILENO, &puvodni) == 0) {
        Zapis(stderr, QStringLiteral("Heslo: ").toUtf8());
        termios skryte = puvodni;
        skryte.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &skryte);
    }
#endif
    QFile vstup;
    QByteArray radek;
    if (vstup.open(stdin, QIODevice::ReadOnly))
        radek = vstup.readLine();
#ifdef Q_OS_UNIX
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &puvodni);
        Zapis(stderr, "\n");
    }
#endif
    while (radek.endsWith('\n') || radek.endsWith('\r'))
        radek.chop(1);
    return QString::fromUtf8(radek);
}

struct TVolbyDeniku
{
    QString profil;
    QString denik;
    std::optional<QString> heslo;
    bool prepsat = false;
};

TVolbyDeniku RozeberVolby(const QStringList& argumenty, bool sPrepsanim)
{
    TVolbyDeniku volby;
    std::optional<QString> profil;
    std::optional<QString> denik;
    TCtenarVoleb cteni(argumenty);
    while (cteni.Dalsi()) {
        if (cteni.Nazev() == QLatin1String("--profil"))
            cteni.Nastav(profil);
        else if (cteni.Nazev() == QLatin1String("--denik"))
            cteni.Nastav(denik);
        else if (cteni.Nazev() == QLatin1String("--heslo"))
            cteni.Nastav(volby.heslo);
        else if (cteni.Nazev() == QLatin1String("--prepsat") && sPrepsanim)
            cteni.Zapni(volby.prepsat);
        else
            throw TChybaPouziti(QStringLiteral("Neznámá volba nebo argument „%1“.").arg(cteni.Argument()));
    }
    if (!profil || profil->isEmpty())
        throw TChybaPouziti(QStringLiteral("Chybí volba --profil se složkou profilu."));
    if (!denik)
        throw TChybaPouziti(
            QStringLiteral("Chybí volba --denik (%1).").arg(NazvyDeniku(QStringLiteral("nebo"))));
    // The name becomes part of a path, so only the four diary folders are accepted.
    if (!DenikPodleSlozky(*denik))
        throw TChybaPouziti(QStringLiteral("Neznámý deník „%1“; možnosti jsou %2.")
                                .arg(*denik, NazvyDeniku(QStringLiteral("a"))));
    volby.profil = *profil;
    volby.denik = *denik;
    return volby;
}

// The profile lies in "profily/<name>/" of the data root.
QString KorenDat(const QString& slozkaProfilu)
{
    return SlozkaSUkoncenim(QDir::cleanPath(QDir(slozkaProfilu).absolutePath() + QStringLiteral("/../..")));
}

// The login context of the profile with its password checked.
TRelace PrihlasProfil(const TVolbyDeniku& volby, bool smiCistVstup)
{
    if (!QFileInfo(volby.profil).isDir())
        throw VesnorChyba(QStringLiteral("Složka profilu „%1“ neexistuje.").arg(volby.profil));
    TRelace relace;
    relace.slozkaDat = KorenDat(volby.profil);
    relace.slozkaProgramu = relace.slozkaDat;
    relace.slozkaProfilu = SlozkaSUkoncenim(volby.profil);
    relace.profil = QDir(volby.profil).dirName();
    const TPopisDeniku* denik = DenikPodleSlozky(volby.denik);
    relace.slozkaDeniku = denik->SlozkaSLomitkem();
    relace.aktivniDenik = denik->nazev;

    // A data root that is a portable program folder carries its own settings; any other is
    // set up as the program's installation is.
    const TUmisteniDat umisteni = UrciUmisteniDat(relace.slozkaDat, {});
    const TNastaveniInstalace instalace = TNastaveniInstalace::Nacti(SouboryInstalace(umisteni));
    const bool bezHesla = HesloOdpovida(relace.slozkaProfilu, QString(), instalace);
    if (volby.heslo)
        relace.heslo = *volby.heslo;
    else if (qEnvironmentVariableIsSet(kPromennaHesla))
        relace.heslo = qEnvironmentVariable(kPromennaHesla);
    else if (!bezHesla && !smiCistVstup)
        throw TChybaPouziti(
            QStringLiteral("Profil má heslo. Standardní vstup patří datům importu, zadejte proto "
                           "heslo volbou --heslo nebo v proměnné VESNOR_HESLO."));
    else if (!bezHesla)
        relace.heslo = CtiHesloZeVstupu();

    if (!HesloOdpovida(relace.slozkaProfilu, relace.heslo, instalace))
        throw VesnorChyba(bezHesla ? QStringLiteral("Profil nemá heslo, zadané heslo k němu nepatří.")
                                   : QStringLiteral("Špatné heslo!"),
                          TDruhChyby::Heslo);
    // An import that a crash interrupted is finished or taken back before the diary is used.
    if (DokonciSadu(relace.CestaDeniku()) == TDokonceniSady::Selhala)
        throw VesnorChyba(QStringLiteral("Přerušený zápis dnů do deníku nelze dokončit ani vrátit; deník "
                                         "nechte, jak je, a zkuste to znovu."),
                          TDruhChyby::Zapis);
    return relace;
}

void OverExistenci(const QString& soubor)
{
    if (!QFileInfo(soubor).isFile())
        throw VesnorChyba(QStringLiteral("Soubor „%1“ neexistuje.").arg(soubor));
}
} // namespace

TRelace PrihlasKDeniku(const QStringList& argumenty)
{
    return PrihlasProfil(RozeberVolby(argumenty, false), true);
}

int PrikazExport(const QStringList& argumenty)
{
    const TRelace relace = PrihlasProfil(RozeberVolby(argumenty, false), true);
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
    const TVolbyDeniku volby = RozeberVolby(argumenty, true);
    const TRelace relace = PrihlasProfil(volby, false);
    const std::vector<TDenImportu> dny = RozeberImport(CtiVstup());
    const QStringList existujici = ExistujiciDny(relace, dny);
    if (!existujici.isEmpty() && !volby.prepsat)
        throw VesnorChyba(
            QStringLiteral("Tyto dny už v deníku jsou: %1. Nic nebylo zapsáno; volba --prepsat je "
                           "nahradí celé.")
                .arg(existujici.join(QStringLiteral(", "))));
    ImportujDny(relace, dny);

    qsizetype zazitku = 0;
    for (const TDenImportu& den : dny)
        zazitku += qsizetype(den.zaznamy.size());
    QString souhrn = QStringLiteral("Zapsáno: %1, %2")
                         .arg(Pocet(qsizetype(dny.size()), "den", "dny", "dnů"),
                              Pocet(zazitku, "zážitek", "zážitky", "zážitků"));
    if (!existujici.isEmpty())
        souhrn += QStringLiteral(" (nahrazeno: %1)").arg(Pocet(existujici.size(), "den", "dny", "dnů"));
    Vypis(souhrn + QStringLiteral(".\n"));
    return kKodOk;
}

int PrikazZaloha(const QStringList& argumenty)
{
    const QString podprikaz = argumenty.value(0);
    const QStringList zbytek = argumenty.mid(1);
    auto pozaduj = [&](qsizetype pocet, const QString& pouziti) {
        if (zbytek.size() != pocet)
            throw TChybaPouziti(QStringLiteral("Použití: vesnor-data zaloha %1 %2").arg(podprikaz, pouziti));
    };

    if (podprikaz == QLatin1String("list")) {
        pozaduj(1, QStringLiteral("SOUBOR"));
        OverExistenci(zbytek[0]);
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
    if (!klic.isEmpty() && !sifra.match(text).hasMatch())
        throw VesnorChyba(
            QStringLiteral("„%1“ není šifra PC1: ta má jen písmena a až p, dvě na každý bajt.").arg(text));
    Vypis(Pc1Desifruj(klic, text) + QLatin1Char('\n'));
    return kKodOk;
}

int PrikazNapoveda()
{
    Vypis(kNapoveda + NapovedaAnalyzy() + kNapovedaKonec);
    return kKodOk;
}

void VypisChybu(const VesnorChyba& chyba, bool odkazNaNapovedu)
{
    QString text = QStringLiteral("Chyba: ") + chyba.text();
    if (!chyba.podrobnosti().isEmpty())
        text += QStringLiteral(" (%1)").arg(chyba.podrobnosti());
    if (odkazNaNapovedu)
        text += QStringLiteral("\nNápověda: vesnor-data --help");
    try {
        Zapis(stderr, (text + QLatin1Char('\n')).toUtf8());
    } catch (const VesnorChyba&) {
        // Nowhere left to report it; the exit code still tells.
    }
}
