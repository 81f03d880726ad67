#include "DialogySkriptovane.h"
#include "DomovTestu.h"
#include "NazvySkriptovane.h"
#include "PojmenovaniPoli.h"
#include "ProgramovaSlozka.h"
#include "PsaniTextu.h"
#include "storage/DenniSoubor.h"
#include "storage/Hodiny.h"
#include "storage/IniSoubor.h"
#include "TestAplikace.h"
#include "ui/app/JedinaInstance.h"
#include "ui/main/UnitHeslo.h"
#include "ui/main/UnitHlavni.h"
#include "ui/writing/ZalozkaPsani.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

// The main window over a fresh profile "Jana" of its own program folder.
class TestHlavni : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls init before and cleanup after each test function, and again for each data row,
    // so no test sees files left by another.
    void init();
    void cleanup();

    void StrankyVPoradiSPopiskySkrytaNastaveni();
    void StavovyRadekMaPetPaneluSeSirkami();
    void OknoMaVelikostMinimumATitulek();
    void MenuMaPolozkySeZkratkami_data();
    void MenuMaPolozkySeZkratkami();
    void PrvniSpusteniZapiseStatistikuASvatek();
    void TypDenikuUrcujeZalozkyAZaskrtnuti();
    void NeznamyTypOtevreSnovyDenik();
    void KonecBezUlozeniNezapiseNic();
    void KonecSUlozenimZapiseNastaveniZalohuAPozici();
    void OpusteniNastaveniJeUlozi();
    void ZmenaUzivateleVypnePrihlaseniARestartuje();
    void ZustatPriNeulozenemZrusiRestart();
    void SmazaniUzivateleSmazeProfilBezUlozeni();
    void DruheSpusteniVyvolaOknoPresHeslo();
    void StavUlozeniPoStartu();
    void ZapsanyZazitekPrezijeZavreniAOtevreni();
    void ZalohaAObnovaVratiSmazanyDen();
    void PoleMajiJmenaSvychPopisku();
    void SkryteZalozkyNezabirajiMisto();

private:
    // Looks the action up by object name and gives null when there is none;
    // MenuMaPolozkySeZkratkami checks that for the names in its table.
    static QAction* Akce(const TFrmHlavni& hlavni, const QString& nazev)
    {
        return hlavni.findChild<QAction*>(nazev);
    }
    // Raw bytes of the profile's settings file, so that a comparison notices a change in encoding
    // or line ends as well as in values.
    QByteArray Nastaveni() const
    {
        return TProgramovaSlozka::Precti(CestaNastaveni(m_slozka->Relace().slozkaProfilu));
    }

    std::unique_ptr<TProgramovaSlozka> m_slozka;
    TDialogySkriptovane* m_dialogy = nullptr;
    TNazvySkriptovane* m_nazvy = nullptr;
};

void TestHlavni::init()
{
    m_slozka = std::make_unique<TProgramovaSlozka>();
    m_dialogy = &TDialogySkriptovane::Nainstaluj();
    m_nazvy = &TNazvySkriptovane::Nainstaluj();
    // The date decides several expected texts: 24 December gives the name day of Adam a Eva, the
    // start time 24.12.2010 18:30:00 and the day that new records are filed under.
    THodiny::Zastav(QDateTime(QDate(2010, 12, 24), QTime(18, 30)));
}

void TestHlavni::cleanup()
{
    // Errors noted by the scripted layers surface here, because a dialog is answered deep inside a
    // triggered action, where the test body cannot return.
    QVERIFY2(m_dialogy->Chyby().isEmpty(), qPrintable(m_dialogy->Chyby().join(QLatin1Char('\n'))));
    QVERIFY2(m_nazvy->Chyby().isEmpty(), qPrintable(m_nazvy->Chyby().join(QLatin1Char('\n'))));
    // The clock is set through a static call, so the fixed time would otherwise outlive the test.
    THodiny::Zastav(std::nullopt);
    m_slozka.reset();
}

