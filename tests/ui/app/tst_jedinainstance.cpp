#include "TestAplikace.h"
#include "ui/app/JedinaInstance.h"

#include <QDialog>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TestJedinaInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // A name of its own for every test, so that nothing of an earlier run or of a running
        // program interferes.
        m_nazev = QStringLiteral("VesnorTest-%1-%2").arg(QCoreApplication::applicationPid()).arg(++m_cislo);
        QVERIFY(m_slozka.isValid());
    }

    void druhyPozadaPrvniho()
    {
        TJedinaInstance prvni(m_nazev, m_slozka.path());
        QSignalSpy pozadavky(&prvni, &TJedinaInstance::PozadavekZobrazit);
        QVERIFY(prvni.Ziskej());
        QVERIFY(QFile::exists(prvni.CestaZamku()));

        TJedinaInstance druha(m_nazev, m_slozka.path());
        // The refused attempt is also what sends the request that the spy waits for.
        QVERIFY(!druha.Ziskej());
        QVERIFY(pozadavky.wait(2000));
        // wait() returns at the first signal; the extra 50 ms let a duplicate arrive, which the
        // exact count would then show.
        QTest::qWait(50);
        QCOMPARE(pozadavky.count(), 1);

        // Once the first lets go, the next start is the instance.
        prvni.Uvolni();
        QVERIFY(!QFile::exists(prvni.CestaZamku()));
        TJedinaInstance treti(m_nazev, m_slozka.path());
        QVERIFY(treti.Ziskej());
        // The refused object can try again, but now treti is the holder.
        QVERIFY(!druha.Ziskej());
    }

    void druhyVyvolaOknoPredHlavnim()
    {
        // Before the main window exists, the window that waits for the user comes back.
        QDialog prihlaseni;
        prihlaseni.showMinimized();
        QTRY_VERIFY(prihlaseni.isMinimized());
        TJedinaInstance prvni(m_nazev, m_slozka.path());
        QVERIFY(prvni.Ziskej());
        connect(&prvni, &TJedinaInstance::PozadavekZobrazit, this,
                [] { TJedinaInstance::ZobrazAktivniOkno(); });

        TJedinaInstance druha(m_nazev, m_slozka.path());
        QVERIFY(!druha.Ziskej());
        QTRY_VERIFY(!prihlaseni.isMinimized());
        QVERIFY(prihlaseni.isVisible());
    }

    void jinyNazevJinaInstance()
    {
        // The folder is the same for both, so the name alone keeps them apart.
        TJedinaInstance a(m_nazev, m_slozka.path());
        TJedinaInstance b(m_nazev + QStringLiteral("-jiny"), m_slozka.path());
        QVERIFY(a.Ziskej());
        QVERIFY(b.Ziskej());
    }

    void druhyProces()
    {
        TJedinaInstance instance(m_nazev, m_slozka.path());
        QSignalSpy pozadavky(&instance, &TJedinaInstance::PozadavekZobrazit);
        QVERIFY(instance.Ziskej());

        QProcess druhy;
        // With "zkus" the helper tries to become the instance and ends: code 3 when the place is
        // taken, 0 when it got it.
        druhy.start(QStringLiteral(POMOCNIK_INSTANCE), {m_nazev, m_slozka.path(), QStringLiteral("zkus")});
        QVERIFY(pozadavky.wait(5000));
        QVERIFY(Skonceny(druhy));
        QCOMPARE(druhy.exitCode(), 3);

        instance.Uvolni();
        druhy.start(QStringLiteral(POMOCNIK_INSTANCE), {m_nazev, m_slozka.path(), QStringLiteral("zkus")});
        QVERIFY(Skonceny(druhy));
        QCOMPARE(druhy.exitCode(), 0);
        // Still one: the start after the release found no holder and sent no request here.
        QCOMPARE(pozadavky.count(), 1);
    }

    void zamekSpadlehoProcesuNeplati()
    {
        QProcess spadly;
        spadly.start(QStringLiteral(POMOCNIK_INSTANCE), {m_nazev, m_slozka.path(), QStringLiteral("drz")});
        // The helper prints its line once it holds the lock. Killing it earlier would leave
        // nothing behind to test.
        QVERIFY(spadly.waitForReadyRead(5000));
        QCOMPARE(spadly.readAll(), QByteArray("drzim\n"));
        {
            TJedinaInstance dalsi(m_nazev, m_slozka.path());
            // A live holder in another process is respected; the same name becomes free below only
            // because that process dies.
            QVERIFY(!dalsi.Ziskej());
        }
        spadly.kill(); // no chance to clean up: the lock file and the socket stay behind
        QVERIFY(Skonceny(spadly));

        TJedinaInstance instance(m_nazev, m_slozka.path());
        QSignalSpy pozadavky(&instance, &TJedinaInstance::PozadavekZobrazit);
        QVERIFY(instance.Ziskej());
        QProcess druhy;
        druhy.start(QStringLiteral(POMOCNIK_INSTANCE), {m_nazev, m_slozka.path(), QStringLiteral("zkus")});
        QVERIFY(pozadavky.wait(5000)); // it listens under the name the dead one left
        QVERIFY(Skonceny(druhy));
        QCOMPARE(druhy.exitCode(), 3);
    }

    void restartAzPoUvolneni()
    {
        TJedinaInstance instance(m_nazev, m_slozka.path());
        QSignalSpy pozadavky(&instance, &TJedinaInstance::PozadavekZobrazit);
        QVERIFY(instance.Ziskej());

        // Restarted while still holding the lock, the new start only finds this one.
        const QString drive = m_slozka.filePath(QStringLiteral("drive"));
        // Restartuj takes a program path and no arguments, so the helper gets its orders from the
        // environment, joined as name|folder|zapis|file.
        qputenv("VESNOR_POMOCNIK", QStringList{m_nazev, m_slozka.path(), QStringLiteral("zapis"), drive}
                                       .join(QLatin1Char('|'))
                                       .toUtf8());
        QVERIFY(TJedinaInstance::Restartuj(QStringLiteral(POMOCNIK_INSTANCE)));
        // There is no process object to wait on, so the file is polled. Its size is checked too,
        // because it can exist before its text is written.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(drive) && QFile(drive).size() > 0, 5000);
        QCOMPARE(Precti(drive), QByteArray("obsazeno"));
        // The request comes through the event loop and may arrive after the file is complete.
        QTRY_COMPARE(pozadavky.count(), 1);

        const QString potom = m_slozka.filePath(QStringLiteral("potom"));
        qputenv("VESNOR_POMOCNIK", QStringList{m_nazev, m_slozka.path(), QStringLiteral("zapis"), potom}
                                       .join(QLatin1Char('|'))
                                       .toUtf8());
        // The release has to come before the restart; this order is what turns "obsazeno" into
        // "ziskano".
        instance.Uvolni();
        QVERIFY(TJedinaInstance::Restartuj(QStringLiteral(POMOCNIK_INSTANCE)));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(potom) && QFile(potom).size() > 0, 5000);
        QCOMPARE(Precti(potom), QByteArray("ziskano"));
        // Without this, helpers started later would inherit the orders.
        qunsetenv("VESNOR_POMOCNIK");

        // A program that cannot be started is reported as false.
        QVERIFY(!TJedinaInstance::Restartuj(m_slozka.filePath(QStringLiteral("neni-program"))));
    }

    void bezZamkuProgramPresto()
    {
        // A lock folder that is a file: no lock can be made, and the program still runs.
        const QString soubor = m_slozka.filePath(QStringLiteral("soubor"));
        QFile zapis(soubor);
        QVERIFY(zapis.open(QIODevice::WriteOnly));
        zapis.close();
        TJedinaInstance instance(m_nazev, soubor);
        QVERIFY(instance.Ziskej());
    }

    void vychoziNazevPatriUzivateli()
    {
        const QString nazev = TJedinaInstance::VychoziNazev();
        QVERIFY(nazev.startsWith(QStringLiteral("Vesnor-")));
        // The prefix has 7 characters, so a longer name proves that something follows it.
        QVERIFY(nazev.size() > 7);
        TJedinaInstance instance;
        QVERIFY(instance.CestaZamku().endsWith(nazev + QStringLiteral(".lock")));
    }

private:
    // A process that ended while the test waited for something else counts as ended.
    static bool Skonceny(QProcess& proces)
    {
        // The state is asked first because waitForFinished returns false for a process that has
        // already ended.
        return proces.state() == QProcess::NotRunning || proces.waitForFinished(5000);
    }

    static QByteArray Precti(const QString& cesta)
    {
        // A file that cannot be opened reads as empty, which then fails the comparison in the
        // test.
        QFile soubor(cesta);
        return soubor.open(QIODevice::ReadOnly) ? soubor.readAll() : QByteArray();
    }

    // One folder for the whole class, removed with the test object; this is why the names must
    // differ between tests.
    QTemporaryDir m_slozka;
    QString m_nazev;
    int m_cislo = 0;
};

VESNOR_UI_TEST_MAIN(TestJedinaInstance)
#include "tst_jedinainstance.moc"
