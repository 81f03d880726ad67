#pragma once

// Diaries for the search, statistics and chart tests: small ones written day by day through the
// program's own save, and a generated one of many days written in bulk.

#include "storage/DenniSoubor.h"
#include "storage/IniSoubor.h"
#include "storage/OddelenySeznam.h"
#include "storage/pc1.h"
#include "storage/Relace.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <vector>

inline TZaznam Zazitek(const QString& nazev, int kategorie = -1, const QStringList& osoby = {},
                       const QStringList& obsah = {})
{
    TZaznam zaznam;
    zaznam.nazev = nazev;
    zaznam.kategorie = kategorie;
    zaznam.osoby = osoby;
    zaznam.obsah = obsah;
    return zaznam;
}

// Saves the experiences of one day as the editor does, one after another.
inline void UlozDen(const TRelace& relace, const QString& kmen, const std::vector<TZaznam>& zaznamy)
{
    const TDatumDne datum = RozeberDatum(kmen);
    for (size_t i = 0; i < zaznamy.size(); ++i)
        UlozZaznam(relace, datum, zaznamy[i], int(i) + 1);
}

// A valid PNG of 4 × 3 red pixels, for pictures in rendered days.
inline QByteArray CervenyPng()
{
    return QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000000040000000308020000003b963991000000"
                               "1049444154789c63f8cfc000470c383900f5310bf5357bfb820000000049454e44ae426082");
}

namespace generovany {
const QStringList kSlova = {
    QStringLiteral("les"),     QStringLiteral("voda"),  QStringLiteral("létání"),
    QStringLiteral("dům"),     QStringLiteral("Eva"),   QStringLiteral("Adam"),
    QStringLiteral("hory"),    QStringLiteral("škola"), QStringLiteral("moře"),
    QStringLiteral("ŠKOLA"),   QStringLiteral("kočka"), QStringLiteral("vlak"),
    QStringLiteral("babička"), QStringLiteral("tma"),   QStringLiteral("Noční můra"),
    QStringLiteral("světlo"),  QStringLiteral("eva"),   QStringLiteral("Sen o moři"),
};

inline QStringList Nahodne(QRandomGenerator& nahoda, int nejvic)
{
    QStringList polozky;
    for (int i = nahoda.bounded(nejvic + 1); i > 0; --i)
        polozky.append(kSlova[nahoda.bounded(int(kSlova.size()))]);
    return polozky;
}

inline TZaznam NahodnyZaznam(QRandomGenerator& nahoda, int cislo)
{
    TZaznam zaznam;
    zaznam.nazev =
        cislo % 3 == 0 ? QStringLiteral("SEN č. %1").arg(cislo) : QStringLiteral("Zážitek %1").arg(cislo);
    zaznam.kategorie = nahoda.bounded(-1, 4);
    zaznam.zanry = Nahodne(nahoda, 2);
    zaznam.osoby = Nahodne(nahoda, 3);
    zaznam.oblasti = Nahodne(nahoda, 2);
    // About a third of the experiences carry keywords, a tenth pictures.
    if (nahoda.bounded(3) == 0)
        zaznam.klicove = Nahodne(nahoda, 4);
    if (nahoda.bounded(10) == 0)
        zaznam.obrazky = {QStringLiteral("obrázek %1").arg(cislo)};
    for (int radek = nahoda.bounded(3, 12); radek > 0; --radek)
        zaznam.obsah.append(Nahodne(nahoda, 12).join(QLatin1Char(' ')) +
                            QStringLiteral(" a pak se probudil."));
    if (nahoda.bounded(4) == 0)
        zaznam.poznamky = {QStringLiteral("Poznámka k zážitku.")};
    return zaznam;
}

// The same bytes as UlozZaznam writes for each experience in turn, without a disk flush per
// experience, so tens of thousands of experiences take seconds.
inline void ZapisDen(const TRelace& relace, const TDatumDne& datum, const std::vector<TZaznam>& zaznamy)
{
    TIniSoubor ini;
    ini.ZapisCislo(kSekceDen, kKlicPocet, int(zaznamy.size()));
    for (const TZaznam& z : zaznamy) {
        const QString sekce = Sifruj(relace, z.nazev);
        ini.PridejSekci(sekce);
        const std::pair<QString, QString> hodnoty[] = {
            {kKlicLucidita, z.kategorie < 0 ? QString() : QString::number(z.kategorie)},
            {kKlicZanry, SpojSeznam(z.zanry)},
            {kKlicOsoby, SpojSeznam(z.osoby)},
            {kKlicOblasti, SpojSeznam(z.oblasti)},
            {kKlicKlicove, SpojSeznam(z.klicove)},
            {kKlicObrazky, SpojSeznam(z.obrazky)},
            {kKlicObsah, SpojSeznam(z.obsah)},
            {kKlicPoznamky, SpojSeznam(z.poznamky)},
        };
        for (const auto& [klic, hodnota] : hodnoty)
            if (!hodnota.isEmpty())
                ini.ZapisText(sekce, klic, Sifruj(relace, hodnota));
    }
    QFile soubor(CestaDne(relace, datum));
    if (!soubor.open(QIODevice::WriteOnly) || soubor.write(ini.DoBajtu()) <= 0)
        qFatal("cannot write the generated diary");
}

// `pocetDnu` consecutive days from `od`, one to five experiences each; returns the number of
// experiences.
inline int Generuj(const TRelace& relace, int pocetDnu, QDate od = QDate(1990, 1, 1),
                   quint32 seminko = 20100213)
{
    QDir().mkpath(relace.CestaDeniku());
    QRandomGenerator nahoda(seminko);
    int pocetZaznamu = 0;
    for (int i = 0; i < pocetDnu; ++i, od = od.addDays(1)) {
        std::vector<TZaznam> zaznamy;
        for (int z = nahoda.bounded(1, 6); z > 0; --z)
            zaznamy.push_back(NahodnyZaznam(nahoda, int(zaznamy.size()) + 1));
        pocetZaznamu += int(zaznamy.size());
        ZapisDen(relace, RozeberDatum(od), zaznamy);
    }
    return pocetZaznamu;
}
} // namespace generovany
