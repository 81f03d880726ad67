/*
 * Writes one diary day as indented JSON straight into a byte array. PridejDenJakoJson writes the
 * frame of the day and calls Zaznam for each record, which walks the sorted key table from
 * KliceZaznamu and picks the writer by the kind of field. All helpers append to the same buffer,
 * so the order of calls is the order of the output. Zaznam and Klic indent their own first line,
 * while Text and Seznam continue the line that Klic began.
 */
#include "ZapisJson.h"

#include <algorithm>
#include <array>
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

// Appends `text` as a quoted string. For a"b the room is 2 + 6 * 3 = 20 bytes, of which 6 are
// used.
void Text(QByteArray& json, const QString& text)
{
    static constexpr char kHex[] = "0123456789abcdef";
    const QByteArray utf8 = text.toUtf8();
    // Written through a pointer into room for the longest escape of every byte ("\u00XX").
    const qsizetype zacatek = json.size();
    json.resize(zacatek + 2 + 6 * utf8.size());
    char* vystup = json.data() + zacatek;
    *vystup++ = '"';
    for (const char znak : utf8) {
        // Compared as unsigned: bytes of multi-byte UTF-8 characters are 0x80 or more and must
        // pass unchanged, but as a signed char they would look smaller than 0x20.
        const auto bajt = uchar(znak);
        if (bajt >= 0x20 && znak != '"' && znak != '\\') {
            *vystup++ = znak;
            continue;
        }
        *vystup++ = '\\';
        switch (znak) {
        case '"':
        case '\\':
            *vystup++ = znak;
            break;
        case '\b':
            *vystup++ = 'b';
            break;
        case '\f':
            *vystup++ = 'f';
            break;
        case '\n':
            *vystup++ = 'n';
            break;
        case '\r':
            *vystup++ = 'r';
            break;
        case '\t':
            *vystup++ = 't';
            break;
        default:
            *vystup++ = 'u';
            *vystup++ = '0';
            *vystup++ = '0';
            *vystup++ = kHex[bajt >> 4];
            *vystup++ = kHex[bajt & 0x0F];
        }
    }
    *vystup++ = '"';
    // Cuts off the unused room; without this, leftover bytes would follow the closing quote.
    json.truncate(vystup - json.constData());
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
        // Exactly one source applies to each key. The last branch reads `volitelne` without a
        // test, so a field that is neither a list nor has `cislo` must set it.
        if (!klic.pole) {
            Text(json, zaznam.nazev);
        } else if (klic.pole->JeSeznam()) {
            Seznam(json, uroven + 1, zaznam.*klic.pole->seznam);
        } else if (klic.pole->cislo) {
            json += QByteArray::number(zaznam.*klic.pole->cislo);
        } else {
            const std::optional<int>& cislo = zaznam.*klic.pole->volitelne;
            json += cislo ? QByteArray::number(*cislo) : QByteArray("null");
        }
        json += n + 1 < klice.size() ? ",\n" : "\n";
    }
    Odsad(json, uroven);
    json += '}';
}
} // namespace

// Writes no comma or line break after the closing brace; separating the days and the outer
// brackets are up to the caller.
void PridejDenJakoJson(QByteArray& json, const QString& kmen, const TDen& den)
{
    Odsad(json, 1);
    json += "{\n";
    // These three keys are written in sorted order by hand; a new one has to go in its
    // alphabetical place.
    Klic(json, 2, "datum");
    Text(json, kmen);
    json += ",\n";
    Klic(json, 2, "pocet");
    // Taken from the day as stored, not counted from the records below.
    json += QByteArray::number(den.pocet);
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
