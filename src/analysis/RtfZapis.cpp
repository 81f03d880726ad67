#include "RtfZapis.h"

#include "storage/Text1250.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>
#include <memory>
#include <string_view>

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

void PridejCislo(QByteArray& cil, int cislo)
{
    char cislice[12];
    const auto [konec, chyba] = std::to_chars(std::begin(cislice), std::end(cislice), cislo);
    cil.append(cislice, konec - cislice);
}

// Collects the bytes of one run before they go into the target in one piece: a whole diary's
// text is tens of millions of characters.
class TKusTextu
{
public:
    explicit TKusTextu(QByteArray& cil) : m_cil(cil), m_posledni(cil.isEmpty() ? '\0' : cil.back()) {}
    ~TKusTextu() { Vyprazdni(); }
    TKusTextu(const TKusTextu&) = delete;
    TKusTextu& operator=(const TKusTextu&) = delete;

    void Pridej(char znak)
    {
        if (m_delka == sizeof m_bajty)
            Vyprazdni();
        m_bajty[m_delka++] = znak;
        m_posledni = znak;
    }
    void Pridej(std::string_view text)
    {
        for (const char znak : text)
            Pridej(znak);
    }
    void PridejCislo(int cislo)
    {
        char cislice[12];
        const auto vysledek = std::to_chars(std::begin(cislice), std::end(cislice), cislo);
        Pridej(std::string_view(cislice, size_t(vysledek.ptr - cislice)));
    }
    char Posledni() const { return m_posledni; }

private:
    void Vyprazdni()
    {
        m_cil.append(m_bajty, m_delka);
        m_delka = 0;
    }

    QByteArray& m_cil;
    char m_bajty[512];
    qsizetype m_delka = 0;
    char m_posledni;
};

void PridejText(TKusTextu& kus, QStringView text)
{
    static const char cislice[] = "0123456789abcdef";
    const auto& tabulka = Tabulka1250();
    for (const QChar znak : text) {
        char16_t kod = znak.unicode();
        // Control characters have no visible form and would confuse some readers.
        if ((kod < 0x20 && kod != u'\t' && kod != u'\n' && kod != u'\r') || kod == 0x7F)
            kod = u' ';
        if (kod == u'\\' || kod == u'{' || kod == u'}') {
            kus.Pridej('\\');
            kus.Pridej(char(kod));
        } else if (kod == u'\t') {
            kus.Pridej("\\tab ");
        } else if (kod == u'\n' || kod == u'\r') {
            kus.Pridej("\\line ");
        } else if (kod == u' ' && kus.Posledni() == ' ') {
            // LibreOffice turns runs of spaces within one piece of text into other white
            // space; an empty group between them keeps every space a plain space.
            kus.Pridej("{} ");
        } else if (kod < 0x80) {
            kus.Pridej(char(kod));
        } else {
            // \uN takes a signed 16-bit number; a surrogate pair is written as its two halves.
            kus.Pridej("\\u");
            kus.PridejCislo(int(static_cast<qint16>(kod)));
            const unsigned char nahrada = tabulka[kod];
            if (nahrada != 0) {
                kus.Pridej("\\'");
                kus.Pridej(cislice[nahrada >> 4]);
                kus.Pridej(cislice[nahrada & 0xF]);
            } else {
                kus.Pridej('?');
            }
        }
    }
}

} // namespace

void PridejRtfText(QByteArray& cil, QStringView text)
{
    TKusTextu kus(cil);
    PridejText(kus, text);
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

void TRtfZapis::Pridej(const TOdstavec& odstavec)
{
    TKusTextu kus(m_telo);
    kus.Pridej("\\pard\\plain");
    if (odstavec.zarovnani == TZarovnani::Nastred)
        kus.Pridej("\\qc");
    const int odsazeni = odstavec.odsazeni * kTwipuNaBod;
    if (odstavec.odrazka) {
        m_odrazky = true;
        kus.Pridej("\\ls1\\li");
        kus.PridejCislo(kOdsazeniOdrazky);
        kus.Pridej("\\fi");
        kus.PridejCislo(odsazeni - kOdsazeniOdrazky);
    } else if (odsazeni != 0) {
        kus.Pridej("\\fi");
        kus.PridejCislo(odsazeni);
    }
    kus.Pridej("\\fs");
    kus.PridejCislo(odstavec.velikost * 2);
    kus.Pridej(' ');
    if (odstavec.odrazka)
        kus.Pridej("{\\listtext\\u8226\\'95\\tab}");
    for (const TUsek& usek : odstavec.useky) {
        const bool skupina = usek.tucne || usek.barva;
        if (skupina) {
            kus.Pridej('{');
            if (usek.tucne)
                kus.Pridej("\\b");
            if (usek.barva) {
                kus.Pridej("\\cf");
                kus.PridejCislo(IndexBarvy(*usek.barva));
            }
            kus.Pridej(' ');
        }
        PridejText(kus, usek.text);
        if (skupina)
            kus.Pridej('}');
    }
    kus.Pridej("\\par\r\n");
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
