/*
 * Checks that a PNG picture is wrapped in a 12-byte header and unwrapped again, first on byte
 * arrays and then through files on disk. Malformed input must be refused with a reason, so the
 * tests look for a piece of the message. The last test checks that a save that fails leaves the
 * old file as it was.
 */
#include "ProgramovaSlozka.h"
#include "SelhaniDisku.h"
#include "storage/DenniSoubor.h"
#include "storage/ObrazekSoubor.h"
#include "storage/VesnorChyba.h"

#include <QTest>

namespace {
// The signature and the start of an IHDR chunk: enough for the reader, which looks at the
// signature only.
const QByteArray kPng = QByteArray("\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR", 16);

// Returns the text of the refusal, or a marker that matches none of the expected reasons, so input
// accepted by mistake fails the comparison. Exceptions other than VesnorChyba pass through.
QString Chyba(const QByteArray& obsah)
{
    try {
        RozbalObrazek(obsah);
    } catch (const VesnorChyba& chyba) {
        return chyba.text();
    }
    return QStringLiteral("<bez chyby>");
}
} // namespace

class TestObrazekSoubor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hlavickaMaPodpisPomerADelku()
    {
        const QByteArray obsah = ZabalObrazek(kPng);
        // After the four letters come 01 00 00 00 and the data length, lowest byte first: 16 bytes
        // of data give 10 00 00 00.
        QCOMPARE(obsah, QByteArray("BDOC\x01\x00\x00\x00\x10\x00\x00\x00", 12) + kPng);
        QCOMPARE(RozbalObrazek(obsah), kPng);
    }

    void bajtyZaDatySeNeberou()
    {
        // The stored length, not the file's end, says where the picture ends.
        QCOMPARE(RozbalObrazek(ZabalObrazek(kPng) + "navíc"), kPng);
    }

    void ciziObsahSeOdmitneSDuvodem_data()
    {
        QTest::addColumn<QByteArray>("obsah");
        QTest::addColumn<QString>("duvod");

        const QByteArray hlavicka("BDOC\x01\x00\x00\x00", 8);
        QTest::newRow("prázdný") << QByteArray() << "příliš krátký (0 B)";
        QTest::newRow("kratší než hlavička")
            << QByteArray("BDOC\x01\x00\x00\x00\x10\x00\x00", 11) << "příliš krátký (11 B)";
        QTest::newRow("jiný podpis") << QByteArray("BDOX\x01\x00\x00\x00\x10\x00\x00\x00", 12) + kPng
                                     << "chybí podpis BDOC";
        QTest::newRow("délka za koncem") << hlavicka + QByteArray("\x11\x00\x00\x00", 4) + kPng
                                         << "uvádí 17 B dat, v souboru je jich 16 B";
        // As a signed 32-bit number this length would be -1; the message must show it unsigned.
        QTest::newRow("délka přes 2 GB")
            << hlavicka + QByteArray("\xFF\xFF\xFF\xFF", 4) + kPng << "uvádí 4294967295 B dat";
        // The header is valid and its length of 512 bytes is right, so the refusal has to come
        // from how the data begins.
        QTest::newRow("složený dokument starého formátu")
            << ZabalObrazek(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0'))
            << "ve starém formátu";
        QTest::newRow("žádná data") << ZabalObrazek({}) << "nejsou obrázkem PNG";
        QTest::newRow("data jiného formátu") << ZabalObrazek("GIF89a") << "nejsou obrázkem PNG";
    }

    void ciziObsahSeOdmitneSDuvodem()
    {
        QFETCH(QByteArray, obsah);
        QFETCH(QString, duvod);
        const QString text = Chyba(obsah);
        QVERIFY2(text.contains(duvod), qPrintable(text));
    }

    void souborSeZapiseAPrecte()
    {
        TProgramovaSlozka slozka;
        const QString cesta = CestaObrazku(slozka.Relace(), RozeberDatum(QStringLiteral("2010-02-13")),
                                           QStringLiteral("Sen"), QStringLiteral("Strom"));
        // An old picture lies there first, so the save has to replace it, not just create a file.
        TProgramovaSlozka::Zapis(cesta, "starý obrázek");

        UlozSouborObrazku(cesta, kPng);
        QCOMPARE(TProgramovaSlozka::Precti(cesta), ZabalObrazek(kPng));
        QCOMPARE(CtiSouborObrazku(cesta), kPng);

        QVERIFY_THROWS_EXCEPTION(VesnorChyba, CtiSouborObrazku(cesta + QStringLiteral(".chybi")));
    }

    void nezapsanySouborNechaPuvodni_data() { PridejZpusobyZamku(); }
    void nezapsanySouborNechaPuvodni()
    {
        QFETCH(bool, skutecne);
        TProgramovaSlozka slozka;
        const QString cesta = slozka.Relace().CestaDeniku() + QStringLiteral("2010-02-13 - Sen - Strom.obr");
        // Written before the lock is taken, because the lock is there to make the save below fail.
        TProgramovaSlozka::Zapis(cesta, "původní");
        TZamek zamek(skutecne, cesta);
        if (!zamek.Pripraven())
            QSKIP("needs root and chattr");
        QVERIFY_THROWS_EXCEPTION(VesnorChyba, UlozSouborObrazku(cesta, kPng));
        QCOMPARE(TProgramovaSlozka::Precti(cesta), QByteArray("původní"));
    }
};

QTEST_GUILESS_MAIN(TestObrazekSoubor)
#include "tst_obrazeksoubor.moc"
