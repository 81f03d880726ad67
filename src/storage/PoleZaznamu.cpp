#include "PoleZaznamu.h"

#include "OddelenySeznam.h"

const QString kKlicLucidita = QStringLiteral("LUCIDITA");
const QString kKlicZanry = QStringLiteral("ZANRY");
const QString kKlicOsoby = QStringLiteral("OSOBY");
const QString kKlicOblasti = QStringLiteral("OBLASTI");
const QString kKlicKlicove = QStringLiteral("KLICOVE");
const QString kKlicObrazky = QStringLiteral("OBRAZKY");
const QString kKlicObsah = QStringLiteral("OBSAH");
const QString kKlicPoznamky = QStringLiteral("POZNAMKY");
const QString kKlicWebId = QStringLiteral("WEBID");
const QString kSekceDen = QStringLiteral("DEN");
const QString kKlicPocet = QStringLiteral("POCET");

bool JeHlavickaDne(QStringView sekce)
{
    return sekce.compare(kSekceDen, Qt::CaseInsensitive) == 0;
}

std::optional<int> DesitkoveCislo(QStringView text)
{
    const QStringView cislice = text.startsWith(QLatin1Char('-')) ? text.mid(1) : text;
    // Nine digits reach at most 999999999, which fits a 32-bit int, so toInt cannot overflow. A
    // lone minus leaves no digits and is refused.
    if (cislice.isEmpty() || cislice.size() > 9)
        return std::nullopt;
    for (const QChar znak : cislice)
        if (znak < QLatin1Char('0') || znak > QLatin1Char('9'))
            return std::nullopt;
    return text.toInt();
}

std::optional<int> KodKategorie(QStringView otevrena)
{
    return otevrena.isEmpty() ? std::optional<int>(-1) : DesitkoveCislo(otevrena);
}

namespace {

// The row keeps klic as a reference, so the argument must live as long as the table: the global
// keys do, a temporary would not.
TPoleZaznamu Seznam(const QString& klic, QStringList TZaznam::*clen, TDruhPole druh = TDruhPole::Seznam)
{
    return {klic, druh, nullptr, clen, nullptr};
}
} // namespace

const std::array<TPoleZaznamu, 9>& PoleZaznamu()
{
    static const std::array<TPoleZaznamu, 9> pole = {
        TPoleZaznamu{kKlicLucidita, TDruhPole::Cislo, &TZaznam::kategorie, nullptr, nullptr},
        Seznam(kKlicZanry, &TZaznam::zanry),
        Seznam(kKlicOsoby, &TZaznam::osoby),
        Seznam(kKlicOblasti, &TZaznam::oblasti),
        Seznam(kKlicKlicove, &TZaznam::klicove),
        Seznam(kKlicObrazky, &TZaznam::obrazky),
        Seznam(kKlicObsah, &TZaznam::obsah, TDruhPole::Radky),
        Seznam(kKlicPoznamky, &TZaznam::poznamky, TDruhPole::Radky),
        TPoleZaznamu{kKlicWebId, TDruhPole::VolitelneCislo, nullptr, nullptr, &TZaznam::webId},
    };
    return pole;
}

QString OtevrenaHodnota(const TZaznam& zaznam, const TPoleZaznamu& pole)
{
    switch (pole.druh) {
    case TDruhPole::Cislo: {
        const int cislo = zaznam.*pole.cislo;
        // Only -1 is left out; category 0 is stored as "0".
        return cislo == -1 ? QString() : QString::number(cislo);
    }
    case TDruhPole::Seznam:
    case TDruhPole::Radky:
        // No items give an empty text, a single empty item gives two quotes, so the two stay
        // distinct when stored.
        return SpojSeznam(zaznam.*pole.seznam);
    case TDruhPole::VolitelneCislo: {
        const std::optional<int>& cislo = zaznam.*pole.volitelne;
        return cislo ? QString::number(*cislo) : QString();
    }
    }
    return {};
}

void NastavZHodnoty(TZaznam& zaznam, const TPoleZaznamu& pole, const QString& otevrena)
{
    switch (pole.druh) {
    case TDruhPole::Cislo:
        zaznam.*pole.cislo = KodKategorie(otevrena).value_or(-1);
        break;
    case TDruhPole::Seznam:
    case TDruhPole::Radky:
        zaznam.*pole.seznam = RozdelSeznam(otevrena);
        break;
    case TDruhPole::VolitelneCislo:
        zaznam.*pole.volitelne = otevrena.isEmpty() ? std::nullopt : DesitkoveCislo(otevrena);
        break;
    }
}
