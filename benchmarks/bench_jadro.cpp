// The storage core against its floors. Each row times one operation of the program and, in the
// same run and on the same bytes, a floor: the least work the task needs, written as plain C++
// with system calls and no Qt on the way (cipher loop, file reading, zlib). Program and floor take
// turns, several times each; the medians and their ratio are printed with the target of the row.
// The floors decipher eight values side by side, in the same vector lanes as the program.
// The diary is generated once: 10,000 enciphered days (about 30,000 experiences; VESNOR_BENCH_DNU
// for another size) on tmpfs.
//
//   bench_jadro            the table
//   bench_jadro pamet      peak resident memory of export, backup and password change, each in
//                          a process of its own
//   bench_jadro rust       reading, export and password change on 2,500, 10,000 and 40,000
//                          days: growth
//   bench_jadro disk       only the password change on the disk of TMPDIR against tmpfs
//   bench_jadro zmena      only the password change on tmpfs against its floor
//   bench_jadro cteni      only the reading rows, nine rounds each, in processor time
//
// Internal modes (used by "pamet"): "export SLOZKA_PROFILU", "zaloha SLOZKA ARCHIV",
// "heslo SLOZKA_PROGRAMU STARE NOVE", "cti SLOZKA_PROFILU"; "cti16 SLOZKA_PROFILU [KOL]" reads
// 16 days at a time, KOL times, for a profiler; "vytvor SLOZKA_PROGRAMU [DNU]" leaves a diary for
// a profiler.

#include "analysis/DenikAnalyzy.h"

#include "DenikJson.h"
#include "PocetDnu.h"
#include "PodlahaDeniku.h"
#include "PodlahaZalohy.h"
#include "shell/ZmenaHesla.h"
#include "storage/DenniSoubor.h"
#include "storage/pc1.h"
#include "storage/Relace.h"
#include "storage/SouboryDnu.h"
#include "storage/Text1250.h"
#include "storage/VesnorChyba.h"
#include "storage/ZalohaArchiv.h"
#include "writing/IndexDnu.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

extern char** environ;

