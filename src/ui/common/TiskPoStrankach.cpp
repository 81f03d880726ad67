#include "ui/common/TiskPoStrankach.h"

#include "ui/common/DokumentQt.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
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
    TCast(const TDokument& dokument, QPaintDevice& zarizeni, const QFont& pismo, const QSizeF& strana)
    {
        m_text.setDefaultFont(pismo);
        PrevedDokument(dokument, m_text);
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

    // The first paragraph, an empty one put in front, becomes a gap of height `o`: the first
    // margin of a frame does not count, a line does.
    void Odsun(qreal o)
    {
        QTextCursor kurzor(m_text.firstBlock());
        QTextBlockFormat format = kurzor.blockFormat();
        format.setLineHeight(o, QTextBlockFormat::FixedHeight);
        kurzor.setBlockFormat(format);
    }

private:
    QTextDocument m_text;
};

TDokument Usek(const TDokument& dokument, size_t od, size_t pocet, bool mezera)
{
    TDokument cast;
    const auto zacatek = dokument.odstavce.begin() + qsizetype(od);
    if (mezera)
        cast.odstavce.push_back(PrazdnyOdstavec());
    cast.odstavce.insert(cast.odstavce.end(), zacatek, zacatek + qsizetype(pocet));
    return cast;
}

} // namespace

int VytiskniPoStrankach(const TDokument& dokument, QPrinter& tiskarna, const QFont& pismo,
                        const std::function<bool(int)>& pokracovat, size_t odstavcuNaCast)
{
    odstavcuNaCast = std::max<size_t>(1, odstavcuNaCast);
    QMarginsF okraje = tiskarna.pageLayout().margins(QPageLayout::Millimeter);
    if (okraje.left() == 0. && okraje.right() == 0. && okraje.top() == 0. && okraje.bottom() == 0.)
        tiskarna.setPageMargins(QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);
    QPainter malir(&tiskarna);
    if (!malir.isActive())
        return 0;
    QPaintDevice& zarizeni = *malir.device();
    const QRectF telo(0, 0, tiskarna.width(), tiskarna.height());
    const qreal meritkoY = zarizeni.logicalDpiY() / VychoziDpi(false);
    const int svisle = int((2 / 2.54) * VychoziDpi(false));
    const int vodorovne = int((2 / 2.54) * VychoziDpi(true));
    const QPointF cisloStrany(telo.width() - vodorovne * zarizeni.logicalDpiX() / VychoziDpi(true),
                              telo.height() - svisle * meritkoY + QFontMetrics(pismo, &zarizeni).ascent() +
                                  5 * zarizeni.logicalDpiY() / 72.0);

    // Where a first line starts, and what one unit of a gap's height moves the line after it.
    qreal zacatek = 0;
    qreal zaBod = 1;
    {
        TDokument vzor;
        vzor.odstavce.push_back(PrazdnyOdstavec());
        vzor.odstavce.push_back(PrazdnyOdstavec());
        TCast bez(vzor, zarizeni, pismo, telo.size());
        zacatek = bez.ZacatekPrvni();
        bez.Odsun(100);
        zaBod = (bez.ZacatekDruhe() - zacatek) / 100;
        if (zaBod <= 0)
            zaBod = meritkoY;
    }

    int strana = 0;     // pages begun
    qreal naStrane = 0; // where the text ends on the last page begun
    for (size_t od = 0; od < dokument.odstavce.size() || (od == 0 && strana == 0); od += odstavcuNaCast) {
        const size_t pocet = std::min(odstavcuNaCast, dokument.odstavce.size() - od);
        const bool navazuje = strana > 0;
        // The part continues right below the line where the one before ended.
        const bool mezera = navazuje && naStrane > zacatek;
        TCast cast(Usek(dokument, od, pocet, mezera), zarizeni, pismo, telo.size());
        if (mezera)
            cast.Odsun((naStrane - zacatek) / zaBod);
        // The pages up to the one of the last line (the layout may reserve one more below it).
        const qreal konec = cast.Konec();
        const int stranCasti = std::max(1, int(std::floor((konec - 0.01) / telo.height())) + 1);
        QAbstractTextDocumentLayout* rozlozeni = cast.Text().documentLayout();
        for (int n = 1; n <= stranCasti; ++n) {
            const bool novaStrana = !(navazuje && n == 1);
            if (novaStrana) {
                if (pokracovat && !pokracovat(strana + 1)) {
                    malir.end();
                    tiskarna.abort();
                    return strana;
                }
                if (strana > 0)
                    tiskarna.newPage();
                ++strana;
            }
            malir.save();
            malir.translate(telo.left(), telo.top() - (n - 1) * telo.height());
            const QRectF pohled(0, (n - 1) * telo.height(), telo.width(), telo.height());
            QAbstractTextDocumentLayout::PaintContext kontext;
            malir.setClipRect(pohled);
            kontext.clip = pohled;
            kontext.palette.setColor(QPalette::Text, Qt::black);
            rozlozeni->draw(&malir, kontext);
            if (novaStrana) {
                malir.setClipping(false);
                malir.setFont(pismo);
                const QString text = QString::number(strana);
                malir.drawText(qRound(cisloStrany.x() - malir.fontMetrics().horizontalAdvance(text)),
                               qRound(cisloStrany.y() + pohled.top()), text);
            }
            malir.restore();
        }
        naStrane = konec - (stranCasti - 1) * telo.height();
        if (dokument.odstavce.empty())
            break;
    }
    return strana;
}
