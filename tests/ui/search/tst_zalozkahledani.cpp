// The search tab in the real main window: what a user types, ticks and clicks, what the grid
// shows and where a result opens.

#include "../../analysis/DenikAnalyzy.h"
#include "HlavniOknoTestu.h"
#include "PsaniTextu.h"
#include "ZruseniPrubehu.h"

#include "ui/common/SeznamSZaskrtnutim.h"
#include "ui/search/ZalozkaHledani.h"
#include "ui/writing/ZalozkaPsani.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QtTest>

#include <memory>

class TestZalozkaHledani : public QObject, private THlavniOknoTestu
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void vychoziStav();
    void hledaniSVelikostiPismenAObdobim();
    void luciditaAMista();
    void prazdnyTextHlasiChybu();
    void otevritProUpravy();
    void otevritProCteni();
    void bezVysledkuNeniCoOtevrit();
    void otevreniNeukladaJakoZmenaZalozky_data();
    void otevreniNeukladaJakoZmenaZalozky();
    void prepnutiDenikuVyprazdniVysledky();
    void enterVSeznamuJenZavreSeznam();
    void sloupceMrizkySeVejdou();
    void dvojklikCteEnterUpravuje();
    void zruseneHledaniNechaVysledky_data();
    void zruseneHledaniNechaVysledky();
    void mnohoVysledkuPoCastech();

private:
    TZalozkaHledani* Zalozka() const { return Prvek<TZalozkaHledani>("TabVyhledavani"); }
    void Hledej(const QString& text)
    {
        Prvek<QLineEdit>("EditHledat")->setText(text);
        QTest::mouseClick(Prvek<QPushButton>("BtnHledani"), Qt::LeftButton);
    }
    QStringList Radky() const { return RadkyMrizky("GridHledani", 5); }
    QString Popisek() const { return Prvek<QGroupBox>("GrpBoxHledaniVysledky")->title(); }
};

void TestZalozkaHledani::init()
{
    Priprav(QDateTime(QDate(2010, 3, 10), QTime(12, 0)));
    const TRelace& relace = m_slozka->Relace();
    UlozDen(relace, QStringLiteral("2010-03-02"),
            {Zazitek(QStringLiteral("Sen o moři"), -1, {}, {QStringLiteral("Sen se opakoval.")})});
    UlozDen(relace, QStringLiteral("2010-03-03"),
            {Zazitek(QStringLiteral("Let"), 2, {QStringLiteral("ŠÁRKA")}),
             Zazitek(QStringLiteral("Druhý sen"), 0, {}, {QStringLiteral("moře")})});
    UlozDen(relace, QStringLiteral("2010-03-06"), {Zazitek(QStringLiteral("SEN"), 3)});
    QVERIFY(Otevri());
    Prvek<QTabWidget>("PageHlavni")->setCurrentWidget(Zalozka());
}

void TestZalozkaHledani::cleanup()
{
    const QStringList chyby = Uklid();
    QVERIFY2(chyby.isEmpty(), qPrintable(chyby.join(QLatin1Char('\n'))));
}

void TestZalozkaHledani::vychoziStav()
{
    auto* kde = Prvek<TSeznamSZaskrtnutim>("CmboxHledaniCo");
    // The order matters as well as the wording, because NastavZaskrtnuti() sets the ticks by
    // position: index 2, for example, is Osoby.
    QCOMPARE(kde->Polozky(),
             (QStringList{QStringLiteral("Název snu"), QStringLiteral("Žánry"), QStringLiteral("Osoby"),
                          QStringLiteral("Oblasti"), QStringLiteral("Klíčové slova"),
                          QStringLiteral("Obsah snu"), QStringLiteral("Obrázky")}));
    QCOMPARE(kde->Zaskrtnuti(), QList<bool>(7, true)); // the dream diary ticks everything
    QCOMPARE(Prvek<TSeznamSZaskrtnutim>("CmboxHledaniLucidita")->Zaskrtnuti(), QList<bool>(5, true));
    QVERIFY(!Prvek<QCheckBox>("ChkHledaniPismena")->isChecked());
    QVERIFY(!Prvek<QCheckBox>("ChkHledaniObdobi")->isChecked());
    // The date pickers stay disabled until the box for the period is ticked, which the next test
    // does.
    QVERIFY(!Prvek<QDateEdit>("DateHledaniOd")->isEnabled());
    QVERIFY(!Prvek<QDateEdit>("DateHledaniDo")->isEnabled());
    QVERIFY(Prvek<QPushButton>("BtnHledani")->isDefault());
    QCOMPARE(Prvek<QPushButton>("BtnHledani")->toolTip(), QStringLiteral("Zahájit hledání"));
    // No number is shown before the first search. That differs from a search without results,
    // which shows 0.
    QCOMPARE(Popisek(), QStringLiteral(" Výsledky hledání "));
    auto* mrizka = Prvek<QTableWidget>("GridHledani");
    // Column 0 holds the date as 2010-03-02 and is hidden from the user, who sees the Czech form
    // in column 1.
    QCOMPARE(mrizka->columnCount(), 6);
    QVERIFY(mrizka->isColumnHidden(0));
}

