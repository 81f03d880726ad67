#include "rendering/TiskPoStrankach.h"

#include "rendering/DokumentQt.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// The resolution the view's document is measured in, as Qt's own printing of a document takes it.
qreal VychoziDpi(bool vodorovne)
{
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return 96;
    if (const QScreen* obrazovka = QGuiApplication::primaryScreen())
        return qRound(vodorovne ? obrazovka->logicalDotsPerInchX() : obrazovka->logicalDotsPerInchY());
    return 100;
}

// One part of the document, set up for the printer as the printout of a whole document is.
class TCast
{
public:
    // `odsun` (when not negative): the first paragraph, an empty one put in front, becomes a gap
    // of that height (see Odsun). It is set before the layout begins: a change made while the
    // text document lays out a long text lazily ends that layout part way.
    TCast(const TDokument& dokument, QPaintDevice& zarizeni, const QFont& pismo, const QSizeF& strana,
          qreal odsun = -1)
    {
        m_text.setDefaultFont(pismo);
        PrevedDokument(dokument, m_text);
        if (odsun >= 0)
            Odsun(odsun);
        m_text.documentLayout()->setPaintDevice(&zarizeni);
        const int vodorovne = int((2 / 2.54) * VychoziDpi(true));
        const int svisle = int((2 / 2.54) * VychoziDpi(false));
        QTextFrameFormat ramec = m_text.rootFrame()->frameFormat();
        ramec.setLeftMargin(vodorovne);
        ramec.setRightMargin(vodorovne);
        ramec.setTopMargin(svisle);
        ramec.setBottomMargin(svisle);
        m_text.rootFrame()->setFrameFormat(ramec);
        m_text.setPageSize(strana);
    }

    QTextDocument& Text() { return m_text; }

    // Where the first line begins, in the device's units from the top of the first page.
    qreal ZacatekPrvni()
    {
        const QTextBlock blok = m_text.firstBlock();
        const QTextLayout* rozlozeni = blok.layout();
        m_text.documentLayout()->blockBoundingRect(blok); // lays it out
        return rozlozeni->position().y() + (rozlozeni->lineCount() > 0 ? rozlozeni->lineAt(0).y() : 0);
    }

    // Where the last line ends.
    qreal Konec()
    {
        const QTextBlock blok = m_text.lastBlock();
        m_text.documentLayout()->blockBoundingRect(blok);
        const QTextLayout* rozlozeni = blok.layout();
        if (rozlozeni->lineCount() == 0)
            return rozlozeni->position().y();
        const QTextLine radek = rozlozeni->lineAt(rozlozeni->lineCount() - 1);
        return rozlozeni->position().y() + radek.y() + radek.height();
    }

    // Where the line after the first (empty) paragraph begins.
    qreal ZacatekDruhe()
    {
        const QTextBlock blok = m_text.firstBlock().next();
        m_text.documentLayout()->blockBoundingRect(blok);
        const QTextLayout* rozlozeni = blok.layout();
        return rozlozeni->position().y() + (rozlozeni->lineCount() > 0 ? rozlozeni->lineAt(0).y() : 0);
    }

private:
    // The first paragraph, an empty one put in front, becomes a gap of height `o`: the first
    // margin of a frame does not count, a line does.
    void Odsun(qreal o)
    {
        QTextCursor kurzor(m_text.firstBlock());
        QTextBlockFormat format = kurzor.blockFormat();
        format.setLineHeight(o, QTextBlockFormat::FixedHeight);
        kurzor.setBlockFormat(format);
    }

    QTextDocument m_text;
};

} // namespace

TStrankovani::TStrankovani(QPagedPaintDevice& zarizeni, const QFont& pismo,
                           std::function<bool(int)> pokracovat, size_t odstavcuNaCast, QString zahlavi)
    : m_zarizeni(zarizeni), m_pismo(pismo), m_pokracovat(std::move(pokracovat)),
      m_odstavcuNaCast(std::max<size_t>(1, odstavcuNaCast)), m_zahlavi(std::move(zahlavi))
{
    const QMarginsF okraje = zarizeni.pageLayout().margins(QPageLayout::Millimeter);
    if (okraje.left() == 0. && okraje.right() == 0. && okraje.top() == 0. && okraje.bottom() == 0.)
        zarizeni.setPageMargins(QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);
    if (!m_malir.begin(&zarizeni)) {
        m_zastaveno = true;
        return;
    }
    QPaintDevice& plocha = *m_malir.device();
    m_telo = QRectF(0, 0, plocha.width(), plocha.height());
    const qreal meritkoY = plocha.logicalDpiY() / VychoziDpi(false);
    const int svisle = int((2 / 2.54) * VychoziDpi(false));
    const int vodorovne = int((2 / 2.54) * VychoziDpi(true));
    const QFontMetricsF miry(pismo, &plocha);
    const qreal levy = vodorovne * plocha.logicalDpiX() / VychoziDpi(true);
    m_cisloStrany = QPointF(m_telo.width() - levy, m_telo.height() - svisle * meritkoY +
                                                       QFontMetrics(pismo, &plocha).ascent() +
                                                       5 * plocha.logicalDpiY() / 72.0);
    // The header stands above the text as the page number stands below it.
    m_poziceZahlavi = QPointF(levy, svisle * meritkoY - miry.descent() - 5 * plocha.logicalDpiY() / 72.0);
    m_sirkaZahlavi = std::max<qreal>(0, m_telo.width() - 2 * levy);

    TDokument vzor;
    vzor.odstavce.push_back(PrazdnyOdstavec());
    vzor.odstavce.push_back(PrazdnyOdstavec());
    TCast bez(vzor, plocha, pismo, m_telo.size());
    m_zacatek = bez.ZacatekPrvni();
    TCast sMezerou(vzor, plocha, pismo, m_telo.size(), 100);
    m_zaBod = (sMezerou.ZacatekDruhe() - m_zacatek) / 100;
    if (m_zaBod <= 0)
        m_zaBod = meritkoY;
}

