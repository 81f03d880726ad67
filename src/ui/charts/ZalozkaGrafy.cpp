#include "ui/charts/ZalozkaGrafy.h"

#include "analysis/CtenarDeniku.h"
#include "analysis/Grafy.h"
#include "analysis/Hledani.h"
#include "shell/Sezeni.h"
#include "ui/common/DlouhaPrace.h"
#include "ui/common/ProvedPrikaz.h"
#include "ui/common/SeznamSZaskrtnutim.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHorizontalStackedBarSeries>
#include <QLabel>
#include <QLegend>
#include <QPieSeries>
#include <QPieSlice>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
QColor Barva(const TBarvaGrafu& barva)
{
    return QColor(barva.r, barva.g, barva.b);
}

QLabel* Popisek(const QString& text, QWidget* pro, QWidget* rodic)
{
    auto* popisek = new QLabel(text, rodic);
    popisek->setBuddy(pro);
    return popisek;
}

QChartView* PanelGrafu(const char* nazev, QWidget* rodic)
{
    auto* graf = new QChart;
    graf->setAnimationOptions(QChart::NoAnimation);
    // Axis numbers in the chart number form: "1 500", not "1500".
    graf->setLocalizeNumbers(true);
    graf->setLocale(QLocale());
    auto* panel = new QChartView(graf, rodic);
    panel->setObjectName(QLatin1String(nazev));
    panel->setRenderHint(QPainter::Antialiasing);
    panel->setMinimumHeight(200);
    return panel;
}
bool JeTmava(const QPalette& paleta)
{
    return paleta.color(QPalette::Window).lightness() < paleta.color(QPalette::WindowText).lightness();
}

const QString kTitulekGrafu = QStringLiteral("Grafy");

// Labels of slices smaller than this share of the whole would overlap; the legend names them.
constexpr double kNejmensiPodilPopisku = 0.04;
} // namespace

