#include "PrikazyAnalyzy.h"

#include "ChybaPouziti.h"
#include "Konzole.h"
#include "PrihlaseniDeniku.h"

#include "analysis/CtenarDeniku.h"
#include "analysis/Grafy.h"
#include "analysis/Hledani.h"
#include "analysis/RejstrikHledani.h"
#include "analysis/SnovaZnameni.h"
#include "analysis/StatistikaDeniku.h"
#include "shell/StatistikaSpusteni.h"
#include "storage/IniSoubor.h"
#include "storage/Relace.h"
#include "writing/ZarunTyp.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

QString NapovedaAnalyzy()
{
    return QStringLiteral(
        "  hledej --profil SLOŽKA --denik DENÍK [--heslo HESLO] TEXT [--kde MÍSTA] [--lucidita KÓDY]\n"
        "      [--od RRRR-MM-DD --do RRRR-MM-DD] [--velka] [--bez-diakritiky] [--vsechna-slova] [--json]\n"
        "      Hledá jako záložka Hledání; řádek na nalezený zážitek: den RRRR-MM-DD, datum,\n"
        "      název, lucidita a místa nálezu. MÍSTA: čárkami oddělené z nazev, zanry, osoby,\n"
        "      oblasti, klicove, obsah, obrazky (bez volby všechna); KÓDY: z -1, 0, 1, 2, 3 (bez\n"
        "      volby všechny); období včetně obou dnů; --velka rozlišuje velká a malá písmena.\n"
        "      --bez-diakritiky najde i písmena s diakritikou (zluty kun najde Žlutý kůň);\n"
        "      --vsechna-slova hledá každé slovo kdekoli v zážitku (fráze v uvozovkách je jedno\n"
        "      slovo). S každou z nich řádek končí ukázkou textu kolem prvního nálezu.\n"
        "      Text začínající -- se zadá za samostatné --.\n"
        "  statistika --profil SLOŽKA --denik DENÍK [--heslo HESLO] [--json]\n"
        "      Řádek na popisek záložky Statistika: jméno popisku a jeho text. Údaje o spuštění\n"
        "      jsou uložené údaje posledního spuštění programu (bez LblStatOdX).\n"
        "  graf --profil SLOŽKA --denik DENÍK [--heslo HESLO] [--json]\n"
        "      (--polozky obsah|pocet --druh 0-5 [--vynechane] | --obdobi 0-3 [--lucidita KÓDY])\n"
        "      Hodnoty grafu v pořadí grafu: popisek, číslo a barva #rrggbb. Druhy 0 až 5: lucidita\n"
        "      (u počtu snů za den), žánry, osoby, oblasti, klíčové slova, obrázky; období 0 až 3:\n"
        "      den v týdnu, den v měsíci, měsíc, rok.\n"
        "  znameni --profil SLOŽKA --denik DENÍK [--heslo HESLO] [--od RRRR-MM-DD --do RRRR-MM-DD]\n"
        "      [--minimum N] [--json]\n"
        "      Snová znamení jako záložka Statistika: osoby, oblasti, žánry a klíčová slova\n"
        "      zřetelně častější v lucidních snech; řádek na znamení: druh, položka, počet\n"
        "      v lucidních snech, počet ve všech snech a poměr. Nejméně N lucidních snů (3).\n");
}

