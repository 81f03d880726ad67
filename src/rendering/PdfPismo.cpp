#include "rendering/PdfPismo.h"

#include <algorithm>
#include <array>

namespace {
uint16_t U16(const QByteArray& data, qsizetype kde)
{
    if (kde < 0 || kde + 2 > data.size())
        return 0;
    const auto* b = reinterpret_cast<const unsigned char*>(data.constData()) + kde;
    return uint16_t((b[0] << 8) | b[1]);
}

int16_t I16(const QByteArray& data, qsizetype kde)
{
    return int16_t(U16(data, kde));
}

uint32_t U32(const QByteArray& data, qsizetype kde)
{
    return (uint32_t(U16(data, kde)) << 16) | U16(data, kde + 2);
}

void PridejU16(QByteArray& cil, uint32_t hodnota)
{
    cil.append(char((hodnota >> 8) & 0xff));
    cil.append(char(hodnota & 0xff));
}

void PridejU32(QByteArray& cil, uint32_t hodnota)
{
    PridejU16(cil, hodnota >> 16);
    PridejU16(cil, hodnota & 0xffff);
}

void ZapisU32(QByteArray& cil, qsizetype kde, uint32_t hodnota)
{
    cil[kde] = char(hodnota >> 24);
    cil[kde + 1] = char((hodnota >> 16) & 0xff);
    cil[kde + 2] = char((hodnota >> 8) & 0xff);
    cil[kde + 3] = char(hodnota & 0xff);
}

uint32_t Soucet(const QByteArray& data, qsizetype od, qsizetype delka)
{
    uint32_t soucet = 0;
    for (qsizetype i = 0; i < delka; i += 4) {
        uint32_t slovo = 0;
        for (qsizetype j = 0; j < 4; ++j)
            slovo = (slovo << 8) | (i + j < delka ? uint8_t(data[od + i + j]) : 0u);
        soucet += slovo;
    }
    return soucet;
}

// An sfnt file of the given tables (sorted by tag, each padded to four bytes, with checksums and
// the head table's whole-file adjustment), as a font file of its own must be.
template <typename TTabulka> QByteArray SestavSfnt(uint32_t verze, std::vector<TTabulka> tabulky)
{
    std::sort(tabulky.begin(), tabulky.end(),
              [](const TTabulka& a, const TTabulka& b) { return a.znacka < b.znacka; });
    const auto pocet = uint16_t(tabulky.size());
    uint16_t mocnina = 1, exponent = 0;
    while (mocnina * 2 <= pocet) {
        mocnina *= 2;
        ++exponent;
    }
    QByteArray soubor;
    PridejU32(soubor, verze);
    PridejU16(soubor, pocet);
    PridejU16(soubor, mocnina * 16u);
    PridejU16(soubor, exponent);
    PridejU16(soubor, pocet * 16u - mocnina * 16u);
    qsizetype posun = 12 + 16 * qsizetype(pocet);
    qsizetype hlavaNa = -1;
    for (TTabulka& tabulka : tabulky) {
        if (tabulka.znacka == "head" && tabulka.data.size() >= 12) {
            hlavaNa = posun;
            ZapisU32(tabulka.data, 8, 0);
        }
        soubor.append(tabulka.znacka);
        PridejU32(soubor, Soucet(tabulka.data, 0, tabulka.data.size()));
        PridejU32(soubor, uint32_t(posun));
        PridejU32(soubor, uint32_t(tabulka.data.size()));
        posun += (tabulka.data.size() + 3) & ~qsizetype(3);
    }
    soubor.reserve(posun);
    for (const TTabulka& tabulka : tabulky) {
        soubor.append(tabulka.data);
        soubor.append((4 - tabulka.data.size() % 4) % 4, '\0');
    }
    if (hlavaNa >= 0)
        ZapisU32(soubor, hlavaNa + 8, 0xB1B0AFBAu - Soucet(soubor, 0, soubor.size()));
    return soubor;
}

QByteArray Hex16(uint32_t hodnota)
{
    static const char cislice[] = "0123456789ABCDEF";
    QByteArray hex(4, '0');
    for (int i = 3; i >= 0; --i, hodnota >>= 4)
        hex[i] = cislice[hodnota & 0xf];
    return hex;
}
} // namespace

