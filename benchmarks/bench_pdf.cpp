// The PDF export of a generated diary of 10,000 days (about 30,000 experiences, with a password)
// against the RTF export of the same diary, in the same run, with the memory each takes above
// what the process held before it (peak resident memory). The PDF of the first 1,000 days shows
// that the PDF's memory does not grow with the diary: it holds one part of a few days.

#include "VelkyDenik.h"

#include "analysis/Export.h"
#include "rendering/PdfPsani.h"
#include "rendering/ZapisPdf.h"
#include "storage/SouboryDnu.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextLayout>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <malloc.h>

namespace {
double PametMB(const char* pole)
{
    std::ifstream status("/proc/self/status");
    std::string radek;
    const std::string zacatek = std::string(pole) + ":";
    while (std::getline(status, radek))
        if (radek.rfind(zacatek, 0) == 0)
            return std::stod(radek.substr(zacatek.size())) / 1024.0;
    return 0;
}

// What the process holds now, with the allocator's free memory given back first, and the peak
// reset to it (Linux: clear_refs).
double ZacniMereni()
{
    ::malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    return PametMB("VmRSS");
}

struct TVysledek
{
    double sekundy = 0;
    double narustMB = 0;
};
TVysledek g_rtf;
TVysledek g_pdf;
TVysledek g_pdfTisic;

void Export(benchmark::State& stav, TFormatSouboru format, int dnu, TVysledek& vysledek)
{
    const TVelkyDenik& denik = Denik();
    QTemporaryDir cil;
    TVolbyExportu volby;
    volby.format = format;
    volby.pdf = VytvorZapisPdf;
    volby.nazevDeniku = denik.relace.aktivniDenik;
    volby.soubor =
        cil.filePath(format == TFormatSouboru::Pdf ? QStringLiteral("vse.pdf") : QStringLiteral("vse.rtf"));
    // VESNOR_BENCH_PDF=folder keeps the files there for a look.
    if (qEnvironmentVariableIsSet("VESNOR_BENCH_PDF"))
        volby.soubor = QDir(qEnvironmentVariable("VESNOR_BENCH_PDF"))
                           .filePath(QString::number(dnu) + QFileInfo(volby.soubor).fileName());
    if (dnu < kPocetDnu) {
        const QStringList dny = SeznamDnu(denik.relace);
        volby.rozsah = TRozsahExportu::Rozmezi;
        volby.od = RozeberDatum(dny.front()).datum;
        volby.az = RozeberDatum(dny[dnu - 1]).datum;
    } else {
        volby.rozsah = TRozsahExportu::VsechnyDny;
    }
    TVysledekExportu export_;
    double narust = 0;
    for (auto _ : stav) {
        TDokument nic;
        const double pred = ZacniMereni();
        export_ = Exportuj(denik.relace, volby, nic);
        narust = std::max(narust, PametMB("VmHWM") - pred);
    }
    if (!export_.Uspech() || export_.soubory != QStringList{volby.soubor} ||
        (dnu == kPocetDnu && export_.pocet != denik.pocetZaznamu))
        stav.SkipWithError("the export does not match the diary");
    stav.counters["zazitky"] = export_.pocet;
    stav.counters["MB_souboru"] = double(QFileInfo(volby.soubor).size()) / 1e6;
    stav.counters["MB_narust"] = narust;
    vysledek.narustMB = narust;
}

void BM_RtfCelehoDeniku(benchmark::State& stav)
{
    Export(stav, TFormatSouboru::Rtf, kPocetDnu, g_rtf);
}

void BM_PdfCelehoDeniku(benchmark::State& stav)
{
    Export(stav, TFormatSouboru::Pdf, kPocetDnu, g_pdf);
}

void BM_PdfTisiceDnu(benchmark::State& stav)
{
    Export(stav, TFormatSouboru::Pdf, 1000, g_pdfTisic);
}

// Takes every byte and keeps none: the writer's own cost, without a disk.
class TZahozeni : public QIODevice
{
public:
    TZahozeni() { open(QIODevice::WriteOnly); }
    qint64 bajtu = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 delka) override
    {
        bajtu += delka;
        return delka;
    }
};

