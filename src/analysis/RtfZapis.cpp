#include "RtfZapis.h"

#include "storage/Text1250.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {
constexpr int kTwipuNaBod = 20;
constexpr int kOdsazeniOdrazky = 360; // twips between the bullet and the text

// Unicode code unit → its Windows-1250 byte, 0 where that code page has none.
const std::array<unsigned char, 65536>& Tabulka1250()
{
    static const std::unique_ptr<std::array<unsigned char, 65536>> tabulka = [] {
        auto t = std::make_unique<std::array<unsigned char, 65536>>();
        t->fill(0);
        for (int bajt = 0x80; bajt < 0x100; ++bajt) {
            const QString znak = DekodujText1250(QByteArray(1, char(bajt)));
            if (znak.size() == 1 && znak[0] != QChar::ReplacementCharacter)
                (*t)[znak[0].unicode()] = static_cast<unsigned char>(bajt);
        }
        return t;
    }();
    return *tabulka;
}

// The longest form of one UTF-16 unit: "\u-32768\'xx".
constexpr qsizetype kNejdelsiZnak = 12;
// Room for the control words of one paragraph and of each run's group.
constexpr qsizetype kRidiciSlova = 96;
constexpr qsizetype kRidiciSlovaUseku = 24;

char* Zapis(char* cil, std::string_view text)
{
    return std::copy(text.begin(), text.end(), cil);
}

char* ZapisCislo(char* cil, int cislo)
{
    return std::to_chars(cil, cil + 12, cislo).ptr;
}

void PridejCislo(QByteArray& cil, int cislo)
{
    char cislice[12];
    cil.append(cislice, ZapisCislo(cislice, cislo) - cislice);
}

// Printable ASCII that stands for itself (the space needs a look at what came before).
constexpr std::array<bool, 128> kSamoSebou = [] {
    std::array<bool, 128> t{};
    for (int kod = 0x21; kod < 0x7F; ++kod)
        t[size_t(kod)] = kod != '\\' && kod != '{' && kod != '}';
    return t;
}();

// Writes `text` at `cil`, which has room for kNejdelsiZnak bytes a character; `predchozi` is the
// byte written just before it. Returns the end of what was written.
char* ZapisText(char* cil, QStringView text, char predchozi)
{
    static const char cislice[] = "0123456789abcdef";
    const auto& tabulka = Tabulka1250();
    const char16_t* znak = text.utf16();
    const char16_t* const konec = znak + text.size();
    qsizetype jednotlive = 0; // characters to take one by one before the next try of eight
    while (znak < konec) {
#ifdef __SSE2__
        // Eight characters that all stand for themselves (printable ASCII, no two spaces in a
        // row) are copied at once; most of a diary's text is such.
        if (jednotlive == 0 && konec - znak >= 8) {
            const __m128i osm = _mm_loadu_si128(reinterpret_cast<const __m128i*>(znak));
            const __m128i mezery = _mm_cmpeq_epi16(osm, _mm_set1_epi16(' '));
            const __m128i predMezerou =
                _mm_or_si128(_mm_slli_si128(mezery, 2), _mm_cvtsi32_si128(predchozi == ' ' ? 0xFFFF : 0));
            // Signed comparison: units from 0x8000 count as below 0x20.
            const __m128i jine =
                _mm_or_si128(_mm_or_si128(_mm_cmplt_epi16(osm, _mm_set1_epi16(0x20)),
                                          _mm_cmpgt_epi16(osm, _mm_set1_epi16(0x7E))),
                             _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(osm, _mm_set1_epi16('\\')),
                                                       _mm_cmpeq_epi16(osm, _mm_set1_epi16('{'))),
                                          _mm_or_si128(_mm_cmpeq_epi16(osm, _mm_set1_epi16('}')),
                                                       _mm_and_si128(mezery, predMezerou))));
            const int maska = _mm_movemask_epi8(jine);
            if (maska == 0) {
                _mm_storel_epi64(reinterpret_cast<__m128i*>(cil), _mm_packus_epi16(osm, osm));
                cil += 8;
                znak += 8;
                predchozi = cil[-1];
                continue;
            }
            jednotlive = __builtin_ctz(unsigned(maska)) / 2 + 1; // up to the first that is not
        }
