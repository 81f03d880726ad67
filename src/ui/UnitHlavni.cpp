/*
 * Builds the main window as a tab widget above a status bar of fixed-width labels. The constructor
 * turns each row of kStranky into an empty page, so the order of the table is the order of the
 * tabs. It keeps the status labels in m_panely, through which NastavPanel and TextPanelu later
 * write and read them.
 */
#include "UnitHlavni.h"

#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>

namespace {

constexpr int kSirka = 560;
constexpr int kVyska = 540;
// Widths in pixels, 440 together, which fits into the 560 of kSirka. A value too many does not
// compile; one too few leaves a panel of width 0.
constexpr std::array<int, TFrmHlavni::kPocetPanelu> kSirkyPanelu = {95, 80, 100, 65, 100};

struct TStranka
{
    const char* nazev;
    const char16_t* popisek;
};

// Several captions end with a space; they are kept as they are.
constexpr TStranka kStranky[] = {
    {"TabPsani", u"Psaní "},           {"TabCteni", u"Čtení"},         {"TabVyhledavani", u"Hledání "},
    {"TabStatistiky", u"Statistika "}, {"TabGrafy", u"Grafy "},        {"TabSnar", u"Snář "},
    {"TabExport", u"Export "},         {"TabNastaveni", u"Nastavení"},
};

} // namespace

TFrmHlavni::TFrmHlavni(QWidget* rodic)
    : QMainWindow(rodic, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                             Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmHlavni"));
    setWindowTitle(QStringLiteral("Vesnor"));

    m_pageHlavni = new QTabWidget(this);
    m_pageHlavni->setObjectName(QStringLiteral("PageHlavni"));
    for (const TStranka& stranka : kStranky) {
        auto* widget = new QWidget(m_pageHlavni);
        widget->setObjectName(QLatin1String(stranka.nazev));
        const int index = m_pageHlavni->addTab(widget, QString::fromUtf16(stranka.popisek));
        // Hiding the tab keeps the page and its index, so the page can still be selected from
        // code.
        if (widget->objectName() == QLatin1String("TabNastaveni"))
            m_pageHlavni->setTabVisible(index, false);
    }
    setCentralWidget(m_pageHlavni);

    auto* statbar = new QStatusBar(this);
    statbar->setObjectName(QStringLiteral("Statbar"));
    for (int i = 0; i < kPocetPanelu; ++i) {
        auto* panel = new QLabel(statbar);
        panel->setObjectName(QStringLiteral("StatbarPanel%1").arg(i));
        panel->setAlignment(Qt::AlignCenter);
        panel->setFixedWidth(kSirkyPanelu[i]);
        statbar->addWidget(panel);
        m_panely[i] = panel;
    }
    setStatusBar(statbar);

    setMinimumSize(kSirka, kVyska);
    const QRect plocha = screen()->availableGeometry();
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(kSirka, kVyska), plocha));
}

// The panel number runs from 0 to kPocetPanelu - 1; at() throws std::out_of_range for others,
// negative ones included.
void TFrmHlavni::NastavPanel(int panel, const QString& text)
{
    m_panely.at(panel)->setText(text);
}

QString TFrmHlavni::TextPanelu(int panel) const
{
    return m_panely.at(panel)->text();
}
