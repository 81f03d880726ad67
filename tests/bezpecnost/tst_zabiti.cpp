#include "Zabiti.h"

#include <QTest>

// A crash (SIGKILL) before each step of the write path of every operation that rewrites stored
// days, in turn; after each, the next start's repairs run and every day must read back with
// exactly one password and hold its old or its new content, with no leftover that the next write
// does not remove.
using namespace zabiti;

class TestZabiti : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void zabitiKdykoli_data() { PridejOperace(); }
    void zabitiKdykoli()
    {
        QFETCH(TOperace, operace);
        const TZkouska zkouska(operace);
        QVERIFY(zkouska.ZmeniSoubory());
        int zabito = 0;
        bool videnoStare = false;
        bool videnoNove = false;
        for (int krok = 1;; ++krok) {
            std::unique_ptr<TDenik> d = zkouska.Novy();
            const TKonecDitete konec = SpustAZabij(krok, [&] { zkouska.Proved(*d); });
            QVERIFY2(
                konec == TKonecDitete::Zabito || konec == TKonecDitete::Dokonceno,
                qPrintable(QStringLiteral("krok %1: operace neskončila zabitím ani dokončením").arg(krok)));
            const QString chyba = zkouska.Over(*d);
            QVERIFY2(chyba.isEmpty(),
                     qPrintable(QStringLiteral("zabito před krokem %1: %2").arg(krok).arg(chyba)));
            const bool novy = zkouska.JeNovy(*d);
            videnoNove = videnoNove || novy;
            videnoStare = videnoStare || !novy;
            if (konec == TKonecDitete::Dokonceno) {
                QVERIFY(novy);
                break;
            }
            ++zabito;
            QVERIFY2(krok < 500, "operace nekončí");
        }
        qInfo("Zabito v %d krocích.", zabito);
        QVERIFY(zabito > 0);
        QVERIFY(videnoStare && videnoNove);
    }
};

QTEST_GUILESS_MAIN(TestZabiti)
#include "tst_zabiti.moc"
