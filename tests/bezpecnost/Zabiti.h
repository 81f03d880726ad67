#pragma once

// A crash at a chosen write: the operation runs in a forked child, which kills itself with
// SIGKILL just before the n-th step of the write path (creating, writing, flushing, renaming,
// deleting). Nothing tidies up after it: no destructor, no exception handler, no atexit.

#include "storage/VesnorChyba.h"
#include "storage/ZapisSouboru.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QString>

#include <csignal>
#include <functional>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

enum class TKonecDitete {
    Zabito,    // killed at the chosen step
    Dokonceno, // the operation ended before reaching it
    Selhalo,   // the operation threw VesnorChyba
    Jinak,     // anything else: a crash of its own, another exception
};

inline TKonecDitete SpustAZabij(int krok, const std::function<void()>& operace)
{
    std::fflush(nullptr);
    const pid_t dite = ::fork();
    if (dite == 0) {
        int kroku = 0;
        NastavHakZapisu([&](TKrokZapisu, const QString&) {
            if (++kroku == krok)
                ::raise(SIGKILL);
            return 0;
        });
        try {
            operace();
        } catch (const VesnorChyba&) {
            ::_exit(3);
        } catch (...) {
            ::_exit(4);
        }
        ::_exit(0);
    }
    int stav = 0;
    if (dite < 0 || ::waitpid(dite, &stav, 0) != dite)
        return TKonecDitete::Jinak;
    if (WIFSIGNALED(stav) && WTERMSIG(stav) == SIGKILL)
        return TKonecDitete::Zabito;
    if (WIFEXITED(stav) && WEXITSTATUS(stav) == 0)
        return TKonecDitete::Dokonceno;
    if (WIFEXITED(stav) && WEXITSTATUS(stav) == 3)
        return TKonecDitete::Selhalo;
    return TKonecDitete::Jinak;
}

// Every file below a folder (hidden ones too) with its bytes.
inline std::map<QString, QByteArray> ObsahSlozky(const QString& slozka)
{
    std::map<QString, QByteArray> soubory;
    QDirIterator it(slozka, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString cesta = it.next();
        QFile soubor(cesta);
        soubor.open(QIODevice::ReadOnly);
        soubory[QDir(slozka).relativeFilePath(cesta)] = soubor.readAll();
    }
    return soubory;
}

// A temporary file of the one write path, which the next write into its folder removes
// (a crash's leftover: the mark, the target's name, "." and six random characters).
inline bool JeZbytekZapisu(const QString& nazev)
{
    const QString jmeno = QFileInfo(nazev).fileName();
    if (!JeDocasnySoubor(jmeno))
        return false;
    const QString konec = jmeno.section(QLatin1Char('.'), -1);
    if (konec.size() != 6)
        return false;
    for (const QChar znak : konec)
        if (!znak.isLetterOrNumber())
            return false;
    return true;
}

// The same folder without the leftovers of JeZbytekZapisu.
inline std::map<QString, QByteArray> BezZbytku(std::map<QString, QByteArray> soubory)
{
    std::erase_if(soubory, [](const auto& par) { return JeZbytekZapisu(par.first); });
    return soubory;
}

// ---- the operations that rewrite stored days, each on one small diary -------------------------
// Shared by the crash test and the test of a failing step: the same diary, the same operations
// and the same check of what the next start finds.

#include "DenikJson.h"
#include "maintenance/Udrzba.h"
#include "ProgramovaSlozka.h"
#include "shell/ZmenaHesla.h"
#include "storage/DenniSoubor.h"
#include "storage/DenSObrazky.h"
#include "storage/IniSoubor.h"
#include "storage/ObnovaZalohy.h"
#include "storage/ObrazekSoubor.h"
#include "storage/pc1.h"
#include "storage/ZalohaArchiv.h"
#include "storage/ZapisSady.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <set>

