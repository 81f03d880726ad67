#include "analysis/RtfZapis.h"
#include "DialogySkriptovane.h"
#include "dictionary/SlozkaSnare.h"
#include "dictionary/ZobrazeniHesla.h"
#include "NavigaceTestu.h"
#include "PsaniTextu.h"
#include "shell/Sezeni.h"
#include "storage/DenniSoubor.h"
#include "TextPdf.h"
#include "ui/common/SeznamSZaskrtnutim.h"
#include "ui/common/SnarMenu.h"
#include "ui/dictionary/UnitVyhledavaniSny.h"
#include "ui/dictionary/ZalozkaSnar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {

QStringList Polozky(const QListWidget* seznam)
{
    QStringList polozky;
    for (int i = 0; i < seznam->count(); ++i)
        polozky << seznam->item(i)->text();
    return polozky;
}

// A program folder with a small dictionary, the session and the tab.
class TOkno
{
public:
    TOkno()
        : m_sezeni(m_slozka.Relace()), m_prostredi{m_sezeni, m_instalace, m_navigace},
          m_dialogy(TDialogySkriptovane::Nainstaluj())
    {
        m_slozka.ZapisPismeno('C', {"Čert;vidět;zlo přichází;Sbírka Vesnor;"});
        m_slozka.ZapisPismeno('L', {"les;;temnota;;"});
        m_slozka.ZapisPismeno('P', {"Pes;vidět;věrný přítel;Sbírka Vesnor;",
                                    "Pes;být;jde o to,, co;Sbírka Vesnor;", "PES;;velký;X;", "pesan;;?;;"});
        m_slozka.ZapisPismeno('R', {QStringLiteral("Předlouhé jméno hesla ve snáři, čtyřicet;a;b;c;")});
        m_zalozka = std::make_unique<TZalozkaSnar>(m_prostredi);
        m_navigace.hledejVeSnari = [this](const QString& vzor, bool pridat) {
            m_zalozka->HledejZNabidky(vzor, pridat);
        };
    }

    TZalozkaSnar& Zalozka() { return *m_zalozka; }
    TSezeni& Sezeni() { return m_sezeni; }
    const TSlozkaSnare& Slozka() const { return m_slozka; }
    TNavigaceTestu& Navigace() { return m_navigace; }
    TDialogySkriptovane& Dialogy() { return m_dialogy; }

    // Stops the program when the control is missing, so callers can use the pointer without a test
    // for null.
    template <typename T> T* Prvek(const char* nazev)
    {
        T* prvek = m_zalozka->findChild<T*>(QLatin1String(nazev));
        if (!prvek)
            qFatal("the tab has no control %s", nazev);
        return prvek;
    }
    QListWidget* Pismena() { return Prvek<QListWidget>("ListBoxPismena"); }
    QListWidget* Nazvy() { return Prvek<QListWidget>("ListBoxNazvy"); }
    QLabel* Pocet() { return Prvek<QLabel>("LblPocetNalezenych"); }
    QTextEdit* RichSnar() { return Prvek<QTextEdit>("RichSnar"); }

    // Rows follow the alphabet from 0, so 'P' is row 15. The letter has to be a capital from A to
    // Z.
    void ZvolPismeno(char pismeno) { Pismena()->setCurrentRow(pismeno - 'A'); }

private:
    // The order of the members matters. They are initialised from top to bottom, and the session
    // needs the folder, the surroundings need the session, the settings and the navigation, and
    // the tab needs the surroundings. Destruction runs the other way, so the tab goes first.
    TSlozkaSnare m_slozka;
    TNastaveniInstalace m_instalace;
    TNavigaceTestu m_navigace;
    TSezeni m_sezeni;
    TProstrediZalozky m_prostredi;
    TDialogySkriptovane& m_dialogy;
    std::unique_ptr<TZalozkaSnar> m_zalozka;
};

// Selects the first occurrence of `text` in the view.
void Vyber(QTextEdit* pohled, const QString& text)
{
    // find searches forward from the cursor, so without this step a match above an earlier
    // selection would be missed.
    pohled->moveCursor(QTextCursor::Start);
    QVERIFY(pohled->find(text));
}

