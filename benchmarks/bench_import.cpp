// The import of a generated RedNotebook diary of 10,000 days (VESNOR_BENCH_DNU for another size;
// one entry of about 1 kB with two tags a day) into an empty diary with a password, on tmpfs where
// there is one, against two lower bounds in the same run: the floor (read every month file, write
// every finished day file beside its name, flush it, rename it into place, flush the folder:
// plain system calls, no parsing and no cipher) and the write of the same days alone
// (ImportujDny, as the JSON import does it). The closing lines print the ratios.

#include "PocetDnu.h"

#include "import/CiziDeniky.h"
#include "import/PrevodImportu.h"
#include "import/ZapisImportu.h"
#include "storage/DenniSoubor.h"
#include "storage/Relace.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

QString Koren()
{
    return QDir(QStringLiteral("/dev/shm")).exists()
               ? QStringLiteral("/dev/shm/vesnor-bench-XXXXXX")
               : QDir::tempPath() + QStringLiteral("/vesnor-bench-XXXXXX");
}

struct TData
{
    QTemporaryDir slozka{Koren()};
    QString zdroj;
    std::vector<std::string> mesice;                        // paths of the month files
    std::vector<std::pair<std::string, QByteArray>> hotove; // final day files: name, bytes
    int pokus = 0;

    TRelace NovyProfil()
    {
        const QString profil = slozka.filePath(QStringLiteral("profil%1/").arg(++pokus));
        QDir().mkpath(profil + QStringLiteral("szarun"));
        TRelace relace;
        relace.slozkaProfilu = profil;
        relace.slozkaDeniku = QStringLiteral("szarun/");
        relace.aktivniDenik = QStringLiteral("Lunaret");
        relace.heslo = QStringLiteral("tajné");
        return relace;
    }
    void Uklid(const TRelace& relace) { QDir(relace.slozkaProfilu).removeRecursively(); }
};

TData& Data()
{
    static TData data = [] {
        TData d;
        d.zdroj = d.slozka.filePath(QStringLiteral("data"));
        QDir().mkpath(d.zdroj);
        const QStringList slova = {QStringLiteral("sen"),    QStringLiteral("les"),
                                   QStringLiteral("voda"),   QStringLiteral("kůň"),
                                   QStringLiteral("létání"), QStringLiteral("strach"),
                                   QStringLiteral("radost"), QStringLiteral("řeka")};
        std::map<QString, QByteArray> mesice;
        const QDate prvni(1995, 1, 1);
        for (int n = 0; n < PocetDnuBenchmarku(); ++n) {
            const QDate den = prvni.addDays(n);
            QString text = QStringLiteral("Zdálo se mi o létání nad lesem, den %1.\\n\\n").arg(n);
            for (int k = 0; k < 150; ++k)
                text += slova[(n * 7 + k * 3) % slova.size()] + QLatin1Char(' ');
            mesice[den.toString(QStringLiteral("yyyy-MM"))] +=
                QStringLiteral("%1:\n  text: \"%2\"\n  Tags: {sen: null, les: null}\n")
                    .arg(den.day())
                    .arg(text)
                    .toUtf8();
        }
        for (const auto& [mesic, obsah] : mesice) {
            const QString cesta = d.zdroj + QLatin1Char('/') + mesic + QStringLiteral(".txt");
            QFile soubor(cesta);
            if (!soubor.open(QIODevice::WriteOnly) || soubor.write(obsah) != obsah.size())
                std::abort();
            d.mesice.push_back(cesta.toStdString());
        }
        // The finished day files, once, for the floor.
        const TRelace relace = d.NovyProfil();
        ImportujDny(relace, PripravImport(CtiRedNotebook(d.zdroj), false).dny);
        for (const QString& kmen : SeznamDnu(relace)) {
            const QString cesta = CestaDne(relace, RozeberDatum(kmen));
            QFile soubor(cesta);
            if (!soubor.open(QIODevice::ReadOnly))
                std::abort();
            d.hotove.emplace_back(QString(kmen + QStringLiteral(".sdn")).toStdString(), soubor.readAll());
        }
        d.Uklid(relace);
        return d;
    }();
    return data;
}

