#include "ProgramovaSlozka.h"
#include "SelhaniDisku.h"
#include "shell/Prihlaseni.h"
#include "shell/ZmenaHesla.h"
#include "storage/DenniSoubor.h"
#include "storage/IniSoubor.h"
#include "storage/ObrazekSoubor.h"
#include "storage/pc1.h"
#include "storage/Text1250.h"

#include <QDirIterator>
#include <QTest>

#include <map>
#include <sys/stat.h>

namespace {

// One object serves both sides: its `klicOvereni` writes the `sifra` value in TProfil, and
// HesloOdpovida and ZmenHeslo get the same object to check it.
const TNastaveniInstalace kInstalace;
const QString kWebHeslo = QStringLiteral("webové heslo");

// One expected day: the diary's folder name, the date as in the file name, and the records in
// their file order.
struct TVzorDne
{
    QString denik;
    QString datum;
    std::vector<TZaznam> zaznamy;
};

TZaznam Zaznam(const QString& nazev, QStringList obrazky = {})
{
    TZaznam zaznam;
    zaznam.nazev = nazev;
    zaznam.obrazky = std::move(obrazky);
    return zaznam;
}

// Files are stored in code page 1250, so expected text has to be encoded the same way before its
// bytes are compared.
QByteArray Bajty(const QString& text)
{
    return KodujText1250(text);
}

// A profile with days in all four diaries and pictures whose plain names hold spaces, dots
// and " - ", all written with one password. The small one has two days and two pictures.
class TProfil
{
public:
    TProfil(const QString& heslo, bool maly)
    {
        TZaznam let = Zaznam(QStringLiteral("Let nad lesem"),
                             {QStringLiteral("Strom u cesty"), QStringLiteral("obr.2")});
        let.kategorie = 2;
        let.zanry = {QStringLiteral("Pohádka"), QStringLiteral("Noční můra")};
        let.osoby = {QStringLiteral("Adam")};
        let.obsah = {QStringLiteral("První řádek"), QString(), QStringLiteral("Konec")};
        let.poznamky = {QStringLiteral("Poznámka k snu")};
        let.webId = 42;
        TZaznam druhy = Zaznam(QStringLiteral("Sen. Druhý - konec"), {QStringLiteral("a - b")});
        druhy.klicove = {QStringLiteral("voda"), QStringLiteral("most")};
        TZaznam vylet = Zaznam(QStringLiteral("Výlet"));
        vylet.oblasti = {QStringLiteral("Hory")};
        TZaznam ritual = Zaznam(QStringLiteral("Rituál"), {QStringLiteral("kruh")});
        ritual.kategorie = 0;
        TZaznam noc = Zaznam(QStringLiteral("Noc - první"), {QStringLiteral("Měsíc. Nad horou")});

        // The small form keeps the first record's name and first picture only. The crash test
        // builds a new profile for each pair of steps, so fewer files mean far fewer rounds.
        if (maly) {
            m_dny = {{QStringLiteral("azarun"),
                      QStringLiteral("2010-02-13"),
                      {Zaznam(let.nazev, {let.obrazky[0]})}},
                     {QStringLiteral("szarun"), QStringLiteral("2010-02-14"), {noc}}};
        } else {
            m_dny = {{QStringLiteral("azarun"), QStringLiteral("2010-02-13"), {let, druhy}},
                     {QStringLiteral("bzarun"), QStringLiteral("2011-01-01"), {vylet}},
                     {QStringLiteral("mzarun"), QStringLiteral("2012-06-30"), {ritual}},
                     {QStringLiteral("szarun"), QStringLiteral("2010-02-13"), {noc}}};
        }
        // Three values here depend on the password: `sifra` is the password itself encrypted under
        // the installation's key, while `pamatovat` and `SrvHeslo` are encrypted under the
        // password. A change therefore has to treat them differently.
        TProgramovaSlozka::Zapis(CestaNastaveni(Slozka()),
                                 Bajty(QStringLiteral("[Profil]\r\nvychozi=Lunaret\r\nsifra=") +
                                       Pc1Sifruj(kInstalace.klicOvereni, heslo) +
                                       QStringLiteral("\r\npamatovat=") +
                                       Pc1Sifruj(heslo, QStringLiteral("#pamatovat")) +
                                       QStringLiteral("\r\n\r\n[Nastavení]\r\nPozice=1\r\nSrvHeslo=") +
                                       Pc1Sifruj(heslo, kWebHeslo) + QStringLiteral("\r\n\r\n")));
        for (const TVzorDne& den : m_dny) {
            const TRelace relace = Relace(den.denik, heslo);
            const TDatumDne datum = RozeberDatum(den.datum);
            for (const TZaznam& zaznam : den.zaznamy) {
                UlozZaznam(relace, datum, zaznam, int(den.zaznamy.size()));
                // The picture's path comes from the record's name and the picture's name under
                // this password, so a password change has to rename the file as well as rewrite
                // the day.
                for (const QString& obrazek : zaznam.obrazky)
                    TProgramovaSlozka::Zapis(CestaObrazku(relace, datum, zaznam.nazev, obrazek),
                                             Obsah(zaznam.nazev, obrazek));
            }
        }
        if (maly)
            return;
        // Older forms: a plain "-1" category and the single genre number of old versions.
        TProgramovaSlozka::Zapis(Cesta(QStringLiteral("mzarun/2010-04-01.sdn")), StaryDen(heslo));
        // Added after the loop above, so that UlozZaznam does not write this day in the new form;
        // OverHeslo still checks it like the others.
        m_dny.push_back({QStringLiteral("mzarun"), QStringLiteral("2010-04-01"), {Stary()}});
        // This file and the others below stay out of `m_dny`, because they yield no records to
        // compare; OverHeslo lists them by path.
        TProgramovaSlozka::Zapis(Cesta(QStringLiteral("szarun/2010-03-01.sdn")), kJenHlavicka);
        // This name is plain whatever the password and must stay the same after a change, unlike
        // the orphan below, whose two name parts are encrypted again.
        TProgramovaSlozka::Zapis(Cesta(QStringLiteral("szarun/2010-05-06 - Let nad - x y.obr")),
                                 "nerozdělitelný");
        TProgramovaSlozka::Zapis(Cesta(QStringLiteral("szarun/") + Sirotek(heslo)), "sirotek");
        TProgramovaSlozka::Zapis(Cesta(QStringLiteral("szarun/2010-07-07.sdn")), QByteArray()); // no day
    }

