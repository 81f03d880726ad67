#include "DialogySkriptovane.h"
#include "KurzorPriZapisu.h"
#include "ProgramovaSlozka.h"
#include "PsaniTextu.h"
#include "SelhaniDisku.h"
#include "shell/Prihlaseni.h"
#include "storage/DenniSoubor.h"
#include "storage/IniSoubor.h"
#include "storage/pc1.h"
#include "storage/Text1250.h"
#include "TestAplikace.h"
#include "ui/login/UnitNovyUzivatel.h"
#include "ui/login/UnitPrihlaseni.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

// The macro specialises a Qt template and therefore stands at global scope, ahead of the unnamed
// namespace.
Q_DECLARE_METATYPE(TZprava)

namespace {

// The same settings go to the window, to VytvorUzivatele and to HesloOdpovida, and the expected
// cipher text is built with the key held here. Giving one of them other settings would make the
// comparisons meaningless.
const TNastaveniInstalace kInstalace;

// Searches the whole widget tree below the window by object name and type, and gives nullptr when
// nothing matches both. The names used in the tests must therefore follow the object names set in
// the windows.
template <typename T> T* Prvek(const QWidget* okno, const char* nazev)
{
    return okno->findChild<T*>(QLatin1String(nazev));
}

QStringList Polozky(const QComboBox* box)
{
    QStringList polozky;
    for (int i = 0; i < box->count(); ++i)
        polozky << box->itemText(i);
    return polozky;
}

// Goes through the labels and picks the one whose buddy is the given field. Comparing the text of
// the result thus checks the buddy link as well as the wording; without a link the result is
// nullptr.
QLabel* PopisekPole(const QWidget* okno, const QWidget* pole)
{
    for (QLabel* popisek : okno->findChildren<QLabel*>())
        if (popisek->buddy() == pole)
            return popisek;
    return nullptr;
}

// Compares the field's own background with the button colour the application has for that kind of
// widget. The tests expect a match on login fields that cannot be used, and no match once a user
// with a password is selected.
bool MaBarvuTlacitka(const QWidget* pole)
{
    // The active group: a disabled field's own group looks alike in every style.
    return pole->palette().color(QPalette::Active, QPalette::Base) ==
           QApplication::palette(pole).color(QPalette::Active, QPalette::Button);
}

// Text for a failed QVERIFY2: the script's errors come first, then one entry for each message that
// was shown, so the log tells what appeared instead of what was expected.
QString Vypis(const TDialogySkriptovane& dialogy)
{
    QStringList radky = dialogy.Chyby();
    for (const TZprava& zprava : dialogy.Zpravy())
        radky << PopisZpravy(zprava);
    return radky.join(QLatin1Char('\n'));
}

// Builds the message expected for refused input: error icon, a single Ok button and no details.
// The failed password change does carry details, so its test compares the members one by one
// instead of using this helper.
TZprava Chyba(const QString& titulek, const QString& text)
{
    return {titulek, text, TIkona::Chyba, TTlacitka::Ok, {}};
}

struct TVyplneni
{
    QString login; // the old password in edit mode
    QString heslo;
    QString heslo2;
    QString denik; // empty: as preset
};

// Fills the real user dialog the way a user does and presses its main button; the result is
// what the dialog decided (a refused input counts as cancelled afterwards).
int Vypln(TFrmNovyUzivatel& dialog, const TVyplneni& vyplneni)
{
    // The same dialog can be run twice, as in the duplicate nickname test, and show() does not
    // reset the result as exec() would. Without this line an Accepted from the first run would
    // hide a refusal in the second.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    const std::pair<const char*, QString> pole[] = {
        {"edlogin", vyplneni.login}, {"edheslo", vyplneni.heslo}, {"edHeslo2", vyplneni.heslo2}};
    for (const auto& [nazev, text] : pole) {
        auto* edit = Prvek<QLineEdit>(&dialog, nazev);
        // In edit mode the first field is disabled for a user without a password. The value meant
        // for it is then skipped, as a user could not type it either: the "x" in the row "user
        // without password" is not entered.
        if (edit->isEnabled()) {
            // A dialog shown for the second time still holds the earlier input, such as "JANA"
            // before "Jana 2", so the field is emptied before typing. Empty values are entered
            // this way too.
            edit->clear();
            NapisText(edit, text);
        }
    }
    if (!vyplneni.denik.isEmpty()) {
        auto* vychozi = Prvek<QComboBox>(&dialog, "cbvychozi");
        // A name that is not in the list gives index -1, which leaves the box with no selection.
        vychozi->setCurrentIndex(vychozi->findText(vyplneni.denik));
    }
    // The click is handled before mouseClick returns, including a message answered by the script,
    // so the result read next is final.
    QTest::mouseClick(Prvek<QPushButton>(&dialog, "BtnRegistrace"), Qt::LeftButton);
    const int vysledek = dialog.result();
    // Refused input leaves the dialog open, so it is hidden here; after an accepted one this
    // changes nothing.
    dialog.hide();
    return vysledek;
}