void TestHlavni::StrankyVPoradiSPopiskySkrytaNastaveni()
{
    TFrmHlavni hlavni(m_slozka->Relace(), {});
    auto* page = hlavni.findChild<QTabWidget*>(QStringLiteral("PageHlavni"));
    QVERIFY(page);

    // Order, object names and titles are compared literally, including the space that ends titles
    // such as "Psaní " but not "Čtení".
    const QList<std::pair<QString, QString>> stranky = {
        {QStringLiteral("TabPsani"), QStringLiteral("Psaní ")},
        {QStringLiteral("TabCteni"), QStringLiteral("Čtení")},
        {QStringLiteral("TabVyhledavani"), QStringLiteral("Hledání ")},
        {QStringLiteral("TabStatistiky"), QStringLiteral("Statistika ")},
        {QStringLiteral("TabGrafy"), QStringLiteral("Grafy ")},
        {QStringLiteral("TabSnar"), QStringLiteral("Snář ")},
        {QStringLiteral("TabExport"), QStringLiteral("Export ")},
        {QStringLiteral("TabNastaveni"), QStringLiteral("Nastavení")},
    };
    QCOMPARE(page->count(), stranky.size());
    for (int i = 0; i < stranky.size(); ++i) {
        QCOMPARE(page->widget(i)->objectName(), stranky[i].first);
        QCOMPARE(page->widget(i)->windowTitle(), stranky[i].second);
        // A hidden tab carries no text while its page keeps the title: for TabNastaveni the page
        // says "Nastavení" and tabText is empty.
        QCOMPARE(page->tabText(i), page->isTabVisible(i) ? stranky[i].second : QString());
        QCOMPARE(page->isTabVisible(i), stranky[i].first != QLatin1String("TabNastaveni"));
    }
    QCOMPARE(page->currentWidget()->objectName(), QStringLiteral("TabPsani"));
}

void TestHlavni::StavovyRadekMaPetPaneluSeSirkami()
{
    TFrmHlavni hlavni(m_slozka->Relace(), {});
    // The layout gives the panels their real widths once the window has been shown.
    hlavni.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hlavni));

    auto* statbar = hlavni.findChild<QStatusBar*>(QStringLiteral("Statbar"));
    QVERIFY(statbar);
    // Pixel widths in panel order. The last panel fills the rest of the bar, so its right edge is
    // compared instead of its width.
    const int sirky[] = {95, 80, 100, 65, 100};
    QLabel* predchozi = nullptr;
    for (int i = 0; i < TFrmHlavni::kPocetPanelu; ++i) {
        auto* panel = statbar->findChild<QLabel*>(QStringLiteral("StatbarPanel%1").arg(i));
        QVERIFY(panel);
        if (i < TFrmHlavni::kPocetPanelu - 1)
            QCOMPARE(panel->width(), sirky[i]);
        else
            QCOMPARE(panel->geometry().right(), statbar->contentsRect().right());
        QCOMPARE(panel->alignment(), Qt::AlignCenter);
        // QRect::right() is the last pixel inside, so touching panels pass: one 95 wide starting
        // at 0 ends at 94, and the next may start at 95.
        if (predchozi)
            QVERIFY(predchozi->geometry().right() < panel->geometry().left());
        predchozi = panel;
    }
}