void TestZalozkaHledani::hledaniSVelikostiPismenAObdobim()
{
    auto* text = Prvek<QLineEdit>("EditHledat");
    text->setFocus();
    // The spaces around the word are typed on purpose: the search has to trim them and write the
    // trimmed word back into the field.
    NapisText(text, QStringLiteral("  sen "));
    QTest::keyClick(text, Qt::Key_Return); // Enter starts the search
    QCOMPARE(text->text(), QStringLiteral("sen"));
    // Case is ignored at first, so SEN and Sen are found too. Results are single experiences, not
    // days: Let, from the same day as Druhý sen, is left out. Fields that match within one
    // experience are joined with a plus sign.
    QCOMPARE(Radky(), (QStringList{QStringLiteral("2010-03-02|02.03.2010|Sen o moři|Nezvolená|nazev+obsah"),
                                   QStringLiteral("2010-03-03|03.03.2010|Druhý sen|Žádná|nazev"),
                                   QStringLiteral("2010-03-06|06.03.2010|SEN|Neznámá|nazev")}));
    QCOMPARE(Popisek(), QStringLiteral(" Výsledky hledání (nalezeno: 3)"));
    auto* mrizka = Prvek<QTableWidget>("GridHledani");
    QCOMPARE(mrizka->horizontalHeaderItem(1)->text(), QStringLiteral("Datum"));
    QCOMPARE(mrizka->horizontalHeaderItem(4)->text(), QStringLiteral("Nalezeno v"));
    // The first result becomes current by itself; otevritProCteni() depends on this when it opens
    // a result without clicking the grid.
    QCOMPARE(mrizka->currentRow(), 0);

    // With case respected only Druhý sen contains sen in small letters. Sen o moři and its content
    // both begin with a capital, and SEN has no small letters at all.
    QTest::mouseClick(Prvek<QCheckBox>("ChkHledaniPismena"), Qt::LeftButton);
    Hledej(QStringLiteral("sen"));
    QCOMPARE(Radky(), QStringList{QStringLiteral("2010-03-03|03.03.2010|Druhý sen|Žádná|nazev")});
    QCOMPARE(Popisek(), QStringLiteral(" Výsledky hledání (nalezeno: 1)"));

    // The second click on the box turns the case rule off again, so that the period alone decides
    // the next results.
    QTest::mouseClick(Prvek<QCheckBox>("ChkHledaniPismena"), Qt::LeftButton);
    QTest::mouseClick(Prvek<QCheckBox>("ChkHledaniObdobi"), Qt::LeftButton);
    QVERIFY(Prvek<QDateEdit>("DateHledaniOd")->isEnabled());
    QVERIFY(Prvek<QDateEdit>("DateHledaniDo")->isEnabled());
    // Both ends belong to the period: from 3 to 6 March the results of those very two days remain
    // and the one of 2 March drops out.
    Prvek<QDateEdit>("DateHledaniOd")->setDate(QDate(2010, 3, 3));
    Prvek<QDateEdit>("DateHledaniDo")->setDate(QDate(2010, 3, 6));
    Hledej(QStringLiteral("sen"));
    QCOMPARE(Radky().size(), 2);
    // Enter in a date picker searches too.
    auto* doDne = Prvek<QDateEdit>("DateHledaniDo");
    // Moving the end back by one day drops the result of 6 March, so the shorter list proves that
    // Enter ran a new search.
    doDne->setDate(QDate(2010, 3, 5));
    doDne->setFocus();
    QTest::keyClick(doDne, Qt::Key_Return);
    QCOMPARE(Radky(), QStringList{QStringLiteral("2010-03-03|03.03.2010|Druhý sen|Žádná|nazev")});
}