QByteArray TPdfPismo::Klic(const QRawFont& pismo)
{
    // Only what the engine holds in memory: reading a table would touch a font face that the
    // thread which laid the text out may be using at the same moment.
    QByteArray klic = pismo.familyName().toUtf8();
    klic += '\n' + pismo.styleName().toUtf8() + '\n' + QByteArray::number(pismo.weight()) + '\n' +
            QByteArray::number(int(pismo.style())) + '\n' + QByteArray::number(pismo.unitsPerEm());
    return klic;
}

TPdfPismo::TPdfPismo(const QRawFont& pismo)
{
    for (const QChar znak : QString(pismo.familyName() + pismo.styleName()))
        if (znak.unicode() < 128 && (znak.isLetterOrNumber() || znak == QLatin1Char('-')))
            m_jmeno.append(char(znak.unicode()));
    if (m_jmeno.isEmpty())
        m_jmeno = "Pismo";

    const QByteArray head = pismo.fontTable("head");
    const QByteArray hhea = pismo.fontTable("hhea");
    const QByteArray hmtx = pismo.fontTable("hmtx");
    const QByteArray cmap = pismo.fontTable("cmap");
    if (head.size() < 54 || hhea.size() < 36 || hmtx.isEmpty())
        return;
    CtiHlavicku(head);
    CtiSirky(hhea, hmtx);
    CtiMapu(cmap);
    const QByteArray os2 = pismo.fontTable("OS/2");
    if (os2.size() >= 90 && U16(os2, 0) >= 2 && I16(os2, 88) > 0)
        vyskaVerzalek = int(I16(os2, 88) * m_naEm);
    else
        vyskaVerzalek = int(vzestup * 0.7);
    const QByteArray post = pismo.fontTable("post");
    if (post.size() >= 8)
        sklon = double(int32_t(U32(post, 4))) / 65536.0;

    const auto pridej = [&](const char* znacka) {
        QByteArray data = pismo.fontTable(znacka);
        if (!data.isEmpty())
            m_tabulky.push_back({QByteArray(znacka), std::move(data)});
    };
    if (!pismo.fontTable("glyf").isEmpty() && !pismo.fontTable("loca").isEmpty() &&
        pismo.fontTable("maxp").size() >= 6) {
        // The post table's glyph names and the cmap are not needed: the PDF names glyphs by
        // number and maps them to text itself.
        for (const char* znacka :
             {"head", "hhea", "maxp", "loca", "glyf", "hmtx", "cvt ", "fpgm", "prep", "OS/2"})
            pridej(znacka);
        if (post.size() >= 32) {
            QByteArray kratky = post.left(32);
            ZapisU32(kratky, 0, 0x00030000u); // version 3: no names
            m_tabulky.push_back({QByteArray("post"), kratky});
        }
    } else if (!pismo.fontTable("CFF ").isEmpty()) {
        for (const char* znacka : {"CFF ", "head", "hhea", "maxp", "hmtx", "cmap", "name", "OS/2", "post"})
            pridej(znacka);
        m_cff = true;
    }
}

QByteArray TPdfPismo::Program(const std::vector<uint32_t>& glyfy) const
{
    if (m_cff)
        return SestavSfnt(0x4F54544Fu, m_tabulky); // 'OTTO'
    std::vector<TTabulka> tabulky = m_tabulky;
    tabulky.reserve(tabulky.size() + 4); // the references below stay valid
    const auto tabulka = [&](const char* znacka) -> QByteArray& {
        for (TTabulka& t : tabulky)
            if (t.znacka == znacka)
                return t.data;
        tabulky.push_back({QByteArray(znacka), {}});
        return tabulky.back().data;
    };
    QByteArray& head = tabulka("head");
    QByteArray& loca = tabulka("loca");
    QByteArray& glyf = tabulka("glyf");
    const uint32_t pocet = U16(tabulka("maxp"), 4);
    const bool dlouhe = I16(head, 50) != 0;
    const auto zacatek = [&](uint32_t g) -> qsizetype {
        return dlouhe ? qsizetype(U32(loca, 4 * qsizetype(g))) : 2 * qsizetype(U16(loca, 2 * qsizetype(g)));
    };
    // The glyphs kept: those shown, .notdef, and the parts of every composite among them.
    std::vector<bool> drzet(pocet, false);
    std::vector<uint32_t> cekajici(glyfy.begin(), glyfy.end());
    cekajici.push_back(0);
    while (!cekajici.empty()) {
        const uint32_t g = cekajici.back();
        cekajici.pop_back();
        if (g >= pocet || drzet[g])
            continue;
        drzet[g] = true;
        const qsizetype od = zacatek(g), az = zacatek(g + 1);
        if (az - od < 10 || az > glyf.size() || I16(glyf, od) >= 0)
            continue;
        qsizetype kde = od + 10;
        for (uint16_t priznaky = 0x20; (priznaky & 0x20) && kde + 4 <= az;) {
            priznaky = U16(glyf, kde);
            cekajici.push_back(U16(glyf, kde + 2));
            kde += 4 + ((priznaky & 0x1) ? 4 : 2);
            if (priznaky & 0x8)
                kde += 2;
            else if (priznaky & 0x40)
                kde += 4;
            else if (priznaky & 0x80)
                kde += 8;
        }
    }
    QByteArray novyGlyf;
    QByteArray novaLoca;
    for (uint32_t g = 0; g < pocet; ++g) {
        PridejU32(novaLoca, uint32_t(novyGlyf.size()));
        const qsizetype od = zacatek(g), az = zacatek(g + 1);
        if (drzet[g] && od < az && az <= glyf.size()) {
            novyGlyf.append(glyf.constData() + od, az - od);
            novyGlyf.append((4 - novyGlyf.size() % 4) % 4, '\0');
        }
    }
    PridejU32(novaLoca, uint32_t(novyGlyf.size()));
    glyf = novyGlyf;
    loca = novaLoca;
    head[50] = 0;
    head[51] = 1; // long offsets
    return SestavSfnt(0x00010000u, std::move(tabulky));
}