TZalozkaGrafy::TZalozkaGrafy(TProstrediZalozky& prostredi, QWidget* rodic)
    : TZalozkaOkna(rodic), m_prostredi(prostredi)
{
    m_stranky = new QTabWidget(this);
    m_stranky->setObjectName(QStringLiteral("PageGrafy"));

    // "Statistika položek"
    auto* polozky = new QWidget(m_stranky);
    polozky->setObjectName(QStringLiteral("TabGrafPolozek"));
    m_rezim = new QComboBox(polozky);
    m_rezim->setObjectName(QStringLiteral("cmboxgrafco"));
    m_rezim->addItems(RezimyGrafuPolozek());
    m_rezim->setCurrentIndex(kRezimObsah);
    m_rezim->setAccessibleName(QStringLiteral("Co počítat"));
    m_druh = new QComboBox(polozky);
    m_druh->setObjectName(QStringLiteral("CmboxGraf"));
    m_druh->addItems(DruhyGrafuPolozek(kRezimObsah));
    m_druh->setCurrentIndex(-1);
    m_druh->setAccessibleName(QStringLiteral("Druh položek"));
    m_ostatni = new QCheckBox(kTextChkVynechane, polozky);
    m_ostatni->setObjectName(QStringLiteral("ChkBoxGrafOstatni"));
    auto* lblGraf = new QLabel(kTextLblGraf, polozky);
    lblGraf->setObjectName(QStringLiteral("LblGraf"));
    lblGraf->setWordWrap(true); // wider fonts of some themes would cut it
    m_kolacPanel = PanelGrafu("GrafPanel", polozky);
    m_kolac = new QPieSeries;
    m_kolac->setObjectName(QStringLiteral("RSPieChart1"));
    m_kolacPanel->chart()->addSeries(m_kolac);
    QLegend* legenda = m_kolacPanel->chart()->legend();
    legenda->setVisible(true);
    legenda->setAlignment(Qt::AlignLeft);

    auto* volbyPolozek = new QGridLayout;
    volbyPolozek->addWidget(m_rezim, 0, 0);
    volbyPolozek->addWidget(m_druh, 0, 1);
    volbyPolozek->addWidget(m_ostatni, 0, 2);
    volbyPolozek->addWidget(lblGraf, 0, 3);
    volbyPolozek->setColumnStretch(4, 1);
    auto* rozlozeniPolozek = new QVBoxLayout(polozky);
    rozlozeniPolozek->addLayout(volbyPolozek);
    rozlozeniPolozek->addWidget(m_kolacPanel, 1);
    m_stranky->addTab(polozky, QStringLiteral("Statistika položek"));

    // "Statistika zážitků"
    auto* zazitky = new QWidget(m_stranky);
    zazitky->setObjectName(QStringLiteral("TabGrafZazitku"));
    m_lucidita = new TSeznamSZaskrtnutim(zazitky);
    m_lucidita->setObjectName(QStringLiteral("CmBoxStatLucidita"));
    m_lucidita->setAccessibleName(QStringLiteral("Lucidita"));
    m_lucidita->NastavPolozky(PolozkyLucidity());
    m_obdobi = new QComboBox(zazitky);
    m_obdobi->setObjectName(QStringLiteral("CmBoxStatObdobi"));
    m_obdobi->addItems(ObdobiGrafuZazitku());
    m_obdobi->setCurrentIndex(-1);
    m_obdobi->setAccessibleName(QStringLiteral("Období výpočtu"));
    m_sloupcePanel = PanelGrafu("StatChartPanel", zazitky);
    m_sloupcePanel->chart()->legend()->setVisible(false);
    connect(m_sloupcePanel->chart(), &QChart::plotAreaChanged, this, [this] { PrizpusobPopiskySloupcu(); });

    auto* volbyZazitku = new QGridLayout;
    volbyZazitku->addWidget(Popisek(QStringLiteral("Lucidita"), m_lucidita, zazitky), 0, 0);
    volbyZazitku->addWidget(m_lucidita, 0, 1);
    volbyZazitku->addWidget(Popisek(QStringLiteral("Období výpočtu"), m_obdobi, zazitky), 0, 2);
    volbyZazitku->addWidget(m_obdobi, 0, 3);
    volbyZazitku->setColumnStretch(4, 1);
    auto* rozlozeniZazitku = new QVBoxLayout(zazitky);
    rozlozeniZazitku->addLayout(volbyZazitku);
    rozlozeniZazitku->addWidget(m_sloupcePanel, 1);
    m_stranky->addTab(zazitky, QStringLiteral("Statistika zážitků"));

    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addWidget(m_stranky);
    PouzijBarvyOkna();

    auto proved = [this](void (TZalozkaGrafy::*obsluha)()) {
        return [this, obsluha] { ProvedPrikaz(this, [this, obsluha] { (this->*obsluha)(); }); };
    };
    connect(m_druh, &QComboBox::currentIndexChanged, this, proved(&TZalozkaGrafy::CmboxGrafChange));
    connect(m_ostatni, &QCheckBox::clicked, this, proved(&TZalozkaGrafy::CmboxGrafChange));
    connect(m_rezim, &QComboBox::currentIndexChanged, this, proved(&TZalozkaGrafy::cmboxgrafcoChange));
    connect(m_obdobi, &QComboBox::currentIndexChanged, this, proved(&TZalozkaGrafy::CmBoxStatObdobiChange));
    connect(m_lucidita, &TSeznamSZaskrtnutim::ZaskrtnutiZmeneno, this,
            proved(&TZalozkaGrafy::CmBoxStatLuciditaChange));
    connect(&m_prostredi.sezeni, &TSezeni::DenikPrepnut, this, &TZalozkaGrafy::NaDenikPrepnut);
    NaDenikPrepnut();
}

