/*
 * Holds the fixed table of the diaries and finds an entry by letter, folder or name through one
 * shared linear search. The lookups return pointers into the table, which is built on first use
 * and lasts until the program ends, so a caller must not free them.
 */
#include "Deniky.h"

const std::array<TPopisDeniku, 4>& TabulkaDeniku()
{
    static const std::array<TPopisDeniku, 4> deniky = {{
        {QLatin1Char('a'), QStringLiteral("azarun"), QStringLiteral("Astrální deník"),
         QStringLiteral("v Astrálním deníku")},
        {QLatin1Char('b'), QStringLiteral("bzarun"), QStringLiteral("Běžný deník"),
         QStringLiteral("v Běžném deníku")},
        {QLatin1Char('m'), QStringLiteral("mzarun"), QStringLiteral("Magický deník"),
         QStringLiteral("v Magickém deníku")},
        {QLatin1Char('s'), QStringLiteral("szarun"), QStringLiteral("Lunaret"), QStringLiteral("ve Lunaret")},
    }};
    return deniky;
}

namespace {
template <typename TPodminka> const TPopisDeniku* Najdi(TPodminka podminka)
{
    // The loop takes references: a copy would leave the returned pointer dangling.
    for (const TPopisDeniku& denik : TabulkaDeniku())
        if (podminka(denik))
            return &denik;
    return nullptr;
}
} // namespace

const TPopisDeniku* DenikPodlePismene(QChar pismeno)
{
    return Najdi([&](const TPopisDeniku& d) { return d.pismeno == pismeno; });
}

const TPopisDeniku* DenikPodleSlozky(QStringView slozka)
{
    return Najdi([&](const TPopisDeniku& d) { return d.slozka == slozka; });
}

const TPopisDeniku* DenikPodleNazvu(const QString& nazev)
{
    return Najdi([&](const TPopisDeniku& d) { return d.nazev == nazev; });
}
