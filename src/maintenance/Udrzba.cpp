#include "Udrzba.h"

#include "storage/DenniSoubor.h"
#include "storage/IniSoubor.h"
#include "storage/OddelenySeznam.h"
#include "storage/pc1.h"
#include "storage/Relace.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace {

const QString kStaryZanr = QStringLiteral("ZANR");

// Every day file of the active diary, in name order so that a stop leaves a clear boundary.
QStringList SouboryDnu(const TRelace& relace)
{
    QStringList soubory;
    const QDir slozka(relace.CestaDeniku());
    for (const QFileInfo& soubor :
         slozka.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        // A link would make the write path replace the link by a file of its own.
        if (soubor.isSymLink() || !soubor.fileName().endsWith(QLatin1String(".sdn")) || soubor.size() == 0)
            continue;
        soubory.append(soubor.filePath());
    }
    return soubory;
}

void UpravDny(const TRelace& relace, const std::function<void(TIniSoubor&)>& uprava)
{
    for (const QString& cesta : SouboryDnu(relace)) {
        TIniSoubor den(cesta);
        uprava(den);
        den.Uloz();
    }
}

} // namespace

const QStringList& StareZanry()
{
    static const QStringList zanry = {
        QStringLiteral("Akční"),        QStringLiteral("Blbost"),
        QStringLiteral("Erotický"),     QStringLiteral("Krvák"),
        QStringLiteral("Neutrální"),    QStringLiteral("Noční můra"),
        QStringLiteral("Pohádka"),      QStringLiteral("Sci-fi"),
        QStringLiteral("Věštecký sen"), QStringLiteral("Falešné probuzení"),
    };
    return zanry;
}

QString ZanryZeStarehoCisla(const QString& cislo)
{
    const std::optional<int> hodnota = TIniSoubor::TextNaCislo(cislo);
    if (!hodnota || *hodnota < 0 || *hodnota >= StareZanry().size())
        return {};
    // Names with a space come out quoted, so the new list holds one genre.
    return SpojSeznam({StareZanry().at(*hodnota)});
}

void PrevedStareZanry(const TRelace& relace)
{
    UpravDny(relace, [&](TIniSoubor& den) {
        for (const QString& sekce : den.SeznamSekci()) {
            if (JeHlavickaDne(sekce))
                continue;
            const QString zanry = ZanryZeStarehoCisla(Desifruj(relace, den.CtiText(sekce, kStaryZanr)));
            if (Desifruj(relace, den.CtiText(sekce, kKlicZanry)).isEmpty())
                den.ZapisText(sekce, kKlicZanry, Sifruj(relace, zanry));
            den.SmazKlic(sekce, kStaryZanr);
        }
    });
}

void OdmazPrazdnePolozky(const TRelace& relace)
{
    static const QStringList klice = {kKlicLucidita, kKlicZanry,   kKlicOsoby,    kKlicOblasti,
                                      kKlicKlicove,  kKlicObrazky, kKlicPoznamky, kKlicObsah};
    UpravDny(relace, [&](TIniSoubor& den) {
        for (const QString& sekce : den.SeznamSekci())
            for (const QString& klic : klice)
                if (den.ExistujeKlic(sekce, klic) && den.CtiText(sekce, klic).isEmpty())
                    den.SmazKlic(sekce, klic);
    });
}
