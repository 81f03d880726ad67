#pragma once

#include "analysis/Dokument.h"
#include "rendering/Strana.h"

#include <QFont>
#include <QString>

#include <functional>
#include <memory>

class QPaintDevice;
class QPagedPaintDevice;

// Lays the document out into pages of a device without a text document: every paragraph is set
// with its own text layout on worker threads, a few hundred at a time, and one thread then breaks
// the lines into pages in order, where a text document laid out for the same device breaks them
// (2 cm margins, the header at the top left and the page number at the bottom right). Each
// finished page goes to the receiver in page order, on the thread that calls Pridej and Dokonci.
// Memory holds a window of parts in flight, never the whole document. The pages' glyphs use fonts
// of the workers' threads, which end with this object: keep it until whatever drew the pages is
// done with them (a PDF embeds its fonts when its painter ends).
class TSazbaStran
{
public:
    // Hears each finished page; false stops the layout (no later page comes).
    using TPrijemce = std::function<bool(TStrana&& strana)>;

    // The device gives the page size and the resolution only (it is not painted on); it is read
    // here, not later, so it may be painted on meanwhile. A `zahlavi` stands at the top left of
    // every page. `vlaken`: the workers (0: as many as the machine has); `odstavcuNaCast`: the
    // paragraphs one worker sets at a time (0: a few hundred).
    TSazbaStran(const QPaintDevice& zarizeni, const QFont& pismo, TPrijemce prijemce, QString zahlavi = {},
                int vlaken = 0, size_t odstavcuNaCast = 0);
    ~TSazbaStran();
    TSazbaStran(const TSazbaStran&) = delete;
    TSazbaStran& operator=(const TSazbaStran&) = delete;

    // The paragraphs may come in any pieces (a day at a time). False once stopped.
    bool Pridej(const TDokument& dokument);
    // Hands over what is left (one blank page for an empty document). Returns the number of pages
    // handed over.
    int Dokonci();
    bool Zastaveno() const;

private:
    struct TStav;
    std::unique_ptr<TStav> m;
};

// The margins a printout starts from where the device has none, as the printing of a text
// document sets them.
void NastavOkrajeTisku(QPagedPaintDevice& zarizeni);
