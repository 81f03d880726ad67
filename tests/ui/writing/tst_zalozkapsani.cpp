#include "DialogySkriptovane.h"
#include "NavigaceTestu.h"
#include "NazvySkriptovane.h"
#include "ProgramovaSlozka.h"
#include "PsaniTextu.h"
#include "shell/Sezeni.h"
#include "SlovnikPravopisu.h"
#include "storage/DenniSoubor.h"
#include "storage/Hodiny.h"
#include "storage/IniSoubor.h"
#include "storage/ObrazekSoubor.h"
#include "TestAplikace.h"
#include "ui/main/UnitHlavni.h"
#include "ui/writing/ObsluhaObrazku.h"
#include "ui/writing/PolozkovyBox.h"
#include "ui/writing/ZalozkaPsani.h"
#include "ui/writing/ZvyrazneniPravopisu.h"
#include "writing/KontrolaPravopisu.h"
#include "writing/ZarunTyp.h"

#include "writing/InfoDne.h"
#include <QCalendarWidget>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextBlock>
#include <QToolButton>

#include <QtTest>

#include <memory>

namespace {

// The stopped "today". Expected captions, file paths and the moon phase below are written out for
// this date, so changing it means changing them too.
const QDate kDnes(2010, 2, 13);
// A day holding one experience, Sen, with no content. It serves both as prepared input and as the
// expected result after deletions.
const QByteArray kPrazdnySen = "[DEN]\r\nPOCET=1\r\n\r\n[Sen]\r\n\r\n";

// Returns the texts in index order, so one comparison also catches a wrong order.
QStringList Polozky(const QComboBox* box)
{
    QStringList polozky;
    for (int i = 0; i < box->count(); ++i)
        polozky << box->itemText(i);
    return polozky;
}

// The words of a text box that the spell check underlines, in text order.
QStringList Podtrzena(const QPlainTextEdit* pole)
{
    QStringList slova;
    for (QTextBlock blok = pole->document()->begin(); blok.isValid(); blok = blok.next())
        for (const QTextLayout::FormatRange& usek : blok.layout()->formats())
            if (usek.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                slova << blok.text().mid(usek.start, usek.length);
    return slova;
}

// The context menu of a text box over the first occurrence of `slovo`, as texts of its actions.
std::unique_ptr<QMenu> NabidkaNad(QPlainTextEdit* pole, const QString& slovo)
{
    QTextCursor kurzor(pole->document());
    kurzor.setPosition(int(pole->toPlainText().indexOf(slovo)) + 1);
    auto* zvyrazneni = pole->document()->findChild<TZvyrazneniPravopisu*>();
    if (!zvyrazneni)
        qFatal("no spell check on %s", qPrintable(pole->objectName()));
    return std::unique_ptr<QMenu>(zvyrazneni->VytvorNabidku(pole->cursorRect(kurzor).center()));
}

QStringList TextyAkci(const QMenu* nabidka)
{
    QStringList texty;
    for (const QAction* akce : nabidka->actions())
        texty << (akce->isSeparator() ? QStringLiteral("|") : akce->text());
    return texty;
}

QAction* Akce(const QMenu* nabidka, const QString& text)
{
    for (QAction* akce : nabidka->actions())
        if (akce->text() == text)
            return akce;
    qFatal("no action %s", qPrintable(text));
}

QString Vypis(const QStringList& chyby)
{
    return chyby.join(QLatin1Char('\n'));
}

// Picture files are not this tab's business: it only has to ask at the right moments.
class TZaznamObrazku : public TObsluhaObrazku
{
public:
    // The answer Pridej gives back to the tab: true keeps the new picture, false drops it.
    bool pridat = true;
    // One line per call in call order, such as "Pridej 2010-02-13 Sen/Strom", so a test can also
    // show that no call was made.
    QStringList volani;

    bool Pridej(QWidget*, const TRelace&, const TDatumDne& datum, const QString& zaznam,
                const QString& obrazek) override
    {
        volani << QStringLiteral("Pridej %1 %2/%3").arg(datum.kmen, zaznam, obrazek);
        return pridat;
    }
    void Uprav(QWidget*, const TRelace&, const TDatumDne& datum, const QString& zaznam,
               const QString& obrazek) override
    {
        volani << QStringLiteral("Uprav %1 %2/%3").arg(datum.kmen, zaznam, obrazek);
    }
};

} // namespace

class TestZalozkaPsani : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void PridaniZazitkuZalozDenHned();
    void OdmitnutyNazevZazitku_data();
    void OdmitnutyNazevZazitku();
    void TextPatriZazitkuKteryOpoustime();
    void DenZKalendareUlozPredchoziText();
    void SeznamyPolozek_data();
    void SeznamyPolozek();
    void Obrazky();
    void PrejmenovaniZazitku();
    void MazaniZazitkuADne();
    void NavigaceKalendare_data();
    void NavigaceKalendare();
    void NovyDrivejsiDenJeHnedPrvni();
    void FazeMesiceAzPoOtevreniDne();
    void UlozitProJistotu();
    void PovoleniANapovedy_data();
    void PovoleniANapovedy();
    void JinyTypDeniku();
    void NeulozitelnyTextZustane();
    void VejdeSeDoHlavnihoOkna();
    void PravopisPodtrhaANabizi();
    void PravopisOsobniSlovnikAIgnorovani();
    void PravopisVypnuty();

private:
    // Searches the whole tab for a child with this object name and type. A missing control ends
    // the run through qFatal with its name, so callers use the result without a null check.
    template <typename T = QWidget> T* Najdi(const QString& nazev) const
    {
        T* widget = m_zalozka->findChild<T*>(nazev);
        if (!widget)
            qFatal("no control %s", qPrintable(nazev));
        return widget;
    }
    void Klikni(const QString& nazev) const
    {
        QTest::mouseClick(Najdi<QAbstractButton>(nazev), Qt::LeftButton);
    }
    // The name is queued first because the click asks for it before it returns. The new experience
    // becomes the current one.
    void PridejZazitek(const QString& nazev) const
    {
        m_nazvy->Ocekavej(nazev);
        Klikni(QStringLiteral("BtnNovyZaznam"));
    }
    // Raw bytes of the day's file, so comparisons also cover line ends and the Windows-1250
    // encoding of Czech letters.
    QByteArray Den(const QDate& den = kDnes) const
    {
        return TProgramovaSlozka::Precti(CestaDne(m_program->Relace(), RozeberDatum(den)));
    }
    // Gives an empty TZprava when no message was shown: the comparison then fails in the ordinary
    // way instead of calling back() on an empty container.
    TZprava Posledni() const { return m_dialogy->Zpravy().empty() ? TZprava{} : m_dialogy->Zpravy().back(); }

