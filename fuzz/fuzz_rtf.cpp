// The RTF writer with any text: the bytes build a document (paragraph settings, runs of UTF-16
// code units, bold and colour), the writer turns it into RTF, and a small reader written here
// checks what the writer promises: only 7-bit ASCII, balanced groups, and every character of
// the text escaped so that it reads back as itself (control characters as spaces, line ends
// as line breaks).
#include "Fuzz.h"

#include "analysis/RtfZapis.h"

#include <QStringList>

namespace {

class TVstup
{
public:
    TVstup(const uint8_t* data, size_t velikost) : m_data(data), m_velikost(velikost) {}
    bool Konec() const { return m_pozice >= m_velikost; }
    uint8_t Bajt() { return Konec() ? 0 : m_data[m_pozice++]; }
    char16_t Znak() { return char16_t(Bajt() | (Bajt() << 8)); }

private:
    const uint8_t* m_data;
    size_t m_velikost;
    size_t m_pozice = 0;
};

TDokument Dokument(TVstup& vstup)
{
    TDokument dokument;
    while (!vstup.Konec() && dokument.odstavce.size() < 64) {
        TOdstavec odstavec;
        const uint8_t volby = vstup.Bajt();
        odstavec.zarovnani = volby & 1 ? TZarovnani::Nastred : TZarovnani::Vlevo;
        odstavec.odrazka = volby & 2;
        odstavec.velikost = 1 + (vstup.Bajt() & 0x7F);
        odstavec.odsazeni = int(int8_t(vstup.Bajt()));
        const int useku = volby >> 5;
        for (int u = 0; u < useku && !vstup.Konec(); ++u) {
            TUsek usek;
            const uint8_t format = vstup.Bajt();
            usek.tucne = format & 1;
            if (format & 2)
                usek.barva = TBarva{vstup.Bajt(), vstup.Bajt(), vstup.Bajt()};
            const int delka = vstup.Bajt();
            for (int z = 0; z < delka && !vstup.Konec(); ++z)
                usek.text += QChar(vstup.Znak());
            odstavec.useky.push_back(std::move(usek));
        }
        dokument.odstavce.push_back(std::move(odstavec));
    }
    return dokument;
}

// What a reader must see of a paragraph's text.
QString Ocekavany(const TOdstavec& odstavec)
{
    QString text;
    for (const TUsek& usek : odstavec.useky)
        for (QChar znak : usek.text) {
            const char16_t kod = znak.unicode();
            if (kod == u'\n' || kod == u'\r')
                znak = QLatin1Char('\n');
            else if ((kod < 0x20 && kod != u'\t') || kod == 0x7F)
                znak = QLatin1Char(' ');
            text += znak;
        }
    return text;
}

bool JePismeno(char znak)
{
    return (znak >= 'a' && znak <= 'z') || (znak >= 'A' && znak <= 'Z');
}

bool JeCislice(char znak)
{
    return znak >= '0' && znak <= '9';
}

// The text of each paragraph of the body as an RTF reader sees it: groups of a destination
// (\listtext, \*) are skipped, \uN counts one fallback character (\uc1), \tab and \line are
// their characters, \par ends a paragraph. Aborts on anything malformed.
QStringList PrectiTelo(const QByteArray& rtf, qsizetype pozice)
{
    QStringList odstavce;
    QString text;
    int hloubka = 1;   // inside the document's group
    int preskocit = 0; // depth of a destination group being skipped, 0 when none
    const qsizetype konec = rtf.size();
    const auto pridej = [&](QChar znak) {
        if (preskocit == 0)
            text += znak;
    };
    while (pozice < konec) {
        const char znak = rtf[pozice++];
        if (znak == '{') {
            ++hloubka;
            if (preskocit == 0 && pozice < konec && rtf[pozice] == '\\') {
                const qsizetype zacatek = pozice + 1;
                if (rtf.mid(zacatek, 8) == "listtext" || rtf.mid(zacatek, 1) == "*")
                    preskocit = hloubka;
            }
        } else if (znak == '}') {
            if (hloubka == preskocit)
                preskocit = 0;
            --hloubka;
            FUZZ_OVER(hloubka >= 0);
            if (hloubka == 0) {
                FUZZ_OVER(rtf.mid(pozice) == "\r\n");
                FUZZ_OVER(text.isEmpty());
                return odstavce;
            }
        } else if (znak == '\r' || znak == '\n') {
            // line ends of the file are no text
        } else if (znak != '\\') {
            pridej(QLatin1Char(znak));
        } else {
            FUZZ_OVER(pozice < konec);
            const char dalsi = rtf[pozice];
            if (dalsi == '\\' || dalsi == '{' || dalsi == '}') {
                pridej(QLatin1Char(dalsi));
                ++pozice;
                continue;
            }
            FUZZ_OVER(JePismeno(dalsi));
            QByteArray slovo;
            while (pozice < konec && JePismeno(rtf[pozice]))
                slovo += rtf[pozice++];
            QByteArray cislo;
            if (pozice < konec && rtf[pozice] == '-')
                cislo += rtf[pozice++];
            while (pozice < konec && JeCislice(rtf[pozice]))
                cislo += rtf[pozice++];
            if (pozice < konec && rtf[pozice] == ' ')
                ++pozice;
            if (slovo == "u") {
                bool ok = false;
                const int kod = cislo.toInt(&ok);
                FUZZ_OVER(ok && kod >= -32768 && kod <= 32767);
                pridej(QChar(char16_t(kod)));
                // The fallback: \'hh or one character.
                FUZZ_OVER(pozice < konec);
                if (rtf[pozice] == '\\') {
                    FUZZ_OVER(rtf.mid(pozice, 2) == "\\'" && pozice + 4 <= konec);
                    pozice += 4;
                } else {
                    ++pozice;
                }
            } else if (slovo == "tab") {
                pridej(QLatin1Char('\t'));
            } else if (slovo == "line") {
                pridej(QLatin1Char('\n'));
            } else if (slovo == "par") {
                FUZZ_OVER(preskocit == 0 && hloubka == 1);
                odstavce.append(text);
                text.clear();
            }
        }
    }
    FUZZ_OVER(!"the document's group is not closed");
    return odstavce;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t velikost)
{
    TVstup vstup(data, velikost);
    const TDokument dokument = Dokument(vstup);
    const QByteArray rtf = DoRtf(dokument);

    for (const char bajt : rtf)
        FUZZ_OVER(static_cast<unsigned char>(bajt) < 0x80);
    // Groups balanced, escapes aside.
    int hloubka = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        if (rtf[i] == '{')
            ++hloubka;
        else if (rtf[i] == '}')
            FUZZ_OVER(--hloubka >= 0 && (hloubka > 0 || i + 3 == rtf.size()));
    }
    FUZZ_OVER(hloubka == 0);

    FUZZ_OVER(rtf.startsWith("{\\rtf1"));
    const qsizetype telo = rtf.indexOf("\\viewkind4\r\n");
    FUZZ_OVER(telo > 0);
    const QStringList odstavce = PrectiTelo(rtf, telo + 12);
    FUZZ_OVER(odstavce.size() == qsizetype(dokument.odstavce.size()));
    for (size_t i = 0; i < dokument.odstavce.size(); ++i)
        FUZZ_OVER(odstavce[qsizetype(i)] == Ocekavany(dokument.odstavce[i]));
    return 0;
}
