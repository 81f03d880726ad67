#include "ui/main/UnitHlavni.h"

#include "shell/Nastaveni.h"
#include "shell/Prihlaseni.h"
#include "shell/StatistikaSpusteni.h"
#include "storage/Hodiny.h"
#include "storage/IniSoubor.h"
#include "ui/backup/PrikazyUdrzby.h"
#include "ui/backup/PrikazyZalohy.h"
#include "ui/common/Dialogy.h"
#include "ui/common/DlouhaPrace.h"
#include "ui/common/ProvedPrikaz.h"
#include "ui/common/ZpravaHlaseni.h"
#include "ui/dictionary/ZalozkaSnar.h"
#include "ui/import/PrikazImportu.h"
#include "ui/main/Lista.h"
#include "ui/main/TabulkaZalozek.h"
#include "ui/main/UnitHistorie.h"
#include "ui/main/UnitOProgramu.h"
#include "ui/reading/ZalozkaCteni.h"
#include "ui/settings/StrankaNastaveni.h"
#include "ui/web/Online.h"
#include "ui/writing/Obrazky.h"
#include "ui/writing/ZalozkaPsani.h"
#include "writing/InfoDne.h"
#include "writing/KontrolaPravopisu.h"
#include "writing/ZarunTyp.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScopeGuard>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

namespace {

constexpr int kSirka = 560;
constexpr int kVyska = 540;
constexpr std::array<int, TFrmHlavni::kPocetPanelu> kSirkyPanelu = {95, 80, 100, 65, 100};
// The objectName of each diary type's menu item, by the type's number.
constexpr std::array<const char*, 4> kPolozkyTypu = {"mnAstralni", "mnBezny", "mnMagicky", "mnLunaret"};

enum Panel { kPanelTyp = 0, kPanelDny = 1, kPanelZaznamy = 2, kPanelUlozeni = 3, kPanelSvatek = 4 };

} // namespace

TFrmHlavni::TFrmHlavni(TRelace relace, TNastaveniInstalace instalace, QWidget* rodic)
    : QMainWindow(rodic, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                             Qt::WindowCloseButtonHint),
      m_sezeni(std::move(relace)),
      m_instalace(std::move(instalace)), m_prostredi{m_sezeni, m_instalace, *this}
{
    setObjectName(QStringLiteral("FrmHlavni"));
    setWindowTitle(QStringLiteral("Vesnor"));
    setMinimumSize(kSirka, kVyska);
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(kSirka, kVyska),
                                    screen()->availableGeometry()));

    VytvorMenu();
    VytvorStranky();
    VytvorStavovyRadek();

    m_lista = new TLista(
        this, [this] { UlozOtevrenyZazitek(); },
        [this](bool zobrazit) {
            m_pageHlavni->setVisible(zobrazit);
            if (!zobrazit)
                m_sezeni.OznamZamceni();
        },
        [this] { return m_sezeni.Relace().heslo; });
    connect(m_lista, &TLista::KonecBezUlozeni, this, &TFrmHlavni::KonecBezUlozeniClick);
    connect(m_lista, &TLista::KonecSUlozenim, this, &TFrmHlavni::KonecSUlozenimClick);

    NactiNastaveni();

    NastavPanel(kPanelSvatek, TextSvatku(THodiny::Dnes()));
    connect(&m_sezeni, &TSezeni::DenikPrepnut, this, &TFrmHlavni::NaDenikPrepnut);
    ZvolZarun({});
    NaZmenuOznacenou(m_psani->Zmeneno());

    m_online = new TOnline({this, *m_psani, m_sezeni, m_instalace, *this, m_prostredi.nastaveni});
    connect(m_psani, &TZalozkaPsani::UlozitNaWeb, m_online, &TOnline::MDUlozitClick);
    connect(m_psani, &TZalozkaPsani::OtevritNaWebu, m_online, &TOnline::MDOtevritClick);
    connect(m_psani, &TZalozkaPsani::SmazatWebInfo, m_online, &TOnline::MDSmazInfoClick);
}

// Defined here because m_obrazky is a unique_ptr to a type that the header only declares; deleting
// it needs the full type, which is known in this file.
TFrmHlavni::~TFrmHlavni() = default;

