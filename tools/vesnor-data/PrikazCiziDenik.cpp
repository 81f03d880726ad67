#include "PrikazCiziDenik.h"

#include "ChybaPouziti.h"
#include "Konzole.h"
#include "PrihlaseniDeniku.h"

#include "import/PrevodImportu.h"
#include "import/ZapisImportu.h"
#include "storage/Relace.h"

#include <optional>

namespace {

struct TVolbyImportuCizi
{
    std::optional<QString> zdroj;
    bool prepsat = false;
    bool zkouska = false;
    bool nahradit = false;
    QStringList profil; // the profile and diary options, checked by the login
};

TVolbyImportuCizi RozeberVolbyImportu(const QStringList& argumenty)
{
    TVolbyImportuCizi volby;
    TCtenarVoleb cteni(argumenty);
    while (cteni.Dalsi()) {
        const QString& argument = cteni.Argument();
        const QString& volba = cteni.Nazev();
        if (!argument.startsWith(QLatin1String("--"))) {
            if (volby.zdroj)
                throw TChybaPouziti(
                    QStringLiteral("Nadbytečný argument „%1“; zdroj je jen jeden.").arg(argument));
            volby.zdroj = argument;
        } else if (volba == QLatin1String("--prepsat")) {
            cteni.Zapni(volby.prepsat);
        } else if (volba == QLatin1String("--zkouska")) {
            cteni.Zapni(volby.zkouska);
        } else if (volba == QLatin1String("--nahradit-znaky")) {
            cteni.Zapni(volby.nahradit);
        } else {
            PredejVolbuProfilu(cteni, volby.profil); // checked by the login
        }
    }
    if (!volby.zdroj || volby.zdroj->isEmpty())
        throw TChybaPouziti(QStringLiteral("Chybí zdroj: složka nebo soubor druhého deníku."));
    return volby;
}

QString Jeden(const TDenImportu& den, const TZaznam& zaznam, bool existuje)
{
    // A tab or line break inside a text would break the columns.
    const auto bezZalomeni = [](QString text) {
        for (QChar& znak : text)
            if (znak == QLatin1Char('\t') || znak == QLatin1Char('\n') || znak == QLatin1Char('\r'))
                znak = QLatin1Char(' ');
        return text;
    };
    return QStringLiteral("%1\t%2\t%3\t%4\t%5\n")
        .arg(den.datum.kmen, existuje ? QStringLiteral("přepíše") : QStringLiteral("nový"),
             bezZalomeni(zaznam.nazev), bezZalomeni(zaznam.klicove.join(QStringLiteral(", "))),
             PocetSlovy(zaznam.obsah.size(), QStringLiteral("řádek"), QStringLiteral("řádky"),
                        QStringLiteral("řádků")));
}

} // namespace

int PrikazImportCizi(TCiziFormat format, const QStringList& argumenty)
{
    const TVolbyImportuCizi volby = RozeberVolbyImportu(argumenty);
    const TRelace relace = PrihlasKDeniku(volby.profil);
    const TPlanImportu plan = PripravImport(CtiCiziDenik(format, *volby.zdroj), volby.nahradit);

    QString vynechano;
    for (const QString& radek : plan.vynechano)
        vynechano += QStringLiteral("Vynecháno: ") + radek + QLatin1Char('\n');
    if (!vynechano.isEmpty())
        Zapis(stderr, vynechano.toUtf8());
    if (!plan.neplatne.empty())
        throw VesnorChyba(QStringLiteral("Tyto znaky nelze v deníku uložit (kódování Windows-1250):\n%1\nNic "
                                         "nebylo zapsáno; volba --nahradit-znaky je nahradí otazníkem.")
                              .arg(PopisNeplatnych(plan.neplatne).join(QLatin1Char('\n'))));
    if (plan.dny.empty())
        throw VesnorChyba(QStringLiteral("Ve zdroji není žádný zápis k importu."));

    const QStringList existujici = ExistujiciDny(relace, plan.dny);
    const QString dnu = PocetSlovy(qsizetype(plan.dny.size()), QStringLiteral("den"), QStringLiteral("dny"),
                                   QStringLiteral("dnů"));
    const QString zazitku = PocetSlovy(plan.Zazitku(), QStringLiteral("zážitek"), QStringLiteral("zážitky"),
                                       QStringLiteral("zážitků"));
    const auto nahrazeno = [&](qsizetype obrazku) {
        return existujici.isEmpty()
                   ? QString()
                   : QStringLiteral(" (nahrazeno: %1)").arg(NahrazeneDny(existujici.size(), obrazku));
    };
    if (volby.zkouska) {
        QString vypis;
        for (const TDenImportu& den : plan.dny)
            for (const TZaznam& zaznam : den.zaznamy)
                vypis += Jeden(den, zaznam, existujici.contains(den.datum.kmen));
        Vypis(vypis);
    }
    if (!existujici.isEmpty() && !volby.prepsat)
        throw VesnorChyba(
            QStringLiteral("Tyto dny už v deníku jsou: %1. Nic nebylo zapsáno; volba --prepsat je "
                           "nahradí celé.")
                .arg(existujici.join(QStringLiteral(", "))));
    if (volby.zkouska) {
        OverImport(relace, plan.dny);
        Vypis(QStringLiteral("Zkouška, nic nebylo zapsáno. Zapsalo by se: %1, %2%3.\n")
                  .arg(dnu, zazitku, nahrazeno(ObrazkyNahrazenychDnu(relace, plan.dny).size())));
        return kKodOk;
    }
    const qsizetype obrazku = ImportujDny(relace, plan.dny);
    Vypis(QStringLiteral("Zapsáno: %1, %2%3.\n").arg(dnu, zazitku, nahrazeno(obrazku)));
    return kKodOk;
}

QString NapovedaImportuCizi()
{
    return QStringLiteral(
        "  import-rednotebook SLOŽKA --profil SLOŽKA --denik DENÍK [--heslo HESLO] [--prepsat]\n"
        "      [--zkouska] [--nahradit-znaky]\n"
        "  import-almanah SOUBOR ... (diary.db, nešifrovaný)\n"
        "  import-lifeograph SOUBOR ... (nešifrovaný deník)\n"
        "      Převezme zápisy jiného deníku: každý zápis jako zážitek svého dne, text jako obsah,\n"
        "      štítky a kategorie jako klíčová slova, titulek nebo první řádek jako název.\n"
        "      Zapíše vše, nebo nic. Dny, které už v deníku jsou, odmítne; --prepsat je nahradí\n"
        "      celé, i s obrázky jejich zážitků. --zkouska vypíše, co by se zapsalo (den,\n"
        "      nový/přepíše, název, klíčová slova, počet řádků), a nezapíše nic. Znaky, které\n"
        "      kódování Windows-1250 neuloží, ohlásí se dnem a zážitkem; --nahradit-znaky je\n"
        "      nahradí otazníkem.\n");
}
