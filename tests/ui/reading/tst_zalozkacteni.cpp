#include "../../analysis/DenikAnalyzy.h"
#include "analysis/VypisDen.h"
#include "DialogySkriptovane.h"
#include "HlavniOknoTestu.h"
#include "NazvySkriptovane.h"
#include "ProgramovaSlozka.h"
#include "rendering/DokumentQt.h"
#include "shell/Sezeni.h"
#include "storage/DenniSoubor.h"
#include "storage/Hodiny.h"
#include "storage/ObrazekSoubor.h"
#include "storage/pc1.h"
#include "ui/main/UnitHlavni.h"
#include "ui/reading/ZalozkaCteni.h"
#include "ui/writing/ZalozkaPsani.h"

#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {
// Entries come in index order, so one comparison covers their number, order and wording.
QStringList Polozky(const QComboBox* box)
{
    QStringList polozky;
    for (int i = 0; i < box->count(); ++i)
        polozky << box->itemText(i);
    return polozky;
}

// The tree as text, two spaces of indent a level.
QStringList Strom(const QTreeWidget* strom)
{
    QStringList radky;
    std::function<void(const QTreeWidgetItem*, int)> projdi = [&](const QTreeWidgetItem* polozka,
                                                                  int uroven) {
        radky << QString(uroven * 2, QLatin1Char(' ')) + polozka->text(0);
        for (int i = 0; i < polozka->childCount(); ++i)
            projdi(polozka->child(i), uroven + 1);
    };
    for (int i = 0; i < strom->topLevelItemCount(); ++i)
        projdi(strom->topLevelItem(i), 0);
    return radky;
}

// The index of `dnu` consecutive days from `od`, no files behind it: the tree reads only that.
TIndexDnu IndexDnu(QDate od, int dnu)
{
    TIndexDnu index;
    for (int i = 0; i < dnu; ++i)
        index.PridejZapsanyDen(od.addDays(i));
    return index;
}

// Days of the tree (leaves), and whether every year is open.
int PocetDnu(const QTreeWidget* strom)
{
    int dnu = 0;
    for (int r = 0; r < strom->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* rok = strom->topLevelItem(r);
        if (!rok->isExpanded())
            return -1;
        for (int m = 0; m < rok->childCount(); ++m)
            dnu += rok->child(m)->childCount();
    }
    return dnu;
}

// Lets whatever is still under way arrive.
void Pockej()
{
    QTest::qWait(300);
}
} // namespace

