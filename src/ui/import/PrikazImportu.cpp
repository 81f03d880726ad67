#include "ui/import/PrikazImportu.h"

#include "import/CiziDeniky.h"
#include "import/PrevodImportu.h"
#include "import/ZapisImportu.h"
#include "shell/Sezeni.h"
#include "storage/VesnorChyba.h"
#include "ui/common/Dialogy.h"
#include "ui/common/DlouhaPrace.h"
#include "ui/common/ZalozkaOkna.h"

#include <QFileInfo>

namespace {

const QString kTitulek = QStringLiteral("Import z jiného deníku");
const QString kNicNezapsano = QStringLiteral("Nic nebylo zapsáno.");

// So that a question about thousands of days still fits the screen.
constexpr qsizetype kNejviceRadku = 15;

TOdpoved Zobraz(QWidget* rodic, const QString& text, TIkona ikona, TTlacitka tlacitka = TTlacitka::Ok,
                const QString& podrobnosti = {})
{
    return TDialogy::Aktualni().Zobraz(rodic, {kTitulek, text, ikona, tlacitka, podrobnosti});
}

// The first lines, and how many more there are.
QString Zkracene(const QStringList& radky)
{
    QString text = radky.mid(0, kNejviceRadku).join(QLatin1Char('\n'));
    if (radky.size() > kNejviceRadku)
        text += QStringLiteral("\n… a další (%1)").arg(radky.size() - kNejviceRadku);
    return text;
}

QString Datum(const QString& kmen)
{
    return RozeberDatum(kmen).zobrazeni;
}

QString Souhrn(const TPlanImportu& plan)
{
    return PocetSlovy(qsizetype(plan.dny.size()), QStringLiteral("den"), QStringLiteral("dny"),
                      QStringLiteral("dnů")) +
           QStringLiteral(", ") +
           PocetSlovy(plan.Zazitku(), QStringLiteral("zážitek"), QStringLiteral("zážitky"),
                      QStringLiteral("zážitků"));
}

} // namespace

void PridejImportCizichDeniku(QWidget* okno, TSezeni& sezeni, TNavigace& navigace)
{
    navigace.PridejPrikaz(TMenu::Soubor, QStringLiteral("Importzjinehodeniku1"),
                          QStringLiteral("Importovat z jiného deníku…"), {},
                          [okno, &sezeni, &navigace] { ImportujCiziDenikPrikaz(okno, sezeni, navigace); });
}

