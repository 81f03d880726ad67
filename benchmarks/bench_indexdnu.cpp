// Rebuild of the index of written days over a large diary, and one save with the recount
// that follows it. The diary (10,000 days, about 30,000 experiences, with a password) is made
// once per run in a temporary folder.

#include "storage/DenniSoubor.h"
#include "storage/IniSoubor.h"
#include "storage/pc1.h"
#include "storage/Relace.h"
#include "writing/IndexDnu.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
// One file per consecutive day from 1 January 1990, so the last one is 18 May 2017. The benchmarks
// compare the index's day count with this number.
constexpr int kPocetDnu = 10000;

// Most words have plain letters, but several carry Czech diacritics and one contains a space, so
// the stored values are not pure ASCII.
const QStringList kSlova = {
    QStringLiteral("les"),        QStringLiteral("voda"),
    QStringLiteral("létání"),     QStringLiteral("dům"),
    QStringLiteral("Eva"),        QStringLiteral("Adam"),
    QStringLiteral("hory"),       QStringLiteral("škola"),
    QStringLiteral("moře"),       QStringLiteral("pronásledování"),
    QStringLiteral("kočka"),      QStringLiteral("vlak"),
    QStringLiteral("babička"),    QStringLiteral("tma"),
    QStringLiteral("Noční můra"), QStringLiteral("světlo"),
};

// Draws the length once, in the loop's initialiser, and then one word per step. The upper bound of
// bounded() is exclusive, hence the + 1: with nejvic 2 the list has 0, 1 or 2 words. The same word
// may come up twice.
QStringList Nahodne(QRandomGenerator& nahoda, int nejvic)
{
    QStringList polozky;
    for (int i = nahoda.bounded(nejvic + 1); i > 0; --i)
        polozky.append(kSlova[nahoda.bounded(int(kSlova.size()))]);
    return polozky;
}

// All values come from the one generator passed in, so the order of the draws is part of the data:
// adding, removing or moving a draw changes everything generated after it from the same seed.
TZaznam NahodnyZaznam(QRandomGenerator& nahoda, int cislo)
{
    TZaznam zaznam;
    zaznam.nazev = QStringLiteral("Zážitek %1").arg(cislo);
    // The lower bound is included and the upper is not, so this gives -1 to 3.
    zaznam.kategorie = nahoda.bounded(-1, 4);
    zaznam.zanry = Nahodne(nahoda, 2);
    zaznam.osoby = Nahodne(nahoda, 3);
    zaznam.oblasti = Nahodne(nahoda, 2);
    // About a third of the experiences carry keywords.
    if (nahoda.bounded(3) == 0)
        zaznam.klicove = Nahodne(nahoda, 4);
    // Gives 3 to 11 lines. A line may draw no words at all, but the fixed ending keeps it from
    // being empty.
    for (int radek = nahoda.bounded(3, 12); radek > 0; --radek)
        zaznam.obsah.append(Nahodne(nahoda, 12).join(QLatin1Char(' ')) +
                            QStringLiteral(" a pak se probudil."));
    if (nahoda.bounded(4) == 0)
        zaznam.poznamky = {QStringLiteral("Poznámka k zážitku.")};
    return zaznam;
}

// The same bytes as UlozZaznam writes for each experience in turn, without a disk flush per
// experience, so making 30,000 experiences takes seconds instead of minutes.
void ZapisDen(const TRelace& relace, const TDatumDne& datum, const std::vector<TZaznam>& zaznamy)
{
    TIniSoubor ini;
    // The header goes in before any experience, which puts it at index 0 of the section list; the
    // full-reader benchmark relies on this when it starts at 1.
    ini.ZapisCislo(kSekceDen, kKlicPocet, int(zaznamy.size()));
    for (const TZaznam& z : zaznamy) {
        // The enciphered name serves as the section name. The running number in each name keeps
        // the sections of one day distinct.
        const QString sekce = Sifruj(relace, z.nazev);
        ini.PridejSekci(sekce);
        for (const TPoleZaznamu& pole : PoleZaznamu()) {
            // Empty fields are left out of the file, so a missing key stands for an empty value.
            const QString hodnota = OtevrenaHodnota(z, pole);
            if (!hodnota.isEmpty())
                ini.ZapisText(sekce, pole.klic, Sifruj(relace, hodnota));
        }
    }
    QFile soubor(CestaDne(relace, datum));
    // Stops the whole process, since timings over an incomplete diary would mean nothing.
    if (!soubor.open(QIODevice::WriteOnly) || soubor.write(ini.DoBajtu()) <= 0)
        qFatal("cannot write the benchmark diary");
}

struct TVelkyDenik
{
    QTemporaryDir slozka;
    TRelace relace;
    int pocetZaznamu = 0;
    qint64 bajtu = 0;

    TVelkyDenik()
    {
        relace = TRelace::ProProfil(slozka.path(), QStringLiteral("Jana"), QStringLiteral("tajneheslo"));
        relace.aktivniDenik = QStringLiteral("Lunaret");
        relace.slozkaDeniku = QStringLiteral("szarun/");
        // Opening a file for writing does not create its folders, so the path must exist before
        // the first day is written.
        QDir().mkpath(relace.CestaDeniku());
        // The fixed seed makes every run measure the same diary.
        QRandomGenerator nahoda(20100213);
        QDate den(1990, 1, 1);
        for (int i = 0; i < kPocetDnu; ++i, den = den.addDays(1)) {
            std::vector<TZaznam> zaznamy;
            // Draws 1 to 5 experiences, 3 on average, which gives the roughly 30,000 over 10,000
            // days. The size is read before the push, so the numbering starts at 1 each day.
            for (int z = nahoda.bounded(1, 6); z > 0; --z)
                zaznamy.push_back(NahodnyZaznam(nahoda, int(zaznamy.size()) + 1));
            pocetZaznamu += int(zaznamy.size());
            ZapisDen(relace, RozeberDatum(den), zaznamy);
            // The size is right only because ZapisDen has returned by now: its QFile is closed and
            // flushed on leaving the function.
            bajtu += QFileInfo(CestaDne(relace, RozeberDatum(den))).size();
        }
    }
};