void TestZalozkaHledani::luciditaAMista()
{
    auto* lucidita = Prvek<TSeznamSZaskrtnutim>("CmboxHledaniLucidita");
    // The first entry corresponds to the saved value -1, shown as Nezvolená. Of the three
    // experiences that contain sen, just Sen o moři has it.
    lucidita->NastavZaskrtnuti({true, false, false, false, false});
    Hledej(QStringLiteral("sen"));
    QCOMPARE(Radky(), QStringList{QStringLiteral("2010-03-02|02.03.2010|Sen o moři|Nezvolená|nazev+obsah")});

    // The lucidity filter must be lifted first, as the experience sought next has lucidity Úplná
    // and would otherwise be left out.
    lucidita->ZaskrtniVse();
    // Ticks Osoby at index 2 and clears the two entries before it.
    Prvek<TSeznamSZaskrtnutim>("CmboxHledaniCo")->NastavZaskrtnuti({false, false, true});
    // The saved name is ŠÁRKA, so this shows that ignoring case also works for accented letters
    // and that a part of a name is enough.
    Hledej(QStringLiteral("šá"));
    QCOMPARE(Radky(), QStringList{QStringLiteral("2010-03-03|03.03.2010|Let|Úplná|osoby")});
}

void TestZalozkaHledani::prazdnyTextHlasiChybu()
{
    // Fills the grid first; otherwise the later check for an empty grid would prove nothing.
    Hledej(QStringLiteral("sen"));
    QCOMPARE(Radky().size(), 3);
    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    // Spaces alone count as no text once they are trimmed. The error must also clear the old
    // results and the field, and set the number in the title to 0.
    Hledej(QStringLiteral("   "));
    QCOMPARE(m_dialogy->Zpravy().size(), size_t(1));
    const TZprava zprava = m_dialogy->Zpravy().back();
    QCOMPARE(zprava.text, QStringLiteral("Napište co/kde chcete hledat!"));
    QCOMPARE(zprava.titulek, QStringLiteral("Chyba! Není co/kde hledat!"));
    QCOMPARE(zprava.ikona, TIkona::Chyba);
    QVERIFY(Radky().isEmpty());
    QCOMPARE(Prvek<QLineEdit>("EditHledat")->text(), QString());
    QCOMPARE(Popisek(), QStringLiteral(" Výsledky hledání (nalezeno: 0)"));
}

void TestZalozkaHledani::otevritProUpravy()
{
    // Matches Sen o moři by its title and Druhý sen by its content, moře, which makes two rows on
    // two days.
    Hledej(QStringLiteral("moř"));
    QCOMPARE(Radky().size(), 2);
    auto* mrizka = Prvek<QTableWidget>("GridHledani");
    // Row 1 is Druhý sen of 3 March. Choosing the second row shows that the button follows the
    // current row and does not simply open the first.
    mrizka->setCurrentCell(1, 2);
    QTest::mouseClick(Prvek<QPushButton>("BtnHledaniUpravit"), Qt::LeftButton);
    QCOMPARE(Prvek<QTabWidget>("PageHlavni")->currentWidget()->objectName(), QStringLiteral("TabPsani"));
    const TZalozkaPsani* psani = m_hlavni->ZalozkaPsani();
    QCOMPARE(psani->Editor().AktualniDen(), QDate(2010, 3, 3));
    // Druhý sen is the second experience of its day, after Let, so this proves that the writing
    // tab went to the experience found and not just to the day.
    QCOMPARE(Prvek<QComboBox>("CmBoxZaznam")->currentText(), QStringLiteral("Druhý sen"));
}

