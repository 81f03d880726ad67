// How long the window's event loop stalls during each long operation, driven through the real
// main window (headless) on a generated diary: a timer of the window's thread ticks every 10 ms
// and the longest gap between two ticks is the longest time the window could not repaint or take
// input. Also the operation's whole time, the peak resident memory during it and the resident
// memory left after it, against the memory before.
//
//   bench_okna [DNU [OPERACE…]]   (10,000 days unless given, or VESNOR_OKNA_DNU; the diary lies in
//                                 TMPDIR; with OPERACE only the operations whose names contain
//                                 one of them, e.g. "hledání" "graf"; the restore needs "záloha")

#include "../tests/analysis/DenikAnalyzy.h"
#include "DialogySkriptovane.h"
#include "shell/Prihlaseni.h"
#include "storage/IniSoubor.h"
#include "storage/pc1.h"
#include "storage/Relace.h"
#include "ui/backup/PrikazyZalohy.h"
#include "ui/common/DlouhaPrace.h"
#include "ui/common/ZalozkaOkna.h"
#include "ui/export/ZalozkaExport.h"
#include "ui/main/UnitHlavni.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <execinfo.h>
#include <fstream>
#include <functional>
#include <string>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

double PametMB(const char* pole)
{
    std::ifstream status("/proc/self/status");
    std::string radek;
    while (std::getline(status, radek))
        if (radek.rfind(pole, 0) == 0)
            return std::stod(radek.substr(std::strlen(pole))) / 1024.0;
    return 0;
}

struct TMereni
{
    double nejdelsiMs = 0;
    double celkemMs = 0;
    double predMB = 0;
    double spickaMB = 0;
    double poMB = 0;
};

// With VESNOR_OKNA_STOPA set: a watcher thread that, when the window's thread has not ticked for
// more than 100 ms, writes where it stands: its kernel stack (what it waits for in the kernel)
// and, through a signal, its own call stack (addresses resolved with addr2line).
std::atomic<qint64> g_posledniTik{0};
std::atomic<bool> g_mereni{false};
pid_t g_vlaknoOkna = 0;

void VypisZasobnik(int)
{
    void* adresy[48];
    const int pocet = ::backtrace(adresy, 48);
    ::backtrace_symbols_fd(adresy, pocet, STDERR_FILENO);
}

void SpustStopu()
{
    if (qEnvironmentVariableIsEmpty("VESNOR_OKNA_STOPA"))
        return;
    g_vlaknoOkna = pid_t(::syscall(SYS_gettid));
    std::signal(SIGPROF, VypisZasobnik);
    std::thread([] {
        qint64 ohlaseno = -1;
        QElapsedTimer hodiny;
        hodiny.start();
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            const qint64 tik = g_posledniTik.load();
            const qint64 ted = QDateTime::currentMSecsSinceEpoch();
            if (!g_mereni || tik == ohlaseno || ted - tik < 100)
                continue;
            ohlaseno = tik;
            std::ifstream zasobnik("/proc/self/task/" + std::to_string(g_vlaknoOkna) + "/stack");
            std::fprintf(stderr, "--- stall %lld ms, kernel stack:\n", ted - tik);
            for (std::string radek; std::getline(zasobnik, radek);)
                std::fprintf(stderr, "  %s\n", radek.c_str());
            ::syscall(SYS_tgkill, ::getpid(), g_vlaknoOkna, SIGPROF);
        }
    }).detach();
}

// Runs `akce` from inside a running event loop, as a click would, with the 10 ms timer ticking.
TMereni Mer(const std::function<void()>& akce)
{
    TMereni mereni;
    std::ofstream("/proc/self/clear_refs") << "5"; // resets the peak to the present
    mereni.predMB = PametMB("VmRSS:");
    QElapsedTimer hodiny;
    qint64 posledni = 0;
    qint64 nejdelsi = 0;
    const auto tik = [&] {
        g_posledniTik = QDateTime::currentMSecsSinceEpoch();
        const qint64 ted = hodiny.nsecsElapsed();
        nejdelsi = std::max(nejdelsi, ted - posledni);
        posledni = ted;
    };
    QTimer casovac;
    casovac.setTimerType(Qt::PreciseTimer);
    casovac.setInterval(10);
    QObject::connect(&casovac, &QTimer::timeout, tik);
    QEventLoop smycka;
    qint64 konecAkce = 0;
    QTimer::singleShot(0, &smycka, [&] {
        tik();
        akce();
        tik();
        konecAkce = hodiny.nsecsElapsed();
        // Work that an action leaves for the event loop (a list filled from a worker, rows in
        // parts) stalls the window too: the timer keeps measuring a while after it.
        QTimer::singleShot(400, &smycka, &QEventLoop::quit);
    });
    hodiny.start();
    casovac.start();
    g_posledniTik = QDateTime::currentMSecsSinceEpoch();
    g_mereni = true;
    smycka.exec();
    g_mereni = false;
    casovac.stop();
    mereni.celkemMs = double(konecAkce) / 1e6;
    mereni.nejdelsiMs = double(nejdelsi) / 1e6;
    mereni.spickaMB = PametMB("VmHWM:");
    mereni.poMB = PametMB("VmRSS:");
    return mereni;
}

