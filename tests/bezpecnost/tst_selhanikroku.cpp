#include "Zabiti.h"

#include <QTest>

#include <cerrno>

// A full disk or a refused write at each step of the write path of every operation that rewrites
// stored days, in turn: the operation must not report success unless it is whole, and after the
// next start's repairs every day reads with exactly one password and holds its old or its new
// content (the same check as after a crash).
using namespace zabiti;

Q_DECLARE_METATYPE(TKrokZapisu)

namespace {
// How a step fails: once (a full disk that frees up again, the rest of the operation and its
// taking back run normally), or from that step on (a file system that turned read-only: taking
// back fails too, and only the next start can settle it).
enum class TTrvani { Jednou, Trvale };
} // namespace
Q_DECLARE_METATYPE(TTrvani)

class TestSelhaniKroku : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void selhaniKazdehoKroku_data()
    {
        QTest::addColumn<TOperace>("operace");
        QTest::addColumn<int>("chyba");
        QTest::addColumn<TTrvani>("trvani");
        const struct
        {
            const char* nazev;
            int chyba;
            TTrvani trvani;
        } zpusoby[] = {{"plny disk", ENOSPC, TTrvani::Jednou}, {"jen ke cteni", EROFS, TTrvani::Trvale}};
        const std::pair<const char*, TOperace> operace[] = {
            {"ulozeni zazitku", TOperace::UlozeniZazitku},
            {"prejmenovani zazitku", TOperace::PrejmenovaniZazitku},
            {"smazani zazitku", TOperace::SmazaniZazitku},
            {"prejmenovani obrazku", TOperace::PrejmenovaniObrazku},
            {"zmena hesla", TOperace::ZmenaHesla},
            {"obnova zalohy", TOperace::Obnova},
            {"import vesnor-data", TOperace::Import},
            {"prevod starych zanru", TOperace::PrevodZanru},
            {"odmazani prazdnych polozek", TOperace::OdmazaniPolozek},
        };
        for (const auto& [nazevOperace, druh] : operace)
            for (const auto& zpusob : zpusoby)
                QTest::addRow("%s, %s", nazevOperace, zpusob.nazev) << druh << zpusob.chyba << zpusob.trvani;
    }
    void selhaniKazdehoKroku()
    {
        QFETCH(TOperace, operace);
        QFETCH(int, chyba);
        QFETCH(TTrvani, trvani);
        const TZkouska zkouska(operace);
        int ohlasenoSelhani = 0;
        int kroku = 0;
        for (int selhava = 1;; ++selhava) {
            std::unique_ptr<TDenik> d = zkouska.Novy();
            int krok = 0;
            bool selhalo = false;
            NastavHakZapisu([&](TKrokZapisu, const QString&) {
                ++krok;
                if (krok == selhava || (trvani == TTrvani::Trvale && krok > selhava)) {
                    selhalo = true;
                    return chyba;
                }
                return 0;
            });
            bool uspech = true;
            QString zprava;
            try {
                zkouska.Proved(*d);
            } catch (const VesnorChyba& e) {
                uspech = false;
                zprava = e.text() + QLatin1Char(' ') + e.podrobnosti();
            }
            NastavHakZapisu({});
            if (!selhalo) { // the operation ran through before the step
                QVERIFY2(uspech, qPrintable(zprava));
                QVERIFY(zkouska.JeNovy(*d));
                break;
            }
            ++kroku;
            const QString vada = zkouska.Over(*d);
            QVERIFY2(vada.isEmpty(), qPrintable(QStringLiteral("selhal krok %1: %2").arg(selhava).arg(vada)));
            // Success only when it is all there; a step that fails after the operation is whole
            // (removing its own temporary files) may go unreported.
            if (uspech)
                QVERIFY2(zkouska.JeNovy(*d), qPrintable(QStringLiteral("krok %1: ohlášen úspěch, deník "
                                                                       "není nový")
                                                            .arg(selhava)));
            else
                ++ohlasenoSelhani;
            QVERIFY2(selhava < 500, "operace nekončí");
        }
        qInfo("Selhalo %d kroků, %d ohlášeno jako neúspěch.", kroku, ohlasenoSelhani);
        QVERIFY(kroku > 0);
        QVERIFY(ohlasenoSelhani > 0);
    }

    // A picture is never renamed over another file of the new name (one left by a deleted
    // experience, say): refused, both files and the day as they were.
    void obsazenyNazevObrazku_data()
    {
        QTest::addColumn<bool>("sDnem");
        QTest::newRow("jen soubor") << false;
        QTest::newRow("soubor a den") << true;
    }
    void obsazenyNazevObrazku()
    {
        QFETCH(bool, sDnem);
        TDenik d;
        const TDatumDne den = TDenik::Den(2);
        const QString cizi = CestaObrazku(d.Relace(), den, "let", "plán");
        TProgramovaSlozka::Zapis(cizi, "cizí obrázek");
        const TObsah pred = ObsahSlozky(d.Slozka());
        const bool prejmenovano =
            sDnem ? PrejmenujObrazekVZaznamu(d.Relace(), den,
                                             Zaznam("let", "druhý den", {QStringLiteral("plán")}), 2,
                                             QStringLiteral("mapa"), QStringLiteral("plán"))
                  : PrejmenujObrazek(d.Relace(), den, "let", "mapa", "plán");
        QVERIFY(!prejmenovano);
        QCOMPARE(ObsahSlozky(d.Slozka()), pred);

        // The write path's own rename refuses the same way.
        QVERIFY(!PrejmenujBezNahrazeni(CestaObrazku(d.Relace(), den, "let", "mapa"), cizi));
        QCOMPARE(errno, EEXIST);
        QCOMPARE(ObsahSlozky(d.Slozka()), pred);
    }
};

QTEST_GUILESS_MAIN(TestSelhaniKroku)
#include "tst_selhanikroku.moc"