namespace zabiti {

using TObsah = std::map<QString, QByteArray>;

inline const TNastaveniInstalace& Instalace()
{
    static const TNastaveniInstalace instalace;
    return instalace;
}

inline const QByteArray kPng("\x89PNG\r\n\x1A\n obrazek");
inline const QString kStareHeslo = QStringLiteral("staré");
inline const QString kNoveHeslo = QStringLiteral("nové");

inline TZaznam Zaznam(const QString& nazev, const QString& obsah, const QStringList& obrazky = {})
{
    TZaznam zaznam;
    zaznam.nazev = nazev;
    zaznam.obsah = {obsah};
    zaznam.osoby = {QStringLiteral("Adam"), QStringLiteral("Eva")};
    zaznam.obrazky = obrazky;
    return zaznam;
}

// A small diary: three days, one experience with a picture.
struct TDenik
{
    TProgramovaSlozka program;
    explicit TDenik(const QString& heslo = {}) : program(QStringLiteral("Jana"), heslo)
    {
        if (!heslo.isEmpty()) {
            TIniSoubor nastaveni(CestaNastaveni(Relace().slozkaProfilu));
            nastaveni.ZapisText(kSekceProfil, kKlicSifra, Pc1Sifruj(Instalace().klicOvereni, heslo));
            nastaveni.Uloz();
        }
        UlozZaznam(Relace(), Den(1), Zaznam("ráno", "první den"), 1);
        UlozZaznam(Relace(), Den(2), Zaznam("let", "druhý den", {QStringLiteral("mapa")}), 1);
        UlozZaznam(Relace(), Den(2), Zaznam("pád", "a ještě"), 2);
        UlozZaznam(Relace(), Den(3), Zaznam("večer", "třetí den"), 1);
        UlozSouborObrazku(CestaObrazku(Relace(), Den(2), "let", "mapa"), kPng);
    }
    TRelace& Relace() { return program.Relace(); }
    QString Slozka() { return Relace().CestaDeniku(); }
    static TDatumDne Den(int den) { return RozeberDatum(QDate(2021, 3, den)); }
};

// What a reader sees of one day: its experiences and the pictures they name ("<chybí>" for a
// picture that cannot be read).
struct TObrazDne
{
    std::vector<TZaznam> zaznamy;
    std::vector<QByteArray> obrazky;
    friend bool operator==(const TObrazDne&, const TObrazDne&) = default;
};
using TObrazDeniku = std::map<QString, TObrazDne>;

// Every day of the diary as the program reads it; throws VesnorChyba for a day that cannot be.
inline TObrazDeniku PrectiDenik(const TRelace& relace)
{
    TObrazDeniku obraz;
    for (const QString& kmen : SeznamDnu(relace)) {
        const TDatumDne datum = RozeberDatum(kmen);
        TObrazDne& den = obraz[kmen];
        den.zaznamy = NactiCelyDen(relace, datum).zaznamy;
        for (const TZaznam& zaznam : den.zaznamy)
            for (const QString& obrazek : zaznam.obrazky) {
                try {
                    den.obrazky.push_back(
                        CtiSouborObrazku(CestaObrazku(relace, datum, zaznam.nazev, obrazek)));
                } catch (const VesnorChyba&) {
                    den.obrazky.push_back("<chybí>");
                }
            }
    }
    return obraz;
}

// Allowed contents of each file: as it was before or as a finished operation leaves it.
inline std::map<QString, std::set<QByteArray>> StaryNeboNovy(const TObsah& pred, const TObsah& po)
{
    std::map<QString, std::set<QByteArray>> povolene;
    for (const auto& [nazev, bajty] : pred)
        povolene[nazev].insert(bajty);
    for (const auto& [nazev, bajty] : po)
        povolene[nazev].insert(bajty);
    for (auto& [nazev, moznosti] : povolene)
        if (!pred.count(nazev) || !po.count(nazev))
            moznosti.insert(QByteArray("<chybí>"));
    return povolene;
}

// Every file holds one of its allowed contents; nothing else is there, and only files allowed
// to be missing are.
inline QString OverSoubory(const TObsah& obsah, const std::map<QString, std::set<QByteArray>>& povolene)
{
    for (const auto& [nazev, bajty] : obsah) {
        const auto it = povolene.find(nazev);
        if (it == povolene.end())
            return QStringLiteral("navíc %1").arg(nazev);
        if (!it->second.count(bajty))
            return QStringLiteral("%1 má jiný obsah").arg(nazev);
    }
    for (const auto& [nazev, moznosti] : povolene)
        if (!moznosti.count(QByteArray("<chybí>")) && !obsah.count(nazev))
            return QStringLiteral("chybí %1").arg(nazev);
    return {};
}

enum class TOperace {
    UlozeniZazitku,
    PrejmenovaniZazitku, // with its picture
    SmazaniZazitku,      // with its picture
    PrejmenovaniObrazku, // the picture file with the day that names it
    ZmenaHesla,
    Obnova,      // "Ano": the diary's days and pictures replaced by a backup's
    Import,      // vesnor-data import of three days
    PrevodZanru, // maintenance
    OdmazaniPolozek,
};

// Rows of a column "operace" with every operation.
inline void PridejOperace()
{
    QTest::addColumn<TOperace>("operace");
    QTest::newRow("ulozeni zazitku") << TOperace::UlozeniZazitku;
    QTest::newRow("prejmenovani zazitku") << TOperace::PrejmenovaniZazitku;
    QTest::newRow("smazani zazitku") << TOperace::SmazaniZazitku;
    QTest::newRow("prejmenovani obrazku") << TOperace::PrejmenovaniObrazku;
    QTest::newRow("zmena hesla") << TOperace::ZmenaHesla;
    QTest::newRow("obnova zalohy") << TOperace::Obnova;
    QTest::newRow("import vesnor-data") << TOperace::Import;
    QTest::newRow("prevod starych zanru") << TOperace::PrevodZanru;
    QTest::newRow("odmazani prazdnych polozek") << TOperace::OdmazaniPolozek;
}

// One operation on a fresh diary, and the check of what the next start finds after it stopped
// anywhere: the next start's repairs succeed, exactly one password opens the diary, every day
// reads and holds its old or its new content (for an operation of several files that is all or
// nothing: every day old or every day new), every file is old or new, and no temporary file is
// left that the next write does not remove.
class TZkouska
{
public:
    explicit TZkouska(TOperace operace) : m_operace(operace)
    {
        if (m_operace == TOperace::Obnova) {
            // The backup holds another version of day 3 and a day 4, without day 1 and 2.
            TDenik jiny;
            const TRelace& r = jiny.Relace();
            SmazDen(r, TDenik::Den(1));
            SmazDen(r, TDenik::Den(2));
            SmazObrazkyDne(r, TDenik::Den(2));
            UlozZaznam(r, TDenik::Den(3), Zaznam("večer", "ze zálohy"), 1);
            UlozZaznam(r, TDenik::Den(4), Zaznam("noc", "jen v záloze", {QStringLiteral("hvězdy")}), 1);
            UlozSouborObrazku(CestaObrazku(r, TDenik::Den(4), "noc", "hvězdy"), kPng + "hvězdy");
            m_archiv = m_zalohy.filePath(QStringLiteral("szarun1.sdz"));
            ZabalSlozku(jiny.Slozka(), m_archiv);
        }
        if (m_operace == TOperace::Import)
            for (const char* datum : {"2021-03-02", "2021-03-03", "2021-03-05"})
                m_import.push_back({RozeberDatum(QString::fromLatin1(datum)), {Zaznam("nový", "z importu")}});

        const std::unique_ptr<TDenik> pred = Novy();
        m_obrazPred = PrectiDenik(pred->Relace());
        m_souboryPred = ObsahSlozky(pred->Slozka());
        const std::unique_ptr<TDenik> po = Novy();
        Proved(*po);
        po->Relace().heslo = NoveHeslo();
        m_obrazPo = PrectiDenik(po->Relace());
        m_souboryPo = ObsahSlozky(po->Slozka());
        m_povolene = StaryNeboNovy(m_souboryPred, m_souboryPo);
    }