    std::unique_ptr<QTemporaryDir> m_slovniky;
    std::unique_ptr<TProgramovaSlozka> m_program;
    std::unique_ptr<TSezeni> m_sezeni;
    TDialogySkriptovane* m_dialogy = nullptr;
    TNazvySkriptovane* m_nazvy = nullptr;
    TNastaveniInstalace m_instalace;
    TNavigaceTestu m_navigace;
    std::unique_ptr<TProstrediZalozky> m_prostredi;
    std::unique_ptr<TZalozkaPsani> m_zalozka;
    // A new tab in place of the one there; with a picture handler pictures can be drawn.
    void VytvorZalozku(TObsluhaObrazku* obrazky = nullptr)
    {
        m_zalozka.reset();
        m_prostredi = std::make_unique<TProstrediZalozky>(TProstrediZalozky{
            .sezeni = *m_sezeni, .instalace = m_instalace, .navigace = m_navigace, .obrazky = obrazky});
        m_zalozka = std::make_unique<TZalozkaPsani>(*m_prostredi);
        m_zalozka->resize(540, 470);
        m_zalozka->show();
    }
};

void TestZalozkaPsani::init()
{
    THodiny::Zastav(QDateTime(kDnes, QTime(10, 0)));
    m_program = std::make_unique<TProgramovaSlozka>();
    m_slovniky = std::make_unique<QTemporaryDir>();
    ZapisSlovnikPravopisu(m_slovniky->path(), QStringLiteral("cs_CZ"),
                          {QStringLiteral("pes"), QStringLiteral("kočka"), QStringLiteral("les"),
                           QStringLiteral("žába"), QStringLiteral("sen")});
    TKontrolaPravopisu::NastavSlozkyProTesty(QStringList{m_slovniky->path()});
    m_dialogy = &TDialogySkriptovane::Nainstaluj();
    m_nazvy = &TNazvySkriptovane::Nainstaluj();
    m_sezeni = std::make_unique<TSezeni>(m_program->Relace());
    VytvorZalozku();
    QVERIFY(QTest::qWaitForWindowExposed(m_zalozka.get()));
    m_sezeni->PrepniDenik(QStringLiteral("Lunaret"));
}

void TestZalozkaPsani::cleanup()
{
    const QStringList chyby = m_dialogy->Chyby() + m_nazvy->Chyby();
    m_zalozka.reset();
    m_prostredi.reset();
    m_sezeni.reset();
    m_program.reset();
    TKontrolaPravopisu::NastavSlozkyProTesty(std::nullopt);
    THodiny::Zastav(std::nullopt);
    QVERIFY2(chyby.isEmpty(), qPrintable(Vypis(chyby)));
}

void TestZalozkaPsani::PridaniZazitkuZalozDenHned()
{
    QSignalSpy pocty(m_sezeni.get(), &TSezeni::PoctyZmeneny);
    const auto Pocty = [this] {
        return QStringList{TextPoctuDnu(m_sezeni->Index().PocetDnu()),
                           TextPoctuZaznamu(m_sezeni->Index().PocetZaznamu())};
    };
    QVERIFY(Den().startsWith("<"));

    PridejZazitek(QStringLiteral("Let nad lesem"));

    QCOMPARE(m_nazvy->Dotazy().size(), std::size_t(1));
    QVERIFY(m_nazvy->Dotazy()[0] == (TDotazNaNazev{QStringLiteral("Přidat nový zážitek"),
                                                   QStringLiteral("Název zážitku"),
                                                   QStringLiteral("Zážitek 1"),
                                                   {},
                                                   QStringLiteral("Přidat")}));
    QCOMPARE(Den(), QByteArray("[DEN]\r\nPOCET=1\r\n\r\n[Let nad lesem]\r\n\r\n"));
    QCOMPARE(Polozky(Najdi<QComboBox>(QStringLiteral("CmBoxZaznam"))), QStringList{"Let nad lesem"});
    QCOMPARE(Najdi<QGroupBox>(QStringLiteral("GrpBoxDen"))->title(),
             QStringLiteral(" Den 13.02.2010 - 1 zážitek "));
    QCOMPARE(Najdi<QCalendarWidget>(QStringLiteral("Kalendar"))->dateTextFormat(kDnes).fontWeight(),
             int(QFont::Bold));
    QVERIFY(!m_zalozka->Zmeneno());
    QVERIFY(!pocty.isEmpty());
    QCOMPARE(Pocty(), (QStringList{QStringLiteral("1 den"), QStringLiteral("1 zážitek")}));

    // The text of the new experience is where the user types next, from either text page.
    auto* obsah = Najdi<QPlainTextEdit>(QStringLiteral("MemoObsah"));
    auto* stranky = Najdi<QTabWidget>(QStringLiteral("PageZaznam"));
    QCOMPARE(m_zalozka->focusWidget(), obsah);
    stranky->setCurrentWidget(Najdi<QPlainTextEdit>(QStringLiteral("MemoPoznamky")));
    Najdi<QPlainTextEdit>(QStringLiteral("MemoPoznamky"))->setFocus();

    // The name is remembered and offered next time, with the next proposed name.
    PridejZazitek(QStringLiteral("Sen"));
    QCOMPARE(stranky->currentWidget(), obsah);
    QCOMPARE(m_zalozka->focusWidget(), obsah);
    QCOMPARE(m_nazvy->Dotazy()[1].navrh, QStringLiteral("Zážitek 2"));
    QCOMPARE(m_nazvy->Dotazy()[1].nabidka, QStringList{"Let nad lesem"});
    QCOMPARE(Najdi<QComboBox>(QStringLiteral("CmBoxZaznam"))->currentText(), QStringLiteral("Sen"));
    QCOMPARE(Najdi<QGroupBox>(QStringLiteral("GrpBoxDen"))->title(),
             QStringLiteral(" Den 13.02.2010 - 2 zážitky "));
    QCOMPARE(Pocty(), (QStringList{QStringLiteral("1 den"), QStringLiteral("2 zážitky")}));
}

void TestZalozkaPsani::OdmitnutyNazevZazitku_data()
{
    QTest::addColumn<QVariant>("nazev"); // none: cancelled
    QTest::addColumn<QString>("zprava");

    // Let exists already, so LET shows that names are compared without regard to case.
    QTest::newRow("same name in other case")
        << QVariant(QStringLiteral("LET")) << "Zážitek s tímto názvem již existuje, zadejte jiný!";
    // [DEN] is the header section of the day file, and an experience is stored as a section under
    // its own name, so the two would collide.
    QTest::newRow("DEN in any case") << QVariant(QStringLiteral("dEn")) << "Tento název nelze použít!";
    // An empty name is dropped without a message, just like a cancelled question.
    QTest::newRow("empty name") << QVariant(QString()) << "";
    QTest::newRow("cancelled") << QVariant() << "";
}

