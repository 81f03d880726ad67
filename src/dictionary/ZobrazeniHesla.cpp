/*
 * Builds the formatted text of one dictionary entry by appending paragraphs in reading order,
 * three for each meaning.
 */
#include "ZobrazeniHesla.h"

TDokument DokumentHesla(const RSnar& heslo)
{
    TDokument dokument;
    auto& o = dokument.odstavce;
    o.push_back(PrazdnyOdstavec(4));
    o.push_back(Odstavec(heslo.Nazev, 11, true, TZarovnani::Nastred));
    o.push_back(Odstavec(QString(75, QLatin1Char('_')), 5, false, TZarovnani::Nastred));
    o.push_back(PrazdnyOdstavec(8));
    // Pocet decides how many meanings are shown, not the list lengths. value(i) gives an empty
    // string past the end of a list, so a shorter list leaves a blank field.
    for (int i = 0; i < heslo.Pocet; ++i) {
        if (i > 0) {
            o.push_back(PrazdnyOdstavec(8));
            o.push_back(PrazdnyOdstavec(8));
        }
        o.push_back(
            Odstavec(QStringLiteral("  ") + heslo.Upresneni.value(i) + QStringLiteral(": "), 8, true));
        o.push_back(Odstavec(QStringLiteral("   -- ") + heslo.Vyznam.value(i), 8));
        TOdstavec zdroj = Odstavec(QStringLiteral("    ") + heslo.Zdroj.value(i), 7);
        for (TUsek& usek : zdroj.useky)
            usek.barva = kBarvaZdroje;
        o.push_back(std::move(zdroj));
    }
    return dokument;
}
