#include "rendering/DokumentQt.h"
#include "TestAplikace.h"
#include "ui/common/PohledDokumentu.h"

#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>

// The view that lays out only what is on view shows, at any place, the pixels one text document
// of the whole would show there, and keeps only a few parts laid out.
class TestPohledDokumentu : public QObject
{
    Q_OBJECT

    static QFont Pismo() { return QFont(QStringLiteral("Tahoma"), 8); }

    // The shapes of the exported days: bold headings, bullets (lists cut by the parts), wrapped
    // indented text, empty lines of two sizes, the centred separator.
    static TDokument Dny(int dnu)
    {
        TDokument dokument;
        for (int den = 1; den <= dnu; ++den) {
            dokument.odstavce.push_back(Odstavec(QStringLiteral("Den %1").arg(den), 12, true));
            for (int n = 0; n < den % 4 + 1; ++n) {
                TOdstavec odrazka = Odstavec(QStringLiteral("Osoba %1 – Řehoř").arg(n));
                odrazka.odrazka = true;
                dokument.odstavce.push_back(odrazka);
            }
            TOdstavec text = Odstavec(
                QString(QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy. ")).repeated(den % 9 + 1));
            text.odsazeni = 18;
            dokument.odstavce.push_back(text);
            dokument.odstavce.push_back(PrazdnyOdstavec(14));
            dokument.odstavce.push_back(
                Odstavec(QString(45, QLatin1Char('_')), 8, false, TZarovnani::Nastred));
        }
        return dokument;
    }

    // What one document of the whole shows in a viewport of `velikost` scrolled to `y`.
    static QImage Vzor(const TDokument& dokument, const QSize& velikost, int y, int* vyskaCelku = nullptr)
    {
        QTextDocument celek;
        celek.setDefaultFont(Pismo());
        PrevedDokument(dokument, celek);
        celek.setTextWidth(velikost.width());
        if (vyskaCelku)
            *vyskaCelku = int(std::ceil(celek.size().height()));
        QImage obraz(velikost, QImage::Format_ARGB32_Premultiplied);
        obraz.fill(Qt::white);
        QPainter kresba(&obraz);
        kresba.translate(0, -y);
        celek.drawContents(&kresba, QRectF(0, y, velikost.width(), velikost.height()));
        return obraz;
    }

    // Pixels that differ; -1 for images of other sizes.
    static int Rozdilu(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size())
            return -1;
        int rozdilu = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                rozdilu += a.pixel(x, y) != b.pixel(x, y);
        return rozdilu;
    }

    static QImage Snimek(TPohledDokumentu& pohled)
    {
        QImage obraz(pohled.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        obraz.fill(Qt::white);
        pohled.viewport()->render(&obraz, {}, {}, QWidget::DrawChildren);
        return obraz;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QPalette paleta = QApplication::palette();
        paleta.setColor(QPalette::Base, Qt::white);
        paleta.setColor(QPalette::Text, Qt::black);
        QApplication::setPalette(paleta);
    }

    // The first page, the end and the place after a resize, for parts of several sizes.
    void jakoJedenDokument_data()
    {
        QTest::addColumn<int>("odstavcuNaCast");
        QTest::newRow("7") << 7;
        QTest::newRow("100") << 100;
    }
    void jakoJedenDokument()
    {
        QFETCH(int, odstavcuNaCast);
        const TDokument dokument = Dny(60);
        TPohledDokumentu pohled(dokument, Pismo(), nullptr, size_t(odstavcuNaCast));
        pohled.resize(420, 300);
        pohled.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pohled));
        QCOMPARE(pohled.Dokument(), dokument);

        const QSize velikost = pohled.viewport()->size();
        QCOMPARE(Rozdilu(Snimek(pohled), Vzor(dokument, velikost, 0)), 0);

        // End, painted until the heights of the parts on view are known.
        QTest::keyClick(&pohled, Qt::Key_End);
        for (int i = 0; i < 5; ++i)
            Snimek(pohled);
        int vyska = 0;
        Vzor(dokument, velikost, 0, &vyska);
        QCOMPARE(pohled.verticalScrollBar()->value(), pohled.verticalScrollBar()->maximum());
        // The parts above were never laid out, so the text stands at another fraction of a pixel
        // than in the whole: the glyphs' edges differ, a wrong or shifted page would differ in
        // whole lines (a tenth of the pixels and more).
        const QImage konec = Snimek(pohled);
        const int rozdilu = Rozdilu(konec, Vzor(dokument, velikost, vyska - velikost.height()));
        QVERIFY2(rozdilu >= 0 && rozdilu * 50 < konec.width() * konec.height(),
                 qPrintable(QString::number(rozdilu)));
        QVERIFY(Rozdilu(konec, Vzor(dokument, velikost, vyska - velikost.height() - 11)) * 20 >
                konec.width() * konec.height());

        // Narrower: other lines, the top is where it was at the start.
        QTest::keyClick(&pohled, Qt::Key_Home);
        pohled.resize(300, 300);
        QCOMPARE(Rozdilu(Snimek(pohled), Vzor(dokument, pohled.viewport()->size(), 0)), 0);
    }

    // A long document: parts of the first page only, and few at any time while scrolling
    // through it all.
    void jenCoJeVidet()
    {
        TPohledDokumentu pohled(Dny(2000), Pismo(), nullptr, 50);
        pohled.resize(420, 300);
        pohled.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pohled));
        QCOMPARE(pohled.PocetCasti(), size_t(Dny(2000).odstavce.size() + 49) / 50);
        Snimek(pohled);
        QCOMPARE(pohled.RozlozenychCasti(), size_t(1));
        QScrollBar* posuvnik = pohled.verticalScrollBar();
        QVERIFY(posuvnik->maximum() > 100 * posuvnik->pageStep());
        size_t nejvic = 0;
        for (int krok = 0; krok <= 40; ++krok) {
            posuvnik->setValue(posuvnik->maximum() / 40 * krok);
            Snimek(pohled);
            nejvic = std::max(nejvic, pohled.RozlozenychCasti());
        }
        QVERIFY(nejvic <= 8);
        QVERIFY(pohled.RozlozenychCasti() >= 1);
    }
};

VESNOR_UI_TEST_MAIN(TestPohledDokumentu)
#include "tst_pohleddokumentu.moc"