namespace {
const int kPocetDnu = PocetDnuBenchmarku();
constexpr int kOpakovani = 5;
const QString kHeslo = QStringLiteral("tajneheslo");
const QString kJineHeslo = QStringLiteral("jineheslo");

using namespace podlaha;

// ---- the floors of this benchmark alone --------------------------------------------------------

// Read, decipher, encipher with the other key and write every day; the cipher eight values at a
// time over blocks of days, as the reading floor does.
size_t PodlahaZmenyHesla(const std::string& slozka, const TKlic& stary, const TKlic& novy)
{
    constexpr size_t kDnuNaJednou = 64;
    struct TCast
    {
        std::string_view klic; // empty for a section name
        size_t sifra = 0;      // position of the new letters
        uint32_t bajtu = 0;
    };
    size_t bajtu = 0;
    const std::vector<std::string> nazvy = NazvyDnu(slozka);
    std::vector<std::string> obsahy(kDnuNaJednou);
    std::vector<std::vector<TCast>> casti(kDnuNaJednou);
    std::vector<THodnota> hodnoty;
    std::vector<char> otevreny;
    std::vector<char> sifra;
    std::string vystup;
    for (size_t prvni = 0; prvni < nazvy.size(); prvni += kDnuNaJednou) {
        const size_t dnu = std::min(kDnuNaJednou, nazvy.size() - prvni);
        hodnoty.clear();
        size_t delka = 0;
        for (size_t d = 0; d < dnu; ++d) {
            PrectiC(slozka + nazvy[prvni + d], obsahy[d]);
            casti[d].clear();
            ProjdiSifry(obsahy[d], [&](std::string_view stara, std::string_view klic) {
                const auto n = uint32_t(stara.size() / 2);
                casti[d].push_back({klic, delka, n});
                hodnoty.push_back({stara.data(), n, nullptr});
                delka += n;
            });
        }
        if (otevreny.size() < delka) {
            otevreny.resize(delka);
            sifra.resize(2 * delka);
        }
        for (size_t i = 0, pozice = 0; i < hodnoty.size(); pozice += hodnoty[i++].bajtu)
            hodnoty[i].cil = otevreny.data() + pozice;
        PrevedVPruzich<true>(stary, hodnoty);
        hodnoty.clear();
        for (size_t d = 0; d < dnu; ++d)
            for (const TCast& cast : casti[d])
                hodnoty.push_back({otevreny.data() + cast.sifra, cast.bajtu, sifra.data() + 2 * cast.sifra});
        PrevedVPruzich<false>(novy, hodnoty);
        for (size_t d = 0; d < dnu; ++d) {
            vystup.clear();
            vystup += "[DEN]\r\n";
            for (const TCast& cast : casti[d]) {
                const bool sekce = cast.klic.empty();
                if (sekce) {
                    vystup += '[';
                } else {
                    vystup += cast.klic;
                    vystup += '=';
                }
                vystup.append(sifra.data() + 2 * cast.sifra, 2 * size_t(cast.bajtu));
                vystup += sekce ? "]\r\n" : "\r\n";
            }
            const std::string cil = slozka + ".podlaha-" + nazvy[prvni + d];
            const int soubor = ::open(cil.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            bajtu += size_t(::write(soubor, vystup.data(), vystup.size()));
            ::close(soubor);
            ::unlink(cil.c_str());
        }
    }
    return bajtu;
}

// ---- timing --------------------------------------------------------------------------------

// Real time, or this process's processor time (user and system) where the machine is shared.
bool g_casProcesoru = false;

double CasProcesoru()
{
    timespec cas{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cas);
    return double(cas.tv_sec) + double(cas.tv_nsec) / 1e9;
}

double Sekundy(const std::function<void()>& prace)
{
    if (g_casProcesoru) {
        const double zacatek = CasProcesoru();
        prace();
        return CasProcesoru() - zacatek;
    }
    const auto zacatek = std::chrono::steady_clock::now();
    prace();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - zacatek).count();
}

double Median(std::vector<double> hodnoty)
{
    std::sort(hodnoty.begin(), hodnoty.end());
    return hodnoty[hodnoty.size() / 2];
}

struct TRadek
{
    std::string nazev;
    std::string jednotka;
    double program = 0;
    double podlaha = 0;
    double cil = 0;
};

std::vector<TRadek> g_radky;

// Program and floor in turns; `delitel` turns seconds into the unit of the row.
void Porovnej(const std::string& nazev, const std::string& jednotka, double delitel, double cil,
              const std::function<void()>& program, const std::function<void()>& podlaha,
              int opakovani = kOpakovani)
{
    std::vector<double> casyProgramu;
    std::vector<double> casyPodlahy;
    for (int n = 0; n < opakovani; ++n) {
        casyProgramu.push_back(Sekundy(program) / delitel);
        casyPodlahy.push_back(Sekundy(podlaha) / delitel);
    }
    g_radky.push_back({nazev, jednotka, Median(casyProgramu), Median(casyPodlahy), cil});
    std::fprintf(stderr, "  %s hotovo\n", nazev.c_str());
}

std::string Bajty(const QByteArray& bajty)
{
    return std::string(bajty.constData(), size_t(bajty.size()));
}

std::string Cesta(const QString& cesta)
{
    return Bajty(QFile::encodeName(cesta));
}

// ---- the diary ------------------------------------------------------------------------------

// Profile "Jana" with the password kHeslo and `pocetDnu` generated days in the dream diary.
TRelace VytvorDenik(const QString& slozkaProgramu, int pocetDnu)
{
    TRelace relace = TRelace::ProProfil(slozkaProgramu, QStringLiteral("Jana"), kHeslo);
    relace.aktivniDenik = QStringLiteral("Lunaret");
    relace.slozkaDeniku = QStringLiteral("szarun/");
    QDir().mkpath(relace.slozkaProfilu);
    QFile nastaveni(CestaNastaveni(relace.slozkaProfilu));
    if (!nastaveni.open(QIODevice::WriteOnly))
        qFatal("cannot write the settings of the benchmark profile");
    nastaveni.write("[Profil]\r\nsifra=" + Pc1Sifruj(TNastaveniInstalace().klicOvereni, kHeslo).toLatin1() +
                    "\r\n\r\n");
    nastaveni.close();
    if (pocetDnu > 0)
        generovany::Generuj(relace, pocetDnu);
    return relace;
}

// A generated diary with what its floors need: the folder and both passwords' keys.
// On tmpfs unless `naDisku`: then in the system's temporary folder (TMPDIR), on a real disk
// where that is one.
struct TDenik
{
    QTemporaryDir slozka;
    TRelace relace;
    std::string slozkaDeniku;
    TKlic klic{Bajty(KodujText1250(kHeslo))};
    TKlic jinyKlic{Bajty(KodujText1250(kJineHeslo))};