void Vypis(const char* nazev, const TMereni& m)
{
    std::printf("| %s | %.0f ms | %.0f ms | %.0f MB (+%.0f) | %+.0f MB |\n", nazev, m.nejdelsiMs, m.celkemMs,
                m.spickaMB, m.spickaMB - m.predMB, m.poMB - m.predMB);
    std::fflush(stdout);
}

template <typename T> T* Prvek(QWidget* v, const char* nazev)
{
    T* prvek = v->findChild<T*>(QLatin1String(nazev));
    if (!prvek)
        qFatal("no control %s", nazev);
    return prvek;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplikace(argc, argv);
    SpustStopu();
    const int dnu = argc > 1 ? std::atoi(argv[1])
                    : qEnvironmentVariableIsSet("VESNOR_OKNA_DNU")
                        ? qEnvironmentVariableIntValue("VESNOR_OKNA_DNU")
                        : 10000;
    QStringList vybrane;
    for (int i = 2; i < argc; ++i)
        vybrane.append(QString::fromLocal8Bit(argv[i]));
    // Measures `akce` when it was chosen; `priprava` (the answers of its dialogs) and `uklid`
    // (unmeasured, after it) only then too.
    const auto operace = [&](const char* nazev, const std::function<void()>& akce,
                             const std::function<void()>& priprava = {},
                             const std::function<void()>& uklid = {}) {
        const QString jmeno = QString::fromUtf8(nazev);
        if (!vybrane.isEmpty() &&
            std::none_of(vybrane.begin(), vybrane.end(), [&](const QString& v) { return jmeno.contains(v); }))
            return;
        if (priprava)
            priprava();
        Vypis(nazev, Mer(akce));
        if (uklid)
            uklid();
    };
    const QString heslo = QStringLiteral("tajneheslo");
    const QString jineHeslo = QStringLiteral("jineheslo");
    const TNastaveniInstalace instalace;

    QTemporaryDir program;
    TRelace relace = TRelace::ProProfil(program.path(), QStringLiteral("Jana"), heslo);
    relace.aktivniDenik = QStringLiteral("Lunaret");
    relace.slozkaDeniku = QStringLiteral("szarun/");
    QDir().mkpath(relace.CestaDeniku());
    {
        TIniSoubor nastaveni(CestaNastaveni(relace.slozkaProfilu));
        nastaveni.ZapisText(kSekceProfil, kKlicSifra, Pc1Sifruj(instalace.klicOvereni, heslo));
        nastaveni.Uloz();
    }
    std::fprintf(stderr, "Generuji deník o %d dnech v %s…\n", dnu, qPrintable(program.path()));
    const int zazitku = generovany::Generuj(relace, dnu);
    std::fprintf(stderr, "%d zážitků\n", zazitku);

    TDialogySkriptovane* dialogy = &TDialogySkriptovane::Nainstaluj();
    TFrmHlavni hlavni(relace, instalace);
    hlavni.resize(1000, 700);
    hlavni.show();
    QApplication::processEvents();

    std::printf(
        "%d dnů, %d zážitků\n\n| Operace | Nejdelší zastavení smyčky | Celkem | Špička paměti (nárůst) "
        "| Paměť po konci |\n|---|---|---|---|---|\n",
        dnu, zazitku);

    // The password change as the edit-user window runs it, and back, so the open window's
    // password holds again.
    operace(
        "změna hesla",
        [&] {
            ProvedDlouhouPraci(&hlavni,
                               {QStringLiteral("Změna hesla"), QStringLiteral("Převádím den %1 z %2"), false},
                               [&](TPrubehPrace& prubeh) {
                                   const TVysledekZmenyHesla zmena =
                                       UlozUpravuUzivatele(relace.slozkaProgramu, relace.profil, heslo,
                                                           jineHeslo, QStringLiteral("Lunaret"), instalace,
                                                           [&](qint64 h, qint64 c) { prubeh.Nastav(h, c); });
                                   if (!zmena)
                                       qFatal("password change: %s", qPrintable(zmena.chyba->text));
                               });
        },
        {},
        [&] {
            const TVysledekZmenyHesla zmena = UlozUpravuUzivatele(
                relace.slozkaProgramu, relace.profil, jineHeslo, heslo, QStringLiteral("Lunaret"), instalace);
            if (!zmena)
                qFatal("password change back: %s", qPrintable(zmena.chyba->text));
        });

    quint8 cislo = 0;
    operace(
        "záloha (Ctrl+B)", [&] { ProvedZalohuPrikaz(&hlavni, relace, cislo); },
        [&] {
            dialogy->OcekavejZpravu(TOdpoved::Ano);
            dialogy->OcekavejZpravu(TOdpoved::Ok);
        });
    operace("záloha při zavření", [&] { ProvedZalohuPriZavreni(&hlavni, relace, cislo); });

    const QString archiv = relace.slozkaProfilu + QStringLiteral("zalohy/szaloha1.sdz");
    operace(
        "obnova zálohy (přepsat)", [&] { ObnovZeZalohyPrikaz(&hlavni, relace); },
        [&] {
            dialogy->OcekavejZpravu(TOdpoved::Ano);
            dialogy->OcekavejOtevreni(archiv);
            dialogy->OcekavejZpravu(TOdpoved::Ne);
            dialogy->OcekavejZpravu(TOdpoved::Ok);
        });

    // The diary switch: to the empty ordinary diary and back, each with its index rebuild.
    QAction* bezny = hlavni.findChild<QAction*>(QStringLiteral("mnBezny"));
    QAction* lunaret = hlavni.findChild<QAction*>(QStringLiteral("mnLunaret"));
    if (bezny && lunaret)
        operace(
            "přepnutí deníku (na Lunaret)", [&] { lunaret->trigger(); },
            [&] { Mer([&] { bezny->trigger(); }); });

    if (auto* vyhledavani = hlavni.Zalozka(TZalozka::Hledani)) {
        Prvek<QLineEdit>(vyhledavani, "EditHledat")->setText(QStringLiteral("sen"));
        const auto hledej = [&] { Prvek<QPushButton>(vyhledavani, "BtnHledani")->click(); };
        operace("hledání", hledej);
        // Again once every row of the first has arrived: the grid full of them is emptied first.
        operace("hledání znovu (mřížka plná)", hledej, [&] {
            auto* mrizka = Prvek<QTableWidget>(vyhledavani, "GridHledani");
            for (int predtim = -1; predtim != mrizka->rowCount();) {
                predtim = mrizka->rowCount();
                QEventLoop smycka;
                QTimer::singleShot(100, &smycka, &QEventLoop::quit);
                smycka.exec();
            }
        });
    }
    if (auto* z = qobject_cast<TZalozkaOkna*>(hlavni.Zalozka(TZalozka::Statistiky)))
        operace("statistiky", [&] { z->Zobrazena(); });
    if (auto* grafy = hlavni.Zalozka(TZalozka::Grafy)) {
        // Keywords' contents (the most items to count), then the experiences per month.
        operace("graf položek", [&] { Prvek<QComboBox>(grafy, "CmboxGraf")->setCurrentIndex(4); });
        operace("graf zážitků", [&] { Prvek<QComboBox>(grafy, "CmBoxStatObdobi")->setCurrentIndex(2); });
    }

    auto* exportTab = hlavni.Zalozka(TZalozka::Export);
    QTemporaryDir cil;
    Prvek<QRadioButton>(exportTab, "RadBtnVsechny")->click();
    const auto exportuj = [&] { Prvek<QPushButton>(exportTab, "BtnExport")->click(); };
    const auto typ = [&](int cislo) {
        Prvek<QRadioButton>(exportTab, qPrintable(QStringLiteral("RadGrpFormatExport%1").arg(cislo)))
            ->click();
    };

    operace("export všech dnů do souboru", exportuj, [&] {
        typ(0);
        Prvek<QRadioButton>(exportTab, "RadBtnSoubor")->click();
        Prvek<QLineEdit>(exportTab, "ExportSoubor")->setText(cil.filePath(QStringLiteral("vse.rtf")));
        dialogy->OcekavejZpravu(TOdpoved::Ne);
    });
    operace("export všech dnů do složky", exportuj, [&] {
        typ(0);
        Prvek<QRadioButton>(exportTab, "RadBtnSlozka")->click();
        Prvek<QLineEdit>(exportTab, "ExportSlozka")->setText(cil.filePath(QStringLiteral("dny")));
        dialogy->OcekavejZpravu(TOdpoved::Ne);
    });
    operace("Zobrazit všechny dny", exportuj, [&] {
        typ(2);
        dialogy->OcekavejOkno([](QDialog&) { return int(QDialog::Accepted); });
    });
    operace("Vytisknout všechny dny (PDF)", exportuj, [&] {
        typ(1);
        dialogy->OcekavejTisk(cil.filePath(QStringLiteral("vse.pdf")));
        dialogy->OcekavejZpravu(TOdpoved::Ok);
    });
    operace("do schránky (všechny dny)", exportuj, [&] {
        typ(3);
        dialogy->OcekavejZpravu(TOdpoved::Ano);
        dialogy->OcekavejZpravu(TOdpoved::Ok);
    });

    for (const QString& chyba : dialogy->Chyby())
        std::fprintf(stderr, "dialog: %s\n", qPrintable(chyba));
    return 0;
}