    bool Celek() const
    {
        return m_operace == TOperace::PrejmenovaniZazitku || m_operace == TOperace::PrejmenovaniObrazku ||
               m_operace == TOperace::ZmenaHesla || m_operace == TOperace::Obnova ||
               m_operace == TOperace::Import;
    }
    bool ZmeniSoubory() const { return m_souboryPred != m_souboryPo; }

    std::unique_ptr<TDenik> Novy() const
    {
        auto d = std::make_unique<TDenik>(m_operace == TOperace::ZmenaHesla ? kStareHeslo : QString());
        if (m_operace == TOperace::PrevodZanru || m_operace == TOperace::OdmazaniPolozek) {
            // An old genre number and empty keys for the maintenance to change.
            TIniSoubor ini(CestaDne(d->Relace(), TDenik::Den(1)));
            ini.ZapisText(QStringLiteral("ráno"), QStringLiteral("ZANR"), QStringLiteral("3"));
            ini.ZapisText(QStringLiteral("ráno"), QStringLiteral("OBLASTI"), QString());
            ini.Uloz();
        }
        return d;
    }

    // Runs the operation; a failure it reports comes out as VesnorChyba.
    void Proved(TDenik& d) const
    {
        const TRelace& r = d.Relace();
        const TDatumDne den = TDenik::Den(2);
        const auto neuspech = [](bool uspech) {
            if (!uspech)
                throw VesnorChyba(QStringLiteral("operace ohlásila neúspěch"));
        };
        switch (m_operace) {
        case TOperace::UlozeniZazitku:
            UlozZaznam(r, den, Zaznam("pád", "změněný text"), 2);
            break;
        case TOperace::PrejmenovaniZazitku:
            neuspech(PrejmenujZaznamSObrazky(r, den, "let", "vzlet", {QStringLiteral("mapa")}));
            break;
        case TOperace::SmazaniZazitku:
            SmazZaznam(r, den, "let", 1);
            neuspech(SmazObrazkyZaznamu(r, den, "let", {QStringLiteral("mapa")}));
            break;
        case TOperace::PrejmenovaniObrazku:
            // As the editor does it: the file and the day that names it.
            neuspech(PrejmenujObrazekVZaznamu(r, den, Zaznam("let", "druhý den", {QStringLiteral("plán")}), 2,
                                              QStringLiteral("mapa"), QStringLiteral("plán")));
            break;
        case TOperace::ZmenaHesla: {
            const TVysledekZmenyHesla zmena =
                ZmenHeslo(r.slozkaProgramu, r.profil, kStareHeslo, kNoveHeslo, Instalace());
            if (!zmena)
                throw VesnorChyba(zmena.chyba->text);
            break;
        }
        case TOperace::Obnova:
            RozbalArchiv(m_archiv, d.Slozka(), DnyAObrazkyKeSmazani(d.Slozka()).soubory);
            break;
        case TOperace::Import:
            ImportujDny(r, m_import);
            break;
        case TOperace::PrevodZanru:
            PrevedStareZanry(r);
            break;
        case TOperace::OdmazaniPolozek:
            OdmazPrazdnePolozky(r);
            break;
        }
    }

