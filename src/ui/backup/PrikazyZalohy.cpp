#include "ui/backup/PrikazyZalohy.h"

#include "storage/ObnovaZalohy.h"
#include "storage/Relace.h"
#include "storage/VesnorChyba.h"
#include "storage/ZalohaArchiv.h"
#include "storage/ZapisSouboru.h"
#include "ui/common/Dialogy.h"
#include "ui/common/DlouhaPrace.h"
#include "ui/common/ProvedPrikaz.h"
#include "ui/common/ZpravaHlaseni.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace {

const QString kPozor = QStringLiteral("POZOR!");
const QString kObnoveniZalohy = QStringLiteral("Obnovení zálohy");

TOdpoved Zobraz(QWidget* rodic, const QString& titulek, const QString& text, TIkona ikona,
                TTlacitka tlacitka = TTlacitka::Ok, const QString& podrobnosti = {})
{
    return TDialogy::Aktualni().Zobraz(rodic, {titulek, text, ikona, tlacitka, podrobnosti});
}

void UkazChybuSlozkyZaloh(QWidget* rodic, const VesnorChyba& chyba)
{
    TDialogy::Aktualni().Zobraz(rodic, ZpravaHlaseni(HlaseniChyby(chyba), TTitulekHlaseni::SlozkaZalohy));
}

// Packing creates no folder, so a folder failure of a backup is the backups folder.
bool JeChybaSlozkyZaloh(const VesnorChyba& chyba)
{
    return chyba.druh() == TDruhChyby::Slozka;
}

// `vDeniku` is inserted three times in the middle of a sentence, after the word "zážitky", so it
// has to be a phrase that reads well there.
QString OtazkaObnoveni(const QString& vDeniku)
{
    return QStringLiteral("Toto importuje zážitky dnů z vybraného souboru zálohy.\n") +
           QStringLiteral("Chcete smazat stávající zážitky ") + vDeniku + QStringLiteral("?\n\n") +
           QStringLiteral("Ano - smažou se stávající zážitky ") + vDeniku + QLatin1Char('\n') +
           QStringLiteral("Ne - existující zážitky ") + vDeniku +
           QStringLiteral(" budou přepsány zážitky ze zálohy\n") +
           QStringLiteral("Storno - nebude proveden import");
}

// The diary folder itself, one level, as the day files expect it.
bool ZajistiSlozku(const QString& slozka)
{
    if (QFileInfo(slozka).isDir())
        return true;
    return VytvorSlozku(slozka);
}

// Packing runs to its end (the archives are written whole or not at all); the window says how
// far it is meanwhile.
QString Zalohuj(QWidget* rodic, const TRelace& relace, quint8& cisloZalohy)
{
    QString soubory;
    ProvedDlouhouPraci(rodic, {QStringLiteral("Záloha"), QStringLiteral("Zálohuji deník %1 ze %2"), false},
                       [&](TPrubehPrace& prubeh) {
                           soubory = ProvedZalohu(
                               relace.slozkaProfilu, cisloZalohy,
                               [&](qint64 hotovo, qint64 celkem) { prubeh.Nastav(hotovo, celkem); });
                       });
    return soubory;
}

} // namespace

void ProvedZalohuPrikaz(QWidget* rodic, const TRelace& relace, quint8& cisloZalohy)
{
    if (Zobraz(rodic, kPozor,
               QStringLiteral(
                   "Dejte pozor! Pozdější obnovení zálohy musí být provedeno do profilu se stejným "
                   "heslem s jakým byla vytvořena, jinak se zážitky stanou nečitelnými!\n\nPokračovat?"),
               TIkona::Zadna, TTlacitka::AnoNe) != TOdpoved::Ano)
        return;

    QString soubory;
    try {
        soubory = Zalohuj(rodic, relace, cisloZalohy);
    } catch (const VesnorChyba& chyba) {
        if (JeChybaSlozkyZaloh(chyba))
            UkazChybuSlozkyZaloh(rodic, chyba);
        // The cause goes with the message, so the user learns which file stopped the backup.
        TDialogy::Aktualni().Zobraz(
            rodic, ZpravaHlaseni({TDruhHlaseni::Zapis, QStringLiteral("Chyba při vytváření zálohy!"),
                                  JeChybaSlozkyZaloh(chyba) ? QString() : chyba.text()}));
        return;
    }
    Zobraz(rodic, QStringLiteral("Zálohování dokončeno"),
           QStringLiteral("Záloha provedena úspěšně do souborů:\n\n") + soubory, TIkona::Informace);
}