void TestZalozkaHledani::otevritProCteni()
{
    Hledej(QStringLiteral("sen"));
    // Without a click the first result is the current one.
    QTest::mouseClick(Prvek<QPushButton>("BtnHledaniPrecist"), Qt::LeftButton);
    QCOMPARE(Prvek<QTabWidget>("PageHlavni")->currentWidget()->objectName(), QStringLiteral("TabCteni"));
    auto* zazitek = Prvek<QComboBox>("CmBoxCteniSen");
    // The box names one experience, not the entry for the whole day, so the day was opened one
    // experience at a time.
    QCOMPARE(zazitek->currentText(), QStringLiteral("Sen o moři"));
}

void TestZalozkaHledani::bezVysledkuNeniCoOtevrit()
{
    Hledej(QStringLiteral("velryba"));
    QCOMPARE(Popisek(), QStringLiteral(" Výsledky hledání (nalezeno: 0)"));
    // One answer for each of the two buttons clicked below; both must be queued before the clicks.
    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    QTest::mouseClick(Prvek<QPushButton>("BtnHledaniUpravit"), Qt::LeftButton);
    QTest::mouseClick(Prvek<QPushButton>("BtnHledaniPrecist"), Qt::LeftButton);
    for (const TZprava& zprava : m_dialogy->Zpravy()) {
        QCOMPARE(zprava.text, QStringLiteral("Není vybrána žádná položka!"));
        QCOMPARE(zprava.titulek, QStringLiteral("Problém!"));
        QCOMPARE(zprava.ikona, TIkona::Chyba);
    }
    // A refused opening must leave the user on the search tab.
    QCOMPARE(Prvek<QTabWidget>("PageHlavni")->currentWidget(), Zalozka());
}

void TestZalozkaHledani::otevreniNeukladaJakoZmenaZalozky_data()
{
    QTest::addColumn<QString>("tlacitko");
    QTest::addColumn<QString>("zalozka");
    QTest::addColumn<int>("dalsichChyb");
    // Opening a day for writing saves the open experience itself: one message, and the day
    // stays as it was, so nothing typed is lost. Reading saves nothing.
    QTest::newRow("pro úpravy") << QStringLiteral("BtnHledaniUpravit") << QStringLiteral("TabPsani") << 1;
    QTest::newRow("pro čtení") << QStringLiteral("BtnHledaniPrecist") << QStringLiteral("TabCteni") << 0;
}

// The open experience cannot be saved (a character outside the code page): the user's own tab
// change reports it once, the open buttons do not report it again.
void TestZalozkaHledani::otevreniNeukladaJakoZmenaZalozky()
{
    QFETCH(QString, tlacitko);
    QFETCH(QString, zalozka);
    QFETCH(int, dalsichChyb);
    auto* stranky = Prvek<QTabWidget>("PageHlavni");
    stranky->setCurrentWidget(m_hlavni->ZalozkaPsani());
    m_hlavni->ZalozkaPsani()->JdiNaDen(QDate(2010, 3, 2));
    NapisText(Prvek<QPlainTextEdit>("MemoObsah"), QStringLiteral("Sněhulák ☃"));
    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    stranky->setCurrentWidget(Zalozka());
    QCOMPARE(m_dialogy->Zpravy().size(), size_t(1));

    Hledej(QStringLiteral("moř"));
    Prvek<QTableWidget>("GridHledani")->setCurrentCell(1, 2);
    for (int i = 0; i < dalsichChyb; ++i)
        m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    QTest::mouseClick(m_hlavni->findChild<QPushButton*>(tlacitko), Qt::LeftButton);
    QCOMPARE(m_dialogy->Zpravy().size(), size_t(1 + dalsichChyb));
    QCOMPARE(stranky->currentWidget()->objectName(), zalozka);
    if (zalozka == QStringLiteral("TabCteni"))
        QCOMPARE(Prvek<QComboBox>("CmBoxCteniSen")->currentText(), QStringLiteral("Druhý sen"));
    else
        QCOMPARE(m_hlavni->ZalozkaPsani()->Editor().AktualniDen(), QDate(2010, 3, 2));
}