void TestZalozkaPsani::OdmitnutyNazevZazitku()
{
    QFETCH(QVariant, nazev);
    QFETCH(QString, zprava);

    PridejZazitek(QStringLiteral("Let"));
    const QByteArray pred = Den();
    // Queued for the refused names alone; an expected message that never came would be left over
    // in the script.
    if (!zprava.isEmpty())
        m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    // One answer is enough for every row: when a new name is refused, the tab does not ask again.
    // A second question would find the script empty and fail in cleanup().
    m_nazvy->Ocekavej(nazev.isValid() ? std::optional<QString>(nazev.toString()) : std::nullopt);
    Klikni(QStringLiteral("BtnNovyZaznam"));

    if (!zprava.isEmpty())
        QVERIFY(Posledni() ==
                (TZprava{QStringLiteral("Problém!"), zprava, TIkona::Chyba, TTlacitka::Ok, {}}));
    else
        QVERIFY(m_dialogy->Zpravy().empty());
    QCOMPARE(Polozky(Najdi<QComboBox>(QStringLiteral("CmBoxZaznam"))), QStringList{"Let"});
    // A refusal must leave the file as it was, byte for byte.
    QCOMPARE(Den(), pred);
}

// Texts are typed while Let is open and saved by moving to Sen. They must land in the section of
// the experience being left, although the box already points at the other one.
void TestZalozkaPsani::TextPatriZazitkuKteryOpoustime()
{
    PridejZazitek(QStringLiteral("Sen"));
    PridejZazitek(QStringLiteral("Let"));
    auto* obsah = Najdi<QPlainTextEdit>(QStringLiteral("MemoObsah"));
    auto* poznamky = Najdi<QPlainTextEdit>(QStringLiteral("MemoPoznamky"));
    auto* zaznamy = Najdi<QComboBox>(QStringLiteral("CmBoxZaznam"));
    auto* veci = Najdi<QComboBox>(QStringLiteral("CmboxVeci"));

    NapisText(obsah, QStringLiteral("Letím nad lesem\nDruhý"));
    QVERIFY(m_zalozka->Zmeneno());
    NapisText(poznamky, QStringLiteral("pozn"));
    // The box starts with nothing chosen (index -1), so one step down picks index 0, which is
    // stored as LUCIDITA=0.
    QTest::keyClick(veci, Qt::Key_Down);
    QCOMPARE(veci->currentText(), QStringLiteral("Žádná"));

    QTest::keyClick(zaznamy, Qt::Key_Up);

    QCOMPARE(zaznamy->currentText(), QStringLiteral("Sen"));
    // Lines of a text are joined by commas, and a line with spaces is put in quotes: "Letím nad
    // lesem" is quoted, Druhý is not. The bytes ED and FD are í and ý in Windows-1250. Sen gets no
    // keys because nothing was entered there.
    QCOMPARE(Den(), QByteArray("[DEN]\r\nPOCET=2\r\n\r\n[Sen]\r\n\r\n[Let]\r\nLUCIDITA=0\r\n"
                               "OBSAH=\"Let\xEDm nad lesem\",Druh\xFD\r\nPOZNAMKY=pozn\r\n\r\n"));
    QVERIFY(!m_zalozka->Zmeneno());
    QCOMPARE(obsah->toPlainText(), QString());
    // Sen has no LUCIDITA, so the choice made for Let must be cleared and not carried over.
    QCOMPARE(veci->currentIndex(), -1);

    QTest::keyClick(zaznamy, Qt::Key_Down);
    // A loaded text ends with a line break that was not typed. Filling the fields must not count
    // as an edit, which the last check of this test confirms.
    QCOMPARE(obsah->toPlainText(), QStringLiteral("Letím nad lesem\nDruhý\n"));
    QCOMPARE(poznamky->toPlainText(), QStringLiteral("pozn\n"));
    QCOMPARE(veci->currentText(), QStringLiteral("Žádná"));
    QVERIFY(!m_zalozka->Zmeneno());
}

void TestZalozkaPsani::DenZKalendareUlozPredchoziText()
{
    PridejZazitek(QStringLiteral("Sen"));
    NapisText(Najdi<QPlainTextEdit>(QStringLiteral("MemoObsah")), QStringLiteral("noc"));

    // The date is set on the calendar itself, so the save has to hang on the change of selection
    // and not on the navigation buttons.
    Najdi<QCalendarWidget>(QStringLiteral("Kalendar"))->setSelectedDate(kDnes.addDays(1));

    QCOMPARE(Den(), QByteArray("[DEN]\r\nPOCET=1\r\n\r\n[Sen]\r\nOBSAH=noc\r\n\r\n"));
    QCOMPARE(m_zalozka->Editor().AktualniDen(), kDnes.addDays(1));
    QCOMPARE(Najdi<QComboBox>(QStringLiteral("CmBoxZaznam"))->count(), 0);
    QCOMPARE(Najdi<QPlainTextEdit>(QStringLiteral("MemoObsah"))->toPlainText(), QString());
    // A day without an experience has nowhere to keep a text, so the field is locked.
    QVERIFY(!Najdi(QStringLiteral("MemoObsah"))->isEnabled());
    QCOMPARE(Najdi<QGroupBox>(QStringLiteral("GrpBoxDen"))->title(),
             QStringLiteral(" Den 14.02.2010 - 0 zážitků "));
}

void TestZalozkaPsani::SeznamyPolozek_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("pridat");
    QTest::addColumn<QString>("slovo");
    // The key under which the list is kept in the day file; bytes, because it is joined into the
    // expected file content.
    QTest::addColumn<QByteArray>("klic");

    QTest::newRow("genres") << "CmboxZanr"
                            << "BtnZanrPridat"
                            << "Žánr" << QByteArray("ZANRY");
    QTest::newRow("persons") << "CmboxOsoby"
                             << "BtnOsobaPridat"
                             << "Osoba" << QByteArray("OSOBY");
    QTest::newRow("areas") << "CmBoxOblasti"
                           << "BtnOblastPridat"
                           << "Oblast" << QByteArray("OBLASTI");
    QTest::newRow("keywords") << "CmBoxSlova"
                              << "BtnKlicovePridat"
                              << "Kl. slovo" << QByteArray("KLICOVE");
}