void ProvedZalohuPriZavreni(QWidget* rodic, const TRelace& relace, quint8& cisloZalohy)
{
    try {
        Zalohuj(rodic, relace, cisloZalohy);
    } catch (const VesnorChyba& chyba) {
        if (JeChybaSlozkyZaloh(chyba))
            UkazChybuSlozkyZaloh(rodic, chyba);
    }
}

bool ObnovZeZalohyPrikaz(QWidget* rodic, const TRelace& relace, const std::function<void()>& obnovDny)
{
    // Days were replaced: the calendar and the lists are read again before anything is reported.
    const auto zmenenoDny = [&] {
        if (obnovDny)
            obnovDny();
        return true;
    };
    if (Zobraz(
            rodic, kPozor,
            QStringLiteral("Dejte pozor! Obnovení zálohy musí být provedeno do profilu se stejným heslem s "
                           "jakým byla vytvořena, jinak se zážitky stanou nečitelnými!\n\nPokračovat?"),
            TIkona::Zadna, TTlacitka::AnoNe) != TOdpoved::Ano)
        return false;

    const QString zaloha = TDialogy::Aktualni().OtevriSoubor(
        rodic, {QStringLiteral("Obnovit ze zálohy"), SlozkaZaloh(relace.slozkaProfilu),
                QStringLiteral("Zálohy Vesnor (*.sdz)"), QStringLiteral("sdz")});
    if (zaloha.isEmpty())
        return false;

    const std::optional<TDenikZalohy> denik = DenikZalohy(zaloha);
    if (!denik) {
        Zobraz(rodic, kObnoveniZalohy,
               QStringLiteral(
                   "Toto vypadá na špatný soubor zálohy. Soubory zálohy mají název azarun*.sdz "
                   "(astrální), bzarun*.sdz (běžný), mzarun*.sdz (magický), nebo szarun*.sdz (snový)"),
               TIkona::Chyba);
        return false;
    }

    const TOdpoved smazat = Zobraz(rodic, kObnoveniZalohy, OtazkaObnoveni(denik->vDeniku), TIkona::Varovani,
                                   TTlacitka::AnoNeZrusit);
    if (smazat != TOdpoved::Ano && smazat != TOdpoved::Ne)
        return false;

    // A damaged or hostile archive must not cost the user the days it was meant to replace.
    try {
        ProvedDlouhouPraci(rodic, {kObnoveniZalohy, QStringLiteral("Kontroluji zálohu…"), false},
                           [&](TPrubehPrace&) { OverArchiv(zaloha); });
    } catch (const VesnorChyba& chyba) {
        Zobraz(rodic, kObnoveniZalohy,
               chyba.text() +
                   QStringLiteral("\nImport nebyl proveden, stávající zážitky zůstaly beze změny."),
               TIkona::Chyba);
        return false;
    }

    const QString slozka = relace.slozkaProfilu + denik->slozka;
    // The days go in the same set as the backup's files are written: all or nothing.
    QStringList keSmazani;
    if (smazat == TOdpoved::Ano) {
        const TDnyKeSmazani dny = DnyAObrazkyKeSmazani(slozka);
        keSmazani = dny.soubory;
        if (!dny.vse &&
            Zobraz(rodic, TitulekHlaseni(TDruhHlaseni::Zapis, TTitulekHlaseni::ObnoveniZalohy),
                   QStringLiteral("Jeden nebo více souborů se nepodařilo smazat!\n\nPokračovat v importu?"),
                   TIkona::Varovani, TTlacitka::AnoNe) != TOdpoved::Ano)
            return false;
    }

    if (!ZajistiSlozku(slozka)) {
        const QString pricina = PopisChybySystemu(errno);
        TDialogy::Aktualni().Zobraz(
            rodic, ZpravaHlaseni({TDruhHlaseni::Slozka,
                                  QStringLiteral("Nelze vytvořit složka pro uložení dnů!"), pricina},
                                 TTitulekHlaseni::SlozkaZalohy));
        return false;
    }

    // A failure leaves the diary as it was.
    if (!ProvedPrikaz(
            rodic,
            [&] {
                ProvedDlouhouPraci(
                    rodic, {kObnoveniZalohy, QStringLiteral("Obnovuji soubor %1 z %2"), false},
                    [&](TPrubehPrace& prubeh) {
                        RozbalArchiv(zaloha, slozka, keSmazani,
                                     [&](qint64 hotovo, qint64 celkem) { prubeh.Nastav(hotovo, celkem); });
                    });
            },
            // A restore names its own failures, except a file that could not be written.
            TTitulekHlaseni::ObnoveniZalohy))
        return false;
    zmenenoDny();
    Zobraz(rodic, QStringLiteral("Obnovování zálohy dokončeno"), QStringLiteral("Záloha obnovena úspěšně!"),
           TIkona::Informace);
    return true;
}
