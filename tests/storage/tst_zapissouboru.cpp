/*
 * Tests ZapisSouboru, which replaces a whole file, against real folders. Most tests put an
 * original file in place, make one step of the write fail or lock the file, and then check three
 * things: VesnorChyba was thrown, the original bytes are still there, and no extra file lies
 * beside them. Failures come from TSelhaniZapisu, which is given the steps to fail, a path and an
 * errno, or from a real small disk or lock where the machine allows it. Each test has its own
 * QTemporaryDir, so no files pass from one to another.
 */
#include "SelhaniDisku.h"
#include "storage/VesnorChyba.h"
#include "storage/ZapisSouboru.h"

#include <QTest>

#include <utime.h>

namespace {
// A file that cannot be opened reads as empty, just like an empty one, so compare the result with
// non-empty content.
QByteArray Obsah(const QString& cesta)
{
    QFile soubor(cesta);
    return soubor.open(QIODevice::ReadOnly) ? soubor.readAll() : QByteArray();
}

// Writes directly, not through ZapisSouboru, so preparing a file does not depend on the code under
// test. A failed check returns only from this helper; the calling test runs on, already marked as
// failed.
void Zapis(const QString& cesta, const QByteArray& obsah)
{
    QFile soubor(cesta);
    QVERIFY(soubor.open(QIODevice::WriteOnly));
    QCOMPARE(soubor.write(obsah), obsah.size());
}

QStringList SouboryVe(const QString& slozka)
{
    // Hidden is needed because temporary names such as ".vesnor-zapis-..." start with a dot and
    // would otherwise be missed. The name order makes the list comparable with a fixed one.
    return QDir(slozka).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// As if the file had been left by a run an hour ago.
void Zestarni(const QString& cesta)
{
    const utimbuf cas{std::time(nullptr) - 3600, std::time(nullptr) - 3600};
    QCOMPARE(::utime(QFile::encodeName(cesta).constData(), &cas), 0);
}
} // namespace

// Lets QTest store the enum in a data column and QFETCH read it back. It specializes a Qt
// template, so it has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(TKrokZapisu)

class TestZapisSouboru : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void zapiseANahradiCelySoubor()
    {
        QTemporaryDir slozka;
        const QString cesta = slozka.filePath(QStringLiteral("2010-02-13.sdn"));
        // The first call creates the file. The second writes shorter content, so a leftover tail
        // of the old text would show in the comparison.
        ZapisSouboru(cesta, QByteArray("dlouhý původní obsah souboru"));
        QFile::setPermissions(cesta, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ZapisSouboru(cesta, QByteArray("nový"));
        QCOMPARE(Obsah(cesta), QByteArray("nový"));
        // On Unix Qt also reports what the current user may do in the User bits. They are masked
        // out so that only the owner, group and other bits are compared, and those must survive
        // the replacement.
        QCOMPARE(QFile::permissions(cesta) &
                     ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(SouboryVe(slozka.path()), QStringList{QStringLiteral("2010-02-13.sdn")});
    }

    // Each step that can fail leaves the previous file as it was and no temporary file behind.
    void selhanyKrokNechaPuvodniSoubor_data()
    {
        QTest::addColumn<TKrokZapisu>("krok");
        QTest::addColumn<int>("chyba");
        QTest::addColumn<QString>("vZprave");
        QTest::newRow("temporary file") << TKrokZapisu::Vytvoreni << EACCES << PopisChybySystemu(EACCES);
        QTest::newRow("write") << TKrokZapisu::Zapis << EIO << PopisChybySystemu(EIO);
        // This row expects the program's own wording; the other rows expect the system's
        // description of the errno.
        QTest::newRow("full disk") << TKrokZapisu::Zapis << ENOSPC << QStringLiteral("disk je plný");
        QTest::newRow("flush") << TKrokZapisu::Synchronizace << EIO << PopisChybySystemu(EIO);
        QTest::newRow("rename") << TKrokZapisu::Prejmenovani << EPERM << PopisChybySystemu(EPERM);
    }
    void selhanyKrokNechaPuvodniSoubor()
    {
        QFETCH(TKrokZapisu, krok);
        QFETCH(int, chyba);
        QFETCH(QString, vZprave);
        QTemporaryDir slozka;
        const QString cesta = slozka.filePath(QStringLiteral("2010-02-13.sdn"));
        Zapis(cesta, "původní");
        // Armed only after the original is in place, and active until the test ends.
        TSelhaniZapisu selhani({krok}, cesta, chyba);
        try {
            ZapisSouboru(cesta, QByteArray(64 * 1024, 'n'));
            QFAIL("the write reported success");
        } catch (const VesnorChyba& vyjimka) {
            // The message has to name both the file and the reason, since either alone would not
            // tell the user what to do.
            QVERIFY2(vyjimka.text().contains(QStringLiteral("2010-02-13.sdn")) &&
                         vyjimka.text().contains(vZprave),
                     qPrintable(vyjimka.text()));
        }
        // Exactly one injected failure ties the exception to the chosen step and shows that the
        // step was not tried again.
        QCOMPARE(selhani.Selhalo(), 1);
        QCOMPARE(Obsah(cesta), QByteArray("původní"));
        QCOMPARE(SouboryVe(slozka.path()), QStringList{QStringLiteral("2010-02-13.sdn")});
    }

    // The rename is made durable by flushing the folder; when that fails the user hears of it.
    void slozkaSeZapiseNaDisk()
    {
        QTemporaryDir slozka;
        const QString cesta = slozka.filePath(QStringLiteral("zarun.ini"));
        {
            // With 0 in place of an errno the write has to go through, as an escaping exception
            // would fail the test. The block ends this hook before the next one is set up.
            TSelhaniZapisu pozorovani({TKrokZapisu::SynchronizaceSlozky}, slozka.path(), 0);
            ZapisSouboru(cesta, "[Profil]\r\n");
        }
        // The hook gets the folder's path, not the file's, because this step works on the folder.
        TSelhaniZapisu selhani({TKrokZapisu::SynchronizaceSlozky}, slozka.path(), EIO);
        QVERIFY_THROWS_EXCEPTION(VesnorChyba, ZapisSouboru(cesta, "[Jiny]\r\n"));
        QCOMPARE(selhani.Selhalo(), 1);
        // Only the listing is checked; which content the file holds after a failed folder flush is
        // left open here.
        QCOMPARE(SouboryVe(slozka.path()), QStringList{QStringLiteral("zarun.ini")});
    }

    // What a crash left in a folder goes at its next write; a write in progress of this run, the
    // files of a password change and other files stay.
    void zbytkyPaduZmizi()
    {
        QTemporaryDir slozka;
        const QString zbytek = slozka.filePath(QStringLiteral(".vesnor-zapis-2010-02-13.sdn.Ab12Cd"));
        const QString cerstvy = slozka.filePath(QStringLiteral(".vesnor-zapis-2010-02-14.sdn.Xy34Zw"));
        // Its age matches the leftover's, so only the different tag in its name can save it.
        const QString zmenaHesla = CestaDocasneho(slozka.filePath(QStringLiteral("2010-02-13.sdn")),
                                                  QStringLiteral("heslo-puvodni"));
        const QString cizi = slozka.filePath(QStringLiteral("2010-02-15.sdn.Ab12Cd"));
        for (const QString& cesta : {zbytek, cerstvy, zmenaHesla, cizi})
            Zapis(cesta, "x");
        // cerstvy is left out on purpose: its name has the same form as zbytek, so only its recent
        // time keeps it from being removed.
        for (const QString& cesta : {zbytek, zmenaHesla, cizi})
            Zestarni(cesta);

        // The target is another day's file, which shows that the cleanup covers the folder and not
        // just leftovers of the file being written.
        ZapisSouboru(slozka.filePath(QStringLiteral("2010-02-16.sdn")), "den");
        // Expected in name order, where "." sorts before "2". The outer parentheses stop the macro
        // from splitting the list at its commas.
        QCOMPARE(SouboryVe(slozka.path()),
                 (QStringList{QFileInfo(zmenaHesla).fileName(), QFileInfo(cerstvy).fileName(),
                              QStringLiteral("2010-02-15.sdn.Ab12Cd"), QStringLiteral("2010-02-16.sdn")}));
    }

    void plnyDiskNechaPuvodniSouborBezeZmeny_data()
    {
        QTest::addColumn<bool>("skutecne");
        // The "hook" row simulates ENOSPC and runs anywhere; the "tmpfs" row fills a real small
        // disk and is skipped when it cannot be mounted.
        QTest::newRow("hook") << false;
        QTest::newRow("tmpfs") << true;
    }
    void plnyDiskNechaPuvodniSouborBezeZmeny()
    {
        QFETCH(bool, skutecne);
        QTemporaryDir obycejna;
        std::unique_ptr<TMalyDisk> disk;
        std::unique_ptr<TSelhaniZapisu> hak;
        if (skutecne) {
            disk = std::make_unique<TMalyDisk>(16);
            if (!disk->Pripojen())
                QSKIP("needs root to mount a small tmpfs");
        }
        const QString cesta = skutecne ? disk->Cesta(QStringLiteral("2010-02-13.sdn"))
                                       : obycejna.filePath(QStringLiteral("2010-02-13.sdn"));
        const QByteArray puvodni(4000, 'p');
        Zapis(cesta, puvodni);
        // Created after the original is written, so that write is not hit. The initializer_list
        // type is spelled out because make_unique cannot deduce it from bare braces.
        if (!skutecne)
            hak = std::make_unique<TSelhaniZapisu>(std::initializer_list<TKrokZapisu>{TKrokZapisu::Zapis},
                                                   cesta, ENOSPC);
        QVERIFY_THROWS_EXCEPTION(VesnorChyba, ZapisSouboru(cesta, QByteArray(64 * 1024, 'n')));
        QCOMPARE(Obsah(cesta), puvodni);
        // The folder is taken from cesta because the file lies either on the small disk or in
        // obycejna.
        QCOMPARE(SouboryVe(QFileInfo(cesta).path()), QStringList{QStringLiteral("2010-02-13.sdn")});
    }

    // The shared helper has to supply the "skutecne" column that the test fetches.
    void nemennySouborJeHlasenANezmenen_data() { PridejZpusobyZamku(); }
    void nemennySouborJeHlasenANezmenen()
    {
        QFETCH(bool, skutecne);
        QTemporaryDir slozka;
        const QString cesta = slozka.filePath(QStringLiteral("zarun.ini"));
        Zapis(cesta, QByteArray("[Profil]\r\n"));
        // Declared after slozka and so destroyed before it; a file that is still immutable could
        // not be deleted with the folder.
        TZamek zamek(skutecne, cesta);
        if (!zamek.Pripraven())
            QSKIP("needs root and chattr");
        try {
            ZapisSouboru(cesta, QByteArray("[Jiny]\r\n"));
            QFAIL("an immutable file was replaced");
        } catch (const VesnorChyba& chyba) {
            QVERIFY(chyba.text().contains(QStringLiteral("zarun.ini")));
        }
        QCOMPARE(Obsah(cesta), QByteArray("[Profil]\r\n"));
        QCOMPARE(SouboryVe(slozka.path()), QStringList{QStringLiteral("zarun.ini")});
    }

    void chybejiciSlozkaJeChyba()
    {
        QTemporaryDir slozka;
        // The folder "neni" does not exist, and the write must report that instead of creating it.
        QVERIFY_THROWS_EXCEPTION(VesnorChyba,
                                 ZapisSouboru(slozka.filePath(QStringLiteral("neni/soubor.ini")), "x"));
    }
};

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestZapisSouboru)
#include "tst_zapissouboru.moc"
