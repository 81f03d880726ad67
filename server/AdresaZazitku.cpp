#include "AdresaZazitku.h"

#include <array>

namespace vesnorweb {

namespace {
// The position is the type number, so reordering the entries would change the address of existing
// pages.
constexpr std::array<const char16_t*, 4> kSlozky{u"astralni", u"bezny", u"magicky", u"lunaret"};
}

QString SlozkaTypu(int typ)
{
    if (typ < 0 || typ >= int(kSlozky.size()))
        return {};
    return QString::fromUtf16(kSlozky[std::size_t(typ)]) + QLatin1Char('/');
}

// The comparison is exact and case-sensitive: "magicky" gives 2, while "Magicky" and "magicky/"
// give -1.
int TypSlozky(const QString& slozka)
{
    for (std::size_t i = 0; i < kSlozky.size(); ++i) {
        if (slozka == QString::fromUtf16(kSlozky[i]))
            return int(i);
    }
    return -1;
}

QString CastAdresy(const QString& nazev)
{
    // The order matters: the dashes are shortened only after every replacement made them.
    static const std::array<std::pair<QString, QString>, 36> kNahrady{{
        {QStringLiteral(","), QStringLiteral("-")},  {QStringLiteral("."), QStringLiteral("-")},
        {QStringLiteral(":"), QStringLiteral("-")},  {QStringLiteral("?"), QStringLiteral("-")},
        {QStringLiteral("!"), QStringLiteral("-")},  {QStringLiteral(" "), QStringLiteral("-")},
        {QStringLiteral("+"), QStringLiteral("-")},  {QStringLiteral("*"), QStringLiteral("-")},
        {QStringLiteral("/"), QStringLiteral("-")},  {QStringLiteral("("), QStringLiteral("-")},
        {QStringLiteral(")"), QStringLiteral("-")},  {QStringLiteral("ě"), QStringLiteral("e")},
        {QStringLiteral("š"), QStringLiteral("s")},  {QStringLiteral("č"), QStringLiteral("c")},
        {QStringLiteral("ř"), QStringLiteral("r")},  {QStringLiteral("ž"), QStringLiteral("z")},
        {QStringLiteral("ý"), QStringLiteral("y")},  {QStringLiteral("á"), QStringLiteral("a")},
        {QStringLiteral("í"), QStringLiteral("i")},  {QStringLiteral("é"), QStringLiteral("e")},
        {QStringLiteral("ó"), QStringLiteral("o")},  {QStringLiteral("ů"), QStringLiteral("u")},
        {QStringLiteral("ú"), QStringLiteral("u")},  {QStringLiteral("ý"), QStringLiteral("y")},
        {QStringLiteral("ď"), QStringLiteral("d")},  {QStringLiteral("ň"), QStringLiteral("n")},
        {QStringLiteral("ť"), QStringLiteral("t")},  {QStringLiteral("#"), QStringLiteral("-")},
        {QStringLiteral("\""), QStringLiteral("-")}, {QStringLiteral("&"), QStringLiteral("-")},
        {QStringLiteral("'"), QStringLiteral("-")},  {QStringLiteral("---"), QStringLiteral("-")},
        {QStringLiteral("--"), QStringLiteral("-")}, {QStringLiteral("--"), QStringLiteral("-")},
        {QStringLiteral("--"), QStringLiteral("-")}, {QStringLiteral("--"), QStringLiteral("-")},
    }};
    QString cast = nazev;
    // Each pair works on the result of the one before. "Ano... ne" first becomes "Ano----ne", then
    // "---" leaves "Ano--ne" and "--" leaves "Ano-ne". Ignoring case turns "Š" into "s" too, but a
    // plain capital such as "P" stays.
    for (const auto& [co, cim] : kNahrady)
        cast.replace(co, cim, Qt::CaseInsensitive);
    return cast;
}

// Type 3, id 12 and "Létání" give "/lunaret/12-Letani.html". An unknown type is not refused: its
// folder is empty and the path begins "/12-".
QString CestaZazitku(int typ, qint64 webId, const QString& nazev)
{
    return QLatin1Char('/') + SlozkaTypu(typ) + QString::number(webId) + QLatin1Char('-') +
           CastAdresy(nazev) + QStringLiteral(".html");
}

} // namespace vesnorweb
