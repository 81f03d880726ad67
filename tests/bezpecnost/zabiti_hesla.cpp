// Helper of scripts/zabiti-hesla.sh: a large enciphered diary, its password change as a process
// of its own (which the script kills), and the check of what the next start finds.
//   zabiti_hesla vytvor SLOZKA DNU   a program folder with one profile, DNU generated days and a
//                                    picture on every 200th day; the fingerprint of what it holds
//   zabiti_hesla pocitej SLOZKA      the password change, printing the number of its write steps
//   zabiti_hesla zmen SLOZKA [KROK]  the password change from the old password to the new one;
//                                    with KROK it kills itself (SIGKILL) just before that step
//   zabiti_hesla over SLOZKA         the next start's repair, then: exactly one password holds, every
//                                    day and picture reads with it as before, no leftover remains
#include "DenikAnalyzy.h"
#include "Zabiti.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDirIterator>

#include <cstdio>

namespace {
const QString kProfil = QStringLiteral("Jana");

TRelace Relace(const QString& slozka, const QString& heslo)
{
    TRelace relace = TRelace::ProProfil(slozka, kProfil, heslo);
    relace.aktivniDenik = QStringLiteral("Lunaret");
    relace.slozkaDeniku = QStringLiteral("szarun/");
    return relace;
}

QString CestaOtisku(const QString& slozka)
{
    return slozka + QStringLiteral("/otisk");
}

// Every day and every picture it names, as read with the password of `relace`.
QByteArray Otisk(const TRelace& relace, int* dnu = nullptr)
{
    QCryptographicHash otisk(QCryptographicHash::Sha256);
    const auto pridej = [&](const QString& text) {
        otisk.addData(text.toUtf8());
        otisk.addData(QByteArrayView("\0", 1));
    };
    const zabiti::TObrazDeniku obraz = zabiti::PrectiDenik(relace);
    for (const auto& [kmen, den] : obraz) {
        pridej(kmen);
        for (const TZaznam& z : den.zaznamy) {
            pridej(z.nazev);
            pridej(QString::number(z.kategorie));
            for (const QStringList* seznam :
                 {&z.zanry, &z.osoby, &z.oblasti, &z.klicove, &z.obrazky, &z.obsah, &z.poznamky})
                pridej(seznam->join(QLatin1Char('\x1F')));
            pridej(z.webId ? QString::number(*z.webId) : QString());
        }
        for (const QByteArray& obrazek : den.obrazky)
            otisk.addData(obrazek);
    }
    if (dnu)
        *dnu = int(obraz.size());
    return otisk.result().toHex();
}

int Vytvor(const QString& slozka, int pocetDnu)
{
    QDir().mkpath(slozka);
    const TRelace relace = Relace(slozka, zabiti::kStareHeslo);
    QDir().mkpath(relace.slozkaProfilu);
    TIniSoubor nastaveni(CestaNastaveni(relace.slozkaProfilu));
    nastaveni.ZapisText(kSekceProfil, kKlicSifra,
                        Pc1Sifruj(zabiti::Instalace().klicOvereni, zabiti::kStareHeslo));
    nastaveni.Uloz();
    generovany::Generuj(relace, pocetDnu);
    int obrazku = 0;
    for (const QString& kmen : SeznamDnu(relace)) {
        if (obrazku++ % 200 != 0)
            continue;
        const TDatumDne datum = RozeberDatum(kmen);
        TZaznam zaznam = NactiCelyDen(relace, datum).zaznamy.at(0);
        zaznam.obrazky = {QStringLiteral("obrázek")};
        UlozZaznam(relace, datum, zaznam, int(NactiCelyDen(relace, datum).zaznamy.size()));
        UlozSouborObrazku(CestaObrazku(relace, datum, zaznam.nazev, zaznam.obrazky[0]),
                          zabiti::kPng + kmen.toLatin1());
    }
    int dnu = 0;
    const QByteArray otisk = Otisk(relace, &dnu);
    TProgramovaSlozka::Zapis(CestaOtisku(slozka), otisk);
    std::printf("%d dnů, %d obrázků, otisk %s\n", dnu, (obrazku + 199) / 200, otisk.constData());
    return 0;
}

// With `krok` > 0 the process kills itself with SIGKILL just before that step of the write path;
// with `pocitat` it prints how many steps the change took.
int Zmen(const QString& slozka, int krok, bool pocitat)
{
    int kroku = 0;
    NastavHakZapisu([&](TKrokZapisu, const QString&) {
        if (++kroku == krok)
            ::raise(SIGKILL);
        return 0;
    });
    const TVysledekZmenyHesla uspech =
        ZmenHeslo(slozka, kProfil, zabiti::kStareHeslo, zabiti::kNoveHeslo, zabiti::Instalace());
    if (pocitat)
        std::printf("%d\n", kroku);
    if (uspech)
        return 0;
    std::fprintf(stderr, "změna hesla selhala: %s\n", qPrintable(uspech.chyba->text));
    return 1;
}

int Over(const QString& slozka)
{
    TRelace relace = Relace(slozka, {});
    const auto vada = [](const QString& text) {
        std::printf("VADA: %s\n", qPrintable(text));
        return 1;
    };
    const TDokonceniZmeny oprava = DokonciZmenuHesla(relace.slozkaProfilu);
    if (oprava == TDokonceniZmeny::Selhala)
        return vada(QStringLiteral("přerušenou změnu nelze dokončit ani vrátit"));
    const bool stare = HesloOdpovida(relace.slozkaProfilu, zabiti::kStareHeslo, zabiti::Instalace());
    const bool nove = HesloOdpovida(relace.slozkaProfilu, zabiti::kNoveHeslo, zabiti::Instalace());
    if (stare == nove)
        return vada(stare ? QStringLiteral("platí obě hesla") : QStringLiteral("neplatí žádné heslo"));
    relace.heslo = nove ? zabiti::kNoveHeslo : zabiti::kStareHeslo;
    QByteArray otisk;
    try {
        otisk = Otisk(relace);
    } catch (const VesnorChyba& chyba) {
        return vada(QStringLiteral("den nelze přečíst: ") + chyba.text());
    }
    if (otisk != TProgramovaSlozka::Precti(CestaOtisku(slozka)))
        return vada(QStringLiteral("deník se čte jinak než před změnou"));
    QDirIterator it(relace.slozkaProfilu, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString cesta = it.next();
        if (JeDocasnySoubor(it.fileName()) && !JeZbytekZapisu(cesta))
            return vada(QStringLiteral("zůstal soubor ") + it.fileName());
    }
    static const char* const kOpravy[] = {"nic k opravě", "dokončena", "vrácena", "selhala"};
    std::printf("OK %s (oprava: %s)\n", nove ? "nove" : "stare", kOpravy[int(oprava)]);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication aplikace(argc, argv);
    const QStringList argumenty = aplikace.arguments().mid(1);
    const QString prikaz = argumenty.value(0);
    const QString slozka = QFileInfo(argumenty.value(1)).absoluteFilePath();
    try {
        if (prikaz == QLatin1String("vytvor") && argumenty.size() == 3)
            return Vytvor(slozka, argumenty[2].toInt());
        if (prikaz == QLatin1String("zmen") && (argumenty.size() == 2 || argumenty.size() == 3))
            return Zmen(slozka, argumenty.value(2).toInt(), false);
        if (prikaz == QLatin1String("pocitej") && argumenty.size() == 2)
            return Zmen(slozka, 0, true);
        if (prikaz == QLatin1String("over") && argumenty.size() == 2)
            return Over(slozka);
    } catch (const VesnorChyba& chyba) {
        std::fprintf(stderr, "%s\n", chyba.what());
        return 1;
    }
    std::fprintf(
        stderr,
        "Použití: zabiti_hesla vytvor SLOZKA DNU | pocitej SLOZKA | zmen SLOZKA [KROK] | over SLOZKA\n");
    return 2;
}