void TestZalozkaPsani::SeznamyPolozek()
{
    QFETCH(QString, box);
    QFETCH(QString, pridat);
    QFETCH(QString, slovo);
    QFETCH(QByteArray, klic);

    PridejZazitek(QStringLiteral("Sen"));
    auto* polozky = Najdi<TPolozkovyBox>(box);
    QVERIFY(!polozky->isEnabled());

    m_nazvy->Ocekavej(QStringLiteral("Adam"));
    Klikni(pridat);
    QVERIFY(m_nazvy->Dotazy().back() ==
            (TDotazNaNazev{QStringLiteral("Nová položka (") + slovo.toLower() + ')',
                           slovo,
                           slovo + QStringLiteral(" 1"),
                           {},
                           QStringLiteral("Nová")}));
    QCOMPARE(polozky->currentText(), QStringLiteral(" > Počet položek: 1 < "));
    QVERIFY(polozky->isEnabled());
    QVERIFY(m_zalozka->Zmeneno());

    // The same name twice gives two items; an empty name adds nothing.
    m_nazvy->Ocekavej(QStringLiteral("Adam"));
    Klikni(pridat);
    QCOMPARE(m_nazvy->Dotazy().back().navrh, slovo + QStringLiteral(" 2"));
    QCOMPARE(m_nazvy->Dotazy().back().nabidka, QStringList{"Adam"});
    m_nazvy->Ocekavej(QString());
    Klikni(pridat);
    QCOMPARE(polozky->Polozky(), (QStringList{"Adam", "Adam"}));
    QCOMPARE(polozky->currentText(), QStringLiteral(" > Počet položek: 2 < "));
    // The hint lists the items the summary only counts.
    QVERIFY2(polozky->toolTip().contains(QStringLiteral(">Adam<br>Adam<")), qPrintable(polozky->toolTip()));

    // With the summary shown Delete asks for all items.
    m_dialogy->OcekavejZpravu(TOdpoved::Ne);
    QTest::keyClick(polozky, Qt::Key_Delete);
    QVERIFY(Posledni() ==
            (TZprava{QStringLiteral("Jste si jistí?"),
                     QStringLiteral("Smazat vše z: ") + slovo +
                         QStringLiteral("?\n\nPro smazání jen jedné položky si ji nejdřiv označte."),
                     TIkona::Otazka,
                     TTlacitka::AnoNe,
                     {}}));
    QCOMPARE(polozky->count(), 2);

    // A picked item is renamed with F2 and stays shown; Delete then asks for that item only.
    QTest::keyClick(polozky, Qt::Key_Down);
    QCOMPARE(polozky->currentText(), QStringLiteral("Adam"));
    m_nazvy->Ocekavej(QStringLiteral("Eva"));
    QTest::keyClick(polozky, Qt::Key_F2);
    QVERIFY(m_nazvy->Dotazy().back() ==
            (TDotazNaNazev{QStringLiteral("Přejmenovat položku (") + slovo.toLower() + ')',
                           slovo + QStringLiteral(" - nový název"),
                           QStringLiteral("Adam"),
                           {"Adam"},
                           QStringLiteral("Přejmenovat")}));
    QCOMPARE(polozky->currentText(), QStringLiteral("Eva"));
    QCOMPARE(polozky->Polozky(), (QStringList{"Eva", "Adam"}));
    QVERIFY(polozky->toolTip().contains(QStringLiteral(">Eva<br>Adam<")));

    m_dialogy->OcekavejZpravu(TOdpoved::Ano);
    QTest::keyClick(polozky, Qt::Key_Delete);
    QCOMPARE(Posledni().text, QStringLiteral("Smazat: Eva?"));
    QCOMPARE(polozky->Polozky(), QStringList{"Adam"});
    QCOMPARE(polozky->currentText(), QStringLiteral(" > Počet položek: 1 < "));
    QVERIFY(polozky->toolTip().contains(QStringLiteral(">Adam<")));
    QVERIFY(!polozky->toolTip().contains(QStringLiteral("Eva")));

    m_zalozka->UlozDen();
    QCOMPARE(Den(), QByteArray("[DEN]\r\nPOCET=1\r\n\r\n[Sen]\r\n" + klic + "=Adam\r\n\r\n"));
}

void TestZalozkaPsani::Obrazky()
{
    QVERIFY(Najdi(QStringLiteral("BtnObrazekPridat"))->isHidden());
    QVERIFY(Najdi(QStringLiteral("BtnObrazekUpravit"))->isHidden());
    QVERIFY(!Najdi(QStringLiteral("BtnObrazekSmazat"))->isHidden());

    TZaznamObrazku obrazky;
    VytvorZalozku(&obrazky);
    m_zalozka->JdiNaDen(kDnes);
    PridejZazitek(QStringLiteral("Sen"));
    auto* box = Najdi<TPolozkovyBox>(QStringLiteral("CmboxObrazky"));
    auto* upravit = Najdi<QAbstractButton>(QStringLiteral("BtnObrazekUpravit"));
    QVERIFY(!Najdi(QStringLiteral("BtnObrazekPridat"))->isHidden());
    QVERIFY(!upravit->isHidden());
    QVERIFY(!upravit->isEnabled());

    // A new picture's name goes into the day file at once.
    m_nazvy->Ocekavej(QStringLiteral("Strom"));
    Klikni(QStringLiteral("BtnObrazekPridat"));
    QCOMPARE(m_nazvy->Dotazy().back().titulek, QStringLiteral("Nová položka (obrázek)"));
    QCOMPARE(obrazky.volani, QStringList{"Pridej 2010-02-13 Sen/Strom"});
    QCOMPARE(Den(), QByteArray("[DEN]\r\nPOCET=1\r\n\r\n[Sen]\r\nOBRAZKY=Strom\r\n\r\n"));
    QVERIFY(!m_zalozka->Zmeneno());
    QVERIFY(upravit->isEnabled());

    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    m_nazvy->Ocekavej(QStringLiteral("STROM"));
    Klikni(QStringLiteral("BtnObrazekPridat"));
    QVERIFY(Posledni() == (TZprava{QStringLiteral("Problém!"),
                                   QStringLiteral("Obrázek již existuje, zadejte jiný název!"),
                                   TIkona::Chyba,
                                   TTlacitka::Ok,
                                   {}}));

    obrazky.pridat = false; // the picture window closed with No
    m_nazvy->Ocekavej(QStringLiteral("Dům"));
    Klikni(QStringLiteral("BtnObrazekPridat"));
    QCOMPARE(obrazky.volani, (QStringList{"Pridej 2010-02-13 Sen/Strom", "Pridej 2010-02-13 Sen/Dům"}));
    QCOMPARE(box->Polozky(), QStringList{"Strom"});

    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    Klikni(QStringLiteral("BtnObrazekUpravit"));
    QVERIFY(Posledni() == (TZprava{QStringLiteral("Problém"),
                                   QStringLiteral("Musíte zvolit obrázek k úpravám!"),
                                   TIkona::Varovani,
                                   TTlacitka::Ok,
                                   {}}));
    QTest::keyClick(box, Qt::Key_Down);
    Klikni(QStringLiteral("BtnObrazekUpravit"));
    QCOMPARE(obrazky.volani.constLast(), QStringLiteral("Uprav 2010-02-13 Sen/Strom"));

    // The picture window of this test writes no file: a picture without its file cannot be renamed.
    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    m_nazvy->Ocekavej(QStringLiteral("Les"));
    QTest::keyClick(box, Qt::Key_F2);
    QVERIFY(Posledni() == (TZprava{QStringLiteral("Problém!"),
                                   QStringLiteral("Chyba při přejmenování obrázku!"),
                                   TIkona::Chyba,
                                   TTlacitka::Ok,
                                   {}}));
    QCOMPARE(box->Polozky(), QStringList{"Strom"});

    const auto soubor = [&](const QString& obrazek) {
        return CestaObrazku(m_program->Relace(), RozeberDatum(kDnes), QStringLiteral("Sen"), obrazek);
    };
    TProgramovaSlozka::Zapis(soubor(QStringLiteral("Strom")), "strom");
    m_nazvy->Ocekavej(QStringLiteral("Les"));
    QTest::keyClick(box, Qt::Key_F2);
    QCOMPARE(TProgramovaSlozka::Precti(soubor(QStringLiteral("Les"))), QByteArray("strom"));
    QCOMPARE(Den(), QByteArray("[DEN]\r\nPOCET=1\r\n\r\n[Sen]\r\nOBRAZKY=Les\r\n\r\n"));

    m_dialogy->OcekavejZpravu(TOdpoved::Ano);
    Klikni(QStringLiteral("BtnObrazekSmazat"));
    QCOMPARE(Posledni().text, QStringLiteral("Smazat: Les?"));
    QVERIFY(!QFile::exists(soubor(QStringLiteral("Les"))));
    QCOMPARE(Den(), kPrazdnySen);
    QVERIFY(!upravit->isEnabled());
    m_zalozka.reset(); // before the picture handler goes
}

