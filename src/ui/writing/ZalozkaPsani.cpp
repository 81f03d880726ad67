#include "ui/writing/ZalozkaPsani.h"

#include "shell/Sezeni.h"
#include "storage/Hodiny.h"
#include "storage/OddelenySeznam.h"
#include "storage/Relace.h"
#include "ui/common/Dialogy.h"
#include "ui/common/PanelSkupiny.h"
#include "ui/common/ProvedPrikaz.h"
#include "ui/writing/ObsluhaObrazku.h"
#include "ui/writing/PolozkovyBox.h"
#include "ui/writing/UnitPridat.h"
#include "ui/writing/ZvyrazneniPravopisu.h"
#include "writing/InfoDne.h"
#include "writing/KontrolaPravopisu.h"
#include "writing/MinulaLeta.h"
#include "writing/Oblibene.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kVychoziVelikostOblibenych = 10;

const TPopisSeznamu kPopisySeznamu[kPocetSeznamu] = {
    {QStringLiteral("CmboxZanr"), QStringLiteral("BtnZanrPridat"), QStringLiteral("Přidat žánr"),
     QStringLiteral("BtnZanrSmazat"), QStringLiteral("Smazat vybraný žánr"), QStringLiteral("BtnZanrPrej")},
    {QStringLiteral("CmboxOsoby"), QStringLiteral("BtnOsobaPridat"), QStringLiteral("Přidat osobu"),
     QStringLiteral("BtnOsobaSmazat"), QStringLiteral("Smazat vybranou osobu"),
     QStringLiteral("BtnOsobaPrej")},
    {QStringLiteral("CmBoxOblasti"), QStringLiteral("BtnOblastPridat"), QStringLiteral("Přidat oblast snu"),
     QStringLiteral("BtnOblastSmazat"), QStringLiteral("Smazat vybranou oblast"),
     QStringLiteral("BtnOblastPrej")},
    {QStringLiteral("CmBoxSlova"), QStringLiteral("BtnKlicovePridat"), QStringLiteral("Přidat klíčové slovo"),
     QStringLiteral("BtnKlicoveSmazat"), QStringLiteral("Smazat vybrané slovo"),
     QStringLiteral("BtnKlicovePrej")},
    {QStringLiteral("CmboxObrazky"), QStringLiteral("BtnObrazekPridat"), QStringLiteral("Přidat obrázek"),
     QStringLiteral("BtnObrazekSmazat"), QStringLiteral("Smazat vybraný obrázek"),
     QStringLiteral("BtnObrazekPrej")},
};

// A text box's text without the rich-text conversions (non-breaking spaces stay).
QString TextPole(const QPlainTextEdit* memo)
{
    QString text = memo->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

QLabel* Popisek(const QString& nazev, const QString& text, QWidget* rodic)
{
    auto* popisek = new QLabel(text, rodic);
    popisek->setObjectName(nazev);
    return popisek;
}

} // namespace

TZalozkaPsani::TZalozkaPsani(TSezeni& sezeni, QWidget* rodic)
    : QWidget(rodic), m_sezeni(sezeni), m_typ(sezeni.Typ()), m_editor(sezeni, THodiny::Dnes()),
      m_pravopis(TKontrolaPravopisu::Vychozi(sezeni.Relace().slozkaProfilu))
{
    // A day written or deleted may be one of the earlier years shown.
    for (auto signal : {&TSezeni::DenZapsan, &TSezeni::DenSmazan})
        connect(&m_sezeni, signal, this, [this](const QDate& den) {
            if (den.year() < m_minulaLetaDen.year() && den.month() == m_minulaLetaDen.month() &&
                den.day() == m_minulaLetaDen.day())
                m_minulaLetaZastarala = true;
        });
    connect(&m_sezeni, &TSezeni::DenikPrepnut, this, [this] { m_minulaLetaZastarala = true; });
    connect(&m_sezeni, &TSezeni::DenikPrepnut, this, &TZalozkaPsani::NaDenikPrepnut);
    Vytvor();
    ZobrazTyp();
    NastavObsluhuObrazku(nullptr);
    ObnovZobrazeni();
}

TZalozkaPsani::~TZalozkaPsani() = default;

