#pragma once

#include "analysis/Dokument.h"

#include <QFont>
#include <QPainter>

#include <functional>
#include <memory>

class QIODevice;
class QPagedPaintDevice;
class TSazbaStran;
struct TStrana;

// Paints the document page after page onto a printer or a PDF, laid out by TSazbaStran (so never
// the whole of it at once): the pages of the printout of the whole view's document (2 cm margins,
// the page number at the bottom right). The paragraphs may come in any pieces (a day at a time).
// Safe on a worker thread (painting onto a printer or a PDF needs no window).
class TStrankovani
{
public:
    // `pokracovat` hears the number of the page about to be painted; false stops the painting
    // with the painter still active, so that the caller can abort the job before it ends.
    // `odstavcuNaCast`: the paragraphs laid out at a time. A `zahlavi` is written at the top left
    // of every page, above the text.
    TStrankovani(QPagedPaintDevice& zarizeni, const QFont& pismo,
                 std::function<bool(int strana)> pokracovat = {}, size_t odstavcuNaCast = 0,
                 QString zahlavi = {});
    ~TStrankovani();
    TStrankovani(const TStrankovani&) = delete;
    TStrankovani& operator=(const TStrankovani&) = delete;

    // False once the painting has stopped (or the painter could not begin).
    bool Pridej(const TDokument& dokument);
    // Paints what is left (a blank first page for an empty document) and ends the painter.
    // Returns the number of pages painted.
    int Dokonci();
    bool Zastaveno() const { return m_zastaveno; }
    // Ends the painter (the destructor does too).
    void Ukonci();

private:
    bool Vykresli(const TStrana& strana);

    QPagedPaintDevice& m_zarizeni;
    std::function<bool(int)> m_pokracovat;
    QPainter m_malir;
    std::unique_ptr<TSazbaStran> m_sazba;
    int m_strana = 0; // pages painted
    bool m_zastaveno = false;
};

// The whole document through TStrankovani. Returns the number of pages printed; a stop through
// `pokracovat` leaves the pages begun before it.
int VytiskniPoStrankach(const TDokument& dokument, QPagedPaintDevice& tiskarna, const QFont& pismo,
                        const std::function<bool(int strana)>& pokracovat = {}, size_t odstavcuNaCast = 0);

// The pages TStrankovani paints, written as a PDF by our own writer instead of Qt's PDF engine
// (for a printer that prints into a file): the sheet, the margins and the resolution of
// `zarizeni`, which is not painted on. Returns the number of pages written; -1 when a write to
// `cil` failed. A stop through `pokracovat` leaves `cil` without a complete PDF.
int VytiskniDoPdf(const TDokument& dokument, QPagedPaintDevice& zarizeni, const QFont& pismo, QIODevice& cil,
                  const QString& nazev, const std::function<bool(int strana)>& pokracovat = {});
