#include "DialogySkriptovane.h"
#include "storage/VesnorChyba.h"
#include "TestAplikace.h"
#include "ui/common/DlouhaPrace.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Long work on a worker thread: the window's events keep running, the progress window counts in
// Czech, cancels only where allowed, and a failure of the work comes back on the window's thread.
class TestDlouhaPrace : public QObject
{
    Q_OBJECT

    // Waits (on the worker) until `podminka` holds; false after a few seconds without it.
    static bool Pockej(const std::function<bool()>& podminka)
    {
        for (int n = 0; n < 5000; ++n) {
            if (podminka())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

private Q_SLOTS:
    void cleanup()
    {
        NastavSledovaniPrubehu({});
        NastavProdlevuPrubehu(250);
    }

    // The work needs the window's event loop to run while it works: a timer of the window's
    // thread must tick before the work may end. Work on the window's own thread could never see it.
    void oknoBeziBehemPrace()
    {
        QWidget okno;
        std::atomic<int> tiku{0};
        QTimer tik;
        connect(&tik, &QTimer::timeout, this, [&] { ++tiku; });
        tik.start(5);
        bool jinyThread = false;
        bool videlTiky = false;
        const TKonecPrace konec = ProvedDlouhouPraci(
            &okno, {QStringLiteral("Práce"), QStringLiteral("Pracuji"), false}, [&](TPrubehPrace&) {
                jinyThread = QThread::currentThread() != qApp->thread();
                const int pred = tiku;
                videlTiky = Pockej([&] { return tiku >= pred + 3; });
            });
        QVERIFY(jinyThread);
        QVERIFY(videlTiky);
        QVERIFY(konec != TKonecPrace::Zrusena);
    }

    void prubehPoCesku()
    {
        NastavProdlevuPrubehu(0);
        QWidget okno;
        QStringList texty;
        std::atomic<bool> videno{false};
        QWidget* oknoPrubehu = nullptr;
        NastavSledovaniPrubehu([&](QWidget& o, const QString& text) {
            oknoPrubehu = &o;
            texty.append(text);
            if (text.contains(QLatin1String("120")))
                videno = true;
        });
        bool dockal = false;
        const TKonecPrace konec = ProvedDlouhouPraci(
            &okno, {QStringLiteral("Změna hesla"), QStringLiteral("Převádím den %1 z %2"), false},
            [&](TPrubehPrace& prubeh) {
                prubeh.Nastav(3120, 10000);
                dockal = Pockej([&] { return videno.load(); });
            });
        QVERIFY(dockal);
        QCOMPARE(konec, TKonecPrace::DokoncenaSOknem);
        QVERIFY(oknoPrubehu);
        QCOMPARE(texty.last(), QStringLiteral("Převádím den 3\u00a0120 z 10\u00a0000"));
        QCOMPARE(CisloPrubehu(999), QStringLiteral("999"));
        QCOMPARE(CisloPrubehu(40000), QStringLiteral("40\u00a0000"));
    }

    // "Zrušit" stops a work that allows it; a work that must run to its end has no such button
    // and ignores Escape.
    void zruseniJenKdeJeBezpecne_data()
    {
        QTest::addColumn<bool>("zrusitelna");
        QTest::newRow("zrusitelna") << true;
        QTest::newRow("do konce") << false;
    }
    void zruseniJenKdeJeBezpecne()
    {
        QFETCH(bool, zrusitelna);
        NastavProdlevuPrubehu(0);
        QWidget okno;
        std::atomic<bool> pokus{false};
        bool maTlacitko = false;
        NastavSledovaniPrubehu([&](QWidget& o, const QString&) {
            if (pokus)
                return;
            auto* zrusit = o.findChild<QPushButton*>(QStringLiteral("BtnZrusit"));
            maTlacitko = zrusit != nullptr;
            if (zrusit)
                QTest::mouseClick(zrusit, Qt::LeftButton);
            else
                QTest::keyClick(&o, Qt::Key_Escape);
            pokus = true;
        });
        int kroku = 0;
        bool skoncilaSama = false;
        const TKonecPrace konec = ProvedDlouhouPraci(
            &okno, {QStringLiteral("Export"), QStringLiteral("Exportuji den %1 z %2"), zrusitelna},
            [&](TPrubehPrace& prubeh) {
                Pockej([&] { return pokus.load(); });
                for (; kroku < 1000 && !prubeh.Zruseno(); ++kroku)
                    prubeh.Nastav(kroku, 1000);
                skoncilaSama = kroku == 1000;
            });
        QCOMPARE(maTlacitko, zrusitelna);
        QCOMPARE(konec, zrusitelna ? TKonecPrace::Zrusena : TKonecPrace::DokoncenaSOknem);
        QCOMPARE(skoncilaSama, !zrusitelna);
    }

    void chybaPraceVeVlaknuOkna()
    {
        QWidget okno;
        bool veVlaknuOkna = false;
        try {
            ProvedDlouhouPraci(&okno, {QStringLiteral("Záloha"), QStringLiteral("Zálohuji"), false},
                               [](TPrubehPrace&) { throw VesnorChyba(QStringLiteral("disk je plný")); });
            QFAIL("chyba se ztratila");
        } catch (const VesnorChyba& chyba) {
            veVlaknuOkna = QThread::currentThread() == qApp->thread();
            QCOMPARE(chyba.text(), QStringLiteral("disk je plný"));
        }
        QVERIFY(veVlaknuOkna);
    }

    // The check every window test runs with: a dialog shown from a worker ends the test at once.
    void dialogMimoVlaknoOknaUkonciTest()
    {
        std::fflush(nullptr);
        const pid_t dite = ::fork();
        if (dite == 0) {
            // The abort itself is the answer: no crash report of the test framework.
            std::signal(SIGABRT, SIG_DFL);
            TDialogySkriptovane::Nainstaluj().OcekavejZpravu(TOdpoved::Ok);
            std::thread prace([] {
                TDialogy::Aktualni().Zobraz(
                    nullptr, {QStringLiteral("x"), QStringLiteral("y"), TIkona::Zadna, TTlacitka::Ok, {}});
            });
            prace.join();
            ::_exit(0);
        }
        int stav = 0;
        QCOMPARE(::waitpid(dite, &stav, 0), dite);
        QVERIFY(WIFSIGNALED(stav));
        QCOMPARE(WTERMSIG(stav), SIGABRT);
    }
};

VESNOR_UI_TEST_MAIN(TestDlouhaPrace)
#include "tst_dlouhaprace.moc"