#endif
        if (jednotlive > 0)
            --jednotlive;
        char16_t kod = *znak++;
        if (kod < 0x80 && kSamoSebou[kod]) {
            *cil++ = char(kod);
            predchozi = char(kod);
            continue;
        }
        // Control characters have no visible form and would confuse some readers.
        if ((kod < 0x20 && kod != u'\t' && kod != u'\n' && kod != u'\r') || kod == 0x7F)
            kod = u' ';
        if (kod == u'\\' || kod == u'{' || kod == u'}') {
            *cil++ = '\\';
            *cil++ = char(kod);
        } else if (kod == u'\t') {
            cil = Zapis(cil, "\\tab ");
        } else if (kod == u'\n' || kod == u'\r') {
            cil = Zapis(cil, "\\line ");
        } else if (kod == u' ' && predchozi == ' ') {
            // LibreOffice turns runs of spaces within one piece of text into other white
            // space; an empty group between them keeps every space a plain space.
            cil = Zapis(cil, "{} ");
        } else if (kod == u' ') {
            *cil++ = ' ';
        } else {
            // \uN takes a signed 16-bit number; a surrogate pair is written as its two halves.
            cil = ZapisCislo(Zapis(cil, "\\u"), int(static_cast<qint16>(kod)));
            const unsigned char nahrada = tabulka[kod];
            if (nahrada != 0) {
                cil = Zapis(cil, "\\'");
                *cil++ = cislice[nahrada >> 4];
                *cil++ = cislice[nahrada & 0xF];
            } else {
                *cil++ = '?';
            }
        }
        predchozi = cil[-1];
    }
    return cil;
}

// Room at the end of `cil` for `delka` more bytes: returns where they go. Konec() then cuts the
// array to what was written.
class TMistoNaKonci
{
public:
    TMistoNaKonci(QByteArray& cil, qsizetype delka) : m_cil(cil), m_zacatek(cil.size())
    {
        m_cil.resize(m_zacatek + delka);
    }
    char* Zacatek() { return m_cil.data() + m_zacatek; }
    char Predchozi() const { return m_zacatek > 0 ? m_cil[m_zacatek - 1] : '\0'; }
    void Konec(const char* konec) { m_cil.truncate(konec - m_cil.constData()); }

private:
    QByteArray& m_cil;
    qsizetype m_zacatek;
};

// A picture under the paragraph's text: a line break, then the PNG as hex digits, shown at its
// small size (twips: 15 a pixel of 1/96 inch).
void PridejObrazek(QByteArray& cil, const TObrazek& obrazek)
{
    constexpr int kTwipuNaPixel = 15;
    const auto [sirka, vyska] = obrazek.Zmensenina();
    cil += "\\line {\\pict\\pngblip\\picw";
    PridejCislo(cil, obrazek.sirka);
    cil += "\\pich";
    PridejCislo(cil, obrazek.vyska);
    cil += "\\picwgoal";
    PridejCislo(cil, sirka * kTwipuNaPixel);
    cil += "\\pichgoal";
    PridejCislo(cil, vyska * kTwipuNaPixel);
    cil += "\r\n";
    // Lines of 64 bytes, as RTF writers keep them.
    const QByteArray hex = obrazek.png.toHex();
    for (qsizetype od = 0; od < hex.size(); od += 128)
        cil.append(hex.constData() + od, std::min<qsizetype>(128, hex.size() - od)).append("\r\n");
    cil += '}';
}

} // namespace

void PridejRtfText(QByteArray& cil, QStringView text)
{
    TMistoNaKonci misto(cil, text.size() * kNejdelsiZnak);
    misto.Konec(ZapisText(misto.Zacatek(), text, misto.Predchozi()));
}

TRtfZapis::TRtfZapis() : m_telo(kMistoHlavicky, ' ') {}

int TRtfZapis::IndexBarvy(const TBarva& barva)
{
    auto it = std::find(m_barvy.begin(), m_barvy.end(), barva);
    if (it == m_barvy.end()) {
        m_barvy.push_back(barva);
        it = m_barvy.end() - 1;
    }
    // Index 0 of the colour table is the reader's default colour.
    return int(it - m_barvy.begin()) + 1;
}