void TFrmHlavni::VytvorStranky()
{
    m_obrazky = std::make_unique<TObsluhaObrazkuOkno>();
    m_prostredi.obrazky = m_obrazky.get();
    // The settings page is made after the tabs before it; until then they see the defaults.
    m_prostredi.nastaveni = [this] { return m_nastaveni ? m_nastaveni->Hodnoty() : TNastaveni{}; };
    m_pageHlavni = new QTabWidget(this);
    m_pageHlavni->setObjectName(QStringLiteral("PageHlavni"));
    m_pageHlavni->setUsesScrollButtons(false);
    m_pageHlavni->setElideMode(Qt::ElideRight);
    for (const TRadekZalozky& radek : TabulkaZalozek()) {
        QWidget* widget = radek.vytvor(m_prostredi, m_pageHlavni);
        widget->setObjectName(radek.nazevObjektu);
        widget->setWindowTitle(radek.popisek);
        m_zalozky[radek.id] = widget;
        // The settings page is reached through the menu only. Its hidden tab gets no caption,
        // because the tab bar still paints a scrap of the caption of a hidden current tab.
        const bool nastaveni = radek.id == TZalozka::Nastaveni;
        const int index = m_pageHlavni->addTab(widget, nastaveni ? QString() : radek.popisek);
        if (nastaveni)
            m_pageHlavni->setTabVisible(index, false);
    }
    m_psani = qobject_cast<TZalozkaPsani*>(m_zalozky.at(TZalozka::Psani));
    m_cteni = qobject_cast<TZalozkaCteni*>(m_zalozky.at(TZalozka::Cteni));
    m_snar = qobject_cast<TZalozkaSnar*>(m_zalozky.at(TZalozka::Snar));
    m_nastaveni = qobject_cast<TStrankaNastaveni*>(m_zalozky.at(TZalozka::Nastaveni));
    connect(m_psani, &TZalozkaPsani::UlozeniPovoleno, m_ulozitProJistotu, &QAction::setEnabled);
    connect(m_pageHlavni, &QTabWidget::currentChanged, this, [this] {
        if (!m_zmenaStrankyZKodu)
            PageHlavniChange();
    });

    connect(&m_sezeni, &TSezeni::PoctyZmeneny, this, &TFrmHlavni::NaPoctyZmeneny);
    connect(m_psani, &TZalozkaPsani::ZmenaOznacena, this, &TFrmHlavni::NaZmenuOznacenou);

    connect(m_nastaveni, &TStrankaNastaveni::VzdyNavrchuZmeneno, this,
            [this](bool vzdy) { PouzijVzdyNavrchu(this, vzdy); });
    connect(m_nastaveni, &TStrankaNastaveni::PruhlednostZmenena, this,
            [this](int pruhlednost) { PouzijPruhlednost(this, pruhlednost); });
    m_nastaveni->NactiPravopis(m_psani->Pravopis().ZapnutaUzivatelem(), m_psani->Pravopis().Duvod());
    connect(m_nastaveni, &TStrankaNastaveni::PravopisZmenen, this, [this](bool zapnuto) {
        if (!ProvedPrikaz(this, [this, zapnuto] { m_psani->Pravopis().Zapni(zapnuto); }))
            m_nastaveni->NactiPravopis(m_psani->Pravopis().ZapnutaUzivatelem(), m_psani->Pravopis().Duvod());
    });
    connect(m_nastaveni, &TStrankaNastaveni::SystrayZmeneno, this, [this] {
        const TNastaveni n = m_nastaveni->Hodnoty();
        m_lista->Nastav(n.systrayVzdy, n.systrayMin, n.systrayHeslo);
    });

    // Shown in place of the pages while a diary loads.
    m_lblZmenaZarunu = new QLabel(QStringLiteral("Probíhá změna deníku, čekejte..."), this);
    m_lblZmenaZarunu->setObjectName(QStringLiteral("LblZmenaZarunu"));
    m_lblZmenaZarunu->setAlignment(Qt::AlignCenter);
    QFont pismo = m_lblZmenaZarunu->font();
    pismo.setPointSize(16);
    pismo.setBold(true);
    m_lblZmenaZarunu->setFont(pismo);

    m_stred = new QStackedWidget(this);
    m_stred->addWidget(m_pageHlavni);
    m_stred->addWidget(m_lblZmenaZarunu);
    setCentralWidget(m_stred);
}