    // Compared byte for byte after a change: a day without records must come out exactly as it
    // went in.
    static inline const QByteArray kJenHlavicka = "[DEN]\r\nPOCET=0\r\n\r\n";

    // What StaryDen must load as: `-1` and the single ZANR number leave the category and the genre
    // list at their defaults.
    static TZaznam Stary()
    {
        TZaznam zaznam = Zaznam(QStringLiteral("Noc"));
        zaznam.osoby = {QStringLiteral("Adam")};
        return zaznam;
    }

    // Only the name, OSOBY and ZANR are encrypted; LUCIDITA stays plain, as the old form has it.
    static QByteArray StaryDen(const QString& heslo)
    {
        return Bajty(QStringLiteral("[DEN]\r\nPOCET=1\r\n\r\n[") + Pc1Sifruj(heslo, QStringLiteral("Noc")) +
                     QStringLiteral("]\r\nLUCIDITA=-1\r\nOSOBY=") + Pc1Sifruj(heslo, QStringLiteral("Adam")) +
                     QStringLiteral("\r\nZANR=") + Pc1Sifruj(heslo, QStringLiteral("5")) +
                     QStringLiteral("\r\n\r\n"));
    }

    // A picture file that no day lists.
    static QString Sirotek(const QString& heslo)
    {
        return QStringLiteral("2010-05-05 - ") + Pc1Sifruj(heslo, QStringLiteral("Sirotek")) +
               QStringLiteral(" - ") + Pc1Sifruj(heslo, QStringLiteral("kresba")) + QStringLiteral(".obr");
    }