// Covers the two refusals through the button, then a successful rename through F2.
void TestZalozkaPsani::PrejmenovaniZazitku()
{
    PridejZazitek(QStringLiteral("Let"));
    const QByteArray pred = Den();

    // Its own name in another case: refused, and the dialog comes back.
    m_nazvy->Ocekavej(QStringLiteral("LET"));
    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    m_nazvy->Ocekavej(QStringLiteral("den"));
    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    Klikni(QStringLiteral("BtnPrejZaznam"));

    // One question came from adding Let and two from the rename. The duplicate name brought the
    // question back, while the reserved name ended it; a further question would have made four.
    QCOMPARE(m_nazvy->Dotazy().size(), std::size_t(3));
    QVERIFY(m_nazvy->Dotazy()[1] == (TDotazNaNazev{QStringLiteral("Přejmenovat zážitek"),
                                                   QStringLiteral("Nový název"),
                                                   QStringLiteral("Let"),
                                                   {"Let"},
                                                   QStringLiteral("Přejmenovat")}));
    // The repeated question proposes the present name again and not the refused LET.
    QCOMPARE(m_nazvy->Dotazy()[2].navrh, QStringLiteral("Let"));
    QCOMPARE(m_dialogy->Zpravy()[0].text,
             QStringLiteral("Zážitek s tímto názvem již existuje, zadejte jiný!"));
    QCOMPARE(m_dialogy->Zpravy()[1].text, QStringLiteral("Tento název nelze použít!"));
    QCOMPARE(Den(), pred);
    QCOMPARE(Polozky(Najdi<QComboBox>(QStringLiteral("CmBoxZaznam"))), QStringList{"Let"});

    m_nazvy->Ocekavej(QStringLiteral("Let nad lesem"));
    QTest::keyClick(Najdi(QStringLiteral("CmBoxZaznam")), Qt::Key_F2);
    QCOMPARE(Polozky(Najdi<QComboBox>(QStringLiteral("CmBoxZaznam"))), QStringList{"Let nad lesem"});
    // The section is renamed in the file at once, with no separate save.
    QCOMPARE(Den(), QByteArray("[DEN]\r\nPOCET=1\r\n\r\n[Let nad lesem]\r\n\r\n"));
}

void TestZalozkaPsani::MazaniZazitkuADne()
{
    PridejZazitek(QStringLiteral("Sen"));
    PridejZazitek(QStringLiteral("Let"));
    auto* zaznamy = Najdi<QComboBox>(QStringLiteral("CmBoxZaznam"));

    m_dialogy->OcekavejZpravu(TOdpoved::Ne);
    Klikni(QStringLiteral("BtnSmazZaznam"));
    // Let was added last and is therefore the current experience, the one the question must name.
    QVERIFY(Posledni() == (TZprava{QStringLiteral("Jste si jistí?"),
                                   QStringLiteral("Smazat zážitek: Let?"),
                                   TIkona::Otazka,
                                   TTlacitka::AnoNe,
                                   {}}));
    QCOMPARE(zaznamy->count(), 2);

    m_dialogy->OcekavejZpravu(TOdpoved::Ano);
    // The Delete key in the box takes the same path as the button: it asks first and writes the
    // file after Ano.
    QTest::keyClick(zaznamy, Qt::Key_Delete);
    QCOMPARE(Polozky(zaznamy), QStringList{"Sen"});
    QCOMPARE(Den(), kPrazdnySen);

    m_dialogy->OcekavejZpravu(TOdpoved::Ne);
    Klikni(QStringLiteral("BtnSmazDen"));
    QVERIFY(Posledni() == (TZprava{QStringLiteral("Jste si jistí?"),
                                   QStringLiteral("Určitě smazat celý den?"),
                                   TIkona::Otazka,
                                   TTlacitka::AnoNe,
                                   {}}));
    QCOMPARE(Den(), kPrazdnySen);

    m_dialogy->OcekavejZpravu(TOdpoved::Ano);
    Klikni(QStringLiteral("BtnSmazDen"));
    // Deleting the day removes its file; it does not leave an empty one behind. The bold mark, the
    // list and the button follow from that.
    QVERIFY(!QFile::exists(CestaDne(m_program->Relace(), RozeberDatum(kDnes))));
    QCOMPARE(zaznamy->count(), 0);
    QCOMPARE(Najdi<QCalendarWidget>(QStringLiteral("Kalendar"))->dateTextFormat(kDnes).fontWeight(),
             int(QFont::Normal));
    QVERIFY(!Najdi(QStringLiteral("BtnSmazDen"))->isEnabled());
    QCOMPARE(Najdi<QGroupBox>(QStringLiteral("GrpBoxDen"))->title(),
             QStringLiteral(" Den 13.02.2010 - 0 zážitků "));
}

