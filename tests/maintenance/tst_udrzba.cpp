/*
 * Runs the two maintenance commands on diary day files in a scratch program folder and compares
 * the files byte by byte afterwards. PrevedStareZanry replaces the old genre number ZANR with the
 * list ZANRY, and OdmazPrazdnePolozky removes keys with empty values. The later tests go through
 * the menu-level commands, with scripted dialogs that must have their answers queued before the
 * command starts. Expected files are written as text with "|" for line ends and encoded by Den.
 */
#include "DialogySkriptovane.h"
#include "maintenance/Udrzba.h"
#include "ProgramovaSlozka.h"
#include "SelhaniDisku.h"
#include "storage/IniSoubor.h"
#include "storage/OddelenySeznam.h"
#include "storage/pc1.h"
#include "storage/Text1250.h"
#include "storage/VesnorChyba.h"
#include "ui/backup/PrikazyUdrzby.h"

#include <QTest>

namespace {
const QString kHeslo = QStringLiteral("tajné");

constexpr auto Precti = &TProgramovaSlozka::Precti;
constexpr auto Zapis = &TProgramovaSlozka::Zapis;

// A day file's bytes from its text with "|" for CR LF.
QByteArray Den(QString text)
{
    return KodujText1250(text.replace(QLatin1Char('|'), QStringLiteral("\r\n")));
}

// One section as the INI writer lays it out, with "|" for CR LF.
QString Sekce(const QString& nazev, const QStringList& radky)
{
    // The blank line that closes a section is part of the result, so sections can simply be
    // joined: Sekce("DEN", {"POCET=4"}) gives "[DEN]|POCET=4||".
    QString text = u'[' + nazev + QStringLiteral("]|");
    for (const QString& radek : radky)
        text += radek + u'|';
    return text + u'|';
}

QString Vypis(const QStringList& chyby)
{
    return chyby.join(QLatin1Char('\n'));
}
} // namespace

