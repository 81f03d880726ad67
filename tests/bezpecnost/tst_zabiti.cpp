#include "maintenance/Udrzba.h"
#include "ProgramovaSlozka.h"
#include "shell/ZmenaHesla.h"
#include "storage/DenniSoubor.h"
#include "storage/IniSoubor.h"
#include "storage/ObnovaZalohy.h"
#include "storage/ObrazekSoubor.h"
#include "storage/pc1.h"
#include "storage/ZalohaArchiv.h"
#include "storage/ZapisSady.h"
#include "Zabiti.h"

#include <QTest>

#include <set>

// A crash (SIGKILL) before each step of the write path of every operation that rewrites stored
// days, in turn; after each, the next start's repairs run and every day must read back with
// exactly one password and hold its old or its new content, with no leftover that the next write
// does not remove.
namespace {
using TObsah = std::map<QString, QByteArray>;
const TNastaveniInstalace kInstalace;
const QByteArray kPng("\x89PNG\r\n\x1A\n obrazek");

TZaznam Zaznam(const QString& nazev, const QString& obsah, const QStringList& obrazky = {})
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
            nastaveni.ZapisText(kSekceProfil, kKlicSifra, Pc1Sifruj(kInstalace.klicOvereni, heslo));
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

// Repeats `operace` with a crash before step 1, 2, … until it runs through; `over` checks the
// folder after each crash and returns what is wrong (empty when all is well). The number of
// crashes, and the first fault found.
struct TVysledekZabijeni
{
    int zabito = 0;
    QString chyba;
};
TVysledekZabijeni ZabijVsude(const std::function<std::unique_ptr<TDenik>()>& novy,
                             const std::function<void(TDenik&)>& operace,
                             const std::function<QString(TDenik&)>& over)
{
    for (int krok = 1;; ++krok) {
        std::unique_ptr<TDenik> denik = novy();
        const TKonecDitete konec = SpustAZabij(krok, [&] { operace(*denik); });
        if (konec != TKonecDitete::Zabito && konec != TKonecDitete::Dokonceno)
            return {krok - 1, QStringLiteral("krok %1: operace neskončila zabitím ani dokončením").arg(krok)};
        if (const QString chyba = over(*denik); !chyba.isEmpty())
            return {krok - 1, QStringLiteral("zabito před krokem %1: %2").arg(krok).arg(chyba)};
        if (konec == TKonecDitete::Dokonceno)
            return {krok - 1, {}};
        if (krok > 500)
            return {krok, QStringLiteral("operace nekončí")};
    }
}

// Every file of the folder, leftovers of the write path aside, holds one of its allowed
// contents; nothing else is there, and only files allowed to be missing are.
QString OverSoubory(const TObsah& obsah, const std::map<QString, std::set<QByteArray>>& povolene)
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

// Allowed contents: each file as it was before or as a finished operation leaves it.
std::map<QString, std::set<QByteArray>> StaryNeboNovy(const TObsah& pred, const TObsah& po)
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

// The folder after the operation ran through.
TObsah PoOperaci(const std::function<void(TDenik&)>& operace, const QString& heslo = {})
{
    TDenik denik(heslo);
    operace(denik);
    return ObsahSlozky(denik.Slozka());
}
} // namespace