void TZalozkaGrafy::NaDenikPrepnut()
{
    // Ticked from code: the charts keep what they show until the user asks again.
    if (m_prostredi.navigace.ZalozkaViditelna(TZalozka::Grafy)) {
        const QSignalBlocker blokace(m_lucidita);
        m_lucidita->ZaskrtniVse();
    }
}

void TZalozkaGrafy::CmboxGrafChange()
{
    std::vector<THodnotaGrafu> hodnoty;
    // Cancelled, the chart keeps what it showed.
    if (m_druh->currentIndex() >= 0 &&
        !ProjdiDenikNaPozadi(this, kTitulekGrafu, m_prostredi.sezeni.Relace(),
                             [&, rezim = m_rezim->currentIndex(), druh = m_druh->currentIndex(),
                              vynechane = m_ostatni->isChecked()](const TCtenarDeniku& ctenar) {
                                 hodnoty = ::GrafPolozek(ctenar, rezim, druh, vynechane);
                             }))
        return;
    ZobrazKolac(hodnoty);
}

void TZalozkaGrafy::cmboxgrafcoChange()
{
    {
        // Clearing, filling and selecting each change the index of m_druh. Unblocked, each change
        // would compute a chart; this way the call at the end does it once, for the first kind of
        // the new mode.
        const QSignalBlocker blokace(m_druh);
        m_druh->clear();
        m_druh->addItems(DruhyGrafuPolozek(m_rezim->currentIndex()));
        m_druh->setCurrentIndex(0);
    }
    CmboxGrafChange();
}

void TZalozkaGrafy::CmBoxStatObdobiChange()
{
    std::array<bool, 5> lucidita{};
    for (int i = 0; i < 5; ++i)
        lucidita[size_t(i)] = m_lucidita->JeZaskrtnuta(i);
    std::vector<THodnotaGrafu> sloupce;
    if (m_obdobi->currentIndex() >= 0 &&
        !ProjdiDenikNaPozadi(this, kTitulekGrafu, m_prostredi.sezeni.Relace(),
                             [&, obdobi = m_obdobi->currentIndex()](const TCtenarDeniku& ctenar) {
                                 sloupce = ::GrafZazitku(ctenar, obdobi, lucidita);
                             }))
        return;
    ZobrazSloupce(sloupce);
}

void TZalozkaGrafy::CmBoxStatLuciditaChange()
{
    // The ticks and the period feed the same chart; while no period is chosen, a change of ticks
    // only draws an empty one.
    CmBoxStatObdobiChange();
}

void TZalozkaGrafy::changeEvent(QEvent* udalost)
{
    TZalozkaOkna::changeEvent(udalost);
    if (udalost->type() == QEvent::PaletteChange || udalost->type() == QEvent::StyleChange)
        PouzijBarvyOkna();
}

void TZalozkaGrafy::PouzijBarvyOkna()
{
    const QChart::ChartTheme tema = JeTmava(palette()) ? QChart::ChartThemeDark : QChart::ChartThemeLight;
    bool zmena = false;
    for (QChartView* panel : {m_kolacPanel, m_sloupcePanel}) {
        if (panel && panel->chart()->theme() != tema) {
            panel->chart()->setTheme(tema);
            zmena = true;
        }
    }
    // A theme paints the series in its own colours; the charts keep theirs.
    if (zmena) {
        ZobrazKolac(std::vector<THodnotaGrafu>(m_hodnotyKolace));
        ZobrazSloupce(std::vector<THodnotaGrafu>(m_hodnotySloupcu));
    }
}

void TZalozkaGrafy::ZobrazKolac(const std::vector<THodnotaGrafu>& hodnoty)
{
    m_hodnotyKolace = hodnoty;
    m_kolac->clear();
    const QLocale lokalita;
    qint64 soucet = 0;
    for (const THodnotaGrafu& h : hodnoty)
        soucet += h.cislo;
    for (const THodnotaGrafu& h : hodnoty) {
        // The legend row and the label at the slice: the number, then the caption.
        auto* vysec = m_kolac->append(TextLegendy(h, lokalita), double(h.cislo));
        vysec->setColor(Barva(h.barva));
        vysec->setLabelVisible(h.cislo > 0 && double(h.cislo) >= kNejmensiPodilPopisku * double(soucet));
        vysec->setLabelColor(palette().color(QPalette::WindowText));
    }
}

