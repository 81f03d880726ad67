#pragma once

#include <QColor>
#include <QGlyphRun>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <vector>

class QPainter;

// One laid-out page as a list of what is drawn on it, in the page's own units (the paint
// device's pixels, the origin at the page's top left). Pages are built on any thread and drawn
// afterwards, in order, by whatever paints them (a printer through QPainter, or a PDF written by
// hand); nothing on a page refers to a text document or a layout that must still live.
struct TStrana
{
    // A run of glyphs of one font and colour. `beh`'s positions are absolute on the page. `text`
    // holds the characters the glyphs stand for (the run's part of its line), so a writer can map
    // glyphs back to text when the font's own table has no entry for a glyph (a ligature).
    struct TText
    {
        QGlyphRun beh;
        QColor barva = Qt::black;
        QString text;
    };
    // A filled ellipse (a list's bullet).
    struct TTecka
    {
        QRectF obdelnik;
        QColor barva = Qt::black;
    };
    struct TObrazek
    {
        QRectF obdelnik;
        QImage obraz;
    };

    QSizeF velikost;
    std::vector<TText> texty;
    std::vector<TTecka> tecky;
    std::vector<TObrazek> obrazky;
};

// Draws the page with the painter's current transformation (it is one page: the caller begins
// a new one of its device before).
void VykresliStranu(QPainter& malir, const TStrana& strana);