TStrankovani::~TStrankovani() = default;

bool TStrankovani::Pridej(const TDokument& dokument)
{
    for (const TOdstavec& odstavec : dokument.odstavce) {
        if (m_zastaveno)
            return false;
        m_zasoba.odstavce.push_back(odstavec);
        if (m_zasoba.odstavce.size() >= m_odstavcuNaCast)
            VykresliCast();
    }
    return !m_zastaveno;
}

int TStrankovani::Dokonci()
{
    if (!m_zastaveno && (!m_zasoba.JePrazdny() || m_strana == 0))
        VykresliCast();
    if (m_malir.isActive())
        m_malir.end();
    m_zastaveno = true;
    return m_strana;
}

void TStrankovani::Zastav()
{
    m_malir.end();
    m_zastaveno = true;
}

void TStrankovani::VykresliCast()
{
    TDokument dily = std::exchange(m_zasoba, {});
    const bool navazuje = m_strana > 0;
    // The part continues right below the line where the one before ended.
    const bool mezera = navazuje && m_naStrane > m_zacatek;
    if (mezera)
        dily.odstavce.insert(dily.odstavce.begin(), PrazdnyOdstavec());
    TCast cast(dily, *m_malir.device(), m_pismo, m_telo.size(),
               mezera ? (m_naStrane - m_zacatek) / m_zaBod : -1);
    dily = {};
    // The pages up to the one of the last line (the layout may reserve one more below it).
    const qreal konec = cast.Konec();
    const qreal vyska = m_telo.height();
    const int stranCasti = std::max(1, int(std::floor((konec - 0.01) / vyska)) + 1);
    QAbstractTextDocumentLayout* rozlozeni = cast.Text().documentLayout();
    for (int n = 1; n <= stranCasti; ++n) {
        const bool novaStrana = !(navazuje && n == 1);
        if (novaStrana) {
            if (m_pokracovat && !m_pokracovat(m_strana + 1)) {
                Zastav();
                return;
            }
            if (m_strana > 0)
                m_zarizeni.newPage();
            ++m_strana;
        }
        m_malir.save();
        m_malir.translate(m_telo.left(), m_telo.top() - (n - 1) * vyska);
        const QRectF pohled(0, (n - 1) * vyska, m_telo.width(), vyska);
        QAbstractTextDocumentLayout::PaintContext kontext;
        m_malir.setClipRect(pohled);
        kontext.clip = pohled;
        kontext.palette.setColor(QPalette::Text, Qt::black);
        rozlozeni->draw(&m_malir, kontext);
        if (novaStrana) {
            m_malir.setClipping(false);
            m_malir.setFont(m_pismo);
            const QString text = QString::number(m_strana);
            m_malir.drawText(qRound(m_cisloStrany.x() - m_malir.fontMetrics().horizontalAdvance(text)),
                             qRound(m_cisloStrany.y() + pohled.top()), text);
            if (!m_zahlavi.isEmpty())
                m_malir.drawText(
                    QPointF(m_poziceZahlavi.x(), m_poziceZahlavi.y() + pohled.top()),
                    m_malir.fontMetrics().elidedText(m_zahlavi, Qt::ElideRight, int(m_sirkaZahlavi)));
        }
        m_malir.restore();
    }
    m_naStrane = konec - (stranCasti - 1) * vyska;
}

int VytiskniPoStrankach(const TDokument& dokument, QPagedPaintDevice& tiskarna, const QFont& pismo,
                        const std::function<bool(int)>& pokracovat, size_t odstavcuNaCast)
{
    TStrankovani strankovani(tiskarna, pismo, pokracovat, odstavcuNaCast);
    strankovani.Pridej(dokument);
    return strankovani.Dokonci();
}
