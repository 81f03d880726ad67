// Export of a generated diary of 10,000 days (about 30,000 experiences, with a password;
// VESNOR_BENCH_DNU for another size) into one RTF file and into a folder of one file per day,
// shown and printed whole, and the rendering of one day into the model, into RTF and into the
// reading view's document, compared in the same run with two lower bounds over the same diary:
// the floor (read every day file and decipher every name and value, eight at a time in the
// program's vector lanes, nothing else) and the rebuild of the index of written days. After the
// timings the program prints the ratios of the one-file export to both and the peak resident
// memory of the one-file export.

#include "PodlahaDeniku.h"
#include "VelkyDenik.h"

#include "analysis/Export.h"
#include "analysis/RtfZapis.h"
#include "analysis/VypisDen.h"
#include "rendering/DokumentQt.h"
#include "rendering/SazbaStran.h"
#include "rendering/TiskPoStrankach.h"
#include "storage/Text1250.h"
#include "writing/IndexDnu.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

namespace {
// Peak resident memory since the last reset, in megabytes (Linux: VmHWM, reset through
// clear_refs so that the diary's generation does not count).
void VynulujSpicku()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

double SpickaMB()
{
    std::ifstream status("/proc/self/status");
    std::string radek;
    while (std::getline(status, radek))
        if (radek.rfind("VmHWM:", 0) == 0)
            return std::stod(radek.substr(6)) / 1024.0;
    return 0;
}

// Real and processor time of the two benchmarks compared in the closing lines; on a busy
// machine the processor time is the fairer comparison.
double g_prestavba = 0;
double g_exportDoSouboru = 0;
double g_prestavbaCpu = 0;
double g_exportDoSouboruCpu = 0;
double g_spickaExportu = 0;
double g_exportDoSlozky = 0;
double g_podlaha = 0;
double g_podlahaCpu = 0;

void BM_Podlaha(benchmark::State& stav)
{
    const auto [slozka, klic] = VstupPodlahy(Denik());
    podlaha::TPrecteno precteno;
    for (auto _ : stav) {
        precteno = podlaha::PodlahaCteni(slozka, klic);
        benchmark::DoNotOptimize(precteno);
    }
    if (precteno.hodnot == 0)
        stav.SkipWithError("the floor read nothing");
}

void BM_ProhledejDny(benchmark::State& stav)
{
    const TVelkyDenik& denik = Denik();
    TIndexDnu index;
    for (auto _ : stav) {
        index.ProhledejDny(denik.relace.CestaDeniku());
        benchmark::DoNotOptimize(index.PocetZaznamu());
    }
    if (index.PocetDnu() != kPocetDnu || index.PocetZaznamu() != denik.pocetZaznamu)
        stav.SkipWithError("the index does not match the diary");
}

void BM_ExportVsechDoSouboru(benchmark::State& stav)
{
    const TVelkyDenik& denik = Denik();
    QTemporaryDir cil;
    TVolbyExportu volby;
    volby.rozsah = TRozsahExportu::VsechnyDny;
    volby.soubor = cil.filePath(QStringLiteral("vse.rtf"));
    TVysledekExportu vysledek;
    VynulujSpicku();
    for (auto _ : stav) {
        TDokument nic;
        vysledek = Exportuj(denik.relace, volby, nic);
    }
    g_spickaExportu = SpickaMB();
    if (!vysledek.Uspech() || vysledek.pocet != denik.pocetZaznamu)
        stav.SkipWithError("the export does not match the diary");
    stav.counters["zazitky"] = vysledek.pocet;
    stav.counters["MB_rtf"] = double(QFileInfo(volby.soubor).size()) / 1e6;
    stav.counters["MB_spicka"] = g_spickaExportu;
}

void BM_ExportVsechDoSlozky(benchmark::State& stav)
{
    const TVelkyDenik& denik = Denik();
    QTemporaryDir cil;
    TVolbyExportu volby;
    volby.rozsah = TRozsahExportu::VsechnyDny;
    volby.doSlozky = true;
    volby.slozka = cil.filePath(QStringLiteral("dny"));
    TVysledekExportu vysledek;
    for (auto _ : stav) {
        TDokument nic;
        vysledek = Exportuj(denik.relace, volby, nic);
    }
    if (!vysledek.Uspech() || vysledek.soubory.size() != kPocetDnu)
        stav.SkipWithError("the export does not match the diary");
    stav.counters["soubory"] = double(vysledek.soubory.size());
}

// The whole diary exported as `typ` into the model and from it into the export window's
// document, as the export tab does for showing and printing, then `potom` on that document;
// with the peak memory of it all.
void CelyDenikVPohledu(benchmark::State& stav, TTypExportu typ,
                       const std::function<void(QTextDocument&)>& potom)
{
    TVolbyExportu volby;
    volby.rozsah = TRozsahExportu::VsechnyDny;
    volby.typ = typ;
    double spicka = 0;
    for (auto _ : stav) {
        VynulujSpicku();
        TDokument dokument;
        QTextDocument pohled;
        pohled.setDefaultFont(QFont(QStringLiteral("Tahoma"), 8));
        if (Exportuj(Denik().relace, volby, dokument).pocet != Denik().pocetZaznamu)
            stav.SkipWithError("the export does not match the diary");
        PrevedDokument(dokument, pohled);
        potom(pohled);
        spicka = SpickaMB();
    }
    stav.counters["MB_spicka"] = spicka;
}

// "Zobrazit" of every day: about 3 million paragraphs into one document.
void BM_ZobrazitVse(benchmark::State& stav)
{
    CelyDenikVPohledu(stav, TTypExportu::Zobrazit,
                      [](QTextDocument& pohled) { benchmark::DoNotOptimize(pohled.blockCount()); });
}

// "Vytisknout" of every day into a PDF file: the same document laid out into pages.
void BM_VytisknoutVse(benchmark::State& stav)
{
    QTemporaryDir cil;
    const QString pdf = cil.filePath(QStringLiteral("vse.pdf"));
    CelyDenikVPohledu(stav, TTypExportu::Vytisknout, [&](QTextDocument& pohled) {
        QPrinter tiskarna;
        tiskarna.setOutputFormat(QPrinter::PdfFormat);
        tiskarna.setOutputFileName(pdf);
        pohled.print(&tiskarna);
    });
    stav.counters["MB_pdf"] = double(QFileInfo(pdf).size()) / 1e6;
}

// "Vytisknout" as the export tab prints now: pages laid out from the model on workers and painted
// one after another by Qt's PDF engine. VESNOR_BENCH_PDF=path keeps the PDF for a look.
void BM_VytisknoutVsePoStrankach(benchmark::State& stav)
{
    QTemporaryDir cil;
    const QString pdf = qEnvironmentVariableIsSet("VESNOR_BENCH_PDF")
                            ? qEnvironmentVariable("VESNOR_BENCH_PDF")
                            : cil.filePath(QStringLiteral("vse.pdf"));
    TVolbyExportu volby;
    volby.rozsah = TRozsahExportu::VsechnyDny;
    volby.typ = TTypExportu::Vytisknout;
    double spicka = 0;
    int stran = 0;
    for (auto _ : stav) {
        VynulujSpicku();
        TDokument dokument;
        if (Exportuj(Denik().relace, volby, dokument).pocet != Denik().pocetZaznamu)
            stav.SkipWithError("the export does not match the diary");
        QPrinter tiskarna;
        tiskarna.setOutputFormat(QPrinter::PdfFormat);
        tiskarna.setOutputFileName(pdf);
        stran = VytiskniPoStrankach(dokument, tiskarna, QFont(QStringLiteral("Tahoma"), 8));
        spicka = SpickaMB();
    }
    stav.counters["MB_spicka"] = spicka;
    stav.counters["stran"] = stran;
    stav.counters["MB_pdf"] = double(QFileInfo(pdf).size()) / 1e6;
}

// "Vytisknout" into a PDF file as the export tab prints there: the same pages written by our own
// PDF writer instead of Qt's engine.
void BM_VytisknoutDoSouboru(benchmark::State& stav)
{
    QTemporaryDir cil;
    const QString pdf = cil.filePath(QStringLiteral("vse.pdf"));
    TVolbyExportu volby;
    volby.rozsah = TRozsahExportu::VsechnyDny;
    volby.typ = TTypExportu::Vytisknout;
    double spicka = 0;
    int stran = 0;
    for (auto _ : stav) {
        VynulujSpicku();
        TDokument dokument;
        if (Exportuj(Denik().relace, volby, dokument).pocet != Denik().pocetZaznamu)
            stav.SkipWithError("the export does not match the diary");
        QPrinter tiskarna;
        tiskarna.setOutputFormat(QPrinter::PdfFormat);
        QFile soubor(pdf);
        if (!soubor.open(QIODevice::WriteOnly))
            stav.SkipWithError("the file cannot be written");
        stran = VytiskniDoPdf(dokument, tiskarna, QFont(QStringLiteral("Tahoma"), 8), soubor,
                              QStringLiteral("Lunaret"));
        soubor.close();
        spicka = SpickaMB();
    }
    stav.counters["MB_spicka"] = spicka;
    stav.counters["stran"] = stran;
    stav.counters["MB_pdf"] = double(QFileInfo(pdf).size()) / 1e6;
}

// The parts of the printout without Qt's PDF engine: the model of every day alone, and the model
// laid out into the printer's pages that nobody paints. What the printout takes beyond the second
// is the engine's.
void BM_TiskJenModel(benchmark::State& stav)
{
    TVolbyExportu volby;
    volby.rozsah = TRozsahExportu::VsechnyDny;
    volby.typ = TTypExportu::Vytisknout;
    for (auto _ : stav) {
        TDokument dokument;
        if (Exportuj(Denik().relace, volby, dokument).pocet != Denik().pocetZaznamu)
            stav.SkipWithError("the export does not match the diary");
        benchmark::DoNotOptimize(dokument.odstavce.size());
    }
}

void BM_TiskBezKresleni(benchmark::State& stav)
{
    TVolbyExportu volby;
    volby.rozsah = TRozsahExportu::VsechnyDny;
    volby.typ = TTypExportu::Vytisknout;
    int stran = 0;
    size_t behu = 0;
    for (auto _ : stav) {
        TDokument dokument;
        if (Exportuj(Denik().relace, volby, dokument).pocet != Denik().pocetZaznamu)
            stav.SkipWithError("the export does not match the diary");
        QPrinter tiskarna;
        tiskarna.setOutputFormat(QPrinter::PdfFormat);
        NastavOkrajeTisku(tiskarna);
        stran = 0;
        TSazbaStran sazba(tiskarna, QFont(QStringLiteral("Tahoma"), 8), [&](TStrana&& strana) {
            ++stran;
            behu += strana.texty.size();
            return true;
        });
        sazba.Pridej(dokument);
        sazba.Dokonci();
    }
    benchmark::DoNotOptimize(behu);
    stav.counters["stran"] = stran;
}

// One day of five experiences into the model, and the same into RTF.
const QString& PlnyDen()
{
    static const QString kmen = [] {
        for (const QString& k : SeznamDnu(Denik().relace))
            if (ZazitkyDne(Denik().relace, k).size() == 5)
                return k;
        return SeznamDnu(Denik().relace).front();
    }();
    return kmen;
}

void BM_VypisDen(benchmark::State& stav)
{
    const TVelkyDenik& denik = Denik();
    for (auto _ : stav) {
        TDokument dokument;
        benchmark::DoNotOptimize(VypisDen(dokument, denik.relace, PlnyDen()).pocet);
    }
}

void BM_VypisDenDoRtf(benchmark::State& stav)
{
    const TVelkyDenik& denik = Denik();
    for (auto _ : stav) {
        TDokument dokument;
        VypisDen(dokument, denik.relace, PlnyDen());
        benchmark::DoNotOptimize(DoRtf(dokument).size());
    }
}

// The reading view's work for one day: the rendering into the model and the model into the
// view's document, laid out.
void BM_VypisDenDoPohledu(benchmark::State& stav)
{
    const TVelkyDenik& denik = Denik();
    QTextDocument pohled;
    pohled.setDefaultFont(QFont(QStringLiteral("Tahoma"), 8));
    pohled.setTextWidth(600);
    for (auto _ : stav) {
        TDokument dokument;
        VypisDen(dokument, denik.relace, PlnyDen());
        PrevedDokument(dokument, pohled);
        benchmark::DoNotOptimize(pohled.size().height());
    }
}

// Keeps the times of the two benchmarks compared in the closing lines.
class TZaznamCasu : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& behy) override
    {
        for (const Run& beh : behy) {
            const std::string nazev = beh.benchmark_name();
            if (nazev.rfind("BM_Podlaha", 0) == 0) {
                g_podlaha = beh.GetAdjustedRealTime();
                g_podlahaCpu = beh.GetAdjustedCPUTime();
            } else if (nazev.rfind("BM_ProhledejDny", 0) == 0) {
                g_prestavba = beh.GetAdjustedRealTime();
                g_prestavbaCpu = beh.GetAdjustedCPUTime();
            } else if (nazev.rfind("BM_ExportVsechDoSouboru", 0) == 0) {
                g_exportDoSouboru = beh.GetAdjustedRealTime();
                g_exportDoSouboruCpu = beh.GetAdjustedCPUTime();
            } else if (nazev.rfind("BM_ExportVsechDoSlozky", 0) == 0) {
                g_exportDoSlozky = beh.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(behy);
    }
};
} // namespace