    // The content is made from the plain names, so it stays the same under each password, and two
    // pictures swapped during renaming would be noticed.
    static QByteArray Obsah(const QString& zaznam, const QString& obrazek)
    {
        return Bajty(QStringLiteral("BDOC ") + zaznam + QLatin1Char('/') + obrazek);
    }

    QString Program() const { return m_program.path(); }
    QString Slozka() const { return SlozkaProfilu(Program(), QStringLiteral("Jana")); }
    // Relies on Slozka() ending with a slash; OverHeslo and Snimek rely on it too when they cut
    // the folder off with mid().
    QString Cesta(const QString& relativni) const { return Slozka() + relativni; }

    TRelace Relace(const QString& denik, const QString& heslo) const
    {
        TRelace relace = TRelace::ProProfil(Program(), QStringLiteral("Jana"), heslo);
        relace.slozkaDeniku = denik + QLatin1Char('/');
        return relace;
    }

    // Every file of the profile with its content.
    QMap<QString, QByteArray> Snimek() const
    {
        QMap<QString, QByteArray> soubory;
        QDirIterator iterator(Slozka(), QDir::Files | QDir::Hidden | QDir::System,
                              QDirIterator::Subdirectories);
        while (iterator.hasNext()) {
            const QString cesta = iterator.next();
            soubory.insert(cesta.mid(Slozka().size()), TProgramovaSlozka::Precti(cesta));
        }
        return soubory;
    }

    // Every day opens with `heslo` and none with `jine`; the pictures carry the names of
    // `heslo`; nothing else lies in the profile.
    void OverHeslo(const QString& heslo, const QString& jine, bool maly) const
    {
        QVERIFY(HesloOdpovida(Slozka(), heslo, kInstalace));
        QSet<QString> ocekavane = {QStringLiteral("zarun.ini")};
        for (const TVzorDne& den : m_dny) {
            const TDatumDne datum = RozeberDatum(den.datum);
            const TRelace relace = Relace(den.denik, heslo);
            QVERIFY2(NactiCelyDen(relace, datum).zaznamy == den.zaznamy, qPrintable(den.denik + den.datum));
            // Without this, a profile readable under both passwords would pass, for example one
            // whose days were stored unencrypted.
            QVERIFY(NactiCelyDen(Relace(den.denik, jine), datum).zaznamy != den.zaznamy);
            ocekavane.insert(den.denik + QLatin1Char('/') + den.datum + kPriponaDne);
            for (const TZaznam& zaznam : den.zaznamy) {
                for (const QString& obrazek : zaznam.obrazky) {
                    const QString cesta = CestaObrazku(relace, datum, zaznam.nazev, obrazek);
                    QCOMPARE(TProgramovaSlozka::Precti(cesta), Obsah(zaznam.nazev, obrazek));
                    ocekavane.insert(cesta.mid(Slozka().size()));
                }
            }
        }
        // The web password must survive with its plain value although its encrypted form changes
        // with the profile password.
        const TIniSoubor nastaveni(CestaNastaveni(Slozka()));
        QCOMPARE(
            Pc1Desifruj(heslo, nastaveni.CtiText(QStringLiteral("Nastavení"), QStringLiteral("SrvHeslo"))),
            kWebHeslo);
        if (!maly) {
            for (const char* jiny :
                 {"szarun/2010-03-01.sdn", "szarun/2010-05-06 - Let nad - x y.obr", "szarun/2010-07-07.sdn"})
                ocekavane.insert(QString::fromUtf8(jiny));
            ocekavane.insert(QStringLiteral("szarun/") + Sirotek(heslo));
            QCOMPARE(TProgramovaSlozka::Precti(Cesta(QStringLiteral("szarun/") + Sirotek(heslo))),
                     QByteArray("sirotek"));
            QCOMPARE(TProgramovaSlozka::Precti(Cesta(QStringLiteral("szarun/2010-03-01.sdn"))), kJenHlavicka);
        }
        const QList<QString> soubory = Snimek().keys();
        // Comparing whole sets finds both a missing file and an extra one, such as a picture left
        // under its old encrypted name or a working file of the change.
        QCOMPARE(QSet<QString>(soubory.begin(), soubory.end()), ocekavane);
    }

private:
    QTemporaryDir m_program;
    std::vector<TVzorDne> m_dny;
};

// Thrown by the step hook in place of a crash: it leaves the change at once, in the middle of its
// work. Having its own type, it cannot be mistaken for another exception, which would still fail
// the test.
struct TPad
{
};

} // namespace