void TestZalozkaHledani::prepnutiDenikuVyprazdniVysledky()
{
    // Ticks the title field. The word occurs in three titles, so the number of results is still 3.
    Prvek<TSeznamSZaskrtnutim>("CmboxHledaniCo")->NastavZaskrtnuti({true});
    Hledej(QStringLiteral("sen"));
    QCOMPARE(Radky().size(), 3);
    // Goes to the other diary and back, so the grid must have been emptied by the switch even
    // though the first diary is open again at the end.
    m_hlavni->findChild<QAction*>(QStringLiteral("mnBezny"))->trigger();
    m_hlavni->findChild<QAction*>(QStringLiteral("mnLunaret"))->trigger();
    QVERIFY(Radky().isEmpty());
    QCOMPARE(Popisek(), QStringLiteral(" Výsledky hledání "));
    // The narrowed choice of fields is not kept over the switch: the seven entries are ticked
    // again, as at the start.
    QCOMPARE(Prvek<TSeznamSZaskrtnutim>("CmboxHledaniCo")->Zaskrtnuti(), QList<bool>(7, true));
}

void TestZalozkaHledani::enterVSeznamuJenZavreSeznam()
{
    auto* kde = Prvek<TSeznamSZaskrtnutim>("CmboxHledaniCo");
    kde->setFocus();
    // Alt and Down open the list of a combo box. It may take a moment to appear, hence the check
    // that keeps trying for a while.
    QTest::keyClick(kde, Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(kde->view()->isVisible());
    // The keys go to the open list and not to the box itself. Space changes the tick of the
    // current entry, the first one, and Enter must then close the list without starting a search.
    QTest::keyClick(kde->view(), Qt::Key_Space);
    QTest::keyClick(kde->view(), Qt::Key_Return);
    QTRY_VERIFY(!kde->view()->isVisible());
    // No search ran: with an empty text it would have asked for one.
    QVERIFY(m_dialogy->Zpravy().empty());
    QCOMPARE(Popisek(), QStringLiteral(" Výsledky hledání "));
    // The entry was ticked at the start, so the change made with Space has survived the closing of
    // the list.
    QVERIFY(!kde->JeZaskrtnuta(0));
}

// Every cell and header is read whole; the widths of the layout are only the least.
void TestZalozkaHledani::sloupceMrizkySeVejdou()
{
    auto* mrizka = Prvek<QTableWidget>("GridHledani");
    const int nejmensi[] = {60, 100, 60, 60};
    for (int sloupec = 1; sloupec <= 4; ++sloupec)
        QVERIFY(mrizka->columnWidth(sloupec) >= nejmensi[sloupec - 1]);
    Hledej(QStringLiteral("sen"));
    QFont pismo = mrizka->font();
    for (int sloupec = 1; sloupec <= 4; ++sloupec) {
        const int zahlavi = mrizka->horizontalHeader()->sectionSizeHint(sloupec);
        QVERIFY2(mrizka->columnWidth(sloupec) >= zahlavi, qPrintable(QString::number(sloupec)));
        QVERIFY(mrizka->columnWidth(sloupec) >= nejmensi[sloupec - 1]);
        for (int radek = 0; radek < mrizka->rowCount(); ++radek) {
            const QString text = mrizka->item(radek, sloupec)->text();
            QVERIFY2(mrizka->columnWidth(sloupec) > QFontMetrics(pismo).horizontalAdvance(text),
                     qPrintable(text));
        }
    }
}

void TestZalozkaHledani::dvojklikCteEnterUpravuje()
{
    Hledej(QStringLiteral("moř"));
    auto* mrizka = Prvek<QTableWidget>("GridHledani");
    QCOMPARE(mrizka->rowCount(), 2);
    const QRect druhy = mrizka->visualItemRect(mrizka->item(1, 2));
    // What a window system delivers: press, release, press, the double click, release.
    QWidget* plocha = mrizka->viewport();
    QTest::mouseClick(plocha, Qt::LeftButton, {}, druhy.center());
    QTest::mousePress(plocha, Qt::LeftButton, {}, druhy.center());
    QMouseEvent dvojklik(QEvent::MouseButtonDblClick, druhy.center(), plocha->mapToGlobal(druhy.center()),
                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(plocha, &dvojklik);
    QTest::mouseRelease(plocha, Qt::LeftButton, {}, druhy.center());
    QCOMPARE(Prvek<QTabWidget>("PageHlavni")->currentWidget()->objectName(), QStringLiteral("TabCteni"));
    QCOMPARE(Prvek<QComboBox>("CmBoxCteniSen")->currentText(), QStringLiteral("Druhý sen"));

    Prvek<QTabWidget>("PageHlavni")->setCurrentWidget(Zalozka());
    mrizka->setFocus();
    mrizka->setCurrentCell(0, 2);
    QTest::keyClick(mrizka, Qt::Key_Return);
    QCOMPARE(Prvek<QTabWidget>("PageHlavni")->currentWidget()->objectName(), QStringLiteral("TabPsani"));
    QCOMPARE(m_hlavni->ZalozkaPsani()->Editor().AktualniDen(), QDate(2010, 3, 2));
    QCOMPARE(Prvek<QComboBox>("CmBoxZaznam")->currentText(), QStringLiteral("Sen o moři"));
    QCOMPARE(Popisek(), QStringLiteral(" Výsledky hledání (nalezeno: 2)")); // no new search ran
}

void TestZalozkaHledani::zruseneHledaniNechaVysledky_data()
{
    QTest::addColumn<bool>("bezDiakritiky");
    QTest::newRow("hledání") << false;
    QTest::newRow("bez diakritiky") << true; // the first reading of the texts is what is cancelled
}

// "Zrušit" in the progress window leaves the results, their caption and the typed text as they
// were; the same search run to its end then finds as ever.
void TestZalozkaHledani::zruseneHledaniNechaVysledky()
{
    QFETCH(bool, bezDiakritiky);
    Hledej(QStringLiteral("moř"));
    const QStringList pred = Radky();
    QCOMPARE(pred.size(), 2);
    const QString popisek = Popisek();
    {
        const TZruseniPrubehu zruseni;
        if (bezDiakritiky)
            Prvek<QCheckBox>("ChkHledaniDiakritika")->setChecked(true);
        Hledej(QStringLiteral(" Let "));
        QVERIFY(zruseni.Zruseno() > 0);
    }
    QCOMPARE(Radky(), pred);
    QCOMPARE(Popisek(), popisek);
    QCOMPARE(Prvek<QLineEdit>("EditHledat")->text(), QStringLiteral(" Let "));

    Hledej(QStringLiteral(" Let "));
    QCOMPARE(Radky(), QStringList{QStringLiteral("2010-03-03|03.03.2010|Let|Úplná|nazev")});
    QCOMPARE(Popisek(), QStringLiteral(" Výsledky hledání (nalezeno: 1)"));
}

// Thousands of results reach the grid in parts from the event loop; a search made meanwhile
// shows only its own rows, never the rest of the one before.
void TestZalozkaHledani::mnohoVysledkuPoCastech()
{
    const TRelace& relace = m_slozka->Relace();
    for (int i = 0; i < 1100; ++i)
        generovany::ZapisDen(
            relace, RozeberDatum(QDate(2000, 1, 1).addDays(i)),
            {Zazitek(QStringLiteral("Sen %1").arg(i)), Zazitek(QStringLiteral("Jiný sen %1").arg(i))});
    m_hlavni->findChild<QAction*>(QStringLiteral("mnBezny"))->trigger();
    m_hlavni->findChild<QAction*>(QStringLiteral("mnLunaret"))->trigger();
    Prvek<QTabWidget>("PageHlavni")->setCurrentWidget(Zalozka());
    auto* mrizka = Prvek<QTableWidget>("GridHledani");

    Hledej(QStringLiteral("sen"));
    QCOMPARE(Popisek(), QStringLiteral(" Výsledky hledání (nalezeno: 2203)"));
    QVERIFY(mrizka->rowCount() < 2203);
    QTRY_COMPARE(mrizka->rowCount(), 2203);
    QCOMPARE(mrizka->item(2202, 2)->text(), QStringLiteral("SEN"));
    QCOMPARE(mrizka->currentRow(), 0);

    Hledej(QStringLiteral("sen"));
    QVERIFY(mrizka->rowCount() < 2203);
    Hledej(QStringLiteral("Let"));
    QTest::qWait(50);
    QCOMPARE(Radky(), QStringList{QStringLiteral("2010-03-03|03.03.2010|Let|Úplná|nazev")});
}

// The class with Q_OBJECT is defined in this .cpp, which is why the moc output is included after
// it.
QTEST_MAIN(TestZalozkaHledani)
#include "tst_zalozkahledani.moc"