void TRtfZapis::ZacniOdstavec(TZarovnani zarovnani, int velikost, bool odrazka, int odsazeniBodu)
{
    TMistoNaKonci misto(m_telo, kRidiciSlova);
    char* cil = Zapis(misto.Zacatek(), "\\pard\\plain");
    if (zarovnani == TZarovnani::Nastred)
        cil = Zapis(cil, "\\qc");
    const int odsazeni = odsazeniBodu * kTwipuNaBod;
    if (odrazka) {
        m_odrazky = true;
        cil = ZapisCislo(Zapis(cil, "\\ls1\\li"), kOdsazeniOdrazky);
        cil = ZapisCislo(Zapis(cil, "\\fi"), odsazeni - kOdsazeniOdrazky);
    } else if (odsazeni != 0) {
        cil = ZapisCislo(Zapis(cil, "\\fi"), odsazeni);
    }
    cil = ZapisCislo(Zapis(cil, "\\fs"), velikost * 2);
    *cil++ = ' ';
    if (odrazka)
        cil = Zapis(cil, "{\\listtext\\u8226\\'95\\tab}");
    misto.Konec(cil);
}

void TRtfZapis::ZacniUsek(bool tucne, const std::optional<TBarva>& barva)
{
    m_skupina = tucne || barva;
    if (!m_skupina)
        return;
    TMistoNaKonci misto(m_telo, kRidiciSlovaUseku);
    char* cil = misto.Zacatek();
    *cil++ = '{';
    if (tucne)
        cil = Zapis(cil, "\\b");
    if (barva)
        cil = ZapisCislo(Zapis(cil, "\\cf"), IndexBarvy(*barva));
    *cil++ = ' ';
    misto.Konec(cil);
}

void TRtfZapis::PridejText(QStringView text)
{
    PridejRtfText(m_telo, text);
}

void TRtfZapis::UkonciUsek()
{
    if (m_skupina)
        m_telo += '}';
    m_skupina = false;
}

void TRtfZapis::UkonciOdstavec(const TObrazek* obrazek)
{
    if (obrazek)
        PridejObrazek(m_telo, *obrazek);
    m_telo += "\\par\r\n";
}

void TRtfZapis::Pridej(const TOdstavec& odstavec)
{
    ZacniOdstavec(odstavec.zarovnani, odstavec.velikost, odstavec.odrazka, odstavec.odsazeni);
    for (const TUsek& usek : odstavec.useky) {
        ZacniUsek(usek.tucne, usek.barva);
        PridejText(usek.text);
        UkonciUsek();
    }
    UkonciOdstavec(odstavec.obrazek ? &*odstavec.obrazek : nullptr);
}

void TRtfZapis::Pridej(const TDokument& dokument)
{
    for (const TOdstavec& odstavec : dokument.odstavce)
        Pridej(odstavec);
}

QByteArray TRtfZapis::Dokonci()
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1029\\uc1\r\n"
                     "{\\fonttbl{\\f0\\fswiss\\fcharset238 Tahoma;}}\r\n";
    if (!m_barvy.empty()) {
        rtf += "{\\colortbl;";
        for (const TBarva& barva : m_barvy) {
            rtf += "\\red";
            PridejCislo(rtf, barva.r);
            rtf += "\\green";
            PridejCislo(rtf, barva.g);
            rtf += "\\blue";
            PridejCislo(rtf, barva.b);
            rtf += ';';
        }
        rtf += "}\r\n";
    }
    if (m_odrazky) {
        rtf += "{\\*\\listtable{\\list\\listtemplateid1\\listsimple"
               "{\\listlevel\\levelnfc23\\leveljc0\\levelfollow0\\levelstartat1\\levelindent0"
               "{\\leveltext\\'01\\u8226\\'95;}{\\levelnumbers;}\\fi-360\\li360}"
               "{\\listname ;}\\listid1}}\r\n"
               "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}\r\n";
    }
    rtf += "\\viewkind4\r\n";
    // The body of a whole diary runs to tens of megabytes: the header goes into the room kept
    // in front of it instead of into a second copy.
    QByteArray vysledek = std::move(m_telo);
    if (rtf.size() <= kMistoHlavicky) {
        const qsizetype zacatek = kMistoHlavicky - rtf.size();
        std::copy(rtf.cbegin(), rtf.cend(), vysledek.begin() + zacatek);
        vysledek.remove(0, zacatek);
    } else {
        vysledek.remove(0, kMistoHlavicky);
        vysledek.prepend(rtf);
    }
    vysledek += "}\r\n";
    m_telo = QByteArray(kMistoHlavicky, ' ');
    m_barvy.clear();
    m_odrazky = false;
    return vysledek;
}

QByteArray DoRtf(const TDokument& dokument)
{
    TRtfZapis zapis;
    zapis.Pridej(dokument);
    return zapis.Dokonci();
}