void TZalozkaGrafy::PrizpusobPopiskySloupcu()
{
    // Every row keeps its label: with many rows (the days of a month) the labels get smaller
    // instead of being cut to "…".
    QChart* graf = m_sloupcePanel->chart();
    auto* osa = qobject_cast<QBarCategoryAxis*>(graf->axes(Qt::Vertical).value(0));
    if (!osa || osa->count() == 0)
        return;
    // Qt Charts cuts a label to "…" when its height exceeds the row's.
    const double naRadek = graf->plotArea().height() / osa->count();
    QFont pismo = font();
    if (QFontMetricsF(pismo).height() > naRadek) {
        int velikost = QFontInfo(pismo).pixelSize();
        while (velikost > 6 && QFontMetricsF(pismo).height() > naRadek)
            pismo.setPixelSize(--velikost);
    }
    if (osa->labelsFont() != pismo)
        osa->setLabelsFont(pismo);
}

void TZalozkaGrafy::ZobrazSloupce(const std::vector<THodnotaGrafu>& hodnoty)
{
    m_hodnotySloupcu = hodnoty;
    QChart* graf = m_sloupcePanel->chart();
    graf->removeAllSeries();
    // removeAxis gives the axis back to the caller.
    for (QAbstractAxis* osa : graf->axes()) {
        graf->removeAxis(osa);
        delete osa;
    }
    if (hodnoty.empty())
        return;

    // One set per bar, each with its own colour, stacked so that every bar stands on its row. The
    // category axis counts from the bottom and cannot be reversed: the first value goes on the
    // top row.
    const qsizetype pocet = qsizetype(hodnoty.size());
    auto* serie = new QHorizontalStackedBarSeries;
    serie->setObjectName(QStringLiteral("StatChart"));
    QStringList kategorie(pocet);
    qint64 nejvic = 0;
    for (qsizetype i = 0; i < pocet; ++i) {
        const THodnotaGrafu& hodnota = hodnoty[size_t(i)];
        const qsizetype radek = pocet - 1 - i;
        auto* sada = new QBarSet(hodnota.popisek);
        for (qsizetype j = 0; j < pocet; ++j)
            *sada << (j == radek ? double(hodnota.cislo) : 0.0);
        sada->setColor(Barva(hodnota.barva));
        sada->setBorderColor(Barva(hodnota.barva).darker(130));
        serie->append(sada);
        kategorie[radek] = hodnota.popisek;
        nejvic = std::max(nejvic, hodnota.cislo);
    }
    graf->addSeries(serie);

    auto* osaKategorii = new QBarCategoryAxis;
    osaKategorii->append(kategorie);
    // Short labels (days, years) are cut to "…" in a narrow axis; they fit whole.
    osaKategorii->setTruncateLabels(false);
    graf->addAxis(osaKategorii, Qt::AlignLeft);
    serie->attachAxis(osaKategorii);

    auto* osaHodnot = new QValueAxis;
    const double krok = std::max(1.0, std::ceil(double(nejvic) / 10.0));
    osaHodnot->setRange(0, std::max(1.0, std::ceil(double(nejvic) / krok) * krok));
    osaHodnot->setTickType(QValueAxis::TicksDynamic);
    osaHodnot->setTickAnchor(0);
    osaHodnot->setTickInterval(krok);
    osaHodnot->setLabelFormat(QStringLiteral("%.0f"));
    graf->addAxis(osaHodnot, Qt::AlignBottom);
    serie->attachAxis(osaHodnot);
    PrizpusobPopiskySloupcu();
}
