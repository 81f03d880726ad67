#include "PrihlaseniDeniku.h"

#include "ChybaPouziti.h"
#include "Konzole.h"

#include "storage/Deniky.h"
#include "storage/Relace.h"
#include "storage/ZapisSady.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <termios.h>
#include <unistd.h>
#endif

namespace {
constexpr char kPromennaHesla[] = "VESNOR_HESLO";

// "azarun, bzarun, mzarun a szarun"
QString NazvyDeniku(const QString& spojka)
{
    QStringList slozky;
    for (const TPopisDeniku& denik : TabulkaDeniku())
        slozky.append(denik.slozka);
    const QString posledni = slozky.takeLast();
    return slozky.join(QStringLiteral(", ")) + QLatin1Char(' ') + spojka + QLatin1Char(' ') + posledni;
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

// The profile lies in "profily/<name>/" of the data root.
QString KorenDat(const QString& slozkaProfilu)
{
    return SlozkaSUkoncenim(QDir::cleanPath(QDir(slozkaProfilu).absolutePath() + QStringLiteral("/../..")));
}

} // namespace

TVolbyDeniku RozeberVolbyDeniku(const QStringList& argumenty, bool sPrepsanim)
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

TRelace PrihlasKDeniku(const QStringList& argumenty)
{
    return PrihlasProfil(RozeberVolbyDeniku(argumenty, false), true);
}

void PredejVolbuProfilu(TCtenarVoleb& cteni, QStringList& profil)
{
    profil.append(cteni.Argument());
    const QString& volba = cteni.Nazev();
    const bool sHodnotou = volba == QLatin1String("--profil") || volba == QLatin1String("--denik") ||
                           volba == QLatin1String("--heslo");
    if (sHodnotou && !cteni.MaPripojenouHodnotu())
        if (const auto hodnota = cteni.VezmiDalsi())
            profil.append(*hodnota);
}