    explicit TDenik(int pocetDnu, bool naDisku = false)
        : slozka(naDisku ? QDir::tempPath() + QStringLiteral("/vesnor-jadro-XXXXXX")
                         : QStringLiteral("/dev/shm/vesnor-jadro-XXXXXX")),
          relace(VytvorDenik(slozka.path(), pocetDnu)), slozkaDeniku(Cesta(relace.CestaDeniku()))
    {
    }

    void PodlahaCteni() const
    {
        if (podlaha::PodlahaCteni(slozkaDeniku, klic).bajtu == 0)
            qFatal("floor");
    }
    // The former floor, every value on its own, for the comparison of the two.
    void PodlahaCteniPoJedne() const
    {
        if (podlaha::PodlahaCteniPoJedne(slozkaDeniku, klic).bajtu == 0)
            qFatal("floor");
    }
    // The floor of the password change in the direction of the next ZmenHesloTamNeboZpet.
    void PodlahaZmenyHesla(bool tam) const
    {
        ::PodlahaZmenyHesla(slozkaDeniku, tam ? klic : jinyKlic, tam ? jinyKlic : klic);
    }
};

// ---- the program's side of the whole-diary rows ----------------------------------------------

// Every day read whole; the number of experiences (never 0 for a generated diary).
size_t PrectiVsechnyDny(const TRelace& relace)
{
    size_t zazitku = 0;
    for (const TSouborDne& den : SouboryDnu(relace.CestaDeniku()))
        zazitku += NactiCelyDen(relace, RozeberDatum(den.datum)).zaznamy.size();
    if (zazitku == 0)
        qFatal("read");
    return zazitku;
}

// The same, sixteen days at a time, as the whole-diary readers take them.
size_t PrectiVsechnyDnyPoBlocich(const TRelace& relace)
{
    constexpr size_t kDnuNaJednou = 16;
    size_t zazitku = 0;
    const std::vector<TSouborDne> soubory = SouboryDnu(relace.CestaDeniku());
    std::vector<TDatumDne> dny;
    for (size_t zacatek = 0; zacatek < soubory.size(); zacatek += kDnuNaJednou) {
        dny.clear();
        for (size_t n = zacatek; n < std::min(soubory.size(), zacatek + kDnuNaJednou); ++n)
            dny.push_back(RozeberDatum(soubory[n].datum));
        NactiCeleDny(relace, dny, [&](TDen& den) { zazitku += den.zaznamy.size(); });
    }
    if (zazitku == 0)
        qFatal("read");
    return zazitku;
}

void ExportujNikam(const TRelace& relace)
{
    QFile nikam(QStringLiteral("/dev/null"));
    nikam.open(QIODevice::WriteOnly);
    ExportujDenik(relace, nikam);
}

// The password change to the other password and, on the next call, back; `tam` says which way
// the next one goes.
void ZmenHesloTamNeboZpet(const TRelace& relace, bool& tam)
{
    if (!ZmenHeslo(relace.slozkaProgramu, relace.profil, tam ? kHeslo : kJineHeslo, tam ? kJineHeslo : kHeslo,
                   TNastaveniInstalace()))
        qFatal("password change");
    tam = !tam;
}

// Leaves the diary under kHeslo again.
void VratHeslo(const TRelace& relace, bool& tam)
{
    if (!tam)
        ZmenHesloTamNeboZpet(relace, tam);
}

qint64 VelikostSlozky(const QString& slozka)
{
    qint64 velikost = 0;
    for (const QFileInfo& soubor : QDir(slozka).entryInfoList(QDir::Files))
        velikost += soubor.size();
    return velikost;
}

// ---- peak memory ------------------------------------------------------------------------------

// The peak resident set of this process so far (VmHWM), in KiB. The child reports its own: the
// usage that wait4() gives also counts what a child inherited from this large process.
long NejvyssiRssKb()
{
    QFile stav(QStringLiteral("/proc/self/status"));
    if (!stav.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& radek : stav.readAll().split('\n'))
        if (radek.startsWith("VmHWM:"))
            return radek.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

int Podproces(const char* program, const std::vector<std::string>& argumenty, long& maxRssKb)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program));
    for (const std::string& argument : argumenty)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t akce;
    posix_spawn_file_actions_init(&akce);
    posix_spawn_file_actions_addopen(&akce, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    char zprava[] = "/tmp/vesnor-jadro-rss-XXXXXX";
    const int popisovac = ::mkstemp(zprava);
    ::close(popisovac);
    posix_spawn_file_actions_addopen(&akce, STDERR_FILENO, zprava, O_WRONLY | O_TRUNC, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, program, &akce, nullptr, argv.data(), environ) != 0)
        return -1;
    posix_spawn_file_actions_destroy(&akce);
    int stav = 0;
    ::waitpid(pid, &stav, 0);
    QFile vystup(QString::fromLocal8Bit(zprava));
    vystup.open(QIODevice::ReadOnly);
    maxRssKb = vystup.readAll().trimmed().toLong();
    ::unlink(zprava);
    return WIFEXITED(stav) ? WEXITSTATUS(stav) : -1;
}

