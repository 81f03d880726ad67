#pragma once

#include "rendering/Strana.h"

#include <QString>

#include <memory>

class QIODevice;

// Writes a PDF of laid-out pages onto a device as the pages come: text as real text in embedded
// fonts (each face once, with a ToUnicode map so the text can be copied and searched), bullets
// as filled ellipses, pictures as images. Every page's content is built and compressed on a
// worker thread; the objects reach the device in order from the calling thread, so memory holds
// a few pages and the fonts, never the document. Each page's `velikost` is mapped onto the
// PDF page size (A4 by default) or onto the part of it that `oblastBodu` gives.
class TPdfPsani
{
public:
    struct TVolby
    {
        QString nazev;                           // /Title
        QSizeF velikostBodu{595.2756, 841.8898}; // the page in points (A4)
        // Where a page's `velikost` lies on the sheet, in points from its top left (a device
        // whose pixels start inside the margins); empty: the whole sheet.
        QRectF oblastBodu;
        int vlaken = 0; // workers; 0: chosen from the cores
    };

    TPdfPsani(QIODevice& cil, TVolby volby);
    ~TPdfPsani();
    TPdfPsani(const TPdfPsani&) = delete;
    TPdfPsani& operator=(const TPdfPsani&) = delete;

    // False once a write to the device has failed (nothing more is written then).
    bool Pridej(TStrana strana);
    // Writes the pages still being built, the fonts and the file's end (a blank page when none
    // came). False when any write failed; the device then holds no complete PDF.
    bool Dokonci();
    int Stran() const;

private:
    struct TData;
    std::unique_ptr<TData> d;
};