void TFrmHlavni::VytvorStavovyRadek()
{
    auto* statbar = new QStatusBar(this);
    statbar->setObjectName(QStringLiteral("Statbar"));
    statbar->setSizeGripEnabled(false);
    for (int i = 0; i < kPocetPanelu; ++i) {
        auto* panel = new QLabel(statbar);
        panel->setObjectName(QStringLiteral("StatbarPanel%1").arg(i));
        panel->setAlignment(Qt::AlignCenter);
        // The last panel reaches to the window's edge, so the name day is read whole.
        const bool posledni = i == kPocetPanelu - 1;
        // The first four panels keep their exact width. The last one takes 100 as its minimum and,
        // with stretch 1, all the remaining space.
        if (posledni)
            panel->setMinimumWidth(kSirkyPanelu[i]);
        else
            panel->setFixedWidth(kSirkyPanelu[i]);
        statbar->addWidget(panel, posledni ? 1 : 0);
        m_panely[i] = panel;
    }
    setStatusBar(statbar);
}

// The variant for pages, which know a menu only by its TMenu value. A menu that VytvorMenu has not
// entered in m_menu makes at() throw.
QAction* TFrmHlavni::PridejPrikaz(TMenu menu, const QString& nazevObjektu, const QString& popisek,
                                  const QKeySequence& zkratka, std::function<void()> obsluha)
{
    QAction* akce = m_menu.at(menu)->addAction(popisek);
    akce->setObjectName(nazevObjektu);
    akce->setShortcut(zkratka);
    // The handler is moved into the connection, which keeps it for as long as the action exists.
    connect(akce, &QAction::triggered, this,
            [this, obsluha = std::move(obsluha)] { ProvedPrikaz(this, obsluha); });
    return akce;
}

QWidget* TFrmHlavni::Zalozka(TZalozka zalozka) const
{
    // Searches with find, because operator[] would insert an empty entry for an unknown id and
    // cannot be used in a const method.
    const auto nalezena = m_zalozky.find(zalozka);
    return nalezena == m_zalozky.end() ? nullptr : nalezena->second;
}

void TFrmHlavni::UkazZalozku(TZalozka zalozka)
{
    // A switch from code is no tab change of the user's: whoever switches saves what it needs
    // (opening a day saves the open experience itself), and a failed save would show twice.
    if (QWidget* widget = Zalozka(zalozka)) {
        m_zmenaStrankyZKodu = true;
        m_pageHlavni->setCurrentWidget(widget);
        m_zmenaStrankyZKodu = false;
    }
}

bool TFrmHlavni::ZalozkaViditelna(TZalozka zalozka) const
{
    return ::ZalozkaViditelna(zalozka, m_sezeni.Typ());
}

void TFrmHlavni::OtevriKUprave(const QDate& den, const QString& zazitek)
{
    UkazZalozku(TZalozka::Psani);
    if (zazitek.isEmpty())
        m_psani->JdiNaDen(den);
    else
        m_psani->OtevriZazitek(den, zazitek);
}

void TFrmHlavni::OtevriKeCteni(const QDate& den, const QString& zazitek, const TZvyrazneni& zvyrazni)
{
    UkazZalozku(TZalozka::Cteni);
    m_cteni->OtevriZazitek(den, zazitek);
    m_cteni->Zvyrazni(zvyrazni);
}

void TFrmHlavni::HledejVeSnari(const QString& vzor, bool pridat)
{
    m_snar->HledejZNabidky(vzor, pridat);
}

void TFrmHlavni::UlozOtevrenyZazitek()
{
    m_psani->UlozDen();
}

