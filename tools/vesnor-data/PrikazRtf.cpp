#include "PrikazRtf.h"

#include "ChybaPouziti.h"
#include "Konzole.h"
#include "PrihlaseniDeniku.h"

#include "analysis/Export.h"
#include "analysis/VypisDen.h"
#include "rendering/ZapisPdf.h"
#include "storage/DenniSoubor.h"
#include "storage/Relace.h"

#include <QFile>

#include <optional>

namespace {
struct TVolbyRtf
{
    std::optional<QString> den;
    std::optional<QString> od;
    std::optional<QString> az;
    bool vse = false;
    std::optional<QString> soubor;
    std::optional<QString> slozka;
    std::optional<QString> format;
    QStringList zbytek; // the options of the profile and the diary
};

TVolbyRtf RozeberVolbyRtf(const QStringList& argumenty)
{
    TVolbyRtf volby;
    TCtenarVoleb cteni(argumenty);
    while (cteni.Dalsi()) {
        if (cteni.Nazev() == QLatin1String("--den"))
            cteni.Nastav(volby.den);
        else if (cteni.Nazev() == QLatin1String("--od"))
            cteni.Nastav(volby.od);
        else if (cteni.Nazev() == QLatin1String("--do"))
            cteni.Nastav(volby.az);
        else if (cteni.Nazev() == QLatin1String("--soubor"))
            cteni.Nastav(volby.soubor);
        else if (cteni.Nazev() == QLatin1String("--slozka"))
            cteni.Nastav(volby.slozka);
        else if (cteni.Nazev() == QLatin1String("--format"))
            cteni.Nastav(volby.format);
        else if (cteni.Nazev() == QLatin1String("--vse"))
            cteni.Zapni(volby.vse);
        else
            volby.zbytek.append(cteni.Argument());
    }
    return volby;
}

QDate Datum(const QString& volba, const QString& text)
{
    const QDate datum = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!datum.isValid() || text.size() != 10)
        throw TChybaPouziti(
            QStringLiteral("Volba %1: „%2“ není datum ve tvaru RRRR-MM-DD.").arg(volba, text));
    return datum;
}

TVolbyExportu VolbyExportu(const TVolbyRtf& volby)
{
    const int rozsahu = int(volby.den.has_value()) + int(volby.od || volby.az) + int(volby.vse);
    if (rozsahu != 1)
        throw TChybaPouziti(QStringLiteral("Zadejte právě jedno z: --den, --od s --do, nebo --vse."));
    if (bool(volby.od) != bool(volby.az))
        throw TChybaPouziti(QStringLiteral("Rozmezí potřebuje obě volby --od a --do."));
    if (bool(volby.soubor) == bool(volby.slozka))
        throw TChybaPouziti(QStringLiteral("Zadejte právě jedno z: --soubor, nebo --slozka."));

    TVolbyExportu export_;
    export_.typ = TTypExportu::Ulozit;
    if (volby.den) {
        export_.rozsah = TRozsahExportu::JedenDen;
        export_.den = Datum(QStringLiteral("--den"), *volby.den);
    } else if (volby.od) {
        export_.rozsah = TRozsahExportu::Rozmezi;
        export_.od = Datum(QStringLiteral("--od"), *volby.od);
        export_.az = Datum(QStringLiteral("--do"), *volby.az);
    } else {
        export_.rozsah = TRozsahExportu::VsechnyDny;
    }
    if (volby.format) {
        if (*volby.format == QLatin1String("html"))
            export_.format = TFormatSouboru::Html;
        else if (*volby.format == QLatin1String("md"))
            export_.format = TFormatSouboru::Markdown;
        else if (*volby.format == QLatin1String("pdf"))
            export_.format = TFormatSouboru::Pdf;
        else if (*volby.format != QLatin1String("rtf"))
            throw TChybaPouziti(QStringLiteral("Volba --format: „%1“; možnosti jsou rtf, html, md a pdf.")
                                    .arg(*volby.format));
    }
    export_.doSlozky = volby.slozka.has_value();
    export_.soubor = volby.soubor.value_or(QString());
    export_.slozka = volby.slozka.value_or(QString());
    if (export_.soubor.isEmpty() && export_.slozka.isEmpty())
        throw TChybaPouziti(kTextZvolteVystup);
    return export_;
}

} // namespace

bool PotrebujeGrafiku(const QStringList& argumenty)
{
    if (argumenty.isEmpty() || argumenty.front() != QLatin1String("rtf"))
        return false;
    try {
        return RozeberVolbyRtf(argumenty.mid(1)).format == QStringLiteral("pdf");
    } catch (const TChybaPouziti&) {
        return false;
    }
}

int PrikazRtf(const QStringList& argumenty)
{
    const TVolbyRtf volby = RozeberVolbyRtf(argumenty);
    TVolbyExportu export_ = VolbyExportu(volby);
    const TRelace relace = PrihlasKDeniku(volby.zbytek);
    export_.nazevDeniku = relace.aktivniDenik;
    export_.pdf = VytvorZapisPdf;

    TDokument dokument;
    const TVysledekExportu vysledek = Exportuj(relace, export_, dokument);
    for (const QString& kmen : vysledek.necitelneDny)
        Zapis(stderr, QStringLiteral("%1 (%2)\n")
                          .arg(kTextChybaNacitaniSouboru, RozeberDatum(kmen).zobrazeni)
                          .toUtf8());
    if (!vysledek.Uspech()) {
        QStringList podrobnosti;
        if (!vysledek.chyba->podrobnosti.isEmpty())
            podrobnosti.append(vysledek.chyba->podrobnosti);
        if (!vysledek.soubory.isEmpty())
            podrobnosti.append(QStringLiteral("zapsané soubory zůstávají: %1").arg(vysledek.soubory.size()));
        throw VesnorChyba(podrobnosti.isEmpty()
                              ? vysledek.chyba->text
                              : QStringLiteral("%1 (%2)").arg(vysledek.chyba->text,
                                                              podrobnosti.join(QStringLiteral("; "))));
    }
    Vypis(QStringLiteral("Exportováno %1 zážitků!\n%1\n").arg(vysledek.pocet));
    return vysledek.necitelneDny.isEmpty() ? kKodOk : kKodChybaDat;
}
