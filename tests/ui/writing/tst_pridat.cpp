/*
 * Checks how a name is asked for, from the dialog's widgets up to the list of remembered
 * favourites. Two tests fill TFrmPridat through Priprav and look at it directly. Another calls
 * ZadejNazev, which opens the same dialog, while a handler registered beforehand with OcekavejOkno
 * plays the user and the ini file is compared afterwards. The last test swaps the dialog for
 * scripted answers and checks how the script reports answers left over and questions it did not
 * expect. The object that asks is shared through TZadavaniNazvu, so init() sets it again before
 * each run.
 */
#include "DialogySkriptovane.h"
#include "NazvySkriptovane.h"
#include "ProgramovaSlozka.h"
#include "PsaniTextu.h"
#include "storage/IniSoubor.h"
#include "storage/Text1250.h"
#include "TestAplikace.h"
#include "ui/writing/UnitPridat.h"
#include "writing/ZarunTyp.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Gathers the item texts in index order, so that one comparison covers both content and order.
QStringList Polozky(const QComboBox* box)
{
    QStringList polozky;
    for (int i = 0; i < box->count(); ++i)
        polozky << box->itemText(i);
    return polozky;
}

} // namespace

// Q_OBJECT in a .cpp needs the generated .moc included after the class, hence the include at the
// end.
class TestPridat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void PopiskyDotazu_data();
    void PopiskyDotazu();
    void ZadejNazevNabidneAZapamatujeOblibene_data();
    void ZadejNazevNabidneAZapamatujeOblibene();
    void MinusVNazvuObrazkuJeMezera_data();
    void MinusVNazvuObrazkuJeMezera();
    void SkriptovaneOdpovediVPoradiAHlaseniOdchylek();
};

// Qt Test runs init() before each test function and again before each data row. The scripted test
// leaves its own TZadavaniNazvu installed, so without this reset the result would depend on the
// order of the tests.
void TestPridat::init()
{
    TZadavaniNazvu::Nastav(std::make_unique<TZadavaniNazvuQt>());
}

void TestPridat::PopiskyDotazu_data()
{
    QTest::addColumn<QString>("titulek");
    QTest::addColumn<QString>("popisek");
    QTest::addColumn<QString>("tlacitko");

    QTest::newRow("new experience") << "Přidat nový zážitek"
                                    << "Název zážitku:"
                                    << "Přidat";
    QTest::newRow("new item") << "Nová položka (osoba)"
                              << "Osoba:"
                              << "Nová";
    QTest::newRow("rename") << "Přejmenovat zážitek"
                            << "Nový název:"
                            << "Přejmenovat";
}

void TestPridat::PopiskyDotazu()
{
    QFETCH(QString, titulek);
    QFETCH(QString, popisek);
    QFETCH(QString, tlacitko);

    TFrmPridat dialog;
    // The label is handed over without its last character and expected back whole: "Osoba" goes in
    // and "Osoba:" must be shown, so the colon comes from the dialog.
    dialog.Priprav({titulek, popisek.chopped(1), QStringLiteral("Zážitek 3"), {"Sen", "Let"}, tlacitko});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    auto* lbl = dialog.findChild<QLabel*>(QStringLiteral("LblPopis"));
    auto* cmbox = dialog.findChild<QComboBox*>(QStringLiteral("cmbox"));
    auto* pridat = dialog.findChild<QPushButton*>(QStringLiteral("BtnPridat"));
    auto* zrusit = dialog.findChild<QPushButton*>(QStringLiteral("BtnZrusit"));
    // findChild gives null for a missing name or a wrong type; stopping here keeps the lines below
    // from dereferencing it.
    QVERIFY(lbl && cmbox && pridat && zrusit);
    QCOMPARE(dialog.windowTitle(), titulek);
    QCOMPARE(lbl->text(), popisek);
    QCOMPARE(lbl->buddy(), cmbox);
    QCOMPARE(pridat->text(), tlacitko);
    QVERIFY(pridat->isDefault());
    QCOMPARE(zrusit->text(), QStringLiteral("Zrušit"));
    QVERIFY(cmbox->isEditable());
    QCOMPARE(cmbox->maxVisibleItems(), 10);
    // The proposed name is not among the offered items, so it has to stand in the edit field as
    // free text without joining the list.
    QCOMPARE(cmbox->currentText(), QStringLiteral("Zážitek 3"));
    QCOMPARE(Polozky(cmbox), (QStringList{"Sen", "Let"}));
}