void TestHlavni::OknoMaVelikostMinimumATitulek()
{
    TFrmHlavni hlavni(m_slozka->Relace(), {});
    hlavni.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hlavni));

    QCOMPARE(hlavni.size(), QSize(560, 540));
    QCOMPARE(hlavni.minimumSize(), QSize(560, 540));
    QVERIFY(!(hlavni.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(hlavni.windowFlags() & Qt::WindowMinimizeButtonHint);
    // The frame, title bar included, is centred on the area the desktop leaves free, so the window
    // has to be on screen before this can be measured.
    QCOMPARE(hlavni.frameGeometry().center(), hlavni.screen()->availableGeometry().center());
}

void TestHlavni::MenuMaPolozkySeZkratkami_data()
{
    QTest::addColumn<QString>("nazev");
    QTest::addColumn<QString>("popisek");
    QTest::addColumn<QString>("zkratka");

    QTest::newRow("uložit") << "Uloitprojistotu1"
                            << "Uložit (pro jistotu)"
                            << "Ctrl+S";
    QTest::newRow("záloha") << "Provstzlohu1"
                            << "Provést zálohu"
                            << "Ctrl+B";
    QTest::newRow("obnova") << "Obnovitzezlohy1"
                            << "Obnovit ze zálohy"
                            << "Ctrl+N";
    QTest::newRow("smazat uživatele") << "Smazatuivatele1"
                                      << "Smazat uživatele"
                                      << "Ctrl+E";
    QTest::newRow("změnit uživatele") << "Zmnituivatele1"
                                      << "Změnit uživatele"
                                      << "Ctrl+R";
    QTest::newRow("minimalizovat") << "Minimalizovat1"
                                   << "Minimalizovat"
                                   << "Ctrl+H";
    QTest::newRow("konec bez uložení") << "Konecbezuloen1"
                                       << "Konec (bez uložení)"
                                       << "";
    QTest::newRow("konec s uložením") << "Konecsuloenm1"
                                      << "Konec (s uložením)"
                                      << "Ctrl+F10";
    QTest::newRow("nastavení") << "Monosti1"
                               << "Nastavení"
                               << "Ctrl+O";
    QTest::newRow("astrální") << "mnAstralni"
                              << "Astrální deník"
                              << "Ctrl+1";
    QTest::newRow("běžný") << "mnBezny"
                           << "Běžný deník"
                           << "Ctrl+2";
    QTest::newRow("magický") << "mnMagicky"
                             << "Magický deník"
                             << "Ctrl+3";
    QTest::newRow("lunaret") << "mnLunaret"
                             << "Lunaret"
                             << "Ctrl+4";
    QTest::newRow("historie") << "Historie1"
                              << "Historie změn"
                              << "";
    QTest::newRow("o programu") << "Oprogramu1"
                                << "O programu"
                                << "Ctrl+I";
    QTest::newRow("žánry") << "Pevststartypnrnanov1"
                           << "Převést starý typ žánrů na nový"
                           << "";
    QTest::newRow("prázdné") << "Odmazatzesouborprzdnpoloky1"
                             << "Odmazat ze souborů prázdné položky"
                             << "";
}

void TestHlavni::MenuMaPolozkySeZkratkami()
{
    QFETCH(QString, nazev);
    QFETCH(QString, popisek);
    QFETCH(QString, zkratka);

    TFrmHlavni hlavni(m_slozka->Relace(), {});
    QAction* akce = Akce(hlavni, nazev);
    QVERIFY(akce);
    QCOMPARE(akce->text(), popisek);
    QCOMPARE(akce->shortcut(), QKeySequence(zkratka));

    QStringList menu;
    for (QAction* polozka : hlavni.menuBar()->actions())
        menu << polozka->text();
    QCOMPARE(menu, QStringList({"Soubor", "Možnosti", "Typ deníku", "Nápověda", "--Dočasné pomůcky--"}));
}

void TestHlavni::PrvniSpusteniZapiseStatistikuASvatek()
{
    // Constructing the window is already a start: the counter and the first start time are written
    // without show().
    TFrmHlavni hlavni(m_slozka->Relace(), {});

    QCOMPARE(hlavni.findChild<QLabel*>(QStringLiteral("LblStatSpusteniX"))->text(), QStringLiteral("1x"));
    QCOMPARE(hlavni.findChild<QLabel*>(QStringLiteral("LblStatPosledniX"))->text(),
             QStringLiteral("24.12.2010 18:30:00"));
    // Opened after the window was built, so it reads what the start has written. The fallback 0
    // differs from the expected 1, so a missing key fails.
    const TIniSoubor ini(CestaNastaveni(m_slozka->Relace().slozkaProfilu));
    QCOMPARE(ini.CtiCislo(QStringLiteral("Profil"), QStringLiteral("Spusteni"), 0), 1);
    QCOMPARE(ini.CtiText(QStringLiteral("Profil"), QStringLiteral("Prvnistart")),
             QStringLiteral("24.12.2010 18:30:00"));

    QCOMPARE(hlavni.TextPanelu(0), QStringLiteral("Lunaret"));
    QCOMPARE(hlavni.TextPanelu(4), QStringLiteral("Dnes má svátek: Adam a Eva"));
    QCOMPARE(hlavni.TextPanelu(1), QStringLiteral("0 dnů"));
}

void TestHlavni::TypDenikuUrcujeZalozkyAZaskrtnuti()
{
    TFrmHlavni hlavni(m_slozka->Relace(), {});
    auto* page = hlavni.findChild<QTabWidget*>(QStringLiteral("PageHlavni"));
    const auto viditelne = [page] {
        QStringList nazvy;
        for (int i = 0; i < page->count(); ++i)
            if (page->isTabVisible(i))
                nazvy << page->widget(i)->objectName();
        return nazvy;
    };
    QCOMPARE(viditelne(), QStringList({"TabPsani", "TabCteni", "TabVyhledavani", "TabStatistiky", "TabGrafy",
                                       "TabSnar", "TabExport"}));

    Akce(hlavni, QStringLiteral("mnAstralni"))->trigger();
    QCOMPARE(viditelne(), QStringList({"TabPsani", "TabCteni", "TabStatistiky", "TabExport"}));
    QVERIFY(Akce(hlavni, QStringLiteral("mnAstralni"))->isChecked());
    QVERIFY(!Akce(hlavni, QStringLiteral("mnLunaret"))->isChecked());
    QCOMPARE(hlavni.Relace().slozkaDeniku, QStringLiteral("azarun/"));
    QCOMPARE(hlavni.TextPanelu(0), QStringLiteral("Astrální deník"));
    QCOMPARE(hlavni.findChild<QLabel*>(QStringLiteral("Lbl0"))->text(), QStringLiteral("Výsledek:"));

    for (const char* typ : {"mnBezny", "mnMagicky"}) {
        Akce(hlavni, QString::fromLatin1(typ))->trigger();
        QCOMPARE(viditelne(), QStringList({"TabPsani", "TabCteni", "TabStatistiky", "TabExport"}));
    }
    Akce(hlavni, QStringLiteral("mnLunaret"))->trigger();
    QCOMPARE(viditelne().size(), 7);
    QCOMPARE(hlavni.Relace().slozkaDeniku, QStringLiteral("szarun/"));
}

void TestHlavni::NeznamyTypOtevreSnovyDenik()
{
    TRelace relace = m_slozka->Relace();
    relace.aktivniDenik = QStringLiteral("Neznámý deník");
    TFrmHlavni hlavni(relace, {});
    QVERIFY(Akce(hlavni, QStringLiteral("mnLunaret"))->isChecked());
    QCOMPARE(hlavni.Relace().aktivniDenik, QStringLiteral("Lunaret"));
    QCOMPARE(hlavni.TextPanelu(0), QStringLiteral("Lunaret"));
}

void TestHlavni::KonecBezUlozeniNezapiseNic()
{
    QByteArray poStartu;
    {
        TFrmHlavni hlavni(m_slozka->Relace(), {});
        hlavni.show();
        // The baseline is taken after construction, because the start itself already writes the
        // counter and times.
        poStartu = Nastaveni();
        // The settings page stays open with a changed box. Leaving that page normally saves it, as
        // OpusteniNastaveniJeUlozi shows, so this proves that quitting without saving does not
        // take that path.
        Akce(hlavni, QStringLiteral("Monosti1"))->trigger();
        hlavni.findChild<QCheckBox*>(QStringLiteral("chkpozice"))->setChecked(true);
        Akce(hlavni, QStringLiteral("Konecbezuloen1"))->trigger();
        QVERIFY(!hlavni.isVisible());
        QVERIFY(!hlavni.PozadovanRestart());
    }
    // Read after the window is destroyed, so a write made while closing or destroying it would
    // show up too.
    QCOMPARE(Nastaveni(), poStartu);
    QVERIFY(!QDir(m_slozka->Relace().slozkaProfilu + QStringLiteral("zalohy")).exists());
}

void TestHlavni::KonecSUlozenimZapiseNastaveniZalohuAPozici()
{
    {
        TFrmHlavni hlavni(m_slozka->Relace(), {});
        hlavni.show();
        QVERIFY(QTest::qWaitForWindowExposed(&hlavni));
        Akce(hlavni, QStringLiteral("Monosti1"))->trigger();
        hlavni.findChild<QCheckBox*>(QStringLiteral("chkpozice"))->setChecked(true);
        Akce(hlavni, QStringLiteral("Konecsuloenm1"))->trigger();
        QVERIFY(!hlavni.PozadovanRestart());
    }
    const TIniSoubor ini(CestaNastaveni(m_slozka->Relace().slozkaProfilu));
    // The first backup gets number 1, and the same number ends the names of the four archives
    // below, such as szaloha1.sdz. The fallback -1 cannot be mistaken for it.
    QCOMPARE(ini.CtiCislo(QStringLiteral("Nastavení"), QStringLiteral("ZálohaČíslo"), -1), 1);
    QCOMPARE(ini.CtiLogickou(QStringLiteral("Nastavení"), QStringLiteral("Pozice"), false), true);
    QCOMPARE(ini.CtiCislo(QStringLiteral("Nastavení"), QStringLiteral("PoziceW"), 0), 560);
    for (const char* archiv : {"azaloha1.sdz", "bzaloha1.sdz", "mzaloha1.sdz", "szaloha1.sdz"})
        QVERIFY(QFile::exists(m_slozka->Relace().slozkaProfilu + QStringLiteral("zalohy/") +
                              QLatin1String(archiv)));

    // The next start reads what this one wrote.
    TFrmHlavni dalsi(m_slozka->Relace(), {});
    QCOMPARE(dalsi.findChild<QLabel*>(QStringLiteral("LblStatSpusteniX"))->text(), QStringLiteral("2x"));
    QVERIFY(dalsi.findChild<QCheckBox*>(QStringLiteral("chkpozice"))->isChecked());
}

void TestHlavni::OpusteniNastaveniJeUlozi()
{
    TFrmHlavni hlavni(m_slozka->Relace(), {});
    auto* page = hlavni.findChild<QTabWidget*>(QStringLiteral("PageHlavni"));
    Akce(hlavni, QStringLiteral("Monosti1"))->trigger();
    QCOMPARE(page->currentWidget()->objectName(), QStringLiteral("TabNastaveni"));
    hlavni.findChild<QCheckBox*>(QStringLiteral("ChkZalohovat"))->setChecked(false);
    // Unticking the box alone writes nothing. The file keeps á as the single byte E1, so the
    // literal uses an escape; the l that follows is no hex digit, so the escape ends there.
    QVERIFY(!Nastaveni().contains("Z\xe1lohovat=0"));

    // Going to another page is what triggers the save.
    page->setCurrentIndex(0);
    QVERIFY(Nastaveni().contains("Z\xe1lohovat=0"));
}

void TestHlavni::ZmenaUzivateleVypnePrihlaseniARestartuje()
{
    // Written before the window exists, with both flags on, so that the test can tell the one that
    // must change from the one that must stay.
    TProgramovaSlozka::Zapis(CestaPosledni(m_slozka->Relace().slozkaProgramu),
                             "[]\r\nprihlasit=1\r\nposledni=Jana\r\nspustit=1\r\n");
    TFrmHlavni hlavni(m_slozka->Relace(), {});
    hlavni.show();
    Akce(hlavni, QStringLiteral("Zmnituivatele1"))->trigger();
    QVERIFY(hlavni.PozadovanRestart());
    QVERIFY(!hlavni.isVisible());
    const QByteArray posledni = TProgramovaSlozka::Precti(CestaPosledni(m_slozka->Relace().slozkaProgramu));
    QVERIFY2(posledni.contains("prihlasit=0"), posledni.constData());
    // The change touches prihlasit and leaves spustit at its old value.
    QVERIFY(posledni.contains("spustit=1"));
}

// The user chose to stay because the open experience could not be saved: no restart waits
// for the next close.
void TestHlavni::ZustatPriNeulozenemZrusiRestart()
{
    TFrmHlavni hlavni(m_slozka->Relace(), {});
    hlavni.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hlavni));
    m_nazvy->Ocekavej(QStringLiteral("Sen"));
    QTest::mouseClick(hlavni.findChild<QToolButton*>(QStringLiteral("BtnNovyZaznam")), Qt::LeftButton);
    NapisText(hlavni.findChild<QPlainTextEdit*>(QStringLiteral("MemoObsah")), QStringLiteral("Sněhulák ☃"));

    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    m_dialogy->OcekavejZpravu(TOdpoved::Ne);
    Akce(hlavni, QStringLiteral("Zmnituivatele1"))->trigger();
    QCOMPARE(m_dialogy->Zpravy().back(),
             (TZprava{QStringLiteral("Problém!"),
                      QStringLiteral("Otevřený zážitek se nepodařilo uložit.\n\nUkončit program i tak?"),
                      TIkona::Otazka,
                      TTlacitka::AnoNe,
                      {}}));
    QVERIFY(hlavni.isVisible());
    QVERIFY(!hlavni.PozadovanRestart());
}

