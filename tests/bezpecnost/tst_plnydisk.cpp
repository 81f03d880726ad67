#include "SelhaniDisku.h"
#include "storage/VesnorChyba.h"
#include "storage/ZapisSouboru.h"

#include <QTest>

// A real full disk (a tiny tmpfs, root only): the message gives the reason, never Qt's
// "Unknown error" that a device reports when the system said nothing it passed on.
class TestPlnyDisk : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plnyDiskMaDuvod_data()
    {
        QTest::addColumn<bool>("prejmenovanim");
        QTest::addColumn<int>("velikost");
        QTest::newRow("zapis souboru, velky") << true << 256 * 1024;
        QTest::newRow("zapis souboru, tesne nad") << true << 20 * 1024;
        QTest::newRow("docasny soubor") << false << 256 * 1024;
    }
    void plnyDiskMaDuvod()
    {
        QFETCH(bool, prejmenovanim);
        QFETCH(int, velikost);
        TMalyDisk disk(16);
        if (!disk.Pripojen())
            QSKIP("needs root to mount a small tmpfs");
        const QString cesta = disk.Cesta(QStringLiteral("2010-02-13.sdn"));
        try {
            if (prejmenovanim)
                ZapisSouboru(cesta, QByteArray(velikost, 'n'));
            else
                ZapisDocasnySoubor(cesta, QByteArray(velikost, 'n'));
            QFAIL("the write did not fail");
        } catch (const VesnorChyba& chyba) {
            QVERIFY2(!chyba.text().contains(QStringLiteral("Unknown error")), qPrintable(chyba.text()));
            QVERIFY2(chyba.text().endsWith(QStringLiteral("disk je plný")), qPrintable(chyba.text()));
        }
        QVERIFY(!QFileInfo::exists(cesta));
    }
};

QTEST_GUILESS_MAIN(TestPlnyDisk)
#include "tst_plnydisk.moc"