class TestUdrzba : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Numbers 0 to 9 stand for a genre; 10, negative numbers and text that is no number give an
    // empty list. The stored form puts quotes around a name with a space, while a hyphen needs
    // none.
    void stareCisloDavaJedenZanr_data()
    {
        QTest::addColumn<QString>("cislo");
        QTest::addColumn<QString>("ulozene");
        QTest::addColumn<QStringList>("zanry");

        QTest::newRow("0") << "0"
                           << "Akční" << QStringList{"Akční"};
        QTest::newRow("5 s mezerou") << "5"
                                     << "\"Noční můra\"" << QStringList{"Noční můra"};
        QTest::newRow("7 s pomlčkou") << "7"
                                      << "Sci-fi" << QStringList{"Sci-fi"};
        QTest::newRow("9") << "9"
                           << "\"Falešné probuzení\"" << QStringList{"Falešné probuzení"};
        QTest::newRow("10") << "10"
                            << "" << QStringList{};
        QTest::newRow("záporné") << "-1"
                                 << "" << QStringList{};
        QTest::newRow("prázdné") << ""
                                 << "" << QStringList{};
        QTest::newRow("text") << "pět"
                              << "" << QStringList{};
    }

    void stareCisloDavaJedenZanr()
    {
        QFETCH(QString, cislo);
        QFETCH(QString, ulozene);
        QFETCH(QStringList, zanry);
        QCOMPARE(ZanryZeStarehoCisla(cislo), ulozene);
        // Splitting the stored form must give back one genre, so the quotes have to keep "Noční
        // můra" from falling into two.
        QCOMPARE(RozdelSeznam(ulozene), zanry);
    }

    void prevodZanruPrepiseJenPrazdneZanry()
    {
        TProgramovaSlozka slozka(QStringLiteral("Jana"), kHeslo);
        const TRelace& relace = slozka.Relace();
        // Expected bytes are built by separate calls with the same text, so the test relies on
        // Sifruj giving the same output for the same input and profile.
        const auto s = [&](const QString& text) { return Sifruj(relace, text); };
        const QString noc = s(QStringLiteral("Noc")), rano = s(QStringLiteral("Ráno")),
                      den = s(QStringLiteral("Den")), prazdna = s(QStringLiteral("Prázdná"));
        const QString cesta = relace.CestaDeniku() + QStringLiteral("2010-02-13.sdn");
        // Four cases in one file: an old number without a list is converted, an existing list wins
        // over the old number, a section with neither gets an empty list, and an empty list stays.
        // Section names are encrypted as well, except for the DEN header.
        Zapis(cesta, Den(Sekce("DEN", {"POCET=4"}) + Sekce(noc, {"LUCIDITA=" + s("1"), "ZANR=" + s("5")}) +
                         Sekce(rano, {"ZANRY=" + s("Pohádka"), "ZANR=" + s("3")}) +
                         Sekce(den, {"OSOBY=" + s("Eva")}) + Sekce(prazdna, {"ZANRY="})));

        PrevedStareZanry(relace);

        // The header gets no list; an empty genre list is written as an empty value.
        QCOMPARE(Precti(cesta),
                 Den(Sekce("DEN", {"POCET=4"}) +
                     Sekce(noc, {"LUCIDITA=" + s("1"), "ZANRY=" + s("\"Noční můra\"")}) +
                     Sekce(rano, {"ZANRY=" + s("Pohádka")}) + Sekce(den, {"OSOBY=" + s("Eva"), "ZANRY="}) +
                     Sekce(prazdna, {"ZANRY="})));
        // Follows the path of a real read: fetch the value from the INI file, decrypt it, then
        // split it.
        QCOMPARE(RozdelSeznam(Desifruj(relace, TIniSoubor(cesta).CtiText(noc, QStringLiteral("ZANRY")))),
                 QStringList{QStringLiteral("Noční můra")});
    }

    void odmazaniSmazePrazdneKliceZeSeznamuVeVsechSekcich()
    {
        TProgramovaSlozka slozka;
        const QString cesta = slozka.Relace().CestaDeniku() + QStringLiteral("2010-02-13.sdn");
        // Empty values in the header too; keys outside the list stay, and so do non-empty values
        // whose plain form would be empty.
        Zapis(cesta, Den(QStringLiteral("[DEN]|POCET=1|OBSAH=||[Let]|LUCIDITA=|ZANRY=\"\"|OSOBY=|OBLASTI= |"
                                        "KLICOVE=Les|OBRAZKY=|POZNAMKY=|OBSAH=|WEBID=|JINE=||")));

        OdmazPrazdnePolozky(slozka.Relace());

        // OBLASTI held a single space and is gone, so a value of spaces counts as empty. ZANRY
        // stays because its two quote characters are a value, and WEBID and JINE stay because they
        // are outside the list.
        QCOMPARE(Precti(cesta),
                 Den(QStringLiteral("[DEN]|POCET=1||[Let]|ZANRY=\"\"|KLICOVE=Les|WEBID=|JINE=||")));
    }

    void prikazySahajiJenNaDnyAktivnihoDeniku()
    {
        TProgramovaSlozka slozka;
        const TRelace& relace = slozka.Relace();
        const QByteArray obsah = Den(QStringLiteral("[DEN]|POCET=1||[Let]|ZANR=5|OSOBY=||"));
        // Files that must keep their bytes: days in two other folders of the profile, a different
        // extension in the active diary, and the extension in capitals.
        const QStringList nedotcene = {
            relace.slozkaProfilu + QStringLiteral("azarun/2010-02-13.sdn"),
            relace.slozkaProfilu + QStringLiteral("bzarun/2010-02-13.sdn"),
            relace.CestaDeniku() + QStringLiteral("poznamka.txt"),
            relace.CestaDeniku() + QStringLiteral("2010-02-14.SDN"),
        };
        for (const QString& cesta : nedotcene)
            Zapis(cesta, obsah);
        // A day file of zero length must stay so; neither command may add a section or a line end
        // to it.
        const QString prazdny = relace.CestaDeniku() + QStringLiteral("2010-02-15.sdn");
        Zapis(prazdny, {});
        const QString aktivni = relace.CestaDeniku() + QStringLiteral("2010-02-13.sdn");
        Zapis(aktivni, obsah);

        // Conversion runs first and can itself leave an empty "ZANRY=", which the second command
        // then removes. Here genre 5 becomes the quoted list and the empty OSOBY disappears.
        PrevedStareZanry(relace);
        OdmazPrazdnePolozky(relace);

        QCOMPARE(Precti(aktivni), Den(QStringLiteral("[DEN]|POCET=1||[Let]|ZANRY=\"Noční můra\"||")));
        for (const QString& cesta : nedotcene)
            QCOMPARE(Precti(cesta), obsah);
        QCOMPARE(Precti(prazdny), QByteArray());
    }

    void prikazyHlasiZpravy()
    {
        TProgramovaSlozka slozka;
        const QString cesta = slozka.Relace().CestaDeniku() + QStringLiteral("2010-02-13.sdn");
        Zapis(cesta, Den(QStringLiteral("[DEN]|POCET=1||[Let]|ZANR=6|OSOBY=||")));

        TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
        // The genre command shows one message. The cleaning command shows two, one before its work
        // and "Hotovo!" after it, so two answers are queued for it.
        dialogy.OcekavejZpravu(TOdpoved::Ok);
        PrevedZanryPrikaz(nullptr, slozka.Relace());
        dialogy.OcekavejZpravu(TOdpoved::Ok);
        dialogy.OcekavejZpravu(TOdpoved::Ok);
        OdmazPrazdnePrikaz(nullptr, slozka.Relace());
        QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(Vypis(dialogy.Chyby())));

        const std::vector<TZprava> zpravy = dialogy.Zpravy();
        const std::vector<TZprava> ocekavane = {
            {"Obnova žánrů",
             "Pozor, toto funguje jen pouze pokud jste ještě nenastavili heslo v nové verzi (nezašifrovali "
             "zážitky)!\nPokud jste již deník zaheslovali, staré žánry jsou již ztraceny.",
             TIkona::Zadna,
             TTlacitka::Ok,
             {}},
            {"Vesnor",
             "Toto smaže ze souborů prázdné zážitky (např. pokud nejsou žádné osoby, smaže zbytečný řádek "
             "OSOBY=)",
             TIkona::Zadna,
             TTlacitka::Ok,
             {}},
            {"Vesnor", "Hotovo!", TIkona::Zadna, TTlacitka::Ok, {}},
        };
        // Checked before the loop, which uses one index for both lists.
        QCOMPARE(zpravy.size(), ocekavane.size());
        for (std::size_t i = 0; i < zpravy.size(); ++i)
            QVERIFY2(zpravy[i] == ocekavane[i], qPrintable(PopisZpravy(zpravy[i])));
        // Both commands have worked on the same file: number 6 became a one-word genre without
        // quotes, and OSOBY was removed.
        QCOMPARE(Precti(cesta), Den(QStringLiteral("[DEN]|POCET=1||[Let]|ZANRY=Pohádka||")));
    }

    // The rows come from a shared helper; its column "skutecne" is handed to TZamek to choose how
    // the file is locked.
    void nezapsanySouborUkonciPrikaz_data() { PridejZpusobyZamku(); }
    void nezapsanySouborUkonciPrikaz()
    {
        QFETCH(bool, skutecne);
        TProgramovaSlozka slozka;
        const TRelace& relace = slozka.Relace();
        const QByteArray obsah = Den(QStringLiteral("[DEN]|POCET=1||[Let]|OSOBY=||"));
        const QByteArray vycisteny = Den(QStringLiteral("[DEN]|POCET=1||[Let]||"));
        QStringList cesty;
        for (const QString& den :
             {QStringLiteral("2010-02-13"), QStringLiteral("2010-02-14"), QStringLiteral("2010-02-15")}) {
            cesty << relace.CestaDeniku() + den + QStringLiteral(".sdn");
            Zapis(cesty.back(), obsah);
        }
        // The middle of three days is locked, so the command has one file to finish before the
        // failure and one left after it.
        TZamek zamek(skutecne, cesty[1]);
        // Where the lock cannot be set up the row is skipped, since the command would then meet no
        // failure to report.
        if (!zamek.Pripraven())
            QSKIP("needs root and chattr");

        TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
        dialogy.OcekavejZpravu(TOdpoved::Ok);
        // The second answer is for the error message, which takes the place of the closing one.
        dialogy.OcekavejZpravu(TOdpoved::Ok);
        OdmazPrazdnePrikaz(nullptr, relace);
        QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(Vypis(dialogy.Chyby())));

        // The failure is named and "Hotovo!" is not shown.
        const TZprava chyba = dialogy.Zpravy().back();
        QCOMPARE(chyba.ikona, TIkona::Chyba);
        QVERIFY2(chyba.text.contains(QStringLiteral("2010-02-14.sdn")) &&
                     chyba.text.contains(QStringLiteral("nepodařilo uložit")),
                 qPrintable(chyba.text));
        // Stopping does not undo finished work: the first day stays cleaned, the locked one keeps
        // its old bytes, and the third is not reached.
        QCOMPARE(Precti(cesty[0]), vycisteny);
        QCOMPARE(Precti(cesty[1]), obsah);
        QCOMPARE(Precti(cesty[2]), obsah);
    }
};

QTEST_GUILESS_MAIN(TestUdrzba)
#include "tst_udrzba.moc"