int Pamet(const char* sebe)
{
    const TDenik denik(kPocetDnu);
    const qint64 velikost = VelikostSlozky(denik.relace.CestaDeniku());
    const std::string profil = Cesta(denik.relace.slozkaProfilu);
    const std::string program = Cesta(denik.relace.slozkaProgramu);
    const std::string archiv = Cesta(denik.slozka.filePath(QStringLiteral("zaloha.sdz")));
    struct TUloha
    {
        const char* nazev;
        std::vector<std::string> argumenty;
    };
    const TUloha ulohy[] = {
        {"prázdný proces (Qt a knihovny)", {"nic"}},
        {"export (vesnor-data export)", {"export", profil}},
        {"záloha (zabalení deníku)", {"zaloha", Cesta(denik.relace.CestaDeniku()), archiv}},
        {"změna hesla", {"heslo", program, Bajty(kHeslo.toUtf8()), Bajty(kJineHeslo.toUtf8())}},
    };
    std::printf(
        "Deník: %d dnů, %.1f MB\n\n| Operace | Nejvyšší RSS | Poměr k velikosti deníku |\n|---|---|---|\n",
        kPocetDnu, double(velikost) / 1e6);
    for (const TUloha& uloha : ulohy) {
        long kb = 0;
        const int kod = Podproces(sebe, uloha.argumenty, kb);
        std::printf("| %s | %.1f MB%s | %.2f |\n", uloha.nazev, double(kb) / 1024.0,
                    kod == 0 ? "" : " (CHYBA)", double(kb) * 1024.0 / double(velikost));
    }
    return 0;
}

int Uloha(const QStringList& argumenty)
{
    const QString druh = argumenty.value(0);
    if (druh == QLatin1String("nic"))
        return 0;
    if (druh == QLatin1String("vytvor")) {
        VytvorDenik(argumenty.value(1), argumenty.value(2, QString::number(kPocetDnu)).toInt());
        return 0;
    }
    if (druh == QLatin1String("export")) {
        TRelace relace;
        relace.slozkaProfilu = SlozkaSUkoncenim(argumenty.value(1));
        relace.slozkaDeniku = QStringLiteral("szarun/");
        relace.heslo = kHeslo;
        QFile vystup;
        vystup.open(stdout, QIODevice::WriteOnly);
        ExportujDenik(relace, vystup);
        return 0;
    }
    if (druh == QLatin1String("cti")) {
        TRelace relace;
        relace.slozkaProfilu = SlozkaSUkoncenim(argumenty.value(1));
        relace.slozkaDeniku = QStringLiteral("szarun/");
        relace.heslo = kHeslo;
        PrectiVsechnyDny(relace);
        return 0;
    }
    if (druh == QLatin1String("cti16")) {
        TRelace relace;
        relace.slozkaProfilu = SlozkaSUkoncenim(argumenty.value(1));
        relace.slozkaDeniku = QStringLiteral("szarun/");
        relace.heslo = kHeslo;
        for (int kolo = argumenty.value(2, QStringLiteral("1")).toInt(); kolo > 0; --kolo)
            PrectiVsechnyDnyPoBlocich(relace);
        return 0;
    }
    if (druh == QLatin1String("zaloha")) {
        ZabalSlozku(argumenty.value(1), argumenty.value(2));
        return 0;
    }
    if (druh == QLatin1String("heslo"))
        return ZmenHeslo(argumenty.value(1), QStringLiteral("Jana"), argumenty.value(2), argumenty.value(3),
                         TNastaveniInstalace())
                   ? 0
                   : 1;
    return 2;
}