void TZalozkaPsani::Vytvor()
{
    auto* horni = new QHBoxLayout;
    horni->setSpacing(4);
    horni->addWidget(VytvorDen(), 1);
    horni->addWidget(VytvorKalendar(), 0, Qt::AlignTop);
    auto* rozvrzeni = new QVBoxLayout(this);
    rozvrzeni->setContentsMargins(4, 4, 4, 4);
    rozvrzeni->addLayout(horni);
    rozvrzeni->addWidget(VytvorTexty(), 1);
}

QWidget* TZalozkaPsani::VytvorDen()
{
    m_grpBoxDen = new QGroupBox(this);
    m_grpBoxDen->setObjectName(QStringLiteral("GrpBoxDen"));
    QWidget* radky = PanelSkupiny(m_grpBoxDen);
    radky->setObjectName(QStringLiteral("PanelDen"));
    auto* mrizka = new QGridLayout(radky);
    mrizka->setContentsMargins(4, 2, 4, 2);
    mrizka->setVerticalSpacing(3);
    mrizka->setHorizontalSpacing(2);
    mrizka->setColumnStretch(1, 1);

    auto* lblSen = Popisek(QStringLiteral("LblSen"), QStringLiteral("Zážitek:"), radky);
    m_cmBoxZaznam = new QComboBox(radky);
    m_cmBoxZaznam->setObjectName(QStringLiteral("CmBoxZaznam"));
    m_cmBoxZaznam->setMaxVisibleItems(10);
    m_cmBoxZaznam->setMinimumContentsLength(8);
    m_cmBoxZaznam->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_cmBoxZaznam->installEventFilter(this);
    lblSen->setBuddy(m_cmBoxZaznam);
    m_btnNovyZaznam = TlacitkoSNapovedou(this, QStringLiteral("BtnNovyZaznam"), QStringLiteral("+"),
                                         QStringLiteral("Přidat nový zážitek"));
    m_btnSmazZaznam = TlacitkoSNapovedou(this, QStringLiteral("BtnSmazZaznam"), QStringLiteral("−"),
                                         QStringLiteral("Smazat zvolený zážitek"));
    m_btnPrejZaznam = TlacitkoSNapovedou(this, QStringLiteral("BtnPrejZaznam"), QStringLiteral("Aa"),
                                         QStringLiteral("Přejmenovat zvolený zážitek"));
    m_btnSmazDen = TlacitkoSNapovedou(this, QStringLiteral("BtnSmazDen"), QStringLiteral("×"),
                                      QStringLiteral("Smazat celý den"));
    auto* tlacitkaZaznamu = new QHBoxLayout;
    tlacitkaZaznamu->setSpacing(1);
    for (QToolButton* tlacitko : {m_btnNovyZaznam, m_btnSmazZaznam, m_btnPrejZaznam, m_btnSmazDen}) {
        tlacitkaZaznamu->addWidget(tlacitko);
        m_napovedy.emplace_back(tlacitko, tlacitko->toolTip());
    }
    mrizka->addWidget(lblSen, 0, 0);
    mrizka->addWidget(m_cmBoxZaznam, 0, 1);
    mrizka->addLayout(tlacitkaZaznamu, 0, 2, 1, 3);

    m_popisky[0] = Popisek(QStringLiteral("Lbl0"), QStringLiteral("Lucidita:"), radky);
    m_cmboxVeci = new QComboBox(radky);
    m_cmboxVeci->setObjectName(QStringLiteral("CmboxVeci"));
    m_cmboxVeci->setMinimumContentsLength(8);
    m_cmboxVeci->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_popisky[0]->setBuddy(m_cmboxVeci);
    mrizka->addWidget(m_popisky[0], 1, 0);
    mrizka->addWidget(m_cmboxVeci, 1, 1);

    TSeznamPolozek::TProstredi prostredi;
    prostredi.okno = this;
    prostredi.relace = &m_sezeni.Relace();
    prostredi.editor = &m_editor;
    prostredi.typ = [this]() -> const TZarunTyp& { return m_typ; };
    prostredi.velikostOblibenych = [this] {
        return m_velikostOblibenych ? m_velikostOblibenych() : kVychoziVelikostOblibenych;
    };
    prostredi.obsluhaObrazku = [this] { return m_obsluhaObrazku; };

    for (int i = 0; i < kPocetSeznamu; ++i) {
        auto seznam = std::make_unique<TSeznamPolozek>(i, kPopisySeznamu[i], radky, prostredi);
        seznam->Box()->setMinimumContentsLength(8);
        seznam->Box()->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        QLabel* popisek = i < 4 ? Popisek(QStringLiteral("Lbl%1").arg(i + 1), QString(), radky)
                                : Popisek(QStringLiteral("LblObrazky"), QStringLiteral("Obrázky:"), radky);
        if (i < 4)
            m_popisky[i + 1] = popisek;
        popisek->setBuddy(seznam->Box());
        mrizka->addWidget(popisek, i + 2, 0);
        mrizka->addWidget(seznam->Box(), i + 2, 1);
        mrizka->addWidget(seznam->BtnPridat(), i + 2, 2);
        mrizka->addWidget(seznam->BtnSmazat(), i + 2, 3);
        m_napovedy.emplace_back(seznam->BtnPridat(), seznam->BtnPridat()->toolTip());
        m_napovedy.emplace_back(seznam->BtnSmazat(), seznam->BtnSmazat()->toolTip());

        TSeznamPolozek* s = seznam.get();
        connect(s->BtnPridat(), &QToolButton::clicked, this,
                [this, s] { Prikaz([s] { s->BtnPolozkaPridatClick(); }); });
        connect(s->BtnSmazat(), &QToolButton::clicked, this,
                [this, s] { Prikaz([s] { s->BtnPolozkaSmazatClick(); }); });
        connect(s->BtnPrejmenovat(), &QToolButton::clicked, this,
                [this, s] { Prikaz([s] { s->BtnPolozkaPrejmenovatClick(); }, false); });
        m_seznamy[i] = std::move(seznam);
    }

    m_btnObrazekUpravit = TlacitkoSNapovedou(this, QStringLiteral("BtnObrazekUpravit"), QStringLiteral("✎"),
                                             QStringLiteral("Upravit zvolený obrázek"));
    m_napovedy.emplace_back(m_btnObrazekUpravit, m_btnObrazekUpravit->toolTip());
    mrizka->addWidget(m_btnObrazekUpravit, kPocetSeznamu + 1, 4);
    TSeznamPolozek* obrazky = m_seznamy[kSeznamObrazku].get();
    connect(m_btnObrazekUpravit, &QToolButton::clicked, this,
            [this, obrazky] { Prikaz([obrazky] { obrazky->BtnObrazekUpravitClick(); }, false); });

    connect(m_cmBoxZaznam, &QComboBox::activated, this,
            [this](int index) { Prikaz([this, index] { m_editor.VyberZaznam(index); }); });
    connect(m_btnNovyZaznam, &QToolButton::clicked, this, [this] {
        bool pridan = false;
        Prikaz([this, &pridan] { pridan = BtnNovyZaznamClick(); });
        // The new experience's text is what is typed next.
        if (pridan && m_memoObsah->isEnabled()) {
            if (auto* stranky = qobject_cast<QTabWidget*>(m_memoObsah->parentWidget()->parentWidget()))
                stranky->setCurrentWidget(m_memoObsah);
            m_memoObsah->setFocus();
        }
    });
    connect(m_btnSmazZaznam, &QToolButton::clicked, this,
            [this] { Prikaz([this] { BtnSmazZaznamClick(); }); });
    connect(m_btnPrejZaznam, &QToolButton::clicked, this,
            [this] { Prikaz([this] { BtnPrejZaznamClick(); }); });
    connect(m_btnSmazDen, &QToolButton::clicked, this, [this] { Prikaz([this] { BtnSmazDenClick(); }); });
    connect(m_cmboxVeci, &QComboBox::activated, this, [this](int index) {
        m_editor.Pole().kategorie = index;
        m_editor.OznacZmenu();
        OznamZmenu();
    });
    return m_grpBoxDen;
}

