#include "shell/Prihlaseni.h"
#include "shell/ZmenaHesla.h"
#include "storage/Deniky.h"
#include "storage/IniSoubor.h"
#include "storage/PresunDat.h"
#include "storage/Relace.h"
#include "storage/ZapisSady.h"
#include "ui/app/JedinaInstance.h"
#include "ui/app/UnitSplash.h"
#include "ui/app/VolbaUmisteni.h"
#include "ui/app/VolbyPrikazu.h"
#include "ui/common/Aplikace.h"
#include "ui/common/Dialogy.h"
#include "ui/login/UnitPrihlaseni.h"
#include "ui/main/UnitHlavni.h"

#include <QApplication>

#include <memory>
#include <optional>

namespace {

// The automatic login, or the login window; nothing when the user cancelled it.
std::optional<TPrihlaseni> Prihlas(const TUmisteniDat& umisteni, const TNastaveniInstalace& instalace)
{
    if (auto prihlaseni = AutomatickePrihlaseni(umisteni.koren, instalace))
        return prihlaseni;
    TFrmPrihlaseni okno(umisteni.koren, instalace);
    okno.NastavSlozkuStareVerze(umisteni.slozkaProgramu);
    if (okno.exec() != QDialog::Accepted)
        return std::nullopt;
    return okno.Vysledek();
}

// Reads the setting from the profile's own file, so it can be asked only once the session exists.
// A missing key counts as true, and so does any exception while reading: a bad settings file
// cannot stop the start here.
bool ZobrazitSplash(const TRelace& relace)
{
    try {
        const TIniSoubor nastaveni(CestaNastaveni(relace.slozkaProfilu));
        return nastaveni.CtiLogickou(QStringLiteral("Nastavení"), QStringLiteral("Splashscreen"), true);
    } catch (...) {
        return true;
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (const std::optional<int> konec = VypisVolby(argc, argv))
        return *konec;
    TAplikace aplikace(argc, argv);
    PripravAplikaci(aplikace);
    TDialogy::Nastav(std::make_unique<TDialogyQt>());

    TJedinaInstance instance;
    if (!instance.Ziskej())
        return 0;
    // A second start brings this one to the front: the main window with its restore (the
    // password lock included), or before it whatever window asks the user something.
    TFrmHlavni* hlavniOkno = nullptr;
    QObject::connect(&instance, &TJedinaInstance::PozadavekZobrazit, &aplikace, [&hlavniOkno] {
        if (hlavniOkno)
            hlavniOkno->ZobrazNaPopredi();
        else
            TJedinaInstance::ZobrazAktivniOkno();
    });

    // A move of the profiles that a crash interrupted is finished or taken back first.
    DokonciPresun(UzivatelskaSlozkaDat());
    TUmisteniDat umisteni = UrciUmisteniDat(QCoreApplication::applicationDirPath());
    const QString& koren = umisteni.koren;
    TNastaveniInstalace instalace = TNastaveniInstalace::Nacti(SouboryInstalace(umisteni));
    bool opravySelhaly = false;
    // A password change that a crash interrupted is finished or taken back before anyone logs in.
    for (const auto& [profil, vysledek] : DokonciZmenyHesel(koren)) {
        if (vysledek != TDokonceniZmeny::Selhala)
            continue;
        opravySelhaly = true;
        TDialogy::Aktualni().Zobraz(
            nullptr,
            {QStringLiteral("Změna hesla"),
             QStringLiteral("Přerušenou změnu hesla uživatele \"") + profil +
                 QStringLiteral("\" se nepodařilo dokončit. Program to zkusí znovu při příštím spuštění."),
             TIkona::Chyba,
             TTlacitka::Ok,
             {}});
    }

    // So is an import of days (vesnor-data) into any diary.
    for (const QString& profil : SeznamProfilu(koren))
        for (const TPopisDeniku& denik : TabulkaDeniku())
            if (DokonciSadu(SlozkaProfilu(koren, profil) + denik.SlozkaSLomitkem()) ==
                TDokonceniSady::Selhala) {
                opravySelhaly = true;
                TDialogy::Aktualni().Zobraz(
                    nullptr, {QStringLiteral("Import dnů"),
                              QStringLiteral("Přerušený zápis dnů do deníku \"") + denik.nazev +
                                  QStringLiteral("\" uživatele \"") + profil +
                                  QStringLiteral("\" se nepodařilo dokončit ani vrátit. Program to zkusí "
                                                 "znovu při příštím spuštění."),
                              TIkona::Chyba,
                              TTlacitka::Ok,
                              {}});
            }

    // Profiles of a build that kept them beside the program: moved on request, once every
    // unfinished write in them is settled, so the copy is whole.
    if (umisteni.nabidnoutPresun && !opravySelhaly) {
        umisteni = ZvolUmisteniDat(umisteni);
        instalace = TNastaveniInstalace::Nacti(SouboryInstalace(umisteni));
    }

    const std::optional<TPrihlaseni> prihlaseni = Prihlas(umisteni, instalace);
    if (!prihlaseni)
        return 0;

    TRelace relace = TRelace::ProProfil(koren, prihlaseni->profil, prihlaseni->heslo);
    relace.slozkaProgramu = umisteni.slozkaProgramu;
    relace.aktivniDenik = prihlaseni->denik;

    std::unique_ptr<TFrmSplash> splash;
    if (ZobrazitSplash(relace)) {
        splash = std::make_unique<TFrmSplash>();
        splash->Zobraz();
    }

    bool restart = false;
    {
        TFrmHlavni hlavni(relace, instalace);
        hlavni.setWindowTitle(QStringLiteral("Vesnor - místo pro vaše zážitky! [Profil: ") + relace.profil +
                              QStringLiteral("]"));
        hlavniOkno = &hlavni;
        if (splash) {
            splash->close();
            splash.reset();
        }
        hlavni.show();
        QApplication::exec();
        restart = hlavni.PozadovanRestart();
        hlavniOkno = nullptr;
    }

    if (restart) {
        // The new program must find the lock free.
        instance.Uvolni();
        TJedinaInstance::Restartuj(QCoreApplication::applicationFilePath());
    }
    // The exit code is always 0, whatever the event loop returned.
    return 0;
}