double g_import = 0;
double g_podlaha = 0;
double g_zapis = 0;

void BM_ImportRedNotebook(benchmark::State& stav)
{
    TData& d = Data();
    for (auto _ : stav) {
        stav.PauseTiming();
        const TRelace relace = d.NovyProfil();
        stav.ResumeTiming();
        ImportujDny(relace, PripravImport(CtiRedNotebook(d.zdroj), false).dny);
        stav.PauseTiming();
        d.Uklid(relace);
        stav.ResumeTiming();
    }
}

void BM_ZapisStejnychDnu(benchmark::State& stav)
{
    TData& d = Data();
    const std::vector<TDenImportu> dny = PripravImport(CtiRedNotebook(d.zdroj), false).dny;
    for (auto _ : stav) {
        stav.PauseTiming();
        const TRelace relace = d.NovyProfil();
        stav.ResumeTiming();
        ImportujDny(relace, dny);
        stav.PauseTiming();
        d.Uklid(relace);
        stav.ResumeTiming();
    }
}

void BM_Podlaha(benchmark::State& stav)
{
    TData& d = Data();
    std::vector<char> buffer(1 << 20);
    for (auto _ : stav) {
        stav.PauseTiming();
        const std::string slozka =
            QString(d.NovyProfil().slozkaProfilu + QStringLiteral("szarun/")).toStdString();
        stav.ResumeTiming();
        size_t precteno = 0;
        for (const std::string& mesic : d.mesice) {
            const int fd = ::open(mesic.c_str(), O_RDONLY);
            for (ssize_t kus; (kus = ::read(fd, buffer.data(), buffer.size())) > 0;)
                precteno += size_t(kus);
            ::close(fd);
        }
        for (const auto& [nazev, bajty] : d.hotove) {
            const std::string cil = slozka + nazev;
            const std::string docasny = cil + ".tmp";
            const int fd = ::open(docasny.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
            if (fd < 0 || ::write(fd, bajty.constData(), size_t(bajty.size())) != bajty.size() ||
                ::fsync(fd) != 0)
                std::abort();
            ::close(fd);
            if (::rename(docasny.c_str(), cil.c_str()) != 0)
                std::abort();
        }
        const int fd = ::open(slozka.c_str(), O_RDONLY | O_DIRECTORY);
        ::fsync(fd);
        ::close(fd);
        benchmark::DoNotOptimize(precteno);
        stav.PauseTiming();
        QDir(QString::fromStdString(slozka)).removeRecursively();
        stav.ResumeTiming();
    }
}

class TZaznamCasu : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& behy) override
    {
        for (const Run& beh : behy) {
            const std::string nazev = beh.benchmark_name();
            const double cas = beh.GetAdjustedRealTime();
            if (nazev.rfind("BM_ImportRedNotebook", 0) == 0)
                g_import = cas;
            else if (nazev.rfind("BM_Podlaha", 0) == 0)
                g_podlaha = cas;
            else if (nazev.rfind("BM_ZapisStejnychDnu", 0) == 0)
                g_zapis = cas;
        }
        ConsoleReporter::ReportRuns(behy);
    }
};

} // namespace

BENCHMARK(BM_ImportRedNotebook)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ZapisStejnychDnu)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Podlaha)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    QCoreApplication aplikace(argc, argv);
    benchmark::Initialize(&argc, argv);
    Data();
    TZaznamCasu zaznam;
    benchmark::RunSpecifiedBenchmarks(&zaznam);
    if (g_podlaha > 0 && g_zapis > 0)
        std::printf("Import RedNotebooku: %.2fx podlahy, %.2fx samotného zápisu stejných dnů (%d dnů)\n",
                    g_import / g_podlaha, g_import / g_zapis, PocetDnuBenchmarku());
    benchmark::Shutdown();
    return 0;
}