void TestZalozkaPsani::NavigaceKalendare_data()
{
    QTest::addColumn<QDate>("od");
    QTest::addColumn<QString>("tlacitko");
    QTest::addColumn<QDate>("cil");

    // The 5th and the 20th of January are written and the 10th is not, so starting from the 10th
    // shows that the search works from a day that is not in the index.
    const QDate paty(2010, 1, 5), desaty(2010, 1, 10), dvacaty(2010, 1, 20);
    QTest::newRow("previous from an unwritten day") << desaty << "BtnKalPredchozi" << paty;
    QTest::newRow("next from an unwritten day") << desaty << "BtnKalDalsi" << dvacaty;
    QTest::newRow("first") << dvacaty << "BtnKalPrvni" << paty;
    QTest::newRow("last") << paty << "BtnKalPosledni" << dvacaty;
    // Today has no file in this test: this button goes by the clock and not by the written days.
    QTest::newRow("today") << paty << "BtnKalDnes" << kDnes;
    // At either end the step leads nowhere and the day has to stay as it is.
    QTest::newRow("no next after the last") << dvacaty << "BtnKalDalsi" << dvacaty;
    QTest::newRow("no previous before the first") << paty << "BtnKalPredchozi" << paty;
}

void TestZalozkaPsani::NavigaceKalendare()
{
    QFETCH(QDate, od);
    QFETCH(QString, tlacitko);
    QFETCH(QDate, cil);

    for (const QDate den : {QDate(2010, 1, 5), QDate(2010, 1, 20)})
        TProgramovaSlozka::Zapis(CestaDne(m_program->Relace(), RozeberDatum(den)), kPrazdnySen);
    // The files were written behind the session's back, so it has to search the folder again
    // before the buttons can find them.
    m_sezeni->ProhledejDny();
    m_zalozka->JdiNaDen(od);
    auto* kalendar = Najdi<QCalendarWidget>(QStringLiteral("Kalendar"));
    // Confirms the start, because in the rows that stay in place a failed jump could pass for a
    // correct result.
    QCOMPARE(kalendar->selectedDate(), od);

    Klikni(tlacitko);

    QCOMPARE(kalendar->selectedDate(), cil);
    QCOMPARE(m_zalozka->Editor().AktualniDen(), cil);
    // Today is the one target without a file, so its list is empty; the other targets hold Sen.
    QCOMPARE(Polozky(Najdi<QComboBox>(QStringLiteral("CmBoxZaznam"))),
             cil == kDnes ? QStringList() : QStringList{"Sen"});
    QCOMPARE(kalendar->dateTextFormat(QDate(2010, 1, 5)).fontWeight(), int(QFont::Bold));
    QCOMPARE(kalendar->dateTextFormat(QDate(2010, 1, 10)).fontWeight(), int(QFont::Normal));
}

// A day begun inside the tab must enter the index in date order without a new search: ProhledejDny
// is called before the day is added and not after.
void TestZalozkaPsani::NovyDrivejsiDenJeHnedPrvni()
{
    TProgramovaSlozka::Zapis(CestaDne(m_program->Relace(), RozeberDatum(QDate(2010, 1, 20))), kPrazdnySen);
    m_sezeni->ProhledejDny();
    m_zalozka->JdiNaDen(QDate(2010, 1, 1));
    PridejZazitek(QStringLiteral("Sen"));
    m_zalozka->JdiNaDen(QDate(2010, 1, 20));

    Klikni(QStringLiteral("BtnKalPrvni"));

    QCOMPARE(m_zalozka->Editor().AktualniDen(), QDate(2010, 1, 1));
    // The new day stands ahead of the one found on disk, so it was sorted in and not appended.
    QCOMPARE(m_zalozka->Index().ZapsaneDny(), (QStringList{"2010-01-01", "2010-01-20"}));
}

void TestZalozkaPsani::FazeMesiceAzPoOtevreniDne()
{
    TSezeni sezeni(m_program->Relace());
    TProstrediZalozky prostredi{sezeni, m_instalace, m_navigace};
    TZalozkaPsani nova(prostredi);
    auto* faze = nova.findChild<QLabel*>(QStringLiteral("lblfaze"));
    QCOMPARE(faze->text(), QStringLiteral("-"));
    QCOMPARE(faze->toolTip(), QStringLiteral("Výpočet má přesnost +-2 dny"));
    QCOMPARE(nova.findChild<QLabel*>(QStringLiteral("Label21"))->text(), QStringLiteral("Měsíc:"));

    QCOMPARE(Najdi<QLabel>(QStringLiteral("lblfaze"))->text(), QStringLiteral("15%"));
}

void TestZalozkaPsani::UlozitProJistotu()
{
    QSignalSpy povoleno(m_zalozka.get(), &TZalozkaPsani::UlozeniPovoleno);
    PridejZazitek(QStringLiteral("Sen"));
    QCOMPARE(povoleno.constLast().constFirst().toBool(), true);
    // Nothing changed: nothing is written (the removed file does not come back).
    QFile::remove(CestaDne(m_program->Relace(), RozeberDatum(kDnes)));

    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    // The message appears whether or not there is something to save. Removing the file beforehand
    // makes a needless write visible, since the file would be back.
    m_zalozka->UlozProJistotu();
    QVERIFY(Posledni() ==
            (TZprava{QStringLiteral("Lunaret - Info!"),
                     QStringLiteral("Btw toto nemusíte používat, zážitky se ukládají automaticky!\n"
                                    "(při přidání nového, přepnutí dne, vypnutí programu...)"),
                     TIkona::Informace,
                     TTlacitka::Ok,
                     {}}));
    QVERIFY(!QFile::exists(CestaDne(m_program->Relace(), RozeberDatum(kDnes))));

    NapisText(Najdi(QStringLiteral("MemoObsah")), QStringLiteral("text"));
    QVERIFY(m_zalozka->Zmeneno());
    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    m_zalozka->UlozProJistotu();
    // After a real edit the same call writes the day and clears the changed state.
    QCOMPARE(Den(), QByteArray("[DEN]\r\nPOCET=1\r\n\r\n[Sen]\r\nOBSAH=text\r\n\r\n"));
    QVERIFY(!m_zalozka->Zmeneno());
}

