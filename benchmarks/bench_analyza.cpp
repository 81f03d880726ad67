// Search, statistics and the two charts over a generated diary of 10,000 days (about 30,000
// experiences, with a password; VESNOR_BENCH_DNU for another size), each compared in the same run
// with its floor: the least work the task must do, that is list the folder, read every day file
// once and decipher, eight values at a time in the program's vector lanes, the names and values
// that the task reads, in a plain loop without the INI reader and without Qt containers.
// After the timings the program prints each operation's ratio to its floor and the peak memory.

#include "PodlahaDeniku.h"
#include "VelkyDenik.h"

#include "analysis/CtenarDeniku.h"
#include "analysis/Grafy.h"
#include "analysis/Hledani.h"
#include "analysis/RejstrikHledani.h"
#include "analysis/SnovaZnameni.h"
#include "analysis/StatistikaDeniku.h"
#include "storage/pc1.h"
#include "storage/Text1250.h"
#include "writing/IndexDnu.h"
#include "writing/MinulaLeta.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {
// The floors: plain system calls and standard strings only, the same as the storage core's.
void Podlaha(benchmark::State& stav, const podlaha::TVyber& vyber)
{
    const auto [slozka, klic] = VstupPodlahy(Denik());
    podlaha::TPrecteno precteno;
    for (auto _ : stav) {
        precteno = podlaha::PodlahaCteni(slozka, klic, vyber);
        benchmark::DoNotOptimize(precteno);
    }
    if (precteno.hodnot == 0)
        stav.SkipWithError("the floor read nothing");
    stav.counters["hodnot"] = double(precteno.hodnot);
    stav.counters["MB_otevreneho_textu"] = double(precteno.bajtu) / 1e6;
}

// Every name and value.
void BM_Podlaha(benchmark::State& stav)
{
    Podlaha(stav, {});
}
BENCHMARK(BM_Podlaha)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The search in every place: the names, the lucidity and the six places' values.
void BM_PodlahaHledani(benchmark::State& stav)
{
    Podlaha(stav, {true, {"LUCIDITA", "ZANRY", "OSOBY", "OBLASTI", "KLICOVE", "OBSAH", "OBRAZKY"}});
}
BENCHMARK(BM_PodlahaHledani)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The statistics: the four counted lists.
void BM_PodlahaStatistika(benchmark::State& stav)
{
    Podlaha(stav, {false, {"OSOBY", "OBLASTI", "KLICOVE", "OBRAZKY"}});
}
BENCHMARK(BM_PodlahaStatistika)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The dream signs: the lucidity and four lists.
void BM_PodlahaZnameni(benchmark::State& stav)
{
    Podlaha(stav, {false, {"LUCIDITA", "OSOBY", "OBLASTI", "ZANRY", "KLICOVE"}});
}
BENCHMARK(BM_PodlahaZnameni)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The pie chart of persons: one list.
void BM_PodlahaKolac(benchmark::State& stav)
{
    Podlaha(stav, {false, {"OSOBY"}});
}
BENCHMARK(BM_PodlahaKolac)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The bars of experiences: the lucidity only.
void BM_PodlahaSloupce(benchmark::State& stav)
{
    Podlaha(stav, {false, {"LUCIDITA"}});
}
BENCHMARK(BM_PodlahaSloupce)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The former floor of every task: every name and value deciphered one after another.
void BM_PodlahaPoJedne(benchmark::State& stav)
{
    const auto [slozka, klic] = VstupPodlahy(Denik());
    podlaha::TPrecteno precteno;
    for (auto _ : stav) {
        precteno = podlaha::PodlahaCteniPoJedne(slozka, klic);
        benchmark::DoNotOptimize(precteno);
    }
}
BENCHMARK(BM_PodlahaPoJedne)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_Hledani(benchmark::State& stav)
{
    const TVelkyDenik& denik = Denik();
    size_t nalezeno = 0;
    for (auto _ : stav) {
        const TVysledekHledani vysledek =
            Hledej(TCtenarDeniku(denik.relace), TZadaniHledani::Vse(QStringLiteral("moře")));
        nalezeno = vysledek.radky.size();
    }
    if (nalezeno == 0)
        stav.SkipWithError("the search found nothing");
    stav.counters["nalezeno"] = double(nalezeno);
}
BENCHMARK(BM_Hledani)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The search with "Bez ohledu na diakritiku" or "Všechna slova" after the first search of a
// login: the texts are in memory, each query only compares. The first search (the reading of
// the texts) and each kind of query separately; every query must stay within 30 ms.
const TRejstrikHledani& Rejstrik()
{
    static const std::shared_ptr<const TRejstrikHledani> rejstrik =
        TRejstrikHledani::Nacti(TCtenarDeniku(Denik().relace));
    return *rejstrik;
}

