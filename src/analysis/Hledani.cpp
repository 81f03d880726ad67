#include "Hledani.h"

#include "CtenarDeniku.h"

#include "storage/IniSoubor.h"

#include <string>
#include <vector>

namespace {
// The key searched by each place after the name (place 0).
constexpr TKlicZazitku kKliceMist[kPocetMistHledani] = {
    TKlicZazitku::Lucidita, // unused: place 0 is the name
    TKlicZazitku::Zanry,    TKlicZazitku::Osoby, TKlicZazitku::Oblasti,
    TKlicZazitku::Klicove,  TKlicZazitku::Obsah, TKlicZazitku::Obrazky,
};
// The upper case of every UTF-16 code unit whose Unicode upper case is one code unit; 0 for the
// others (ß becomes SS, surrogates belong to pairs). Built once, so a text can be upper-cased
// char by char into a reused buffer instead of a new string per value.
const std::vector<char16_t>& JednoducheVelke()
{
    static const std::vector<char16_t> tabulka = [] {
        std::vector<char16_t> velke(0x10000, 0);
        for (char32_t znak = 0; znak < 0x10000; ++znak) {
            // Skipped surrogates keep their 0, which sends a text containing them to the full
            // conversion.
            if (QChar::isSurrogate(znak))
                continue;
            const QString velky = QString(QChar(char16_t(znak))).toUpper();
            if (velky.size() == 1)
                velke[znak] = velky.front().unicode();
        }
        velke[0] = 0xFFFF; // a zero in the text never matches the trimmed, non-empty search text
        return velke;
    }();
    return tabulka;
}

// Whether `text`, turned to upper case by the Unicode rules, contains `hledanyVelky` (already in
// upper case).
bool ObsahujeVelkymi(const QString& text, const QString& hledanyVelky, std::u16string& buffer)
{
    const std::vector<char16_t>& velke = JednoducheVelke();
    // The buffer belongs to the caller and is used again for the next value, which saves an
    // allocation for most texts.
    buffer.resize(size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t velky = velke[text[i].unicode()];
        // One such character changes the length or needs its pair, so the whole text is converted
        // by Qt instead: "Straße" becomes "STRASSE" and is found by "SS".
        if (velky == 0)
            return text.toUpper().contains(hledanyVelky);
        buffer[size_t(i)] = velky;
    }
    return QStringView(buffer).contains(hledanyVelky);
}
} // namespace

const QString kPopisekVysledkuHledani = QStringLiteral(" Výsledky hledání ");

const QStringList& MistaHledani()
{
    static const QStringList mista =
        TextyUtf8({"Název snu", "Žánry", "Osoby", "Oblasti", "Klíčové slova", "Obsah snu", "Obrázky"});
    return mista;
}

const QStringList& ZnackyHledani()
{
    static const QStringList znacky =
        TextyUtf8({"nazev", "zanry", "osoby", "oblasti", "klicove", "obsah", "obrazky"});
    return znacky;
}

const QStringList& PolozkyLucidity()
{
    static const QStringList polozky = TextyUtf8({"Nezvolená", "Žádná", "Částečná", "Úplná", "Neznámá"});
    return polozky;
}

QString NazevLucidity(int kod)
{
    // Codes start at -1 and list positions at 0: -1 gives "Nezvolená", 0 gives "Žádná". A code
    // outside the list gives an empty string, which GrafPolozek uses to skip it.
    return kod >= -1 && kod < kPocetPolozekLucidity - 1 ? PolozkyLucidity()[kod + 1] : QString();
}

const QStringList& ZahlaviHledani()
{
    static const QStringList zahlavi = TextyUtf8({"Datum", "Název zážitku", "Lucidita", "Nalezeno v"});
    return zahlavi;
}

// Ticks all places and all lucidities; the remaining settings keep their defaults.
TZadaniHledani TZadaniHledani::Vse(const QString& text)
{
    TZadaniHledani zadani;
    zadani.text = text;
    zadani.kde.fill(true);
    zadani.lucidita.fill(true);
    return zadani;
}

QString TVysledekHledani::Popisek() const
{
    return QStringLiteral(" Výsledky hledání (nalezeno: %1)").arg(radky.size());
}

TVysledekHledani Hledej(const TCtenarDeniku& ctenar, const TZadaniHledani& zadani)
{
    TVysledekHledani vysledek;
    vysledek.hledanyText = Orizni(zadani.text);
    if (vysledek.hledanyText.isEmpty()) {
        vysledek.chyba =
            THlaseni{TDruhHlaseni::Odmitnuto, QStringLiteral("Napište co/kde chcete hledat!"), {}};
        return vysledek;
    }
    vysledek.zahlavi = true;
    const bool nejakeMisto = std::find(zadani.kde.begin(), zadani.kde.end(), true) != zadani.kde.end();
    const bool nejakaLucidita =
        std::find(zadani.lucidita.begin(), zadani.lucidita.end(), true) != zadani.lucidita.end();
    if (!nejakeMisto || !nejakaLucidita)
        return vysledek;

    const bool velikost = zadani.rozlisovatVelikost;
    const QString hledany = velikost ? vysledek.hledanyText : vysledek.hledanyText.toUpper();
    std::u16string buffer;
    auto obsahuje = [&](const QString& kde) {
        if (kde.isEmpty())
            return false;
        return velikost ? kde.contains(hledany) : ObsahujeVelkymi(kde, hledany, buffer);
    };
    auto vObdobi = [&](const TSouborDne& soubor) {
        return !zadani.obdobi ||
               (soubor.datum >= zadani.obdobi->first && soubor.datum <= zadani.obdobi->second);
    };

    const QStringList& znacky = ZnackyHledani();
    TPredem predem;
    predem.nazvy = zadani.kde[0];
    predem.klice.push_back(TKlicZazitku::Lucidita);
    for (int misto = 1; misto < kPocetMistHledani; ++misto)
        if (zadani.kde[size_t(misto)])
            predem.klice.push_back(kKliceMist[misto]);
    ctenar.Projdi(
        [&](const TDenDeniku& den) {
            for (const TZazitekDeniku& zazitek : den.Zazitky()) {
                // Lucidity first: it is one short value and rules most experiences out cheaply.
                const int kod = zazitek.Lucidita();
                if (kod < -1 || kod >= kPocetPolozekLucidity - 1 || !zadani.lucidita[size_t(kod + 1)])
                    continue;
                QString nalezeno;
                for (int misto = 0; misto < kPocetMistHledani; ++misto) {
                    if (!zadani.kde[size_t(misto)])
                        continue;
                    const bool shoda =
                        misto == 0 ? obsahuje(zazitek.Nazev()) : obsahuje(zazitek.Hodnota(kKliceMist[misto]));
                    if (!shoda)
                        continue;
                    if (!nalezeno.isEmpty())
                        nalezeno += QLatin1Char('+');
                    nalezeno += znacky[misto];
                }
                if (!nalezeno.isEmpty())
                    vysledek.radky.push_back(
                        {den.Kmen(), den.Zobrazeni(), zazitek.Nazev(), NazevLucidity(kod), nalezeno});
            }
        },
        vObdobi, predem);
    return vysledek;
}

std::optional<THlaseni> OverVyberHledani(int aktualniRadek, int pocetRadku)
{
    if (aktualniRadek >= 1 && aktualniRadek <= pocetRadku)
        return std::nullopt;
    return THlaseni{TDruhHlaseni::Odmitnuto, QStringLiteral("Není vybrána žádná položka!"), {}};
}