namespace {
// The options of these commands; everything else goes on to the profile and diary options.
struct TVolbyAnalyzy
{
    QStringList text; // words that are no option
    std::optional<QString> kde;
    std::optional<QString> lucidita;
    std::optional<QString> od;
    std::optional<QString> az;
    std::optional<QString> polozky;
    std::optional<QString> druh;
    std::optional<QString> obdobi;
    std::optional<QString> minimum;
    bool velka = false;
    bool bezDiakritiky = false;
    bool vsechnaSlova = false;
    bool vynechane = false;
    bool json = false;
    // Arguments for PrihlasKDeniku in their original order, each option directly before its value.
    QStringList profil;
};

TVolbyAnalyzy RozeberVolbyAnalyzy(const QStringList& argumenty, const QStringList& povolene)
{
    TVolbyAnalyzy volby;
    bool jenText = false;
    TCtenarVoleb cteni(argumenty);
    while (cteni.Dalsi()) {
        const QString& argument = cteni.Argument();
        if (jenText || !argument.startsWith(QLatin1String("--"))) {
            volby.text.append(argument);
            continue;
        }
        if (argument == QLatin1String("--")) {
            jenText = true;
            continue;
        }
        const QString& volba = cteni.Nazev();
        if (!povolene.contains(volba)) {
            // The profile options and their values, checked by the login.
            PredejVolbuProfilu(cteni, volby.profil);
            continue;
        }
        if (volba == QLatin1String("--kde"))
            cteni.Nastav(volby.kde);
        else if (volba == QLatin1String("--lucidita"))
            cteni.Nastav(volby.lucidita);
        else if (volba == QLatin1String("--od"))
            cteni.Nastav(volby.od);
        else if (volba == QLatin1String("--do"))
            cteni.Nastav(volby.az);
        else if (volba == QLatin1String("--polozky"))
            cteni.Nastav(volby.polozky);
        else if (volba == QLatin1String("--druh"))
            cteni.Nastav(volby.druh);
        else if (volba == QLatin1String("--obdobi"))
            cteni.Nastav(volby.obdobi);
        else if (volba == QLatin1String("--minimum"))
            cteni.Nastav(volby.minimum);
        else if (volba == QLatin1String("--velka"))
            cteni.Zapni(volby.velka);
        else if (volba == QLatin1String("--bez-diakritiky"))
            cteni.Zapni(volby.bezDiakritiky);
        else if (volba == QLatin1String("--vsechna-slova"))
            cteni.Zapni(volby.vsechnaSlova);
        else if (volba == QLatin1String("--vynechane"))
            cteni.Zapni(volby.vynechane);
        else if (volba == QLatin1String("--json"))
            cteni.Zapni(volby.json);
    }
    return volby;
}

// toJson returns UTF-8 bytes while Vypis takes text, hence the conversion back. An empty array
// still prints as a valid JSON document.
void VypisJson(const QJsonArray& pole)
{
    Vypis(QString::fromUtf8(QJsonDocument(pole).toJson(QJsonDocument::Indented)));
}

// One tab-separated line; a tab or a line break inside a field would break the line apart, so
// there it becomes a space (the JSON output keeps every text exactly).
void VypisRadky(const std::vector<QStringList>& radky)
{
    QString text;
    for (const QStringList& radek : radky) {
        // The fields are changed in a copy, since the rows are passed as const. Each character is
        // replaced by itself, so a CR LF pair becomes two spaces.
        QStringList pole = radek;
        for (QString& p : pole)
            for (QChar& znak : p)
                if (znak == QLatin1Char('\t') || znak == QLatin1Char('\r') || znak == QLatin1Char('\n'))
                    znak = QLatin1Char(' ');
        text += pole.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    // Printed in one call after all rows are joined; with no rows the text is empty, without a
    // heading or message.
    Vypis(text);
}

// The lucidity check list from codes -1 to 3; every item when not given.
std::array<bool, kPocetPolozekLucidity> Lucidity(const std::optional<QString>& kody)
{
    // Starts with everything unchecked, so a given list selects exactly the codes it names.
    std::array<bool, kPocetPolozekLucidity> zaskrtnute{};
    if (!kody) {
        zaskrtnute.fill(true);
        return zaskrtnute;
    }
    // An empty entry, as in "1,,2" or an empty value, does not convert to a number and is refused.
    // Spaces around a code are accepted and a repeated code changes nothing.
    for (const QString& kod : kody->split(QLatin1Char(','))) {
        bool ok = false;
        const int cislo = kod.trimmed().toInt(&ok);
        if (!ok || cislo < -1 || cislo > 3)
            throw TChybaPouziti(
                QStringLiteral("Volba --lucidita: „%1“ není kód lucidity (-1, 0, 1, 2 nebo 3).").arg(kod));
        // Code -1 sits at index 0, so codes are shifted by one: "-1,2" checks items 0 and 3.
        zaskrtnute[size_t(cislo + 1)] = true;
    }
    return zaskrtnute;
}

// Parses one day; `volba` is used only to name the option in the message.
QDate Datum(const QString& volba, const QString& text)
{
    const QDate datum = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    // The length test insists on two-digit months and days: 2024-2-5 has 8 characters and is
    // refused. A day missing from the calendar, such as 2024-02-30, fails isValid.
    if (!datum.isValid() || text.size() != 10)
        throw TChybaPouziti(
            QStringLiteral("Volba %1: „%2“ není datum ve tvaru RRRR-MM-DD.").arg(volba, text));
    return datum;
}

// Both limits are allowed values: with 0 and 5, "5" passes, while "6" and "abc" throw.
int CeleCislo(const QString& volba, const QString& text, int od, int az)
{
    bool ok = false;
    const int cislo = text.toInt(&ok);
    if (!ok || cislo < od || cislo > az)
        throw TChybaPouziti(
            QStringLiteral("Volba %1: „%2“ není číslo od %3 do %4.").arg(volba, text).arg(od).arg(az));
    return cislo;
}

// For commands that take no free words. A single-dash slip such as -json ends up as text and is
// reported here; only the first such word is named.
void ZadnyText(const TVolbyAnalyzy& volby)
{
    if (!volby.text.isEmpty())
        throw TChybaPouziti(QStringLiteral("Neznámá volba nebo argument „%1“.").arg(volby.text.front()));
}

// A fixed locale keeps the statistics texts the same whatever the system is set to, which scripts
// reading them depend on.
const QLocale kCesky(QLocale::Czech, QLocale::Czechia);

// The start figures as the program stored them at its last start; no start is counted here.
std::vector<TPopisek> UlozeneSpusteni(const TRelace& relace)
{
    const TIniSoubor nastaveni(CestaNastaveni(relace.slozkaProfilu));
    // A missing or unreadable date gives an empty text, so its row is still printed and the set of
    // rows stays the same for every profile.
    auto datum = [&](const char* klic) {
        const QDateTime kdy = nastaveni.CtiDatumCas(kSekceProfil, QString::fromLatin1(klic), {});
        return kdy.isValid() ? TIniSoubor::DatumCasNaText(kdy) : QString();
    };
    // Read as text, not as a number: a stored 12 becomes "12x", and a missing value stays empty
    // without the x.
    const QString pocet = nastaveni.CtiText(kSekceProfil, QStringLiteral("Spusteni"));
    return {
        {QStringLiteral("LblStatUcetX"), datum("Registrace")},
        {QStringLiteral("LblStatPrvniX"), datum("Prvnistart")},
        {QStringLiteral("LblStatPosledniX"), datum("Poslednistart")},
        {QStringLiteral("LblStatSpusteniX"), pocet.isEmpty() ? QString() : pocet + QLatin1Char('x')},
    };
}

// Both forms keep the order of `hodnoty`. In JSON only the array order carries meaning, because
// QJsonObject sorts the keys of each item by name.
void VypisHodnotyGrafu(const std::vector<THodnotaGrafu>& hodnoty, bool json)
{
    if (json) {
        QJsonArray pole;
        for (const THodnotaGrafu& h : hodnoty)
            pole.append(QJsonObject{{QStringLiteral("popisek"), h.popisek},
                                    {QStringLiteral("cislo"), double(h.cislo)},
                                    {QStringLiteral("barva"), h.barva.Hex()}});
        VypisJson(pole);
        return;
    }
    std::vector<QStringList> radky;
    for (const THodnotaGrafu& h : hodnoty)
        radky.push_back({h.popisek, QString::number(h.cislo), h.barva.Hex()});
    VypisRadky(radky);
}
} // namespace

int PrikazHledej(const QStringList& argumenty)
{
    const TVolbyAnalyzy volby = RozeberVolbyAnalyzy(
        argumenty, {QStringLiteral("--kde"), QStringLiteral("--lucidita"), QStringLiteral("--od"),
                    QStringLiteral("--do"), QStringLiteral("--velka"), QStringLiteral("--bez-diakritiky"),
                    QStringLiteral("--vsechna-slova"), QStringLiteral("--json")});
    if (volby.text.size() != 1)
        throw TChybaPouziti(
            volby.text.isEmpty()
                ? QStringLiteral("Chybí hledaný text.")
                : QStringLiteral("Hledaný text je jeden argument; víceslovný text dejte do uvozovek."));
    TZadaniHledani zadani = TZadaniHledani::Vse(volby.text.front());
    if (volby.kde) {
        zadani.kde.fill(false);
        for (const QString& misto : volby.kde->split(QLatin1Char(','))) {
            const qsizetype index = ZnackyHledani().indexOf(misto.trimmed());
            if (index < 0)
                throw TChybaPouziti(QStringLiteral("Volba --kde: neznámé místo „%1“; možnosti jsou %2.")
                                        .arg(misto, ZnackyHledani().join(QStringLiteral(", "))));
            zadani.kde[size_t(index)] = true;
        }
    }
    zadani.lucidita = Lucidity(volby.lucidita);
    zadani.rozlisovatVelikost = volby.velka;
    if (bool(volby.od) != bool(volby.az))
        throw TChybaPouziti(QStringLiteral("Období potřebuje obě volby --od a --do."));
    if (volby.od)
        zadani.obdobi = {Datum(QStringLiteral("--od"), *volby.od), Datum(QStringLiteral("--do"), *volby.az)};

    const TRelace relace = PrihlasKDeniku(volby.profil);
    const bool rychle = volby.bezDiakritiky || volby.vsechnaSlova;
    TVysledekRychlehoHledani rychly;
    if (rychle && !Orizni(zadani.text).isEmpty()) {
        TZadaniRychlehoHledani zadaniRychle{zadani, volby.bezDiakritiky, volby.vsechnaSlova};
        rychly = *TRejstrikHledani::Nacti(TCtenarDeniku(relace))->Hledej(zadaniRychle);
    } else {
        rychly.zaklad = Hledej(TCtenarDeniku(relace), zadani);
    }
    const TVysledekHledani& vysledek = rychly.zaklad;
    if (vysledek.chyba)
        throw TChybaPouziti(vysledek.chyba->text);
    if (volby.json) {
        QJsonArray pole;
        for (size_t i = 0; i < vysledek.radky.size(); ++i) {
            const TRadekHledani& r = vysledek.radky[i];
            QJsonObject radek{{QStringLiteral("den"), r.kmen},
                              {QStringLiteral("datum"), r.datum},
                              {QStringLiteral("nazev"), r.nazev},
                              {QStringLiteral("lucidita"), r.lucidita},
                              {QStringLiteral("nalezenoV"), r.nalezenoV}};
            if (rychle)
                radek.insert(QStringLiteral("ukazka"), rychly.ukazky[i]);
            pole.append(radek);
        }
        VypisJson(pole);
    } else {
        std::vector<QStringList> radky;
        for (size_t i = 0; i < vysledek.radky.size(); ++i) {
            const TRadekHledani& r = vysledek.radky[i];
            radky.push_back({r.kmen, r.datum, r.nazev, r.lucidita, r.nalezenoV});
            if (rychle)
                radky.back().append(rychly.ukazky[i]);
        }
        VypisRadky(radky);
    }
    return kKodOk;
}

int PrikazStatistika(const QStringList& argumenty)
{
    const TVolbyAnalyzy volby = RozeberVolbyAnalyzy(argumenty, {QStringLiteral("--json")});
    ZadnyText(volby);
    const TRelace relace = PrihlasKDeniku(volby.profil);
    // The stored start figures come first and the computed labels are appended after them, so both
    // outputs list the rows in that order.
    std::vector<TPopisek> popisky = UlozeneSpusteni(relace);
    for (TPopisek& popisek : PopiskyStatistiky(SpocitejStatistiku(TCtenarDeniku(relace)),
                                               TypPodleNazvu(relace.aktivniDenik), kCesky))
        popisky.push_back(std::move(popisek));
    if (volby.json) {
        QJsonArray pole;
        for (const auto& [nazev, text] : popisky)
            pole.append(QJsonObject{{QStringLiteral("popisek"), nazev}, {QStringLiteral("text"), text}});
        VypisJson(pole);
    } else {
        std::vector<QStringList> radky;
        for (const auto& [nazev, text] : popisky)
            radky.push_back({nazev, text});
        VypisRadky(radky);
    }
    return kKodOk;
}

int PrikazGraf(const QStringList& argumenty)
{
    const TVolbyAnalyzy volby = RozeberVolbyAnalyzy(
        argumenty, {QStringLiteral("--polozky"), QStringLiteral("--druh"), QStringLiteral("--vynechane"),
                    QStringLiteral("--obdobi"), QStringLiteral("--lucidita"), QStringLiteral("--json")});
    ZadnyText(volby);
    // Any option of a chart selects that chart, even one that is not enough alone. With only
    // --vynechane, the check for --polozky and --druh then gives the more precise message.
    const bool kolac = volby.polozky || volby.druh || volby.vynechane;
    const bool sloupce = volby.obdobi || volby.lucidita;
    // Equal values mean that either no chart was chosen or options of both were mixed, for example
    // --druh with --obdobi.
    if (kolac == sloupce)
        throw TChybaPouziti(QStringLiteral("Zadejte buď --polozky s --druh, nebo --obdobi."));
    if (kolac) {
        if (!volby.polozky || !volby.druh)
            throw TChybaPouziti(QStringLiteral("Graf položek potřebuje obě volby --polozky a --druh."));
        // Content is the preset mode, so the branches below need to change it only for "pocet" and
        // refuse words other than "obsah".
        int rezim = kRezimObsah;
        if (*volby.polozky == QLatin1String("pocet"))
            rezim = kRezimPocet;
        else if (*volby.polozky != QLatin1String("obsah"))
            throw TChybaPouziti(
                QStringLiteral("Volba --polozky: „%1“; možnosti jsou obsah a pocet.").arg(*volby.polozky));
        const int druh = CeleCislo(QStringLiteral("--druh"), *volby.druh, 0, 5);
        const TRelace relace = PrihlasKDeniku(volby.profil);
        VypisHodnotyGrafu(GrafPolozek(TCtenarDeniku(relace), rezim, druh, volby.vynechane), volby.json);
        return kKodOk;
    }
    // Reached with --lucidita alone, which selects this chart but does not say how to group it.
    if (!volby.obdobi)
        throw TChybaPouziti(QStringLiteral("Graf zážitků potřebuje volbu --obdobi."));
    const int obdobi = CeleCislo(QStringLiteral("--obdobi"), *volby.obdobi, 0, 3);
    const auto lucidita = Lucidity(volby.lucidita);
    const TRelace relace = PrihlasKDeniku(volby.profil);
    VypisHodnotyGrafu(GrafZazitku(TCtenarDeniku(relace), obdobi, lucidita), volby.json);
    return kKodOk;
}

int PrikazZnameni(const QStringList& argumenty)
{
    const TVolbyAnalyzy volby =
        RozeberVolbyAnalyzy(argumenty, {QStringLiteral("--od"), QStringLiteral("--do"),
                                        QStringLiteral("--minimum"), QStringLiteral("--json")});
    ZadnyText(volby);
    TZadaniZnameni zadani;
    if (volby.minimum)
        zadani.minimum = CeleCislo(QStringLiteral("--minimum"), *volby.minimum, 1, 1000000);
    if (bool(volby.od) != bool(volby.az))
        throw TChybaPouziti(QStringLiteral("Období potřebuje obě volby --od a --do."));
    if (volby.od)
        zadani.obdobi = {Datum(QStringLiteral("--od"), *volby.od), Datum(QStringLiteral("--do"), *volby.az)};
    const TRelace relace = PrihlasKDeniku(volby.profil);
    const TVysledekZnameni vysledek = SnovaZnameni(TCtenarDeniku(relace), zadani);
    if (volby.json) {
        QJsonArray pole;
        for (const TZnameni& z : vysledek.znameni)
            pole.append(QJsonObject{{QStringLiteral("druh"), z.druh},
                                    {QStringLiteral("polozka"), z.polozka},
                                    {QStringLiteral("vLucidnich"), z.vLucidnich},
                                    {QStringLiteral("celkem"), z.celkem},
                                    {QStringLiteral("pomer"), z.pomer}});
        VypisJson(pole);
        return kKodOk;
    }
    std::vector<QStringList> radky;
    for (const TZnameni& z : vysledek.znameni)
        radky.push_back({z.druh, z.polozka, QString::number(z.vLucidnich), QString::number(z.celkem),
                         TextPomeru(z.pomer)});
    VypisRadky(radky);
    return kKodOk;
}