void TFrmHlavni::VytvorMenu()
{
    QMenu* soubor = menuBar()->addMenu(QStringLiteral("Soubor"));
    soubor->setObjectName(QStringLiteral("Soubor1"));
    m_menu[TMenu::Soubor] = soubor;
    m_ulozitProJistotu = PridejPrikaz(
        TMenu::Soubor, QStringLiteral("Uloitprojistotu1"), QStringLiteral("Uložit (pro jistotu)"),
        QKeySequence(QStringLiteral("Ctrl+S")), [this] { UlozitProJistotuClick(); });
    PridejPrikaz(TMenu::Soubor, QStringLiteral("Provstzlohu1"), QStringLiteral("Provést zálohu"),
                 QKeySequence(QStringLiteral("Ctrl+B")), [this] { ProvstzlohuClick(); });
    PridejPrikaz(TMenu::Soubor, QStringLiteral("Obnovitzezlohy1"), QStringLiteral("Obnovit ze zálohy"),
                 QKeySequence(QStringLiteral("Ctrl+N")), [this] { ObnovitzezlohyClick(); });
    PridejImportCizichDeniku(this, m_sezeni, *this);
    soubor->addSeparator();
    PridejPrikaz(TMenu::Soubor, QStringLiteral("Smazatuivatele1"), QStringLiteral("Smazat uživatele"),
                 QKeySequence(QStringLiteral("Ctrl+E")), [this] { SmazatUzivateleClick(); });
    PridejPrikaz(TMenu::Soubor, QStringLiteral("Zmnituivatele1"), QStringLiteral("Změnit uživatele"),
                 QKeySequence(QStringLiteral("Ctrl+R")), [this] { ZmenitUzivateleClick(); });
    soubor->addSeparator();
    PridejPrikaz(TMenu::Soubor, QStringLiteral("Minimalizovat1"), QStringLiteral("Minimalizovat"),
                 QKeySequence(QStringLiteral("Ctrl+H")), [this] { MinimalizovatClick(); });
    PridejPrikaz(TMenu::Soubor, QStringLiteral("Konecbezuloen1"), QStringLiteral("Konec (bez uložení)"), {},
                 [this] { KonecBezUlozeniClick(); });
    PridejPrikaz(TMenu::Soubor, QStringLiteral("Konecsuloenm1"), QStringLiteral("Konec (s uložením)"),
                 QKeySequence(QStringLiteral("Ctrl+F10")), [this] { KonecSUlozenimClick(); });

    QMenu* moznosti = menuBar()->addMenu(QStringLiteral("Možnosti"));
    moznosti->setObjectName(QStringLiteral("Monosti"));
    m_menu[TMenu::Moznosti] = moznosti;
    PridejPrikaz(TMenu::Moznosti, QStringLiteral("Monosti1"), QStringLiteral("Nastavení"),
                 QKeySequence(QStringLiteral("Ctrl+O")), [this] { NastaveniClick(); });

    QMenu* typ = menuBar()->addMenu(QStringLiteral("Typ deníku"));
    typ->setObjectName(QStringLiteral("Typdeniku1"));
    m_menu[TMenu::TypDeniku] = typ;
    m_typyDeniku = new QActionGroup(this);
    m_typyDeniku->setExclusive(true);
    for (const TZarunTyp& zarun : ZarunTypy()) {
        // The group checks the item before the click is handled; ZvolZarun needs the old state,
        // and the check marks follow the active diary whether the switch went through or not.
        QAction* akce = PridejPrikaz(
            TMenu::TypDeniku, QString::fromLatin1(kPolozkyTypu.at(size_t(zarun.cislo))), zarun.nazev,
            QKeySequence(QStringLiteral("Ctrl+%1").arg(zarun.cislo + 1)), [this, nazev = zarun.nazev] {
                const auto oznac = qScopeGuard([this] { OznacAktivniTyp(); });
                ZvolZarun(nazev);
            });
        akce->setCheckable(true);
        m_typyDeniku->addAction(akce);
    }

    QMenu* napoveda = menuBar()->addMenu(QStringLiteral("Nápověda"));
    napoveda->setObjectName(QStringLiteral("Npovda1"));
    m_menu[TMenu::Napoveda] = napoveda;
    PridejPrikaz(TMenu::Napoveda, QStringLiteral("Historie1"), QStringLiteral("Historie změn"), {},
                 [this] { OtevriHistorii(this); });
    PridejPrikaz(TMenu::Napoveda, QStringLiteral("Oprogramu1"), QStringLiteral("O programu"),
                 QKeySequence(QStringLiteral("Ctrl+I")), [this] { OProgramuClick(); });

    QMenu* pomucky = menuBar()->addMenu(QStringLiteral("--Dočasné pomůcky--"));
    pomucky->setObjectName(QStringLiteral("Doasnpomcky1"));
    m_menu[TMenu::Pomucky] = pomucky;
    PridejPrikaz(TMenu::Pomucky, QStringLiteral("Pevststartypnrnanov1"),
                 QStringLiteral("Převést starý typ žánrů na nový"), {}, [this] { PrevedZanryClick(); });
    PridejPrikaz(TMenu::Pomucky, QStringLiteral("Odmazatzesouborprzdnpoloky1"),
                 QStringLiteral("Odmazat ze souborů prázdné položky"), {}, [this] { OdmazPrazdneClick(); });
}

