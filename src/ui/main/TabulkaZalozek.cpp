#include "ui/main/TabulkaZalozek.h"

#include "storage/Relace.h"
#include "ui/charts/ZalozkaGrafy.h"
#include "ui/dictionary/ZalozkaSnar.h"
#include "ui/export/ZalozkaExport.h"
#include "ui/reading/ZalozkaCteni.h"
#include "ui/search/ZalozkaHledani.h"
#include "ui/settings/StrankaNastaveni.h"
#include "ui/stats/ZalozkaStatistiky.h"
#include "ui/writing/ZalozkaPsani.h"
#include "writing/ZarunTyp.h"

namespace {

// Every diary type shows writing, reading, statistics and export; the dream diary shows every tab.
const QList<int> kVsechnyTypy = {0, 1, 2, 3};
const QList<int> kSnovyDenik = {3};

std::vector<TRadekZalozky> VytvorTabulku()
{
    return {
        {TZalozka::Psani, QStringLiteral("TabPsani"), QStringLiteral("Psaní "), kVsechnyTypy,
         [](TProstrediZalozky& p, QWidget* rodic) { return new TZalozkaPsani(p, rodic); }},
        {TZalozka::Cteni, QStringLiteral("TabCteni"), QStringLiteral("Čtení"), kVsechnyTypy,
         [](TProstrediZalozky& p, QWidget* rodic) { return new TZalozkaCteni(p, rodic); }},
        {TZalozka::Hledani, QStringLiteral("TabVyhledavani"), QStringLiteral("Hledání "), kSnovyDenik,
         [](TProstrediZalozky& p, QWidget* rodic) { return new TZalozkaHledani(p, rodic); }},
        {TZalozka::Statistiky, QStringLiteral("TabStatistiky"), QStringLiteral("Statistika "), kVsechnyTypy,
         [](TProstrediZalozky& p, QWidget* rodic) { return new TZalozkaStatistiky(p.sezeni, rodic); }},
        {TZalozka::Grafy, QStringLiteral("TabGrafy"), QStringLiteral("Grafy "), kSnovyDenik,
         [](TProstrediZalozky& p, QWidget* rodic) { return new TZalozkaGrafy(p, rodic); }},
        {TZalozka::Snar, QStringLiteral("TabSnar"), QStringLiteral("Snář "), kSnovyDenik,
         [](TProstrediZalozky& p, QWidget* rodic) { return new TZalozkaSnar(p, rodic); }},
        {TZalozka::Export, QStringLiteral("TabExport"), QStringLiteral("Export "), kVsechnyTypy,
         [](TProstrediZalozky& p, QWidget* rodic) { return new TZalozkaExport(p, rodic); }},
        // Reached through the menu only.
        {TZalozka::Nastaveni,
         QStringLiteral("TabNastaveni"),
         QStringLiteral("Nastavení"),
         {},
         [](TProstrediZalozky& p, QWidget* rodic) { return new TStrankaNastaveni(p, rodic); }},
    };
}

} // namespace

const std::vector<TRadekZalozky>& TabulkaZalozek()
{
    // The local static is built on the first call and lasts until the program ends, so the
    // returned reference stays valid.
    static const std::vector<TRadekZalozky> tabulka = VytvorTabulku();
    return tabulka;
}

bool ZalozkaViditelna(TZalozka zalozka, const TZarunTyp& typ)
{
    for (const TRadekZalozky& radek : TabulkaZalozek())
        if (radek.id == zalozka)
            return radek.typyDeniku.contains(typ.cislo);
    return false;
}
