#pragma once

#include "analysis/Dokument.h"

#include <QFont>
#include <QPainter>

#include <functional>
#include <memory>

class QPagedPaintDevice;

// Paints the document page after page without ever laying out the whole of it: a few hundred
// paragraphs at a time go into a text document of their own, laid out into pages of the device
// exactly where the previous part ended, painted and freed. The pages look as the printout of the
// whole view's document (the same layout, 2 cm margins, the page number at the bottom right),
// while memory holds one part. The paragraphs may come in any pieces (a day at a time): the
// parts fall where they would for the whole document. Safe on a worker thread (painting onto a
// printer or a PDF needs no window).
class TStrankovani
{
public:
    // `pokracovat` hears the number of the page about to be painted; false stops the painting
    // (the painter ends there). `odstavcuNaCast`: the paragraphs of one part (a few days of a
    // diary). A `zahlavi` is written at the top left of every page, above the text.
    TStrankovani(QPagedPaintDevice& zarizeni, const QFont& pismo,
                 std::function<bool(int strana)> pokracovat = {}, size_t odstavcuNaCast = 2000,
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

private:
    void VykresliCast();
    void Zastav();

    QPagedPaintDevice& m_zarizeni;
    QFont m_pismo;
    std::function<bool(int)> m_pokracovat;
    size_t m_odstavcuNaCast;
    QString m_zahlavi;
    QPainter m_malir;
    TDokument m_zasoba;
    QRectF m_telo;
    QPointF m_cisloStrany;
    QPointF m_poziceZahlavi;
    qreal m_sirkaZahlavi = 0;
    qreal m_zacatek = 0;  // where a first line starts
    qreal m_zaBod = 1;    // what one unit of a gap's height moves the line after it
    int m_strana = 0;     // pages begun
    qreal m_naStrane = 0; // where the text ends on the last page begun
    bool m_zastaveno = false;
};

// The whole document through TStrankovani. Returns the number of pages printed; a stop through
// `pokracovat` leaves the pages begun before it.
int VytiskniPoStrankach(const TDokument& dokument, QPagedPaintDevice& tiskarna, const QFont& pismo,
                        const std::function<bool(int strana)>& pokracovat = {}, size_t odstavcuNaCast = 2000);
