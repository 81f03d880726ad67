#include "ui/common/PohledDokumentu.h"

#include "rendering/DokumentQt.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {
// The margin a text document keeps around its text, here once around all parts.
constexpr int kOkraj = 4;
// Parts kept laid out: what is on view and a little around it.
constexpr size_t kRozlozenychNejvic = 8;
} // namespace

TPohledDokumentu::TPohledDokumentu(TDokument dokument, const QFont& pismo, QWidget* rodic,
                                   size_t odstavcuNaCast)
    : QAbstractScrollArea(rodic), m_dokument(std::move(dokument)), m_pismo(pismo)
{
    setFont(pismo);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    odstavcuNaCast = std::max<size_t>(odstavcuNaCast, 1);
    const size_t odstavcu = m_dokument.odstavce.size();
    m_casti.reserve(odstavcu / odstavcuNaCast + 1);
    for (size_t od = 0; od < odstavcu; od += odstavcuNaCast) {
        TCast cast;
        cast.od = od;
        cast.pocet = std::min(odstavcuNaCast, odstavcu - od);
        cast.vyska = OdhadVysky(cast);
        m_casti.push_back(std::move(cast));
    }
    m_sirka = std::max(1, viewport()->width() - 2 * kOkraj);
    ObnovPosuvnik();
}

TPohledDokumentu::~TPohledDokumentu() = default;

TDokument TPohledDokumentu::VezmiDokument()
{
    m_casti.clear();
    ObnovPosuvnik();
    viewport()->update();
    return std::move(m_dokument);
}

size_t TPohledDokumentu::RozlozenychCasti() const
{
    return size_t(
        std::count_if(m_casti.begin(), m_casti.end(), [](const TCast& c) { return c.text != nullptr; }));
}

qreal TPohledDokumentu::OdhadVysky(const TCast& cast) const
{
    if (m_zmerenychOdstavcu > 0)
        return qreal(cast.pocet) * m_zmerenaVyska / qreal(m_zmerenychOdstavcu);
    return qreal(cast.pocet) * QFontMetricsF(m_pismo).lineSpacing();
}

QTextDocument& TPohledDokumentu::Rozloz(TCast& cast)
{
    if (!cast.text) {
        TDokument usek;
        const auto zacatek = m_dokument.odstavce.begin() + qsizetype(cast.od);
        usek.odstavce.assign(zacatek, zacatek + qsizetype(cast.pocet));
        cast.text = std::make_unique<QTextDocument>();
        cast.text->setDocumentMargin(0);
        cast.text->setDefaultFont(m_pismo);
        PrevedDokument(usek, *cast.text);
        cast.text->setTextWidth(m_sirka);
    }
    if (!cast.zmerena) {
        cast.vyska = cast.text->size().height();
        cast.zmerena = true;
        m_zmerenaVyska += cast.vyska;
        m_zmerenychOdstavcu += cast.pocet;
    }
    return *cast.text;
}

void TPohledDokumentu::ObnovPosuvnik()
{
    qreal celkem = 2 * kOkraj;
    for (const TCast& cast : m_casti)
        celkem += cast.vyska;
    const int vyska = viewport()->height();
    QScrollBar* posuvnik = verticalScrollBar();
    posuvnik->setRange(0, std::max(0, int(std::ceil(celkem)) - vyska));
    posuvnik->setPageStep(vyska);
    posuvnik->setSingleStep(int(QFontMetricsF(m_pismo).lineSpacing()) * 3);
}

void TPohledDokumentu::Uvolni()
{
    std::vector<TCast*> rozlozene;
    for (TCast& cast : m_casti)
        if (cast.text)
            rozlozene.push_back(&cast);
    if (rozlozene.size() <= kRozlozenychNejvic)
        return;
    std::sort(rozlozene.begin(), rozlozene.end(),
              [](const TCast* a, const TCast* b) { return a->pouzita > b->pouzita; });
    for (size_t i = kRozlozenychNejvic; i < rozlozene.size(); ++i)
        rozlozene[i]->text.reset();
}

void TPohledDokumentu::paintEvent(QPaintEvent*)
{
    QPainter kresba(viewport());
    const qreal y0 = verticalScrollBar()->value();
    const qreal vyska = viewport()->height();
    ++m_kresba;
    bool zmena = false;
    qreal nahore = kOkraj;
    for (TCast& cast : m_casti) {
        if (nahore > y0 + vyska)
            break;
        if (nahore + cast.vyska >= y0) {
            // A part on view is laid out now; its true height moves only what lies below it.
            const qreal odhad = cast.vyska;
            QTextDocument& text = Rozloz(cast);
            zmena = zmena || cast.vyska != odhad;
            cast.pouzita = m_kresba;
            kresba.save();
            kresba.translate(kOkraj, nahore - y0);
            text.drawContents(&kresba, QRectF(0, y0 - nahore, m_sirka, vyska));
            kresba.restore();
        }
        nahore += cast.vyska;
    }
    Uvolni();
    if (zmena) {
        // At the end the view stays at the end, however the heights came out.
        QScrollBar* posuvnik = verticalScrollBar();
        const bool naKonci = posuvnik->value() > 0 && posuvnik->value() == posuvnik->maximum();
        ObnovPosuvnik();
        if (naKonci)
            posuvnik->setValue(posuvnik->maximum());
    }
}

void TPohledDokumentu::resizeEvent(QResizeEvent* udalost)
{
    QAbstractScrollArea::resizeEvent(udalost);
    const qreal sirka = std::max(1, viewport()->width() - 2 * kOkraj);
    if (sirka != m_sirka) {
        // Another width, other lines: the part at the top stays at the top, at the same share of
        // its height, and everything is measured anew as it comes into view.
        const qreal y0 = verticalScrollBar()->value();
        size_t horni = 0;
        qreal podil = 0;
        qreal nahore = kOkraj;
        for (; horni < m_casti.size(); ++horni) {
            if (nahore + m_casti[horni].vyska > y0) {
                podil = m_casti[horni].vyska > 0 ? (y0 - nahore) / m_casti[horni].vyska : 0;
                break;
            }
            nahore += m_casti[horni].vyska;
        }
        m_sirka = sirka;
        m_zmerenaVyska = 0;
        m_zmerenychOdstavcu = 0;
        for (TCast& cast : m_casti) {
            cast.zmerena = false;
            if (cast.text)
                cast.text->setTextWidth(m_sirka);
        }
        qreal novaHorni = kOkraj;
        // The parts above keep their heights as guesses until they come into view again.
        for (size_t i = 0; i < horni; ++i)
            novaHorni += m_casti[i].vyska;
        if (horni < m_casti.size())
            Rozloz(m_casti[horni]);
        ObnovPosuvnik();
        if (horni < m_casti.size())
            verticalScrollBar()->setValue(int(novaHorni + podil * m_casti[horni].vyska));
    } else {
        ObnovPosuvnik();
    }
    viewport()->update();
}

void TPohledDokumentu::scrollContentsBy(int, int)
{
    viewport()->update();
}

void TPohledDokumentu::keyPressEvent(QKeyEvent* udalost)
{
    QScrollBar* posuvnik = verticalScrollBar();
    switch (udalost->key()) {
    case Qt::Key_Home:
        posuvnik->setValue(posuvnik->minimum());
        return;
    case Qt::Key_End:
        posuvnik->setValue(posuvnik->maximum());
        return;
    default:
        QAbstractScrollArea::keyPressEvent(udalost);
    }
}