void BM_HledaniPrvniNacteni(benchmark::State& stav)
{
    const TVelkyDenik& denik = Denik();
    int zazitku = 0;
    for (auto _ : stav)
        zazitku = TRejstrikHledani::Nacti(TCtenarDeniku(denik.relace))->PocetZazitku();
    if (zazitku != denik.pocetZaznamu)
        stav.SkipWithError("the kept texts miss experiences");
}
BENCHMARK(BM_HledaniPrvniNacteni)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void HledejVPameti(benchmark::State& stav, const QString& text, bool bezDiakritiky, bool vsechnaSlova)
{
    TZadaniRychlehoHledani zadani{TZadaniHledani::Vse(text), bezDiakritiky, vsechnaSlova};
    const TRejstrikHledani& rejstrik = Rejstrik();
    rejstrik.Hledej(zadani); // the folded texts of this rule are made on their first use
    size_t nalezeno = 0;
    for (auto _ : stav)
        nalezeno = rejstrik.Hledej(zadani)->zaklad.radky.size();
    if (nalezeno == 0)
        stav.SkipWithError("the search found nothing");
    stav.counters["nalezeno"] = double(nalezeno);
}

void BM_HledaniBezDiakritiky(benchmark::State& stav)
{
    HledejVPameti(stav, QStringLiteral("more"), true, false);
}
BENCHMARK(BM_HledaniBezDiakritiky)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_HledaniVsechnaSlova(benchmark::State& stav)
{
    HledejVPameti(stav, QStringLiteral("babicka \"noční můra\" probudil"), true, true);
}
BENCHMARK(BM_HledaniVsechnaSlova)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A short, common text: nearly every experience is a result and needs its piece of text.
void BM_HledaniCastePismeno(benchmark::State& stav)
{
    HledejVPameti(stav, QStringLiteral("a"), true, false);
}
BENCHMARK(BM_HledaniCastePismeno)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// "Tento den v minulých letech" for a day late in the diary: the index's look per year and the
// few days read (the index itself is built when the diary opens).
void BM_TentoDenVMinulychLetech(benchmark::State& stav)
{
    const TVelkyDenik& denik = Denik();
    TIndexDnu index;
    index.ProhledejDny(denik.relace.CestaDeniku());
    size_t zazitku = 0;
    for (auto _ : stav)
        zazitku = TentoDenVMinulychLetech(denik.relace, index, QDate(2017, 5, 18)).size();
    if (zazitku == 0)
        stav.SkipWithError("no earlier year found");
    stav.counters["zazitku"] = double(zazitku);
}
BENCHMARK(BM_TentoDenVMinulychLetech)->Unit(benchmark::kMicrosecond);

