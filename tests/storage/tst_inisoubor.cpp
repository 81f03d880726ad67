#include "storage/IniSoubor.h"
#include "storage/VesnorChyba.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
// Returns a marker instead of empty bytes when the file cannot be opened, so a failed comparison
// tells a missing file from an empty one.
QByteArray ObsahSouboru(const QString& cesta)
{
    QFile soubor(cesta);
    return soubor.open(QIODevice::ReadOnly) ? soubor.readAll() : QByteArray("<nelze číst>");
}
} // namespace

class TestIniSoubor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pravidlaCteni()
    {
        // Each line tries one rule. A key before the first section is dropped, spaces and control
        // characters around names and values are trimmed, a lone CR ends a line, and only the
        // first equals sign divides a line, so "sifra=a=b" has the value "a=b".
        const TIniSoubor ini = TIniSoubor::ZTextu(QStringLiteral("klic=pred sekci\r\n"
                                                                 "[Profil]\n"
                                                                 "  vychozi  =  Lunaret  \r\n"
                                                                 "; poznámka=nic\r\n"
                                                                 "\r"
                                                                 "bez rovnítka\r\n"
                                                                 "sifra=a=b\r\n"
                                                                 "[Další]\r\n"
                                                                 "\tklic=2\x01\r\n"));
        QCOMPARE(ini.SeznamSekci(), (QStringList{QStringLiteral("Profil"), QStringLiteral("Další")}));
        QCOMPARE(ini.CtiText(QStringLiteral("profil"), QStringLiteral("VYCHOZI")), QStringLiteral("Lunaret"));
        QCOMPARE(ini.CtiText(QStringLiteral("Profil"), QStringLiteral("sifra")), QStringLiteral("a=b"));
        QCOMPARE(ini.SeznamKlicu(QStringLiteral("Profil")),
                 (QStringList{QStringLiteral("vychozi"), QStringLiteral("sifra")}));
        // The comment line contains an equals sign, yet it must not become a key.
        QVERIFY(!ini.ExistujeKlic(QStringLiteral("Profil"), QStringLiteral("; poznámka")));
        QVERIFY(!ini.ExistujeKlic(QStringLiteral("Profil"), QStringLiteral("bez rovnítka")));
        QCOMPARE(ini.CtiText(QStringLiteral("Další"), QStringLiteral("klic")), QStringLiteral("2"));
        QCOMPARE(ini.CtiText(QStringLiteral("Nic"), QStringLiteral("klic"), QStringLiteral("výchozí")),
                 QStringLiteral("výchozí"));
    }

    void zapisMeniNaMisteAPridavaNaKonec()
    {
        TIniSoubor ini =
            TIniSoubor::ZTextu(QStringLiteral("[A]\r\nx=1\r\nradek bez hodnoty\r\ny=2\r\n[B]\r\nz=3\r\n"));
        // An existing key is changed where it stands. It takes the spelling of the call, X, while
        // the section keeps its own, A.
        ini.ZapisText(QStringLiteral("a"), QStringLiteral("X"), QStringLiteral("nové"));
        // A new key goes behind the last line of its section, and the line without a value stays
        // where it was.
        ini.ZapisText(QStringLiteral("A"), QStringLiteral("w"), QStringLiteral("4"));
        // An empty value still writes the key, and a section that does not exist yet is added at
        // the end.
        ini.ZapisText(QStringLiteral("C"), QStringLiteral("v"), QString());
        // Deleting the last key leaves the section behind with no keys; only SmazSekci removes it.
        ini.SmazKlic(QStringLiteral("B"), QStringLiteral("Z"));
        QCOMPARE(ini.DoBajtu(), QByteArray("[A]\r\nX=nov\xE9\r\nradek bez hodnoty\r\ny=2\r\nw=4\r\n\r\n"
                                           "[B]\r\n\r\n"
                                           "[C]\r\nv=\r\n\r\n"));
        ini.SmazSekci(QStringLiteral("b"));
        QCOMPARE(ini.SeznamSekci(), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    }

    // Large sections and files keep an index of names; they must behave as small ones do.
    void velkeSekceASouboryJakoMale_data()
    {
        QTest::addColumn<int>("pocet");
        QTest::newRow("málo") << 5;
        QTest::newRow("mnoho") << 200;
    }

    void velkeSekceASouboryJakoMale()
    {
        QFETCH(int, pocet);
        QString text = QStringLiteral("[S]\r\n");
        for (int n = 1; n <= pocet; ++n)
            text += QStringLiteral("K%1=%1\r\n").arg(n);
        text += QStringLiteral("k3=druhý\r\n");
        for (int n = 1; n <= pocet; ++n)
            text += QStringLiteral("[Sekce%1]\r\nA=%1\r\n").arg(n);
        text += QStringLiteral("[sekce2]\r\nB=pokračování\r\n");
        TIniSoubor ini = TIniSoubor::ZTextu(text);

        // The first of two equal names wins, whatever the letter case.
        QCOMPARE(ini.CtiText(QStringLiteral("s"), QStringLiteral("k3")), QStringLiteral("3"));
        QCOMPARE(ini.CtiText(QStringLiteral("SEKCE2"), QStringLiteral("b")), QStringLiteral("pokračování"));
        QCOMPARE(ini.IndexSekce(QStringLiteral("sekce1")), 1);

        // A changed key keeps its place; a deleted one is gone and the rest still found.
        ini.ZapisText(QStringLiteral("S"), QStringLiteral("k2"), QStringLiteral("nový"));
        ini.SmazKlic(QStringLiteral("S"), QStringLiteral("K1"));
        ini.ZapisText(QStringLiteral("S"), QStringLiteral("Novy"), QStringLiteral("x"));
        QCOMPARE(ini.SeznamKlicu(QStringLiteral("S")).mid(0, 2),
                 (QStringList{QStringLiteral("k2"), QStringLiteral("K3")}));
        QCOMPARE(ini.CtiText(QStringLiteral("S"), QStringLiteral("K2")), QStringLiteral("nový"));
        QVERIFY(!ini.ExistujeKlic(QStringLiteral("S"), QStringLiteral("k1")));
        QCOMPARE(ini.CtiText(QStringLiteral("S"), QStringLiteral("k%1").arg(pocet)), QString::number(pocet));
        QCOMPARE(ini.CtiText(QStringLiteral("s"), QStringLiteral("NOVY")), QStringLiteral("x"));

        ini.SmazSekci(QStringLiteral("SEKCE1"));
        QVERIFY(!ini.ExistujeSekce(QStringLiteral("Sekce1")));
        QCOMPARE(ini.CtiText(QStringLiteral("Sekce%1").arg(pocet), QStringLiteral("A")),
                 QString::number(pocet));
        QCOMPARE(TIniSoubor::ZTextu(QString::fromLatin1(ini.DoBajtu())).SeznamSekci(), ini.SeznamSekci());
    }

    void opakovanaSekcePokracujeBezZtraty()
    {
        // The second [a] returns to the first section even though [B] lies between them, so y is
        // found under A and no third section appears.
        const TIniSoubor ini = TIniSoubor::ZTextu(QStringLiteral("[A]\r\nx=1\r\n[B]\r\n[a]\r\ny=2\r\n"));
        QCOMPARE(ini.SeznamSekci(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
        QCOMPARE(ini.CtiText(QStringLiteral("A"), QStringLiteral("y")), QStringLiteral("2"));
    }

    // The number 99 is the default passed by the test, so it marks the texts that are refused. No
    // valid row may expect it.
    void cisla_data()
    {
        QTest::addColumn<QString>("hodnota");
        QTest::addColumn<int>("cislo");
        QTest::newRow("desitkove") << "42" << 42;
        QTest::newRow("zaporne") << "-7" << -7;
        QTest::newRow("dolar") << "$1F" << 31;
        QTest::newRow("0x") << "0x10" << 16;
        // All 32 bits may be given in hexadecimal and are taken as a signed number, so $FFFFFFFF
        // is -1. A decimal number that does not fit in 32 bits gives the default instead.
        QTest::newRow("hex 32 bitu") << "$FFFFFFFF" << -1;
        QTest::newRow("text") << "ahoj" << 99;
        QTest::newRow("prazdne") << "" << 99;
        QTest::newRow("pretekle") << "99999999999" << 99;
        // The whole text must be a number; the leading 12 is not used on its own.
        QTest::newRow("smisene") << "12ab" << 99;
    }
    void cisla()
    {
        QFETCH(QString, hodnota);
        QFETCH(int, cislo);
        TIniSoubor ini;
        ini.ZapisText(QStringLiteral("S"), QStringLiteral("k"), hodnota);
        QCOMPARE(ini.CtiCislo(QStringLiteral("S"), QStringLiteral("k"), 99), cislo);
    }

    // Every UTF-16 unit after the hexadecimal mark: only ASCII digits and letters a to f count,
    // whatever character classes the C library would report for larger values.
    void cislaJenZAsciiCislic()
    {
        // The counter is wider than 16 bits on purpose: a char16_t would wrap from FFFF to 0 and
        // the loop would never end.
        for (char32_t kod = 1; kod <= 0xFFFF; ++kod) {
            const QChar znak{char16_t(kod)};
            const bool desitkova = kod >= '0' && kod <= '9';
            const bool sestnactkova = desitkova || (kod >= 'a' && kod <= 'f') || (kod >= 'A' && kod <= 'F');
            // With the mark in front, "$b" is 11 and "$g" has no value. The same character without
            // the mark, tested at the end of the loop, counts only when it is a decimal digit.
            const auto hex = TIniSoubor::TextNaCislo(QString(QStringLiteral("$") + znak));
            QVERIFY2(hex.has_value() == sestnactkova, qPrintable(QString::number(uint(kod), 16)));
            if (sestnactkova)
                QCOMPARE(*hex, QStringView(&znak, 1).toInt(nullptr, 16));
            QCOMPARE(TIniSoubor::TextNaCislo(QString(znak)).has_value(), desitkova);
        }
    }

    void logickeHodnoty()
    {
        TIniSoubor ini;
        ini.ZapisLogickou(QStringLiteral("S"), QStringLiteral("ano"), true);
        ini.ZapisLogickou(QStringLiteral("S"), QStringLiteral("ne"), false);
        // Any number other than zero reads as true. The word "true" is not a number, so it gives
        // the default.
        ini.ZapisText(QStringLiteral("S"), QStringLiteral("dva"), QStringLiteral("2"));
        ini.ZapisText(QStringLiteral("S"), QStringLiteral("slovo"), QStringLiteral("true"));
        QCOMPARE(ini.DoBajtu(), QByteArray("[S]\r\nano=1\r\nne=0\r\ndva=2\r\nslovo=true\r\n\r\n"));
        // For stored numbers the default is the opposite of the expected result, so a value that
        // was not found cannot pass by chance.
        QCOMPARE(ini.CtiLogickou(QStringLiteral("S"), QStringLiteral("ano"), false), true);
        QCOMPARE(ini.CtiLogickou(QStringLiteral("S"), QStringLiteral("ne"), true), false);
        QCOMPARE(ini.CtiLogickou(QStringLiteral("S"), QStringLiteral("dva"), false), true);
        QCOMPARE(ini.CtiLogickou(QStringLiteral("S"), QStringLiteral("slovo"), false), false); // default
        QCOMPARE(ini.CtiLogickou(QStringLiteral("S"), QStringLiteral("chybi"), true), true);
    }

    void datumACasVCeskemTvaru()
    {
        TIniSoubor ini;
        // The day and month are written with two digits, but the hour without a leading zero:
        // 7:05:09.
        ini.ZapisDatumCas(QStringLiteral("Profil"), QStringLiteral("Registrace"),
                          QDateTime(QDate(2010, 2, 13), QTime(7, 5, 9)));
        // At midnight the time is left out altogether, and a date without a time is read back as
        // midnight.
        ini.ZapisDatumCas(QStringLiteral("Profil"), QStringLiteral("Pulnoc"),
                          QDateTime(QDate(2010, 2, 13), QTime(0, 0)));
        QCOMPARE(ini.DoBajtu(),
                 QByteArray("[Profil]\r\nRegistrace=13.02.2010 7:05:09\r\nPulnoc=13.02.2010\r\n\r\n"));
        // The default lies in another year, so falling back to it would show in the comparisons
        // below.
        const QDateTime vychozi(QDate(2000, 1, 1), QTime(12, 0));
        QCOMPARE(ini.CtiDatumCas(QStringLiteral("Profil"), QStringLiteral("Registrace"), vychozi),
                 QDateTime(QDate(2010, 2, 13), QTime(7, 5, 9)));
        QCOMPARE(ini.CtiDatumCas(QStringLiteral("Profil"), QStringLiteral("Pulnoc"), vychozi),
                 QDateTime(QDate(2010, 2, 13), QTime(0, 0)));
        // Reading is more generous than writing: it accepts days and months without zeros, a time
        // without seconds and spaces after the dots. A day that does not exist stays invalid.
        QCOMPARE(TIniSoubor::TextNaDatumCas(QStringLiteral("3.2.2010 17:45")),
                 QDateTime(QDate(2010, 2, 3), QTime(17, 45)));
        QCOMPARE(TIniSoubor::TextNaDatumCas(QStringLiteral("3. 2. 2010 17:45:01")),
                 QDateTime(QDate(2010, 2, 3), QTime(17, 45, 1)));
        QVERIFY(!TIniSoubor::TextNaDatumCas(QStringLiteral("31.2.2010")).isValid());
        // A lone zero is not a date, so the default is returned, which here is an invalid
        // QDateTime.
        ini.ZapisText(QStringLiteral("Profil"), QStringLiteral("Prvnistart"), QStringLiteral("0"));
        QVERIFY(
            !ini.CtiDatumCas(QStringLiteral("Profil"), QStringLiteral("Prvnistart"), QDateTime()).isValid());
    }

    void souborPoslednihoPrihlaseniSPrazdnouSekci()
    {
        QTemporaryDir slozka;
        const QString cesta = slozka.filePath(QStringLiteral("posledni.ini"));
        TIniSoubor ini(cesta);
        QVERIFY(ini.SeznamSekci().isEmpty()); // a missing file is empty
        // The section name may be empty. It is written as a pair of brackets, and reading must
        // recognise that line as a section again, which the second object confirms.
        ini.ZapisLogickou(QString(), QStringLiteral("prihlasit"), true);
        ini.ZapisText(QString(), QStringLiteral("posledni"), QStringLiteral("Jana"));
        ini.Uloz();
        QCOMPARE(ObsahSouboru(cesta), QByteArray("[]\r\nprihlasit=1\r\nposledni=Jana\r\n\r\n"));
        const TIniSoubor znovu(cesta);
        QCOMPARE(znovu.CtiText(QString(), QStringLiteral("posledni")), QStringLiteral("Jana"));
    }

    void nepodporovanyZnakNezapiseNic()
    {
        QTemporaryDir slozka;
        const QString cesta = slozka.filePath(QStringLiteral("zarun.ini"));
        TIniSoubor ini(cesta);
        ini.ZapisText(QStringLiteral("Nastavení"), QStringLiteral("SrvUživatel"), QStringLiteral("Ђорђе"));
        // ZapisText takes any characters; only saving finds that these letters have no byte in the
        // encoding of the file. It must throw and leave no file behind, not even an empty one.
        QVERIFY_THROWS_EXCEPTION(VesnorChyba, ini.Uloz());
        QVERIFY(!QFile::exists(cesta));
    }

    void prejmenovaniSekceZachovaMistoAKlice()
    {
        TIniSoubor ini =
            TIniSoubor::ZTextu(QStringLiteral("[DEN]\r\nPOCET=2\r\n[Sen]\r\nA=1\r\n[Dalsi]\r\n"));
        // Renaming differs from lookups such as CtiText, which would accept "sen". A refused
        // rename returns false and changes nothing.
        QVERIFY(!ini.PrejmenujSekci(QStringLiteral("sen"), QStringLiteral("Nový"))); // letter case counts
        QVERIFY(ini.PrejmenujSekci(QStringLiteral("Sen"), QStringLiteral("Nový")));
        // The renamed section stays between its neighbours with its key, and the accented letter
        // is written as the single byte FD.
        QCOMPARE(ini.DoBajtu(),
                 QByteArray("[DEN]\r\nPOCET=2\r\n\r\n[Nov\xFD]\r\nA=1\r\n\r\n[Dalsi]\r\n\r\n"));
    }
};

// No window system is needed, and the moc output below belongs to the class declared in this
// source file.
QTEST_GUILESS_MAIN(TestIniSoubor)
#include "tst_inisoubor.moc"
