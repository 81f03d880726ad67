#include "ZarunTyp.h"

#include "storage/Deniky.h"

namespace {
QString T(const char* text)
{
    return QString::fromUtf8(text);
}

QStringList Seznam(std::initializer_list<const char*> texty)
{
    QStringList seznam;
    for (const char* text : texty)
        seznam.append(T(text));
    return seznam;
}

// Name, number, folder and favourites prefix come from the table of diaries.
void Zaklad(TZarunTyp& typ, int cislo)
{
    // The number is used directly as an index, so it must be a place that exists in the table;
    // VytvorTypy passes 0 to 3.
    const TPopisDeniku& denik = TabulkaDeniku()[size_t(cislo)];
    typ.nazev = denik.nazev;
    typ.cislo = cislo;
    typ.slozka = denik.SlozkaSLomitkem();
    // TOblibene puts this letter before the list name to form a section of the settings file, so
    // another letter would lead to another section.
    typ.prefixOblibenych = QString(denik.pismeno.toUpper());
}

std::array<TZarunTyp, 4> VytvorTypy()
{
    const QString obrazky = T("Obrázky:");
    const QString obrazek = T("Obrázek");

    TZarunTyp astralni;
    Zaklad(astralni, 0);
    astralni.popisekKategorie = T("Výsledek:");
    astralni.popiskySeznamu = {T("Použité metody:"), T("Výstupové jevy:"), T("Oblasti:"), T("Entity:")};
    astralni.popisekObrazku = obrazky;
    astralni.slova = {T("Metoda"), T("Výstupový jev"), T("Oblast"), T("Entita"), obrazek};
    astralni.kategorie = Seznam({"Nic", "Lehký trans", "Hluboký trans", "Vibrace", "Částečné opuštění",
                                 "Úplné opuštění", "Násilné opuštění", "Ostatní"});

    TZarunTyp bezny;
    Zaklad(bezny, 1);
    bezny.popisekKategorie = T("Kategorie:");
    bezny.popiskySeznamu = {T("Žánry:"), T("Osoby:"), T("Oblasti:"), T("Klíčová slova:")};
    bezny.popisekObrazku = obrazky;
    bezny.slova = {T("Žánr"), T("Osoba"), T("Oblast"), T("Kl. slovo"), obrazek};
    bezny.kategorie = Seznam({"Emoční zážitek", "Fyzický zážitek", "Náhoda", "Nehoda", "Ponaučení", "Setkání",
                              "Zázrak", "Ostatní"});

    TZarunTyp magicky;
    Zaklad(magicky, 2);
    magicky.popisekKategorie = T("Kategorie:");
    magicky.popiskySeznamu = {T("Žánry:"), T("Pomůcky:"), T("Cíle:"), T("Klíčové slova:")};
    magicky.popisekObrazku = obrazky;
    magicky.slova = {T("Žánr"), T("Pomůcka"), T("Cíl"), T("Kl. slovo"), obrazek};
    magicky.kategorie = Seznam(
        {"Věštění", "Rituál", "Kineze", "Meditace", "Léčení", "Práce s energií", "Channeling", "Ostatní"});

    TZarunTyp lunaret;
    Zaklad(lunaret, 3);
    lunaret.popisekKategorie = T("Lucidita:");
    lunaret.popiskySeznamu = {T("Žánry snu:"), T("Osoby ve snu:"), T("Oblasti ve snu:"), T("Klíčové slova:")};
    lunaret.popisekObrazku = obrazky;
    lunaret.slova = {T("Žánr"), T("Osoba"), T("Oblast"), T("Kl. slovo"), obrazek};
    lunaret.kategorie = Seznam({"Žádná", "Částečná", "Úplná", "Neznámá"});

    return {astralni, bezny, magicky, lunaret};
}
} // namespace

const std::array<TZarunTyp, 4>& ZarunTypy()
{
    // Built once, on the first call, so references handed out stay valid until the program ends.
    static const std::array<TZarunTyp, 4> typy = VytvorTypy();
    return typy;
}

int CisloTypu(const QString& nazev)
{
    // The comparison is exact, including case; an unknown name gives -1.
    for (const TZarunTyp& typ : ZarunTypy())
        if (typ.nazev == nazev)
            return typ.cislo;
    return -1;
}

const TZarunTyp& TypPodleNazvu(const QString& nazev)
{
    const int cislo = CisloTypu(nazev);
    // An unknown name falls back to the last type, lunaret, so callers always get a usable
    // reference.
    return ZarunTypy()[cislo < 0 ? 3 : cislo];
}