    // After a stop anywhere, as the next start finds the diary: empty when all is well.
    QString Over(TDenik& d) const
    {
        TRelace& r = d.Relace();
        // The next start's repairs, as the program makes them before the login.
        if (DokonciZmenuHesla(r.slozkaProfilu) == TDokonceniZmeny::Selhala)
            return QStringLiteral("přerušenou změnu hesla nelze dokončit");
        if (DokonciSadu(d.Slozka()) == TDokonceniSady::Selhala)
            return QStringLiteral("přerušený zápis nelze dokončit");

        const bool platiStare = HesloOdpovida(r.slozkaProfilu, StareHeslo(), Instalace());
        const bool platiNove = HesloOdpovida(r.slozkaProfilu, NoveHeslo(), Instalace());
        if (!platiStare && !platiNove)
            return QStringLiteral("neplatí žádné heslo");
        if (StareHeslo() != NoveHeslo() && platiStare && platiNove)
            return QStringLiteral("platí obě hesla");
        r.heslo = platiNove ? NoveHeslo() : StareHeslo();

        TObrazDeniku obraz;
        try {
            obraz = PrectiDenik(r);
        } catch (const VesnorChyba& chyba) {
            return QStringLiteral("den nelze přečíst: %1").arg(chyba.text());
        }
        if (Celek()) {
            if (obraz != m_obrazPred && obraz != m_obrazPo) {
                QStringList jine;
                for (const auto& [kmen, den] : obraz)
                    if (!m_obrazPred.count(kmen) || m_obrazPred.at(kmen) != den)
                        jine.append(kmen);
                return QStringLiteral("deník není celý starý ani celý nový (%1 dnů, jiné než dřív: %2)")
                    .arg(obraz.size())
                    .arg(jine.join(QStringLiteral(", ")));
            }
        } else {
            std::set<QString> dny;
            for (const TObrazDeniku* o : {&m_obrazPred, &m_obrazPo, static_cast<const TObrazDeniku*>(&obraz)})
                for (const auto& [kmen, den] : *o)
                    dny.insert(kmen);
            for (const QString& kmen : dny) {
                const auto jeStejny = [&](const TObrazDeniku& o) {
                    const auto it = o.find(kmen);
                    return it == o.end() ? !obraz.count(kmen)
                                         : obraz.count(kmen) && obraz.at(kmen) == it->second;
                };
                if (!jeStejny(m_obrazPred) && !jeStejny(m_obrazPo))
                    return QStringLiteral("den %1 není starý ani nový").arg(kmen);
            }
        }

        const TObsah soubory = BezZbytku(ObsahSlozky(d.Slozka()));
        if (m_operace != TOperace::ZmenaHesla) { // its files are ciphered anew, the days above hold
            if (Celek()) {
                if (soubory != m_souboryPred && soubory != m_souboryPo)
                    return QStringLiteral("soubory nejsou celé staré ani celé nové");
            } else if (QString chyba = OverSoubory(soubory, m_povolene); !chyba.isEmpty()) {
                return chyba;
            }
        }
        for (const auto& [nazev, bajty] : ObsahSlozky(r.slozkaProfilu))
            if (JeDocasnySoubor(QFileInfo(nazev).fileName()) && !JeZbytekZapisu(nazev))
                return QStringLiteral("zůstal %1").arg(nazev);
        return {};
    }

    // Whether the diary after Over is the finished operation's.
    bool JeNovy(TDenik& d) const
    {
        return BezZbytku(ObsahSlozky(d.Slozka())) == m_souboryPo ||
               (m_operace == TOperace::ZmenaHesla &&
                HesloOdpovida(d.Relace().slozkaProfilu, NoveHeslo(), Instalace()));
    }

private:
    QString StareHeslo() const { return m_operace == TOperace::ZmenaHesla ? kStareHeslo : QString(); }
    QString NoveHeslo() const { return m_operace == TOperace::ZmenaHesla ? kNoveHeslo : QString(); }

    TOperace m_operace;
    QTemporaryDir m_zalohy;
    QString m_archiv;
    std::vector<TDenImportu> m_import;
    TObrazDeniku m_obrazPred;
    TObrazDeniku m_obrazPo;
    TObsah m_souboryPred;
    TObsah m_souboryPo;
    std::map<QString, std::set<QByteArray>> m_povolene;
};

} // namespace zabiti

Q_DECLARE_METATYPE(zabiti::TOperace)