void TestHlavni::SmazaniUzivateleSmazeProfilBezUlozeni()
{
    const TDomovTestu domov;
    TFrmHlavni hlavni(m_slozka->Relace(), {});
    hlavni.show();
    m_dialogy->OcekavejZpravu(TOdpoved::Ne);
    Akce(hlavni, QStringLiteral("Smazatuivatele1"))->trigger();
    QVERIFY(QDir(m_slozka->Relace().slozkaProfilu).exists());
    QVERIFY(hlavni.isVisible());

    m_dialogy->OcekavejZpravu(TOdpoved::Ano);
    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    Akce(hlavni, QStringLiteral("Smazatuivatele1"))->trigger();
    const std::vector<TZprava> zpravy = m_dialogy->Zpravy();
    QCOMPARE(zpravy.back().text, QStringLiteral("Úspěšně smazán uživatel: \"Jana\"!"));
    QCOMPARE(zpravy.back().ikona, TIkona::Informace);
    QCOMPARE(zpravy[1].text,
             QStringLiteral("Přejete si smazat profil a veškeré zážitky uživatele \"Jana\"?"));
    QCOMPARE(zpravy[1].tlacitka, TTlacitka::AnoNeVychoziNe); // Enter keeps the diary
    QVERIFY(hlavni.PozadovanRestart());
    QVERIFY(!hlavni.isVisible());
    // Closing saved nothing, so the profile did not come back; it waits in the trash.
    QVERIFY(!QDir(m_slozka->Relace().slozkaProfilu).exists());
    QVERIFY(QFileInfo::exists(domov.VKosi(QStringLiteral("Jana/zarun.ini"))));
}