void ImportujCiziDenikPrikaz(QWidget* rodic, TSezeni& sezeni, TNavigace& navigace)
{
    // Days the import replaces may include the open one; what the user typed is on disk first.
    navigace.UlozOtevrenyZazitek();

    const QString cesta = TDialogy::Aktualni().OtevriSoubor(
        rodic, {kTitulek, QString(),
                QStringLiteral("Deníky RedNotebook (RRRR-MM.txt), Almanah (diary.db), Lifeograph (*.txt *.db "
                               "*.diary);;Všechny soubory (*)"),
                QString()});
    if (cesta.isEmpty())
        return;
    const std::optional<TCiziFormat> format = PoznejFormat(cesta);
    if (!format) {
        Zobraz(
            rodic,
            QStringLiteral("Soubor „%1“ nevypadá jako deník RedNotebook (měsíční soubor RRRR-MM.txt v jeho "
                           "složce data), Almanah (nešifrovaný diary.db) ani Lifeograph (nešifrovaný deník).")
                .arg(QFileInfo(cesta).fileName()),
            TIkona::Chyba);
        return;
    }

    const TRelace relace = sezeni.Relace();
    TCtenyDenik cteny;
    TPlanImportu plan;
    try {
        ProvedDlouhouPraci(rodic,
                           {kTitulek, QStringLiteral("Čtu deník %1…").arg(NazevFormatu(*format)), false},
                           [&](TPrubehPrace&) {
                               cteny = CtiCiziDenik(*format, cesta);
                               plan = PripravImport(cteny, false);
                           });
    } catch (const VesnorChyba& chyba) {
        Zobraz(rodic, chyba.text() + QLatin1Char('\n') + kNicNezapsano, TIkona::Chyba);
        return;
    }

    if (!plan.neplatne.empty()) {
        const TOdpoved nahradit = Zobraz(
            rodic,
            QStringLiteral("Tyto znaky nelze v deníku uložit (kódování Windows-1250):\n%1\n\nNahradit je "
                           "otazníkem „?“ a pokračovat? Ne: nezapíše se nic.")
                .arg(Zkracene(PopisNeplatnych(plan.neplatne))),
            TIkona::Varovani, TTlacitka::AnoNe);
        if (nahradit != TOdpoved::Ano)
            return;
        plan = PripravImport(cteny, true);
    }
    if (plan.dny.empty()) {
        Zobraz(rodic, QStringLiteral("Ve vybraném deníku není žádný zápis k importu."), TIkona::Informace);
        return;
    }

    // What will be written, and what it replaces: the one question before anything is written.
    const QStringList existujici = ExistujiciDny(relace, plan.dny);
    // The replaced days' pictures go with them; the user is told before.
    QStringList obrazky;
    if (!existujici.isEmpty()) {
        try {
            ProvedDlouhouPraci(rodic, {kTitulek, QStringLiteral("Čtu nahrazované dny…"), false},
                               [&](TPrubehPrace&) { obrazky = ObrazkyNahrazenychDnu(relace, plan.dny); });
        } catch (const VesnorChyba& chyba) {
            Zobraz(rodic, chyba.text() + QLatin1Char('\n') + kNicNezapsano, TIkona::Chyba);
            return;
        }
    }
    QString otazka = QStringLiteral("Z deníku %1 se do deníku „%2“ zapíše %3 (od %4 do %5).")
                         .arg(NazevFormatu(*format), relace.aktivniDenik, Souhrn(plan),
                              plan.dny.front().datum.zobrazeni, plan.dny.back().datum.zobrazeni);
    if (!plan.vynechano.isEmpty())
        otazka += QStringLiteral("\n\nVynecháno:\n") + Zkracene(plan.vynechano);
    if (!existujici.isEmpty()) {
        QStringList dny;
        for (const QString& kmen : existujici)
            dny.append(Datum(kmen));
        otazka += QStringLiteral(
                      "\n\nTyto dny už v deníku jsou a budou celé nahrazeny importovanými zápisy (%1):\n%2")
                      .arg(PocetSlovy(existujici.size(), QStringLiteral("den"), QStringLiteral("dny"),
                                      QStringLiteral("dnů")),
                           Zkracene(dny));
        if (!obrazky.isEmpty())
            otazka += QStringLiteral("\nSmažou se i obrázky jejich zážitků (%1).")
                          .arg(PocetSlovy(obrazky.size(), QStringLiteral("obrázek"),
                                          QStringLiteral("obrázky"), QStringLiteral("obrázků")));
    }
    otazka += QStringLiteral("\n\nPokračovat?");
    // Enter must not replace days of the diary.
    if (Zobraz(rodic, otazka, existujici.isEmpty() ? TIkona::Otazka : TIkona::Varovani,
               existujici.isEmpty() ? TTlacitka::AnoNe : TTlacitka::AnoNeVychoziNe) != TOdpoved::Ano)
        return;

    try {
        ProvedDlouhouPraci(
            rodic, {kTitulek, QStringLiteral("Zapisuji den %1 z %2"), false}, [&](TPrubehPrace& prubeh) {
                ImportujDny(relace, plan.dny,
                            [&](qint64 hotovo, qint64 celkem) { prubeh.Nastav(hotovo, celkem); });
            });
    } catch (const VesnorChyba& chyba) {
        // A failed set leaves the diary as it was; the index may still be read anew.
        sezeni.ProhledejDny();
        Zobraz(rodic, chyba.text(), TIkona::Chyba, TTlacitka::Ok, chyba.podrobnosti());
        return;
    }
    // The calendar, the lists, search and the open day see the new days.
    sezeni.ProhledejDny();
    Zobraz(rodic, QStringLiteral("Import dokončen. Zapsáno: %1.").arg(Souhrn(plan)), TIkona::Informace);
}
