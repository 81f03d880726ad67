#include "ZapisJson.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

namespace {
// Keys of an experience in the order QJsonObject keeps them.
struct TKlicJson
{
    // Klic writes this without escaping, so it must not contain quotes, backslashes or control
    // characters.
    QByteArray nazev;
    const TPoleZaznamu* pole = nullptr; // the list or number it writes; null: the name
};

// The table is built on the first call and then reused for every record. It keeps pointers to the
// elements of PoleZaznamu(), which therefore have to outlive it.
const std::vector<TKlicJson>& KliceZaznamu()
{
    static const std::vector<TKlicJson> klice = [] {
        std::vector<TKlicJson> vysledek = {{"nazev", nullptr}};
        for (const TPoleZaznamu& pole : PoleZaznamu()) {
            // The numeric field gets a fixed key; the others use their own key in lower case.
            const QByteArray nazev =
                pole.druh == TDruhPole::Cislo ? QByteArray("kategorie") : pole.klic.toLower().toLatin1();
            vysledek.push_back({nazev, &pole});
        }
        // Sorting comes after the renaming, because the place in the output depends on the final
        // key.
        std::sort(vysledek.begin(), vysledek.end(),
                  [](const TKlicJson& a, const TKlicJson& b) { return a.nazev < b.nazev; });
        return vysledek;
    }();
    return klice;
}

void Odsad(QByteArray& json, int uroven)
{
    json.append(4 * uroven, ' ');
}

// The escape of a control character or of the two characters that JSON strings escape.
char* Escape(char* vystup, char16_t znak)
{
    static constexpr char kHex[] = "0123456789abcdef";
    *vystup++ = '\\';
    switch (znak) {
    case u'"':
    case u'\\':
        *vystup++ = char(znak);
        break;
    case u'\b':
        *vystup++ = 'b';
        break;
    case u'\f':
        *vystup++ = 'f';
        break;
    case u'\n':
        *vystup++ = 'n';
        break;
    case u'\r':
        *vystup++ = 'r';
        break;
    case u'\t':
        *vystup++ = 't';
        break;
    default:
        *vystup++ = 'u';
        *vystup++ = '0';
        *vystup++ = '0';
        *vystup++ = kHex[znak >> 4];
        *vystup++ = kHex[znak & 0x0F];
    }
    return vystup;
}

// Straight from UTF-16 into escaped UTF-8 in one pass; texts read from day files never hold
// surrogates, and one that does goes through Qt's conversion.
void Text(QByteArray& json, const QString& text)
{
    if (std::any_of(text.cbegin(), text.cend(), [](QChar z) { return z.isSurrogate(); })) {
        const QByteArray utf8 = text.toUtf8();
        const qsizetype zacatek = json.size();
        json.resize(zacatek + 2 + 6 * utf8.size());
        char* vystup = json.data() + zacatek;
        *vystup++ = '"';
        for (const char znak : utf8)
            vystup = uchar(znak) >= 0x20 && znak != '"' && znak != '\\'
                         ? (*vystup = znak, vystup + 1)
                         : Escape(vystup, char16_t(uchar(znak)));
        *vystup++ = '"';
        json.truncate(vystup - json.constData());
        return;
    }
    // Room for the longest form of every character: "\u00XX" or three bytes of UTF-8.
    const qsizetype zacatek = json.size();
    json.resize(zacatek + 2 + 6 * text.size());
    char* vystup = json.data() + zacatek;
    *vystup++ = '"';
    for (const QChar z : text) {
        const char16_t znak = z.unicode();
        if (znak < 0x80) {
            if (znak >= 0x20 && znak != u'"' && znak != u'\\')
                *vystup++ = char(znak);
            else
                vystup = Escape(vystup, znak);
        } else if (znak < 0x800) {
            *vystup++ = char(0xC0 | (znak >> 6));
            *vystup++ = char(0x80 | (znak & 0x3F));
        } else {
            *vystup++ = char(0xE0 | (znak >> 12));
            *vystup++ = char(0x80 | ((znak >> 6) & 0x3F));
            *vystup++ = char(0x80 | (znak & 0x3F));
        }
    }
    *vystup++ = '"';
    json.truncate(vystup - json.constData());
}

void Cislo(QByteArray& json, int cislo)
{
    char cislice[12];
    json.append(cislice, std::to_chars(cislice, cislice + sizeof cislice, cislo).ptr - cislice);
}

void Klic(QByteArray& json, int uroven, const QByteArray& nazev)
{
    Odsad(json, uroven);
    json += '"';
    json += nazev;
    json += "\": ";
}

// An empty list still takes two lines, the bracket and the indented closing bracket, as the
// indented Qt format does.
void Seznam(QByteArray& json, int uroven, const QStringList& polozky)
{
    json += "[\n";
    for (qsizetype n = 0; n < polozky.size(); ++n) {
        Odsad(json, uroven + 1);
        Text(json, polozky[n]);
        // The last item gets no comma, which JSON does not allow there.
        json += n + 1 < polozky.size() ? ",\n" : "\n";
    }
    Odsad(json, uroven);
    json += ']';
}

void Zaznam(QByteArray& json, int uroven, const TZaznam& zaznam)
{
    Odsad(json, uroven);
    json += "{\n";
    const std::vector<TKlicJson>& klice = KliceZaznamu();
    for (size_t n = 0; n < klice.size(); ++n) {
        const TKlicJson& klic = klice[n];
        Klic(json, uroven + 1, klic.nazev);
        if (!klic.pole) {
            Text(json, zaznam.nazev);
        } else if (klic.pole->JeSeznam()) {
            Seznam(json, uroven + 1, zaznam.*klic.pole->seznam);
        } else if (klic.pole->cislo) {
            Cislo(json, zaznam.*klic.pole->cislo);
        } else {
            const std::optional<int>& cislo = zaznam.*klic.pole->volitelne;
            if (cislo)
                Cislo(json, *cislo);
            else
                json += "null";
        }
        json += n + 1 < klice.size() ? ",\n" : "\n";
    }
    Odsad(json, uroven);
    json += '}';
}
} // namespace

void PridejDenJakoJson(QByteArray& json, const QString& kmen, const TDen& den)
{
    Odsad(json, 1);
    json += "{\n";
    Klic(json, 2, "datum");
    Text(json, kmen);
    json += ",\n";
    Klic(json, 2, "pocet");
    Cislo(json, den.pocet);
    json += ",\n";
    Klic(json, 2, "zazitky");
    json += "[\n";
    for (size_t n = 0; n < den.zaznamy.size(); ++n) {
        Zaznam(json, 3, den.zaznamy[n]);
        json += n + 1 < den.zaznamy.size() ? ",\n" : "\n";
    }
    Odsad(json, 2);
    json += "]\n";
    Odsad(json, 1);
    json += '}';
}