// The creation steps that read the profile's settings: start statistics, backup number,
// the settings page, the window state. The file is written back once, at the end.
void TFrmHlavni::NactiNastaveni()
{
    TIniSoubor ini(CestaNastaveni(m_sezeni.Relace().slozkaProfilu));
    m_sezeni.NastavSpusteni(ZapocitejSpusteni(ini, THodiny::Ted()));
    m_cisloZalohy = TNastaveni::NactiCisloZalohy(ini);

    const TNastaveni nastaveni = TNastaveni::Nacti(ini, m_sezeni.Relace());
    m_nastaveni->Nacti(nastaveni, !m_sezeni.Relace().heslo.isEmpty());
    PouzijVzdyNavrchu(this, nastaveni.vzdyNavrchu);
    PouzijPruhlednost(this, m_nastaveni->Hodnoty().pruhlednost);
    if (nastaveni.pozice) {
        QList<QRect> obrazovky;
        for (const QScreen* obrazovka : QGuiApplication::screens())
            obrazovky.append(obrazovka->availableGeometry());
        setGeometry(UmistiOkno(nastaveni.poziceOkna, obrazovky));
    }

    ProvedPrikaz(this, [&] { ini.Uloz(); });
    m_lista->Nastav(nastaveni.systrayVzdy, nastaveni.systrayMin, nastaveni.systrayHeslo);
}

void TFrmHlavni::NastavPanel(int panel, const QString& text)
{
    // at() checks the index, so a panel number outside 0 to 4 throws instead of writing past the
    // array.
    m_panely.at(panel)->setText(text);
}

QString TFrmHlavni::TextPanelu(int panel) const
{
    return m_panely.at(panel)->text();
}

void TFrmHlavni::ZobrazNaPopredi()
{
    m_lista->Obnov();
}

void TFrmHlavni::ZvolZarun(const QString& novy)
{
    QString nazev = m_sezeni.Relace().aktivniDenik;
    if (!novy.isEmpty()) {
        // A failed save stops the switch.
        UlozOtevrenyZazitek();
        if (novy == nazev)
            return;
        nazev = novy;
    }
    m_stred->setCurrentWidget(m_lblZmenaZarunu);
    m_lblZmenaZarunu->repaint();
    if (novy.isEmpty()) {
        // At the start the window is not shown yet: nothing to keep live.
        m_sezeni.PrepniDenik(nazev);
    } else {
        // The folder is read on a worker; the session changes only once its index is whole.
        const QString slozka = m_sezeni.Relace().slozkaProfilu + TypPodleNazvu(nazev).slozka;
        TIndexDnu index;
        ProvedDlouhouPraci(this,
                           {QStringLiteral("Přepnutí deníku"), QStringLiteral("Načítám zapsané dny…"), false},
                           [&](TPrubehPrace&) { index.ProhledejDny(slozka); });
        m_sezeni.PrepniDenik(nazev, std::move(index));
    }
    m_stred->setCurrentWidget(m_pageHlavni);
}

// Shows the tabs of the new diary type.
void TFrmHlavni::NaDenikPrepnut()
{
    const TZarunTyp& typ = m_sezeni.Typ();
    OznacAktivniTyp();
    NastavPanel(kPanelTyp, typ.nazev);
    m_zmenaStrankyZKodu = true;
    for (const auto& [id, widget] : m_zalozky)
        m_pageHlavni->setTabVisible(m_pageHlavni->indexOf(widget), ::ZalozkaViditelna(id, typ));
    // The tab bar keeps the place of a tab hidden after others were shown until it lays its tabs
    // out anew; setting the icon size, even the same one, makes it do so.
    m_pageHlavni->tabBar()->setIconSize(m_pageHlavni->tabBar()->iconSize());
    m_zmenaStrankyZKodu = false;
}

