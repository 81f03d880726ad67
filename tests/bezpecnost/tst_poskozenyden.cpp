/*
 * Feeds NactiDen day files that yield no experience and checks which way it takes: an empty list
 * with the file gone, or a VesnorChyba of kind Data with the bytes kept under poskozene. The data
 * rows give the raw content and the expected verdict; the test writes the content to the path
 * CestaDne gives for one fixed day and reads it back through the same session. The damaged branch
 * then adds a second bad file for that day, so it depends on the first having been moved away.
 */
#include "ProgramovaSlozka.h"
#include "storage/DenniSoubor.h"
#include "storage/VesnorChyba.h"

#include <QTest>

// A day file without a readable experience: deleted when its experiences were deleted, moved
// aside when it is damaged, so that nothing that could still be recovered is lost.
class TestPoskozenyDen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void denBezZazitku_data()
    {
        QTest::addColumn<QByteArray>("obsah");
        QTest::addColumn<bool>("poskozeny");
        QTest::newRow("prazdny soubor") << QByteArray() << false;
        QTest::newRow("jen hlavicka s nulou") << QByteArray("[DEN]\r\nPOCET=0\r\n") << false;
        QTest::newRow("hlavicka s nulou a radkem navic") << QByteArray("[DEN]\r\nPOCET=0\r\n\r\n") << false;
        // The promised count decides: POCET=0 with nothing after it is a day emptied on purpose,
        // while POCET=2 with nothing after it means two experiences are missing, so the file must
        // be kept.
        QTest::newRow("hlavicka slibuje zazitky") << QByteArray("[DEN]\r\nPOCET=2\r\n") << true;
        QTest::newRow("utrzena sekce") << QByteArray("[DEN]\r\nPOCET=1\r\n[abcdef") << true;
        QTest::newRow("binarni smeti")
            << QByteArray("\x01\x02\xff\xfe zbytek textu\r\nOBSAH=abc", 26) << true;
        QTest::newRow("klice bez sekce") << QByteArray("LUCIDITA=1\r\nOBSAH=jn\r\n") << true;
    }
    void denBezZazitku()
    {
        QFETCH(QByteArray, obsah);
        QFETCH(bool, poskozeny);
        TProgramovaSlozka program;
        const TDatumDne den = RozeberDatum(QStringLiteral("2022-05-06"));
        const QString cesta = CestaDne(program.Relace(), den);
        TProgramovaSlozka::Zapis(cesta, obsah);
        const QString odlozeny = program.Relace().slozkaProfilu + "poskozene/szarun/2022-05-06.sdn";

        if (!poskozeny) {
            QCOMPARE(NactiDen(program.Relace(), den), QStringList());
            QVERIFY(!QFileInfo::exists(cesta));
            QVERIFY(!QFileInfo::exists(odlozeny));
            return;
        }
        try {
            NactiDen(program.Relace(), den);
            QFAIL("a damaged day passed without a word");
        } catch (const VesnorChyba& chyba) {
            QCOMPARE(chyba.druh(), TDruhChyby::Data);
            QVERIFY2(chyba.text().contains(QStringLiteral("poškozený")), qPrintable(chyba.text()));
            QVERIFY2(chyba.text().contains(QStringLiteral("poskozene")), qPrintable(chyba.text()));
        }
        QVERIFY(!QFileInfo::exists(cesta));
        QCOMPARE(TProgramovaSlozka::Precti(odlozeny), obsah);
        // The day is empty now, and a second damaged file of the same day keeps the first.
        QCOMPARE(NactiDen(program.Relace(), den), QStringList());
        // The name for the set-aside file is already taken by the first one, so the second must
        // get the suffix .2; reusing the name would destroy the first content.
        TProgramovaSlozka::Zapis(cesta, "jiné smetí");
        QVERIFY_THROWS_EXCEPTION(VesnorChyba, NactiDen(program.Relace(), den));
        QCOMPARE(TProgramovaSlozka::Precti(odlozeny), obsah);
        QCOMPARE(TProgramovaSlozka::Precti(odlozeny + ".2"), QByteArray("jiné smetí"));
    }
};

QTEST_GUILESS_MAIN(TestPoskozenyDen)
#include "tst_poskozenyden.moc"