void TestHlavni::DruheSpusteniVyvolaOknoPresHeslo()
{
    TProgramovaSlozka slozka(QStringLiteral("Eva"), QStringLiteral("tajné"));
    slozka.Relace().aktivniDenik = QStringLiteral("Lunaret");
    TProgramovaSlozka::Zapis(CestaNastaveni(slozka.Relace().slozkaProfilu),
                             "[Nastaven\xed]\r\nSystrayMin=1\r\nSystrayHeslo=1\r\n\r\n");
    TFrmHlavni hlavni(slozka.Relace(), {});
    hlavni.show();
    auto* stranky = hlavni.findChild<QTabWidget*>(QStringLiteral("PageHlavni"));
    QVERIFY(stranky);

    // The running program, as main() connects it.
    QTemporaryDir zamky;
    const QString nazev = QStringLiteral("VesnorTest-%1").arg(QCoreApplication::applicationPid());
    TJedinaInstance bezici(nazev, zamky.path());
    QVERIFY(bezici.Ziskej());
    connect(&bezici, &TJedinaInstance::PozadavekZobrazit, &hlavni, &TFrmHlavni::ZobrazNaPopredi);

    // Away into the tray (no tray here: minimised), the diary hidden behind the lock.
    hlavni.showMinimized();
    QTRY_VERIFY(stranky->isHidden());

    int vyzev = 0;
    m_dialogy->OcekavejOkno([&](QDialog& okno) {
        ++vyzev;
        if (!qobject_cast<TFrmHeslo*>(&okno))
            return int(QDialog::Rejected);
        NapisText(okno.findChild<QLineEdit*>(QStringLiteral("EdHeslo")), QStringLiteral("tajné"));
        okno.findChild<QPushButton*>(QStringLiteral("BtnSpustit"))->click();
        return okno.result();
    });
    // A second start ends at once and brings the first one back through the password prompt.
    TJedinaInstance druhy(nazev, zamky.path());
    QVERIFY(!druhy.Ziskej());
    QTRY_COMPARE(vyzev, 1);
    QTRY_VERIFY(!hlavni.isMinimized());
    QVERIFY(hlavni.isVisible());
    QVERIFY(stranky->isVisible());
}