void TestPridat::ZadejNazevNabidneAZapamatujeOblibene_data()
{
    QTest::addColumn<int>("akce"); // 0 type and Enter, 1 pick a favourite and click, 2 Escape
    QTest::addColumn<QVariant>("vysledek");
    QTest::addColumn<QString>("slot3");
    QTest::addColumn<int>("posledni");

    // The prepared section has Poslední=2, so a new name goes to slot 3 and Poslední moves to 3.
    // The other two rows must leave slot 3 empty and Poslední at 2.
    QTest::newRow("typed name stored after the last slot")
        << 0 << QVariant(QStringLiteral("Petr")) << "Petr" << 3;
    QTest::newRow("offered favourite not stored again") << 1 << QVariant(QStringLiteral("Eva")) << "" << 2;
    // An invalid QVariant stands for an empty optional, which differs from an entered empty name.
    QTest::newRow("cancelled") << 2 << QVariant() << "" << 2;
}

void TestPridat::ZadejNazevNabidneAZapamatujeOblibene()
{
    QFETCH(int, akce);
    QFETCH(QVariant, vysledek);
    QFETCH(QString, slot3);
    QFETCH(int, posledni);

    TProgramovaSlozka program;
    // Slot 1 is missing on purpose: the offer must skip the gap and give Adam, Eva. The second
    // section differs just in its first letter and must come through untouched.
    const QString nastaveni = CestaNastaveni(program.Relace().slozkaProfilu);
    // Slot 7 lies beyond the ring of five and is not offered.
    TProgramovaSlozka::Zapis(
        nastaveni, KodujText1250(QStringLiteral("[SOblíbené - Osoba]\r\nOblíbené0=Adam\r\nOblíbené2=Eva\r\n"
                                                "Oblíbené7=Skrytý\r\nPoslední=2\r\n\r\n"
                                                "[BOblíbené - Osoba]\r\nOblíbené1=Jiný deník\r\n\r\n")));

    // The handler copies what it sees into these variables and the checks follow later, because
    // QCOMPARE returns without a value on failure and so cannot stand in a lambda that returns
    // int.
    QStringList nabidka;
    QString navrh, titulek;
    TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
    // Has to be registered before ZadejNazev, which does not return until the dialog has been
    // answered from inside this handler.
    dialogy.OcekavejOkno([&](QDialog& okno) {
        auto* dialog = qobject_cast<TFrmPridat*>(&okno);
        auto* cmbox = dialog->findChild<QComboBox*>(QStringLiteral("cmbox"));
        nabidka = Polozky(cmbox);
        navrh = cmbox->currentText();
        titulek = dialog->windowTitle();
        if (akce == 0) {
            NapisText(cmbox->lineEdit(), QStringLiteral("Petr"));
            QTest::keyClick(cmbox->lineEdit(), Qt::Key_Return);
        } else if (akce == 1) {
            // Index 1 is Eva, since the list holds Adam and Eva without the empty slot between
            // them.
            cmbox->setCurrentIndex(1);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("BtnPridat")), Qt::LeftButton);
        } else {
            QTest::keyClick(cmbox->lineEdit(), Qt::Key_Escape);
        }
        return okno.result();
    });

    // The offered names are left empty in the query and come from the ini file. The section is
    // passed without its first letter; for the Lunaret type it is read and written as "SOblíbené -
    // Osoba". The last argument is the ring size, so slots 0 to 4 count.
    const std::optional<QString> nazev =
        ZadejNazev(nullptr, program.Relace(), TypPodleNazvu(QStringLiteral("Lunaret")),
                   {QStringLiteral("Nová položka (osoba)"),
                    QStringLiteral("Osoba"),
                    QStringLiteral("Osoba 3"),
                    {},
                    QStringLiteral("Nová")},
                   QStringLiteral("Oblíbené - Osoba"), 5);

    // Checked first, because after a failure in the script the captured values below may never
    // have been filled.
    QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(dialogy.Chyby().join(QLatin1Char('\n'))));
    QCOMPARE(titulek, QStringLiteral("Nová položka (osoba)"));
    QCOMPARE(nabidka, (QStringList{"Adam", "Eva"}));
    QCOMPARE(navrh, QStringLiteral("Osoba 3"));
    QCOMPARE(nazev.has_value(), vysledek.isValid());
    if (nazev)
        QCOMPARE(*nazev, vysledek.toString());
    const TIniSoubor ini(nastaveni);
    const QString sekce = QStringLiteral("SOblíbené - Osoba");
    QCOMPARE(ini.CtiText(sekce, QStringLiteral("Oblíbené3")), slot3);
    // The default of -1 tells a missing key from a stored 0.
    QCOMPARE(ini.CtiCislo(sekce, QStringLiteral("Poslední"), -1), posledni);
    QCOMPARE(ini.CtiText(QStringLiteral("BOblíbené - Osoba"), QStringLiteral("Oblíbené1")),
             QStringLiteral("Jiný deník"));
}

