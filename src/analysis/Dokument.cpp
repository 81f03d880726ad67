#include "Dokument.h"

#include <algorithm>

std::optional<TObrazek> TObrazek::ZPng(const QByteArray& png)
{
    // The signature, then the IHDR chunk, whose data start with width and height (big-endian).
    static const QByteArray kPodpis("\x89PNG\r\n\x1a\n", 8);
    if (png.size() < 24 || !png.startsWith(kPodpis) || png.mid(12, 4) != "IHDR")
        return std::nullopt;
    const auto cislo = [&](int od) {
        quint32 hodnota = 0;
        for (int i = 0; i < 4; ++i)
            hodnota = (hodnota << 8) | static_cast<unsigned char>(png[od + i]);
        return hodnota;
    };
    const quint32 sirka = cislo(16);
    const quint32 vyska = cislo(20);
    if (sirka == 0 || vyska == 0 || sirka > 100000 || vyska > 100000)
        return std::nullopt;
    return TObrazek{png, int(sirka), int(vyska)};
}

std::pair<int, int> TObrazek::Zmensenina() const
{
    constexpr double kNejvicSirka = 160;
    constexpr double kNejvicVyska = 120;
    const double meritko = std::min({1.0, kNejvicSirka / sirka, kNejvicVyska / vyska});
    return {std::max(1, int(sirka * meritko + 0.5)), std::max(1, int(vyska * meritko + 0.5))};
}

QString TOdstavec::Text() const
{
    QString text;
    for (const TUsek& usek : useky)
        text += usek.text;
    return text;
}

void TDokument::Pripoj(const TDokument& dalsi)
{
    odstavce.insert(odstavce.end(), dalsi.odstavce.begin(), dalsi.odstavce.end());
}

QString TDokument::ProstyText() const
{
    QString text;
    for (const TOdstavec& odstavec : odstavce) {
        if (odstavec.odrazka)
            text += QStringLiteral("• ");
        text += odstavec.Text();
        // The last paragraph gets its line end too, so joined texts stay separated.
        text += QLatin1Char('\n');
    }
    return text;
}

TOdstavec Odstavec(const QString& text, int velikost, bool tucne, TZarovnani zarovnani)
{
    TOdstavec odstavec;
    odstavec.zarovnani = zarovnani;
    odstavec.velikost = velikost;
    // Empty text adds no run, which makes the result equal to PrazdnyOdstavec when size and
    // alignment match.
    if (!text.isEmpty())
        odstavec.useky.push_back(TUsek{text, tucne, std::nullopt});
    return odstavec;
}

TOdstavec PrazdnyOdstavec(int velikost)
{
    TOdstavec odstavec;
    odstavec.velikost = velikost;
    return odstavec;
}
