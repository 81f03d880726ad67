#include "DialogySkriptovane.h"
#include "HlidacOkna.h"
#include "storage/VesnorChyba.h"
#include "TestAplikace.h"
#include "ui/common/Aplikace.h"
#include "ui/common/Dialogy.h"
#include "ui/common/ProvedPrikaz.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <stdexcept>

// QtTest needs these declarations to carry the types in the columns of a data table and to hand
// them back through QFETCH.
Q_DECLARE_METATYPE(TOdpoved)
Q_DECLARE_METATYPE(TTlacitka)
Q_DECLARE_METATYPE(TIkona)
Q_DECLARE_METATYPE(TZprava)

using TOdpovedi = QList<TOdpoved>;
using TSadaTlacitek = QList<TTlacitka>;

namespace {

// Builds a question without details for tests where just the text and the buttons matter.
TZprava Otazka(const QString& text, TTlacitka tlacitka)
{
    return {QStringLiteral("Otázka"), text, TIkona::Otazka, tlacitka, {}};
}

QString Vypis(const QStringList& chyby)
{
    return chyby.join(QLatin1Char('\n'));
}

using THlidacZpravy = THlidacOkna<QMessageBox>;

} // namespace

// The scripted tests compare exact counts of dialogs and deviations, so they rely on each call of
// Nainstaluj starting with an empty script and an empty record.
class TestDialogy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void SkriptOdpovidaVPoradiAHlasiOdchylky_data();
    void SkriptOdpovidaVPoradiAHlasiOdchylky();
    void SkriptZaznamenaVsechnyDruhyDialoguVPoradi();
    void DialogJinehoDruhuNespotrebujeOdpoved();

    void ProvedPrikazUkazeChybuAPokracuje_data();
    void ProvedPrikazUkazeChybuAPokracuje();
    void VyjimkaZObsluhyTlacitkaNeprojdeSmyckouUdalosti();

    void SkutecnaZpravaMaTitulekTextIkonuATlacitka_data();
    void SkutecnaZpravaMaTitulekTextIkonuATlacitka();
    void StandardniTlacitkaJsouCesky();
};

// A row gives the queued answers, the buttons of the dialogs then shown, the answers the caller
// must get, the number of dialogs that did not fit the script and the number of answers left over.
// A dialog that does not fit gets the most cautious answer its buttons allow: Cancel if there is
// one, otherwise No, otherwise Ok.
void TestDialogy::SkriptOdpovidaVPoradiAHlasiOdchylky_data()
{
    QTest::addColumn<TOdpovedi>("skript");
    QTest::addColumn<TSadaTlacitek>("zobrazeno");
    QTest::addColumn<TOdpovedi>("odpovedi");
    QTest::addColumn<int>("selhani");
    QTest::addColumn<int>("nevyuzite");

    using enum TOdpoved;
    const TTlacitka jenOk = TTlacitka::Ok, anoNe = TTlacitka::AnoNe, anoNeZrusit = TTlacitka::AnoNeZrusit;
    QTest::newRow("answers in order")
        << TOdpovedi{Ano, Zrusit, Ok} << TSadaTlacitek{anoNe, anoNeZrusit, jenOk}
        << TOdpovedi{Ano, Zrusit, Ok} << 0 << 0;
    QTest::newRow("unexpected message gets Ok")
        << TOdpovedi{} << TSadaTlacitek{jenOk} << TOdpovedi{Ok} << 1 << 0;
    QTest::newRow("unexpected question gets No")
        << TOdpovedi{} << TSadaTlacitek{anoNe} << TOdpovedi{Ne} << 1 << 0;
    QTest::newRow("unexpected three-way question gets Cancel")
        << TOdpovedi{} << TSadaTlacitek{anoNeZrusit} << TOdpovedi{Zrusit} << 1 << 0;
    // The first question takes Ano. The second finds the script empty, gets Ne and counts as one
    // failure; no answer is left over.
    QTest::newRow("question after the script ran out")
        << TOdpovedi{Ano} << TSadaTlacitek{anoNe, anoNe} << TOdpovedi{Ano, Ne} << 1 << 0;
    // Ne is never asked for, so it stays as one unused answer, which is not a failure of a shown
    // dialog.
    QTest::newRow("expected question never appeared")
        << TOdpovedi{Ano, Ne} << TSadaTlacitek{anoNe} << TOdpovedi{Ano} << 0 << 1;
    // An answer the dialog has no button for is used up all the same: one failure, nothing left
    // over, and the caller gets Ok.
    QTest::newRow("Yes to a message with Ok only")
        << TOdpovedi{Ano} << TSadaTlacitek{jenOk} << TOdpovedi{Ok} << 1 << 0;
    // Zrusit has no button here either, so Ne is returned in its place.
    QTest::newRow("Cancel to a Yes/No question")
        << TOdpovedi{Zrusit} << TSadaTlacitek{anoNe} << TOdpovedi{Ne} << 1 << 0;
}

