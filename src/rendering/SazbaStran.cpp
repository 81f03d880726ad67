#include "rendering/SazbaStran.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QScreen>
#include <QTextLayout>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <deque>
#include <future>
#include <optional>
#include <unordered_map>

namespace {

// A text document measures indents and picture sizes in pixels of the screen's resolution
// (1/96 inch), scaled to the printer's when printed, and its own layout counts in 1/64 pixel.
constexpr qreal kPixeluNaBod = 96.0 / 72.0;
constexpr size_t kOdstavcuNaCast = 256;

qreal VychoziDpi(bool vodorovne)
{
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return 96;
    if (const QScreen* obrazovka = QGuiApplication::primaryScreen())
        return qRound(vodorovne ? obrazovka->logicalDotsPerInchX() : obrazovka->logicalDotsPerInchY());
    return 100;
}

qint64 Pevne(qreal x)
{
    return qRound64(x * 64);
}
qreal Realne(qint64 x)
{
    return qreal(x) / 64;
}

// The device's metrics, copied, so that fonts resolved on workers never ask the printer itself.
class TMiry : public QPaintDevice
{
public:
    explicit TMiry(const QPaintDevice& zarizeni)
    {
        m_hodnoty[PdmWidth] = zarizeni.width();
        m_hodnoty[PdmHeight] = zarizeni.height();
        m_hodnoty[PdmWidthMM] = zarizeni.widthMM();
        m_hodnoty[PdmHeightMM] = zarizeni.heightMM();
        m_hodnoty[PdmNumColors] = zarizeni.colorCount();
        m_hodnoty[PdmDepth] = zarizeni.depth();
        m_hodnoty[PdmDpiX] = zarizeni.logicalDpiX();
        m_hodnoty[PdmDpiY] = zarizeni.logicalDpiY();
        m_hodnoty[PdmPhysicalDpiX] = zarizeni.physicalDpiX();
        m_hodnoty[PdmPhysicalDpiY] = zarizeni.physicalDpiY();
        m_hodnoty[PdmDevicePixelRatio] = zarizeni.devicePixelRatio();
        m_hodnoty[PdmDevicePixelRatioScaled] = int(zarizeni.devicePixelRatio() * devicePixelRatioFScale());
    }
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric co) const override { return co >= 0 && co < kMetrik ? m_hodnoty[co] : 0; }

private:
    static constexpr int kMetrik = PdmDevicePixelRatioScaled + 1;
    int m_hodnoty[kMetrik] = {};
};

// A line laid out, what is drawn on it measured from its top.
struct TRadek
{
    qint64 vyska = 0; // what must fit above the page's bottom (1/64 px)
    qint64 krok = 0;  // how far the next line starts below
    std::vector<TStrana::TText> texty;
    std::optional<TStrana::TTecka> tecka;
    std::optional<TStrana::TObrazek> obrazek;
};

// What every worker reads: fixed when the layout begins.
struct TGeometrie
{
    QFont pismo;
    qreal meritko = 1; // device pixels per document pixel
    qreal sirka = 0;
    qint64 vyskaStrany = 0;
    qint64 levy = 0;
    qint64 pravy = 0; // where lines end
    qint64 horni = 0;
    qint64 dolni = 0;
    qint64 odsazeniSeznamu = 0;
};

std::vector<TStrana::TText> Texty(const QTextLine& radek, const QString& text, int od, int delka,
                                  const QColor& barva)
{
    std::vector<TStrana::TText> vysledek;
    const int konec = std::min(od + delka, radek.textStart() + radek.textLength());
    od = std::max(od, radek.textStart());
    if (konec <= od)
        return vysledek;
    const QList<QGlyphRun> behy = radek.glyphRuns(od, konec - od);
    for (const QGlyphRun& beh : behy) {
        if (beh.glyphIndexes().isEmpty())
            continue;
        vysledek.push_back({beh, barva, text.mid(od, konec - od)});
    }
    return vysledek;
}

