// Typing into the text box of the writing tab while it holds 20,000 words, with the spell check
// of the installed Czech dictionary and, as the floor, without it: one key press and the
// repaint that follows, in lines of 100 words and in one paragraph of 20,000 words (where every
// key checks the whole paragraph again). Also opening such a text, the first time and again. After the
// timings the program prints the ratio of typing with the check to typing without it.

#include "ui/writing/ZvyrazneniPravopisu.h"
#include "writing/KontrolaPravopisu.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

constexpr int kSlov = 20000;

std::vector<TSlovnikPravopisu> Slovniky()
{
    return TKontrolaPravopisu::NajdiSlovniky(TKontrolaPravopisu::VychoziSlozky(), {QStringLiteral("cs_CZ")});
}

// Words of the installed dictionary in a fixed random order, every twentieth one misspelt.
QString Text(int slovNaRadek)
{
    const auto slovniky = Slovniky();
    QStringList zasoba;
    if (!slovniky.empty()) {
        QFile dic(slovniky.front().dic);
        if (dic.open(QIODevice::ReadOnly)) {
            dic.readLine();
            while (!dic.atEnd() && zasoba.size() < 200000)
                zasoba << QString::fromUtf8(dic.readLine()).section(QLatin1Char('/'), 0, 0).trimmed();
        }
    }
    if (zasoba.isEmpty())
        zasoba << QStringLiteral("slovo");
    QRandomGenerator nahoda(2026);
    QString text;
    for (int i = 0; i < kSlov; ++i) {
        QString slovo = zasoba.at(int(nahoda.bounded(qsizetype(zasoba.size()))));
        if (i % 20 == 7 && slovo.size() > 2)
            std::swap(slovo[1], slovo[2]);
        text += slovo;
        text += (i + 1) % slovNaRadek == 0 ? QLatin1Char('\n') : QLatin1Char(' ');
    }
    return text;
}

struct TPole
{
    QTemporaryDir profil;
    std::unique_ptr<TKontrolaPravopisu> kontrola;
    std::unique_ptr<QPlainTextEdit> pole = std::make_unique<QPlainTextEdit>();

    TPole(bool sKontrolou, int slovNaRadek)
    {
        pole->resize(700, 500);
        pole->setPlainText(Text(slovNaRadek));
        if (sKontrolou) {
            kontrola = std::make_unique<TKontrolaPravopisu>(profil.path() + QLatin1Char('/'), Slovniky());
            kontrola->PockejNaSlovniky();
            new TZvyrazneniPravopisu(pole.get(), *kontrola);
        }
        pole->show();
        QTextCursor kurzor = pole->textCursor();
        kurzor.setPosition(int(pole->document()->characterCount() / 2));
        pole->setTextCursor(kurzor);
        pole->ensureCursorVisible();
        QApplication::processEvents();
    }
};

// New words all the time, so every key asks the dictionary about a word it has not seen.
void NapisZnak(QPlainTextEdit* pole, int n)
{
    static const QString kZnaky = QStringLiteral("kočárepsnílů ");
    const QString znak = kZnaky.mid(n % kZnaky.size(), 1);
    QKeyEvent stisk(QEvent::KeyPress, 0, Qt::NoModifier, znak);
    QApplication::sendEvent(pole, &stisk);
    pole->viewport()->repaint();
}

double g_sKontrolou = 0;
double g_bezKontroly = 0;

void Psani(benchmark::State& stav, bool sKontrolou, int slovNaRadek, double* cas)
{
    if (sKontrolou && Slovniky().empty()) {
        stav.SkipWithError("no Czech Hunspell dictionary installed (hunspell-cs)");
        return;
    }
    TPole pole(sKontrolou, slovNaRadek);
    int n = 0;
    const auto zacatek = std::chrono::steady_clock::now();
    for (auto _ : stav)
        NapisZnak(pole.pole.get(), n++);
    if (cas && n > 0)
        *cas = std::chrono::duration<double>(std::chrono::steady_clock::now() - zacatek).count() / n;
}

void BM_PsaniBezKontroly(benchmark::State& stav)
{
    Psani(stav, false, 100, &g_bezKontroly);
}

void BM_PsaniSKontrolou(benchmark::State& stav)
{
    Psani(stav, true, 100, &g_sKontrolou);
}

void BM_PsaniBezKontrolyJedenOdstavec(benchmark::State& stav)
{
    Psani(stav, false, kSlov, nullptr);
}

void BM_PsaniSKontrolouJedenOdstavec(benchmark::State& stav)
{
    Psani(stav, true, kSlov, nullptr);
}

// Opening an experience of 20,000 words on the user-interface thread: the first time (no word
// looked up yet) and again (every word answered from the cache). The dictionary was read in the
// background before.
void OtevreniTextu(benchmark::State& stav, bool znovu)
{
    if (Slovniky().empty()) {
        stav.SkipWithError("no Czech Hunspell dictionary installed (hunspell-cs)");
        return;
    }
    const QString text = Text(100);
    QTemporaryDir profil;
    auto kontrola = std::make_unique<TKontrolaPravopisu>(profil.path() + QLatin1Char('/'), Slovniky());
    kontrola->PockejNaSlovniky();
    QPlainTextEdit pole;
    new TZvyrazneniPravopisu(&pole, *kontrola);
    for (auto _ : stav) {
        stav.PauseTiming();
        if (!znovu) {
            kontrola = std::make_unique<TKontrolaPravopisu>(profil.path() + QLatin1Char('/'), Slovniky());
            kontrola->PockejNaSlovniky();
            pole.document()->findChild<TZvyrazneniPravopisu*>()->deleteLater();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            new TZvyrazneniPravopisu(&pole, *kontrola);
        }
        pole.clear();
        stav.ResumeTiming();
        pole.setPlainText(text);
    }
}

void BM_OtevreniTextuPoprve(benchmark::State& stav)
{
    OtevreniTextu(stav, false);
}

void BM_OtevreniTextuZnovu(benchmark::State& stav)
{
    OtevreniTextu(stav, true);
}

void BM_OtevreniTextuBezKontroly(benchmark::State& stav)
{
    const QString text = Text(100);
    QPlainTextEdit pole;
    for (auto _ : stav) {
        stav.PauseTiming();
        pole.clear();
        stav.ResumeTiming();
        pole.setPlainText(text);
    }
}

} // namespace

BENCHMARK(BM_PsaniBezKontroly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PsaniSKontrolou)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PsaniBezKontrolyJedenOdstavec)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PsaniSKontrolouJedenOdstavec)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OtevreniTextuBezKontroly)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OtevreniTextuPoprve)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OtevreniTextuZnovu)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication aplikace(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (g_sKontrolou > 0 && g_bezKontroly > 0)
        std::printf("Psaní s kontrolou pravopisu / bez ní: %.2f× (%.0f µs / %.0f µs na klávesu)\n",
                    g_sKontrolou / g_bezKontroly, g_sKontrolou * 1e6, g_bezKontroly * 1e6);
    benchmark::Shutdown();
}