// Callers append names such as "mzarun" or "szarun/2001-01-01.sdn" directly, so the path has to
// end with a separator.
QString Profil(const QTemporaryDir& program, const QString& jmeno)
{
    return SlozkaProfilu(program.path(), jmeno);
}

// Prepares a user without going through the windows; an empty password makes a user who has none,
// and the default diary is "Lunaret". A failed QVERIFY leaves just this helper: the failure is
// recorded, but the calling test runs on.
void VytvorProfil(const QTemporaryDir& program, const QString& jmeno, const QString& heslo)
{
    QVERIFY(
        VytvorUzivatele(program.path(), {jmeno, heslo, QStringLiteral("Lunaret")}, kInstalace, false).uspech);
}

// The login window of one test with its controls.
struct TOkno
{
    // Shows the window at once and looks up its controls. Profiles that a test wants to find in
    // the list are created before this constructor runs.
    explicit TOkno(const QString& program) : okno(program, kInstalace)
    {
        okno.show();
        edLogin = Prvek<QComboBox>(&okno, "edLogin");
        edHeslo = Prvek<QLineEdit>(&okno, "edHeslo");
        btnRegistrovat = Prvek<QToolButton>(&okno, "BtnRegistrovat");
        btnUprav = Prvek<QToolButton>(&okno, "BtnUprav");
        chkulozit = Prvek<QCheckBox>(&okno, "chkulozit");
        chkspustit = Prvek<QCheckBox>(&okno, "chkspustit");
        btnPrihlasit = Prvek<QPushButton>(&okno, "BtnPrihlasit");
    }

    // Presses the real button, so the window's own checks run. Whether the login went through is
    // read from okno.result() afterwards.
    void Prihlasit() { QTest::mouseClick(btnPrihlasit, Qt::LeftButton); }

    // Owns the widgets that the pointers below refer to; they are valid just as long as this
    // object lives.
    TFrmPrihlaseni okno;
    QComboBox* edLogin;
    QLineEdit* edHeslo;
    QToolButton* btnRegistrovat;
    QToolButton* btnUprav;
    QCheckBox* chkulozit;
    QCheckBox* chkspustit;
    QPushButton* btnPrihlasit;
};

} // namespace