void Vysad(const TOdstavec& odstavec, const TGeometrie& g, const QPaintDevice& miry,
           std::vector<TRadek>& radky)
{
    QFont pismo(g.pismo);
    pismo.setPointSizeF(odstavec.velikost);
    pismo.setWeight(QFont::Normal);
    pismo = QFont(pismo, &miry);

    QString text;
    QList<QTextLayout::FormatRange> formaty;
    std::vector<std::pair<int, QColor>> barvy; // where each run starts
    for (const TUsek& usek : odstavec.useky) {
        if (usek.tucne) {
            QTextLayout::FormatRange rozsah;
            rozsah.start = int(text.size());
            rozsah.length = int(usek.text.size());
            rozsah.format.setFontWeight(QFont::Bold);
            formaty.push_back(rozsah);
        }
        barvy.emplace_back(int(text.size()), usek.barva ? QColor(usek.barva->r, usek.barva->g, usek.barva->b)
                                                        : QColor(Qt::black));
        text += usek.text;
    }

    QTextLayout sazba(text, pismo, &miry);
    QTextOption volby;
    volby.setTabStopDistance(80);
    volby.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    volby.setAlignment(odstavec.zarovnani == TZarovnani::Nastred ? Qt::AlignHCenter : Qt::AlignLeft);
    volby.setTextDirection(Qt::LeftToRight);
    sazba.setTextOption(volby);
    if (!formaty.isEmpty())
        sazba.setFormats(formaty);

    const qint64 odsazeniBloku = odstavec.odrazka ? g.odsazeniSeznamu : 0;
    const qint64 l = g.levy + odsazeniBloku;
    const qint64 r = g.pravy;
    const qint64 odsazeniRadku = Pevne(odstavec.odsazeni * kPixeluNaBod * g.meritko);
    const size_t prvni = radky.size();

    sazba.beginLayout();
    bool prvniRadek = true;
    for (;;) {
        QTextLine radek = sazba.createLine();
        if (!radek.isValid())
            break;
        radek.setLeadingIncluded(true);
        qint64 left = l;
        if (prvniRadek) {
            left += odsazeniRadku;
            prvniRadek = false;
        }
        radek.setLineWidth(Realne(r - left));
        if (Pevne(radek.naturalTextWidth()) > r - left) {
            // A word wider than the line: as the text document does, the line takes the word.
            volby.setWrapMode(QTextOption::WrapAnywhere);
            sazba.setTextOption(volby);
            radek.setLineWidth(std::max(radek.naturalTextWidth(), Realne(r - left)));
            volby.setWrapMode(QTextOption::WordWrap);
            sazba.setTextOption(volby);
        }
        radek.setPosition(QPointF(Realne(left), 0));
        TRadek hotovy;
        hotovy.vyska = Pevne(radek.height());
        hotovy.krok = Pevne(std::ceil(radek.ascent() + radek.descent() + radek.leading()));
        radky.push_back(std::move(hotovy));
    }
    sazba.endLayout();

    for (int n = 0; n < sazba.lineCount(); ++n) {
        const QTextLine radek = sazba.lineAt(n);
        TRadek& cil = radky[prvni + size_t(n)];
        for (size_t u = 0; u < barvy.size(); ++u) {
            const int od = barvy[u].first;
            const int konec = u + 1 < barvy.size() ? barvy[u + 1].first : int(text.size());
            for (TStrana::TText& t : Texty(radek, text, od, konec - od, barvy[u].second))
                cil.texty.push_back(std::move(t));
        }
    }

    if (odstavec.odrazka && sazba.lineCount() > 0) {
        // The list's disc, measured as the text document measures it: whole pixels of the
        // paragraph's font.
        const QFontMetrics miryPisma(pismo);
        const QTextLine radek = sazba.lineAt(0);
        const QRectF obrys = radek.naturalTextRect();
        QPointF bod = QPointF(0, 0).toPoint() + obrys.topLeft().toPoint();
        const qreal strana = miryPisma.lineSpacing() / 3;
        QRectF tecka(bod, QSizeF(strana, strana));
        tecka.translate(-miryPisma.horizontalAdvance(QLatin1Char(' ')) - strana,
                        (miryPisma.height() / 2) - (strana / 2));
        radky[prvni].tecka = TStrana::TTecka{tecka, Qt::black};
    }

    if (odstavec.obrazek) {
        QImage obraz = QImage::fromData(odstavec.obrazek->png, "PNG");
        if (!obraz.isNull()) {
            const auto [sirka, vyska] = odstavec.obrazek->Zmensenina();
            const QSize velikost = QSize(sirka, vyska) * g.meritko;
            const qint64 sirkaRadku = r - l;
            qint64 x = l;
            if (odstavec.zarovnani == TZarovnani::Nastred)
                x += std::max<qint64>(0, (sirkaRadku - Pevne(velikost.width())) / 2);
            TRadek radek;
            radek.vyska = Pevne(velikost.height());
            radek.krok = radek.vyska;
            radek.obrazek =
                TStrana::TObrazek{QRectF(QPointF(Realne(x), 0), QSizeF(velikost)), std::move(obraz)};
            radky.push_back(std::move(radek));
        }
    }
}

