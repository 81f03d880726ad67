#pragma once

#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QObject;
class QWidget;
class TCtenarDeniku;
struct TRelace;

// How far a long piece of work is. The worker sets it, the window reads it on a timer: nothing
// else passes between them, so the worker never touches a widget.
class TPrubehPrace
{
public:
    void Nastav(qint64 hotovo, qint64 celkem)
    {
        m_celkem.store(celkem, std::memory_order_relaxed);
        m_hotovo.store(hotovo, std::memory_order_relaxed);
    }
    void Pridej(qint64 kolik = 1) { m_hotovo.fetch_add(kolik, std::memory_order_relaxed); }
    qint64 Hotovo() const { return m_hotovo.load(std::memory_order_relaxed); }
    qint64 Celkem() const { return m_celkem.load(std::memory_order_relaxed); }

    // The user asked to stop (only where stopping is safe); the work looks at it between steps.
    bool Zruseno() const { return m_zruseno.load(std::memory_order_relaxed); }
    void Zrus() { m_zruseno.store(true, std::memory_order_relaxed); }

private:
    std::atomic<qint64> m_hotovo{0};
    std::atomic<qint64> m_celkem{0};
    std::atomic<bool> m_zruseno{false};
};

struct TPopisPrace
{
    QString titulek; // of the progress window
    // The line under the bar for `hotovo` of `celkem` (numbers already in Czech form, "3 120"),
    // for example "Převádím den %1 z %2". Without %2 while the total is not known yet.
    QString text;
    // "Zrušit" is offered only where stopping leaves nothing half done.
    bool zrusitelna = false;
};

enum class TKonecPrace {
    Dokoncena,       // ended before the progress window would have appeared
    DokoncenaSOknem, // ended while the user watched its progress
    Zrusena,         // the user cancelled; the work has stopped
};

// Runs `prace` on a worker thread of its own and returns when it has ended; meanwhile the
// window keeps handling its events (it repaints and stays live) and, unless the work ends at
// once, a window-modal progress window shows how far it is, so the user cannot change what the
// work relies on. An exception of the work is thrown again here, on the user-interface thread,
// so callers report failures as before; every message of a command stays on this thread, after
// the work.
TKonecPrace ProvedDlouhouPraci(QWidget* rodic, const TPopisPrace& popis,
                               const std::function<void(TPrubehPrace&)>& prace);

// A visit of the whole active diary (search, statistics, charts) by `vypocet` on a worker, with
// "Zrušit": the reader stops between days when asked. The reader is made on the worker from a
// copy of `relace`, so listing the folder does not stall the window either. False when the user
// cancelled: whatever `vypocet` produced is then incomplete and must not be shown.
bool ProjdiDenikNaPozadi(QWidget* rodic, const QString& titulek, const TRelace& relace,
                         const std::function<void(const TCtenarDeniku&)>& vypocet);

// Runs `prace` on a pooled worker and then `potom` (when given) on the user-interface thread, if
// `prijemce` still exists then. The window never waits for it: for work whose result can come a
// moment later, such as filling a list with tens of thousands of items.
void PracujNaPozadi(QObject* prijemce, std::function<void()> prace, std::function<void()> potom = {});
// Frees `co` on a worker: tens of thousands of rows or items take longer to free than the window
// may stand still.
template <typename T> void UvolniNaPozadi(T co)
{
    PracujNaPozadi(nullptr, [drzeno = std::make_shared<T>(std::move(co))]() mutable { drzeno.reset(); });
}

// A count as the progress window writes it: Czech digit groups ("10 000").
QString CisloPrubehu(qint64 cislo);

// Tests only: called on the user-interface thread each time the progress window shows a new
// state (its text), so a test can cancel at a chosen point or look at the window.
void NastavSledovaniPrubehu(std::function<void(QWidget& okno, const QString& text)> sledovani);
// Tests only: how long a work runs before its progress window appears (250 ms; 0: at once).
void NastavProdlevuPrubehu(int milisekund);