void BM_Statistika(benchmark::State& stav)
{
    const TVelkyDenik& denik = Denik();
    TStatistikaDeniku statistika;
    for (auto _ : stav)
        statistika = SpocitejStatistiku(TCtenarDeniku(denik.relace));
    if (statistika.pocetDnu != kPocetDnu || statistika.pocetZazitku != denik.pocetZaznamu)
        stav.SkipWithError("the statistics do not match the diary");
}
BENCHMARK(BM_Statistika)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_SnovaZnameni(benchmark::State& stav)
{
    const TVelkyDenik& denik = Denik();
    TVysledekZnameni vysledek;
    for (auto _ : stav)
        vysledek = SnovaZnameni(TCtenarDeniku(denik.relace), {});
    if (vysledek.snu != denik.pocetZaznamu)
        stav.SkipWithError("the dream signs do not count every dream");
    stav.counters["znameni"] = double(vysledek.znameni.size());
}
BENCHMARK(BM_SnovaZnameni)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_KolacObsahOsoby(benchmark::State& stav)
{
    const TVelkyDenik& denik = Denik();
    std::vector<THodnotaGrafu> hodnoty;
    for (auto _ : stav)
        hodnoty = GrafPolozek(TCtenarDeniku(denik.relace), kRezimObsah, 2, true);
    if (hodnoty.size() != 11)
        stav.SkipWithError("the pie chart has not eleven values");
}
BENCHMARK(BM_KolacObsahOsoby)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_SloupceDenVTydnu(benchmark::State& stav)
{
    const TVelkyDenik& denik = Denik();
    std::vector<THodnotaGrafu> sloupce;
    for (auto _ : stav)
        sloupce = GrafZazitku(TCtenarDeniku(denik.relace), 0, {true, true, true, true, true});
    qint64 soucet = 0;
    for (const THodnotaGrafu& s : sloupce)
        soucet += s.cislo;
    if (soucet != denik.pocetZaznamu)
        stav.SkipWithError("the bars do not add up to the experiences");
}
BENCHMARK(BM_SloupceDenVTydnu)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Parts of the cost, to see where a scan spends its time beyond the floor.

// Listing and the INI reader alone: every day read, nothing deciphered.
void BM_CastCteniBezSifry(benchmark::State& stav)
{
    const TVelkyDenik& denik = Denik();
    int zazitku = 0;
    for (auto _ : stav) {
        zazitku = 0;
        TCtenarDeniku(denik.relace).Projdi([&](const TDenDeniku& den) { zazitku += den.PocetZazitku(); });
    }
    if (zazitku != denik.pocetZaznamu)
        stav.SkipWithError("the reader does not see every experience");
}
BENCHMARK(BM_CastCteniBezSifry)->Unit(benchmark::kMillisecond);

// One value of 2,000 letters (1,000 bytes): the storage cipher against the plain loop.
const QByteArray& UkazkovaSifra()
{
    static const QByteArray sifra =
        Pc1Sifruj(QByteArray("tajneheslo"), KodujText1250(QString(1000, QLatin1Char('x'))));
    return sifra;
}

void BM_CastSifraUloziste(benchmark::State& stav)
{
    const QByteArray klic("tajneheslo");
    for (auto _ : stav)
        benchmark::DoNotOptimize(Pc1Desifruj(klic, UkazkovaSifra()));
    stav.SetBytesProcessed(stav.iterations() * UkazkovaSifra().size() / 2);
}
BENCHMARK(BM_CastSifraUloziste);

void BM_CastSifraProsta(benchmark::State& stav)
{
    const podlaha::TKlic klic("tajneheslo");
    const QByteArray& sifra = UkazkovaSifra();
    std::vector<uint8_t> otevreny(size_t(sifra.size()) / 2);
    for (auto _ : stav) {
        podlaha::PodlahaDesifruj(klic, sifra.constData(), size_t(sifra.size()), otevreny.data());
        benchmark::DoNotOptimize(otevreny.data());
    }
    stav.SetBytesProcessed(stav.iterations() * qint64(sifra.size()) / 2);
}
BENCHMARK(BM_CastSifraProsta);

// The Windows-1250 decoding of one short value, as every deciphered value needs it.
void BM_CastDekodovaniHodnoty(benchmark::State& stav)
{
    const QByteArray hodnota = KodujText1250(QStringLiteral("Noční můra,Pohádka,les"));
    for (auto _ : stav)
        benchmark::DoNotOptimize(DekodujText1250(hodnota));
}
BENCHMARK(BM_CastDekodovaniHodnoty);

