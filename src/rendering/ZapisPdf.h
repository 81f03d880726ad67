#pragma once

#include "analysis/Export.h"

#include <QFont>

#include <memory>

class QIODevice;

// The base font of exported and printed text (the rendering fixes sizes and weights, not the face).
QFont PismoExportu();

// A PDF of the days onto `cil`, page after page as they come: A4, the pages of the printout (the
// layout of the reading view, the page number at the bottom right) with the diary's name in the
// page header, pictures embedded. The pages are laid out (TSazbaStran) and written (TPdfPsani)
// on worker threads; memory holds the parts and pages in flight, never the whole diary.
// Fits TVyrobaZapisu.
std::unique_ptr<TZapisPoDnech> VytvorZapisPdf(QIODevice& cil, const QString& nazevDeniku);
// The same with `odstavcuNaCast` paragraphs laid out at a time.
std::unique_ptr<TZapisPoDnech> ZapisPdfPoCastech(QIODevice& cil, const QString& nazevDeniku,
                                                 size_t odstavcuNaCast);