std::vector<TRadek> VysadCast(const std::vector<TOdstavec>& odstavce, const TGeometrie& g,
                              const QPaintDevice& miry)
{
    std::vector<TRadek> radky;
    radky.reserve(odstavce.size() * 2);
    // A diary repeats many paragraphs (empty lines, separators, field names): each is set once a
    // part, its lines copied (the glyph runs are shared, not copied).
    std::unordered_map<QString, std::pair<size_t, size_t>> vysazene;
    QString klic;
    for (const TOdstavec& odstavec : odstavce) {
        if (odstavec.obrazek) {
            Vysad(odstavec, g, miry, radky);
            continue;
        }
        klic.clear();
        klic += QString::number(odstavec.velikost) + QLatin1Char(',') + QString::number(odstavec.odsazeni) +
                QChar(odstavec.odrazka ? u'o' : u'-') +
                QChar(odstavec.zarovnani == TZarovnani::Nastred ? u's' : u'l');
        for (const TUsek& usek : odstavec.useky) {
            klic += QChar(usek.tucne ? u'T' : u't');
            if (usek.barva)
                klic += QChar(ushort(usek.barva->r + 1)) + QChar(ushort(usek.barva->g + 1)) +
                        QChar(ushort(usek.barva->b + 1));
            klic += QString::number(usek.text.size()) + QLatin1Char(':') + usek.text;
        }
        const auto nalezeny = vysazene.find(klic);
        if (nalezeny != vysazene.end()) {
            const auto [od, pocet] = nalezeny->second;
            for (size_t n = 0; n < pocet; ++n) {
                TRadek kopie = radky[od + n];
                radky.push_back(std::move(kopie));
            }
            continue;
        }
        const size_t od = radky.size();
        Vysad(odstavec, g, miry, radky);
        vysazene.emplace(klic, std::make_pair(od, radky.size() - od));
    }
    return radky;
}

// A run of text at a baseline, as a painter's drawText puts it there.
std::vector<TStrana::TText> TextNaUpati(const QString& text, const QFont& pismo, const QPaintDevice& miry,
                                        QPointF zaklad)
{
    QTextLayout sazba(text, pismo, &miry);
    sazba.beginLayout();
    QTextLine radek = sazba.createLine();
    sazba.endLayout();
    if (!radek.isValid())
        return {};
    radek.setPosition(QPointF(zaklad.x(), zaklad.y() - radek.ascent()));
    std::vector<TStrana::TText> vysledek;
    for (const QGlyphRun& beh : radek.glyphRuns())
        vysledek.push_back({beh, Qt::black, text});
    return vysledek;
}

void Posun(std::vector<TStrana::TText>& texty, qreal dolu, std::vector<TStrana::TText>& cil)
{
    for (TStrana::TText& text : texty) {
        QList<QPointF> pozice = text.beh.positions();
        for (QPointF& bod : pozice)
            bod.ry() += dolu;
        text.beh.setPositions(pozice);
        cil.push_back(std::move(text));
    }
}

} // namespace

