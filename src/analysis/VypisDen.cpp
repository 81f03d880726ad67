#include "VypisDen.h"

#include "storage/DenniSoubor.h"
#include "storage/IniSoubor.h"
#include "storage/ObrazekSoubor.h"
#include "storage/OddelenySeznam.h"
#include "storage/pc1.h"
#include "storage/Relace.h"
#include "storage/VesnorChyba.h"
#include "writing/ZarunTyp.h"

#include <array>
#include <vector>

const QString kTextChybaNacitaniSouboru = QStringLiteral("Chyba při načítání souboru!");

namespace {
constexpr int kVelikostNadpisu = 10;
constexpr int kVelikostTextu = 8;
constexpr int kOdsazeniRadku = 10;

// The stored values an experience shows, in the order in which they are deciphered.
enum THodnota : size_t { Lucidita, Zanry, Osoby, Oblasti, Klicove, Obrazky, Obsah, Poznamky, kPocetHodnot };

const std::array<const QString*, kPocetHodnot>& KliceHodnot()
{
    static const std::array<const QString*, kPocetHodnot> klice = {
        &kKlicLucidita, &kKlicZanry,   &kKlicOsoby, &kKlicOblasti,
        &kKlicKlicove,  &kKlicObrazky, &kKlicObsah, &kKlicPoznamky,
    };
    return klice;
}

void PridejBlok(TDokument& dokument, const QString& nadpis, const QStringList& polozky, bool odrazky)
{
    if (polozky.isEmpty())
        return;
    dokument.odstavce.push_back(PrazdnyOdstavec(kVelikostTextu));
    dokument.odstavce.push_back(Odstavec(nadpis, kVelikostTextu, true));
    for (const QString& polozka : polozky) {
        TOdstavec odstavec = Odstavec(polozka, kVelikostTextu);
        if (odrazky)
            odstavec.odrazka = true;
        else
            odstavec.odsazeni = kOdsazeniRadku;
        dokument.odstavce.push_back(std::move(odstavec));
    }
}

// The pictures of the block just appended, one a line of its items.
void PripojObrazky(TDokument& dokument, const TRelace& relace, const TDatumDne& datum, const QString& zazitek,
                   const QStringList& obrazky)
{
    const size_t prvni = dokument.odstavce.size() - size_t(obrazky.size());
    for (qsizetype i = 0; i < obrazky.size(); ++i) {
        try {
            dokument.odstavce[prvni + size_t(i)].obrazek =
                TObrazek::ZPng(CtiSouborObrazku(CestaObrazku(relace, datum, zazitek, obrazky[i])));
        } catch (const VesnorChyba&) {
            // A missing or damaged picture file: its name is shown all the same.
        }
    }
}

// One day file as read, with views of the stored names and values of its experiences.
struct TCtenyDen
{
    QString kmen;
    TDatumDne datum;
    TIniSoubor ini;
    TVysledekVypisu vysledek; // the count, or why the file could not be read
    std::vector<qsizetype> sekce;
    qsizetype prvniHodnota = 0; // where its name and values start among all of the block's
};

// Reads the day and appends to `ulozene`, for each experience, its name and then its values in
// the order of KliceHodnot.
TCtenyDen PrectiDen(const TRelace& relace, const QString& kmen, QList<QStringView>& ulozene)
{
    TCtenyDen den;
    den.kmen = kmen;
    try {
        den.datum = RozeberDatum(kmen);
        den.ini = TIniSoubor(CestaDne(relace, den.datum));
        den.vysledek.pocet = den.ini.CtiCislo(kSekceDen, kKlicPocet, 0);
    } catch (const VesnorChyba& chyba) {
        den.vysledek.chyba = THlaseni{DruhHlaseni(chyba.druh()), kTextChybaNacitaniSouboru,
                                      chyba.podrobnosti().isEmpty() ? chyba.text() : chyba.podrobnosti()};
        return den;
    }
    den.prvniHodnota = ulozene.size();
    for (qsizetype s = 0; s < den.ini.PocetSekci(); ++s) {
        if (JeHlavickaDne(den.ini.NazevSekce(s)))
            continue;
        den.sekce.push_back(s);
        ulozene.append(den.ini.NazevSekce(s));
        for (const QString* klic : KliceHodnot())
            ulozene.append(den.ini.Hodnota(s, *klic));
    }
    return den;
}

// Renders a day read by PrectiDen from the deciphered names and values.
void VykresliDen(TDokument& dokument, const TRelace& relace, TCtenyDen& den,
                 const QList<QStringView>& ulozene, const QStringList& otevrene, const QString& nazev,
                 bool sObrazky)
{
    if (den.vysledek.chyba)
        return;
    const TZarunTyp& typ = TypPodleNazvu(relace.aktivniDenik);
    for (size_t z = 0; z < den.sekce.size(); ++z) {
        const qsizetype prvni = den.prvniHodnota + qsizetype(z * (1 + kPocetHodnot));
        const QString& jmeno = otevrene[prvni];
        if (!nazev.isEmpty() && nazev != jmeno)
            continue;
        const auto hodnota = [&](THodnota h) -> const QString& { return otevrene[prvni + 1 + qsizetype(h)]; };

        dokument.odstavce.push_back(Odstavec(den.datum.zobrazeni + QStringLiteral(" - ") + jmeno,
                                             kVelikostNadpisu, true, TZarovnani::Nastred));

        // A plain "-1" is how older versions stored "no category", even under a password.
        const QStringView ulozenaKategorie = ulozene[prvni + 1 + Lucidita];
        if (!ulozenaKategorie.isEmpty() && ulozenaKategorie != u"-1") {
            const QString& kategorie = hodnota(Lucidita);
            const auto index = KodKategorie(kategorie);
            if (!index) {
                den.vysledek.chyba = THlaseni{TDruhHlaseni::Data, kTextChybaNacitaniSouboru,
                                              QStringLiteral("Kategorie „%1“ není číslo.").arg(kategorie)};
                return;
            }
            // An index outside the type's names (a file of another type) shows no line.
            if (*index >= 0 && *index < typ.kategorie.size()) {
                TOdstavec radek = Odstavec(typ.popisekKategorie, kVelikostTextu, true);
                radek.useky.push_back(TUsek{QLatin1Char(' ') + typ.kategorie[*index], false, std::nullopt});
                dokument.odstavce.push_back(std::move(radek));
            }
        }

        const std::pair<THodnota, const QString&> seznamy[] = {
            {Zanry, typ.popiskySeznamu[0]},   {Osoby, typ.popiskySeznamu[1]},
            {Oblasti, typ.popiskySeznamu[2]}, {Klicove, typ.popiskySeznamu[3]},
            {Obrazky, typ.popisekObrazku},
        };
        for (const auto& [h, popisek] : seznamy) {
            const QStringList polozky = RozdelSeznam(hodnota(h));
            PridejBlok(dokument, popisek, polozky, true);
            if (h == Obrazky && sObrazky && !polozky.isEmpty())
                PripojObrazky(dokument, relace, den.datum, jmeno, polozky);
        }
        PridejBlok(dokument, QStringLiteral("Obsah zážitku:"), RozdelSeznam(hodnota(Obsah)), false);
        PridejBlok(dokument, QStringLiteral("Poznámky:"), RozdelSeznam(hodnota(Poznamky)), false);

        // By position in the file, not by the filter: a single experience that is not the
        // file's last still ends with the empty paragraph.
        if (z + 1 < den.sekce.size())
            dokument.odstavce.push_back(PrazdnyOdstavec(kVelikostTextu));
    }
}
} // namespace

