#include "VypisDen.h"

#include "storage/DenniSoubor.h"
#include "storage/IniSoubor.h"
#include "storage/OddelenySeznam.h"
#include "storage/pc1.h"
#include "storage/Relace.h"
#include "storage/VesnorChyba.h"
#include "writing/ZarunTyp.h"

const QString kTextChybaNacitaniSouboru = QStringLiteral("Chyba při načítání souboru!");

namespace {
constexpr int kVelikostNadpisu = 10;
constexpr int kVelikostTextu = 8;
constexpr int kOdsazeniRadku = 10;

QStringList SekceZazitku(const TIniSoubor& ini)
{
    QStringList sekce = ini.SeznamSekci();
    sekce.removeIf(JeHlavickaDne);
    return sekce;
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
} // namespace

TVysledekVypisu VypisDen(TDokument& dokument, const TRelace& relace, const QString& kmen,
                         const QString& nazev)
{
    TVysledekVypisu vysledek;
    try {
        const TDatumDne datum = RozeberDatum(kmen);
        const TIniSoubor ini(CestaDne(relace, datum));
        vysledek.pocet = ini.CtiCislo(kSekceDen, kKlicPocet, 0);
        const TZarunTyp& typ = TypPodleNazvu(relace.aktivniDenik);
        const QStringList sekce = SekceZazitku(ini);
        for (qsizetype i = 0; i < sekce.size(); ++i) {
            const QString& s = sekce[i];
            const QString jmeno = Desifruj(relace, s);
            if (!nazev.isEmpty() && nazev != jmeno)
                continue;
            auto hodnota = [&](const QString& klic) { return Desifruj(relace, ini.CtiText(s, klic)); };

            dokument.odstavce.push_back(Odstavec(datum.zobrazeni + QStringLiteral(" - ") + jmeno,
                                                 kVelikostNadpisu, true, TZarovnani::Nastred));

            // A plain "-1" is how older versions stored "no category", even under a password.
            const QString ulozenaKategorie = ini.CtiText(s, kKlicLucidita);
            if (!ulozenaKategorie.isEmpty() && ulozenaKategorie != QStringLiteral("-1")) {
                const QString kategorie = Desifruj(relace, ulozenaKategorie);
                const auto index = TIniSoubor::TextNaCislo(kategorie);
                if (!index) {
                    vysledek.chyba = true;
                    vysledek.podrobnosti = QStringLiteral("Kategorie „%1“ není číslo.").arg(kategorie);
                    return vysledek;
                }
                // An index outside the type's names (a file of another type) shows no line.
                if (*index >= 0 && *index < typ.kategorie.size()) {
                    TOdstavec radek = Odstavec(typ.popisekKategorie, kVelikostTextu, true);
                    radek.useky.push_back(
                        TUsek{QLatin1Char(' ') + typ.kategorie[*index], false, std::nullopt});
                    dokument.odstavce.push_back(std::move(radek));
                }
            }

            const std::pair<const QString&, QString> seznamy[] = {
                {kKlicZanry, typ.popiskySeznamu[0]},   {kKlicOsoby, typ.popiskySeznamu[1]},
                {kKlicOblasti, typ.popiskySeznamu[2]}, {kKlicKlicove, typ.popiskySeznamu[3]},
                {kKlicObrazky, typ.popisekObrazku},
            };
            for (const auto& [klic, popisek] : seznamy)
                PridejBlok(dokument, popisek, RozdelSeznam(hodnota(klic)), true);
            PridejBlok(dokument, QStringLiteral("Obsah zážitku:"), RozdelSeznam(hodnota(kKlicObsah)), false);
            PridejBlok(dokument, QStringLiteral("Poznámky:"), RozdelSeznam(hodnota(kKlicPoznamky)), false);

            // By position in the file, not by the filter: a single experience that is not the
            // file's last still ends with the empty paragraph.
            if (i + 1 < sekce.size())
                dokument.odstavce.push_back(PrazdnyOdstavec(kVelikostTextu));
        }
    } catch (const VesnorChyba& chyba) {
        vysledek.chyba = true;
        vysledek.podrobnosti = chyba.podrobnosti().isEmpty() ? chyba.text() : chyba.podrobnosti();
    }
    return vysledek;
}

QStringList ZazitkyDne(const TRelace& relace, const QString& kmen)
{
    QStringList nazvy;
    try {
        const TIniSoubor ini(CestaDne(relace, RozeberDatum(kmen)));
        for (const QString& sekce : SekceZazitku(ini))
            nazvy.append(Desifruj(relace, sekce));
    } catch (const VesnorChyba&) {
        // An unreadable day lists no experiences; rendering it reports the failure.
    }
    return nazvy;
}
