/*
 * Checks how a profile's paths are built, which folders count as profiles, how the settings of an
 * installation fall back to defaults, and how a password is verified. The tests work on real
 * folders made for the purpose. The password check ties two of these together: it compares against
 * a value in the profile's settings that was enciphered with a key from the installation's
 * settings.
 */
#include "ProgramovaSlozka.h"
#include "storage/IniSoubor.h"
#include "storage/pc1.h"
#include "storage/Relace.h"

#include <QTest>

class TestRelace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cestyProfilu()
    {
        QCOMPARE(CestaPosledni(QStringLiteral("/opt/vesnor")),
                 QStringLiteral("/opt/vesnor/profily/posledni.ini"));
        // The program folder ends with a slash here and has none above; neither form may lead to a
        // doubled or missing slash.
        const TRelace relace = TRelace::ProProfil(QStringLiteral("/opt/vesnor/"), QStringLiteral("Jana"));
        QCOMPARE(relace.slozkaProfilu, QStringLiteral("/opt/vesnor/profily/Jana/"));
        QCOMPARE(CestaNastaveni(relace.slozkaProfilu), QStringLiteral("/opt/vesnor/profily/Jana/zarun.ini"));
    }

    void seznamProfiluJenObycejneSlozkyAbecedne()
    {
        TProgramovaSlozka program(QStringLiteral("Žofie"));
        QVERIFY(SeznamProfilu(program.Cesta(QStringLiteral("neni"))).isEmpty()); // new installation
        for (const char* nazev : {"adam", "Cyril", "Bára", ".skryty", "jen-ke-cteni"})
            QVERIFY(QDir().mkpath(program.Cesta(QStringLiteral("profily/") + QString::fromUtf8(nazev))));
        QFile::setPermissions(program.Cesta(QStringLiteral("profily/jen-ke-cteni")),
                              QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        TProgramovaSlozka::Zapis(program.Cesta(QStringLiteral("profily/posledni.ini")), "[]\r\n");
        QFile::link(program.Cesta(QStringLiteral("profily/adam")),
                    program.Cesta(QStringLiteral("profily/odkaz")));
        // Left out are the hidden folder, the one without write permission, the plain file and the
        // link. The order ignores case and knows accents: plain byte order would put "Cyril"
        // before "adam".
        QCOMPARE(SeznamProfilu(program.Cesta(QString())),
                 (QStringList{QStringLiteral("adam"), QStringLiteral("Bára"), QStringLiteral("Cyril"),
                              QStringLiteral("Žofie")}));
    }

    void nastaveniInstalace()
    {
        TProgramovaSlozka program;
        const TNastaveniInstalace vychozi = TNastaveniInstalace::Nacti(program.Cesta(QString()));
        QCOMPARE(vychozi.klicOvereni, QStringLiteral("tumbak"));
        QCOMPARE(vychozi.klicPamatovani, QStringLiteral("krovita"));
        QCOMPARE(vychozi.webovaSluzba, QStringLiteral("http://127.0.0.1:8080"));
        QCOMPARE(vychozi.serverAktualizaci, QStringLiteral("http://127.0.0.1:8080"));
        // The second key is in lower case and must still be found. KlicPamatovani is absent and so
        // keeps its default.
        TProgramovaSlozka::Zapis(program.Cesta(kSouborInstalace),
                                 "[Instalace]\r\nKlicOvereni=jiny\r\nwebovasluzba=https://denik.example\r\n"
                                 "ServerAktualizaci=\r\n");
        const TNastaveniInstalace vlastni = TNastaveniInstalace::Nacti(program.Cesta(QString()));
        QCOMPARE(vlastni.klicOvereni, QStringLiteral("jiny"));
        QCOMPARE(vlastni.klicPamatovani, QStringLiteral("krovita"));
        QCOMPARE(vlastni.webovaSluzba, QStringLiteral("https://denik.example"));
        QCOMPARE(vlastni.serverAktualizaci, QStringLiteral("http://127.0.0.1:8080")); // empty: default

        TProgramovaSlozka nectitelna;
        // With a folder in the file's place reading fails, and the defaults must come back instead
        // of an exception.
        QVERIFY(QDir().mkpath(nectitelna.Cesta(kSouborInstalace))); // a folder cannot be read as a file
        QCOMPARE(TNastaveniInstalace::Nacti(nectitelna.Cesta(QString())).klicOvereni,
                 QStringLiteral("tumbak"));
    }

    void kontrolaHesla()
    {
        TProgramovaSlozka program;
        const QString profil = program.Relace().slozkaProfilu;
        const TNastaveniInstalace instalace;
        QVERIFY(HesloOdpovida(profil, QString(), instalace)); // no settings file: no password
        TIniSoubor nastaveni(CestaNastaveni(profil));
        // The profile stores the password enciphered under klicOvereni, not as plain text.
        nastaveni.ZapisText(QStringLiteral("Profil"), QStringLiteral("sifra"),
                            Pc1Sifruj(instalace.klicOvereni, QStringLiteral("tajné")));
        nastaveni.Uloz();
        QVERIFY(HesloOdpovida(profil, QStringLiteral("tajné"), instalace));
        // Differs from the right password in one accent.
        QVERIFY(!HesloOdpovida(profil, QStringLiteral("tajne"), instalace));
        QVERIFY(!HesloOdpovida(profil, QString(), instalace));
        // The right password no longer matches once klicOvereni differs, so changing that key
        // invalidates the passwords stored under the former one.
        TNastaveniInstalace jinaInstalace;
        jinaInstalace.klicOvereni = QStringLiteral("jiny");
        QVERIFY(!HesloOdpovida(profil, QStringLiteral("tajné"), jinaInstalace));
    }
};

QTEST_GUILESS_MAIN(TestRelace)
#include "tst_relace.moc"
