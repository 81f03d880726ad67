// Searches of a dream dictionary of 20,000 lines: the search window over all four areas, a
// context-menu pattern, and the interpretation of a day with 20 keywords. The dictionary and
// the day are made once per run in a temporary folder.

#include "dictionary/HledaniSnare.h"
#include "storage/DenniSoubor.h"
#include "storage/Relace.h"
#include "storage/Text1250.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
// The benchmarks share one generated folder: Snar() builds it on first use, and each benchmark
// fetches it before its timed loop, so the cost of generating stays out of the measured time.
// Searches run against the letter files of the dictionary, and the interpretation also reads the
// keywords of one stored day. After its loop each benchmark publishes counts from the last
// iteration, so a change in the amount of work shows beside the time.
constexpr int kPocetRadku = 20000;

// The keywords of the day take these roots by index 0 to 19, so with fewer than 20 entries the
// modulo would wrap and roots would repeat.
const QStringList kKoreny = {
    QStringLiteral("pes"),     QStringLiteral("kočka"),  QStringLiteral("dům"),   QStringLiteral("les"),
    QStringLiteral("voda"),    QStringLiteral("řeka"),   QStringLiteral("žába"),  QStringLiteral("most"),
    QStringLiteral("hora"),    QStringLiteral("škola"),  QStringLiteral("vlak"),  QStringLiteral("oheň"),
    QStringLiteral("strom"),   QStringLiteral("čáp"),    QStringLiteral("sníh"),  QStringLiteral("klíč"),
    QStringLiteral("zrcadlo"), QStringLiteral("bouřka"), QStringLiteral("měsíc"), QStringLiteral("jablko"),
};
const QStringList kSlova = {
    QStringLiteral("radost"), QStringLiteral("starost"), QStringLiteral("cesta"),  QStringLiteral("zpráva"),
    QStringLiteral("změna"),  QStringLiteral("láska"),   QStringLiteral("úspěch"), QStringLiteral("obava"),
    QStringLiteral("domov"),  QStringLiteral("přítel"),  QStringLiteral("klid"),   QStringLiteral("spor"),
};

// Words are drawn with replacement, so a sentence may repeat a word; the shared generator advances
// by one draw per word.
QString Veta(QRandomGenerator& nahoda, int slov)
{
    QStringList veta;
    for (int i = 0; i < slov; ++i)
        veta.append(kSlova[nahoda.bounded(int(kSlova.size()))]);
    return veta.join(QLatin1Char(' '));
}

// The temporary folder is the first member, so it exists before the constructor body asks for its
// path, and it is removed when the object is destroyed.
struct TVelkySnar
{
    QTemporaryDir slozka;
    TRelace relace;
    // The same day that the constructor stores as 2010-03-02, in the notation passed to VylozDen;
    // the two must be changed together.
    QString den = QStringLiteral("02.03.2010");

    TVelkySnar()
    {
        relace = TRelace::ProProfil(slozka.path(), QStringLiteral("Jana"), QStringLiteral("tajneheslo"));
        relace.aktivniDenik = QStringLiteral("Lunaret");
        relace.slozkaDeniku = QStringLiteral("szarun/");
        QDir().mkpath(relace.CestaDeniku());
        // QFile::open creates no folders, so this must come before the letter files are written.
        // The path is joined without a separator, so slozkaProgramu has to end in one.
        QDir().mkpath(relace.slozkaProgramu + QStringLiteral("snar"));

        // Lines spread over the letters; each name has one to three meanings in a row.
        QRandomGenerator nahoda(20100302);
        const QString pismena = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        std::vector<QByteArray> soubory(26);
        // Only the inner loop advances the line count. It checks the limit too, so the last name
        // may get fewer meanings than drawn and the total is exactly kPocetRadku.
        for (int radek = 0; radek < kPocetRadku;) {
            const int p = nahoda.bounded(26);
            const QString nazev = pismena[p] + kKoreny[nahoda.bounded(int(kKoreny.size()))] +
                                  QString::number(nahoda.bounded(100000));
            // The upper bound of bounded is exclusive, so this draws 1, 2 or 3.
            for (int v = nahoda.bounded(1, 4); v > 0 && radek < kPocetRadku; --v, ++radek) {
                const QString text = nazev + QLatin1Char(';') + Veta(nahoda, 1) + QLatin1Char(';') +
                                     Veta(nahoda, 12) + QStringLiteral(",, ") + Veta(nahoda, 6) +
                                     QStringLiteral(";Sbírka Vesnor;\r\n");
                soubory[std::size_t(p)] += KodujText1250(text);
            }
        }
        for (int p = 0; p < 26; ++p) {
            QFile soubor(relace.slozkaProgramu + QStringLiteral("snar/snar") + pismena[p] +
                         QStringLiteral(".txt"));
            if (!soubor.open(QIODevice::WriteOnly) || soubor.write(soubory[std::size_t(p)]) < 0)
                qFatal("cannot write the benchmark dictionary");
        }

        // A day whose experiences carry 20 keywords in all.
        const TDatumDne datum = RozeberDatum(QStringLiteral("2010-03-02"));
        // The index z * 5 + k runs from 0 to 19, giving 20 different keywords: z = 1, k = 2 is
        // index 7, "H" + "most" = "Hmost".
        for (int z = 0; z < 4; ++z) {
            TZaznam zaznam;
            zaznam.nazev = QStringLiteral("Sen %1").arg(z + 1);
            for (int k = 0; k < 5; ++k)
                zaznam.klicove.append(pismena[(z * 5 + k) % 26] + kKoreny[(z * 5 + k) % kKoreny.size()]);
            UlozZaznam(relace, datum, zaznam, z + 1);
        }
    }
};

