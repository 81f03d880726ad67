#include "import/ZapisImportu.h"

#include "storage/IniSoubor.h"
#include "storage/ObrazekSoubor.h"
#include "storage/Relace.h"
#include "storage/Text1250.h"
#include "storage/VesnorChyba.h"
#include "storage/ZapisSady.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {
[[noreturn]] void Chyba(const QString& misto, const QString& text)
{
    throw VesnorChyba(misto + QStringLiteral(": ") + text, TDruhChyby::Data);
}
} // namespace

QString NazevVeZprave(const QString& text)
{
    constexpr qsizetype kNejvic = 60;
    return text.size() <= kNejvic ? text : text.left(kNejvic) + QStringLiteral("…");
}

QStringList ExistujiciDny(const TRelace& relace, const std::vector<TDenImportu>& dny)
{
    QStringList existujici;
    for (const TDenImportu& den : dny)
        if (QFileInfo::exists(CestaDne(relace, den.datum)))
            existujici.append(den.datum.kmen);
    return existujici;
}

namespace {
// Each day is built once in memory with the program's own save and read back from its bytes:
// the storage refuses a value (a character Windows-1250 cannot hold, a value too long for the
// cipher) and anything that would not come back as given before the diary is touched.
std::vector<std::pair<QString, QByteArray>> PostavDny(const TRelace& relace,
                                                      const std::vector<TDenImportu>& dny,
                                                      const std::function<void(qint64)>& oznam)
{
    std::vector<std::pair<QString, QByteArray>> soubory;
    soubory.reserve(dny.size());
    for (const TDenImportu& den : dny) {
        const QString misto = QStringLiteral("Den %1").arg(den.datum.kmen);
        TIniSoubor ini;
        for (size_t n = 0; n < den.zaznamy.size(); ++n) {
            try {
                ZapisZaznamDoIni(relace, ini, den.zaznamy[n], int(n + 1));
            } catch (const VesnorChyba& chyba) {
                throw VesnorChyba(
                    misto + QStringLiteral(", zážitek „%1“: ").arg(NazevVeZprave(den.zaznamy[n].nazev)) +
                        chyba.text(),
                    chyba.druh(), chyba.podrobnosti());
            }
        }
        QByteArray bajty;
        try {
            bajty = ini.DoBajtu();
        } catch (const VesnorChyba& chyba) {
            throw VesnorChyba(misto + QStringLiteral(": ") + chyba.text(), chyba.druh(), chyba.podrobnosti());
        }
        const TDen precteny = DenZIni(relace, den.datum, TIniSoubor::ZTextu(DekodujText1250(bajty)));
        for (size_t n = 0; n < den.zaznamy.size(); ++n)
            if (n >= precteny.zaznamy.size() || precteny.zaznamy[n] != den.zaznamy[n])
                Chyba(misto + QStringLiteral(", zážitek „%1“").arg(NazevVeZprave(den.zaznamy[n].nazev)),
                      QStringLiteral("po uložení by se nečetl tak, jak byl zadán (obsahuje znak, který deník "
                                     "neuloží beze změny, například znak s kódem 0)."));
        if (precteny.zaznamy.size() != den.zaznamy.size() || precteny.pocet != int(den.zaznamy.size()))
            Chyba(misto, QStringLiteral("po uložení by měl jiný počet zážitků."));
        soubory.emplace_back(CestaDne(relace, den.datum), std::move(bajty));
        if (oznam)
            oznam(qint64(soubory.size()));
    }
    return soubory;
}
} // namespace

QStringList ObrazkyNahrazenychDnu(const TRelace& relace, const std::vector<TDenImportu>& dny)
{
    std::vector<TDatumDne> existujici;
    for (const TDenImportu& den : dny)
        if (QFileInfo::exists(CestaDne(relace, den.datum)))
            existujici.push_back(den.datum);
    if (existujici.empty())
        return {};

    std::vector<TDen> stare;
    try {
        NactiCeleDny(relace, existujici, [&](TDen& den) { stare.push_back(std::move(den)); });
    } catch (const VesnorChyba&) {
        // Day by day then: an old day that cannot be read keeps every picture file it may name.
        stare.clear();
        for (const TDatumDne& datum : existujici) {
            try {
                stare.push_back(NactiCelyDen(relace, datum));
            } catch (const VesnorChyba&) {
            }
        }
    }

    // Compared without letter case, so that no file one of the new days names is ever taken
    // for another one's on a file system that ignores case.
    QSet<QString> pojmenovane;
    for (const TDenImportu& den : dny)
        for (const TZaznam& zaznam : den.zaznamy)
            for (const QString& obrazek : zaznam.obrazky)
                pojmenovane.insert(CestaObrazku(relace, den.datum, zaznam.nazev, obrazek).toCaseFolded());

    const QString slozka = QDir::cleanPath(QFileInfo(relace.CestaDeniku()).absoluteFilePath());
    QStringList soubory;
    QSet<QString> videne;
    for (const TDen& den : stare) {
        const QString zacatek = den.datum.kmen + QStringLiteral(" - ");
        for (const TZaznam& zaznam : den.zaznamy) {
            for (const QString& obrazek : zaznam.obrazky) {
                const QString cesta = CestaObrazku(relace, den.datum, zaznam.nazev, obrazek);
                const QFileInfo info(cesta);
                // A plain name may hold "/" or "..": only a file of this day in the diary folder.
                if (info.absolutePath() != slozka || !info.fileName().startsWith(zacatek) ||
                    !info.fileName().endsWith(kPriponaObrazku) || !info.isFile())
                    continue;
                if (pojmenovane.contains(cesta.toCaseFolded()) || videne.contains(cesta))
                    continue;
                videne.insert(cesta);
                soubory.append(cesta);
            }
        }
    }
    return soubory;
}

void OverImport(const TRelace& relace, const std::vector<TDenImportu>& dny)
{
    PostavDny(relace, dny, {});
}

qsizetype ImportujDny(const TRelace& relace, const std::vector<TDenImportu>& dny,
                      const std::function<void(qint64 hotovo, qint64 celkem)>& prubeh)
{
    const auto celkem = qint64(dny.size());
    const auto oznam = [&](qint64 hotovo) {
        if (prubeh)
            prubeh(hotovo, celkem);
    };
    const std::vector<std::pair<QString, QByteArray>> soubory = PostavDny(relace, dny, oznam);
    // Read before the old days are replaced. They go in the same set as the new days, so they
    // are gone only when every new day is in place, and a crash takes back or finishes both.
    const QStringList stareObrazky = ObrazkyNahrazenychDnu(relace, dny);

    // All days or none: a failure or a crash on the way leaves the diary as it was, or the next
    // run finishes the import.
    ZajistiSlozkuDeniku(relace);
    try {
        ZapisSadu(relace.CestaDeniku(), soubory, stareObrazky);
    } catch (const VesnorChyba& chyba) {
        // The set's journal stays only when the old days could not all be put back.
        const QString stav =
            QFileInfo::exists(CestaDenikuSady(relace.CestaDeniku()))
                ? QStringLiteral("Původní dny se nepodařilo vrátit; zápis dokončí nebo vezme "
                                 "zpět příští spuštění programu.")
                : QStringLiteral("Deník zůstal beze změny.");
        throw VesnorChyba(QStringLiteral("Dny se nepodařilo zapsat: %1 %2").arg(chyba.text(), stav),
                          chyba.druh(), chyba.podrobnosti());
    }
    return stareObrazky.size();
}