struct TSazbaStran::TStav
{
    TStav(const QPaintDevice& zarizeni, const QFont& pismo_, TPrijemce prijemce_, QString zahlavi_,
          int vlaken, size_t odstavcuNaCast)
        : miry(zarizeni), prijemce(std::move(prijemce_)),
          naCast(odstavcuNaCast > 0 ? odstavcuNaCast : kOdstavcuNaCast)
    {
        const int pracovniku = vlaken > 0 ? vlaken : std::max(1, QThread::idealThreadCount());
        bazen.setMaxThreadCount(pracovniku);
        // The glyphs' fonts belong to the workers' threads: they must live until the pages are
        // painted and their painter has ended.
        bazen.setExpiryTimeout(-1);
        okno = size_t(pracovniku) * 3;

        const qreal dpiX = VychoziDpi(true);
        const qreal dpiY = VychoziDpi(false);
        g.pismo = pismo_;
        g.meritko = miry.logicalDpiY() / dpiY;
        g.sirka = miry.width();
        g.vyskaStrany = Pevne(miry.height());
        // The printout's frame margins: whole pixels of the screen, scaled as the text document
        // scales every length to its device.
        const int vodorovne = int((2 / 2.54) * dpiX);
        const int svisle = int((2 / 2.54) * dpiY);
        g.levy = Pevne(vodorovne * g.meritko);
        g.pravy = Pevne(g.sirka) - Pevne(vodorovne * g.meritko);
        g.horni = Pevne(svisle * g.meritko);
        g.dolni = Pevne(svisle * g.meritko);
        g.odsazeniSeznamu = Pevne(40 * g.meritko);

        // The page number and the header, as the painter writes them with the printer's font.
        pismoStrany = QFont(pismo_, &miry);
        const QFontMetrics celeMiry(pismoStrany);
        const QFontMetricsF miryF(pismoStrany);
        const qreal levy = vodorovne * miry.logicalDpiX() / dpiX;
        cisloStrany = QPointF(g.sirka - levy, miry.height() - svisle * g.meritko + celeMiry.ascent() +
                                                  5 * miry.logicalDpiY() / 72.0);
        if (!zahlavi_.isEmpty()) {
            const QPointF pozice(levy, svisle * g.meritko - miryF.descent() - 5 * miry.logicalDpiY() / 72.0);
            const int sirkaZahlavi = int(std::max<qreal>(0, g.sirka - 2 * levy));
            zahlavi = TextNaUpati(celeMiry.elidedText(zahlavi_, Qt::ElideRight, sirkaZahlavi), pismoStrany,
                                  miry, pozice);
        }
        y = g.horni;
    }

    void Odesli()
    {
        if (zasoba.empty())
            return;
        auto odstavce = std::make_shared<std::vector<TOdstavec>>(std::move(zasoba));
        zasoba = {};
        zasoba.reserve(naCast);
        const TGeometrie* geometrie = &g;
        const QPaintDevice* zarizeni = &miry;
        auto uloha = std::make_shared<std::packaged_task<std::vector<TRadek>()>>(
            [odstavce, geometrie, zarizeni] { return VysadCast(*odstavce, *geometrie, *zarizeni); });
        rozpracovane.push_back(uloha->get_future());
        bazen.start([uloha] { (*uloha)(); });
        while (!zastaveno && rozpracovane.size() > okno)
            Zlom();
    }

    // The oldest part, broken into pages.
    void Zlom()
    {
        std::vector<TRadek> radky = rozpracovane.front().get();
        rozpracovane.pop_front();
        for (TRadek& radek : radky) {
            if (zastaveno)
                return;
            const qint64 obsah = g.vyskaStrany - g.horni - g.dolni;
            if (y + radek.vyska > g.vyskaStrany - g.dolni && obsah >= radek.vyska) {
                Predej();
                if (zastaveno)
                    return;
                y = g.horni; // the line moves to the top of the next page
            }
            Poloz(radek);
            y += radek.krok;
        }
    }