void TestPridat::MinusVNazvuObrazkuJeMezera_data()
{
    QTest::addColumn<bool>("obrazek");
    QTest::addColumn<bool>("vlozeno");
    QTest::addColumn<QString>("nazev");

    // The proposal "Obrázek 1" plus "a-b" must give "Obrázek 1a b" for a picture, while a person
    // keeps the minus.
    QTest::newRow("typed into a picture name") << true << false << "Obrázek 1a b";
    QTest::newRow("pasted into a picture name") << true << true << "Obrázek 1a b";
    QTest::newRow("typed into a person") << false << false << "Obrázek 1a-b";
}

void TestPridat::MinusVNazvuObrazkuJeMezera()
{
    QFETCH(bool, obrazek);
    QFETCH(bool, vlozeno);
    QFETCH(QString, nazev);

    TFrmPridat dialog;
    dialog.Priprav({QStringLiteral("Nová položka"),
                    QStringLiteral("Obrázek"),
                    QStringLiteral("Obrázek 1"),
                    {},
                    QStringLiteral("Nová"),
                    obrazek});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit* pole = dialog.findChild<QComboBox*>(QStringLiteral("cmbox"))->lineEdit();
    // Puts the cursor at the end without a selection; typing over a selected proposal would
    // replace it instead of adding to it.
    pole->end(false);
    // insert() puts the text in at once with no key events, so the replacement of the minus cannot
    // rely on key handling alone.
    if (vlozeno)
        pole->insert(QStringLiteral("a-b"));
    else
        NapisText(pole, QStringLiteral("a-b"));
    QCOMPARE(dialog.Nazev(), nazev);
}

void TestPridat::SkriptovaneOdpovediVPoradiAHlaseniOdchylek()
{
    TNazvySkriptovane& nazvy = TNazvySkriptovane::Nainstaluj();
    // Answers are handed out in the order they were queued; nullopt plays a cancelled dialog.
    nazvy.Ocekavej(QStringLiteral("Sen"));
    nazvy.Ocekavej(std::nullopt);
    nazvy.Ocekavej(QStringLiteral("navíc"));

    const TDotazNaNazev dotaz{QStringLiteral("Přidat"),
                              QStringLiteral("Název"),
                              QStringLiteral("Zážitek 1"),
                              {},
                              QStringLiteral("Přidat")};
    // Fetched after Nainstaluj, so that the calls go to the scripted object and not to the one set
    // by init().
    TZadavaniNazvu& zadavani = TZadavaniNazvu::Aktualni();
    QCOMPARE(zadavani.Zadej(nullptr, dotaz), std::optional<QString>(QStringLiteral("Sen")));
    QCOMPARE(zadavani.Zadej(nullptr, dotaz), std::optional<QString>());
    QCOMPARE(nazvy.Dotazy().size(), std::size_t(2));
    QVERIFY(nazvy.Dotazy()[1] == dotaz);
    QCOMPARE(nazvy.Chyby().size(), 1); // "navíc" never asked for

    // Using up the leftover answer clears the complaint, so unused answers are counted when
    // Chyby() is called and not recorded for good.
    QCOMPARE(zadavani.Zadej(nullptr, dotaz), std::optional<QString>(QStringLiteral("navíc")));
    QVERIFY(nazvy.Chyby().isEmpty());
    QCOMPARE(zadavani.Zadej(nullptr, dotaz), std::optional<QString>()); // unexpected: cancelled
    QCOMPARE(nazvy.Chyby().size(), 1);
}

VESNOR_UI_TEST_MAIN(TestPridat)
#include "tst_pridat.moc"