// The PDF writer alone: as many pages as the whole diary's PDF (9,073), each a copy of one full
// page of 8-point text laid out once (60 lines, every fifth bold, the header and the number), at
// the 1,200 dots an inch of the export's layout.
void BM_PdfJenZapisStran(benchmark::State& stav)
{
    const double naBod = 1200.0 / 72;
    TStrana vzor;
    vzor.velikost = QSizeF(595.2756 * naBod, 841.8898 * naBod);
    QFont obycejne(QStringLiteral("Tahoma"));
    obycejne.setPixelSize(int(8 * naBod));
    QFont tucne = obycejne;
    tucne.setBold(true);
    const QString radek =
        QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy, v noci se mi zdálo o moři. ");
    double y = 60 * naBod;
    for (int i = 0; i < 62; ++i) {
        const QString text = i == 0    ? QStringLiteral("Lunaret")
                             : i == 61 ? QStringLiteral("1")
                                       : radek + radek.left(30);
        QTextLayout sazba(text, i % 5 == 1 ? tucne : obycejne);
        sazba.beginLayout();
        QTextLine line = sazba.createLine();
        sazba.endLayout();
        line.setPosition(QPointF(56 * naBod, y));
        for (const QGlyphRun& beh : sazba.glyphRuns())
            vzor.texty.push_back({beh, Qt::black, text});
        y += line.height() * 1.15;
    }
    const int stran = 9073;
    qint64 bajtu = 0;
    for (auto _ : stav) {
        TZahozeni cil;
        TPdfPsani psani(cil, {QStringLiteral("Lunaret"), {595.2756, 841.8898}, {}, 0});
        for (int i = 0; i < stran; ++i)
            psani.Pridej(vzor);
        if (!psani.Dokonci())
            stav.SkipWithError("the writer failed");
        bajtu = cil.bajtu;
    }
    stav.counters["stran"] = stran;
    stav.counters["MB_souboru"] = double(bajtu) / 1e6;
}

class TZaznamCasu : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& behy) override
    {
        for (const Run& beh : behy) {
            const std::string nazev = beh.benchmark_name();
            const double sekundy = beh.GetAdjustedRealTime() / 1e3; // reported in milliseconds
            if (nazev.rfind("BM_RtfCelehoDeniku", 0) == 0)
                g_rtf.sekundy = sekundy;
            else if (nazev.rfind("BM_PdfCelehoDeniku", 0) == 0)
                g_pdf.sekundy = sekundy;
            else if (nazev.rfind("BM_PdfTisiceDnu", 0) == 0)
                g_pdfTisic.sekundy = sekundy;
        }
        ConsoleReporter::ReportRuns(behy);
    }
};
} // namespace

BENCHMARK(BM_RtfCelehoDeniku)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PdfCelehoDeniku)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PdfTisiceDnu)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PdfJenZapisStran)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv)
{
    // The PDF needs fonts, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication aplikace(argc, argv);
    benchmark::Initialize(&argc, argv);
    TZaznamCasu zaznam;
    benchmark::RunSpecifiedBenchmarks(&zaznam);
    if (g_rtf.sekundy > 0 && g_pdf.sekundy > 0)
        std::printf("PDF / RTF celého deníku: %.1f× času (%.2f s / %.2f s)\n", g_pdf.sekundy / g_rtf.sekundy,
                    g_pdf.sekundy, g_rtf.sekundy);
    if (g_pdf.sekundy > 0 && g_pdfTisic.sekundy > 0)
        std::printf("Nárůst paměti: PDF %d dnů %.0f MB, PDF 1000 dnů %.0f MB, RTF %d dnů %.0f MB\n",
                    kPocetDnu, g_pdf.narustMB, g_pdfTisic.narustMB, kPocetDnu, g_rtf.narustMB);
    benchmark::Shutdown();
}