void TFrmHlavni::NaPoctyZmeneny()
{
    const TIndexDnu& index = m_sezeni.Index();
    NastavPanel(kPanelDny, TextPoctuDnu(index.PocetDnu()));
    NastavPanel(kPanelZaznamy, TextPoctuZaznamu(index.PocetZaznamu()));
}

void TFrmHlavni::OznacAktivniTyp()
{
    const TZarunTyp& typ = m_sezeni.Typ();
    for (QAction* akce : m_typyDeniku->actions())
        akce->setChecked(akce->objectName() == QLatin1String(kPolozkyTypu.at(size_t(typ.cislo))));
}

void TFrmHlavni::PageHlavniChange()
{
    const bool ulozeno = ProvedPrikaz(this, [this] {
        if (m_nastaveniOtevreno) {
            m_nastaveniOtevreno = false;
            UlozNastaveni();
        }
        UlozOtevrenyZazitek();
    });
    if (auto* zalozka = qobject_cast<TZalozkaOkna*>(m_pageHlavni->currentWidget()); ulozeno && zalozka)
        ProvedPrikaz(this, [zalozka] { zalozka->Zobrazena(); });
}

void TFrmHlavni::UlozNastaveni()
{
    const TNastaveni nastaveni = m_nastaveni->Hodnoty();
    // The tray gets the values before the file is touched, so they apply in this run even if
    // writing fails.
    m_lista->Nastav(nastaveni.systrayVzdy, nastaveni.systrayMin, nastaveni.systrayHeslo);
    TIniSoubor ini(CestaNastaveni(m_sezeni.Relace().slozkaProfilu));
    nastaveni.Zapis(ini, m_sezeni.Relace(), m_sezeni.Relace().aktivniDenik);
    ini.Uloz();
}

void TFrmHlavni::showEvent(QShowEvent* udalost)
{
    QMainWindow::showEvent(udalost);
    if (m_prvniZobrazeni) {
        m_prvniZobrazeni = false;
        // A style of larger controls (Adwaita) needs more than the usual size for the writing tab:
        // the window grows by what it lacks, as far as the screen allows, rather than cut it.
        const QSize chybi = (m_psani->minimumSizeHint() - m_psani->size()).expandedTo(QSize(0, 0));
        if (!chybi.isNull()) {
            const QRect obrazovka = screen()->availableGeometry();
            const QSize ramecek = frameGeometry().size() - size();
            const QSize nova = (size() + chybi).boundedTo(obrazovka.size() - ramecek).expandedTo(size());
            setMinimumSize(nova);
            setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, nova, obrazovka));
        }
        ProvedPrikaz(this, [this] { m_psani->ZobrazAktualniDen(); });
    }
}

void TFrmHlavni::closeEvent(QCloseEvent* udalost)
{
    // With m_bezUlozeni set the saving step is skipped, so such a close is never refused.
    if (!m_bezUlozeni && !UlozPredZavrenim()) {
        m_restart = false; // the user stays; a later close must not restart
        udalost->ignore();
        return;
    }
    UlozPriZavreni();
    udalost->accept();
}

// Settings and the open experience. A failed save would lose what the user typed, so the
// user decides whether to end anyway.
bool TFrmHlavni::UlozPredZavrenim()
{
    ProvedPrikaz(this, [this] { UlozNastaveni(); });
    if (ProvedPrikaz(this, [this] { UlozOtevrenyZazitek(); }))
        return true;
    const THlaseni otazka{TDruhHlaseni::Otazka,
                          QStringLiteral("Otevřený zážitek se nepodařilo uložit.\n\nUkončit program i tak?"),
                          {}};
    return TDialogy::Aktualni().Zobraz(
               this, ZpravaHlaseni(otazka, TTitulekHlaseni::Ukonceni, TTlacitka::AnoNe)) == TOdpoved::Ano;
}

void TFrmHlavni::UlozPriZavreni()
{
    m_online->Ukonci();
    if (m_bezUlozeni)
        return;
    const TNastaveni nastaveni = m_nastaveni->Hodnoty();
    if (nastaveni.zalohovat)
        ProvedZalohuPriZavreni(this, m_sezeni.Relace(), m_cisloZalohy);
    ProvedPrikaz(this, [&] {
        TIniSoubor ini(CestaNastaveni(m_sezeni.Relace().slozkaProfilu));
        TNastaveni::ZapisPriZavreni(ini, m_cisloZalohy,
                                    nastaveni.pozice ? std::optional<QRect>(geometry()) : std::nullopt);
        ini.Uloz();
    });
}

