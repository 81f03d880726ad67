#pragma once

#include "analysis/Dokument.h"

#include <QFont>

#include <functional>

class QPrinter;

// Prints the document page after page without ever laying out the whole of it: a few hundred
// paragraphs at a time go into a text document of their own, laid out into pages of the printer
// exactly where the previous part ended, painted and freed. The pages look as the printout of the
// whole view's document (the same layout, 2 cm margins, the page number at the bottom right),
// while memory holds one part. `pokracovat` hears the number of the page about to be painted;
// false stops the printout and aborts the print job. Returns the number of pages printed; safe
// to run on a worker thread (painting onto a printer needs no window). `odstavcuNaCast`: the
// paragraphs of one part (a few days of a diary).
int VytiskniPoStrankach(const TDokument& dokument, QPrinter& tiskarna, const QFont& pismo,
                        const std::function<bool(int strana)>& pokracovat = {}, size_t odstavcuNaCast = 2000);