void TestZalozkaPsani::PovoleniANapovedy_data()
{
    QTest::addColumn<QString>("nazev");
    QTest::addColumn<bool>("predtim");
    // State after one experience is added. Controls that need something more, such as a picture,
    // an item or a web id, are expected to stay locked.
    QTest::addColumn<bool>("potom"); // with one experience open
    QTest::addColumn<QString>("napoveda");

    QTest::newRow("new experience") << "BtnNovyZaznam" << true << true << "Přidat nový zážitek";
    QTest::newRow("delete experience") << "BtnSmazZaznam" << false << true << "Smazat zvolený zážitek";
    QTest::newRow("rename experience") << "BtnPrejZaznam" << false << true << "Přejmenovat zvolený zážitek";
    QTest::newRow("delete day") << "BtnSmazDen" << false << true << "Smazat celý den";
    QTest::newRow("add genre") << "BtnZanrPridat" << false << true << "Přidat žánr";
    QTest::newRow("delete keyword") << "BtnKlicoveSmazat" << false << true << "Smazat vybrané slovo";
    QTest::newRow("delete picture") << "BtnObrazekSmazat" << false << true << "Smazat vybraný obrázek";
    QTest::newRow("edit picture without pictures")
        << "BtnObrazekUpravit" << false << false << "Upravit zvolený obrázek";
    QTest::newRow("category") << "CmboxVeci" << false << true << "";
    QTest::newRow("empty item box") << "CmboxOsoby" << false << false << "";
    QTest::newRow("text") << "MemoObsah" << false << true << "";
    QTest::newRow("notes") << "MemoPoznamky" << false << true << "";
    QTest::newRow("web upload") << "MDUlozit" << false << true << "";
    QTest::newRow("open on the web without a web id") << "MDOtevrit" << false << false << "";
}

void TestZalozkaPsani::PovoleniANapovedy()
{
    QFETCH(QString, nazev);
    QFETCH(bool, predtim);
    QFETCH(bool, potom);
    QFETCH(QString, napoveda);

    QWidget* widget = Najdi(nazev);
    QCOMPARE(widget->isEnabled(), predtim);
    // A locked control must carry no hint, so the expected text is tied to the enabled state and
    // is empty whenever that is false.
    QCOMPARE(widget->toolTip(), predtim ? napoveda : QString());
    QSignalSpy povoleno(m_zalozka.get(), &TZalozkaPsani::UlozeniPovoleno);

    PridejZazitek(QStringLiteral("Sen"));

    QCOMPARE(widget->isEnabled(), potom);
    QCOMPARE(widget->toolTip(), potom ? napoveda : QString());
    QCOMPARE(povoleno.constLast().constFirst().toBool(), true);
}

void TestZalozkaPsani::JinyTypDeniku()
{
    // A copy, so that pointing it at the other diary's folder leaves the program's own settings
    // alone.
    TRelace relace = m_program->Relace();
    relace.slozkaDeniku = QStringLiteral("azarun/");
    TProgramovaSlozka::Zapis(CestaDne(relace, RozeberDatum(kDnes)),
                             "[DEN]\r\nPOCET=1\r\n\r\n[Astr\xE1l]\r\nLUCIDITA=5\r\n\r\n");

    // The day file is already in place, so switching has to load it. The calendar must show today
    // afterwards.
    m_sezeni->PrepniDenik(QStringLiteral("Astrální deník"));

    auto* veci = Najdi<QComboBox>(QStringLiteral("CmboxVeci"));
    QCOMPARE(Polozky(veci),
             (QStringList{"Nic", "Lehký trans", "Hluboký trans", "Vibrace", "Částečné opuštění",
                          "Úplné opuštění", "Násilné opuštění", "Ostatní"}));
    // LUCIDITA is an index into the list above counted from 0: 5 gives "Úplné opuštění". The same
    // number means something else in a diary with another list.
    QCOMPARE(veci->currentText(), QStringLiteral("Úplné opuštění"));
    const QStringList popisky = {"Výsledek:", "Použité metody:", "Výstupové jevy:", "Oblasti:", "Entity:"};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(Najdi<QLabel>(QStringLiteral("Lbl%1").arg(i))->text(), popisky[i]);
    // The controls are shared between diary types and just relabelled: the box for persons holds
    // "Výstupové jevy" here, and its label must still lead to it.
    QCOMPARE(Najdi<QLabel>(QStringLiteral("Lbl2"))->buddy(), Najdi(QStringLiteral("CmboxOsoby")));
    QCOMPARE(Polozky(Najdi<QComboBox>(QStringLiteral("CmBoxZaznam"))), QStringList{"Astrál"});
    QCOMPARE(Najdi<QCalendarWidget>(QStringLiteral("Kalendar"))->selectedDate(), kDnes);

    // Favourites belong to the type.
    m_nazvy->Ocekavej(QStringLiteral("Projekce"));
    Klikni(QStringLiteral("BtnOsobaPridat"));
    QCOMPARE(m_nazvy->Dotazy().back().titulek, QStringLiteral("Nová položka (výstupový jev)"));
    const TIniSoubor nastaveni(CestaNastaveni(relace.slozkaProfilu));
    // The section starts with A here and with S for Lunaret, which keeps the two sets of
    // favourites apart in one ini file. The first name stored goes to slot 1.
    QCOMPARE(nastaveni.CtiText(QStringLiteral("AOblíbené - Výstupový jev"), QStringLiteral("Oblíbené1")),
             QStringLiteral("Projekce"));
}

void TestZalozkaPsani::NeulozitelnyTextZustane()
{
    const TRelace& relace = m_program->Relace();
    PridejZazitek(QStringLiteral("Sen"));
    auto* obsah = Najdi<QPlainTextEdit>(QStringLiteral("MemoObsah"));
    NapisText(obsah, QStringLiteral("Důležitý sen"));
    // A file where the diary folder belongs: the folder cannot be created again.
    QDir(relace.CestaDeniku()).removeRecursively();
    // Same name as the folder but without the slash: while a file has this name, no folder can be
    // created there.
    TProgramovaSlozka::Zapis(relace.slozkaProfilu + QStringLiteral("szarun"), "x");

    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    // Leaving the day saves first. When that fails, one message is shown and the tab keeps the
    // text, the changed state and the date.
    Klikni(QStringLiteral("BtnKalDalsi"));

    QVERIFY(Posledni() == (TZprava{QStringLiteral("Chyba"),
                                   QStringLiteral("Nelze vytvořit složka: ") + relace.slozkaProfilu +
                                       QStringLiteral("szarun/"),
                                   TIkona::Chyba,
                                   TTlacitka::Ok,
                                   {}}));
    // No line break at the end, so this is still the typed text and not one loaded again.
    QCOMPARE(obsah->toPlainText(), QStringLiteral("Důležitý sen"));
    QVERIFY(m_zalozka->Zmeneno());
    QCOMPARE(Najdi<QCalendarWidget>(QStringLiteral("Kalendar"))->selectedDate(), kDnes);

    QFile::remove(relace.slozkaProfilu + QStringLiteral("szarun"));
    // With the obstacle gone, the next navigation saves the kept text and creates the folder
    // again, even though the target is the day already open.
    Klikni(QStringLiteral("BtnKalDnes"));
    QCOMPARE(Den(), QByteArray("[DEN]\r\nPOCET=1\r\n\r\n[Sen]\r\nOBSAH=\"D\xF9le\x9Eit\xFD sen\"\r\n\r\n"));
    // The added line break shows that the day was loaded from the file after the save.
    QCOMPARE(obsah->toPlainText(), QStringLiteral("Důležitý sen\n"));
}

