#include "ZarunTyp.h"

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

std::array<TZarunTyp, 4> VytvorTypy()
{
    const QStringList beznaStranky = Seznam({"TabPsani", "TabCteni", "TabExport", "TabStatistiky"});
    const QString obrazky = T("Obrázky:");
    const QString obrazek = T("Obrázek");

    TZarunTyp astralni;
    astralni.nazev = T("Astrální deník");
    astralni.cislo = 0;
    astralni.nazevPolozkyMenu = T("mnAstralni");
    astralni.slozka = T("azarun/");
    astralni.prefixOblibenych = T("A");
    astralni.popisekKategorie = T("Výsledek:");
    astralni.popiskySeznamu = {T("Použité metody:"), T("Výstupové jevy:"), T("Oblasti:"), T("Entity:")};
    astralni.popisekObrazku = obrazky;
    astralni.slova = {T("Metoda"), T("Výstupový jev"), T("Oblast"), T("Entita"), obrazek};
    astralni.kategorie = Seznam({"Nic", "Lehký trans", "Hluboký trans", "Vibrace", "Částečné opuštění",
                                 "Úplné opuštění", "Násilné opuštění", "Ostatní"});
    astralni.viditelneStranky = beznaStranky;

    TZarunTyp bezny;
    bezny.nazev = T("Běžný deník");
    bezny.cislo = 1;
    bezny.nazevPolozkyMenu = T("mnBezny");
    bezny.slozka = T("bzarun/");
    bezny.prefixOblibenych = T("B");
    bezny.popisekKategorie = T("Kategorie:");
    bezny.popiskySeznamu = {T("Žánry:"), T("Osoby:"), T("Oblasti:"), T("Klíčová slova:")};
    bezny.popisekObrazku = obrazky;
    bezny.slova = {T("Žánr"), T("Osoba"), T("Oblast"), T("Kl. slovo"), obrazek};
    bezny.kategorie = Seznam({"Emoční zážitek", "Fyzický zážitek", "Náhoda", "Nehoda", "Ponaučení", "Setkání",
                              "Zázrak", "Ostatní"});
    bezny.viditelneStranky = beznaStranky;

    TZarunTyp magicky;
    magicky.nazev = T("Magický deník");
    magicky.cislo = 2;
    magicky.nazevPolozkyMenu = T("mnMagicky");
    magicky.slozka = T("mzarun/");
    magicky.prefixOblibenych = T("M");
    magicky.popisekKategorie = T("Kategorie:");
    magicky.popiskySeznamu = {T("Žánry:"), T("Pomůcky:"), T("Cíle:"), T("Klíčové slova:")};
    magicky.popisekObrazku = obrazky;
    magicky.slova = {T("Žánr"), T("Pomůcka"), T("Cíl"), T("Kl. slovo"), obrazek};
    magicky.kategorie = Seznam(
        {"Věštění", "Rituál", "Kineze", "Meditace", "Léčení", "Práce s energií", "Channeling", "Ostatní"});
    magicky.viditelneStranky = beznaStranky;

    TZarunTyp lunaret;
    lunaret.nazev = T("Lunaret");
    lunaret.cislo = 3;
    lunaret.nazevPolozkyMenu = T("mnLunaret");
    lunaret.slozka = T("szarun/");
    lunaret.prefixOblibenych = T("S");
    lunaret.popisekKategorie = T("Lucidita:");
    lunaret.popiskySeznamu = {T("Žánry snu:"), T("Osoby ve snu:"), T("Oblasti ve snu:"), T("Klíčové slova:")};
    lunaret.popisekObrazku = obrazky;
    lunaret.slova = {T("Žánr"), T("Osoba"), T("Oblast"), T("Kl. slovo"), obrazek};
    lunaret.kategorie = Seznam({"Žádná", "Částečná", "Úplná", "Neznámá"});
    lunaret.viditelneStranky = Seznam(
        {"TabPsani", "TabCteni", "TabVyhledavani", "TabStatistiky", "TabGrafy", "TabSnar", "TabExport"});

    return {astralni, bezny, magicky, lunaret};
}
} // namespace

const std::array<TZarunTyp, 4>& ZarunTypy()
{
    static const std::array<TZarunTyp, 4> typy = VytvorTypy();
    return typy;
}

int CisloTypu(const QString& nazev)
{
    for (const TZarunTyp& typ : ZarunTypy())
        if (typ.nazev == nazev)
            return typ.cislo;
    return -1;
}

const TZarunTyp& TypPodleNazvu(const QString& nazev)
{
    const int cislo = CisloTypu(nazev);
    return ZarunTypy()[cislo < 0 ? 3 : cislo];
}
