/*
 * Checks the rule that decides which files in a diary folder are days: a valid date as YYYY-MM-DD
 * followed by ".sdn", on a non-empty regular file that is not a link. DatumNazvuDne judges the
 * name and SouboryDnu the files. The last test runs the index, the cleaning command and the
 * password change over one folder to prove that they share the rule.
 */
#include "maintenance/Udrzba.h"
#include "ProgramovaSlozka.h"
#include "shell/ZmenaHesla.h"
#include "storage/DenniSoubor.h"
#include "storage/IniSoubor.h"
#include "storage/pc1.h"
#include "writing/IndexDnu.h"

#include <QTest>

namespace {
// The empty OSOBY line gives the cleaning command something to remove, so a file it touched can be
// told from one it left alone.
const QByteArray kDen = "[DEN]\r\nPOCET=1\r\n\r\n[Sen]\r\nOSOBY=\r\n\r\n";

// Keeps the kmen of the days in their order, so one comparison checks both selection and sorting.
QStringList Kmeny(const std::vector<TSouborDne>& dny)
{
    QStringList kmeny;
    for (const TSouborDne& den : dny)
        kmeny.append(den.kmen);
    return kmeny;
}
} // namespace

class TestSouboryDnu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nazvyDnu_data()
    {
        QTest::addColumn<QString>("nazev");
        QTest::addColumn<bool>("jeDen");
        QTest::newRow("day") << "2010-02-13.sdn" << true;
        QTest::newRow("leap day") << "2012-02-29.sdn" << true;
        QTest::newRow("other name") << "notes.sdn" << false;
        QTest::newRow("upper-case extension") << "2010-02-13.SDN" << false;
        QTest::newRow("short month") << "2010-2-13.sdn" << false;
        QTest::newRow("no such day") << "2010-02-30.sdn" << false;
        QTest::newRow("year 0") << "0000-01-01.sdn" << false;
        // The length fits, but a lenient number parser would take "+3" for 3.
        QTest::newRow("sign in the day") << "2010-02-+3.sdn" << false;
        QTest::newRow("longer name") << "2010-02-13.sdn.txt" << false;
        QTest::newRow("temporary file") << ".vesnor-zapis-2010-02-13.sdn.Ab12Cd" << false;
        QTest::newRow("picture") << "2010-02-13 - Sen - Strom.obr" << false;
    }
    void nazvyDnu()
    {
        QFETCH(QString, nazev);
        QFETCH(bool, jeDen);
        QCOMPARE(DatumNazvuDne(nazev).has_value(), jeDen);

        // The same name is now tried as a real file, so the name rule and the folder listing
        // cannot drift apart.
        TProgramovaSlozka program;
        const QString slozka = program.Relace().CestaDeniku();
        TProgramovaSlozka::Zapis(slozka + nazev, kDen);
        const std::vector<TSouborDne> dny = SouboryDnu(slozka);
        QCOMPARE(dny.size(), size_t(jeDen ? 1 : 0));
        if (jeDen) {
            // Without the four characters of ".sdn".
            QCOMPARE(dny[0].kmen, nazev.chopped(4));
            QCOMPARE(dny[0].cesta, slozka + nazev);
            QCOMPARE(dny[0].datum, QDate::fromString(nazev.chopped(4), Qt::ISODate));
        }
    }

    void jenNeprazdneObycejneSouboryVzestupne()
    {
        TProgramovaSlozka program;
        const QString slozka = program.Relace().CestaDeniku();
        // The later day is written first, so the order of creation cannot pass for sorting. Then
        // come three valid names that must be skipped: an empty file, a folder and a link to a
        // real day.
        TProgramovaSlozka::Zapis(slozka + QStringLiteral("2011-01-01.sdn"), kDen);
        TProgramovaSlozka::Zapis(slozka + QStringLiteral("2010-12-31.sdn"), kDen);
        TProgramovaSlozka::Zapis(slozka + QStringLiteral("2010-01-01.sdn"), "");
        QVERIFY(QDir().mkdir(slozka + QStringLiteral("2010-01-02.sdn")));
        QVERIFY(QFile::link(slozka + QStringLiteral("2011-01-01.sdn"),
                            slozka + QStringLiteral("2010-01-03.sdn")));
        QCOMPARE(Kmeny(SouboryDnu(slozka)),
                 (QStringList{QStringLiteral("2010-12-31"), QStringLiteral("2011-01-01")}));
        // A missing folder gives an empty list, not an error.
        QCOMPARE(Kmeny(SouboryDnu(slozka + QStringLiteral("chybi"))), QStringList());
    }

    // The index, the maintenance commands and the password change take the same files as days:
    // a file that is never shown is never rewritten either.
    void vsichniPouzivajiStejnePravidlo()
    {
        TProgramovaSlozka program;
        const TRelace& relace = program.Relace();
        const QString slozka = relace.CestaDeniku();
        QStringList nedny = {QStringLiteral("notes.sdn"), QStringLiteral("2010-02-14.SDN"),
                             QStringLiteral("2010-02-15.sdn")};
        for (const QString& nazev : nedny)
            TProgramovaSlozka::Zapis(slozka + nazev, kDen);
        // QFile::link does not overwrite, so the plain file has to go before a link can take its
        // name. The link leads to notes.sdn, which has the same content, so the loops below can
        // read it like the others.
        QFile::remove(slozka + QStringLiteral("2010-02-15.sdn"));
        QVERIFY(QFile::link(slozka + QStringLiteral("notes.sdn"), slozka + QStringLiteral("2010-02-15.sdn")));
        TProgramovaSlozka::Zapis(slozka + QStringLiteral("2010-02-13.sdn"), kDen);

        TIndexDnu index;
        index.ProhledejDny(slozka);
        QCOMPARE(index.ZapsaneDny(), QStringList{QStringLiteral("2010-02-13")});

        OdmazPrazdnePolozky(relace);
        QCOMPARE(TProgramovaSlozka::Precti(slozka + QStringLiteral("2010-02-13.sdn")),
                 QByteArray("[DEN]\r\nPOCET=1\r\n\r\n[Sen]\r\n\r\n"));
        for (const QString& nazev : nedny)
            QCOMPARE(TProgramovaSlozka::Precti(slozka + nazev), kDen);
        // Content alone would not show a link replaced by a plain copy of its target.
        QVERIFY(QFileInfo(slozka + QStringLiteral("2010-02-15.sdn")).isSymLink());

        const TNastaveniInstalace instalace;
        QVERIFY(
            ZmenHeslo(relace.slozkaProgramu, relace.profil, QString(), QStringLiteral("nové"), instalace));
        // The change of password goes to the files; this copy of the session needs the new one to
        // read the day.
        TRelace nova = relace;
        nova.heslo = QStringLiteral("nové");
        QCOMPARE(NactiDen(nova, RozeberDatum(QStringLiteral("2010-02-13"))),
                 QStringList{QStringLiteral("Sen")});
        for (const QString& nazev : nedny)
            QCOMPARE(TProgramovaSlozka::Precti(slozka + nazev), kDen);
    }
};

QTEST_GUILESS_MAIN(TestSouboryDnu)
#include "tst_souborydnu.moc"
