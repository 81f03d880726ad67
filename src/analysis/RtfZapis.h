#pragma once

#include "Dokument.h"

#include <QByteArray>

#include <optional>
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

    // The same paragraph in steps, for writers that have its text but no TOdstavec: the same
    // bytes as Pridej of the paragraph with these settings and runs. A run's text may come in
    // several parts.
    void ZacniOdstavec(TZarovnani zarovnani, int velikost, bool odrazka = false, int odsazeni = 0);
    void ZacniUsek(bool tucne, const std::optional<TBarva>& barva = std::nullopt);
    void PridejText(QStringView text);
    void UkonciUsek();
    void UkonciOdstavec(const TObrazek* obrazek = nullptr);
    void PridejUsek(QStringView text, bool tucne = false)
    {
        ZacniUsek(tucne);
        PridejText(text);
        UkonciUsek();
    }

    // The whole RTF text; the writer is empty again afterwards.
    QByteArray Dokonci();

private:
    int IndexBarvy(const TBarva& barva);

    static constexpr qsizetype kMistoHlavicky = 1024;
    QByteArray m_telo; // kMistoHlavicky bytes of room for the header, then the paragraphs
    std::vector<TBarva> m_barvy;
    bool m_odrazky = false;
    bool m_skupina = false; // the open run is a group of its own (bold or coloured)
};

QByteArray DoRtf(const TDokument& dokument);

// The text of one run in RTF form (special characters escaped, non-ASCII as above).
void PridejRtfText(QByteArray& cil, QStringView text);
