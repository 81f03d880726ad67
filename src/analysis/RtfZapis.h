#pragma once

#include "Dokument.h"

#include <QByteArray>

#include <vector>

// Our own RTF writer. The code page is Windows-1250; every character outside ASCII is written
// as \uN with its Windows-1250 byte as the fallback (or "?" where that code page has none), so
// readers that know Unicode and old ones that only know the code page both show it exactly.
//
// Paragraphs can be added in parts (an export of a whole diary never holds its whole document);
// the header with the colour and list tables is put in front when the text is finished.
class TRtfZapis
{
public:
    TRtfZapis();
    void Pridej(const TOdstavec& odstavec);
    void Pridej(const TDokument& dokument);
    // The whole RTF text; the writer is empty again afterwards.
    QByteArray Dokonci();

private:
    int IndexBarvy(const TBarva& barva);

    static constexpr qsizetype kMistoHlavicky = 1024;
    QByteArray m_telo; // kMistoHlavicky bytes of room for the header, then the paragraphs
    std::vector<TBarva> m_barvy;
    bool m_odrazky = false;
};

QByteArray DoRtf(const TDokument& dokument);

// The text of one run in RTF form (special characters escaped, non-ASCII as above).
void PridejRtfText(QByteArray& cil, QStringView text);
