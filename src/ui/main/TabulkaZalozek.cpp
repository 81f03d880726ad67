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

namespace {

std::vector<TRadekZalozky> VytvorTabulku()
{
    return {
        {TZalozka::Psani, QStringLiteral("TabPsani"), QStringLiteral("Psaní "),
         [](TProstrediZalozky& p, QWidget* rodic) { return new TZalozkaPsani(p.sezeni, rodic); }},
        {TZalozka::Cteni, QStringLiteral("TabCteni"), QStringLiteral("Čtení"),
         [](TProstrediZalozky& p, QWidget* rodic) { return new TZalozkaCteni(p, rodic); }},
        {TZalozka::Hledani, QStringLiteral("TabVyhledavani"), QStringLiteral("Hledání "),
         [](TProstrediZalozky& p, QWidget* rodic) { return new TZalozkaHledani(p, rodic); }},
        {TZalozka::Statistiky, QStringLiteral("TabStatistiky"), QStringLiteral("Statistika "),
         [](TProstrediZalozky& p, QWidget* rodic) { return new TZalozkaStatistiky(p.sezeni, rodic); }},
        {TZalozka::Grafy, QStringLiteral("TabGrafy"), QStringLiteral("Grafy "),
         [](TProstrediZalozky& p, QWidget* rodic) { return new TZalozkaGrafy(p, rodic); }},
        {TZalozka::Snar, QStringLiteral("TabSnar"), QStringLiteral("Snář "),
         [](TProstrediZalozky& p, QWidget* rodic) { return new TZalozkaSnar(p, rodic); }},
        {TZalozka::Export, QStringLiteral("TabExport"), QStringLiteral("Export "),
         [](TProstrediZalozky& p, QWidget* rodic) { return new TZalozkaExport(p, rodic); }},
        {TZalozka::Nastaveni, QStringLiteral("TabNastaveni"), QStringLiteral("Nastavení"),
         [](TProstrediZalozky& p, QWidget* rodic) {
             return new TStrankaNastaveni(p.instalace.webovaSluzba, rodic);
         }},
    };
}

} // namespace

const std::vector<TRadekZalozky>& TabulkaZalozek()
{
    static const std::vector<TRadekZalozky> tabulka = VytvorTabulku();
    return tabulka;
}
