// The search tab's two further choices in the real main window: results while typing, the
// piece of text of each row, the highlighted words in the reading view, and the kept texts
// brought up to date after a save.

#include "../../analysis/DenikAnalyzy.h"
#include "HlavniOknoTestu.h"
#include "PsaniTextu.h"

#include "ui/search/ZalozkaHledani.h"
#include "ui/writing/ZalozkaPsani.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>

#include <memory>

class TestHledaniPriPsani : public QObject, private THlavniOknoTestu
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void bezVolebSePriPsaniNehleda();
    void priPsaniBezDiakritiky();
    void vsechnaSlovaTlacitkemAZvyrazneniVeCteni();
    void ulozenyDenSeNajdeHned();

private:
    QStringList Sloupec(int sloupec) const
    {
        auto* mrizka = Prvek<QTableWidget>("GridHledani");
        QStringList bunky;
        for (int r = 0; r < mrizka->rowCount(); ++r)
            bunky.append(mrizka->item(r, sloupec)->text());
        return bunky;
    }
    QString Popisek() const { return Prvek<QGroupBox>("GrpBoxHledaniVysledky")->title(); }
};

void TestHledaniPriPsani::init()
{
    Priprav(QDateTime(QDate(2010, 3, 10), QTime(12, 0)));
    const TRelace& relace = m_slozka->Relace();
    UlozDen(relace, QStringLiteral("2010-03-02"),
            {Zazitek(QStringLiteral("Žlutý kůň"), 2, {QStringLiteral("Eva")},
                     {QStringLiteral("Kůň běžel po louce a pak usnul.")})});
    UlozDen(relace, QStringLiteral("2010-03-03"),
            {Zazitek(QStringLiteral("Les"), 0, {}, {QStringLiteral("Tma v lese, nikde žádný kůň.")})});
    QVERIFY(Otevri());
    Prvek<QTabWidget>("PageHlavni")->setCurrentWidget(Prvek<TZalozkaHledani>("TabVyhledavani"));
}

void TestHledaniPriPsani::cleanup()
{
    const QStringList chyby = Uklid();
    QVERIFY2(chyby.isEmpty(), qPrintable(chyby.join(QLatin1Char('\n'))));
}

void TestHledaniPriPsani::bezVolebSePriPsaniNehleda()
{
    auto* diakritika = Prvek<QCheckBox>("ChkHledaniDiakritika");
    auto* slova = Prvek<QCheckBox>("ChkHledaniSlova");
    QCOMPARE(diakritika->text(), QStringLiteral("Bez ohledu na diakritiku"));
    QCOMPARE(slova->text(), QStringLiteral("Všechna slova"));
    QVERIFY(!diakritika->isChecked());
    QVERIFY(!slova->isChecked());
    auto* text = Prvek<QLineEdit>("EditHledat");
    text->setFocus();
    NapisText(text, QStringLiteral("kůň"));
    QTest::qWait(50);
    QCOMPARE(Sloupec(2), QStringList{});
    QCOMPARE(Popisek(), QStringLiteral(" Výsledky hledání "));
    // The search of the button is the one it always was: the last column stays empty.
    QTest::mouseClick(Prvek<QPushButton>("BtnHledani"), Qt::LeftButton);
    QCOMPARE(Sloupec(2), (QStringList{QStringLiteral("Žlutý kůň"), QStringLiteral("Les")}));
    QCOMPARE(Sloupec(5), (QStringList{QString(), QString()}));
}

void TestHledaniPriPsani::priPsaniBezDiakritiky()
{
    Prvek<QCheckBox>("ChkHledaniDiakritika")->click();
    auto* text = Prvek<QLineEdit>("EditHledat");
    text->setFocus();
    NapisText(text, QStringLiteral("zlu"));
    QTRY_COMPARE(Sloupec(2), QStringList{QStringLiteral("Žlutý kůň")});
    NapisText(text, QStringLiteral("ty"));
    QTRY_COMPARE(Popisek(), QStringLiteral(" Výsledky hledání (nalezeno: 1)"));
    text->clear();
    NapisText(text, QStringLiteral("kun"));
    QTRY_COMPARE(Sloupec(2), (QStringList{QStringLiteral("Žlutý kůň"), QStringLiteral("Les")}));
    QCOMPARE(Sloupec(4), (QStringList{QStringLiteral("nazev+obsah"), QStringLiteral("obsah")}));
    QCOMPARE(Sloupec(5), (QStringList{QStringLiteral("Kůň běžel po louce a pak usnul."),
                                      QStringLiteral("Tma v lese, nikde žádný kůň.")}));
    // Erasing the text empties the grid without a message.
    text->selectAll();
    QTest::keyClick(text, Qt::Key_Backspace);
    QTRY_COMPARE(Sloupec(2), QStringList{});
    QCOMPARE(Popisek(), QStringLiteral(" Výsledky hledání "));
    QVERIFY(m_dialogy->Zpravy().empty());
}