void TestDialogy::SkriptOdpovidaVPoradiAHlasiOdchylky()
{
    QFETCH(TOdpovedi, skript);
    QFETCH(TSadaTlacitek, zobrazeno);
    QFETCH(TOdpovedi, odpovedi);
    QFETCH(int, selhani);
    QFETCH(int, nevyuzite);

    TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
    for (TOdpoved odpoved : skript)
        dialogy.OcekavejZpravu(odpoved);

    TOdpovedi dostal;
    // The numbered texts let the last loop check that the dialogs were recorded in the order in
    // which they were shown.
    for (int i = 0; i < zobrazeno.size(); ++i)
        dostal << TDialogy::Aktualni().Zobraz(nullptr,
                                              Otazka(QStringLiteral("Zpráva %1").arg(i), zobrazeno[i]));

    QCOMPARE(dostal, odpovedi);
    QCOMPARE(dialogy.Selhani().size(), selhani);
    QCOMPARE(dialogy.Nevyuzite().size(), nevyuzite);
    // Chyby joins both kinds of deviation, so a test that checks it alone notices unexpected
    // dialogs as well as answers nobody asked for.
    QCOMPARE(dialogy.Chyby().size(), selhani + nevyuzite);
    // Dialogs that did not fit the script are recorded too.
    QCOMPARE(dialogy.Zpravy().size(), std::size_t(zobrazeno.size()));
    for (int i = 0; i < zobrazeno.size(); ++i)
        QCOMPARE(dialogy.Zpravy()[i].text, QStringLiteral("Zpráva %1").arg(i));
}

void TestDialogy::SkriptZaznamenaVsechnyDruhyDialoguVPoradi()
{
    TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
    dialogy.OcekavejZpravu(TOdpoved::Ano);
    dialogy.OcekavejUlozeni(QStringLiteral("/data/den.rtf"));
    // An empty path plays a user who cancels the file dialog, and the caller gets it back as an
    // empty string.
    dialogy.OcekavejOtevreni(QString());
    dialogy.OcekavejSlozku(QStringLiteral("/zalohy"));
    dialogy.OcekavejZpravu(TOdpoved::Ok);

    // The text has two lines and the icon is not the usual one for a question, so the comparison
    // below shows that the record keeps the message unchanged.
    const TZprava otazka{QStringLiteral("Smazat"),
                         QStringLiteral("Opravdu smazat?\nNelze vrátit."),
                         TIkona::Varovani,
                         TTlacitka::AnoNe,
                         {}};
    const TSouborovyDialog ulozeni{QStringLiteral("Uložit"), QStringLiteral("/data"),
                                   QStringLiteral("Soubory RTF (*.rtf)"), QStringLiteral("rtf")};
    const TSouborovyDialog otevreni{
        QStringLiteral("Otevřít"), QStringLiteral("/data"), QStringLiteral("Obrázky (*.bmp *.jpg)"), {}};
    const TZprava chyba{QStringLiteral("Chyba"), QStringLiteral("Nelze zapsat."), TIkona::Chyba,
                        TTlacitka::Ok, QStringLiteral("Disk je plný")};

    TDialogy& d = TDialogy::Aktualni();
    QCOMPARE(d.Zobraz(nullptr, otazka), TOdpoved::Ano);
    QCOMPARE(d.UlozSoubor(nullptr, ulozeni), QStringLiteral("/data/den.rtf"));
    QCOMPARE(d.OtevriSoubor(nullptr, otevreni), QString());
    QCOMPARE(d.VyberSlozku(nullptr, QStringLiteral("Složka"), QStringLiteral("/home")),
             QStringLiteral("/zalohy"));
    QCOMPARE(d.Zobraz(nullptr, chyba), TOdpoved::Ok);
    QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(Vypis(dialogy.Chyby())));

    // Zobrazene keeps dialogs of all kinds in one list, so the order across kinds can be checked;
    // Zpravy gives the messages alone.
    const std::vector<TZobrazenyDialog>& zobrazene = dialogy.Zobrazene();
    QCOMPARE(zobrazene.size(), std::size_t(5));
    QCOMPARE(zobrazene[0].druh, TDruhDialogu::Zprava);
    QVERIFY(zobrazene[0].zprava == otazka);
    QCOMPARE(zobrazene[1].druh, TDruhDialogu::UlozeniSouboru);
    QVERIFY(zobrazene[1].soubor == ulozeni);
    QCOMPARE(zobrazene[2].druh, TDruhDialogu::OtevreniSouboru);
    QVERIFY(zobrazene[2].soubor == otevreni);
    QCOMPARE(zobrazene[3].druh, TDruhDialogu::Slozka);
    // VyberSlozku takes a title and a starting folder instead of a TSouborovyDialog, and the
    // record puts them into the same fields of soubor.
    QCOMPARE(zobrazene[3].soubor.titulek, QStringLiteral("Složka"));
    QCOMPARE(zobrazene[3].soubor.slozka, QStringLiteral("/home"));
    QCOMPARE(zobrazene[4].druh, TDruhDialogu::Zprava);
    QVERIFY(zobrazene[4].zprava == chyba);
}

