#include "DomovTestu.h"
#include "ProgramovaSlozka.h"
#include "SelhaniDisku.h"
#include "shell/Prihlaseni.h"
#include "storage/DenniSoubor.h"
#include "storage/Hodiny.h"
#include "storage/IniSoubor.h"
#include "storage/pc1.h"
#include "storage/Text1250.h"
#include "storage/VesnorChyba.h"

#include <QTest>

namespace {

// Passed both to the encryption in the expected values and to the tested functions, so the two
// sides rest on the same keys.
const TNastaveniInstalace kInstalace;

// The value of sifra in a profile's zarun.ini. An empty password gives an empty value, which marks
// a profile without password.
QString Sifra(const QString& heslo)
{
    return Pc1Sifruj(kInstalace.klicOvereni, heslo);
}

QByteArray Bajty(const QString& text)
{
    return KodujText1250(text);
}

QString Profil(const QTemporaryDir& program, const QString& jmeno)
{
    return program.filePath(QStringLiteral("profily/") + jmeno);
}

// A profile as the login window leaves it; `heslo` empty: without password.
void ZalozProfil(const QTemporaryDir& program, const QString& jmeno, const QString& heslo,
                 const QString& dalsi = {})
{
    // dalsi lands behind sifra in the same Profil section, so its lines need no section header;
    // several are joined with CR LF, the last one goes without.
    TProgramovaSlozka::Zapis(Profil(program, jmeno) + QStringLiteral("/zarun.ini"),
                             Bajty(QStringLiteral("[Profil]\r\nsifra=") + Sifra(heslo) +
                                   QStringLiteral("\r\n") + dalsi + QStringLiteral("\r\n")));
}

// The last-login keys stand in a section with an empty name. The header is written here, while the
// caller supplies the line ends.
void ZapisPosledni(const QTemporaryDir& program, const QString& text)
{
    TProgramovaSlozka::Zapis(CestaPosledni(program.path()), Bajty(QStringLiteral("[]\r\n") + text));
}

QByteArray Precti(const QString& cesta)
{
    return TProgramovaSlozka::Precti(cesta);
}

} // namespace