// The reading tab inside the real main window, over a dream diary of three written days.
class TestZalozkaCteni : public QObject, private THlavniOknoTestu
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        Priprav(QDateTime(QDate(2010, 12, 24), QTime(18, 30)));
        const TRelace& relace = m_slozka->Relace();
        UlozDen(relace, "2008-03-05",
                {Zazitek(QStringLiteral("Ráno"), 2, {QStringLiteral("Eva"), QStringLiteral("Řehoř")},
                         {QStringLiteral("Letěl jsem nad lesem."), QStringLiteral("Pak jsem přistál.")}),
                 Zazitek(QStringLiteral("Poledne")), Zazitek(QStringLiteral("Večer"), 0)});
        UlozDen(relace, "2008-04-01", {Zazitek(QStringLiteral("Apríl"))});
        UlozDen(relace, "2009-01-02", {Zazitek(QStringLiteral("Šero"))});
        Vytvor();
        m_cteni = qobject_cast<TZalozkaCteni*>(m_hlavni->Zalozka(TZalozka::Cteni));
        QVERIFY(m_cteni);
        m_strom = m_cteni->findChild<QTreeWidget*>(QStringLiteral("CteniSeznam"));
        m_box = m_cteni->findChild<QComboBox*>(QStringLiteral("CmBoxCteniSen"));
        m_text = m_cteni->findChild<QTextEdit*>(QStringLiteral("RichCteni"));
        QVERIFY(m_strom && m_box && m_text);
    }

    void cleanup()
    {
        const QStringList chyby = Uklid();
        QVERIFY2(chyby.isEmpty(), qPrintable(chyby.join(QLatin1Char('\n'))));
    }

    void ovladaceSNazvyANapovedami()
    {
        // The tooltips contain Czech letters and are converted from UTF-8 below; the object names
        // are plain ASCII, so QLatin1String is enough for them.
        const std::pair<const char*, const char*> tlacitka[] = {
            {"BtnCteniPredchozi", "Zobrazit předcházející zážitek/den"},
            {"BtnCteniDalsi", "Zobrazit následující zážitek/den"},
            {"BtnZaznamUpravit", "Upravit vybraný den"},
            {"BtnCteniSipka", "Skrýt / zobrazit seznam dnů"},
        };
        for (const auto& [nazev, napoveda] : tlacitka) {
            auto* tlacitko = m_cteni->findChild<QPushButton*>(QLatin1String(nazev));
            // Prints the name of the missing button and leaves the function before the null
            // pointer would be used.
            QVERIFY2(tlacitko, nazev);
            QCOMPARE(tlacitko->toolTip(), QString::fromUtf8(napoveda));
        }
        QVERIFY(m_text->isReadOnly());
        // The dictionary's menu opens on a right click in the text.
        QCOMPARE(m_text->contextMenuPolicy(), Qt::CustomContextMenu);
        QVERIFY(m_text->findChild<QMenu*>(QStringLiteral("SnarMenu")));
        // With no day chosen the box offers two modes: index 0 shows whole days, index 1 one
        // experience at a time. Once a day is chosen the same box lists that day's experiences
        // instead.
        QCOMPARE(Polozky(m_box), QStringList({QStringLiteral("Všechny zážitky dne"),
                                              QStringLiteral("Po jednom zážitku dne")}));
        QCOMPARE(m_box->currentIndex(), 0);
    }

    // Years with their months in calendar order and the days, every year open.
    void stromPisanychDnu()
    {
        // The indents carry the nesting, so this also proves that each day hangs under the right
        // month and year. Only months with a written day get a row.
        QCOMPARE(Strom(m_strom),
                 QStringList({QStringLiteral("2008"), QStringLiteral("  březen"), QStringLiteral("    05."),
                              QStringLiteral("  duben"), QStringLiteral("    01."), QStringLiteral("2009"),
                              QStringLiteral("  leden"), QStringLiteral("    02.")}));
        for (int i = 0; i < m_strom->topLevelItemCount(); ++i)
            QVERIFY(m_strom->topLevelItem(i)->isExpanded());
        // Column 0 carries the icons; one year and one day are checked.
        QVERIFY(!m_strom->topLevelItem(0)->icon(0).isNull());
        QVERIFY(!m_strom->topLevelItem(0)->child(0)->child(0)->icon(0).isNull());
    }

    // A chosen day shows exactly what the rendering gives, with real bullets.
    void vybranyDenSeVykresli()
    {
        m_strom->setCurrentItem(m_strom->topLevelItem(0)->child(0)->child(0));
        QCOMPARE(Polozky(m_box),
                 QStringList({QStringLiteral("Zobraz všechny zážitky (3)"), QStringLiteral("Ráno"),
                              QStringLiteral("Poledne"), QStringLiteral("Večer")}));
        TDokument dokument;
        VypisDen(dokument, m_slozka->Relace(), QStringLiteral("2008-03-05"));
        QTextDocument ocekavany;
        PrevedDokument(dokument, ocekavany);
        QCOMPARE(m_text->toPlainText(), ocekavany.toPlainText());
        QVERIFY(m_text->toPlainText().startsWith(QStringLiteral("05.03.2008 - Ráno\nLucidita: Úplná\n")));
        QCOMPARE(m_text->textCursor().position(), 0);

        const QTextBlock eva =
            m_text->document()->findBlock(m_text->toPlainText().indexOf(QStringLiteral("Eva")));
        QVERIFY(eva.textList());
        QCOMPARE(eva.textList()->count(), 2);
        QCOMPARE(eva.textList()->format().style(), QTextListFormat::ListDisc);
        // A content line's first-line indent is 10 pt: 10 × 96/72 of the document's pixels.
        const QTextBlock obsah = m_text->document()->findBlock(
            m_text->toPlainText().indexOf(QStringLiteral("Letěl jsem nad lesem.")));
        QCOMPARE(obsah.blockFormat().textIndent() * 72 / 96, 10.0);
        const QTextBlock nadpis = m_text->document()->firstBlock();
        QCOMPARE(nadpis.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(nadpis.begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
        QCOMPARE(nadpis.begin().fragment().charFormat().fontPointSize(), 10.0);

        // A month keeps the text on view but leaves no day to render again.
        m_strom->setCurrentItem(m_strom->topLevelItem(0)->child(1));
        QVERIFY(m_cteni->Stav().CteniDen().isEmpty());
        QVERIFY(m_text->toPlainText().startsWith(QStringLiteral("05.03.2008")));
    }

    // The box stays at index 0 here, so one click moves by a whole day, also across the ends of a
    // month and a year.
    void prochazeniVsechZazitku()
    {
        auto* dalsi = m_cteni->findChild<QPushButton*>(QStringLiteral("BtnCteniDalsi"));
        auto* predchozi = m_cteni->findChild<QPushButton*>(QStringLiteral("BtnCteniPredchozi"));
        dalsi->click(); // nothing selected: the first day
        QVERIFY(m_text->toPlainText().startsWith(QStringLiteral("05.03.2008 - Ráno")));
        dalsi->click();
        // Apríl has neither lucidity nor content, so its heading is the entire text.
        QCOMPARE(m_text->toPlainText(), QStringLiteral("01.04.2008 - Apríl"));
        dalsi->click();
        QCOMPARE(m_text->toPlainText(), QStringLiteral("02.01.2009 - Šero"));
        dalsi->click(); // the last day stays
        QCOMPARE(m_strom->currentItem()->text(0), QStringLiteral("02."));
        // Two clicks lead from 02.01.2009 back to 05.03.2008; the third has nowhere to go and must
        // change nothing.
        predchozi->click();
        predchozi->click();
        predchozi->click(); // the first day stays
        QCOMPARE(m_cteni->Stav().CteniDen(), QStringLiteral("2008-03-05"));
    }

    // One experience at a time: over the end of a day into the next one and back.
    void prochazeniPoJednom()
    {
        auto* dalsi = m_cteni->findChild<QPushButton*>(QStringLiteral("BtnCteniDalsi"));
        auto* predchozi = m_cteni->findChild<QPushButton*>(QStringLiteral("BtnCteniPredchozi"));
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user, so the signal is emitted by hand to imitate that choice.
        m_box->setCurrentIndex(1);
        Q_EMIT m_box->activated(1);
        // Nothing is selected yet, so the first click opens the first day at its first experience.
        dalsi->click();
        QCOMPARE(m_box->currentText(), QStringLiteral("Ráno"));
        QVERIFY(m_text->toPlainText().startsWith(QStringLiteral("05.03.2008 - Ráno")));
        QVERIFY(!m_text->toPlainText().contains(QStringLiteral("Poledne")));
        dalsi->click();
        dalsi->click();
        // The file's last experience: no empty paragraph follows it.
        QCOMPARE(m_text->toPlainText(), QStringLiteral("05.03.2008 - Večer\nLucidita: Žádná"));
        dalsi->click();
        QCOMPARE(m_box->currentText(), QStringLiteral("Apríl"));
        QCOMPARE(m_text->toPlainText(), QStringLiteral("01.04.2008 - Apríl"));
        // Stepping back over the start of a day must land on the last experience of the previous
        // one, Večer, and not on its first.
        predchozi->click();
        QCOMPARE(m_box->currentText(), QStringLiteral("Večer"));
        predchozi->click();
        QCOMPARE(m_box->currentText(), QStringLiteral("Poledne"));
        // An experience that is not the file's last ends with an empty paragraph.
        QCOMPARE(m_text->toPlainText(), QStringLiteral("05.03.2008 - Poledne\n"));
        // Crossing between days in both directions must not bring up a message.
        QCOMPARE(m_dialogy->Zobrazene().size(), size_t(0));
    }

    void upravitOtevreDenVPsani()
    {
        auto* upravit = m_cteni->findChild<QPushButton*>(QStringLiteral("BtnZaznamUpravit"));
        // The answer is queued before the click, because the message is raised and answered while
        // the click is being handled. Nothing has been read yet, so there is no day to open.
        m_dialogy->OcekavejZpravu(TOdpoved::Ok);
        upravit->click();
        QCOMPARE(m_dialogy->Zpravy().back(), (TZprava{QStringLiteral("Problém!"),
                                                      QStringLiteral("Není co upravovat!"),
                                                      TIkona::Chyba,
                                                      TTlacitka::Ok,
                                                      {}}));

        auto* stranky = m_hlavni->findChild<QTabWidget*>(QStringLiteral("PageHlavni"));
        // Makes the reading tab current, so that finding TabPsani in front later proves that the
        // button switched the page.
        stranky->setCurrentWidget(m_cteni);
        // The top-level item selected next is 2009, while the day read here lies in 2008. The day
        // that opens for writing can therefore come only from what was read last, not from the
        // selection.
        m_cteni->VyberDen(QDate(2008, 4, 1));
        // With a month selected the day read last is opened.
        m_strom->setCurrentItem(m_strom->topLevelItem(1));
        upravit->click();
        QCOMPARE(stranky->currentWidget()->objectName(), QStringLiteral("TabPsani"));
        QCOMPARE(m_hlavni->ZalozkaPsani()->Editor().AktualniDen(), QDate(2008, 4, 1));
    }

    // Saves and deletions of the writing tab reach the tree; a diary switch rebuilds it.
    void zmenySezeni()
    {
        TSezeni& sezeni = m_hlavni->Sezeni();
        // The day is saved directly and then announced to the session, the way this test imitates
        // the writing tab. January must be inserted ahead of the existing March and not appended
        // after April.
        UlozDen(m_slozka->Relace(), "2008-01-20", {Zazitek(QStringLiteral("Nový"))});
        sezeni.OznamZapsanyDen(QDate(2008, 1, 20), false);
        QCOMPARE(Strom(m_strom).mid(0, 3),
                 QStringList({QStringLiteral("2008"), QStringLiteral("  leden"), QStringLiteral("    20.")}));

        // The day on view is shown afresh when it is saved.
        m_cteni->VyberDen(QDate(2009, 1, 2));
        // Adds a second experience to the day on view. After the announcement the box must count 2
        // and the text must contain the new heading, without the day being chosen again.
        UlozZaznam(m_slozka->Relace(), RozeberDatum(QStringLiteral("2009-01-02")),
                   Zazitek(QStringLiteral("Druhý")), 2);
        sezeni.OznamZapsanyDen(QDate(2009, 1, 2), false);
        QCOMPARE(m_box->itemText(0), QStringLiteral("Zobraz všechny zážitky (2)"));
        QVERIFY(m_text->toPlainText().contains(QStringLiteral("02.01.2009 - Druhý")));

        // This is the only day of 2009, so its month and year have to vanish with it. As it was
        // also on view, the text and the remembered day must be cleared too.
        SmazDen(m_slozka->Relace(), RozeberDatum(QStringLiteral("2009-01-02")));
        sezeni.OznamSmazanyDen(QDate(2009, 1, 2));
        QVERIFY(!Strom(m_strom).contains(QStringLiteral("2009")));
        QVERIFY(m_text->toPlainText().isEmpty());
        QVERIFY(m_cteni->Stav().CteniDen().isEmpty());

        // Nothing was written to this diary, so both the widget and the tab's own tree must end up
        // empty.
        sezeni.PrepniDenik(QStringLiteral("Běžný deník"));
        QVERIFY(Strom(m_strom).isEmpty());
        QVERIFY(m_cteni->Strom().JePrazdny());
    }

    void sipkaSkryjeSeznam()
    {
        auto* sipka = m_cteni->findChild<QPushButton*>(QStringLiteral("BtnCteniSipka"));
        QCOMPARE(sipka->text(), QStringLiteral(">\n>\n>"));
        sipka->click();
        // isHidden() is used because init() never shows the main window: isVisible() would be
        // false whether or not the button worked. The second click has to restore the list.
        QVERIFY(m_strom->isHidden());
        QCOMPARE(sipka->text(), QStringLiteral("<\n<\n<"));
        sipka->click();
        QVERIFY(!m_strom->isHidden());
    }

    void chybaCteniDne()
    {
        // Overwrites the saved day with a file whose lucidity is the text x instead of a number.
        // The title and the value are encrypted with the diary's own session, so the title can
        // still be read before the bad value makes the load fail.
        TProgramovaSlozka::Zapis(
            m_slozka->Relace().CestaDeniku() + QStringLiteral("2008-04-01.sdn"),
            "[DEN]\r\nPOCET=1\r\n\r\n[" + Sifruj(m_slozka->Relace(), QStringLiteral("Apríl")).toLatin1() +
                "]\r\nLUCIDITA=" + Sifruj(m_slozka->Relace(), QStringLiteral("x")).toLatin1() + "\r\n\r\n");
        // The message appears while VyberDen() runs, so its answer has to be waiting beforehand.
        m_dialogy->OcekavejZpravu(TOdpoved::Ok);
        m_cteni->VyberDen(QDate(2008, 4, 1));
        QCOMPARE(m_dialogy->Zpravy().back().text, QStringLiteral("Chyba při načítání souboru!"));
        QCOMPARE(m_dialogy->Zpravy().back().titulek, QStringLiteral("Problém!"));
        QCOMPARE(m_text->toPlainText(), QStringLiteral("01.04.2008 - Apríl")); // what was read stays
    }

    // A picture is shown small under its name line; the text stays the rendering's.
    void obrazekPodNazvem()
    {
        TZaznam zaznam = Zazitek(QStringLiteral("Les"));
        zaznam.obrazky = {QStringLiteral("Strom"), QStringLiteral("Chybí")};
        const TDatumDne datum = RozeberDatum(QStringLiteral("2008-04-01"));
        UlozZaznam(m_slozka->Relace(), datum, zaznam, 1);
        UlozSouborObrazku(CestaObrazku(m_slozka->Relace(), datum, zaznam.nazev, QStringLiteral("Strom")),
                          CervenyPng());
        m_cteni->VyberDen(QDate(2008, 4, 1));
        const QTextBlock strom =
            m_text->document()->findBlock(m_text->toPlainText().indexOf(QStringLiteral("Strom")));
        QVERIFY(strom.textList());
        QList<QTextImageFormat> obrazky;
        for (QTextBlock blok = m_text->document()->begin(); blok.isValid(); blok = blok.next())
            for (auto usek = blok.begin(); !usek.atEnd(); ++usek)
                if (usek.fragment().charFormat().isImageFormat())
                    obrazky.append(usek.fragment().charFormat().toImageFormat());
        QCOMPARE(obrazky.size(), 1);
        QVERIFY(strom.text().startsWith(QStringLiteral("Strom") + QChar(QChar::LineSeparator)));
        QCOMPARE(obrazky.front().width(), 4.0); // small pictures are not enlarged
        const QImage obraz = m_text->document()
                                 ->resource(QTextDocument::ImageResource, QUrl(obrazky.front().name()))
                                 .value<QImage>();
        QCOMPARE(obraz.size(), QSize(4, 3));
    }

    // The search opens a day one experience at a time, at the experience it found.
    void otevreniZHledani()
    {
        m_hlavni->OtevriKeCteni(QDate(2008, 3, 5), QStringLiteral("Poledne"));
        QCOMPARE(m_hlavni->findChild<QTabWidget*>(QStringLiteral("PageHlavni"))->currentWidget(), m_cteni);
        QCOMPARE(m_box->currentText(), QStringLiteral("Poledne"));
        QCOMPARE(m_text->toPlainText(), QStringLiteral("05.03.2008 - Poledne\n"));
        QCOMPARE(m_strom->currentItem()->text(0), QStringLiteral("05."));
    }

    // A large diary's tree comes a moment after the switch; a second switch meanwhile wins over
    // the first, and what needs the tree at once (a day to select, a day written) gets it at once.
    void stromVelkehoDeniku()
    {
        TSezeni& sezeni = m_hlavni->Sezeni();
        sezeni.PrepniDenik(QStringLiteral("Lunaret"), IndexDnu(QDate(2000, 1, 1), 2500));
        sezeni.PrepniDenik(QStringLiteral("Lunaret"), IndexDnu(QDate(1990, 3, 1), 2100));
        QTRY_COMPARE(PocetDnu(m_strom), 2100);
        Pockej();
        QCOMPARE(PocetDnu(m_strom), 2100);
        QCOMPARE(Strom(m_strom).mid(0, 3), QStringList({QStringLiteral("1990"), QStringLiteral("  březen"),
                                                        QStringLiteral("    01.")}));
        QCOMPARE(m_strom->topLevelItemCount(), 6);

        sezeni.PrepniDenik(QStringLiteral("Lunaret"), IndexDnu(QDate(2000, 1, 1), 2500));
        m_cteni->VyberDen(QDate(2003, 5, 6));
        QVERIFY(m_strom->currentItem());
        QCOMPARE(m_strom->currentItem()->text(0), QStringLiteral("06."));
        QCOMPARE(m_strom->currentItem()->parent()->text(0), QStringLiteral("květen"));
        Pockej();
        QCOMPARE(PocetDnu(m_strom), 2500);
        QCOMPARE(m_strom->currentItem()->text(0), QStringLiteral("06."));

        sezeni.PrepniDenik(QStringLiteral("Lunaret"), IndexDnu(QDate(2000, 1, 1), 2500));
        UlozDen(m_slozka->Relace(), "2010-06-01", {Zazitek(QStringLiteral("Nový"))});
        sezeni.OznamZapsanyDen(QDate(2010, 6, 1), false);
        QCOMPARE(PocetDnu(m_strom), 2501);
        Pockej();
        QCOMPARE(PocetDnu(m_strom), 2501);
        QCOMPARE(
            Strom(m_strom).mid(Strom(m_strom).size() - 3),
            QStringList({QStringLiteral("2010"), QStringLiteral("  červen"), QStringLiteral("    01.")}));
        QCOMPARE(m_cteni->Strom().Uzly().size(), size_t(Strom(m_strom).size()));
    }

private:
    // This pointer and the three below are looked up in the window and not owned. They dangle once
    // the window is reset, until the next init().
    TZalozkaCteni* m_cteni = nullptr;
    QTreeWidget* m_strom = nullptr;
    QComboBox* m_box = nullptr;
    QTextEdit* m_text = nullptr;
};

// The moc output is included below because the Q_OBJECT class is defined in this .cpp and not in a
// header.
QTEST_MAIN(TestZalozkaCteni)
#include "tst_zalozkacteni.moc"