// ---- growth ---------------------------------------------------------------------------------------

// The same operations on diaries of 2,500, 10,000 and 40,000 days: time per 1,000 days, program and floor,
// and the program's cost per day against the smallest diary (1.00 is linear growth).
int Rust()
{
    struct TOperace
    {
        const char* nazev;
        double prvni = 0; // program ms per 1,000 days at the smallest size
    };
    TOperace operace[] = {{"NactiCeleDny přes celý deník"}, {"vesnor-data export"}, {"změna hesla (tmpfs)"}};
    std::printf("| Dnů | Operace | Program ms / 1000 dnů | Podlaha ms / 1000 dnů | Poměr | Program na den "
                "proti 2 500 "
                "dnům |\n|---|---|---|---|---|---|\n");
    for (const int dnu : {2500, 10000, 40000}) {
        std::fprintf(stderr, "Generuji deník o %d dnech…\n", dnu);
        const TDenik denik(dnu);
        const TRelace& relace = denik.relace;
        const auto podlahaCteni = [&] { denik.PodlahaCteni(); };
        bool tam = true;
        const std::function<void()> programy[] = {
            [&] { PrectiVsechnyDnyPoBlocich(relace); },
            [&] { ExportujNikam(relace); },
            [&] { ZmenHesloTamNeboZpet(relace, tam); },
        };
        const std::function<void()> podlahy[] = {
            podlahaCteni,
            podlahaCteni,
            [&] { denik.PodlahaZmenyHesla(tam); },
        };
        const double tisicuDnu = dnu / 1000.0;
        for (size_t n = 0; n < std::size(operace); ++n) {
            g_radky.clear();
            Porovnej(operace[n].nazev, "ms", 1e-3 * tisicuDnu, 0, programy[n], podlahy[n], 3);
            const TRadek& radek = g_radky.back();
            if (operace[n].prvni == 0)
                operace[n].prvni = radek.program;
            std::printf("| %d | %s | %.1f | %.1f | %.2fx | %.2f |\n", dnu, operace[n].nazev, radek.program,
                        radek.podlaha, radek.program / radek.podlaha, radek.program / operace[n].prvni);
        }
        VratHeslo(relace, tam);
    }
    return 0;
}

// The same change on a real disk, where every file must reach the disk before the journal
// switches, against the run on tmpfs: what the flushes cost.
void ZmenaHeslaNaDisku(const TRelace& naTmpfs, bool& tam)
{
    std::fprintf(stderr, "Generuji deník o %d dnech na disku (%s)…\n", kPocetDnu,
                 qPrintable(QDir::tempPath()));
    const TDenik naDisku(kPocetDnu, true);
    bool tamNaDisku = true;
    ::sync();
    Porovnej(
        "změna hesla na disku (proti tmpfs)", "ms", 1e-3, 2.0,
        [&] { ZmenHesloTamNeboZpet(naDisku.relace, tamNaDisku); },
        [&] { ZmenHesloTamNeboZpet(naTmpfs, tam); }, 3);
    VratHeslo(naDisku.relace, tamNaDisku);
    VratHeslo(naTmpfs, tam);
}

// Only the row above ("bench_jadro disk"), for a disk chosen with TMPDIR.
int Disk()
{
    const TDenik denik(kPocetDnu);
    bool tam = true;
    ZmenaHeslaNaDisku(denik.relace, tam);
    const TRadek& radek = g_radky.back();
    std::printf("| %s | %.0f ms | %.0f ms | %.2fx |\n", radek.nazev.c_str(), radek.program, radek.podlaha,
                radek.program / radek.podlaha);
    return 0;
}

// Only the password change on tmpfs against its floor ("bench_jadro zmena").
int ZmenaNaTmpfs()
{
    const TDenik denik(kPocetDnu);
    bool tam = true;
    Porovnej(
        "změna hesla (tmpfs)", "ms", 1e-3, 2.0, [&] { ZmenHesloTamNeboZpet(denik.relace, tam); },
        [&] { denik.PodlahaZmenyHesla(tam); });
    VratHeslo(denik.relace, tam);
    const TRadek& radek = g_radky.back();
    std::printf("| %s | %.0f ms | %.0f ms | %.2fx |\n", radek.nazev.c_str(), radek.program, radek.podlaha,
                radek.program / radek.podlaha);
    return 0;
}