BENCHMARK(BM_Podlaha)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProhledejDny)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportVsechDoSouboru)->Unit(benchmark::kMillisecond);
// Two threads: the days rendered on one, the files written on the other.
BENCHMARK(BM_ExportVsechDoSlozky)->Unit(benchmark::kMillisecond)->Iterations(1)->MeasureProcessCPUTime();
BENCHMARK(BM_ZobrazitVse)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_VytisknoutVse)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_VytisknoutVsePoStrankach)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_VytisknoutDoSouboru)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TiskJenModel)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TiskBezKresleni)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_VypisDen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VypisDenDoRtf)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VypisDenDoPohledu)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // The view's document needs fonts, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication aplikace(argc, argv);
    benchmark::Initialize(&argc, argv);
    TZaznamCasu zaznam;
    benchmark::RunSpecifiedBenchmarks(&zaznam);
    if (g_podlaha > 0 && g_exportDoSouboru > 0 && g_podlahaCpu > 0)
        std::printf("Export do jednoho souboru / podlaha: %.2f× reálného času, %.2f× času procesoru "
                    "(nejvýš 1,5×)\n",
                    g_exportDoSouboru / g_podlaha, g_exportDoSouboruCpu / g_podlahaCpu);
    if (g_prestavba > 0 && g_exportDoSouboru > 0 && g_prestavbaCpu > 0)
        std::printf("Export do jednoho souboru / přestavba indexu: %.1f× reálného času, %.1f× času "
                    "procesoru (nejvýš 10×)\n",
                    g_exportDoSouboru / g_prestavba, g_exportDoSouboruCpu / g_prestavbaCpu);
    // Both write into the system's temporary folder (TMPDIR), a real disk where that is one.
    if (g_exportDoSouboru > 0 && g_exportDoSlozky > 0)
        std::printf("Export do složky (%d souborů) / do jednoho souboru: %.1f× reálného času (nejvýš 2×)\n",
                    kPocetDnu, g_exportDoSlozky / g_exportDoSouboru);
    if (g_spickaExportu > 0)
        std::printf("Špička paměti exportu do jednoho souboru: %.0f MB\n", g_spickaExportu);
    benchmark::Shutdown();
}
