/*
 * Checks the settings logic without its window: reading and writing TNastaveni through an ini
 * file, converting between opacity and track bar position, filtering account characters and
 * building the registration address. The settings tests create a program folder whose Relace()
 * supplies the profile folder and password, then pass it to Nacti and Zapis together with an ini.
 * Zapis is compared byte by byte, since key order and the Windows-1250 encoding belong to the file
 * format. The other tests call free functions and share no state.
 */
#include "ProgramovaSlozka.h"
#include "shell/Nastaveni.h"
#include "storage/IniSoubor.h"
#include "storage/pc1.h"

#include <QTest>
#include <QUrlQuery>

class TestNastaveni : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void chybejiciSouborDaVychozi()
    {
        TProgramovaSlozka program(QStringLiteral("Jana"), QStringLiteral("tajné"));
        const TIniSoubor ini(CestaNastaveni(program.Relace().slozkaProfilu));
        const TNastaveni n = TNastaveni::Nacti(ini, program.Relace());

        QVERIFY(n.kontrolaVerze && n.obnovStavRadek && n.zalohovat && n.splashscreen && n.pamatovatDenik);
        QVERIFY(!n.pozice && !n.vzdyNavrchu && !n.systrayHeslo && !n.systrayMin && !n.systrayVzdy);
        QVERIFY(n.srvUzivatel.isEmpty() && n.srvHeslo.isEmpty());
        QCOMPARE(n.pruhlednost, 255);
        QCOMPARE(n.oblibenychPolozek, 10);
        QCOMPARE(n.poziceOkna, QRect(0, 0, 560, 540));
    }

    // Zapis must add its keys in a fixed order behind those already in the section and leave
    // foreign keys alone; the saved file then has to read back as an equal TNastaveni.
    void zapisVPoradiAZpetNacteni()
    {
        TProgramovaSlozka program(QStringLiteral("Jana"), QStringLiteral("tajné"));
        const QString cesta = CestaNastaveni(program.Relace().slozkaProfilu);
        // Keys the settings page does not own stay as they are.
        TProgramovaSlozka::Zapis(cesta, "[Profil]\r\nvychozi=Lunaret\r\n\r\n"
                                        "[Nastaven\xed]\r\nZ\xe1loha\xc8\xedslo=3\r\n\r\n");
        TIniSoubor ini(cesta);

        // The values set here differ from the defaults, so a key dropped on writing or reading
        // shows up in the comparisons.
        TNastaveni n;
        n.pozice = true;
        n.kontrolaVerze = false;
        n.zalohovat = false;
        n.vzdyNavrchu = true;
        n.systrayMin = true;
        n.systrayHeslo = true;
        n.srvUzivatel = QStringLiteral("jana_n");
        n.srvHeslo = QStringLiteral("web heslo");
        n.pruhlednost = 179;
        n.oblibenychPolozek = 25;
        // Because pamatovatDenik is still true, the diary name passed here replaces Lunaret as
        // vychozi.
        n.Zapis(ini, program.Relace(), QStringLiteral("Magický deník"));

        // The web password is stored encrypted with the profile password as key. The expected
        // cipher comes from the same function, so it is first checked to be neither empty nor
        // plain text.
        const QByteArray sifra = Pc1Sifruj(QStringLiteral("tajné"), QStringLiteral("web heslo")).toLatin1();
        QVERIFY(!sifra.isEmpty() && !sifra.contains("web"));
        // A hex escape in C++ swallows the hex digits that follow it, so a literal is split where
        // the next letter lies between a and f: unsplit, \xe1 followed by dek would be read as a
        // longer escape.
        const QByteArray pred("[Profil]\r\nvychozi=Magick\xfd den\xedk\r\n\r\n"
                              "[Nastaven\xed]\r\n"
                              "Z\xe1loha\xc8\xedslo=3\r\n"
                              "Pozice=1\r\n"
                              "KontrolaVerze=0\r\n"
                              "ObnovStav\xd8\xe1"
                              "dek=1\r\n"
                              "Z\xe1lohovat=0\r\n"
                              "Splashscreen=1\r\n"
                              "V\x9e"
                              "dyNavrchu=1\r\n"
                              "SystrayV\x9e"
                              "dy=0\r\n"
                              "SystrayMin=1\r\n"
                              "SystrayHeslo=1\r\n"
                              "SrvU\x9eivatel=jana_n\r\n"
                              "SrvHeslo=");
        const QByteArray za("\r\n"
                            "Pr\xf9hlednost=179\r\n"
                            "Obl\xed"
                            "ben\xfd"
                            "chPolo\x9e"
                            "ek=25\r\n"
                            "PamatovatDen\xedk=1\r\n\r\n");
        QCOMPARE(ini.DoBajtu(), QByteArray(pred + sifra + za));

        // The round trip goes through the disk and a second TIniSoubor, so it also covers decoding
        // of the Czech key names.
        ini.Uloz();
        QCOMPARE(TNastaveni::Nacti(TIniSoubor(cesta), program.Relace()), n);
    }

    // vychozi keeps its old value when the diary is not to be remembered, even though Zapis is
    // given another name.
    void bezPamatovaniDenikuZustaneVychozi()
    {
        TProgramovaSlozka program;
        TIniSoubor ini = TIniSoubor::ZTextu(QStringLiteral("[Profil]\r\nvychozi=Lunaret\r\n"));
        TNastaveni n;
        n.pamatovatDenik = false;
        n.srvHeslo = QStringLiteral("abc");
        n.Zapis(ini, program.Relace(), QStringLiteral("Běžný deník"));
        QCOMPARE(ini.CtiText(QStringLiteral("Profil"), QStringLiteral("vychozi")), QStringLiteral("Lunaret"));
        QCOMPARE(ini.CtiText(kSekceNastaveni, QStringLiteral("PamatovatDeník")), QStringLiteral("0"));
        // Without a profile password the web password is stored as typed.
        QCOMPARE(ini.CtiText(kSekceNastaveni, QStringLiteral("SrvHeslo")), QStringLiteral("abc"));
    }

    // The window rectangle has its own writer: Zapis leaves poziceOkna out, and ZapisPozici
    // appends four keys for it.
    void poziceOknaJenZvlast()
    {
        TProgramovaSlozka program;
        TIniSoubor ini;
        TNastaveni n;
        n.poziceOkna = QRect(40, 30, 700, 600);
        n.Zapis(ini, program.Relace(), QStringLiteral("Lunaret"));
        QVERIFY(!ini.ExistujeKlic(kSekceNastaveni, QStringLiteral("PoziceL")));

        // A window pushed partly past the left screen edge has a negative coordinate, which must
        // survive as a signed number.
        TNastaveni::ZapisPozici(ini, QRect(-8, 12, 800, 610));
        const QStringList klice = ini.SeznamKlicu(kSekceNastaveni);
        QCOMPARE(klice.mid(klice.size() - 4), (QStringList{"PoziceL", "PoziceT", "PoziceW", "PoziceH"}));
        QCOMPARE(TNastaveni::Nacti(ini, program.Relace()).poziceOkna, QRect(-8, 12, 800, 610));
    }

    // Each row gives raw lines of the section and the values expected from them; a missing key,
    // such as KontrolaVerze in the last two rows, gives its default. For 241 two positions are
    // equally near, 5 with 242 and 6 with 240, and the more opaque one wins.
    void nectitelneHodnotyDajiVychoziNeboKraj_data()
    {
        QTest::addColumn<QString>("radky");
        QTest::addColumn<int>("pruhlednost");
        QTest::addColumn<int>("oblibenych");
        QTest::addColumn<bool>("kontrolaVerze");

        QTest::newRow("nečísla") << "Průhlednost=plno\r\nOblíbenýchPoložek=\r\nKontrolaVerze=ano" << 255 << 10
                                 << true;
        // Both hex notations are read: $B3 is 11 * 16 + 3 = 179 and 0x0C is 12.
        QTest::newRow("šestnáctkově")
            << "Průhlednost=$B3\r\nOblíbenýchPoložek=0x0C\r\nKontrolaVerze=0" << 179 << 12 << false;
        // Readable numbers out of range go to the nearest edge, not to the default: 400 to 255,
        // 500 to 100. A flag is true for -1 as well.
        QTest::newRow("mimo rozsah") << "Průhlednost=400\r\nOblíbenýchPoložek=500\r\nKontrolaVerze=-1" << 255
                                     << 100 << true;
        QTest::newRow("pod rozsahem") << "Průhlednost=-20\r\nOblíbenýchPoložek=-3" << 25 << 0 << true;
        // A hand-edited opacity takes that of the nearest track bar position.
        QTest::newRow("mezi polohami") << "Průhlednost=241" << 242 << 10 << true;
    }

    void nectitelneHodnotyDajiVychoziNeboKraj()
    {
        QFETCH(QString, radky);
        QFETCH(int, pruhlednost);
        QFETCH(int, oblibenych);
        QFETCH(bool, kontrolaVerze);

        TProgramovaSlozka program;
        const TIniSoubor ini =
            TIniSoubor::ZTextu(QStringLiteral("[Nastavení]\r\n") + radky + QStringLiteral("\r\n"));
        const TNastaveni n = TNastaveni::Nacti(ini, program.Relace());
        QCOMPARE(n.pruhlednost, pruhlednost);
        QCOMPARE(n.oblibenychPolozek, oblibenych);
        QCOMPARE(n.kontrolaVerze, kontrolaVerze);
    }

    // The rows fit 255 minus the rounded product of position and 2.55. Position 30 gives 76.5,
    // rounded to 76, hence 179; position 10 gives 25.5, rounded to 26, hence 229.
    void pruhlednostPolohyPosuvniku_data()
    {
        QTest::addColumn<int>("pozice");
        QTest::addColumn<int>("pruhlednost");

        // Products ending in .5 go to the even neighbour: 25.5 → 26, 76.5 → 76, 229.5 → 230.
        const QList<std::pair<int, int>> tabulka = {{0, 255},  {1, 252}, {5, 242}, {10, 229}, {30, 179},
                                                    {50, 127}, {70, 77}, {89, 28}, {90, 25}};
        for (const auto& [pozice, pruhlednost] : tabulka)
            QTest::addRow("%d", pozice) << pozice << pruhlednost;
    }

    void pruhlednostPolohyPosuvniku()
    {
        QFETCH(int, pozice);
        QFETCH(int, pruhlednost);
        QCOMPARE(PruhlednostZPozice(pozice), pruhlednost);
        QCOMPARE(PoziceZPruhlednosti(pruhlednost), pozice);
    }

    void kazdaPruhlednostNajdeNejblizsiPolohu()
    {
        // A position can come back unchanged only if no two positions share an opacity; otherwise
        // the track bar would jump after the settings are reloaded.
        for (int pozice = 0; pozice <= kMaxPozicePruhlednosti; ++pozice)
            QCOMPARE(PoziceZPruhlednosti(PruhlednostZPozice(pozice)), pozice);

        for (int pruhlednost = 0; pruhlednost <= 255; ++pruhlednost) {
            int nejmensiOdchylka = 1000;
            for (int pozice = 0; pozice <= kMaxPozicePruhlednosti; ++pozice)
                nejmensiOdchylka =
                    std::min(nejmensiOdchylka, std::abs(PruhlednostZPozice(pozice) - pruhlednost));
            const int pozice = PoziceZPruhlednosti(pruhlednost);
            // The distances are compared, not the positions, so with a tie such as 241 either
            // neighbour passes here.
            QVERIFY2(std::abs(PruhlednostZPozice(pozice) - pruhlednost) == nejmensiOdchylka,
                     qPrintable(QStringLiteral("%1 → %2").arg(pruhlednost).arg(pozice)));
        }
        // Values outside 0 to 255 go to the end positions.
        QCOMPARE(PoziceZPruhlednosti(300), 0);
        QCOMPARE(PoziceZPruhlednosti(-1), 90);
    }

    void filtrZnakuUctu_data()
    {
        QTest::addColumn<QString>("znaky");
        QTest::addColumn<bool>("povoleny");

        QTest::newRow("písmena a číslice") << "azAZ09m5" << true;
        QTest::newRow("oddělovače") << " -._" << true;
        QTest::newRow("backspace") << "\b" << true;
        QTest::newRow("čeština") << "žŽáčěůÁ" << false;
        QTest::newRow("znaky adresy") << "&=#?/%+@:" << false;
        QTest::newRow("řídicí a jiné") << "\t\r\n,;\"'ß€" << false;
    }

    void filtrZnakuUctu()
    {
        QFETCH(QString, znaky);
        QFETCH(bool, povoleny);
        for (const QChar znak : znaky)
            QVERIFY2(PovolenyZnakUctu(znak) == povoleny, qPrintable(QString(znak)));
    }

    // What remains keeps its order. Backspace is dropped here although PovolenyZnakUctu accepts
    // it, so the two functions do not agree on that character.
    void vlozenyTextPrijdeOZakazaneZnaky()
    {
        QCOMPARE(OdfiltrujZnakyUctu(QStringLiteral("Jů lie_ň.x&y=1\b")), QStringLiteral("J lie_.xy1"));
        QCOMPARE(OdfiltrujZnakyUctu(QStringLiteral("žluť")), QStringLiteral("lu"));
    }

    void adresaRegistrace_data()
    {
        QTest::addColumn<QString>("sluzba");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("heslo");
        QTest::addColumn<QString>("adresa");

        QTest::newRow("prosté") << "http://127.0.0.1:8080"
                                << "jana"
                                << "abc123"
                                << "http://127.0.0.1:8080/registrace.php?login=jana&heslo=abc123";
        QTest::newRow("mezery") << "http://127.0.0.1:8080"
                                << "jana n"
                                << " a b "
                                << "http://127.0.0.1:8080/registrace.php?login=jana%20n&heslo=%20a%20b%20";
        // Unescaped, the ampersand in the login would begin a second heslo parameter, # would cut
        // off the rest as a fragment and + could be read back as a space.
        QTest::newRow("oddělovače")
            << "http://127.0.0.1:8080"
            << "a&heslo=x"
            << "p#q+r=s"
            << "http://127.0.0.1:8080/registrace.php?login=a%26heslo%3Dx&heslo=p%23q%2Br%3Ds";
        QTest::newRow("prázdné") << "http://127.0.0.1:8080"
                                 << ""
                                 << ""
                                 << "http://127.0.0.1:8080/registrace.php?login=&heslo=";
        // The trailing slash of the service address is not doubled, its folder is kept, and ž is
        // escaped as its two UTF-8 bytes C5 BE, not as a single Windows-1250 byte.
        QTest::newRow("služba v podsložce")
            << "https://denik.example/web/"
            << "ž"
            << "%"
            << "https://denik.example/web/registrace.php?login=%C5%BE&heslo=%25";
    }

    void adresaRegistrace()
    {
        QFETCH(QString, sluzba);
        QFETCH(QString, login);
        QFETCH(QString, heslo);
        QFETCH(QString, adresa);

        const QUrl url = AdresaRegistrace(sluzba, login, heslo);
        QVERIFY(url.isValid());
        QCOMPARE(url.toString(QUrl::FullyEncoded), adresa);
        QVERIFY(!url.hasFragment());
        // What the server reads back is exactly what was typed, and nothing more.
        const QUrlQuery dotaz(url);
        QCOMPARE(dotaz.queryItems().size(), 2);
        QCOMPARE(dotaz.queryItemValue(QStringLiteral("login"), QUrl::FullyDecoded), login);
        QCOMPARE(dotaz.queryItemValue(QStringLiteral("heslo"), QUrl::FullyDecoded), heslo);
    }
};

// Runs on QCoreApplication, so no display is needed. The moc include that follows is required
// because a Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestNastaveni)
#include "tst_nastaveni.moc"