void TPdfPismo::CtiHlavicku(const QByteArray& head)
{
    const uint16_t naEm = U16(head, 18);
    m_naEm = naEm > 0 ? 1000.0 / naEm : 1.0;
    for (int i = 0; i < 4; ++i)
        ramecek[i] = int(I16(head, 36 + 2 * i) * m_naEm);
}

void TPdfPismo::CtiSirky(const QByteArray& hhea, const QByteArray& hmtx)
{
    vzestup = int(I16(hhea, 4) * m_naEm);
    sestup = int(I16(hhea, 6) * m_naEm);
    const qsizetype pocet = std::min<qsizetype>(U16(hhea, 34), hmtx.size() / 4);
    m_sirky.resize(size_t(pocet));
    for (qsizetype i = 0; i < pocet; ++i)
        m_sirky[size_t(i)] = U16(hmtx, 4 * i);
}

void TPdfPismo::CtiMapu(const QByteArray& cmap)
{
    // The best subtable: full Unicode (format 12), then the basic plane (format 4).
    qsizetype nejlepsi = -1;
    int poradi = 0;
    bool symbol = false;
    const uint16_t tabulek = U16(cmap, 2);
    for (uint16_t i = 0; i < tabulek; ++i) {
        const uint16_t platforma = U16(cmap, 4 + 8 * i);
        const uint16_t kodovani = U16(cmap, 6 + 8 * i);
        const qsizetype kde = U32(cmap, 8 + 8 * i);
        const uint16_t format = U16(cmap, kde);
        int hodnota = 0;
        if (format == 12 && (platforma == 0 || (platforma == 3 && kodovani == 10)))
            hodnota = 4;
        else if (format == 4 && (platforma == 0 || (platforma == 3 && kodovani == 1)))
            hodnota = 3;
        else if (format == 4 && platforma == 3 && kodovani == 0)
            hodnota = 1;
        if (hodnota > poradi) {
            poradi = hodnota;
            nejlepsi = kde;
            symbol = hodnota == 1;
        }
    }
    if (nejlepsi < 0)
        return;
    if (U16(cmap, nejlepsi) == 12) {
        const uint32_t skupin = U32(cmap, nejlepsi + 12);
        for (uint32_t i = 0; i < skupin && nejlepsi + 16 + 12 * qsizetype(i) + 12 <= cmap.size(); ++i) {
            const qsizetype kde = nejlepsi + 16 + 12 * qsizetype(i);
            const uint32_t od = U32(cmap, kde), az = U32(cmap, kde + 4), glyf = U32(cmap, kde + 8);
            for (uint32_t znak = od; znak <= az && znak <= 0x10FFFF && znak - od < 0x10000; ++znak)
                m_mapa.emplace(znak, glyf + (znak - od));
        }
        return;
    }
    const qsizetype segmentu = U16(cmap, nejlepsi + 6) / 2;
    const qsizetype konce = nejlepsi + 14;
    const qsizetype zacatky = konce + 2 * segmentu + 2;
    const qsizetype posuny = zacatky + 2 * segmentu;
    const qsizetype rozsahy = posuny + 2 * segmentu;
    for (qsizetype s = 0; s < segmentu; ++s) {
        const uint16_t od = U16(cmap, zacatky + 2 * s), az = U16(cmap, konce + 2 * s);
        const uint16_t posun = U16(cmap, posuny + 2 * s), rozsah = U16(cmap, rozsahy + 2 * s);
        for (uint32_t znak = od; znak <= az && znak != 0xFFFF; ++znak) {
            uint32_t glyf = 0;
            if (rozsah == 0) {
                glyf = (znak + posun) & 0xFFFF;
            } else {
                glyf = U16(cmap, rozsahy + 2 * s + rozsah + 2 * qsizetype(znak - od));
                if (glyf != 0)
                    glyf = (glyf + posun) & 0xFFFF;
            }
            if (glyf != 0) {
                m_mapa.emplace(znak, glyf);
                // Symbol fonts put their characters at U+F000 on; Latin text reaches them below.
                if (symbol && znak >= 0xF000 && znak <= 0xF0FF)
                    m_mapa.emplace(znak - 0xF000, glyf);
            }
        }
    }
}