void TestDialogy::DialogJinehoDruhuNespotrebujeOdpoved()
{
    TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
    dialogy.OcekavejUlozeni(QStringLiteral("/data/den.rtf"));
    dialogy.OcekavejZpravu(TOdpoved::Ano);

    // A question where the script expects the save dialog: cancelled, and the script waits.
    QCOMPARE(TDialogy::Aktualni().Zobraz(nullptr, Otazka(QStringLiteral("Navíc?"), TTlacitka::AnoNe)),
             TOdpoved::Ne);
    // The save dialog still gets its path, because the question before it did not move the script
    // on.
    QCOMPARE(TDialogy::Aktualni().UlozSoubor(nullptr, {}), QStringLiteral("/data/den.rtf"));

    QCOMPARE(dialogy.Selhani().size(), 1);
    QVERIFY2(dialogy.Selhani().constFirst().contains(QStringLiteral("Navíc?")),
             qPrintable(Vypis(dialogy.Selhani())));
    // Ano stays unused: the question that could have taken it came while the save dialog was first
    // in line.
    QCOMPARE(dialogy.Nevyuzite().size(), 1);
}

// The number chooses which exception the test throws. The message is used twice, as the source of
// the thrown text and details and as what the user must see.
void TestDialogy::ProvedPrikazUkazeChybuAPokracuje_data()
{
    QTest::addColumn<int>("druh");
    QTest::addColumn<TZprava>("zprava");

    // A failed write has the title "Problém!", the other kinds have "Chyba".
    QTest::newRow("VesnorChyba of a failed write, with details")
        << 0
        << TZprava{QStringLiteral("Problém!"), QStringLiteral("Soubor nelze uložit.\nZkuste jiný."),
                   TIkona::Chyba, TTlacitka::Ok, QStringLiteral("Přístup odepřen")};
    QTest::newRow("VesnorChyba of no particular kind")
        << 1
        << TZprava{QStringLiteral("Chyba"), QStringLiteral("Nelze číst."), TIkona::Chyba, TTlacitka::Ok, {}};
    QTest::newRow("std::exception")
        << 2
        << TZprava{QStringLiteral("Chyba"), QStringLiteral("došlo místo"), TIkona::Chyba, TTlacitka::Ok, {}};
    // A thrown number carries no text, so a fixed one is expected.
    QTest::newRow("anything else") << 3
                                   << TZprava{QStringLiteral("Chyba"),
                                              QStringLiteral("Neznámá chyba."),
                                              TIkona::Chyba,
                                              TTlacitka::Ok,
                                              {}};
}