void TestHledaniPriPsani::vsechnaSlovaTlacitkemAZvyrazneniVeCteni()
{
    Prvek<QCheckBox>("ChkHledaniSlova")->click();
    Prvek<QLineEdit>("EditHledat")->setText(QStringLiteral("  usnul eva  "));
    QTest::mouseClick(Prvek<QPushButton>("BtnHledani"), Qt::LeftButton);
    QCOMPARE(Prvek<QLineEdit>("EditHledat")->text(), QStringLiteral("usnul eva"));
    QCOMPARE(Sloupec(2), QStringList{QStringLiteral("Žlutý kůň")});
    QCOMPARE(Sloupec(4), QStringList{QStringLiteral("osoby+obsah")});

    QTest::mouseClick(Prvek<QPushButton>("BtnHledaniPrecist"), Qt::LeftButton);
    QCOMPARE(Prvek<QTabWidget>("PageHlavni")->currentWidget()->objectName(), QStringLiteral("TabCteni"));
    auto* cteni = Prvek<QTextEdit>("RichCteni");
    QStringList zvyraznene;
    for (const QTextEdit::ExtraSelection& vyber : cteni->extraSelections())
        zvyraznene.append(vyber.cursor.selectedText());
    QVERIFY2(zvyraznene.contains(QStringLiteral("Eva")) && zvyraznene.contains(QStringLiteral("usnul")),
             qPrintable(zvyraznene.join(QLatin1Char(','))));

    // An empty text still asks for one, as the plain search does.
    Prvek<QTabWidget>("PageHlavni")->setCurrentWidget(Prvek<TZalozkaHledani>("TabVyhledavani"));
    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    Prvek<QLineEdit>("EditHledat")->setText(QStringLiteral("   "));
    QTest::mouseClick(Prvek<QPushButton>("BtnHledani"), Qt::LeftButton);
    QCOMPARE(m_dialogy->Zpravy().back().text, QStringLiteral("Napište co/kde chcete hledat!"));
    QCOMPARE(Popisek(), QStringLiteral(" Výsledky hledání (nalezeno: 0)"));
}

void TestHledaniPriPsani::ulozenyDenSeNajdeHned()
{
    Prvek<QCheckBox>("ChkHledaniDiakritika")->click();
    Prvek<QLineEdit>("EditHledat")->setText(QStringLiteral("velryba"));
    QTest::mouseClick(Prvek<QPushButton>("BtnHledani"), Qt::LeftButton);
    QCOMPARE(Popisek(), QStringLiteral(" Výsledky hledání (nalezeno: 0)"));

    // A day saved by the editor after the texts were read is found by the next search.
    TZalozkaPsani* psani = m_hlavni->ZalozkaPsani();
    Prvek<QTabWidget>("PageHlavni")->setCurrentWidget(psani);
    m_nazvy->Ocekavej(QStringLiteral("Velryba"));
    QTest::mouseClick(Prvek<QAbstractButton>("BtnNovyZaznam"), Qt::LeftButton);
    psani->UlozDen();
    Prvek<QTabWidget>("PageHlavni")->setCurrentWidget(Prvek<TZalozkaHledani>("TabVyhledavani"));
    QTest::mouseClick(Prvek<QPushButton>("BtnHledani"), Qt::LeftButton);
    QCOMPARE(Sloupec(2), QStringList{QStringLiteral("Velryba")});
}

QTEST_MAIN(TestHledaniPriPsani)
#include "tst_hledanipripsani.moc"