TVysledekVypisu VypisDen(TDokument& dokument, const TRelace& relace, const QString& kmen,
                         const QString& nazev, bool sObrazky)
{
    QList<QStringView> ulozene;
    TCtenyDen den = PrectiDen(relace, kmen, ulozene);
    VykresliDen(dokument, relace, den, ulozene, DesifrujVice(relace, ulozene), nazev, sObrazky);
    return den.vysledek;
}

bool VypisDny(const TRelace& relace, const QStringList& kmeny, const TVypsanyDen& vypsany, bool sObrazky)
{
    // Enough days that the cipher always has values to work on side by side.
    constexpr qsizetype kDnuNaJednou = 16;
    std::vector<TCtenyDen> dny;
    dny.reserve(size_t(kDnuNaJednou));
    QList<QStringView> ulozene;
    for (qsizetype zacatek = 0; zacatek < kmeny.size(); zacatek += kDnuNaJednou) {
        dny.clear();
        ulozene.clear();
        for (const QString& kmen : kmeny.sliced(zacatek, std::min(kDnuNaJednou, kmeny.size() - zacatek)))
            dny.push_back(PrectiDen(relace, kmen, ulozene));
        const QStringList otevrene = DesifrujVice(relace, ulozene);
        for (TCtenyDen& den : dny) {
            TDokument dokument;
            VykresliDen(dokument, relace, den, ulozene, otevrene, {}, sObrazky);
            if (!vypsany(den.kmen, dokument, den.vysledek))
                return false;
        }
    }
    return true;
}

QStringList ZazitkyDne(const TRelace& relace, const QString& kmen)
{
    try {
        const TIniSoubor ini(CestaDne(relace, RozeberDatum(kmen)));
        QList<QStringView> nazvy;
        for (qsizetype s = 0; s < ini.PocetSekci(); ++s)
            if (!JeHlavickaDne(ini.NazevSekce(s)))
                nazvy.append(ini.NazevSekce(s));
        return DesifrujVice(relace, nazvy);
    } catch (const VesnorChyba&) {
        // An unreadable day lists no experiences; rendering it reports the failure.
        return {};
    }
}