void TestZalozkaPsani::VejdeSeDoHlavnihoOkna()
{
    TFrmHlavni hlavni(m_program->Relace(), {});
    hlavni.show();
    // The layout hands out sizes when the window is shown, so the tab's width and height mean
    // something after this point.
    QVERIFY(QTest::qWaitForWindowExposed(&hlavni));
    TZalozkaPsani* zalozka = hlavni.ZalozkaPsani();
    QVERIFY(zalozka);

    QCOMPARE(hlavni.size(), QSize(560, 540));
    // The smallest size the tab's layout can manage. If it were larger than the room the main
    // window leaves, controls would be cut off; the failure text gives both sizes.
    const QSize potreba = zalozka->minimumSizeHint();
    QVERIFY2(potreba.width() <= zalozka->width() && potreba.height() <= zalozka->height(),
             qPrintable(QStringLiteral("needs %1x%2, has %3x%4")
                            .arg(potreba.width())
                            .arg(potreba.height())
                            .arg(zalozka->width())
                            .arg(zalozka->height())));
}

void TestZalozkaPsani::PravopisPodtrhaANabizi()
{
    PridejZazitek(QStringLiteral("Sen"));
    auto* obsah = Najdi<QPlainTextEdit>(QStringLiteral("MemoObsah"));
    NapisText(obsah, QStringLiteral("Pes kocka Vesnor\nles 2010 ČSSR"));
    // The dictionary is read in the background; the box follows when it is there.
    QTRY_COMPARE(Podtrzena(obsah), (QStringList{"kocka", "Vesnor"}));

    // Suggestions lead the menu, then the two commands, then the box's own commands.
    const auto nabidka = NabidkaNad(obsah, QStringLiteral("kocka"));
    const QStringList texty = TextyAkci(nabidka.get());
    QCOMPARE(texty.first(), QStringLiteral("kočka"));
    const qsizetype pridat = texty.indexOf(QStringLiteral("Přidat do slovníku"));
    QVERIFY(pridat > 0);
    QCOMPARE(texty.mid(pridat, 3), (QStringList{"Přidat do slovníku", "Ignorovat", "|"}));
    QVERIFY(texty.size() > pridat + 3);

    m_zalozka->UlozDen();
    QVERIFY(!m_zalozka->Zmeneno());
    Akce(nabidka.get(), QStringLiteral("kočka"))->trigger();
    QCOMPARE(obsah->toPlainText(), QStringLiteral("Pes kočka Vesnor\nles 2010 ČSSR"));
    QVERIFY(m_zalozka->Zmeneno());
    QCOMPARE(Podtrzena(obsah), QStringList{"Vesnor"});

    // A known word gets only the box's own commands.
    const QStringList znameho = TextyAkci(NabidkaNad(obsah, QStringLiteral("les")).get());
    QVERIFY(!znameho.contains(QStringLiteral("Přidat do slovníku")));
    QVERIFY(!znameho.isEmpty());
}

void TestZalozkaPsani::PravopisOsobniSlovnikAIgnorovani()
{
    PridejZazitek(QStringLiteral("Sen"));
    auto* obsah = Najdi<QPlainTextEdit>(QStringLiteral("MemoObsah"));
    auto* poznamky = Najdi<QPlainTextEdit>(QStringLiteral("MemoPoznamky"));
    NapisText(obsah, QStringLiteral("Vesnor a Lunaret"));
    NapisText(poznamky, QStringLiteral("Lunaret a Vesnor"));
    QTRY_COMPARE(Podtrzena(obsah), (QStringList{"Vesnor", "a", "Lunaret"}));

    Akce(NabidkaNad(obsah, QStringLiteral("Vesnor")).get(), QStringLiteral("Přidat do slovníku"))->trigger();
    QCOMPARE(TProgramovaSlozka::Precti(TKontrolaPravopisu::CestaSlovniku(m_program->Relace().slozkaProfilu)),
             QByteArray("Vesnor\r\n"));
    Akce(NabidkaNad(poznamky, QStringLiteral("Lunaret")).get(), QStringLiteral("Ignorovat"))->trigger();
    // Both boxes follow at once.
    QCOMPARE(Podtrzena(obsah), QStringList{"a"});
    QCOMPARE(Podtrzena(poznamky), QStringList{"a"});
    QVERIFY(!QFile::exists(m_program->Relace().slozkaProfilu + QStringLiteral("pravopis.ini")));
}

void TestZalozkaPsani::PravopisVypnuty()
{
    PridejZazitek(QStringLiteral("Sen"));
    auto* obsah = Najdi<QPlainTextEdit>(QStringLiteral("MemoObsah"));
    NapisText(obsah, QStringLiteral("kocka"));
    QTRY_COMPARE(Podtrzena(obsah), QStringList{"kocka"});

    m_zalozka->Pravopis().Zapni(false);
    QCOMPARE(Podtrzena(obsah), QStringList{});
    QVERIFY(
        !TextyAkci(NabidkaNad(obsah, QStringLiteral("kocka")).get()).contains(QStringLiteral("Ignorovat")));

    // The choice belongs to the profile: a new tab starts with it off.
    VytvorZalozku();
    QVERIFY(!m_zalozka->Pravopis().Zapnuta());
    m_zalozka->Pravopis().Zapni(true);
    m_zalozka->JdiNaDen(kDnes);
    NapisText(Najdi<QPlainTextEdit>(QStringLiteral("MemoObsah")), QStringLiteral("kocka"));
    QTRY_COMPARE(Podtrzena(Najdi<QPlainTextEdit>(QStringLiteral("MemoObsah"))), QStringList{"kocka"});
}

VESNOR_UI_TEST_MAIN(TestZalozkaPsani)
#include "tst_zalozkapsani.moc"