class TestPrihlaseni : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function and data row, also after a failed one, so a
    // stopped clock cannot leak into the next test.
    void cleanup() { THodiny::Zastav(std::nullopt); }

    void automatickePrihlaseni_data()
    {
        QTest::addColumn<QString>("posledni"); // lines of the last-login file; "-": no file
        QTest::addColumn<QString>("hesloProfilu");
        QTest::addColumn<bool>("prihlasen");
        QTest::addColumn<QString>("heslo");
        QTest::addColumn<QString>("denik");

        // Remembered passwords use klicPamatovani, whereas Sifra() uses klicOvereni. Login
        // therefore has to decrypt this one and check the plain text against the profile.
        const QString tajne = Pc1Sifruj(kInstalace.klicPamatovani, QStringLiteral("tajné"));
        QTest::newRow("no last-login file") << "-"
                                            << "tajné" << false << ""
                                            << "";
        QTest::newRow("remembered password matches")
            << "prihlasit=1\r\nposledni=Jana\r\nzarun=Magický deník\r\nspustit=1\r\nsifra=" + tajne << "tajné"
            << true << "tajné"
            << "Magický deník";
        QTest::newRow("prihlasit missing counts as true")
            << "posledni=Jana\r\nzarun=Lunaret\r\nspustit=1\r\nsifra=" + tajne << "tajné" << true << "tajné"
            << "Lunaret";
        QTest::newRow("profile without password") << "posledni=Jana\r\nzarun=Lunaret\r\nspustit=1\r\nsifra="
                                                  << "" << true << ""
                                                  << "Lunaret";
        QTest::newRow("spustit off") << "posledni=Jana\r\nspustit=0\r\nsifra=" + tajne << "tajné" << false
                                     << ""
                                     << "";
        // prihlasit=0 wins over spustit=1, even though the profile exists and the remembered
        // password matches.
        QTest::newRow("after Změnit uživatele")
            << "prihlasit=0\r\nposledni=Jana\r\nspustit=1\r\nsifra=" + tajne << "tajné" << false << ""
            << "";
        // The remembered text decrypts to staré, which the profile no longer accepts, so the user
        // has to log in by hand.
        QTest::newRow("password changed since")
            << "posledni=Jana\r\nspustit=1\r\nsifra=" +
                   Pc1Sifruj(kInstalace.klicPamatovani, QStringLiteral("staré"))
            << "tajné" << false << ""
            << "";
        QTest::newRow("password not remembered") << "posledni=Jana\r\nspustit=1\r\nsifra="
                                                 << "tajné" << false << ""
                                                 << "";
        QTest::newRow("profile deleted since") << "posledni=Petr\r\nspustit=1\r\nsifra="
                                               << "" << false << ""
                                               << "";
        QTest::newRow("no profile name") << "posledni=\r\nspustit=1\r\nsifra="
                                         << "" << false << ""
                                         << "";
        // The path leads to an existing profile without password, so only the check of the name
        // itself can refuse it.
        QTest::newRow("name leading elsewhere") << "posledni=../profily/Jana\r\nspustit=1\r\nsifra="
                                                << "" << false << ""
                                                << "";
    }

    void automatickePrihlaseni()
    {
        QFETCH(QString, posledni);
        QFETCH(QString, hesloProfilu);
        QFETCH(bool, prihlasen);
        QFETCH(QString, heslo);
        QFETCH(QString, denik);

        QTemporaryDir program;
        ZalozProfil(program, QStringLiteral("Jana"), hesloProfilu);
        if (posledni != QLatin1String("-"))
            ZapisPosledni(program, posledni + QStringLiteral("\r\n"));

        const std::optional<TPrihlaseni> vysledek = AutomatickePrihlaseni(program.path(), kInstalace);
        QCOMPARE(vysledek.has_value(), prihlasen);
        if (prihlasen)
            QCOMPARE(*vysledek, (TPrihlaseni{QStringLiteral("Jana"), heslo, denik}));
    }

    // The profiles differ in what their settings file says about the default diary and the
    // remember marker. The expected entries are sorted by name, with Lunaret as the fallback
    // diary.
    void seznamUzivatelu()
    {
        QTemporaryDir program;
        QVERIFY(NactiUzivatele(program.path(), kInstalace).uzivatele.empty()); // new installation

        // The marker is a known text encrypted with the profile password. It counts only if
        // decrypting it with the current password yields #pamatovat, so Dana's, made with the old
        // password, is void without being deleted.
        const auto znacka = [](const QString& heslo, const char* text) -> QString {
            return QStringLiteral("pamatovat=") + Pc1Sifruj(heslo, QString::fromUtf8(text));
        };
        QVERIFY(QDir().mkpath(Profil(program, QStringLiteral("Adam")))); // no settings file
        ZalozProfil(program, QStringLiteral("Bára"), QStringLiteral("heslo"),
                    znacka(QStringLiteral("heslo"), "#pamatovat") +
                        QStringLiteral("\r\nvychozi=Běžný deník"));
        ZalozProfil(program, QStringLiteral("Cyril"), QStringLiteral("heslo"),
                    znacka(QStringLiteral("heslo"), "#nepamatovat"));
        // The marker of an earlier password no longer counts.
        ZalozProfil(program, QStringLiteral("Dana"), QStringLiteral("nové"),
                    znacka(QStringLiteral("staré"), "#pamatovat"));
        // A folder in the place of the file cannot be read as a file even by root, which a removed
        // read permission would not achieve.
        QVERIFY(QDir().mkpath(Profil(program, QStringLiteral("Eva/zarun.ini")))); // unreadable: defaults
        ZapisPosledni(program, QStringLiteral("posledni=Cyril\r\nspustit=1\r\n"));

        const TSeznamUzivatelu seznam = NactiUzivatele(program.path(), kInstalace);
        const std::vector<TUzivatele> ocekavane = {
            {QStringLiteral("Adam"), {}, QStringLiteral("Lunaret"), false},
            {QStringLiteral("Bára"), Sifra(QStringLiteral("heslo")), QStringLiteral("Běžný deník"), true},
            {QStringLiteral("Cyril"), Sifra(QStringLiteral("heslo")), QStringLiteral("Lunaret"), false},
            {QStringLiteral("Dana"), Sifra(QStringLiteral("nové")), QStringLiteral("Lunaret"), false},
            {QStringLiteral("Eva"), {}, QStringLiteral("Lunaret"), false},
        };
        QVERIFY(seznam.uzivatele == ocekavane);
        QCOMPARE(seznam.posledni, QStringLiteral("Cyril"));
        QVERIFY(seznam.spustit);
        // Najdi needs the exact spelling, while Existuje ignores case, for accented letters too.
        // Two names differing only in case would share one folder on file systems that ignore it.
        QVERIFY(seznam.Najdi(QStringLiteral("Bára")));
        QVERIFY(!seznam.Najdi(QStringLiteral("bára")));
        QVERIFY(seznam.Existuje(QStringLiteral("BÁRA")));
        QVERIFY(!seznam.Existuje(QStringLiteral("Bára2")));
        QCOMPARE(UlozeneHeslo(seznam.uzivatele[1], kInstalace), QStringLiteral("heslo"));
    }

    // Both files are given as complete text, so the order of the keys and the closing blank line
    // count as well. heslo, ulozit and spustit are the choices made at login.
    void stavPrihlaseniVSouborech_data()
    {
        QTest::addColumn<QString>("heslo");
        QTest::addColumn<bool>("ulozit");
        QTest::addColumn<bool>("spustit");
        QTest::addColumn<QString>("posledni");
        QTest::addColumn<QString>("profil");

        const QString zaklad = QStringLiteral("[Profil]\r\nsifra=%1\r\n");
        // The same password serves in two roles: as the text encrypted with klicPamatovani in the
        // last-login file, and as the key of the marker in the profile.
        QTest::newRow("password remembered, start at once")
            << "tajné" << true << true
            << "[]\r\nprihlasit=1\r\nposledni=Jana\r\nzarun=Magický "
               "deník\r\npamatovat=1\r\nspustit=1\r\nsifra=" +
                   Pc1Sifruj(kInstalace.klicPamatovani, QStringLiteral("tajné")) + "\r\n\r\n"
            << zaklad.arg(Sifra(QStringLiteral("tajné"))) +
                   "pamatovat=" + Pc1Sifruj(QStringLiteral("tajné"), QStringLiteral("#pamatovat")) +
                   "\r\nspustit=1\r\n\r\n";
        // A refusal is recorded too: the marker becomes #nepamatovat, and sifra in the last-login
        // file is left empty so that no password stays there.
        QTest::newRow("password not remembered")
            << "tajné" << false << false
            << "[]\r\nprihlasit=1\r\nposledni=Jana\r\nzarun=Magický "
               "deník\r\npamatovat=0\r\nspustit=0\r\nsifra=\r\n\r\n"
            << zaklad.arg(Sifra(QStringLiteral("tajné"))) +
                   "pamatovat=" + Pc1Sifruj(QStringLiteral("tajné"), QStringLiteral("#nepamatovat")) +
                   "\r\nspustit=0\r\n\r\n";
        // Without a password there is no key for a marker, so the pamatovat line is left out of
        // the profile, yet spustit can still be on.
        QTest::newRow("no password: no marker") << "" << false << true
                                                << "[]\r\nprihlasit=1\r\nposledni=Jana\r\nzarun=Magický "
                                                   "deník\r\npamatovat=0\r\nspustit=1\r\nsifra=\r\n\r\n"
                                                << zaklad.arg(QString()) + "spustit=1\r\n\r\n";
    }

    void stavPrihlaseniVSouborech()
    {
        QFETCH(QString, heslo);
        QFETCH(bool, ulozit);
        QFETCH(bool, spustit);
        QFETCH(QString, posledni);
        QFETCH(QString, profil);

        QTemporaryDir program;
        ZalozProfil(program, QStringLiteral("Jana"), heslo);
        const TSeznamUzivatelu seznam = NactiUzivatele(program.path(), kInstalace);
        UlozStavPrihlaseni(program.path(), kInstalace, seznam.uzivatele.at(0), heslo,
                           QStringLiteral("Magický deník"), ulozit, spustit);
        QCOMPARE(Precti(CestaPosledni(program.path())), Bajty(posledni));
        QCOMPARE(Precti(Profil(program, QStringLiteral("Jana/zarun.ini"))), Bajty(profil));

        // The window's next list sees the remember flag as it was chosen.
        QCOMPARE(NactiUzivatele(program.path(), kInstalace).uzivatele.at(0).pamatovat,
                 ulozit && !heslo.isEmpty());
        // The saved state and automatic login must agree: it succeeds in the first row through the
        // remembered password, fails in the second because spustit is off, and succeeds in the
        // third because no password is needed.
        QCOMPARE(AutomatickePrihlaseni(program.path(), kInstalace).has_value(),
                 spustit && (ulozit || heslo.isEmpty()));
    }

    // Suspending the login must not cost the user the spustit choice, so prihlasit is a separate
    // switch that the next login through the window sets back to 1.
    void zmenaUzivateleVypneJednoAutomatickePrihlaseni()
    {
        QTemporaryDir program;
        ZalozProfil(program, QStringLiteral("Jana"), {});
        // The keys stand in another order than UlozStavPrihlaseni writes them, with prihlasit
        // third, which shows that the change is made in place.
        ZapisPosledni(program,
                      QStringLiteral("posledni=Jana\r\nzarun=Lunaret\r\nprihlasit=1\r\nspustit=1\r\n"));
        QVERIFY(AutomatickePrihlaseni(program.path(), kInstalace));

        ZrusAutomatickePrihlaseni(program.path());
        // Only prihlasit changes, in its place.
        QCOMPARE(Precti(CestaPosledni(program.path())),
                 QByteArray("[]\r\nposledni=Jana\r\nzarun=Lunaret\r\nprihlasit=0\r\nspustit=1\r\n\r\n"));
        QVERIFY(!AutomatickePrihlaseni(program.path(), kInstalace));

        // The next login through the window turns it on again.
        UlozStavPrihlaseni(program.path(), kInstalace,
                           NactiUzivatele(program.path(), kInstalace).uzivatele.at(0), {},
                           QStringLiteral("Lunaret"), false, true);
        QVERIFY(AutomatickePrihlaseni(program.path(), kInstalace));
    }

    // The nickname becomes a folder name and a value in Windows-1250 ini files, so it has to suit
    // both. Where several rules apply, the row also fixes which message wins: two dots end with a
    // dot, but get the message about dots alone.
    void chybaPrezdivky_data()
    {
        QTest::addColumn<QString>("prezdivka");
        QTest::addColumn<QString>("zprava"); // empty: accepted

        const QString lomitka = QStringLiteral("Přezdívka nesmí obsahovat znaky / a \\!");
        const QString konec = QStringLiteral("Přezdívka nesmí končit tečkou ani mezerou!");
        const QString ridici =
            QStringLiteral("Přezdívka nesmí obsahovat řídicí znaky (například tabulátor)!");
        const QString windows = QStringLiteral("Přezdívka nesmí obsahovat znaky < > : \" | ? *!");
        const auto vyhrazena = [](const QString& nazev) {
            return QStringLiteral(
                       "Přezdívku „%1“ nelze použít, systém Windows takové názvy vyhrazuje pro zařízení "
                       "(CON, PRN, AUX, NUL, COM1 až COM9, LPT1 až LPT9)!")
                .arg(nazev);
        };
        // Near misses of the reserved device names are accepted: numbered ones are reserved from 1
        // to 9, so COM10 and LPT0 pass, as do con2 and console. A dot inside a name is fine too.
        for (const char* nazev :
             {"Jana", "Žofie Nováková", "con2", "console", "COM10", "LPT0", "a.b", "Jana-2", "Ťuk (2)"})
            QTest::newRow(nazev) << QString::fromUtf8(nazev) << QString();
        QTest::newRow("empty") << ""
                               << "Zadejte přezdívku!";
        QTest::newRow("slash") << "a/b" << lomitka;
        QTest::newRow("backslash") << "a\\b" << lomitka;
        QTest::newRow("dot") << "."
                             << "Přezdívka nesmí být jen tečka ani dvě tečky!";
        QTest::newRow("two dots") << ".."
                                  << "Přezdívka nesmí být jen tečka ani dvě tečky!";
        QTest::newRow("hidden") << ".jana"
                                << "Přezdívka nesmí začínat tečkou!";
        QTest::newRow("tab") << "a\tb" << ridici;
        // A line break would split the posledni line of the last-login file in two.
        QTest::newRow("line break") << "a\nb" << ridici;
        // U+0085 is a control character outside ASCII, so a check for codes below 32 alone would
        // miss it.
        QTest::newRow("C1 control") << QStringLiteral("a") + QChar(0x85) << ridici;
        QTest::newRow("trailing dot") << "Jana." << konec;
        QTest::newRow("trailing space") << "Jana " << konec;
        QTest::newRow("colon") << "a:b" << windows;
        QTest::newRow("question mark") << "kdo?" << windows;
        QTest::newRow("quote") << "\"x\"" << windows;
        QTest::newRow("CON") << "CON" << vyhrazena("CON");
        // The part before the first dot decides, without trailing spaces, so Nul.tar.gz counts as
        // Nul and aux .x as aux. The message still quotes the whole nickname.
        QTest::newRow("con.txt") << "con.txt" << vyhrazena("con.txt");
        QTest::newRow("Nul.tar.gz") << "Nul.tar.gz" << vyhrazena("Nul.tar.gz");
        QTest::newRow("aux with space") << "aux .x" << vyhrazena("aux .x");
        QTest::newRow("com1") << "com1" << vyhrazena("com1");
        QTest::newRow("LPT9") << "LPT9" << vyhrazena("LPT9");
        QTest::newRow("prn") << "prn" << vyhrazena("prn");
        QTest::newRow("outside Windows-1250")
            << QStringLiteral("Jana ☺")
            << QStringLiteral("Přezdívka obsahuje znak „☺“, který nelze uložit. Použijte jen znaky češtiny a "
                              "dalších středoevropských jazyků!");
    }

    void chybaPrezdivky()
    {
        QFETCH(QString, prezdivka);
        QFETCH(QString, zprava);
        QCOMPARE(ChybaPrezdivky(prezdivka).value_or(QString()), zprava);
    }

    void vytvoreniUzivatele()
    {
        QTemporaryDir program;
        THodiny::Zastav(QDateTime(QDate(2010, 2, 13), QTime(8, 5, 9)));
        const TSlozkyProfilu vysledek = VytvorUzivatele(
            program.path(),
            {QStringLiteral("Jana"), QStringLiteral("tajné"), QStringLiteral("Magický deník")}, kInstalace,
            false);
        QVERIFY(vysledek.uspech);
        QVERIFY(vysledek.chyby.empty());
        for (const char* slozka : {"zalohy", "azarun", "bzarun", "mzarun", "szarun"})
            QVERIFY2(QFileInfo(Profil(program, QStringLiteral("Jana/") + QLatin1String(slozka))).isDir(),
                     slozka);
        QCOMPARE(Precti(Profil(program, QStringLiteral("Jana/zarun.ini"))),
                 Bajty(QStringLiteral(
                           "[Profil]\r\nRegistrace=13.02.2010 8:05:09\r\nvychozi=Magický deník\r\nsifra=") +
                       Sifra(QStringLiteral("tajné")) + QStringLiteral("\r\n\r\n")));
        QVERIFY(HesloOdpovida(Profil(program, QStringLiteral("Jana")), QStringLiteral("tajné"), kInstalace));
        QVERIFY(!JsouDataStareVerze(program.path()));
    }

    // A refusal has to come before anything is written, whether the nickname, an existing user or
    // the password is the cause.
    void odmitnutyUzivatelNevytvoriNic_data()
    {
        QTest::addColumn<QString>("prezdivka");
        QTest::addColumn<QString>("heslo");
        QTest::addColumn<QString>("zprava");

        QTest::newRow("nickname refused") << "../Jana"
                                          << ""
                                          << "Přezdívka nesmí obsahovat znaky / a \\!";
        // Differs in case from the existing folder skryty, which is also missing from
        // SeznamProfilu, so looking through that list would not find the clash.
        QTest::newRow("existing hidden from the list") << "SKRYTY"
                                                       << ""
                                                       << "Zadaný uživatel již existuje!";
        QTest::newRow("password outside Windows-1250")
            << "Petr"
            << "☺"
            << "Znak „☺“ (U+263A) nelze uložit. Deník ukládá text v kódování Windows-1250 (čeština a další "
               "středoevropské jazyky); znak prosím odstraňte nebo nahraďte.";
    }

    void odmitnutyUzivatelNevytvoriNic()
    {
        QFETCH(QString, prezdivka);
        QFETCH(QString, heslo);
        QFETCH(QString, zprava);

        QTemporaryDir program;
        QVERIFY(QDir().mkpath(program.filePath(QStringLiteral("profily/skryty"))));
        // Taking away the write permission drops the folder from SeznamProfilu, as the next check
        // confirms, while its name stays taken.
        QFile::setPermissions(program.filePath(QStringLiteral("profily/skryty")),
                              QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QVERIFY(SeznamProfilu(program.path()).isEmpty());
        try {
            VytvorUzivatele(program.path(), {prezdivka, heslo, QStringLiteral("Lunaret")}, kInstalace, false);
            QFAIL("the user was created");
        } catch (const VesnorChyba& chyba) {
            QCOMPARE(chyba.text(), zprava);
        }
        QCOMPARE(QDir(program.filePath(QStringLiteral("profily")))
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("skryty")});
        QVERIFY(!QFileInfo::exists(program.filePath(QStringLiteral("Jana"))));
    }

    // pripad selects the obstacle: 0 a file called profily, 1 a link in place of the profile
    // folder, 2 a locked profily, 3 a locked profile folder. In case 3 the profile folder itself
    // exists, so the call succeeds and merely reports the subfolders it could not create.
    void slozkyProfiluNelzeVytvorit_data()
    {
        QTest::addColumn<int>("pripad");
        QTest::addColumn<bool>("uspech");
        QTest::addColumn<QStringList>("chyby");
        QTest::addColumn<bool>("skutecne"); // cases 2 and 3: chattr instead of the hook

        QTest::newRow("profily is a file")
            << 0 << false << QStringList{"Nelze vytvořit složka \"profily\"! Vytvořte ji ručně..."} << false;
        const QString profil =
            QStringLiteral("Nelze vytvořit složka \".\\profily\\Jana\"!\nVytvořte ji ručně nebo "
                           "zkontrolujte zda není složka jen pro čtení!");
        QTest::newRow("profile name is a link") << 1 << false << QStringList{profil} << false;
        for (const bool skutecne : {false, true}) {
            const char* zpusob = skutecne ? "chattr" : "hook";
            QTest::addRow("profily unchangeable, %s", zpusob)
                << 2 << false << QStringList{profil} << skutecne;
            // The list is empty here because the messages contain the path of the temporary
            // folder; the test fills them in.
            QTest::addRow("profile folder unchangeable, %s", zpusob)
                << 3 << true << QStringList() << skutecne;
        }
    }

    void slozkyProfiluNelzeVytvorit()
    {
        QFETCH(int, pripad);
        QFETCH(bool, uspech);
        QFETCH(QStringList, chyby);
        QFETCH(bool, skutecne);

        QTemporaryDir program;
        QTemporaryDir jinde;
        const QString profily = program.filePath(QStringLiteral("profily"));
        const QString jana = Profil(program, QStringLiteral("Jana"));
        std::unique_ptr<TZamek> zamek;
        if (pripad == 0) {
            TProgramovaSlozka::Zapis(profily, "soubor");
        } else if (pripad == 1) {
            QVERIFY(QDir().mkpath(profily));
            QVERIFY(QFile::link(jinde.path(), jana));
        } else {
            QVERIFY(QDir().mkpath(pripad == 3 ? jana : profily));
            zamek = std::make_unique<TZamek>(skutecne, pripad == 3 ? jana : profily);
            if (!zamek->Pripraven())
                QSKIP("needs root and chattr");
        }
        if (pripad == 3)
            for (const char* slozka : {"zalohy", "bzarun", "szarun", "azarun", "mzarun"})
                chyby << QStringLiteral("Nelze vytvořit složka: ") +
                             QDir::toNativeSeparators(jana + QLatin1Char('/') + QLatin1String(slozka));

        const TSlozkyProfilu vysledek = ZajistiSlozkyProfilu(program.path(), QStringLiteral("Jana"));
        QCOMPARE(vysledek.uspech, uspech);
        std::vector<THlaseni> ocekavane;
        for (const QString& text : chyby)
            ocekavane.push_back({TDruhHlaseni::Slozka, text, {}});
        QCOMPARE(vysledek.chyby, ocekavane);
        QVERIFY(QDir(jinde.path()).isEmpty()); // nothing written through the link
    }

    void prevzetiDatStareVerze_data()
    {
        QTest::addColumn<bool>("prevzit");
        QTest::addColumn<bool>("sVerzi"); // the old zarun.ini exists
        QTest::newRow("adopted") << true << true;
        QTest::newRow("adopted without settings file") << true << false;
        QTest::newRow("declined") << false << true;
    }

    void prevzetiDatStareVerze()
    {
        QFETCH(bool, prevzit);
        QFETCH(bool, sVerzi);

        QTemporaryDir program;
        const QByteArray den = "[DEN]\r\nPOCET=1\r\n\r\n[Sen]\r\n\r\n";
        TProgramovaSlozka::Zapis(program.filePath(QStringLiteral("zarun/2001-01-01.sdn")), den);
        TProgramovaSlozka::Zapis(program.filePath(QStringLiteral("zalohy/szaloha1.sdz")), "archiv");
        if (sVerzi)
            TProgramovaSlozka::Zapis(program.filePath(QStringLiteral("zarun.ini")),
                                     Bajty("[Nastavení]\r\nPozice=1\r\n"));
        // The day file in zarun and the backup in zalohy are enough to be recognised; in the
        // second row there is no old zarun.ini.
        QVERIFY(JsouDataStareVerze(program.path()));

        // At midnight the registration is written as a bare date, 01.03.2011, with no time part.
        THodiny::Zastav(QDateTime(QDate(2011, 3, 1), QTime(0, 0)));
        QVERIFY(VytvorUzivatele(program.path(), {QStringLiteral("Jana"), {}, QStringLiteral("Lunaret")},
                                kInstalace, prevzit)
                    .uspech);

        const QString jana = Profil(program, QStringLiteral("Jana/"));
        // Day files change folder on adoption, from zarun to szarun, while backups stay in a
        // folder called zalohy. The text expected in the declined case is what Precti returns for
        // a missing file.
        QCOMPARE(Precti(jana + QStringLiteral("szarun/2001-01-01.sdn")),
                 prevzit ? den : QByteArray("<chybí>"));
        QCOMPARE(Precti(jana + QStringLiteral("zalohy/szaloha1.sdz")),
                 prevzit ? QByteArray("archiv") : "<chybí>");
        // Adoption has to move the data, not copy it: old files left in place would be recognised
        // again when the next user is created.
        QCOMPARE(JsouDataStareVerze(program.path()), !prevzit);
        const QByteArray profil = "[Profil]\r\nRegistrace=01.03.2011\r\nvychozi=Lunaret\r\nsifra=\r\n\r\n";
        // Adopted settings keep their section, and Profil is added behind it; in the other cases
        // the file holds Profil alone.
        QCOMPARE(Precti(jana + QStringLiteral("zarun.ini")),
                 prevzit && sVerzi ? Bajty("[Nastavení]\r\nPozice=1\r\n\r\n") + profil : profil);
        for (const char* slozka : {"azarun", "bzarun", "mzarun", "szarun", "zalohy"})
            QVERIFY(QFileInfo(jana + QLatin1String(slozka)).isDir());
    }

    void smazaniDoKose()
    {
        const TDomovTestu domov;
        QTemporaryDir program;
        ZalozProfil(program, QStringLiteral("Jana"), {});
        ZalozProfil(program, QStringLiteral("Petr"), {});
        const QString den = Profil(program, QStringLiteral("Jana/szarun/2010-02-13.sdn"));
        TProgramovaSlozka::Zapis(den, "den");

        QVERIFY(SmazProfil(program.path(), QStringLiteral("Jana")));
        QCOMPARE(SeznamProfilu(program.path()), QStringList{QStringLiteral("Petr")});
        // The whole profile waits in the trash, with where it came from.
        QCOMPARE(Precti(domov.VKosi(QStringLiteral("Jana/szarun/2010-02-13.sdn"))), QByteArray("den"));
        QVERIFY(QFileInfo::exists(domov.VKosi(QStringLiteral("Jana/zarun.ini"))));
        const QByteArray puvod = "Path=" + Profil(program, QStringLiteral("Jana")).toUtf8();
        QVERIFY(Precti(domov.InfoKose(QStringLiteral("Jana"))).contains(puvod));

        // Refused by the write path: nothing moves, and the deletion takes over.
        {
            TSelhaniZapisu hak({TKrokZapisu::Prejmenovani}, Profil(program, QStringLiteral("Petr")));
            QVERIFY(SmazProfil(program.path(), QStringLiteral("Petr")));
        }
        QVERIFY(SeznamProfilu(program.path()).isEmpty());
        QVERIFY(!QFileInfo::exists(domov.VKosi(QStringLiteral("Petr"))));
    }

    void smazaniProfilu()
    {
        // No trash on this desktop: the profile is deleted file by file.
        const TDomovTestu domov(false);
        QTemporaryDir program;
        QTemporaryDir jinde;
        TProgramovaSlozka::Zapis(jinde.filePath(QStringLiteral("cizi.txt")), "cizí");
        const QString jana = Profil(program, QStringLiteral("Jana"));
        ZalozProfil(program, QStringLiteral("Jana"), {});
        TProgramovaSlozka::Zapis(jana + QStringLiteral("/szarun/2010-02-13.sdn"), "den");
        TProgramovaSlozka::Zapis(jana + QStringLiteral("/zalohy/.skryty"), "x");
        QFile::setPermissions(jana + QStringLiteral("/szarun/2010-02-13.sdn"), QFileDevice::ReadOwner);
        QFile::setPermissions(jana + QStringLiteral("/szarun"),
                              QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QVERIFY(QFile::link(jinde.path(), jana + QStringLiteral("/odkaz")));
        QVERIFY(
            QFile::link(jinde.filePath(QStringLiteral("cizi.txt")), jana + QStringLiteral("/zalohy/soubor")));
        ZalozProfil(program, QStringLiteral("Petr"), {});

        QVERIFY(SmazProfil(program.path(), QStringLiteral("Jana")));
        QVERIFY(!QFileInfo::exists(jana));
        QCOMPARE(SeznamProfilu(program.path()), QStringList{QStringLiteral("Petr")});
        QCOMPARE(Precti(jinde.filePath(QStringLiteral("cizi.txt"))), QByteArray("cizí"));

        // Names that are no single profile folder delete nothing.
        for (const char* nazev : {"", ".", "..", "Petr/..", "/"})
            QVERIFY2(!SmazProfil(program.path(), QString::fromUtf8(nazev)), nazev);
        QCOMPARE(SeznamProfilu(program.path()), QStringList{QStringLiteral("Petr")});
        QVERIFY(SmazProfil(program.path(), QStringLiteral("Nikdo"))); // already gone
    }

    void smazaniProfiluSelze_data() { PridejZpusobyZamku(); }
    void smazaniProfiluSelze()
    {
        QFETCH(bool, skutecne);
        const TDomovTestu domov(false);
        QTemporaryDir program;
        ZalozProfil(program, QStringLiteral("Jana"), {});
        const QString den = Profil(program, QStringLiteral("Jana/szarun/2010-02-13.sdn"));
        TProgramovaSlozka::Zapis(den, "den");
        TZamek zamek(skutecne, den);
        if (!zamek.Pripraven())
            QSKIP("needs root and chattr");
        QVERIFY(!SmazProfil(program.path(), QStringLiteral("Jana")));
        QCOMPARE(Precti(den), QByteArray("den"));
    }

    void upravaUzivatele_data()
    {
        QTest::addColumn<QString>("nove");
        QTest::newRow("same password") << "tajné";
        QTest::newRow("new password") << "jiné";
        QTest::newRow("password removed") << "";
    }

    void upravaUzivatele()
    {
        QFETCH(QString, nove);

        TProgramovaSlozka program(QStringLiteral("Jana"), QStringLiteral("tajné"));
        const QString profil = program.Relace().slozkaProfilu;
        TProgramovaSlozka::Zapis(CestaNastaveni(profil), Bajty("[Profil]\r\nvychozi=Lunaret\r\nsifra=" +
                                                               Sifra("tajné") + "\r\n\r\n"));
        TZaznam zaznam;
        zaznam.nazev = QStringLiteral("Let nad lesem");
        zaznam.osoby = {QStringLiteral("Adam")};
        const TDatumDne datum = RozeberDatum(QStringLiteral("2010-02-13"));
        UlozZaznam(program.Relace(), datum, zaznam, 1);
        const QByteArray puvodniDen = Precti(CestaDne(program.Relace(), datum));

        QVERIFY(UlozUpravuUzivatele(program.Relace().slozkaProgramu, QStringLiteral("Jana"),
                                    QStringLiteral("tajné"), nove, QStringLiteral("Běžný deník"),
                                    kInstalace));
        QCOMPARE(Precti(CestaNastaveni(profil)),
                 Bajty("[Profil]\r\nvychozi=Běžný deník\r\nsifra=" + Sifra(nove) + "\r\n\r\n"));
        TRelace nova = program.Relace();
        nova.heslo = nove;
        QCOMPARE(NactiCelyDen(nova, datum).zaznamy, std::vector<TZaznam>{zaznam});
        QCOMPARE(Precti(CestaDne(program.Relace(), datum)) == puvodniDen, nove == QStringLiteral("tajné"));
    }
};

QTEST_GUILESS_MAIN(TestPrihlaseni)
#include "tst_prihlaseni.moc"
