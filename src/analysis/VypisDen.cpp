#include "VypisDen.h"

#include "RtfZapis.h"

#include "storage/DenniSoubor.h"
#include "storage/IniSoubor.h"
#include "storage/ObrazekSoubor.h"
#include "storage/OddelenySeznam.h"
#include "storage/pc1.h"
#include "storage/Relace.h"
#include "storage/VesnorChyba.h"
#include "writing/ZarunTyp.h"

#include <array>
#include <functional>
#include <optional>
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

// The picture of one line of a day's pictures; none when its file is missing or damaged (its
// name is shown all the same).
std::optional<TObrazek> ObrazekRadku(const TRelace& relace, const TDatumDne& datum, const QString& zazitek,
                                     QStringView nazev)
{
    try {
        return TObrazek::ZPng(CtiSouborObrazku(CestaObrazku(relace, datum, zazitek, nazev.toString())));
    } catch (const VesnorChyba&) {
        return std::nullopt;
    }
}

// Where a day's paragraphs go: into the document model, or straight into RTF text. Both get
// the same paragraphs in the same order, so the RTF is that of the model's document.
class TVystupDokumentu
{
public:
    explicit TVystupDokumentu(TDokument& dokument) : m_dokument(dokument) {}
    void Nadpis(const QString& datum, const QString& jmeno)
    {
        m_dokument.odstavce.push_back(
            Odstavec(datum + QStringLiteral(" - ") + jmeno, kVelikostNadpisu, true, TZarovnani::Nastred));
    }
    void Kategorie(const QString& popisek, const QString& kategorie)
    {
        TOdstavec radek = Odstavec(popisek, kVelikostTextu, true);
        radek.useky.push_back(TUsek{QLatin1Char(' ') + kategorie, false, std::nullopt});
        m_dokument.odstavce.push_back(std::move(radek));
    }
    void Prazdny() { m_dokument.odstavce.push_back(PrazdnyOdstavec(kVelikostTextu)); }
    void NadpisBloku(const QString& nadpis)
    {
        m_dokument.odstavce.push_back(Odstavec(nadpis, kVelikostTextu, true));
    }
    void Polozka(QStringView text, bool odrazka, std::optional<TObrazek> obrazek)
    {
        TOdstavec odstavec = Odstavec(text.toString(), kVelikostTextu);
        if (odrazka)
            odstavec.odrazka = true;
        else
            odstavec.odsazeni = kOdsazeniRadku;
        odstavec.obrazek = std::move(obrazek);
        m_dokument.odstavce.push_back(std::move(odstavec));
    }

private:
    TDokument& m_dokument;
};

class TVystupRtf
{
public:
    explicit TVystupRtf(TRtfZapis& rtf) : m_rtf(rtf) {}
    void Nadpis(const QString& datum, const QString& jmeno)
    {
        m_rtf.ZacniOdstavec(TZarovnani::Nastred, kVelikostNadpisu);
        m_rtf.ZacniUsek(true);
        m_rtf.PridejText(datum);
        m_rtf.PridejText(u" - ");
        m_rtf.PridejText(jmeno);
        m_rtf.UkonciUsek();
        m_rtf.UkonciOdstavec();
    }
    void Kategorie(const QString& popisek, const QString& kategorie)
    {
        m_rtf.ZacniOdstavec(TZarovnani::Vlevo, kVelikostTextu);
        if (!popisek.isEmpty())
            m_rtf.PridejUsek(popisek, true);
        m_rtf.ZacniUsek(false);
        m_rtf.PridejText(u" ");
        m_rtf.PridejText(kategorie);
        m_rtf.UkonciUsek();
        m_rtf.UkonciOdstavec();
    }
    void Prazdny()
    {
        m_rtf.ZacniOdstavec(TZarovnani::Vlevo, kVelikostTextu);
        m_rtf.UkonciOdstavec();
    }
    void NadpisBloku(const QString& nadpis) { Radek(nadpis, true, false, 0); }
    void Polozka(QStringView text, bool odrazka, const std::optional<TObrazek>& obrazek)
    {
        m_rtf.ZacniOdstavec(TZarovnani::Vlevo, kVelikostTextu, odrazka, odrazka ? 0 : kOdsazeniRadku);
        if (!text.isEmpty())
            m_rtf.PridejUsek(text);
        m_rtf.UkonciOdstavec(obrazek ? &*obrazek : nullptr);
    }

private:
    void Radek(QStringView text, bool tucne, bool odrazka, int odsazeni)
    {
        m_rtf.ZacniOdstavec(TZarovnani::Vlevo, kVelikostTextu, odrazka, odsazeni);
        if (!text.isEmpty())
            m_rtf.PridejUsek(text, tucne);
        m_rtf.UkonciOdstavec();
    }

    TRtfZapis& m_rtf;
};