void TestHlavni::StavUlozeniPoStartu()
{
    TFrmHlavni hlavni(m_slozka->Relace(), {});
    QCOMPARE(hlavni.TextPanelu(3), QStringLiteral("Uloženo"));
}

// The whole road of one experience: written in the window, saved at close, there at the next start.
void TestHlavni::ZapsanyZazitekPrezijeZavreniAOtevreni()
{
    {
        TFrmHlavni hlavni(m_slozka->Relace(), {});
        hlavni.show();
        QVERIFY(QTest::qWaitForWindowExposed(&hlavni));
        m_nazvy->Ocekavej(QStringLiteral("Let nad mořem"));
        QTest::mouseClick(hlavni.findChild<QToolButton*>(QStringLiteral("BtnNovyZaznam")), Qt::LeftButton);
        NapisText(hlavni.findChild<QPlainTextEdit*>(QStringLiteral("MemoObsah")),
                  QStringLiteral("Letěl jsem nad vodou."));
        QCOMPARE(hlavni.TextPanelu(3), QStringLiteral("Změněno")); // at once, no timer to wait for
        Akce(hlavni, QStringLiteral("Konecsuloenm1"))->trigger();
    }
    const TDatumDne den = RozeberDatum(QDate(2010, 12, 24));
    QCOMPARE(NactiDen(m_slozka->Relace(), den), QStringList({"Let nad mořem"}));
    QCOMPARE(NactiZaznam(m_slozka->Relace(), den, QStringLiteral("Let nad mořem")).obsah,
             QStringList({"Letěl jsem nad vodou."}));

    TFrmHlavni dalsi(m_slozka->Relace(), {});
    dalsi.show();
    QCOMPARE(dalsi.findChild<QComboBox*>(QStringLiteral("CmBoxZaznam"))->currentText(),
             QStringLiteral("Let nad mořem"));
    QCOMPARE(dalsi.findChild<QPlainTextEdit*>(QStringLiteral("MemoObsah"))->toPlainText(),
             QStringLiteral("Letěl jsem nad vodou.\n"));
    QCOMPARE(dalsi.TextPanelu(1), QStringLiteral("1 den"));
    QCOMPARE(dalsi.TextPanelu(3), QStringLiteral("Uloženo"));
}