void TestDialogy::ProvedPrikazUkazeChybuAPokracuje()
{
    QFETCH(int, druh);
    QFETCH(TZprava, zprava);

    TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
    dialogy.OcekavejZpravu(TOdpoved::Ok);

    bool dokonceno = false;
    // Every branch of the switch throws, so the line after it must not be reached; the flag stays
    // false and the call returns false.
    const bool vysledek = ProvedPrikaz(nullptr, [&] {
        switch (druh) {
        case 0:
            throw VesnorChyba(zprava.text, TDruhChyby::Zapis, zprava.podrobnosti);
        case 1:
            throw VesnorChyba(zprava.text);
        case 2:
            // The text goes into the exception as UTF-8. Its Czech letters come out right only if
            // the message is read back as UTF-8 too.
            throw std::runtime_error(zprava.text.toStdString());
        default:
            throw 42;
        }
        dokonceno = true;
    });

    QVERIFY(!vysledek);
    QVERIFY(!dokonceno);
    QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(Vypis(dialogy.Chyby())));
    QCOMPARE(dialogy.Zpravy().size(), std::size_t(1));
    // Title, text, icon, buttons and details are compared at once; PopisZpravy shows the actual
    // message when they differ.
    QVERIFY2(dialogy.Zpravy().front() == zprava, qPrintable(PopisZpravy(dialogy.Zpravy().front())));

    // The next command runs as usual and shows nothing.
    QVERIFY(ProvedPrikaz(nullptr, [&] { dokonceno = true; }));
    QVERIFY(dokonceno);
    // Still the one message from the failed command.
    QCOMPARE(dialogy.Zobrazene().size(), std::size_t(1));
}

void TestDialogy::VyjimkaZObsluhyTlacitkaNeprojdeSmyckouUdalosti()
{
    TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
    dialogy.OcekavejZpravu(TOdpoved::Ok);
    dialogy.OcekavejZpravu(TOdpoved::Ok);

    QPushButton tlacitko;
    int kliknuti = 0;
    // ProvedPrikaz stands inside the handler, so the exception is caught before it could pass
    // through Qt's signal and event code, which does not support that.
    QObject::connect(&tlacitko, &QPushButton::clicked, &tlacitko, [&] {
        ProvedPrikaz(&tlacitko, [&] {
            ++kliknuti;
            throw VesnorChyba(QStringLiteral("Den nelze uložit."));
        });
    });
    tlacitko.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tlacitko));

    QTest::mouseClick(&tlacitko, Qt::LeftButton);
    // The second click shows that the button and its handler still work after the first exception.
    QTest::mouseClick(&tlacitko, Qt::LeftButton);

    QCOMPARE(kliknuti, 2);
    QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(Vypis(dialogy.Chyby())));
    QCOMPARE(dialogy.Zpravy().size(), std::size_t(2));
    QCOMPARE(dialogy.Zpravy().back().text, QStringLiteral("Den nelze uložit."));
    QCOMPARE(dialogy.Zpravy().back().ikona, TIkona::Chyba);
}

void TestDialogy::SkutecnaZpravaMaTitulekTextIkonuATlacitka_data()
{
    QTest::addColumn<TZprava>("zprava");
    QTest::addColumn<int>("ikona");
    QTest::addColumn<int>("tlacitka");
    QTest::addColumn<int>("stisk"); // the button clicked; NoButton: Escape
    QTest::addColumn<TOdpoved>("odpoved");

    const auto zprava = [](TIkona ikona, TTlacitka tlacitka, QString podrobnosti = {}) {
        return TZprava{QStringLiteral("Titulek"), QStringLiteral("První řádek\nDruhý řádek"), ikona, tlacitka,
                       std::move(podrobnosti)};
    };
    const int ok = QMessageBox::Ok;
    const int anoNe = QMessageBox::Yes | QMessageBox::No;
    const int anoNeZrusit = anoNe | QMessageBox::Cancel;

    QTest::newRow("information, Ok") << zprava(TIkona::Informace, TTlacitka::Ok)
                                     << int(QMessageBox::Information) << ok << int(QMessageBox::Ok)
                                     << TOdpoved::Ok;
    QTest::newRow("error with details, Escape")
        << zprava(TIkona::Chyba, TTlacitka::Ok, QStringLiteral("Přístup odepřen"))
        << int(QMessageBox::Critical) << ok << int(QMessageBox::NoButton) << TOdpoved::Ok;
    QTest::newRow("question, Yes") << zprava(TIkona::Otazka, TTlacitka::AnoNe) << int(QMessageBox::Question)
                                   << anoNe << int(QMessageBox::Yes) << TOdpoved::Ano;
    QTest::newRow("warning question, No")
        << zprava(TIkona::Varovani, TTlacitka::AnoNe) << int(QMessageBox::Warning) << anoNe
        << int(QMessageBox::No) << TOdpoved::Ne;
    QTest::newRow("question, Escape")
        << zprava(TIkona::Otazka, TTlacitka::AnoNe) << int(QMessageBox::Question) << anoNe
        << int(QMessageBox::NoButton) << TOdpoved::Ne;
    QTest::newRow("question whose Yes destroys, Enter")
        << zprava(TIkona::Otazka, TTlacitka::AnoNeVychoziNe) << int(QMessageBox::Question) << anoNe
        << int(QMessageBox::Default) << TOdpoved::Ne;
    QTest::newRow("question, Enter") << zprava(TIkona::Otazka, TTlacitka::AnoNe) << int(QMessageBox::Question)
                                     << anoNe << int(QMessageBox::Default) << TOdpoved::Ano;
    QTest::newRow("three-way, No") << zprava(TIkona::Otazka, TTlacitka::AnoNeZrusit)
                                   << int(QMessageBox::Question) << anoNeZrusit << int(QMessageBox::No)
                                   << TOdpoved::Ne;
    QTest::newRow("three-way, Escape")
        << zprava(TIkona::Otazka, TTlacitka::AnoNeZrusit) << int(QMessageBox::Question) << anoNeZrusit
        << int(QMessageBox::NoButton) << TOdpoved::Zrusit;
    QTest::newRow("no icon, markup shown as typed")
        << TZprava{QStringLiteral("Název"),
                   QStringLiteral("<b>Sen</b> & <i>noc</i>"),
                   TIkona::Zadna,
                   TTlacitka::Ok,
                   {}}
        << int(QMessageBox::NoIcon) << ok << int(QMessageBox::Ok) << TOdpoved::Ok;
}