uint32_t TPdfPismo::Glyf(char32_t znak) const
{
    const auto nalezeny = m_mapa.find(znak);
    return nalezeny == m_mapa.end() ? 0 : nalezeny->second;
}

void MapujGlyfy(const TPdfPismo& pismo, const QList<quint32>& glyfy, const QString& text,
                std::vector<bool>& videne, std::vector<std::pair<uint32_t, QString>>& mapa)
{
    // Most runs of a page hold glyphs mapped before: those cost one look each.
    const auto nove = [&](uint32_t glyf) { return glyf >= videne.size() || !videne[glyf]; };
    if (std::none_of(glyfy.begin(), glyfy.end(), nove))
        return;
    const auto pridej = [&](uint32_t glyf, QString kus) {
        if (!nove(glyf))
            return;
        if (!kus.isEmpty()) {
            if (glyf >= videne.size())
                videne.resize(std::max<size_t>(glyf + 1, 512), false);
            videne[glyf] = true;
        }
        mapa.emplace_back(glyf, std::move(kus));
    };
    const QList<uint> znaky = text.toUcs4();
    std::vector<uint32_t> znakGlyf(size_t(znaky.size()));
    for (qsizetype i = 0; i < znaky.size(); ++i)
        znakGlyf[size_t(i)] = pismo.Glyf(znaky[i]);
    const auto kusTextu = [&](qsizetype od, qsizetype az) {
        return QString::fromUcs4(reinterpret_cast<const char32_t*>(znaky.constData() + od), az - od);
    };
    const qsizetype pocet = znaky.size();
    qsizetype p = 0;
    for (qsizetype g = 0; g < glyfy.size(); ++g) {
        const uint32_t glyf = glyfy[g];
        if (p >= pocet) {
            // More glyphs than characters: drawn, but with no text of their own.
            pridej(glyf, QString());
            continue;
        }
        // A character the layout dropped (a control or zero-width one) is stepped over.
        qsizetype q = p;
        while (q < pocet && q < p + 3 && znakGlyf[size_t(q)] != glyf)
            ++q;
        if (q < pocet && znakGlyf[size_t(q)] == glyf) {
            pridej(glyf, kusTextu(q, q + 1));
            p = q + 1;
            continue;
        }
        // A ligature: the characters up to the one the next glyph stands for.
        qsizetype konec = pocet;
        if (g + 1 < glyfy.size())
            for (q = p + 1; q < pocet; ++q)
                if (znakGlyf[size_t(q)] == glyfy[g + 1]) {
                    konec = q;
                    break;
                }
        pridej(glyf, kusTextu(p, konec));
        p = konec;
    }
}

QByteArray ToUnicodeCMap(const std::vector<std::pair<uint32_t, QString>>& glyfy)
{
    QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    std::vector<const std::pair<uint32_t, QString>*> sTextem;
    for (const auto& glyf : glyfy)
        if (!glyf.second.isEmpty())
            sTextem.push_back(&glyf);
    for (size_t od = 0; od < sTextem.size(); od += 100) {
        const size_t az = std::min(sTextem.size(), od + 100);
        cmap += QByteArray::number(qulonglong(az - od)) + " beginbfchar\n";
        for (size_t i = od; i < az; ++i) {
            cmap += '<' + Hex16(sTextem[i]->first) + "> <";
            for (const QChar znak : sTextem[i]->second)
                cmap += Hex16(znak.unicode());
            cmap += ">\n";
        }
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return cmap;
}