const TVelkySnar& Snar()
{
    static const TVelkySnar snar;
    return snar;
}

// The search window over all four areas, for a text that occurs on few lines, so every line
// of every file is compared.
void BM_HledejText(benchmark::State& stav)
{
    const TVelkySnar& snar = Snar();
    // One list serves all iterations of a run, so whatever a search leaves in it is there for the
    // next one.
    TSnarSeznam seznam;
    TVysledekSnare vysledek;
    for (auto _ : stav) {
        TZadaniHledaniSnare zadani;
        zadani.text = QStringLiteral("Mžába1");
        zadani.presny = stav.range(0) != 0;
        zadani.rozlisovat = stav.range(1) != 0;
        vysledek = HledejText(snar.relace.slozkaProgramu, zadani, seznam);
    }
    // Checked once after the loop, since a refused search would otherwise report a time for work
    // that was not done.
    if (!vysledek.hledano)
        stav.SkipWithError("the search was refused");
    stav.counters["vysledky"] = vysledek.pocet;
}
// Each Args pair follows the order of ArgNames and is read back through range(0) and range(1).
BENCHMARK(BM_HledejText)
    ->ArgNames({"presny", "rozlisovat"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond);

// A pattern of the context menu that reads every file to the end.
void BM_HledejZNabidky(benchmark::State& stav)
{
    const TVelkySnar& snar = Snar();
    TSnarSeznam seznam;
    TVysledekSnare vysledek;
    for (auto _ : stav)
        vysledek = HledejZNabidky(snar.relace.slozkaProgramu, QStringLiteral("*žába12*"), false, seznam);
    stav.counters["vysledky"] = vysledek.pocet;
}
BENCHMARK(BM_HledejZNabidky)->Unit(benchmark::kMillisecond);

void BM_VylozDen(benchmark::State& stav)
{
    const TVelkySnar& snar = Snar();
    TSnarSeznam seznam;
    TVysledekSnare vysledek;
    for (auto _ : stav)
        vysledek = VylozDen(snar.relace, snar.den, seznam);
    // Counted outside the timed loop; it also catches a mismatch between the stored date and
    // snar.den.
    if (KlicovaSlovaDne(snar.relace, snar.den).size() != 20)
        stav.SkipWithError("the day does not carry 20 keywords");
    stav.counters["vysledky"] = vysledek.pocet;
    stav.counters["zpravy"] = double(vysledek.zpravy.size());
}
BENCHMARK(BM_VylozDen)->Unit(benchmark::kMillisecond);

// Browsing the largest letter file.
void BM_NactiPismeno(benchmark::State& stav)
{
    const TVelkySnar& snar = Snar();
    qsizetype pocet = 0;
    for (auto _ : stav)
        pocet = NactiPismeno(snar.relace.slozkaProgramu, QLatin1Char('A'))->Pocet();
    stav.counters["hesla"] = double(pocet);
}
BENCHMARK(BM_NactiPismeno)->Unit(benchmark::kMillisecond);
} // namespace

// This defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
