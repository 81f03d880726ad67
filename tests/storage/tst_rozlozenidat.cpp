#include "ProgramovaSlozka.h"
#include "storage/Relace.h"
#include "storage/RozlozeniDat.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestRozlozeniDat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The user's folders of this test, never the real ones.
        QVERIFY(m_domov.isValid());
        qputenv("XDG_DATA_HOME", m_domov.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", m_domov.filePath(QStringLiteral("config")).toUtf8());
    }

    void uzivatelskeSlozkyNesouJmenoProgramu()
    {
        // Whatever the application calls itself, the folders are named "vesnor".
        QCOMPARE(UzivatelskaSlozkaDat(), m_domov.filePath(QStringLiteral("data/vesnor/")));
        QCOMPARE(UzivatelskaSlozkaNastaveni(), m_domov.filePath(QStringLiteral("config/vesnor/")));
    }

    void cestyVKoreniAProfilu()
    {
        const QString koren = QStringLiteral("/home/jana/.local/share/vesnor");
        QCOMPARE(CestaPosledni(koren), koren + QStringLiteral("/profily/posledni.ini"));
        const QString profil = SlozkaProfilu(koren, QStringLiteral("Jana"));
        QCOMPARE(profil, koren + QStringLiteral("/profily/Jana/"));
        QCOMPARE(CestaNastaveni(profil), profil + QStringLiteral("zarun.ini"));
        QCOMPARE(SlozkaZaloh(profil), profil + QStringLiteral("zalohy/"));
        QCOMPARE(SlozkaPoskozenych(profil, QStringLiteral("szarun/")),
                 profil + QStringLiteral("poskozene/szarun/"));
    }

    void volbaKorene_data()
    {
        QTest::addColumn<bool>("znacka");
        QTest::addColumn<bool>("profilyVProgramu");
        QTest::addColumn<bool>("profilyUUzivatele");
        QTest::addColumn<bool>("koremJeProgram");
        QTest::addColumn<bool>("prenosne");
        QTest::addColumn<bool>("nabidnout");

        QTest::newRow("nová instalace") << false << false << false << false << false << false;
        QTest::newRow("přenosná kopie") << true << false << false << true << true << false;
        QTest::newRow("přenosná kopie s profily") << true << true << false << true << true << false;
        QTest::newRow("přenosná, i když data uživatele existují")
            << true << true << true << true << true << false;
        QTest::newRow("profily dnešního sestavení") << false << true << false << true << false << true;
        QTest::newRow("už přesunuté") << false << true << true << false << false << false;
        QTest::newRow("data jen u uživatele") << false << false << true << false << false << false;
    }

    void volbaKorene()
    {
        QFETCH(bool, znacka);
        QFETCH(bool, profilyVProgramu);
        QFETCH(bool, profilyUUzivatele);
        QFETCH(bool, koremJeProgram);
        QFETCH(bool, prenosne);
        QFETCH(bool, nabidnout);

        QTemporaryDir program, uzivatel;
        if (znacka)
            TProgramovaSlozka::Zapis(program.filePath(kSouborPrenosny), "cokoli");
        if (profilyVProgramu)
            QVERIFY(QDir().mkpath(program.filePath(QStringLiteral("profily/Jana"))));
        if (profilyUUzivatele)
            QVERIFY(QDir().mkpath(uzivatel.filePath(QStringLiteral("profily/Petr"))));

        const TUmisteniDat umisteni = UrciUmisteniDat(program.path(), uzivatel.path());
        QCOMPARE(umisteni.slozkaProgramu, program.path() + QLatin1Char('/'));
        QCOMPARE(umisteni.uzivatelska, uzivatel.path() + QLatin1Char('/'));
        QCOMPARE(umisteni.koren, (koremJeProgram ? program.path() : uzivatel.path()) + QLatin1Char('/'));
        QCOMPARE(umisteni.prenosne, prenosne);
        QCOMPARE(umisteni.nabidnoutPresun, nabidnout);
        // Update installers go where the data is, never into an installed program folder.
        QCOMPARE(SlozkaAktualizaci(program.path(), umisteni.koren),
                 koremJeProgram ? program.path() + QStringLiteral("/")
                                : uzivatel.path() + QStringLiteral("/aktualizace/"));
    }

    void vychoziKorenJeSlozkaDatUzivatele()
    {
        QTemporaryDir program;
        const TUmisteniDat umisteni = UrciUmisteniDat(program.path());
        QCOMPARE(umisteni.koren, m_domov.filePath(QStringLiteral("data/vesnor/")));
        // Nothing is created by deciding.
        QVERIFY(!QFileInfo::exists(umisteni.koren));
    }

    void slozkaSnare_data()
    {
        QTest::addColumn<QStringList>("slozky");
        QTest::addColumn<QString>("ocekavana"); // relative to the temporary folder; empty: none

        QTest::newRow("vlastní") << QStringList{QStringLiteral("bin/snar"),
                                                QStringLiteral("share/vesnor/snar")}
                                 << QStringLiteral("bin/snar");
        QTest::newRow("velkým písmenem")
            << QStringList{QStringLiteral("bin/Snar")} << QStringLiteral("bin/Snar");
        QTest::newRow("nainstalovaný")
            << QStringList{QStringLiteral("share/vesnor/snar")} << QStringLiteral("share/vesnor/snar");
        QTest::newRow("žádný") << QStringList{QStringLiteral("share/jiny/snar")} << QString();
    }

    void slozkaSnare()
    {
        QFETCH(QStringList, slozky);
        QFETCH(QString, ocekavana);
        QTemporaryDir prefix;
        QVERIFY(QDir().mkpath(prefix.filePath(QStringLiteral("bin"))));
        for (const QString& slozka : slozky)
            QVERIFY(QDir().mkpath(prefix.filePath(slozka)));
        QCOMPARE(NajdiSlozkuSnare(prefix.filePath(QStringLiteral("bin")) + QLatin1Char('/')),
                 ocekavana.isEmpty() ? QString() : prefix.filePath(ocekavana));
    }

    void nastaveniInstalaceZeTriMist()
    {
        QTemporaryDir program, system, uzivatel;
        TProgramovaSlozka::Zapis(program.filePath(kSouborInstalace),
                                 "[Instalace]\r\nKlicOvereni=program\r\nKlicPamatovani=program\r\n"
                                 "WebovaSluzba=https://program.example\r\n");
        TProgramovaSlozka::Zapis(
            system.filePath(kSouborInstalace),
            "[Instalace]\r\nKlicPamatovani=system\r\nServerAktualizaci=https://system.example\r\n"
            "WebovaSluzba=\r\n");
        TProgramovaSlozka::Zapis(uzivatel.filePath(kSouborInstalace),
                                 "[Instalace]\r\nServerAktualizaci=https://uzivatel.example\r\n");

        TUmisteniDat umisteni = UrciUmisteniDat(program.path(), m_domov.path());
        QCOMPARE(SouboryInstalace(umisteni, system.path(), uzivatel.path()),
                 (QStringList{program.filePath(kSouborInstalace), system.filePath(kSouborInstalace),
                              uzivatel.filePath(kSouborInstalace)}));
        // Later files win key by key; an empty host keeps the one before.
        const TNastaveniInstalace spojene =
            TNastaveniInstalace::Nacti(SouboryInstalace(umisteni, system.path(), uzivatel.path()));
        QCOMPARE(spojene.klicOvereni, QStringLiteral("program"));
        QCOMPARE(spojene.klicPamatovani, QStringLiteral("system"));
        QCOMPARE(spojene.webovaSluzba, QStringLiteral("https://program.example"));
        QCOMPARE(spojene.serverAktualizaci, QStringLiteral("https://uzivatel.example"));

        // A portable copy carries its own settings only.
        TProgramovaSlozka::Zapis(program.filePath(kSouborPrenosny), {});
        umisteni = UrciUmisteniDat(program.path(), m_domov.path());
        QCOMPARE(SouboryInstalace(umisteni, system.path(), uzivatel.path()),
                 QStringList{program.filePath(kSouborInstalace)});
        const TNastaveniInstalace prenosne =
            TNastaveniInstalace::Nacti(SouboryInstalace(umisteni, system.path(), uzivatel.path()));
        QCOMPARE(prenosne.klicPamatovani, QStringLiteral("program"));
        QCOMPARE(prenosne.serverAktualizaci, TNastaveniInstalace().serverAktualizaci);
    }

    void vychoziMistaNastaveni()
    {
        QTemporaryDir program;
        const QStringList soubory = SouboryInstalace(UrciUmisteniDat(program.path()));
        QCOMPARE(soubory,
                 (QStringList{program.filePath(kSouborInstalace), QStringLiteral("/etc/vesnor/instalace.ini"),
                              m_domov.filePath(QStringLiteral("config/vesnor/instalace.ini"))}));
    }

private:
    QTemporaryDir m_domov;
};

QTEST_GUILESS_MAIN(TestRozlozeniDat)
#include "tst_rozlozenidat.moc"
