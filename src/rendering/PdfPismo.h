#pragma once

#include <QByteArray>
#include <QRawFont>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

// One font face as a PDF embeds it: the font program rebuilt from the face's own tables and what
// the content streams need from it (advances, the character map), read once on the thread that
// met the font. Afterwards the object is only read, so page workers share it without a lock and
// never touch the QRawFont, whose font engine belongs to the thread that laid the text out.
class TPdfPismo
{
public:
    // Reads the face's tables. False `Pouzitelne()` when the face has neither TrueType outlines
    // nor CFF ones (such a font cannot be embedded as text).
    explicit TPdfPismo(const QRawFont& pismo);

    // The identity of a face whatever its size: two QRawFonts of one file give the same key.
    static QByteArray Klic(const QRawFont& pismo);

    bool Pouzitelne() const { return !m_tabulky.empty(); }
    // CFF outlines (an OpenType font embedded whole) rather than TrueType ones.
    bool JeCff() const { return m_cff; }
    // The rebuilt font program: a TrueType file that keeps the outlines of `glyfy` only (the
    // glyph numbers stay, so the content streams need no renumbering), or the whole OpenType
    // file of a CFF face.
    QByteArray Program(const std::vector<uint32_t>& glyfy) const;
    // A PostScript-safe name of the face (letters, digits and hyphens only).
    const QByteArray& Jmeno() const { return m_jmeno; }

    // The glyph's advance in thousandths of the em.
    double Sirka(uint32_t glyf) const
    {
        return m_sirky.empty() ? 0 : m_sirky[std::min<size_t>(glyf, m_sirky.size() - 1)] * m_naEm;
    }
    // The glyph of a character through the face's cmap; 0 when the face has none for it.
    uint32_t Glyf(char32_t znak) const;

    // Font descriptor values in thousandths of the em.
    int vzestup = 800;
    int sestup = -200;
    int vyskaVerzalek = 700;
    int ramecek[4] = {0, -200, 1000, 800};
    double sklon = 0;

private:
    void CtiHlavicku(const QByteArray& head);
    void CtiSirky(const QByteArray& hhea, const QByteArray& hmtx);
    void CtiMapu(const QByteArray& cmap);

    struct TTabulka
    {
        QByteArray znacka;
        QByteArray data;
    };
    std::vector<TTabulka> m_tabulky;
    QByteArray m_jmeno;
    bool m_cff = false;
    double m_naEm = 1.0; // thousandths per font unit
    std::vector<uint16_t> m_sirky;
    std::unordered_map<char32_t, uint32_t> m_mapa;
};

// Which characters each glyph of a run stands for, from the font's cmap of the run's characters;
// a glyph the cmap does not give (a ligature) takes the characters between its neighbours.
// Appends a (glyph, text) pair to `mapa` for every glyph not yet in `videne` (and marks it
// there); the text is empty when none is left.
void MapujGlyfy(const TPdfPismo& pismo, const QList<quint32>& glyfy, const QString& text,
                std::vector<bool>& videne, std::vector<std::pair<uint32_t, QString>>& mapa);

// The ToUnicode CMap of a font from its glyphs' texts (sorted by glyph, one text a glyph; glyphs
// without text are left out).
QByteArray ToUnicodeCMap(const std::vector<std::pair<uint32_t, QString>>& glyfy);