class TestZmenaHesla : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function and data row, so a test that fails early cannot
    // leave its hook set for the next one.
    void cleanup() { NastavPreruseniZmenyHesla({}); }

    void prevedeVseCoHesloNese_data()
    {
        QTest::addColumn<QString>("stare");
        QTest::addColumn<QString>("nove");
        QTest::newRow("password set") << ""
                                      << "tajné";
        QTest::newRow("password removed") << "tajné"
                                          << "";
        QTest::newRow("password changed") << "tajné"
                                          << "jiné heslo";
    }

    void prevedeVseCoHesloNese()
    {
        QFETCH(QString, stare);
        QFETCH(QString, nove);

        TProfil profil(stare, false);
        profil.OverHeslo(stare, nove, false);
        const TVysledekZmenyHesla zmena =
            ZmenHeslo(profil.Program(), QStringLiteral("Jana"), stare, nove, kInstalace);
        QVERIFY2(zmena, qPrintable(zmena.chyba.value_or(THlaseni{}).text));
        profil.OverHeslo(nove, stare, false);

        // Every key is written, the plain "-1" becomes empty and the old genre number follows.
        const auto s = [&](const char* text) { return Pc1Sifruj(nove, QString::fromUtf8(text)); };
        QCOMPARE(TProgramovaSlozka::Precti(profil.Cesta(QStringLiteral("mzarun/2010-04-01.sdn"))),
                 Bajty(QStringLiteral("[DEN]\r\nPOCET=1\r\n\r\n[") + s("Noc") +
                       QStringLiteral("]\r\nLUCIDITA=\r\nZANRY=\r\nOSOBY=") + s("Adam") +
                       QStringLiteral(
                           "\r\nOBLASTI=\r\nKLICOVE=\r\nOBRAZKY=\r\nOBSAH=\r\nPOZNAMKY=\r\nWEBID=\r\nZANR=") +
                       s("5") + QStringLiteral("\r\n\r\n")));
        QVERIFY(!NactiUzivatele(profil.Program(), kInstalace).uzivatele.at(0).pamatovat);
        QCOMPARE(DokonciZmenuHesla(profil.Slozka()), TDokonceniZmeny::Zadna);
    }

    // Days are converted many at a time: every day of a long diary keeps its own names, values
    // and pictures, and its new file keeps the permissions of the old one whatever the umask.
    void mnohoDnuKazdyDenSvuj()
    {
        const QString stare = QStringLiteral("tajné");
        const QString nove = QStringLiteral("nové");
        TProfil profil(stare, true);
        const TRelace relace = profil.Relace(QStringLiteral("bzarun"), stare);
        std::map<QString, std::vector<TZaznam>> dny;
        for (int n = 0; n < 150; ++n) {
            const QString kmen = QDate(2001, 1, 1).addDays(n).toString(Qt::ISODate);
            std::vector<TZaznam>& zaznamy = dny[kmen];
            for (int z = 0; z < 1 + n % 3; ++z) {
                TZaznam zaznam = Zaznam(QStringLiteral("Sen %1/%2").arg(n).arg(z));
                zaznam.kategorie = n % 4 - 1;
                zaznam.osoby = {QStringLiteral("Eva %1").arg(n)};
                zaznam.obsah = {QStringLiteral("řádek %1").arg(n), QString(n % 7, QLatin1Char('x'))};
                if (n % 40 == 39 && z == 0)
                    zaznam.obrazky = {QStringLiteral("kresba %1").arg(n)};
                zaznamy.push_back(zaznam);
            }
            for (const TZaznam& zaznam : zaznamy) {
                UlozZaznam(relace, RozeberDatum(kmen), zaznam, int(zaznamy.size()));
                for (const QString& obrazek : zaznam.obrazky)
                    TProgramovaSlozka::Zapis(CestaObrazku(relace, RozeberDatum(kmen), zaznam.nazev, obrazek),
                                             TProfil::Obsah(zaznam.nazev, obrazek));
            }
            QFile::setPermissions(CestaDne(relace, RozeberDatum(kmen)),
                                  n % 2 ? QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                        : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadGroup | QFileDevice::ReadOther);
        }
        const mode_t maska = ::umask(077);
        const TVysledekZmenyHesla zmena =
            ZmenHeslo(profil.Program(), QStringLiteral("Jana"), stare, nove, kInstalace);
        ::umask(maska);
        QVERIFY2(zmena, qPrintable(zmena.chyba.value_or(THlaseni{}).text));

        const TRelace nova = profil.Relace(QStringLiteral("bzarun"), nove);
        QVERIFY(HesloOdpovida(profil.Slozka(), nove, kInstalace));
        QSet<QString> ocekavane; // nothing else is left in the folder
        int n = 0;
        for (const auto& [kmen, zaznamy] : dny) {
            const TDatumDne datum = RozeberDatum(kmen);
            QVERIFY2(NactiCelyDen(nova, datum).zaznamy == zaznamy, qPrintable(kmen));
            struct stat udaje
            {
            };
            QCOMPARE(::stat(QFile::encodeName(CestaDne(nova, datum)).constData(), &udaje), 0);
            QCOMPARE(udaje.st_mode & 0777, n++ % 2 ? 0600u : 0644u);
            ocekavane.insert(kmen + kPriponaDne);
            for (const TZaznam& zaznam : zaznamy)
                for (const QString& obrazek : zaznam.obrazky) {
                    const QString cesta = CestaObrazku(nova, datum, zaznam.nazev, obrazek);
                    QCOMPARE(TProgramovaSlozka::Precti(cesta), TProfil::Obsah(zaznam.nazev, obrazek));
                    ocekavane.insert(QFileInfo(cesta).fileName());
                }
        }
        const QStringList soubory =
            QDir(nova.CestaDeniku()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        QCOMPARE(QSet<QString>(soubory.begin(), soubory.end()), ocekavane);
    }

    void spatneStareHesloNezmeniNic()
    {
        TProfil profil(QStringLiteral("tajné"), true);
        const auto pred = profil.Snimek();
        const TVysledekZmenyHesla zmena =
            ZmenHeslo(profil.Program(), QStringLiteral("Jana"), QStringLiteral("tajne"),
                      QStringLiteral("nové"), kInstalace);
        QCOMPARE(
            zmena.chyba,
            (THlaseni{TDruhHlaseni::Heslo, QStringLiteral("Staré heslo neodpovídá heslu profilu."), {}}));
        QCOMPARE(profil.Snimek(), pred);
        QCOMPARE(ZmenHeslo(profil.Program(), QStringLiteral("Petr"), {}, QStringLiteral("nové"), kInstalace)
                     .chyba.value_or(THlaseni{})
                     .druh,
                 TDruhHlaseni::Nenalezeno);
    }

    void neuloznyDenNezmeniNic_data()
    {
        QTest::addColumn<QString>("den");
        // Without a password a name or a value is stored as it stands: a line break would split
        // it, spaces at its ends would be cut when it is read.
        QTest::newRow("line break in a name")
            << "[DEN]\r\nPOCET=1\r\n\r\n[" +
                   Pc1Sifruj(QStringLiteral("tajné"), QStringLiteral("dva\r\nřádky")) + "]\r\n\r\n";
        QTest::newRow("spaces around a value")
            << "[DEN]\r\nPOCET=1\r\n\r\n[Sen]\r\nOSOBY=" +
                   Pc1Sifruj(QStringLiteral("tajné"), QStringLiteral(" Eva ")) + "\r\n\r\n";
    }
    void neuloznyDenNezmeniNic()
    {
        QFETCH(QString, den);
        TProfil profil(QStringLiteral("tajné"), true);
        TProgramovaSlozka::Zapis(profil.Cesta(QStringLiteral("bzarun/2010-09-09.sdn")), Bajty(den));
        const auto pred = profil.Snimek();
        const TVysledekZmenyHesla zmena =
            ZmenHeslo(profil.Program(), QStringLiteral("Jana"), QStringLiteral("tajné"), {}, kInstalace);
        QVERIFY(!zmena);
        QVERIFY2(zmena.chyba->text.contains(QStringLiteral("2010-09-09.sdn")), qPrintable(zmena.chyba->text));
        QCOMPARE(profil.Snimek(), pred);
    }

    void selhaniUprostredNechaVseJakBylo_data()
    {
        QTest::addColumn<QString>("zamceny"); // relative to the profile folder; empty: the folder itself
        QTest::addColumn<bool>("skutecne");
        // The encrypted names must match what CestaObrazku gave TProfil; the exists() check in the
        // test catches a path that does not.
        const QString obrazek = "szarun/2010-02-13 - " + Pc1Sifruj(QStringLiteral("tajné"), "Noc - první") +
                                " - " + Pc1Sifruj(QStringLiteral("tajné"), "Měsíc. Nad horou") + ".obr";
        // The hook rows simulate the failure, while the chattr rows block the real file and are
        // skipped where that cannot be set up.
        for (const bool skutecne : {false, true}) {
            const char* zpusob = skutecne ? "chattr" : "hook";
            QTest::addRow("day file of the last diary, %s", zpusob) << "szarun/2010-02-13.sdn" << skutecne;
            QTest::addRow("picture file, %s", zpusob) << obrazek << skutecne;
            QTest::addRow("diary folder, %s", zpusob) << "mzarun" << skutecne;
            QTest::addRow("settings file, %s", zpusob) << "zarun.ini" << skutecne;
            QTest::addRow("profile folder, %s", zpusob) << "" << skutecne;
        }
    }

    void selhaniUprostredNechaVseJakBylo()
    {
        QFETCH(QString, zamceny);
        QFETCH(bool, skutecne);

        TProfil profil(QStringLiteral("tajné"), false);
        QVERIFY(QFileInfo::exists(profil.Cesta(zamceny)));
        const auto pred = profil.Snimek();
        {
            TZamek zamek(skutecne, profil.Cesta(zamceny));
            if (!zamek.Pripraven())
                QSKIP("needs root and chattr");
            const TVysledekZmenyHesla zmena =
                ZmenHeslo(profil.Program(), QStringLiteral("Jana"), QStringLiteral("tajné"),
                          QStringLiteral("nové"), kInstalace);
            QVERIFY(!zmena);
            QVERIFY(!zmena.chyba->text.isEmpty());
            QCOMPARE(profil.Snimek(), pred);
            QCOMPARE(DokonciZmenuHesla(profil.Slozka()), TDokonceniZmeny::Zadna);
        }
        profil.OverHeslo(QStringLiteral("tajné"), QStringLiteral("nové"), false);
        // Once the obstacle is gone the same change goes through.
        QVERIFY(ZmenHeslo(profil.Program(), QStringLiteral("Jana"), QStringLiteral("tajné"),
                          QStringLiteral("nové"), kInstalace));
        profil.OverHeslo(QStringLiteral("nové"), QStringLiteral("tajné"), false);
    }

    void padKdykolivNechaJednoHeslo()
    {
        const QString stare = QStringLiteral("tajné");
        const QString nove = QStringLiteral("nové");
        // Each round crashes the change one step later than the one before. For each such crash
        // the inner loop stops the repair at step 0, then 1 and so on, until a repair runs to its
        // end; the outer loop stops when the change itself does.
        int krok = 0;
        for (;; ++krok) {
            // A crash at step `krok`, and then one at step `obnova` of the repair at the next start.
            bool prerusena = false;
            for (int obnova = 0;; ++obnova) {
                // The attempt before this one has altered the disk, so each pair of steps needs a
                // fresh profile.
                TProfil profil(stare, true);
                NastavPreruseniZmenyHesla([krok](int cislo) {
                    if (cislo == krok)
                        throw TPad{};
                });
                prerusena = false;
                try {
                    QVERIFY(ZmenHeslo(profil.Program(), QStringLiteral("Jana"), stare, nove, kInstalace));
                } catch (const TPad&) {
                    prerusena = true;
                }
                // The hook did not fire, so the change has fewer steps than `krok` asks for and is
                // complete: only the new password may work.
                if (!prerusena) {
                    NastavPreruseniZmenyHesla({});
                    profil.OverHeslo(nove, stare, true);
                    break;
                }

                bool opravaPrerusena = false;
                NastavPreruseniZmenyHesla([obnova](int cislo) {
                    if (cislo == obnova)
                        throw TPad{};
                });
                try {
                    // The first repair may be broken off by its own hook; if it is not, it must
                    // not report failure.
                    QVERIFY(DokonciZmenuHesla(profil.Slozka()) != TDokonceniZmeny::Selhala);
                } catch (const TPad&) {
                    opravaPrerusena = true;
                }
                NastavPreruseniZmenyHesla({});
                // Stands for one more start, now undisturbed. If the first repair was broken off,
                // this one must finish it; if it was not, nothing may be left to do, hence Zadna
                // below.
                const TDokonceniZmeny vysledek = DokonciZmenuHesla(profil.Slozka());
                QVERIFY(vysledek != TDokonceniZmeny::Selhala);
                QVERIFY(opravaPrerusena || vysledek == TDokonceniZmeny::Zadna);

                // Either password may win, depending on how far the change got. OverHeslo then
                // demands that the whole profile follows the winner, with no file left under the
                // other one.
                const bool nove_plati = HesloOdpovida(profil.Slozka(), nove, kInstalace);
                profil.OverHeslo(nove_plati ? nove : stare, nove_plati ? stare : nove, true);
                // A failure inside OverHeslo does not end this function, so it is asked for here,
                // and the message adds the pair of steps needed to repeat it.
                if (QTest::currentTestFailed())
                    QFAIL(qPrintable(
                        QStringLiteral("crash at step %1, repair stopped at step %2").arg(krok).arg(obnova)));
                // The repair finished before step `obnova`, so its possible stops for this `krok`
                // have all been tried.
                if (!opravaPrerusena)
                    break;
            }
            // The inner loop ends for two reasons, and `prerusena` tells them apart: false means
            // that the change itself ran through.
            if (!prerusena)
                break;
        }
        // Guards against an empty pass: if the change never called the hook, the first round would
        // succeed with `krok` at 0 and no crash would have been tried.
        QVERIFY2(krok > 10, "the change went through fewer steps than its files need");
    }
};

QTEST_GUILESS_MAIN(TestZmenaHesla)
#include "tst_zmenahesla.moc"