void TestHlavni::ZalohaAObnovaVratiSmazanyDen()
{
    const TDatumDne den = RozeberDatum(QDate(2010, 12, 24));
    TZaznam zaznam;
    zaznam.nazev = QStringLiteral("Sen o lese");
    zaznam.osoby = QStringList({"Babička"});
    // Put on disk before the window is built, so the window finds the day at its start.
    UlozZaznam(m_slozka->Relace(), den, zaznam, 1);
    const QByteArray puvodni = TProgramovaSlozka::Precti(CestaDne(m_slozka->Relace(), den));

    TFrmHlavni hlavni(m_slozka->Relace(), {});
    hlavni.show();
    m_dialogy->OcekavejZpravu(TOdpoved::Ano);
    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    Akce(hlavni, QStringLiteral("Provstzlohu1"))->trigger();
    QCOMPARE(m_dialogy->Zpravy().back().titulek, QStringLiteral("Zálohování dokončeno"));

    m_dialogy->OcekavejZpravu(TOdpoved::Ano);
    QTest::mouseClick(hlavni.findChild<QToolButton*>(QStringLiteral("BtnSmazDen")), Qt::LeftButton);
    // Deleting the day removes its file, not just its contents, and the record list empties with
    // it.
    QVERIFY(!QFile::exists(CestaDne(m_slozka->Relace(), den)));
    QCOMPARE(hlavni.findChild<QComboBox*>(QStringLiteral("CmBoxZaznam"))->count(), 0);

    // The script follows the restore step by step: a question accepted, the archive picked, a
    // question declined, then the report. Another order would give a dialog an answer meant for a
    // different one.
    m_dialogy->OcekavejZpravu(TOdpoved::Ano);
    m_dialogy->OcekavejOtevreni(m_slozka->Relace().slozkaProfilu + QStringLiteral("zalohy/szaloha1.sdz"));
    m_dialogy->OcekavejZpravu(TOdpoved::Ne);
    // The days are shown again before the success is reported.
    m_dialogy->OcekavejZpravu(TOdpoved::Ok, [&] {
        // Runs while the success message is open, inside trigger() below, so the captured
        // references are still valid. A failed QCOMPARE leaves the lambda and not the test.
        QCOMPARE(hlavni.findChild<QComboBox*>(QStringLiteral("CmBoxZaznam"))->currentText(),
                 QStringLiteral("Sen o lese"));
    });
    Akce(hlavni, QStringLiteral("Obnovitzezlohy1"))->trigger();
    QCOMPARE(m_dialogy->Zpravy().back().text, QStringLiteral("Záloha obnovena úspěšně!"));

    // The restored file is identical, byte for byte, to the one that was deleted.
    QCOMPARE(TProgramovaSlozka::Precti(CestaDne(m_slozka->Relace(), den)), puvodni);
    QCOMPARE(hlavni.findChild<QComboBox*>(QStringLiteral("CmBoxZaznam"))->currentText(),
             QStringLiteral("Sen o lese"));
    QCOMPARE(hlavni.TextPanelu(1), QStringLiteral("1 den"));
}