// One short value (22 letters of cipher) through the keyed text wrapper, which encodes the key
// anew for every value, against the byte routine with the key encoded once.
const QString& KratkaSifra()
{
    static const QString sifra = Pc1Sifruj(QStringLiteral("tajneheslo"), QStringLiteral("Noční můra"));
    return sifra;
}

void BM_CastDesifrujText(benchmark::State& stav)
{
    const TRelace& relace = Denik().relace;
    for (auto _ : stav)
        benchmark::DoNotOptimize(Desifruj(relace, KratkaSifra()));
}
BENCHMARK(BM_CastDesifrujText);

void BM_CastDesifrujBajty(benchmark::State& stav)
{
    const QByteArray klic = KodujText1250(Denik().relace.heslo);
    for (auto _ : stav)
        benchmark::DoNotOptimize(DekodujText1250(Pc1Desifruj(klic, KratkaSifra().toLatin1())));
}
BENCHMARK(BM_CastDesifrujBajty);

// Passes everything to the console and keeps the times per iteration of each benchmark, in
// milliseconds of real and of processor time.
class TZapisovac : public benchmark::ConsoleReporter
{
public:
    struct TCas
    {
        double skutecny = 0;
        double procesor = 0;
    };

    void ReportRuns(const std::vector<Run>& behy) override
    {
        for (const Run& beh : behy) {
            if (beh.run_type != Run::RT_Iteration || beh.error_occurred)
                continue;
            const double naMs = 1000.0 / benchmark::GetTimeUnitMultiplier(beh.time_unit);
            m_casy[beh.run_name.function_name] = {beh.GetAdjustedRealTime() * naMs,
                                                  beh.GetAdjustedCPUTime() * naMs};
        }
        ConsoleReporter::ReportRuns(behy);
    }
    const std::map<std::string, TCas>& Casy() const { return m_casy; }

private:
    std::map<std::string, TCas> m_casy;
};
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TZapisovac zapisovac;
    benchmark::RunSpecifiedBenchmarks(&zapisovac);
    // The machine may be shared: the ratios are taken on processor time (user and system, so the
    // reading of the files counts), the real times are shown beside them. Each task against the
    // floor of the fields it reads, and against the former floor.
    const std::map<std::string, std::string> podlahy = {
        {"BM_Hledani", "BM_PodlahaHledani"},       {"BM_HledaniPrvniNacteni", "BM_PodlahaHledani"},
        {"BM_Statistika", "BM_PodlahaStatistika"}, {"BM_SnovaZnameni", "BM_PodlahaZnameni"},
        {"BM_KolacObsahOsoby", "BM_PodlahaKolac"}, {"BM_SloupceDenVTydnu", "BM_PodlahaSloupce"},
        {"BM_PodlahaPoJedne", "BM_Podlaha"},
    };
    const auto& casy = zapisovac.Casy();
    const auto stara = casy.find("BM_PodlahaPoJedne");
    std::printf("\n%-24s %10s %10s %-22s %9s %14s\n", "whole diary", "real ms", "cpu ms", "floor", "x floor",
                "x former floor");
    for (const auto& [nazev, podlaha] : podlahy) {
        const auto cas = casy.find(nazev);
        const auto dolni = casy.find(podlaha);
        if (cas == casy.end() || dolni == casy.end() || dolni->second.procesor <= 0)
            continue;
        const double staraPodlaha = stara == casy.end() ? 0 : stara->second.procesor;
        std::printf("%-24s %10.1f %10.1f %-22s %9.2f %14.2f\n", nazev.c_str(), cas->second.skutecny,
                    cas->second.procesor, podlaha.c_str(), cas->second.procesor / dolni->second.procesor,
                    staraPodlaha > 0 ? cas->second.procesor / staraPodlaha : 0.0);
    }
    rusage vyuziti{};
    ::getrusage(RUSAGE_SELF, &vyuziti);
    std::printf("peak resident memory: %.1f MB\n", double(vyuziti.ru_maxrss) / 1024.0);
    benchmark::Shutdown();
    return 0;
}