// ---- the table ----------------------------------------------------------------------------------

void VypisRadky();

int Tabulka()
{
    std::fprintf(stderr, "Generuji deník o %d dnech…\n", kPocetDnu);
    const TDenik denik(kPocetDnu);
    const TRelace& relace = denik.relace;
    const TKlic& klic = denik.klic;

    // The cipher on 16,000 bytes (the longest value is 16,500).
    QByteArray text(16000, Qt::Uninitialized);
    for (qsizetype n = 0; n < text.size(); ++n)
        text[n] = char('a' + n % 26);
    const QByteArray klicBajty = KodujText1250(kHeslo);
    const QByteArray sifra = Pc1Sifruj(klicBajty, text);
    std::vector<char> sifraC(size_t(sifra.size()));
    std::vector<uint8_t> otevrenyC(size_t(text.size()));
    constexpr int kKol = 20;
    const double bajtu = double(text.size()) * kKol / 1e9; // seconds into ns per byte
    Porovnej(
        "Pc1Sifruj", "ns/B", bajtu, 1.1,
        [&] {
            for (int n = 0; n < kKol; ++n)
                if (Pc1Sifruj(klicBajty, text).size() != sifra.size())
                    qFatal("cipher");
        },
        [&] {
            for (int n = 0; n < kKol; ++n)
                PodlahaSifruj(klic, reinterpret_cast<const uint8_t*>(text.constData()), size_t(text.size()),
                              sifraC.data());
        });
    Porovnej(
        "Pc1Desifruj", "ns/B", bajtu, 1.1,
        [&] {
            for (int n = 0; n < kKol; ++n)
                if (Pc1Desifruj(klicBajty, sifra).size() != text.size())
                    qFatal("cipher");
        },
        [&] {
            for (int n = 0; n < kKol; ++n)
                PodlahaDesifruj(klic, sifra.constData(), size_t(sifra.size()), otevrenyC.data());
        });

    // A short value as search and statistics meet it: text in, text out.
    const QString kratka = Sifruj(relace, QStringLiteral("Noční můra"));
    const std::string kratkaC = Cesta(kratka);
    std::array<char16_t, 256> tabulka{};
    {
        QByteArray vse;
        for (int b = 0; b < 256; ++b)
            vse.append(char(b));
        const QString znaky = DekodujText1250(vse);
        for (int b = 0; b < 256; ++b)
            tabulka[size_t(b)] = znaky.at(b).unicode();
    }
    constexpr int kKratkych = 200000;
    Porovnej(
        "Desifruj 10 bajtů", "ns", kKratkych / 1e9, 1.5,
        [&] {
            for (int n = 0; n < kKratkych; ++n)
                if (Desifruj(relace, kratka).size() != 10)
                    qFatal("decipher");
        },
        [&] {
            uint8_t bajty[16];
            char16_t znaky[16];
            for (int n = 0; n < kKratkych; ++n) {
                const size_t delka = PodlahaDesifruj(klic, kratkaC.data(), kratkaC.size(), bajty);
                for (size_t i = 0; i < delka; ++i)
                    znaky[i] = tabulka[bajty[i]];
                if (znaky[0] == 0)
                    qFatal("decipher");
            }
        });

    // Reading every day whole, and the export, against reading and deciphering everything.
    const auto podlahaCteni = [&] { denik.PodlahaCteni(); };
    Porovnej(
        "NactiCelyDen přes celý deník (den po dni)", "ms", 1e-3, -1, [&] { PrectiVsechnyDny(relace); },
        podlahaCteni);
    Porovnej(
        "NactiCeleDny přes celý deník (16 dnů najednou)", "ms", 1e-3, 1.3,
        [&] { PrectiVsechnyDnyPoBlocich(relace); }, podlahaCteni);
    Porovnej(
        "vesnor-data export", "ms", 1e-3, 1.5, [&] { ExportujNikam(relace); }, podlahaCteni, 3);
    // How much less the floor of eight lanes does than the one that deciphered value by value.
    Porovnej(
        "dřívější podlaha čtení (po jedné hodnotě)", "ms", 1e-3, -1, [&] { denik.PodlahaCteniPoJedne(); },
        podlahaCteni);

    // Backup packing (same archive bytes) against compress2 per file.
    const QString archiv = denik.slozka.filePath(QStringLiteral("szaloha1.sdz"));
    const std::string archivPodlahy = Cesta(denik.slozka.filePath(QStringLiteral("podlaha.sdz")));
    Porovnej(
        "vesnor-data zaloha pack", "ms", 1e-3, 1.2, [&] { ZabalSlozku(relace.CestaDeniku(), archiv); },
        [&] { PodlahaZalohy(denik.slozkaDeniku, archivPodlahy); });

    // The password change, there and back, against read, decipher, encipher and write.
    bool tam = true;
    Porovnej(
        "změna hesla (tmpfs)", "ms", 1e-3, 2.0, [&] { ZmenHesloTamNeboZpet(relace, tam); },
        [&] { denik.PodlahaZmenyHesla(tam); }, 3);
    VratHeslo(relace, tam);

    ZmenaHeslaNaDisku(relace, tam);

    // Start: what the start does for a profile beyond the login, against an empty profile.
    const TDenik prazdny(0);
    const auto start = [](const TRelace& r) {
        return [&r] {
            DokonciZmenyHesel(r.slozkaProgramu);
            TIndexDnu index;
            index.ProhledejDny(r.CestaDeniku());
        };
    };
    Porovnej("start s deníkem (navíc proti prázdnému)", "ms", 1e-3, 0, start(relace), start(prazdny.relace));

    VypisRadky();
    return 0;
}