QAction* Akce(QMenu* menu, const char* nazev)
{
    auto* akce = menu->findChild<QAction*>(QLatin1String(nazev));
    if (!akce)
        qFatal("the menu has no item %s", nazev);
    return akce;
}

// Collects the labels of the seven numbered items of a submenu: with the prefix "Vyh" it reads
// Vyh1 to Vyh7. A missing item stops the program.
QStringList Popisky(QMenu* menu, const char* predpona)
{
    QStringList popisky;
    for (int i = 1; i <= 7; ++i)
        popisky << Akce(menu, qPrintable(QLatin1String(predpona) + QString::number(i)))->text();
    return popisky;
}

} // namespace

class TestZalozkaSnar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void prochazeniPismen()
    {
        TOkno okno;
        // All letters are offered, including those without a file.
        QCOMPARE(okno.Pismena()->count(), 26);
        QCOMPARE(okno.Pismena()->item(0)->text(), QStringLiteral("  A  "));
        QCOMPARE(okno.Pismena()->item(25)->text(), QStringLiteral("  Z  "));
        QCOMPARE(okno.Pocet()->text(), QStringLiteral("Počet zážitků"));

        okno.ZvolPismeno('P');
        QCOMPARE(Polozky(okno.Nazvy()), (QStringList{"Pes", "PES", "pesan"}));
        QCOMPARE(okno.Pocet()->text(), QStringLiteral("Nalezeno 3 zážitků."));

        // A letter without its file leaves the page as it was.
        okno.ZvolPismeno('B');
        QCOMPARE(Polozky(okno.Nazvy()), (QStringList{"Pes", "PES", "pesan"}));
        QCOMPARE(okno.Pocet()->text(), QStringLiteral("Nalezeno 3 zážitků."));
        QVERIFY(okno.Dialogy().Chyby().isEmpty());
    }

    void zobrazeniHesla()
    {
        TOkno okno;
        okno.ZvolPismeno('P');
        okno.Nazvy()->setCurrentRow(0);
        QTextDocument* dokument = okno.RichSnar()->document();
        const QStringList radky = dokument->toPlainText().split(QLatin1Char('\n'));
        // Positions in this list are also the block numbers used below: 1 is the name, 10 the
        // second meaning and 11 its source. In the stored line ",," stands for the semicolon shown
        // here, because a single semicolon ends a field.
        QCOMPARE(radky, (QStringList{"", "Pes", QString(75, QLatin1Char('_')), "",
                                     "  vidět: ", "   -- věrný přítel", "    Sbírka Vesnor", "", "",
                                     "  být: ", "   -- jde o to; co", "    Sbírka Vesnor"}));
        const QTextBlock nazev = dokument->findBlockByNumber(1);
        // The mask drops the vertical flags, which would spoil the comparison.
        QCOMPARE(nazev.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        const QTextCharFormat formatNazvu = nazev.begin().fragment().charFormat();
        QCOMPARE(formatNazvu.fontPointSize(), 11.0);
        QCOMPARE(formatNazvu.fontWeight(), int(QFont::Bold));
        const QTextCharFormat formatZdroje = dokument->findBlockByNumber(11).begin().fragment().charFormat();
        QCOMPARE(formatZdroje.fontPointSize(), 7.0);
        QCOMPARE(formatZdroje.foreground().color(), QColor(192, 192, 192));
        const QTextCharFormat formatVyznamu = dokument->findBlockByNumber(10).begin().fragment().charFormat();
        QCOMPARE(formatVyznamu.fontWeight(), int(QFont::Normal));
        // The meaning has no colour of its own, so the grey of the source lines must not spread to
        // it.
        QVERIFY(formatVyznamu.foreground().style() == Qt::NoBrush);
        // The cursor is back at the start, so a long entry is read from its top.
        QCOMPARE(okno.RichSnar()->textCursor().position(), 0);
        QCOMPARE(okno.Zalozka().UlozenyNazev(), QStringLiteral("Pes"));
    }

    void ulozeniDoRtf()
    {
        TOkno okno;
        // Nothing shown: no dialog.
        okno.Prvek<QPushButton>("BtnSnarUlozit")->click();
        okno.Prvek<QPushButton>("BtnSnarTisk")->click();
        QVERIFY(okno.Dialogy().Zobrazene().empty());

        okno.ZvolPismeno('R');
        okno.Nazvy()->setCurrentRow(0);
        const QString cesta = okno.Slozka().Cesta(QStringLiteral("heslo.rtf"));
        // The target exists already with other content, so the comparison below also shows that
        // saving replaces the file.
        TProgramovaSlozka::Zapis(cesta, "starý obsah");
        okno.Dialogy().OcekavejUlozeni(cesta);
        okno.Prvek<QPushButton>("BtnSnarUlozit")->click();
        QVERIFY2(okno.Dialogy().Chyby().isEmpty(),
                 qPrintable(okno.Dialogy().Chyby().join(QLatin1Char('\n'))));
        const TSouborovyDialog& dialog = okno.Dialogy().Zobrazene().back().soubor;
        const QString nazev = QStringLiteral("Předlouhé jméno hesla ve snáři");
        // In a save dialog the slozka field ends with the offered file name, still without an
        // extension. Of the 40 characters of the name the first 30 are offered, up to the comma.
        QVERIFY2(dialog.slozka.endsWith(QLatin1Char('/') + nazev), qPrintable(dialog.slozka));
        QCOMPARE(dialog.pripona, QStringLiteral("rtf"));
        // The shortening applies to the file name alone; the list shows the whole name.
        QCOMPARE(okno.Nazvy()->item(0)->text(), nazev + QStringLiteral(", čtyřicet"));
        // The expected bytes come from the same entry, turned into a document and then into RTF,
        // so the saved file must match them exactly.
        QCOMPARE(TProgramovaSlozka::Precti(cesta),
                 DoRtf(DokumentHesla(okno.Zalozka().SnarSeznam().Heslo(0))));

        // Cancelling writes nothing.
        okno.Dialogy().OcekavejUlozeni(QString());
        okno.Prvek<QPushButton>("BtnSnarUlozit")->click();
        QVERIFY(okno.Dialogy().Chyby().isEmpty());
    }

    void nazevSouboruNevedeJinam()
    {
        TOkno okno;
        // Slashes in a name would lead to another folder, so they are expected as hyphens:
        // "../Dům/sklep" is offered as "..-Dům-sklep". The file is written after the tab was
        // built, so the letter has to be read when it is chosen.
        okno.Slozka().ZapisPismeno('D', {"../Dům/sklep;;x;;"});
        okno.ZvolPismeno('D');
        okno.Nazvy()->setCurrentRow(0);
        // The dialog can be cancelled, because the offered name is all that matters here.
        okno.Dialogy().OcekavejUlozeni(QString());
        okno.Prvek<QPushButton>("BtnSnarUlozit")->click();
        QVERIFY(okno.Dialogy().Zobrazene().back().soubor.slozka.endsWith(QStringLiteral("/..-Dům-sklep")));
    }

    void tisk()
    {
        TOkno okno;
        okno.ZvolPismeno('C');
        okno.Nazvy()->setCurrentRow(0);
        const QString pdf = okno.Slozka().Cesta(QStringLiteral("snar.pdf"));
        // The script sends the print to a PDF file, which can then be examined.
        okno.Dialogy().OcekavejTisk(pdf);
        okno.Prvek<QPushButton>("BtnSnarTisk")->click();
        QVERIFY(okno.Dialogy().Chyby().isEmpty());
        QCOMPARE(okno.Dialogy().Zobrazene().back().soubor.titulek, QStringLiteral("- Snář -"));
        QVERIFY(TProgramovaSlozka::Precti(pdf).startsWith("%PDF"));
        // The text is compared only if TextPdf could get it out of the file; otherwise the check
        // of the PDF header has to do.
        if (const std::optional<QString> vytisk = TextPdf(pdf))
            QVERIFY2(vytisk->contains(QStringLiteral("Čert")) &&
                         vytisk->contains(QStringLiteral("-- zlo přichází")) &&
                         vytisk->contains(QStringLiteral("Sbírka Vesnor")),
                     qPrintable(*vytisk));
    }

    void kontextoveMenu()
    {
        TOkno okno;
        okno.ZvolPismeno('P');
        okno.Nazvy()->setCurrentRow(0);
        auto* menu = okno.RichSnar()->findChild<TSnarMenu*>(QStringLiteral("SnarMenu"));
        QVERIFY(menu);
        Vyber(okno.RichSnar(), QStringLiteral("věrný přítel"));
        menu->SnarMenuPopup();
        // Two words are selected but the patterns use the first one. In order: the whole word, the
        // word anywhere, the word without its first and last letter anywhere, then beginnings with
        // the whole word and without its last letter, then endings with the whole word and without
        // its first letter.
        const QStringList ocekavane{"věrný", "*věrný*", "*ěrn*", "věrný*", "věrn*", "*věrný", "*ěrný"};
        QCOMPARE(Popisky(menu, "Vyh"), ocekavane);
        QCOMPARE(Popisky(menu, "Pri"), ocekavane);
        auto* vyhledat = menu->findChild<QMenu*>(QStringLiteral("MenuVyhledat"));
        auto* prihledat = menu->findChild<QMenu*>(QStringLiteral("MenuPrihledat"));
        QVERIFY(vyhledat->isEnabled() && prihledat->isEnabled());
        QCOMPARE(vyhledat->actions().size(), 9); // seven patterns and two separators
        // The separators split the seven patterns into groups of three, two and two.
        QVERIFY(vyhledat->actions()[3]->isSeparator() && vyhledat->actions()[6]->isSeparator());

        // "Vyhledat" replaces the list and brings the tab to the front.
        Vyber(okno.RichSnar(), QStringLiteral("Pes"));
        menu->SnarMenuPopup();
        // The fourth pattern is "Pes*". It finds "PES" and "pesan" as well, so the case of these
        // letters does not matter.
        Akce(menu, "Vyh4")->trigger();
        QCOMPARE(Polozky(okno.Nazvy()), (QStringList{"Pes", "PES", "pesan"}));
        // Both lines of "Pes" are joined in one result.
        QCOMPARE(okno.Zalozka().SnarSeznam().Heslo(0).Pocet, 2);
        QCOMPARE(okno.Navigace().ukazane, QList<TZalozka>{TZalozka::Snar});
        // "Přihledat" adds to it.
        Akce(menu, "Pri6")->trigger(); // "*Pes": Pes, PES after pesan
        // Added results are not compared with those already listed, so Pes and PES appear twice:
        // three and two make five.
        QCOMPARE(Polozky(okno.Nazvy()), (QStringList{"Pes", "PES", "pesan", "Pes", "PES"}));
        QCOMPARE(okno.Pocet()->text(), QStringLiteral("Nalezeno 5 zážitků."));

        // Nothing new: the list stays and the user is told.
        okno.Dialogy().OcekavejZpravu(TOdpoved::Ok);
        // The search takes its pattern from the item's data, not from its label, so the test can
        // put in a text that is nowhere in the dictionary.
        Akce(menu, "Pri1")->setData(QStringLiteral("xyz"));
        Akce(menu, "Pri1")->trigger();
        QVERIFY(okno.Dialogy().Chyby().isEmpty());
        QCOMPARE(okno.Dialogy().Zpravy().back(), (TZprava{QStringLiteral("Hledání ve snáři"),
                                                          QStringLiteral("Nic nenalezeno!"),
                                                          TIkona::Informace,
                                                          TTlacitka::Ok,
                                                          {}}));
        QCOMPARE(okno.Nazvy()->count(), 5);
        QCOMPARE(okno.Navigace().ukazane.size(), 2); // for the two searches that found something

        // Two characters or less: both submenus are disabled.
        QTextCursor kurzor = okno.RichSnar()->textCursor();
        kurzor.clearSelection();
        // textCursor returns a copy, so the cleared selection has to be set back into the view.
        okno.RichSnar()->setTextCursor(kurzor);
        // The submenus are switched on or off when the menu opens, so it has to be opened again
        // after the selection changes.
        menu->SnarMenuPopup();
        QVERIFY(!vyhledat->isEnabled() && !prihledat->isEnabled());
    }

    // A search fills the list and gives it the focus; the entry on view stays until the user
    // chooses a result (with the keyboard or the mouse).
    void hledaniNemeniZobrazeneHeslo()
    {
        TOkno okno;
        okno.Zalozka().show();
        okno.Zalozka().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&okno.Zalozka()));
        okno.ZvolPismeno('C');
        okno.Nazvy()->setCurrentRow(0);
        const QString cert = okno.RichSnar()->toPlainText();
        QVERIFY(cert.contains(QStringLiteral("Čert")));

        auto* menu = okno.RichSnar()->findChild<TSnarMenu*>(QStringLiteral("SnarMenu"));
        okno.RichSnar()->setFocus();
        Vyber(okno.RichSnar(), QStringLiteral("zlo přichází"));
        menu->SnarMenuPopup();
        Akce(menu, "Vyh2")->setData(QStringLiteral("pes*"));
        Akce(menu, "Vyh2")->trigger();
        QCOMPARE(Polozky(okno.Nazvy()), (QStringList{"Pes", "PES", "pesan"}));
        QVERIFY(okno.Nazvy()->hasFocus());
        QCOMPARE(okno.RichSnar()->toPlainText(), cert);
        QCOMPARE(okno.Zalozka().UlozenyNazev(), QStringLiteral("Čert"));

        QTest::keyClick(okno.Nazvy(), Qt::Key_Down);
        QVERIFY(okno.Nazvy()->currentItem());
        QCOMPARE(okno.Zalozka().UlozenyNazev(), okno.Nazvy()->currentItem()->text());
        const QRect radek = okno.Nazvy()->visualItemRect(okno.Nazvy()->item(2));
        QTest::mouseClick(okno.Nazvy()->viewport(), Qt::LeftButton, {}, radek.center());
        QCOMPARE(okno.Zalozka().UlozenyNazev(), QStringLiteral("pesan"));
        QVERIFY(okno.RichSnar()->toPlainText().contains(QStringLiteral("pesan")));
    }

    // The reading view gets the same menu; its searches fill the dictionary tab.
    void menuJinehoPohledu()
    {
        TOkno okno;
        // Declared after okno and so destroyed before it, as its menu is given the navigation that
        // okno holds.
        QTextEdit cteni;
        cteni.setPlainText(QStringLiteral("Zdálo se mi o lese a o čertovi."));
        TSnarMenu* menu = PripojSnarMenu(&cteni, okno.Navigace());
        // With this policy a right click is reported by a signal and Qt's standard text menu does
        // not open.
        QCOMPARE(cteni.contextMenuPolicy(), Qt::CustomContextMenu);
        Vyber(&cteni, QStringLiteral("čertovi."));
        menu->SnarMenuPopup();
        // The fifth pattern leaves out the last character. Here that is the full stop, which
        // therefore counts as part of the selected word.
        QCOMPARE(Akce(menu, "Vyh5")->text(), QStringLiteral("čertovi*"));
        Vyber(&cteni, QStringLiteral("lese"));
        menu->SnarMenuPopup();
        Akce(menu, "Vyh5")->trigger(); // "les*"
        QCOMPARE(Polozky(okno.Nazvy()), QStringList{"les"});
        QCOMPARE(okno.Navigace().ukazane, QList<TZalozka>{TZalozka::Snar});

        // A "&" is shown as itself, not taken for a shortcut mark, and searched as itself.
        cteni.setPlainText(QStringLiteral("Rock&Roll"));
        cteni.selectAll();
        menu->SnarMenuPopup();
        QCOMPARE(Akce(menu, "Vyh1")->text(), QStringLiteral("Rock&&Roll"));
        // The label doubles the "&" for display, while the data that is searched keeps a single
        // one.
        QCOMPARE(Akce(menu, "Vyh1")->data().toString(), QStringLiteral("Rock&Roll"));
    }

    void vylozeniDne()
    {
        TOkno okno;
        auto* dny = okno.Prvek<QComboBox>("CmboxSnarDny");
        QCOMPARE(dny->count(), 0);
        TZaznam zaznam;
        zaznam.nazev = QStringLiteral("Sen");
        zaznam.klicove = {QStringLiteral("pes"), QStringLiteral("les")};
        const QDate den(2009, 12, 31);
        UlozZaznam(okno.Sezeni().Relace(), RozeberDatum(den), zaznam, 1);
        // The session has to announce the saved day; the list of days is checked after that
        // announcement.
        okno.Sezeni().OznamZapsanyDen(den, true);
        QCOMPARE(dny->count(), 1);
        QCOMPARE(dny->itemText(0), QStringLiteral("31.12.2009"));

        // No day chosen: nothing happens.
        okno.Prvek<QPushButton>("BtnSnarVylozit")->click();
        QCOMPARE(okno.Nazvy()->count(), 0);

        dny->setCurrentIndex(0);
        okno.Prvek<QPushButton>("BtnSnarVylozit")->click();
        // Results follow the order of the key words, first those for "pes" and then those for
        // "les". A key word also matches as a beginning, since "pesan" is among them.
        QCOMPARE(Polozky(okno.Nazvy()), (QStringList{"Pes", "PES", "pesan", "les"}));
        QCOMPARE(okno.Pocet()->text(), QStringLiteral("Nalezeno 4 zážitků."));

        // The day is gone by now: an empty result and no message.
        QFile::remove(CestaDne(okno.Sezeni().Relace(), RozeberDatum(den)));
        okno.Prvek<QPushButton>("BtnSnarVylozit")->click();
        QCOMPARE(okno.Nazvy()->count(), 0);
        QCOMPARE(okno.Pocet()->text(), QStringLiteral("Nalezeno 0 zážitků."));
        // Even a search without results shows no message here, unlike the search from the context
        // menu.
        QVERIFY(okno.Dialogy().Zobrazene().empty());
    }

    void hledaciOkno()
    {
        TOkno okno;
        bool probehlo = false;
        // The callback plays the user. It runs while the search window is open, during the click
        // on BtnSnarHledej further down.
        okno.Dialogy().OcekavejOkno([&](QDialog& dialog) {
            probehlo = true;
            auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("Edit1"));
            auto* hledej = dialog.findChild<QPushButton*>(QStringLiteral("BtnHledani"));
            auto* oblast = dialog.findChild<TSeznamSZaskrtnutim*>(QStringLiteral("CmboxOblast"));
            auto* presny = dialog.findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
            auto* rozlisovat = dialog.findChild<QCheckBox*>(QStringLiteral("CheckBox2"));
            // The callback returns a number, so a missing control is reported through qFatal, as
            // QVERIFY would return without one.
            if (!edit || !hledej || !oblast || !presny || !rozlisovat)
                qFatal("the search window lacks a control");
            // The checks sit in an inner function without a result, because QCOMPARE and QVERIFY
            // leave with a plain return. After a failure the outer callback still returns the
            // window's result.
            [&] {
                QCOMPARE(dialog.windowTitle(), QStringLiteral("Vesnor :: Vyhledávání ve snáři"));
                QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
                QVERIFY(hledej->isDefault());
                QVERIFY(!presny->isChecked() && !rozlisovat->isChecked());
                QCOMPARE(oblast->Polozky(), (QStringList{"Název", "Upřesnění", "Význam", "Zdroj"}));
                QCOMPARE(oblast->Zaskrtnuti(), (QList<bool>{true, true, true, true}));

                NapisText(edit, QStringLiteral("  čert "));
                hledej->click();
                // Spaces around the text are removed, and the shortened text is written back into
                // the field.
                QCOMPARE(edit->text(), QStringLiteral("čert"));
                QCOMPARE(Polozky(okno.Nazvy()), QStringList{}); // "č" is not "Č"
                edit->clear();
                NapisText(edit, QStringLiteral("PES"));
                hledej->click();
                // "PES" finds "Pes" and "pesan", so case is ignored for plain letters, though not
                // for "č" above.
                QCOMPARE(Polozky(okno.Nazvy()), (QStringList{"Pes", "PES", "pesan"}));
                presny->setChecked(true);
                hledej->click();
                // An exact search wants the whole name, so "pesan" drops out.
                QCOMPARE(Polozky(okno.Nazvy()), (QStringList{"Pes", "PES"}));

                // Refused: the list stays.
                edit->clear();
                // With the space there are three characters, but the length is judged after
                // trimming. The two that remain cause the first of the two messages.
                NapisText(edit, QStringLiteral("pe "));
                hledej->click();
                QCOMPARE(edit->text(), QStringLiteral("pe"));
                QCOMPARE(okno.Nazvy()->count(), 2);
                // Completes the text to "pes", so the next refusal can come only from the areas.
                NapisText(edit, QStringLiteral("s"));
                const auto prikaz = [oblast](const char* nazev) {
                    oblast->findChild<QAction*>(QLatin1String(nazev))->trigger();
                };
                // With no area ticked there is nowhere to search, which causes the second message,
                // and the list again stays.
                prikaz("ZrusitVse");
                hledej->click();
                QCOMPARE(okno.Nazvy()->count(), 2);
                // The commands of the areas: invert, then all again.
                oblast->Zaskrtni(0, true);
                prikaz("InvertAll");
                QCOMPARE(oblast->Zaskrtnuti(), (QList<bool>{false, true, true, true}));
                prikaz("OznacitVse");
                QCOMPARE(oblast->Zaskrtnuti(), (QList<bool>{true, true, true, true}));
                // Only the source: "pes" is nowhere a source here.
                oblast->NastavZaskrtnuti({false, false, false, true});
                // The exact search is switched off, so the empty result is due to the chosen area
                // alone.
                presny->setChecked(false);
                hledej->click();
                // Unlike a refused search, one that ran and found nothing empties the list. No
                // message is queued for it, so showing one would count as an error.
                QCOMPARE(okno.Nazvy()->count(), 0);

                // Escape closes the window.
                QTest::keyClick(&dialog, Qt::Key_Escape);
                QVERIFY(!dialog.isVisible());
            }();
            return dialog.result();
        });
        // These two answers belong to the refusals inside the window. They are queued after the
        // window because it opens first.
        okno.Dialogy().OcekavejZpravu(TOdpoved::Ok);
        okno.Dialogy().OcekavejZpravu(TOdpoved::Ok);
        okno.Prvek<QPushButton>("BtnSnarHledej")->click();
        // Without this flag the checks in the callback could be skipped unnoticed if the window
        // never opened.
        QVERIFY(probehlo);
        QVERIFY2(okno.Dialogy().Chyby().isEmpty(),
                 qPrintable(okno.Dialogy().Chyby().join(QLatin1Char('\n'))));
        const std::vector<TZprava> zpravy = okno.Dialogy().Zpravy();
        QCOMPARE(zpravy.size(), std::size_t(2));
        QCOMPARE(zpravy[0], (TZprava{QStringLiteral("Problém!"),
                                     QStringLiteral("Hledaný řetězec musí mít aspoň 3 znaky!"),
                                     TIkona::Chyba,
                                     TTlacitka::Ok,
                                     {}}));
        QCOMPARE(zpravy[1], (TZprava{QStringLiteral("Problém!"),
                                     QStringLiteral("Není kde hledat!"),
                                     TIkona::Chyba,
                                     TTlacitka::Ok,
                                     {}}));
    }

    void limitVysledku()
    {
        TOkno okno;
        QStringList radky;
        for (int i = 0; i < 1200; ++i)
            radky << QStringLiteral("Auto %1;;jízda;;").arg(i);
        okno.Slozka().ZapisPismeno('A', radky);
        okno.ZvolPismeno('A');
        okno.Nazvy()->setCurrentRow(0);
        auto* menu = okno.RichSnar()->findChild<TSnarMenu*>(QStringLiteral("SnarMenu"));
        Vyber(okno.RichSnar(), QStringLiteral("Auto"));
        menu->SnarMenuPopup();
        okno.Dialogy().OcekavejZpravu(TOdpoved::Ok);
        Akce(menu, "Vyh4")->trigger();
        QVERIFY(okno.Dialogy().Chyby().isEmpty());
        QCOMPARE(
            okno.Dialogy().Zpravy().back(),
            (TZprava{QStringLiteral("Výsledky hledání"),
                     QStringLiteral("Nebyly zobrazeny všechny nalezené slova kvůli velkému počtu výsledků!"),
                     TIkona::Informace,
                     TTlacitka::Ok,
                     {}}));
        QCOMPARE(okno.Nazvy()->count(), 1001);
        QCOMPARE(okno.Pocet()->text(), QStringLiteral("Nalezeno 1001 zážitků."));
    }
};

QTEST_MAIN(TestZalozkaSnar)
#include "tst_zalozkasnar.moc"
