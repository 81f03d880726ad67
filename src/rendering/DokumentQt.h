#pragma once

#include "analysis/Dokument.h"

class QMimeData;
class QTextDocument;

// The formatted document in a rich-text view (display, printing): one block per paragraph with
// its alignment, size and first-line indent, bullets as real bulleted lists, runs with their
// weight and colour. Replaces what `cil` held.
void PrevedDokument(const TDokument& dokument, QTextDocument& cil);

// The document for the clipboard at once as RTF (our own writer), HTML and plain text.
QMimeData* MimeDokumentu(const TDokument& dokument);