// Only the reading rows, more rounds each and in processor time ("bench_jadro cteni"): for
// profiling the reading path on a shared machine.
int Cteni()
{
    g_casProcesoru = true;
    std::fprintf(stderr, "Generuji deník o %d dnech…\n", kPocetDnu);
    const TDenik denik(kPocetDnu);
    const auto podlahaCteni = [&] { denik.PodlahaCteni(); };
    Porovnej(
        "NactiCelyDen přes celý deník (den po dni)", "ms", 1e-3, -1, [&] { PrectiVsechnyDny(denik.relace); },
        podlahaCteni, 9);
    Porovnej(
        "NactiCeleDny přes celý deník (16 dnů najednou)", "ms", 1e-3, 1.3,
        [&] { PrectiVsechnyDnyPoBlocich(denik.relace); }, podlahaCteni, 9);
    VypisRadky();
    return 0;
}

void VypisRadky()
{
    std::printf("| Operace | Program | Podlaha | Poměr | Cíl |\n|---|---|---|---|---|\n");
    for (const TRadek& radek : g_radky) {
        if (radek.cil == 0) {
            std::printf("| %s | %.0f %s | %.0f %s | +%.0f ms | nejvýše +250 ms |\n", radek.nazev.c_str(),
                        radek.program, radek.jednotka.c_str(), radek.podlaha, radek.jednotka.c_str(),
                        radek.program - radek.podlaha);
            continue;
        }
        const double pomer = radek.program / radek.podlaha;
        if (radek.cil < 0) {
            std::printf("| %s | %.3g %s | %.3g %s | %.2fx | |\n", radek.nazev.c_str(), radek.program,
                        radek.jednotka.c_str(), radek.podlaha, radek.jednotka.c_str(), pomer);
            continue;
        }
        std::printf("| %s | %.3g %s | %.3g %s | %.2fx | nejvýše %.1fx%s |\n", radek.nazev.c_str(),
                    radek.program, radek.jednotka.c_str(), radek.podlaha, radek.jednotka.c_str(), pomer,
                    radek.cil, pomer <= radek.cil ? "" : " (nedosaženo)");
    }
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication aplikace(argc, argv);
    const QStringList argumenty = QCoreApplication::arguments().mid(1);
    if (argumenty.isEmpty())
        return Tabulka();
    if (argumenty.front() == QLatin1String("pamet"))
        return Pamet(argv[0]);
    if (argumenty.front() == QLatin1String("rust"))
        return Rust();
    if (argumenty.front() == QLatin1String("cteni"))
        return Cteni();
    if (argumenty.front() == QLatin1String("disk"))
        return Disk();
    if (argumenty.front() == QLatin1String("zmena"))
        return ZmenaNaTmpfs();
    int kod = 1;
    try {
        kod = Uloha(argumenty);
    } catch (const VesnorChyba& chyba) {
        std::fprintf(stderr, "%s\n", chyba.what());
    }
    std::fprintf(stderr, "%ld\n", NejvyssiRssKb());
    return kod;
}