QWidget* TZalozkaPsani::VytvorKalendar()
{
    auto* skupina = new QGroupBox(this);
    skupina->setObjectName(QStringLiteral("GrpBoxKalendar"));
    auto* rozvrzeni = new QVBoxLayout(skupina);
    rozvrzeni->setContentsMargins(2, 2, 2, 2);
    rozvrzeni->setSpacing(3);

    m_kalendar = new QCalendarWidget(skupina);
    m_kalendar->setObjectName(QStringLiteral("Kalendar"));
    m_kalendar->setLocale(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    m_kalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_kalendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    m_kalendar->setGridVisible(false);
    connect(m_kalendar, &QCalendarWidget::selectionChanged, this, &TZalozkaPsani::KalendarSelect);
    rozvrzeni->addWidget(m_kalendar);

    struct TNavigace
    {
        const char* nazev;
        const char16_t* text;
        const char16_t* napoveda;
    };
    static constexpr TNavigace kNavigace[] = {
        {"BtnKalPrvni", u"«", u"Přejít na první zapsaný"},
        {"BtnKalPredchozi", u"‹", u"Přejít na předchozí zapsaný"},
        {"BtnKalDnes", u"Dnes", u"Přejít na dnešní den"},
        {"BtnKalDalsi", u"›", u"Přejít na další zapsaný"},
        {"BtnKalPosledni", u"»", u"Přejít na poslední zapsaný"},
    };
    auto* navigace = new QHBoxLayout;
    navigace->setSpacing(2);
    std::array<QToolButton*, 5> tlacitka{};
    for (int i = 0; i < 5; ++i) {
        tlacitka[i] =
            TlacitkoSNapovedou(this, QLatin1String(kNavigace[i].nazev), QString::fromUtf16(kNavigace[i].text),
                               QString::fromUtf16(kNavigace[i].napoveda));
        tlacitka[i]->setMinimumWidth(0);
        tlacitka[i]->setMaximumWidth(QWIDGETSIZE_MAX);
        tlacitka[i]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        navigace->addWidget(tlacitka[i]);
    }
    rozvrzeni->addLayout(navigace);

    const TIndexDnu& index = m_editor.Index();
    connect(tlacitka[0], &QToolButton::clicked, this,
            [this, &index] { PrejdiNa([&index] { return index.Prvni(); }); });
    connect(tlacitka[1], &QToolButton::clicked, this,
            [this, &index] { PrejdiNa([this, &index] { return index.Predchozi(m_editor.AktualniDen()); }); });
    connect(tlacitka[2], &QToolButton::clicked, this,
            [this] { PrejdiNa([] { return std::optional<QDate>(THodiny::Dnes()); }); });
    connect(tlacitka[3], &QToolButton::clicked, this,
            [this, &index] { PrejdiNa([this, &index] { return index.Dalsi(m_editor.AktualniDen()); }); });
    connect(tlacitka[4], &QToolButton::clicked, this,
            [this, &index] { PrejdiNa([&index] { return index.Posledni(); }); });

    auto* faze = new QHBoxLayout;
    faze->addWidget(Popisek(QStringLiteral("Label21"), QStringLiteral("Měsíc:"), skupina));
    m_lblFaze = Popisek(QStringLiteral("lblfaze"), QStringLiteral("-"), skupina);
    m_lblFaze->setToolTip(QStringLiteral("Výpočet má přesnost +-2 dny"));
    faze->addWidget(m_lblFaze, 1);
    rozvrzeni->addLayout(faze);

    // The same calendar day in earlier years; one click opens that day and experience.
    m_minulaLeta = new QListWidget(skupina);
    m_minulaLeta->setObjectName(QStringLiteral("ListMinulaLeta"));
    m_minulaLeta->setToolTip(QStringLiteral("Kliknutím otevřete zážitek v editoru"));
    // It takes the height the group has left over and never makes the tab taller.
    m_minulaLeta->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    m_minulaLeta->setMinimumHeight(m_minulaLeta->fontMetrics().height() * 2);
    auto* popisekMinulych = new QLabel(QStringLiteral("Tento den v minulých letech:"), skupina);
    popisekMinulych->setObjectName(QStringLiteral("LblMinulaLeta"));
    popisekMinulych->setBuddy(m_minulaLeta);
    rozvrzeni->addWidget(popisekMinulych);
    rozvrzeni->addWidget(m_minulaLeta);
    auto otevri = [this](QListWidgetItem* polozka) {
        if (polozka)
            OtevriZazitek(polozka->data(Qt::UserRole).toDate(), polozka->data(Qt::UserRole + 1).toString());
    };
    connect(m_minulaLeta, &QListWidget::itemClicked, this, otevri);
    connect(m_minulaLeta, &QListWidget::itemActivated, this, otevri);
    return skupina;
}

QWidget* TZalozkaPsani::VytvorTexty()
{
    auto* stranky = new QTabWidget(this);
    stranky->setObjectName(QStringLiteral("PageZaznam"));

    auto memo = [&](const QString& nazev, const QString& stranka, const QString& popisek) {
        auto* text = new QPlainTextEdit(stranky);
        text->setObjectName(nazev);
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        text->setAccessibleName(popisek);
        text->setTabChangesFocus(true);
        new TZvyrazneniPravopisu(text, *m_pravopis);
        stranky->addTab(text, stranka);
        return text;
    };
    m_memoObsah =
        memo(QStringLiteral("MemoObsah"), QStringLiteral("Obsah zážitku"), QStringLiteral("Obsah zážitku"));
    m_memoPoznamky = memo(QStringLiteral("MemoPoznamky"), QStringLiteral("Poznámky k zážitku"),
                          QStringLiteral("Poznámky k zážitku"));
    connect(m_memoObsah, &QPlainTextEdit::textChanged, this,
            [this] { TextZmenen(m_memoObsah, m_editor.Pole().obsah); });
    connect(m_memoPoznamky, &QPlainTextEdit::textChanged, this,
            [this] { TextZmenen(m_memoPoznamky, m_editor.Pole().poznamky); });

    // The web commands go out as signals; their states follow the web id.
    auto* web = new QWidget(stranky);
    web->setObjectName(QStringLiteral("TabPsaniWeb"));
    m_webStranka = web;
    const std::pair<const char*, const char16_t*> tlacitka[] = {
        {"MDUlozit", u"Uložit na web"}, {"MDOtevrit", u"Otevřít na webu"}, {"MDSmazInfo", u"Smaž info"}};
    for (int i = 0; i < 3; ++i) {
        m_webTlacitka[i] = new QPushButton(QString::fromUtf16(tlacitka[i].second), web);
        m_webTlacitka[i]->setObjectName(QLatin1String(tlacitka[i].first));
        m_webTlacitka[i]->setEnabled(false);
    }
    connect(m_webTlacitka[0], &QPushButton::clicked, this, &TZalozkaPsani::UlozitNaWeb);
    connect(m_webTlacitka[1], &QPushButton::clicked, this, &TZalozkaPsani::OtevritNaWebu);
    connect(m_webTlacitka[2], &QPushButton::clicked, this, &TZalozkaPsani::SmazatWebInfo);
    m_webTlacitka[2]->setToolTip(QStringLiteral("Smaže informaci o tom že byl zážitek nahrán"));
    m_napovedy.emplace_back(m_webTlacitka[2], m_webTlacitka[2]->toolTip());
    auto* funkce = new QGroupBox(QStringLiteral(" Funkce "), web);
    funkce->setObjectName(QStringLiteral("GrpWebFunkce"));
    auto* radaFunkci = new QHBoxLayout(funkce);
    radaFunkci->addWidget(m_webTlacitka[0]);
    radaFunkci->addWidget(m_webTlacitka[1]);
    radaFunkci->addStretch(1);
    auto* informace = new QGroupBox(QStringLiteral(" Informace "), web);
    informace->setObjectName(QStringLiteral("GrpWebInformace"));
    auto* mrizka = new QGridLayout(informace);
    m_webid = Popisek(QStringLiteral("webid"), QString(), informace);
    m_webid->setTextInteractionFlags(Qt::TextSelectableByMouse);
    mrizka->addWidget(Popisek(QStringLiteral("LblWebId"), QStringLiteral("ID na webu:"), informace), 0, 0);
    mrizka->addWidget(m_webid, 0, 1);
    mrizka->addWidget(m_webTlacitka[2], 0, 2);
    auto* poznamka =
        Popisek(QStringLiteral("LblWebPoznamka"),
                QStringLiteral("Zatím pouze rozšířené nahrávání! -> Další funkce později."), informace);
    poznamka->setWordWrap(true);
    mrizka->addWidget(poznamka, 1, 0, 1, 3);
    mrizka->setColumnStretch(1, 1);
    auto* sloupec = new QVBoxLayout(web);
    sloupec->addWidget(funkce);
    sloupec->addWidget(informace);
    sloupec->addStretch(1);
    stranky->addTab(web, QStringLiteral("Web"));
    return stranky;
}

void TZalozkaPsani::TextZmenen(QPlainTextEdit* memo, QStringList& radky)
{
    if (m_nacitani)
        return;
    radky = RozdelNaRadky(TextPole(memo));
    m_editor.OznacZmenu();
    OznamZmenu();
}

void TZalozkaPsani::NastavObsluhuObrazku(TObsluhaObrazku* obsluha)
{
    m_obsluhaObrazku = obsluha;
    m_seznamy[kSeznamObrazku]->BtnPridat()->setVisible(obsluha != nullptr);
    m_btnObrazekUpravit->setVisible(obsluha != nullptr);
}

void TZalozkaPsani::NastavVelikostOblibenych(std::function<int()> velikost)
{
    m_velikostOblibenych = std::move(velikost);
}

void TZalozkaPsani::NastavPrepocitavani(std::function<bool()> zapnuto)
{
    m_editor.NastavPrepocitavani(std::move(zapnuto));
}

bool TZalozkaPsani::Prikaz(const std::function<void()>& prikaz, bool souhrny)
{
    const bool dokonceno = ProvedPrikaz(this, prikaz);
    ObnovZobrazeni(souhrny);
    return dokonceno;
}

// Tells the window whether the open experience has unsaved changes, whenever that changed.
void TZalozkaPsani::OznamZmenu()
{
    const bool zmeneno = m_editor.Zmeneno();
    if (m_oznamenaZmena == zmeneno)
        return;
    m_oznamenaZmena = zmeneno;
    Q_EMIT ZmenaOznacena(zmeneno);
}

void TZalozkaPsani::ObnovZobrazeni(bool souhrny)
{
    OznamZmenu();
    if (m_editor.VerzePoli() != m_zobrazenaVerze)
        ZobrazPole();
    {
        const QSignalBlocker blokace(m_cmBoxZaznam);
        QStringList zobrazene;
        for (int i = 0; i < m_cmBoxZaznam->count(); ++i)
            zobrazene << m_cmBoxZaznam->itemText(i);
        if (zobrazene != m_editor.Zaznamy()) {
            m_cmBoxZaznam->clear();
            m_cmBoxZaznam->addItems(m_editor.Zaznamy());
        }
        m_cmBoxZaznam->setCurrentIndex(m_editor.AktualniIndex());
    }
    ObnovOvladani(souhrny);
    ZobrazStav();
    ZobrazKalendar();
    if (m_denOtevren) {
        m_lblFaze->setText(FazeMesice(m_editor.AktualniDen()));
        ZobrazMinulaLeta();
    }
}

void TZalozkaPsani::ZobrazMinulaLeta()
{
    const QDate den = m_editor.AktualniDen();
    if (den == m_minulaLetaDen && !m_minulaLetaZastarala)
        return;
    m_minulaLetaDen = den;
    m_minulaLetaZastarala = false;
    m_minulaLeta->clear();
    for (const TZazitekMinulehoRoku& zazitek :
         TentoDenVMinulychLetech(m_sezeni.Relace(), m_sezeni.Index(), den)) {
        auto* polozka = new QListWidgetItem(zazitek.Popisek(), m_minulaLeta);
        polozka->setData(Qt::UserRole, zazitek.den);
        polozka->setData(Qt::UserRole + 1, zazitek.nazev);
    }
}

void TZalozkaPsani::ZobrazPole()
{
    m_nacitani = true;
    const TZaznam& pole = m_editor.Pole();
    m_cmboxVeci->setCurrentIndex(pole.kategorie < m_cmboxVeci->count() ? pole.kategorie : -1);
    for (const auto& seznam : m_seznamy)
        seznam->Zobraz();
    for (auto [memo, radky] :
         {std::pair{m_memoObsah, &pole.obsah}, std::pair{m_memoPoznamky, &pole.poznamky}}) {
        memo->setPlainText(TextZRadku(*radky));
        memo->document()->setModified(false);
    }
    ZobrazWebId();
    m_nacitani = false;
    m_zobrazenaVerze = m_editor.VerzePoli();
}

void TZalozkaPsani::ZobrazTyp()
{
    {
        const QSignalBlocker blokace(m_cmboxVeci);
        m_cmboxVeci->clear();
        m_cmboxVeci->addItems(m_typ.kategorie);
        m_cmboxVeci->setCurrentIndex(-1);
    }
    m_popisky[0]->setText(m_typ.popisekKategorie);
    for (int i = 0; i < 4; ++i)
        m_popisky[i + 1]->setText(m_typ.popiskySeznamu[i]);
    m_zobrazenaVerze = -1; // the category shown must be set again against the new list
}

void TZalozkaPsani::ObnovOvladani(bool souhrny)
{
    const TStavOvladani stav = m_editor.ObnovOvladani();
    m_cmboxVeci->setEnabled(stav.kategorie);
    for (int i = 0; i < kPocetSeznamu; ++i) {
        m_seznamy[i]->Box()->setEnabled(stav.boxy[i]);
        m_seznamy[i]->BtnPridat()->setEnabled(stav.tlacitkaSeznamu);
        m_seznamy[i]->BtnSmazat()->setEnabled(stav.tlacitkaSeznamu);
        if (souhrny)
            m_seznamy[i]->Box()->UkazSouhrn();
    }
    m_btnObrazekUpravit->setEnabled(stav.upravaObrazku);
    m_btnSmazDen->setEnabled(stav.smazaniDne);
    m_memoObsah->setEnabled(stav.texty);
    m_memoPoznamky->setEnabled(stav.texty);
    m_btnSmazZaznam->setEnabled(stav.smazaniZaznamu);
    m_btnPrejZaznam->setEnabled(stav.prejmenovaniZaznamu);
    ZobrazWebId();
    for (const auto& [tlacitko, napoveda] : m_napovedy)
        tlacitko->setToolTip(tlacitko->isEnabled() ? napoveda : QString());
    Q_EMIT UlozeniPovoleno(stav.ulozeni);
}

void TZalozkaPsani::ZobrazStav()
{
    m_grpBoxDen->setTitle(TextStavuDne(m_editor.AktualniDen(), m_editor.Pocet()));
}

void TZalozkaPsani::ZobrazKalendar()
{
    {
        const QSignalBlocker blokace(m_kalendar);
        m_kalendar->setSelectedDate(m_editor.AktualniDen());
    }
    const QSet<QDate>& oznacene = m_editor.Index().Oznacene();
    if (oznacene == m_tucneDny)
        return;
    QTextCharFormat tucne;
    tucne.setFontWeight(QFont::Bold);
    for (const QDate& den : std::as_const(m_tucneDny))
        if (!oznacene.contains(den))
            m_kalendar->setDateTextFormat(den, QTextCharFormat());
    for (const QDate& den : oznacene)
        if (!m_tucneDny.contains(den))
            m_kalendar->setDateTextFormat(den, tucne);
    m_tucneDny = oznacene;
}

void TZalozkaPsani::OtevriDen(const QDate& den)
{
    {
        const QSignalBlocker blokace(m_kalendar);
        m_kalendar->setSelectedDate(den);
    }
    m_editor.JdiNaDen(m_kalendar->selectedDate());
    m_denOtevren = true;
}

void TZalozkaPsani::NaDenikPrepnut()
{
    m_typ = m_sezeni.Typ();
    m_editor.VycistiEditor(true);
    ZobrazTyp();
    Prikaz([this] { OtevriDen(m_editor.AktualniDen()); });
}

void TZalozkaPsani::UlozDen()
{
    m_editor.UlozDen();
    ObnovZobrazeni(false);
}

void TZalozkaPsani::ZobrazWebId()
{
    const std::optional<int>& id = m_editor.Pole().webId;
    const bool otevreny = m_editor.JeOtevreny();
    m_webid->setText(id ? QString::number(*id) : QString());
    m_webTlacitka[0]->setEnabled(otevreny && !id);
    m_webTlacitka[1]->setEnabled(otevreny && id.has_value());
    m_webTlacitka[2]->setEnabled(otevreny && id.has_value());
}

void TZalozkaPsani::NastavNazevWebu(const QString& nazev)
{
    for (QWidget* rodic = m_webStranka->parentWidget(); rodic; rodic = rodic->parentWidget()) {
        if (auto* stranky = qobject_cast<QTabWidget*>(rodic)) {
            stranky->setTabText(stranky->indexOf(m_webStranka), nazev);
            return;
        }
    }
}

void TZalozkaPsani::NastavWebId(std::optional<int> id)
{
    m_editor.Pole().webId = id;
    m_editor.OznacZmenu();
    OznamZmenu();
    ZobrazWebId();
    UlozDen();
}

void TZalozkaPsani::JdiNaDen(const QDate& den)
{
    Prikaz([this, den] { OtevriDen(den); });
}

void TZalozkaPsani::OtevriZazitek(const QDate& den, const QString& nazev)
{
    Prikaz([this, den, nazev] {
        OtevriDen(den);
        const int index = m_editor.Zaznamy().indexOf(nazev);
        if (index > 0)
            m_editor.VyberZaznam(index);
    });
}

void TZalozkaPsani::ZobrazAktualniDen()
{
    Prikaz([this] {
        m_editor.NactiDenZnovu();
        m_denOtevren = true;
    });
}

void TZalozkaPsani::UlozProJistotu()
{
    TDialogy::Aktualni().Zobraz(
        this, {m_typ.nazev + QStringLiteral(" - Info!"),
               QStringLiteral("Btw toto nemusíte používat, zážitky se ukládají automaticky!\n"
                              "(při přidání nového, přepnutí dne, vypnutí programu...)"),
               TIkona::Informace,
               TTlacitka::Ok,
               {}});
    Prikaz([this] { m_editor.UlozDen(); }, false);
}

bool TZalozkaPsani::BtnNovyZaznamClick()
{
    m_editor.UlozDen();
    TDotazNaNazev dotaz{QStringLiteral("Přidat nový zážitek"),
                        QStringLiteral("Název zážitku"),
                        QStringLiteral("Zážitek ") + QString::number(m_editor.Pocet() + 1),
                        {},
                        QStringLiteral("Přidat")};
    const std::optional<QString> nazev =
        ZadejNazev(this, m_sezeni.Relace(), m_typ, dotaz, kOblibeneZazitky,
                   m_velikostOblibenych ? m_velikostOblibenych() : kVychoziVelikostOblibenych);
    if (!nazev || nazev->isEmpty())
        return false;
    const TKontrolaNazvu kontrola = m_editor.PridejZaznam(*nazev);
    if (kontrola != TKontrolaNazvu::Prijat)
        TDialogy::Aktualni().Zobraz(
            this, {kTitulekProblem, TextKontrolyNazvu(kontrola), TIkona::Chyba, TTlacitka::Ok, {}});
    return kontrola == TKontrolaNazvu::Prijat;
}

void TZalozkaPsani::BtnPrejZaznamClick()
{
    if (!m_editor.JeOtevreny())
        return;
    for (;;) {
        const std::optional<QString> nazev = ZadejNazev(
            this, m_sezeni.Relace(), m_typ,
            {QStringLiteral("Přejmenovat zážitek"),
             QStringLiteral("Nový název"),
             m_editor.NazevOtevreneho(),
             {},
             QStringLiteral("Přejmenovat")},
            kOblibeneZazitky, m_velikostOblibenych ? m_velikostOblibenych() : kVychoziVelikostOblibenych);
        if (!nazev)
            return;
        const TKontrolaNazvu kontrola = m_editor.PrejmenujZaznam(*nazev);
        if (kontrola != TKontrolaNazvu::Prijat)
            TDialogy::Aktualni().Zobraz(
                this, {kTitulekProblem, TextKontrolyNazvu(kontrola), TIkona::Chyba, TTlacitka::Ok, {}});
        if (kontrola != TKontrolaNazvu::Existuje)
            return;
    }
}

void TZalozkaPsani::BtnSmazZaznamClick()
{
    if (!m_editor.JeOtevreny())
        return;
    if (TDialogy::Aktualni().Zobraz(
            this, {QStringLiteral("Jste si jistí?"),
                   QStringLiteral("Smazat zážitek: ") + m_editor.NazevOtevreneho() + QLatin1Char('?'),
                   TIkona::Otazka,
                   TTlacitka::AnoNe,
                   {}}) == TOdpoved::Ano)
        m_editor.SmazZaznam();
}

void TZalozkaPsani::BtnSmazDenClick()
{
    if (TDialogy::Aktualni().Zobraz(this, {QStringLiteral("Jste si jistí?"),
                                           QStringLiteral("Určitě smazat celý den?"),
                                           TIkona::Otazka,
                                           TTlacitka::AnoNe,
                                           {}}) == TOdpoved::Ano)
        m_editor.SmazDen();
}

void TZalozkaPsani::KalendarSelect()
{
    const QDate den = m_kalendar->selectedDate();
    Prikaz([this, den] { OtevriDen(den); });
}

void TZalozkaPsani::PrejdiNa(const std::function<std::optional<QDate>()>& cil)
{
    Prikaz([this, &cil] {
        m_editor.UlozDen();
        if (const std::optional<QDate> den = cil())
            OtevriDen(*den);
    });
}

bool TZalozkaPsani::eventFilter(QObject* objekt, QEvent* udalost)
{
    if (objekt == m_cmBoxZaznam && udalost->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(udalost)->key()) {
        case Qt::Key_Insert:
            m_btnNovyZaznam->click();
            return true;
        case Qt::Key_Delete:
            m_btnSmazZaznam->click();
            return true;
        case Qt::Key_F2:
            m_btnPrejZaznam->click();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(objekt, udalost);
}
