#include "ui/common/PohledDokumentu.h"

#include "rendering/DokumentQt.h"
#include "ui/common/DlouhaPrace.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {
// The margin a text document keeps around its text, here once around all parts.
constexpr int kOkraj = 4;
// Parts kept laid out: what is on view and a little around it.
constexpr size_t kRozlozenychNejvic = 8;
// A selection of more paragraphs than this is made into text on a worker.
constexpr size_t kVyberNaPozadi = 20000;
} // namespace

TPohledDokumentu::TPohledDokumentu(const TDokument& dokument, const QFont& pismo, QWidget* rodic,
                                   size_t odstavcuNaCast)
    : TPohledDokumentu(TSbalenyDokument(dokument), pismo, rodic, odstavcuNaCast)
{
}

TPohledDokumentu::TPohledDokumentu(TSbalenyDokument dokument, const QFont& pismo, QWidget* rodic,
                                   size_t odstavcuNaCast)
    : QAbstractScrollArea(rodic), m_dokument(std::move(dokument)), m_pismo(pismo)
{
    setFont(pismo);
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::IBeamCursor);
    odstavcuNaCast = std::max<size_t>(odstavcuNaCast, 1);
    const size_t odstavcu = m_dokument.PocetOdstavcu();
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

TSbalenyDokument TPohledDokumentu::VezmiDokument()
{
    m_casti.clear();
    m_kotva = m_konec = {};
    m_vybira = false;
    m_posouvani.stop();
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
        const TDokument usek = m_dokument.Usek(cast.od, cast.pocet);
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
            // What drawContents does, with the part's share of the selection.
            QAbstractTextDocumentLayout::PaintContext kontext;
            kontext.clip = QRectF(0, y0 - nahore, m_sirka, vyska);
            kresba.setClipRect(kontext.clip);
            const TMisto od = std::max(std::min(m_kotva, m_konec), TMisto{cast.od, 0});
            const TMisto az = std::min(std::max(m_kotva, m_konec), TMisto{cast.od + cast.pocet, 0});
            if (od < az) {
                const auto pozice = [&](const TMisto& misto) {
                    if (misto.odstavec >= cast.od + cast.pocet)
                        return text.characterCount() - 1;
                    const QTextBlock blok = text.findBlockByNumber(int(misto.odstavec - cast.od));
                    return blok.position() + std::min(misto.znak, blok.length() - 1);
                };
                QAbstractTextDocumentLayout::Selection vyber;
                vyber.cursor = QTextCursor(&text);
                vyber.cursor.setPosition(pozice(od));
                vyber.cursor.setPosition(pozice(az), QTextCursor::KeepAnchor);
                vyber.format.setBackground(palette().brush(QPalette::Highlight));
                vyber.format.setForeground(palette().brush(QPalette::HighlightedText));
                kontext.selections.append(vyber);
            }
            text.documentLayout()->draw(&kresba, kontext);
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
    if (udalost == QKeySequence::SelectAll) {
        VyberVse();
        return;
    }
    if (udalost == QKeySequence::Copy) {
        Kopiruj();
        return;
    }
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

TPohledDokumentu::TMisto TPohledDokumentu::KonecDokumentu() const
{
    if (m_dokument.JePrazdny())
        return {};
    const size_t posledni = m_dokument.PocetOdstavcu() - 1;
    // A picture follows its paragraph's text as a line break and one object character.
    const int delka =
        int(m_dokument.TextOdstavce(posledni).size()) + (m_dokument.MaObrazek(posledni) ? 2 : 0);
    return {posledni, delka};
}

TPohledDokumentu::TMisto TPohledDokumentu::MistoNa(QPointF bod)
{
    const qreal y = bod.y() + verticalScrollBar()->value();
    qreal nahore = kOkraj;
    if (m_casti.empty() || y < nahore)
        return {};
    for (TCast& cast : m_casti) {
        if (y >= nahore + cast.vyska) {
            nahore += cast.vyska;
            continue;
        }
        QTextDocument& text = Rozloz(cast);
        const int pozice =
            text.documentLayout()->hitTest(QPointF(bod.x() - kOkraj, y - nahore), Qt::FuzzyHit);
        const QTextBlock blok = text.findBlock(std::max(0, pozice));
        return {cast.od + size_t(blok.blockNumber()), std::max(0, pozice) - blok.position()};
    }
    return KonecDokumentu();
}

void TPohledDokumentu::VyberVse()
{
    m_kotva = {};
    m_konec = KonecDokumentu();
    viewport()->update();
}

QString TPohledDokumentu::VybranyText() const
{
    const TMisto od = std::min(m_kotva, m_konec);
    const TMisto az = std::max(m_kotva, m_konec);
    QString vysledek;
    for (size_t i = od.odstavec; i <= az.odstavec && i < m_dokument.PocetOdstavcu(); ++i) {
        QString text = m_dokument.TextOdstavce(i);
        if (m_dokument.MaObrazek(i))
            text += QChar(QChar::LineSeparator) + QChar(QChar::ObjectReplacementCharacter);
        const int zacatek = i == od.odstavec ? std::min(od.znak, int(text.size())) : 0;
        const int konec = i == az.odstavec ? std::min(az.znak, int(text.size())) : int(text.size());
        if (i != od.odstavec)
            vysledek += QLatin1Char('\n');
        vysledek += QStringView(text).mid(zacatek, std::max(0, konec - zacatek));
    }
    // The text view's plain text: line breaks as new lines, no-break spaces as spaces.
    for (QChar& znak : vysledek) {
        if (znak == QChar::LineSeparator || znak == QChar::ParagraphSeparator)
            znak = QLatin1Char('\n');
        else if (znak == QChar::Nbsp)
            znak = QLatin1Char(' ');
    }
    return vysledek;
}

void TPohledDokumentu::Kopiruj()
{
    if (!MaVyber())
        return;
    QString text;
    qsizetype bajtu = 0;
    const size_t odstavcu = std::max(m_kotva, m_konec).odstavec - std::min(m_kotva, m_konec).odstavec;
    if (odstavcu > kVyberNaPozadi) {
        // The text of a whole diary takes longer than the window may stand still.
        ProvedDlouhouPraci(this,
                           {window()->windowTitle(), QStringLiteral("Připravuji text pro schránku…"), false},
                           [&](TPrubehPrace&) {
                               text = VybranyText();
                               bajtu = text.toUtf8().size();
                           });
    } else {
        text = VybranyText();
        bajtu = text.toUtf8().size();
    }
    if (m_smiDoSchranky && !m_smiDoSchranky(bajtu))
        return;
    QGuiApplication::clipboard()->setText(text);
}

void TPohledDokumentu::PosunVyber(QPointF bod)
{
    const TMisto konec = MistoNa(bod);
    if (konec != m_konec) {
        m_konec = konec;
        viewport()->update();
    }
}

void TPohledDokumentu::mousePressEvent(QMouseEvent* udalost)
{
    if (udalost->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(udalost);
        return;
    }
    const TMisto misto = MistoNa(udalost->position());
    if (!(udalost->modifiers() & Qt::ShiftModifier))
        m_kotva = misto;
    m_konec = misto;
    m_vybira = true;
    m_mys = udalost->position();
    viewport()->update();
}

void TPohledDokumentu::mouseMoveEvent(QMouseEvent* udalost)
{
    if (!m_vybira || !(udalost->buttons() & Qt::LeftButton)) {
        QAbstractScrollArea::mouseMoveEvent(udalost);
        return;
    }
    m_mys = udalost->position();
    PosunVyber(m_mys);
    // Beyond the top or bottom edge the view scrolls on while the mouse stays there.
    const bool mimo = m_mys.y() < 0 || m_mys.y() >= viewport()->height();
    if (mimo && !m_posouvani.isActive())
        m_posouvani.start(50, this);
    else if (!mimo)
        m_posouvani.stop();
}

void TPohledDokumentu::mouseReleaseEvent(QMouseEvent* udalost)
{
    if (udalost->button() != Qt::LeftButton || !m_vybira) {
        QAbstractScrollArea::mouseReleaseEvent(udalost);
        return;
    }
    m_vybira = false;
    m_posouvani.stop();
    PosunVyber(udalost->position());
}

void TPohledDokumentu::timerEvent(QTimerEvent* udalost)
{
    if (udalost->timerId() != m_posouvani.timerId()) {
        QAbstractScrollArea::timerEvent(udalost);
        return;
    }
    QScrollBar* posuvnik = verticalScrollBar();
    const int krok = posuvnik->singleStep();
    posuvnik->setValue(posuvnik->value() + (m_mys.y() < 0 ? -krok : krok));
    PosunVyber(m_mys);
}