void TestHlavni::PoleMajiJmenaSvychPopisku()
{
    // Every tab, the settings page and the hidden ones included.
    TFrmHlavni hlavni(m_slozka->Relace(), {});
    hlavni.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hlavni));
    QStringList chyby = ChybyPojmenovaniPoli(&hlavni);
    chyby.removeDuplicates();
    QVERIFY2(chyby.isEmpty(), qPrintable(chyby.join(QLatin1Char('\n'))));
}

void TestHlavni::SkryteZalozkyNezabirajiMisto()
{
    TFrmHlavni hlavni(m_slozka->Relace(), {});
    hlavni.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hlavni));
    auto* page = hlavni.findChild<QTabWidget*>(QStringLiteral("PageHlavni"));
    for (const char* typ : {"mnAstralni", "mnBezny", "mnMagicky", "mnLunaret"}) {
        Akce(hlavni, QLatin1String(typ))->trigger();
        QApplication::processEvents();
        // The visible tabs stand side by side from the left edge, the hidden ones have no width,
        // and all of them fit the bar of the default window.
        int konec = 0;
        for (int i = 0; i < page->count(); ++i) {
            const QRect obdelnik = page->tabBar()->tabRect(i);
            if (!page->isTabVisible(i)) {
                QVERIFY2(obdelnik.width() == 0, typ);
                continue;
            }
            QCOMPARE(obdelnik.left(), konec);
            konec = obdelnik.right() + 1;
        }
        QVERIFY2(konec <= page->tabBar()->width(), typ);
    }
}

VESNOR_UI_TEST_MAIN(TestHlavni)
#include "tst_hlavni.moc"