// The first call generates the diary and later calls share it. Benchmarks call it ahead of their
// timed loop, so generation is not measured. The save benchmarks write into the same files.
const TVelkyDenik& Denik()
{
    static const TVelkyDenik denik;
    return denik;
}

void BM_ProhledejDny(benchmark::State& stav)
{
    const TVelkyDenik& denik = Denik();
    // Kept outside the loop so that the result of the last pass can be checked once timing is
    // over; each pass reuses the same object.
    TIndexDnu index;
    for (auto _ : stav) {
        index.ProhledejDny(denik.relace.CestaDeniku());
        benchmark::DoNotOptimize(index.PocetZaznamu());
    }
    if (index.PocetDnu() != kPocetDnu || index.PocetZaznamu() != denik.pocetZaznamu)
        stav.SkipWithError("the index does not match the diary");
    stav.counters["dny"] = index.PocetDnu();
    stav.counters["zazitky"] = index.PocetZaznamu();
    stav.counters["dny_s_klicovymi"] = double(index.DnySKlicovymi().size());
    stav.counters["MB"] = double(denik.bajtu) / 1e6;
}
BENCHMARK(BM_ProhledejDny)->Unit(benchmark::kMillisecond);

// The same values through the full INI reader, for comparison.
void BM_ProhledejDnyPlnymCtenim(benchmark::State& stav)
{
    const TVelkyDenik& denik = Denik();
    for (auto _ : stav) {
        int pocet = 0;
        int sKlicovymi = 0;
        for (const QString& kmen : SeznamDnu(denik.relace)) {
            const TIniSoubor ini(denik.relace.CestaDeniku() + kmen + kPriponaDne);
            pocet += ini.CtiCislo(kSekceDen, kKlicPocet, 0);
            const QStringList sekce = ini.SeznamSekci();
            // Section 0 is the header, so the search starts at 1. It stops at the first experience
            // with keywords because days are counted, not experiences, and it tests the stored
            // text for emptiness without deciphering it.
            for (qsizetype i = 1; i < sekce.size(); ++i) {
                if (!ini.CtiText(sekce[i], kKlicKlicove).isEmpty()) {
                    ++sKlicovymi;
                    break;
                }
            }
        }
        benchmark::DoNotOptimize(pocet);
        benchmark::DoNotOptimize(sKlicovymi);
    }
}
BENCHMARK(BM_ProhledejDnyPlnymCtenim)->Unit(benchmark::kMillisecond);

// Nothing is rebuilt beforehand: the first pass starts with a new index, later ones with what the
// previous pass left.
void BM_PrepocitejDny(benchmark::State& stav)
{
    const TVelkyDenik& denik = Denik();
    TIndexDnu index;
    for (auto _ : stav)
        index.PrepocitejDny(denik.relace.CestaDeniku());
}
BENCHMARK(BM_PrepocitejDny)->Unit(benchmark::kMillisecond);

// One save of the editor: the experience is written, then the status counts are recounted.
void BM_UlozeniSPrepoctem(benchmark::State& stav)
{
    const TVelkyDenik& denik = Denik();
    const TDatumDne den = RozeberDatum(QDate(1990, 1, 1));
    QRandomGenerator nahoda(7);
    TZaznam zaznam = NahodnyZaznam(nahoda, 1);
    zaznam.nazev = QStringLiteral("Zážitek 1");
    // Read once before timing, so loading the day is not part of the measured save, and every pass
    // passes the same number.
    const int pocet = int(NactiDen(denik.relace, den).size());
    TIndexDnu index;
    int ulozeni = 0;
    for (auto _ : stav) {
        // The number grows with each pass, so every save has different content to write.
        zaznam.poznamky = {QStringLiteral("Uloženo %1.").arg(++ulozeni)};
        UlozZaznam(denik.relace, den, zaznam, pocet);
        index.PrepocitejDny(denik.relace.CestaDeniku());
    }
    // Only days are compared: the saves go into a day that already has its file, so the number of
    // files must stay the same.
    if (index.PocetDnu() != kPocetDnu)
        stav.SkipWithError("the recount does not match the diary");
}
BENCHMARK(BM_UlozeniSPrepoctem)->Unit(benchmark::kMillisecond);

// The same kind of save without the recount, so the difference from the benchmark above roughly
// shows what the recount costs. It uses the next day, 2 January, and thus never touches the file
// the other one rewrites.
void BM_UlozeniBezPrepoctu(benchmark::State& stav)
{
    const TVelkyDenik& denik = Denik();
    const TDatumDne den = RozeberDatum(QDate(1990, 1, 2));
    QRandomGenerator nahoda(8);
    TZaznam zaznam = NahodnyZaznam(nahoda, 1);
    zaznam.nazev = QStringLiteral("Zážitek 1");
    const int pocet = int(NactiDen(denik.relace, den).size());
    for (auto _ : stav)
        UlozZaznam(denik.relace, den, zaznam, pocet);
}
BENCHMARK(BM_UlozeniBezPrepoctu)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
