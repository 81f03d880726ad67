#include "import/ZapisImportu.h"

#include "storage/IniSoubor.h"
#include "storage/Relace.h"
#include "storage/Text1250.h"
#include "storage/VesnorChyba.h"
#include "storage/ZapisSady.h"

#include <QFileInfo>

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

void OverImport(const TRelace& relace, const std::vector<TDenImportu>& dny)
{
    PostavDny(relace, dny, {});
}

void ImportujDny(const TRelace& relace, const std::vector<TDenImportu>& dny,
                 const std::function<void(qint64 hotovo, qint64 celkem)>& prubeh)
{
    const auto celkem = qint64(dny.size());
    const auto oznam = [&](qint64 hotovo) {
        if (prubeh)
            prubeh(hotovo, celkem);
    };
    const std::vector<std::pair<QString, QByteArray>> soubory = PostavDny(relace, dny, oznam);

    // All days or none: a failure or a crash on the way leaves the diary as it was, or the next
    // run finishes the import.
    ZajistiSlozkuDeniku(relace);
    try {
        ZapisSadu(relace.CestaDeniku(), soubory);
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
}