void TestDialogy::SkutecnaZpravaMaTitulekTextIkonuATlacitka()
{
    QFETCH(TZprava, zprava);
    QFETCH(int, ikona);
    QFETCH(int, tlacitka);
    QFETCH(int, stisk);
    QFETCH(TOdpoved, odpoved);

    QString titulek, text, podrobnosti;
    int videnaIkona = -1;
    int videnaTlacitka = 0;
    Qt::TextFormat format = Qt::AutoText;
    THlidacZpravy hlidac([&](QMessageBox* box) {
        titulek = box->windowTitle();
        text = box->text();
        podrobnosti = box->detailedText();
        videnaIkona = box->icon();
        videnaTlacitka = box->standardButtons();
        format = box->textFormat();
        if (stisk == QMessageBox::NoButton)
            QTest::keyClick(box, Qt::Key_Escape);
        else if (stisk == QMessageBox::Default)
            QTest::keyClick(box, Qt::Key_Return);
        else if (QAbstractButton* tlacitko = box->button(QMessageBox::StandardButton(stisk)))
            tlacitko->click();
    });

    TDialogyQt dialogy;
    const TOdpoved dostal = dialogy.Zobraz(nullptr, zprava);

    QVERIFY(hlidac.Nalezeno());
    QCOMPARE(titulek, zprava.titulek);
    QCOMPARE(text, zprava.text);
    QCOMPARE(podrobnosti, zprava.podrobnosti);
    QCOMPARE(videnaIkona, ikona);
    QCOMPARE(videnaTlacitka, tlacitka);
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(dostal, odpoved);
}

void TestDialogy::StandardniTlacitkaJsouCesky()
{
    // Without the translation the standard buttons cannot have Czech labels, so the test is
    // skipped and does not fail.
    if (!PripravAplikaci(*qApp))
        QSKIP("Qt's Czech translation is not installed");
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Vesnor"));

    QStringList popisky;
    THlidacZpravy hlidac([&](QMessageBox* box) {
        // The "&" that marks a shortcut letter is removed, since its place in the label does not
        // matter here.
        for (QMessageBox::StandardButton tlacitko : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
            popisky << box->button(tlacitko)->text().remove(QLatin1Char('&'));
        // The click closes the box, so that Zobraz can return; it also decides the expected answer
        // Ano.
        box->button(QMessageBox::Yes)->click();
    });
    TDialogyQt dialogy;
    QCOMPARE(dialogy.Zobraz(nullptr, Otazka(QStringLiteral("Uložit?"), TTlacitka::AnoNeZrusit)),
             TOdpoved::Ano);
    QVERIFY(hlidac.Nalezeno());
    QCOMPARE(popisky, (QStringList{QStringLiteral("Ano"), QStringLiteral("Ne"), QStringLiteral("Zrušit")}));
}

VESNOR_UI_TEST_MAIN(TestDialogy)
#include "tst_dialogy.moc"
