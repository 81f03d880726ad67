#include "shell/Nastaveni.h"
#include "storage/IniSoubor.h"
#include "storage/Relace.h"

#include <QTest>

// Stored window bounds come from a file anyone can edit: whatever they say, the window lands on a
// screen, no larger than it and still usable.
class TestPoziceOkna : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oknoNaObrazovce_data()
    {
        QTest::addColumn<QRect>("ulozene");
        QTest::addColumn<QRect>("ocekavane");
        QTest::newRow("rozumne zustane") << QRect(100, 50, 560, 540) << QRect(100, 50, 560, 540);
        QTest::newRow("obri sirka") << QRect(0, 0, 100000, 540) << QRect(0, 0, 1920, 540);
        QTest::newRow("mimo vpravo dole") << QRect(5000, 4000, 560, 540) << QRect(1360, 500, 560, 540);
        QTest::newRow("zaporna pozice") << QRect(-100000, -100000, 560, 540) << QRect(0, 0, 560, 540);
        QTest::newRow("nulova velikost") << QRect(10, 10, 0, 0) << QRect(10, 10, 200, 150);
        QTest::newRow("zaporna velikost") << QRect(10, 10, -50, -50) << QRect(10, 10, 200, 150);
        QTest::newRow("na druhe obrazovce") << QRect(2000, 100, 800, 600) << QRect(2000, 100, 800, 600);
        QTest::newRow("pres obe obrazovky, vic na druhe")
            << QRect(1800, 100, 1000, 600) << QRect(1920, 100, 1000, 600);
    }
    void oknoNaObrazovce()
    {
        QFETCH(QRect, ulozene);
        QFETCH(QRect, ocekavane);
        const QList<QRect> obrazovky{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1280, 1024)};
        QCOMPARE(UmistiOkno(ulozene, obrazovky), ocekavane);
    }

    // The largest numbers a file can hold are read without overflow and placed on the screen.
    void krajniHodnotyZeSouboru()
    {
        const TIniSoubor ini = TIniSoubor::ZTextu(QStringLiteral(
            "[Nastavení]\r\nPozice=1\r\nPoziceL=2147483647\r\nPoziceT=-2147483648\r\nPoziceW=2147483647\r\n"
            "PoziceH=2147483647\r\n"));
        const TNastaveni nastaveni = TNastaveni::Nacti(ini, TRelace{});
        QCOMPARE(UmistiOkno(nastaveni.poziceOkna, {QRect(0, 0, 1024, 768)}), QRect(0, 0, 1024, 768));
    }
};

QTEST_GUILESS_MAIN(TestPoziceOkna)
#include "tst_poziceokna.moc"