class TestOknoPrihlaseni : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Starts in an empty folder, so the user list is empty. Checks the fixed texts and limits
    // first, then which controls can be used, and at last what pressing the login button does with
    // nobody selected.
    void novaInstalaceNabidneJenNovehoUzivatele()
    {
        QTemporaryDir program;
        TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
        dialogy.OcekavejZpravu(TOdpoved::Ok);
        TOkno o(program.path());
        QVERIFY(QTest::qWaitForWindowExposed(&o.okno));

        QCOMPARE(o.okno.windowTitle(), QStringLiteral("Vesnor"));
        QCOMPARE(Prvek<QGroupBox>(&o.okno, "GrpPrihlaseni")->title(), QStringLiteral(" Přihlášení "));
        QCOMPARE(PopisekPole(&o.okno, o.edLogin)->text(), QStringLiteral("Uživatel:"));
        QCOMPARE(PopisekPole(&o.okno, o.edHeslo)->text(), QStringLiteral("Heslo:"));
        QVERIFY(!o.edLogin->isEditable());
        QCOMPARE(o.edHeslo->maxLength(), 16);
        QCOMPARE(o.edHeslo->echoMode(), QLineEdit::Password);
        QCOMPARE(o.btnRegistrovat->toolTip(), QStringLiteral("Přidat nového uživatele"));
        QCOMPARE(o.btnUprav->toolTip(), QStringLiteral("Upravit nastavení zvoleného uživatele"));
        QCOMPARE(o.chkulozit->text(), QStringLiteral("Uložit heslo"));
        QCOMPARE(o.chkulozit->toolTip(), QStringLiteral("Po spuštění automaticky vyplnit heslo"));
        QCOMPARE(o.chkspustit->text(), QStringLiteral("Rovnou spustit"));
        QCOMPARE(o.chkspustit->toolTip(), QStringLiteral("Automaticky přihlásit"));
        QCOMPARE(o.btnPrihlasit->text(), QStringLiteral("Přihlásit"));
        QVERIFY(o.btnPrihlasit->isDefault());
        QCOMPARE(Prvek<QPushButton>(&o.okno, "BtnZrusit")->text(), QStringLiteral("Zrušit"));

        // Nobody to log in: only a new user or leaving are of use.
        QCOMPARE(o.edLogin->count(), 0);
        QVERIFY(!o.edLogin->isEnabled());
        QVERIFY(!o.edHeslo->isEnabled());
        QVERIFY(MaBarvuTlacitka(o.edHeslo));
        QVERIFY(MaBarvuTlacitka(o.edLogin));
        QVERIFY(!o.btnUprav->isEnabled());
        QVERIFY(o.btnRegistrovat->isEnabled());
        QVERIFY(!o.chkulozit->isEnabled());
        QVERIFY(!o.chkulozit->isChecked());
        QVERIFY(!o.chkspustit->isEnabled());

        // The login button still works without a user: it reports the problem and leaves the
        // window open, with the result at its initial Rejected.
        o.Prihlasit();
        QVERIFY(o.okno.isVisible());
        QCOMPARE(o.okno.result(), int(QDialog::Rejected));
        QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(Vypis(dialogy)));
        QVERIFY(dialogy.Zpravy() ==
                std::vector<TZprava>{Chyba("Deník - Přihlášení", "Zvolte uživatele nebo vytvořte nového!")});
        // A refused login must not write the record of the last user.
        QVERIFY(!QFileInfo::exists(CestaPosledni(program.path())));
    }

    void novyUzivatelSHeslemSePrihlasi()
    {
        QTemporaryDir program;
        TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
        dialogy.OcekavejZpravu(TOdpoved::Ok);
        dialogy.OcekavejZpravu(TOdpoved::Ok);
        TOkno o(program.path());
        int spusteni = 0;
        o.okno.NastavSpusteniDialogu([&](TFrmNovyUzivatel& dialog) {
            ++spusteni;
            return Vypln(dialog, {"  Jana  ", "tajné", "tajné", "Magický deník"});
        });

        o.btnRegistrovat->setFocus();
        QTest::mouseClick(o.btnRegistrovat, Qt::LeftButton);
        QCOMPARE(spusteni, 1);
        QCOMPARE(o.okno.focusWidget(), o.edHeslo);
        QCOMPARE(Polozky(o.edLogin), QStringList{QStringLiteral("Jana")});
        QCOMPARE(o.edLogin->currentText(), QStringLiteral("Jana"));
        QVERIFY(o.edLogin->isEnabled());
        QVERIFY(o.edHeslo->isEnabled());
        QVERIFY(!MaBarvuTlacitka(o.edHeslo));
        QVERIFY(o.edHeslo->text().isEmpty());
        QVERIFY(o.btnUprav->isEnabled());
        QVERIFY(o.chkulozit->isEnabled());
        QVERIFY(!o.chkulozit->isChecked());
        QVERIFY(!o.chkspustit->isEnabled());
        QVERIFY(HesloOdpovida(Profil(program, QStringLiteral("Jana")), QStringLiteral("tajné"), kInstalace));
        QVERIFY(QFileInfo(Profil(program, QStringLiteral("Jana")) + QStringLiteral("mzarun")).isDir());

        o.Prihlasit(); // empty password
        QCOMPARE(o.okno.focusWidget(), o.edHeslo);
        NapisText(o.edHeslo, QStringLiteral("tajne"));
        o.Prihlasit();
        QCOMPARE(o.edHeslo->selectedText(), QStringLiteral("tajne"));
        QCOMPARE(o.okno.result(), int(QDialog::Rejected));
        o.edHeslo->clear();
        NapisText(o.edHeslo, QStringLiteral("tajné"));
        o.Prihlasit();

        QCOMPARE(o.okno.result(), int(QDialog::Accepted));
        QCOMPARE(o.okno.Vysledek(), (TPrihlaseni{QStringLiteral("Jana"), QStringLiteral("tajné"),
                                                 QStringLiteral("Magický deník")}));
        QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(Vypis(dialogy)));
        QVERIFY(dialogy.Zpravy() == (std::vector<TZprava>{Chyba("Deník - Přihlášení", "Zadejte heslo!"),
                                                          Chyba("Deník - Přihlášení", "Špatné heslo!")}));
        QCOMPARE(TProgramovaSlozka::Precti(CestaPosledni(program.path())),
                 KodujText1250(QStringLiteral("[]\r\nprihlasit=1\r\nposledni=Jana\r\nzarun=Magický deník\r\n"
                                              "pamatovat=0\r\nspustit=0\r\nsifra=\r\n\r\n")));
    }

    void uzivatelBezHeslaPrevezmeStaraData()
    {
        QTemporaryDir program;
        // Old entries lie in "zarun" directly in the program folder and must be there before the
        // user is registered. They are what brings up the question; the previous test has no such
        // folder and expects no question.
        TProgramovaSlozka::Zapis(program.filePath(QStringLiteral("zarun/2001-01-01.sdn")),
                                 "[DEN]\r\nPOCET=1\r\n\r\n[Sen]\r\n\r\n");
        TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
        dialogy.OcekavejZpravu(TOdpoved::Ano);
        TOkno o(program.path());
        o.okno.NastavSpusteniDialogu([](TFrmNovyUzivatel& dialog) {
            // Both passwords are empty and the diary is left as preset, which gives a user without
            // a password whose diary is "Lunaret".
            return Vypln(dialog, {"Petr", {}, {}, {}});
        });

        QTest::mouseClick(o.btnRegistrovat, Qt::LeftButton);
        QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(Vypis(dialogy)));
        const TZprava otazka{QStringLiteral("Deník - Zážitky verze"),
                             QStringLiteral("Byly nalezeny zážitky staré verze programu!\n\nPřejete si je "
                                            "přiřadit právě vytvořenému uživateli?"),
                             TIkona::Zadna,
                             TTlacitka::AnoNe,
                             {}};
        QVERIFY(dialogy.Zpravy() == std::vector<TZprava>{otazka});
        // The entries are moved, not copied: the day turns up in the new profile under "szarun"
        // and the old folder is gone.
        QVERIFY(QFileInfo::exists(Profil(program, QStringLiteral("Petr")) +
                                  QStringLiteral("szarun/2001-01-01.sdn")));
        QVERIFY(!QFileInfo::exists(program.filePath(QStringLiteral("zarun"))));

        // Without a password there is nothing to type or remember, but starting at once is possible.
        QCOMPARE(o.edLogin->currentText(), QStringLiteral("Petr"));
        QVERIFY(!o.edHeslo->isEnabled());
        QVERIFY(MaBarvuTlacitka(o.edHeslo));
        QVERIFY(!o.chkulozit->isEnabled());
        QVERIFY(o.chkspustit->isEnabled());
        QTest::mouseClick(o.chkspustit, Qt::LeftButton);
        o.Prihlasit();
        QCOMPARE(o.okno.result(), int(QDialog::Accepted));
        QCOMPARE(o.okno.Vysledek(), (TPrihlaseni{QStringLiteral("Petr"), {}, QStringLiteral("Lunaret")}));
        // Reads back what the login has stored. With "Rovnou spustit" ticked, the automatic login
        // must give the same user, password and diary as the window did.
        QCOMPARE(AutomatickePrihlaseni(program.path(), kInstalace),
                 std::optional<TPrihlaseni>(o.okno.Vysledek()));
    }

    // "JANA" clashes with the existing "Jana", so nicknames are compared without regard to case.
    // After the message the dialog is run again with its input kept, and the second nickname is
    // accepted.
    void duplicitniPrezdivkaSeOdmitneSHodnotami()
    {
        QTemporaryDir program;
        VytvorProfil(program, QStringLiteral("Jana"), {});
        TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
        dialogy.OcekavejZpravu(TOdpoved::Ok);
        TOkno o(program.path());
        QStringList videno;
        o.okno.NastavSpusteniDialogu([&](TFrmNovyUzivatel& dialog) {
            // The log doubles as a round counter: it is empty in the first run, which adds one
            // entry, and the second run adds four more. The five expected entries therefore also
            // prove that there were exactly two runs.
            if (videno.isEmpty()) {
                videno << QStringLiteral("první");
                return Vypln(dialog, {"JANA", "heslo", "heslo", "Běžný deník"});
            }
            // Shown again with everything the user typed.
            videno << Prvek<QLineEdit>(&dialog, "edlogin")->text()
                   << Prvek<QLineEdit>(&dialog, "edheslo")->text()
                   << Prvek<QLineEdit>(&dialog, "edHeslo2")->text()
                   << Prvek<QComboBox>(&dialog, "cbvychozi")->currentText();
            return Vypln(dialog, {"Jana 2", "heslo", "heslo", {}});
        });

        QTest::mouseClick(o.btnRegistrovat, Qt::LeftButton);
        QCOMPARE(videno, (QStringList{"první", "JANA", "heslo", "heslo", "Běžný deník"}));
        QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(Vypis(dialogy)));
        QVERIFY(dialogy.Zpravy() ==
                std::vector<TZprava>{Chyba("Deník - Nový uživatel", "Zadaný uživatel již existuje!")});
        QCOMPARE(SeznamProfilu(program.path()),
                 (QStringList{QStringLiteral("Jana"), QStringLiteral("Jana 2")}));
        QCOMPARE(Polozky(o.edLogin), SeznamProfilu(program.path()));
        QCOMPARE(o.edLogin->currentText(), QStringLiteral("Jana 2"));
    }

    // A diary folder that cannot be made is told under the profile's caption; the login goes on.
    void chybejiciSlozkuDenikuRekne()
    {
        QTemporaryDir program;
        VytvorProfil(program, QStringLiteral("Jana"), {});
        const QString mzarun = Profil(program, QStringLiteral("Jana")) + QStringLiteral("mzarun");
        QVERIFY(QDir(mzarun).removeRecursively());
        TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
        dialogy.OcekavejZpravu(TOdpoved::Ok);
        TOkno o(program.path());
        {
            TSelhaniZapisu hak({TKrokZapisu::Slozka}, mzarun);
            o.Prihlasit();
        }
        QCOMPARE(o.okno.result(), int(QDialog::Accepted));
        QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(Vypis(dialogy)));
        QVERIFY(dialogy.Zpravy() ==
                (std::vector<TZprava>{
                    Chyba("Deník", "Nelze vytvořit složka: " + QDir::toNativeSeparators(mzarun))}));
    }

    // Follows a remembered password from the ticked boxes through the stored file into the
    // automatic login and a second window. No answer is queued, since no message may appear on the
    // way.
    void ulozeneHesloARovnouSpustit()
    {
        QTemporaryDir program;
        // Fifteen ASCII characters and one "ř" make 16, the maximum length of the field; the
        // accented letter also takes the password through the text encoding.
        const QString heslo = QStringLiteral("0123456789abcdeř"); // the longest password
        VytvorProfil(program, QStringLiteral("Adam"), {});
        VytvorProfil(program, QStringLiteral("Jana"), heslo);
        TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
        {
            TOkno o(program.path());
            o.edLogin->setCurrentIndex(1);
            // QComboBox emits activated when a user picks an item, but not when code calls
            // setCurrentIndex, so the signal is sent by hand. Index 1 is Jana, because Adam comes
            // first in the list.
            Q_EMIT o.edLogin->activated(1);
            QVERIFY(o.chkulozit->isEnabled());
            QVERIFY(!o.chkspustit->isEnabled());
            QTest::mouseClick(o.chkulozit, Qt::LeftButton);
            QVERIFY(o.chkspustit->isEnabled());
            QTest::mouseClick(o.chkspustit, Qt::LeftButton);
            // Without a remembered password the box cannot be changed, but it keeps its state: the
            // login writes what the window shows.
            QTest::mouseClick(o.chkulozit, Qt::LeftButton);
            QVERIFY(!o.chkspustit->isEnabled());
            QVERIFY(o.chkspustit->isChecked());
            QTest::mouseClick(o.chkulozit, Qt::LeftButton);
            QVERIFY(o.chkspustit->isEnabled());
            QVERIFY(o.chkspustit->isChecked());
            // Types 17 characters; the field takes 16 and drops the final "x".
            NapisText(o.edHeslo, heslo + QStringLiteral("x"));
            QCOMPARE(o.edHeslo->text(), heslo);
            o.Prihlasit();
            QCOMPARE(o.okno.result(), int(QDialog::Accepted));
        }
        QVERIFY2(dialogy.Zpravy().empty() && dialogy.Chyby().isEmpty(), qPrintable(Vypis(dialogy)));
        const TIniSoubor posledni(CestaPosledni(program.path()));
        // The remembered password is stored encrypted with PC1 under the installation's key, not
        // as a one-way hash, because the window has to fill it in again later.
        QCOMPARE(posledni.CtiText({}, QStringLiteral("sifra")), Pc1Sifruj(kInstalace.klicPamatovani, heslo));
        QCOMPARE(AutomatickePrihlaseni(program.path(), kInstalace),
                 std::optional<TPrihlaseni>({QStringLiteral("Jana"), heslo, QStringLiteral("Lunaret")}));

        // The next window preselects the user with the remembered password.
        TOkno o(program.path());
        QCOMPARE(o.edLogin->currentText(), QStringLiteral("Jana"));
        QCOMPARE(o.edHeslo->text(), heslo);
        QVERIFY(o.chkulozit->isChecked());
        QVERIFY(o.chkspustit->isEnabled());
        QVERIFY(o.chkspustit->isChecked());
        // Another user starts with "Rovnou spustit" off.
        o.edLogin->setCurrentIndex(0);
        Q_EMIT o.edLogin->activated(0);
        QVERIFY(o.edHeslo->text().isEmpty());
        QVERIFY(!o.chkulozit->isChecked());
        QVERIFY(!o.chkspustit->isChecked());
        // Adam has no password, so immediate start is available although nothing is remembered.
        // For Jana the same box was disabled until "Uložit heslo" was ticked.
        QVERIFY(o.chkspustit->isEnabled());
    }

    // Saves a day under the old password, changes the password and the default diary in the edit
    // dialog, and then checks that the day reads back unchanged with the new password and that the
    // login uses both new values.
    void upravaUzivateleZmeniHesloDnu()
    {
        QTemporaryDir program;
        VytvorProfil(program, QStringLiteral("Jana"), QStringLiteral("tajné"));
        TRelace relace = TRelace::ProProfil(program.path(), QStringLiteral("Jana"), QStringLiteral("tajné"));
        relace.slozkaDeniku = QStringLiteral("szarun/");
        TZaznam zaznam;
        zaznam.nazev = QStringLiteral("Let nad lesem");
        zaznam.osoby = {QStringLiteral("Adam")};
        const TDatumDne datum = RozeberDatum(QStringLiteral("2010-02-13"));
        UlozZaznam(relace, datum, zaznam, 1);

        TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
        TOkno o(program.path());
        QStringList videno;
        o.okno.NastavSpusteniDialogu([&](TFrmNovyUzivatel& dialog) {
            const auto* login = Prvek<QLineEdit>(&dialog, "edlogin");
            videno << dialog.windowTitle() << Prvek<QGroupBox>(&dialog, "GrpUdaje")->title()
                   << PopisekPole(&dialog, login)->text()
                   << PopisekPole(&dialog, Prvek<QLineEdit>(&dialog, "edheslo"))->text()
                   << Prvek<QLabel>(&dialog, "Label1")->text()
                   << Prvek<QPushButton>(&dialog, "BtnRegistrace")->text()
                   << Prvek<QComboBox>(&dialog, "cbvychozi")->currentText();
            // QVERIFY contains a plain return and cannot be used in a lambda that returns an int.
            // A problem is therefore added to the log as an extra entry, which makes the
            // comparison of the seven expected texts fail.
            if (!login->isEnabled() || login->echoMode() != QLineEdit::Password)
                videno << QStringLiteral("old password field not usable");
            return Vypln(dialog, {"tajné", "nové", "nové", "Běžný deník"});
        });
        {
            // Every day is written anew under the busy cursor.
            const TKurzorPriZapisu kurzor;
            QTest::mouseClick(o.btnUprav, Qt::LeftButton);
            // The observer is created before the click and asked while still in scope, so it
            // covers the writes made during the change. After the block no override cursor may be
            // left over.
            QVERIFY(kurzor.VseZaneprazdnen());
        }
        QVERIFY(!QApplication::overrideCursor());

        QCOMPARE(videno,
                 (QStringList{"Deník - Úprava uživatele", "Uživatel: Jana", "Staré heslo: ", "Nové heslo: ",
                              "Pro zrušení hesla nechte nové prázdné", "Změnit", "Lunaret"}));
        QVERIFY2(dialogy.Zpravy().empty() && dialogy.Chyby().isEmpty(), qPrintable(Vypis(dialogy)));
        QVERIFY(HesloOdpovida(relace.slozkaProfilu, QStringLiteral("nové"), kInstalace));
        // The day has been rewritten under the new password, so the session must carry that
        // password before it can read the day.
        relace.heslo = QStringLiteral("nové");
        QVERIFY(NactiCelyDen(relace, datum).zaznamy == std::vector<TZaznam>{zaznam});
        QCOMPARE(o.edLogin->currentText(), QStringLiteral("Jana"));
        QVERIFY(o.edHeslo->isEnabled());
        QVERIFY(o.edHeslo->text().isEmpty());

        NapisText(o.edHeslo, QStringLiteral("nové"));
        o.Prihlasit();
        QCOMPARE(o.okno.Vysledek(), (TPrihlaseni{QStringLiteral("Jana"), QStringLiteral("nové"),
                                                 QStringLiteral("Běžný deník")}));
    }

    // Supplies the "skutecne" column that the test fetches, with a row for each way of locking the
    // file.
    void nepovedenaZmenaHeslaToRekne_data() { PridejZpusobyZamku(); }
    // Makes one day file impossible to rewrite and changes the password. The change must fail as a
    // whole: the user gets a message, and both the old password and the stored day remain valid.
    void nepovedenaZmenaHeslaToRekne()
    {
        QFETCH(bool, skutecne);
        QTemporaryDir program;
        VytvorProfil(program, QStringLiteral("Jana"), QStringLiteral("tajné"));
        TRelace relace = TRelace::ProProfil(program.path(), QStringLiteral("Jana"), QStringLiteral("tajné"));
        relace.slozkaDeniku = QStringLiteral("szarun/");
        const TDatumDne datum = RozeberDatum(QStringLiteral("2010-02-13"));
        TZaznam zaznam;
        zaznam.nazev = QStringLiteral("Sen");
        UlozZaznam(relace, datum, zaznam, 1);
        // The lock is set after the day has been saved, since the save itself needs to write this
        // file. If the lock cannot be set in the current environment, the row is skipped.
        TZamek zamek(skutecne, CestaDne(relace, datum));
        if (!zamek.Pripraven())
            QSKIP("needs root and chattr");

        TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
        // Starts as true, so the check below also fails if the callback is not run. The callback
        // reads the cursor while the message is up: the busy cursor must be gone before the user
        // is asked to confirm.
        bool zaneprazdnen = true;
        dialogy.OcekavejZpravu(TOdpoved::Ok, [&] { zaneprazdnen = TKurzorPriZapisu::Zaneprazdnen(); });
        TOkno o(program.path());
        o.okno.NastavSpusteniDialogu([](TFrmNovyUzivatel& dialog) {
            return Vypln(dialog, {"tajné", "nové", "nové", {}});
        });
        QTest::mouseClick(o.btnUprav, Qt::LeftButton);

        QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(Vypis(dialogy)));
        // Checked before front(), which is undefined on an empty vector.
        QCOMPARE(dialogy.Zpravy().size(), std::size_t(1));
        const TZprava zprava = dialogy.Zpravy().front();
        QCOMPARE(zprava.titulek, QStringLiteral("Změna hesla"));
        QCOMPARE(zprava.text, QStringLiteral("Chyba při změně hesla! Heslo nebylo změněno."));
        QVERIFY(!zaneprazdnen);
        QCOMPARE(zprava.ikona, TIkona::Chyba);
        // The details depend on how the write failed, so they are just required to be present.
        QVERIFY(!zprava.podrobnosti.isEmpty());
        // The session still holds the old password, so these two checks show that neither the
        // profile nor the day was switched to the new one.
        QVERIFY(HesloOdpovida(relace.slozkaProfilu, QStringLiteral("tajné"), kInstalace));
        QVERIFY(NactiCelyDen(relace, datum).zaznamy == std::vector<TZaznam>{zaznam});
    }

    // Tests the dialog on its own, without the login window: first its texts, limits and defaults,
    // then one accepted input.
    void dialogNovehoUzivatele()
    {
        TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
        TFrmNovyUzivatel dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Vesnor - Nový uživatel"));
        QCOMPARE(Prvek<QGroupBox>(&dialog, "GrpUdaje")->title(), QStringLiteral(" Registrační údaje "));
        // One row for each input field: object name, label, maximum length, echo mode and tooltip.
        // The texts are plain UTF-8 literals and are converted when compared.
        const struct
        {
            const char* nazev;
            const char* popisek;
            int delka;
            QLineEdit::EchoMode zobrazeni;
            const char* napoveda;
        } pole[] = {
            {"edlogin", "Přezdívka: ", 20, QLineEdit::Normal,
             "Vaše přezdívka s kterou se budete přihlašovat"},
            {"edheslo", "Heslo: ", 16, QLineEdit::Password, "Vaše heslo pro přihlášení"},
            {"edHeslo2", "Ověření hesla: ", 16, QLineEdit::Password, "Vaše heslo pro přihlášení"},
        };
        for (const auto& p : pole) {
            const auto* edit = Prvek<QLineEdit>(&dialog, p.nazev);
            QVERIFY2(edit, p.nazev);
            QCOMPARE(PopisekPole(&dialog, edit)->text(), QString::fromUtf8(p.popisek));
            QCOMPARE(edit->maxLength(), p.delka);
            QCOMPARE(edit->echoMode(), p.zobrazeni);
            QCOMPARE(edit->toolTip(), QString::fromUtf8(p.napoveda));
        }
        const auto* vychozi = Prvek<QComboBox>(&dialog, "cbvychozi");
        QCOMPARE(PopisekPole(&dialog, vychozi)->text(), QStringLiteral("Výchozí deník:"));
        QCOMPARE(Polozky(vychozi),
                 (QStringList{"Astrální deník", "Běžný deník", "Magický deník", "Lunaret"}));
        QCOMPARE(vychozi->currentText(), QStringLiteral("Lunaret"));
        QCOMPARE(Prvek<QLabel>(&dialog, "Label1")->text(),
                 QStringLiteral("Pozn.: Heslo můžete nechat prázdné."));
        QCOMPARE(Prvek<QPushButton>(&dialog, "BtnRegistrace")->text(), QStringLiteral("Vytvořit"));
        QVERIFY(Prvek<QPushButton>(&dialog, "BtnRegistrace")->isDefault());
        QCOMPARE(Prvek<QPushButton>(&dialog, "BtnZrusit")->text(), QStringLiteral("Zrušit"));

        // The input has 18 characters, within the limit of 20. The blanks at both ends go, the
        // space between the names stays, and the trimmed form is expected in the field as well as
        // from Prezdivka().
        QCOMPARE(Vypln(dialog, {" \tŽofie Nováková  ", "", "", {}}), int(QDialog::Accepted));
        QCOMPARE(Prvek<QLineEdit>(&dialog, "edlogin")->text(), QStringLiteral("Žofie Nováková"));
        QCOMPARE(dialog.Prezdivka(), QStringLiteral("Žofie Nováková"));
        QCOMPARE(dialog.Vychozi(), QStringLiteral("Lunaret"));
        QVERIFY2(dialogy.Zpravy().empty() && dialogy.Chyby().isEmpty(), qPrintable(Vypis(dialogy)));
    }

    // Each row streams its eight values in the order of the columns. Rows with "uprava" false
    // leave "soucasne" and "vychozi" empty, and in edit rows "login" holds the old password being
    // typed.
    void dialogOdmitneNeplatneUdaje_data()
    {
        QTest::addColumn<bool>("uprava");
        QTest::addColumn<QString>("soucasne"); // edit mode: the user's password
        QTest::addColumn<QString>("vychozi");  // edit mode: the user's default diary type
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("heslo");
        QTest::addColumn<QString>("heslo2");
        QTest::addColumn<QString>("zprava"); // empty: accepted
        QTest::addColumn<QString>("pole");   // focused after the message

        QTest::newRow("no nickname") << false << ""
                                     << ""
                                     << ""
                                     << ""
                                     << ""
                                     << "Zadejte přezdívku!"
                                     << "edlogin";
        QTest::newRow("only spaces") << false << ""
                                     << ""
                                     << "   "
                                     << ""
                                     << ""
                                     << "Zadejte přezdívku!"
                                     << "edlogin";
        // Typed in lower case, so the check must ignore case; the message repeats the name as it
        // was entered.
        QTest::newRow("reserved name") << false << ""
                                       << ""
                                       << "con"
                                       << ""
                                       << ""
                                       << "Přezdívku „con“ nelze použít, systém Windows takové názvy "
                                          "vyhrazuje pro zařízení (CON, PRN, AUX, "
                                          "NUL, COM1 až COM9, LPT1 až LPT9)!"
                                       << "edlogin";
        QTest::newRow("passwords differ") << false << ""
                                          << ""
                                          << "Jana"
                                          << "a"
                                          << "b"
                                          << "Hesla se neshodují!"
                                          << "edheslo";
        // Both fields hold the same character, so the refusal comes from the encoding check and
        // not from a mismatch.
        QTest::newRow("password outside Windows-1250")
            << false << ""
            << ""
            << "Jana"
            << "☺"
            << "☺"
            << "Heslo obsahuje znak „☺“, který nelze použít. Použijte jen znaky češtiny a dalších "
               "středoevropských jazyků!"
            << "edheslo";
        QTest::newRow("wrong old password") << true << "tajné"
                                            << "Lunaret"
                                            << "tajne"
                                            << ""
                                            << ""
                                            << "Nebylo zadáno správné staré heslo!"
                                            << "edlogin";
        QTest::newRow("new passwords differ") << true << "tajné"
                                              << "Lunaret"
                                              << "tajné"
                                              << "nové"
                                              << "nove"
                                              << "Hesla se neshodují!"
                                              << "edheslo";
        // "Neznámý" is not among the diary types, so nothing is selected, and Vypln leaves the box
        // alone. The old password is right and the new ones agree, which leaves the diary as the
        // sole reason for the refusal.
        QTest::newRow("no diary type") << true << "tajné"
                                       << "Neznámý"
                                       << "tajné"
                                       << ""
                                       << ""
                                       << "Zvolte typ deníku, který bude použit po spuštění!"
                                       << "cbvychozi";
        // With no current password the first field is disabled, "x" is not typed, and the new
        // password is accepted without an old one.
        QTest::newRow("user without password") << true << ""
                                               << "Lunaret"
                                               << "x"
                                               << "nové"
                                               << "nové"
                                               << ""
                                               << "";
    }

    void dialogOdmitneNeplatneUdaje()
    {
        QFETCH(bool, uprava);
        QFETCH(QString, soucasne);
        QFETCH(QString, vychozi);
        QFETCH(QString, login);
        QFETCH(QString, heslo);
        QFETCH(QString, heslo2);
        QFETCH(QString, zprava);
        QFETCH(QString, pole);

        TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
        // An answer is queued just for rows that expect a message; the accepted row must finish
        // without one.
        if (!zprava.isEmpty())
            dialogy.OcekavejZpravu(TOdpoved::Ok);
        TFrmNovyUzivatel dialog;
        if (uprava)
            dialog.NastavUpravu(QStringLiteral("Jana"), soucasne, vychozi);
        // A user without password has no old password to type.
        QCOMPARE(Prvek<QLineEdit>(&dialog, "edlogin")->isEnabled(), !uprava || !soucasne.isEmpty());

        const int vysledek = Vypln(dialog, {login, heslo, heslo2, {}});
        QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(Vypis(dialogy)));
        if (zprava.isEmpty()) {
            QCOMPARE(vysledek, int(QDialog::Accepted));
            QVERIFY(dialogy.Zpravy().empty());
            QCOMPARE(dialog.Heslo(), heslo);
            return;
        }
        // This is the value Vypln set beforehand: a refusal does not close the dialog, so nothing
        // has overwritten it.
        QCOMPARE(vysledek, int(QDialog::Rejected));
        QVERIFY(dialogy.Zpravy() == std::vector<TZprava>{Chyba(dialog.windowTitle(), zprava)});
        // A window remembers its focus child while hidden, so the focus can still be checked after
        // Vypln has hidden the dialog.
        QCOMPARE(dialog.focusWidget()->objectName(), pole);
    }
};

// The class uses Q_OBJECT in a source file rather than a header, so the code moc makes for it is
// included below, once the class is complete.
VESNOR_UI_TEST_MAIN(TestOknoPrihlaseni)
#include "tst_oknoprihlaseni.moc"