    void Poloz(TRadek& radek)
    {
        if (!zacata) {
            strana = {};
            strana.velikost = QSizeF(miry.width(), miry.height());
            zacata = true;
        }
        const qreal dolu = Realne(y);
        Posun(radek.texty, dolu, strana.texty);
        if (radek.tecka) {
            radek.tecka->obdelnik.translate(0, dolu);
            strana.tecky.push_back(*radek.tecka);
        }
        if (radek.obrazek) {
            radek.obrazek->obdelnik.translate(0, dolu);
            strana.obrazky.push_back(std::move(*radek.obrazek));
        }
    }

    // The page begun goes to the receiver with its number and header.
    void Predej()
    {
        if (!zacata) {
            strana = {};
            strana.velikost = QSizeF(miry.width(), miry.height());
        }
        zacata = false;
        const QString cislo = QString::number(stran + 1);
        const QFontMetrics celeMiry(pismoStrany);
        const QPointF zaklad(qRound(cisloStrany.x() - celeMiry.horizontalAdvance(cislo)),
                             qRound(cisloStrany.y()));
        for (TStrana::TText& text : TextNaUpati(cislo, pismoStrany, miry, zaklad))
            strana.texty.push_back(std::move(text));
        for (const TStrana::TText& text : zahlavi)
            strana.texty.push_back(text);
        if (prijemce(std::move(strana)))
            ++stran;
        else
            Zastav();
        strana = {};
    }

    void Zastav()
    {
        zastaveno = true;
        for (std::future<std::vector<TRadek>>& cast : rozpracovane)
            cast.wait();
        rozpracovane.clear();
    }

    TMiry miry;
    TPrijemce prijemce;
    TGeometrie g;
    QFont pismoStrany;
    QPointF cisloStrany;
    std::vector<TStrana::TText> zahlavi;
    QThreadPool bazen;
    size_t naCast;
    size_t okno = 1;
    std::vector<TOdstavec> zasoba;
    std::deque<std::future<std::vector<TRadek>>> rozpracovane;
    TStrana strana;
    bool zacata = false;
    qint64 y = 0; // where the next line starts on the page begun
    int stran = 0;
    bool zastaveno = false;
    bool hotovo = false;
};

TSazbaStran::TSazbaStran(const QPaintDevice& zarizeni, const QFont& pismo, TPrijemce prijemce,
                         QString zahlavi, int vlaken, size_t odstavcuNaCast)
    : m(std::make_unique<TStav>(zarizeni, pismo, std::move(prijemce), std::move(zahlavi), vlaken,
                                odstavcuNaCast))
{
}

TSazbaStran::~TSazbaStran()
{
    m->zastaveno = true;
    m->bazen.waitForDone();
}

bool TSazbaStran::Pridej(const TDokument& dokument)
{
    for (const TOdstavec& odstavec : dokument.odstavce) {
        if (m->zastaveno)
            return false;
        m->zasoba.push_back(odstavec);
        if (m->zasoba.size() >= m->naCast)
            m->Odesli();
    }
    return !m->zastaveno;
}

int TSazbaStran::Dokonci()
{
    if (!m->hotovo && !m->zastaveno) {
        m->hotovo = true;
        m->Odesli();
        while (!m->zastaveno && !m->rozpracovane.empty())
            m->Zlom();
        // The last page begun, or one blank page when there was nothing at all.
        if (!m->zastaveno && (m->zacata || m->stran == 0))
            m->Predej();
    }
    m->zastaveno = true;
    return m->stran;
}

bool TSazbaStran::Zastaveno() const
{
    return m->zastaveno;
}

void NastavOkrajeTisku(QPagedPaintDevice& zarizeni)
{
    const QMarginsF okraje = zarizeni.pageLayout().margins(QPageLayout::Millimeter);
    if (okraje.left() == 0. && okraje.right() == 0. && okraje.top() == 0. && okraje.bottom() == 0.)
        zarizeni.setPageMargins(QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);
}