// A block of items under its heading, nothing when the stored list is empty; with `obrazky`
// each line carries the picture named by it.
template <typename TVystup>
void PridejBlok(TVystup& vystup, const QString& nadpis, QStringView seznam, bool odrazky,
                const std::function<std::optional<TObrazek>(QStringView)>& obrazky = {})
{
    TPolozkySeznamu polozky(seznam);
    QStringView polozka;
    for (bool prvni = true; polozky.Dalsi(polozka); prvni = false) {
        if (prvni) {
            vystup.Prazdny();
            vystup.NadpisBloku(nadpis);
        }
        vystup.Polozka(polozka, odrazky, obrazky ? obrazky(polozka) : std::nullopt);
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
template <typename TVystup>
void VykresliDen(TVystup& vystup, const TRelace& relace, TCtenyDen& den, const QList<QStringView>& ulozene,
                 const QStringList& otevrene, const QString& nazev, bool sObrazky)
{
    if (den.vysledek.chyba)
        return;
    const TZarunTyp& typ = TypPodleNazvu(relace.aktivniDenik);
    static const QString kObsah = QStringLiteral("Obsah zážitku:");
    static const QString kPoznamky = QStringLiteral("Poznámky:");
    for (size_t z = 0; z < den.sekce.size(); ++z) {
        const qsizetype prvni = den.prvniHodnota + qsizetype(z * (1 + kPocetHodnot));
        const QString& jmeno = otevrene[prvni];
        if (!nazev.isEmpty() && nazev != jmeno)
            continue;
        const auto hodnota = [&](THodnota h) -> const QString& { return otevrene[prvni + 1 + qsizetype(h)]; };

        vystup.Nadpis(den.datum.zobrazeni, jmeno);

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
            if (*index >= 0 && *index < typ.kategorie.size())
                vystup.Kategorie(typ.popisekKategorie, typ.kategorie[*index]);
        }

        const std::pair<THodnota, const QString&> seznamy[] = {
            {Zanry, typ.popiskySeznamu[0]},
            {Osoby, typ.popiskySeznamu[1]},
            {Oblasti, typ.popiskySeznamu[2]},
            {Klicove, typ.popiskySeznamu[3]},
        };
        for (const auto& [h, popisek] : seznamy)
            PridejBlok(vystup, popisek, hodnota(h), true);
        if (sObrazky)
            PridejBlok(vystup, typ.popisekObrazku, hodnota(Obrazky), true,
                       [&](QStringView obrazek) { return ObrazekRadku(relace, den.datum, jmeno, obrazek); });
        else
            PridejBlok(vystup, typ.popisekObrazku, hodnota(Obrazky), true);
        PridejBlok(vystup, kObsah, hodnota(Obsah), false);
        PridejBlok(vystup, kPoznamky, hodnota(Poznamky), false);

        // By position in the file, not by the filter: a single experience that is not the
        // file's last still ends with the empty paragraph.
        if (z + 1 < den.sekce.size())
            vystup.Prazdny();
    }
}

// Reads `kmeny` in blocks and renders each day through `vykresli`; false from it stops.
template <typename F> bool ProjdiDny(const TRelace& relace, const QStringList& kmeny, F vykresli)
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
        for (TCtenyDen& den : dny)
            if (!vykresli(den, ulozene, otevrene))
                return false;
    }
    return true;
}
} // namespace

TVysledekVypisu VypisDen(TDokument& dokument, const TRelace& relace, const QString& kmen,
                         const QString& nazev, bool sObrazky)
{
    QList<QStringView> ulozene;
    TCtenyDen den = PrectiDen(relace, kmen, ulozene);
    TVystupDokumentu vystup(dokument);
    VykresliDen(vystup, relace, den, ulozene, DesifrujVice(relace, ulozene), nazev, sObrazky);
    return den.vysledek;
}

bool VypisDny(const TRelace& relace, const QStringList& kmeny, const TVypsanyDen& vypsany, bool sObrazky)
{
    return ProjdiDny(relace, kmeny,
                     [&](TCtenyDen& den, const QList<QStringView>& ulozene, const QStringList& otevrene) {
                         TDokument dokument;
                         TVystupDokumentu vystup(dokument);
                         VykresliDen(vystup, relace, den, ulozene, otevrene, {}, sObrazky);
                         return vypsany(den.kmen, dokument, den.vysledek);
                     });
}

bool VypisDnyDoRtf(const TRelace& relace, const QStringList& kmeny, TRtfZapis& rtf,
                   const TVypsanyDenDoRtf& vypsany, bool sObrazky)
{
    TVystupRtf vystup(rtf);
    return ProjdiDny(relace, kmeny,
                     [&](TCtenyDen& den, const QList<QStringView>& ulozene, const QStringList& otevrene) {
                         VykresliDen(vystup, relace, den, ulozene, otevrene, {}, sObrazky);
                         return vypsany(den.kmen, den.vysledek);
                     });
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