void TFrmHlavni::NaZmenuOznacenou(bool zmeneno)
{
    NastavPanel(kPanelUlozeni, zmeneno ? QStringLiteral("Změněno") : QStringLiteral("Uloženo"));
}

void TFrmHlavni::UlozitProJistotuClick()
{
    m_psani->UlozProJistotu();
}

void TFrmHlavni::ProvstzlohuClick()
{
    UlozOtevrenyZazitek();
    ProvedZalohuPrikaz(this, m_sezeni.Relace(), m_cisloZalohy);
}

void TFrmHlavni::ObnovitzezlohyClick()
{
    UlozOtevrenyZazitek();
    ObnovZeZalohyPrikaz(this, m_sezeni.Relace(), [this] { m_sezeni.ProhledejDny(); });
}

void TFrmHlavni::SmazatUzivateleClick()
{
    const QString titulek = QStringLiteral("Vesnor - Mazání uživatele");
    const TZprava otazka{titulek,
                         QStringLiteral("Přejete si smazat profil a veškeré zážitky uživatele \"") +
                             m_sezeni.Relace().profil + QStringLiteral("\"?"),
                         TIkona::Otazka,
                         TTlacitka::AnoNeVychoziNe, // one Enter must not take years of diary
                         {}};
    if (TDialogy::Aktualni().Zobraz(this, otazka) != TOdpoved::Ano)
        return;
    if (!SmazProfil(m_sezeni.Relace().slozkaDat, m_sezeni.Relace().profil)) {
        TDialogy::Aktualni().Zobraz(this,
                                    {titulek,
                                     QStringLiteral("Nelze smazat uživatelská složka \".\\profily\\") +
                                         m_sezeni.Relace().profil + QStringLiteral("\"! Vymažte ji ručně..."),
                                     TIkona::Chyba,
                                     TTlacitka::Ok,
                                     {}});
        return;
    }
    m_restart = true;
    m_bezUlozeni = true;
    TDialogy::Aktualni().Zobraz(this, {titulek,
                                       QStringLiteral("Úspěšně smazán uživatel: \"") +
                                           m_sezeni.Relace().profil + QStringLiteral("\"!"),
                                       TIkona::Informace,
                                       TTlacitka::Ok,
                                       {}});
    close();
}

void TFrmHlavni::ZmenitUzivateleClick()
{
    ZrusAutomatickePrihlaseni(m_sezeni.Relace().slozkaDat);
    m_restart = true;
    close();
}

void TFrmHlavni::MinimalizovatClick()
{
    showMinimized();
}

void TFrmHlavni::KonecBezUlozeniClick()
{
    // Clears a restart asked for earlier, so this exit really ends the program.
    m_restart = false;
    m_bezUlozeni = true;
    close();
}

void TFrmHlavni::KonecSUlozenimClick()
{
    // The saving itself happens in closeEvent, the same way as for the window's close button.
    m_restart = false;
    close();
}

void TFrmHlavni::NastaveniClick()
{
    // Opening the settings does not count as a change of page, so the day is not saved here. That
    // happens on leaving, when PageHlavniChange finds m_nastaveniOtevreno set and saves the
    // settings and then the day.
    m_zmenaStrankyZKodu = true;
    m_pageHlavni->setCurrentWidget(m_nastaveni);
    m_zmenaStrankyZKodu = false;
    m_nastaveniOtevreno = true;
}

void TFrmHlavni::OProgramuClick()
{
    OtevriOProgramu(this, m_instalace.webovaSluzba);
}

void TFrmHlavni::PrevedZanryClick()
{
    UlozOtevrenyZazitek();
    PrevedZanryPrikaz(this, m_sezeni.Relace());
    m_psani->JdiNaDen(m_psani->Editor().AktualniDen());
}

void TFrmHlavni::OdmazPrazdneClick()
{
    UlozOtevrenyZazitek();
    OdmazPrazdnePrikaz(this, m_sezeni.Relace());
    m_psani->JdiNaDen(m_psani->Editor().AktualniDen());
}