class TestZabiti : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One experience, the day count, renaming and deleting: each a file written whole. A renamed
    // experience takes its pictures along in the same step; a deleted one's picture goes after it.
    void operaceDne_data()
    {
        QTest::addColumn<int>("operace");
        QTest::newRow("ulozeni zazitku") << 0;
        QTest::newRow("prejmenovani zazitku") << 1;
        QTest::newRow("smazani zazitku") << 2;
    }
    void operaceDne()
    {
        QFETCH(int, operace);
        const std::function<void(TDenik&)> provedeni = [operace](TDenik& d) {
            const TDatumDne den = TDenik::Den(2);
            if (operace == 0) {
                UlozZaznam(d.Relace(), den, Zaznam("pád", "změněný text"), 2);
            } else if (operace == 1) {
                PrejmenujZaznamSObrazky(d.Relace(), den, "let", "vzlet", {QStringLiteral("mapa")});
            } else {
                SmazZaznam(d.Relace(), den, "let", 1);
                SmazObrazkyZaznamu(d.Relace(), den, "let", {QStringLiteral("mapa")});
            }
        };
        const TObsah pred = ObsahSlozky(TDenik().Slozka());
        const TObsah po = PoOperaci(provedeni);
        const auto povolene = StaryNeboNovy(pred, po);
        const TVysledekZabijeni vysledek =
            ZabijVsude([] { return std::make_unique<TDenik>(); }, provedeni,
                       [&](TDenik& d) -> QString {
                           // The next start settles an interrupted set write first.
                           if (DokonciSadu(d.Slozka()) == TDokonceniSady::Selhala)
                               return QStringLiteral("přerušený zápis nelze dokončit");
                           if (QString chyba = OverSoubory(BezZbytku(ObsahSlozky(d.Slozka())), povolene);
                               !chyba.isEmpty())
                               return chyba;
                           // The day reads, and every picture it names is there.
                           const TDen den = NactiCelyDen(d.Relace(), TDenik::Den(2));
                           for (const TZaznam& zaznam : den.zaznamy)
                               for (const QString& obrazek : zaznam.obrazky)
                                   if (!QFileInfo::exists(
                                           CestaObrazku(d.Relace(), TDenik::Den(2), zaznam.nazev, obrazek)))
                                       return QStringLiteral("obrázek „%1“ zážitku „%2“ chybí")
                                           .arg(obrazek, zaznam.nazev);
                           return {};
                       });
        qInfo("Zabito v %d krocích.", vysledek.zabito);
        QVERIFY2(vysledek.chyba.isEmpty(), qPrintable(vysledek.chyba));
        QVERIFY(vysledek.zabito > 0);
    }

    // The password change: after the next start's repair, one password opens every day and the
    // days hold what they held.
    void zmenaHesla()
    {
        const QString stare = QStringLiteral("staré");
        const QString nove = QStringLiteral("nové");
        std::map<QString, TDen> obsahDnu;
        {
            TDenik vzor(stare);
            for (int den = 1; den <= 3; ++den)
                obsahDnu[TDenik::Den(den).kmen] = NactiCelyDen(vzor.Relace(), TDenik::Den(den));
        }
        const TVysledekZabijeni vysledek = ZabijVsude(
            [&] { return std::make_unique<TDenik>(stare); },
            [&](TDenik& d) {
                if (!ZmenHeslo(d.Relace().slozkaProgramu, d.Relace().profil, stare, nove, kInstalace))
                    throw VesnorChyba(QStringLiteral("změna hesla selhala"));
            },
            [&](TDenik& d) -> QString {
                if (DokonciZmenuHesla(d.Relace().slozkaProfilu) == TDokonceniZmeny::Selhala)
                    return QStringLiteral("opravu nelze dokončit");
                const bool platiStare = HesloOdpovida(d.Relace().slozkaProfilu, stare, kInstalace);
                const bool platiNove = HesloOdpovida(d.Relace().slozkaProfilu, nove, kInstalace);
                if (platiStare == platiNove)
                    return QStringLiteral("neplatí právě jedno heslo");
                d.Relace().heslo = platiNove ? nove : stare;
                for (int den = 1; den <= 3; ++den)
                    if (NactiCelyDen(d.Relace(), TDenik::Den(den)).zaznamy !=
                        obsahDnu[TDenik::Den(den).kmen].zaznamy)
                        return QStringLiteral("den %1 se čte jinak").arg(den);
                if (!QFileInfo::exists(CestaObrazku(d.Relace(), TDenik::Den(2), "let", "mapa")))
                    return QStringLiteral("obrázek chybí");
                for (const auto& [nazev, bajty] : ObsahSlozky(d.Relace().slozkaProfilu))
                    if (JeDocasnySoubor(QFileInfo(nazev).fileName()) && !JeZbytekZapisu(nazev))
                        return QStringLiteral("zůstal %1").arg(nazev);
                return {};
            });
        qInfo("Zabito v %d krocích.", vysledek.zabito);
        QVERIFY2(vysledek.chyba.isEmpty(), qPrintable(vysledek.chyba));
        QVERIFY(vysledek.zabito > 10);
    }

    // Restore over the diary ("Ano": days and pictures deleted first, then the archive unpacked)
    // and the two maintenance commands: each file is whole, old or new, and reads.
    void obnovaAUdrzba_data()
    {
        QTest::addColumn<int>("operace");
        QTest::newRow("obnova zalohy") << 0;
        QTest::newRow("prevod starych zanru") << 1;
        QTest::newRow("odmazani prazdnych polozek") << 2;
    }
    void obnovaAUdrzba()
    {
        QFETCH(int, operace);
        QTemporaryDir zalohy;
        const QString archiv = zalohy.filePath("szarun1.sdz");
        {
            // The backup holds another version of day 3 and a day 4.
            TDenik jiny;
            UlozZaznam(jiny.Relace(), TDenik::Den(3), Zaznam("večer", "ze zálohy"), 1);
            UlozZaznam(jiny.Relace(), TDenik::Den(4), Zaznam("noc", "jen v záloze"), 1);
            ZabalSlozku(jiny.Slozka(), archiv);
        }
        const auto pripravit = [operace] {
            auto d = std::make_unique<TDenik>();
            if (operace != 0) {
                // An old genre number and empty keys for the maintenance to change.
                TIniSoubor ini(CestaDne(d->Relace(), TDenik::Den(1)));
                ini.ZapisText(QStringLiteral("ráno"), QStringLiteral("ZANR"), QStringLiteral("3"));
                ini.ZapisText(QStringLiteral("ráno"), QStringLiteral("OBLASTI"), QString());
                ini.Uloz();
            }
            return d;
        };
        const std::function<void(TDenik&)> provedeni = [&, operace](TDenik& d) {
            if (operace == 0) {
                SmazDnyAObrazky(d.Slozka());
                RozbalArchiv(archiv, d.Slozka());
            } else if (operace == 1) {
                PrevedStareZanry(d.Relace());
            } else {
                OdmazPrazdnePolozky(d.Relace());
            }
        };
        const TObsah pred = ObsahSlozky(pripravit()->Slozka());
        TObsah po;
        {
            auto d = pripravit();
            provedeni(*d);
            po = ObsahSlozky(d->Slozka());
        }
        QVERIFY(pred != po);
        const auto povolene = StaryNeboNovy(pred, po);
        const TVysledekZabijeni vysledek = ZabijVsude(pripravit, provedeni, [&](TDenik& d) -> QString {
            if (QString chyba = OverSoubory(BezZbytku(ObsahSlozky(d.Slozka())), povolene); !chyba.isEmpty())
                return chyba;
            for (const QString& kmen : SeznamDnu(d.Relace()))
                NactiCelyDen(d.Relace(), RozeberDatum(kmen));
            return {};
        });
        qInfo("Zabito v %d krocích.", vysledek.zabito);
        // Known: every day is deleted before the archive is unpacked; a crash between them leaves
        // days that only the archive still holds.
        QEXPECT_FAIL("obnova zalohy", "dny se mažou před rozbalením zálohy", Abort);
        QVERIFY2(vysledek.chyba.isEmpty(), qPrintable(vysledek.chyba));
        QVERIFY(vysledek.zabito > 0);
    }
};

QTEST_GUILESS_MAIN(TestZabiti)
#include "tst_zabiti.moc"
