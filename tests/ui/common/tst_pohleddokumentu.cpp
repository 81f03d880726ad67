#include "rendering/DokumentQt.h"
#include "TestAplikace.h"
#include "ui/common/PohledDokumentu.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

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

    // What the text view of the whole document copies from position `od` to `az`.
    static QString KopieTextovehoPole(const TDokument& dokument, int od, int az)
    {
        QTextEdit pole;
        PrevedDokument(dokument, *pole.document());
        QTextCursor kurzor(pole.document());
        kurzor.setPosition(od);
        kurzor.setPosition(az, QTextCursor::KeepAnchor);
        pole.setTextCursor(kurzor);
        QGuiApplication::clipboard()->clear();
        pole.copy();
        return QGuiApplication::clipboard()->text();
    }

    // The middle of a line of one document of the whole laid out at `sirka`, in its coordinates,
    // and the position at the line's start and end.
    struct TRadek
    {
        QPointF stred;
        int zacatek = 0;
        int konec = 0;
    };
    static TRadek Radek(const QTextDocument& celek, int blok, int radek)
    {
        const QTextBlock b = celek.findBlockByNumber(blok);
        const QTextLine linka = b.layout()->lineAt(radek);
        const QRectF ram = celek.documentLayout()->blockBoundingRect(b);
        return {ram.topLeft() + QPointF(0, linka.y() + linka.height() / 2), b.position() + linka.textStart(),
                b.position() + linka.textStart() + linka.textLength()};
    }

    static std::unique_ptr<QTextDocument> Celek(const TDokument& dokument, int sirka)
    {
        auto celek = std::make_unique<QTextDocument>();
        celek->setDefaultFont(Pismo());
        PrevedDokument(dokument, *celek);
        celek->setTextWidth(sirka);
        celek->size(); // laid out whole
        return celek;
    }

    // Days with the things plain text treats apart: a picture, a no-break space.
    static TDokument DnySObrazkem(int dnu)
    {
        TDokument dokument = Dny(dnu);
        TOdstavec obrazek = Odstavec(QStringLiteral("Obrázek:\u00a0kresba"));
        QImage png(8, 6, QImage::Format_RGB32);
        png.fill(Qt::red);
        QByteArray bajty;
        QBuffer zapis(&bajty);
        zapis.open(QIODevice::WriteOnly);
        png.save(&zapis, "PNG");
        obrazek.obrazek = TObrazek::ZPng(bajty);
        dokument.odstavce.insert(dokument.odstavce.begin() + 12, obrazek);
        return dokument;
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

    // A selection made with the mouse from the first part to one laid out only at the end, with
    // the window made narrower in between, copies what the text view copies for the same range.
    void vyberMysiPresCasti()
    {
        const TDokument dokument = DnySObrazkem(60);
        TPohledDokumentu pohled(dokument, Pismo(), nullptr, 7);
        pohled.resize(420, 420);
        pohled.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pohled));
        QWidget* plocha = pohled.viewport();
        Snimek(pohled);

        // From the end of the first line of a wrapped paragraph in the first part (after the
        // picture)...
        const int sirka = plocha->width();
        const auto celek = Celek(dokument, sirka);
        int zabaleny = 13;
        while (celek->findBlockByNumber(zabaleny).layout()->lineCount() < 2)
            ++zabaleny;
        const TRadek zacatek = Radek(*celek, zabaleny, 0);
        QVERIFY(zacatek.stred.y() < plocha->height());
        QTest::mousePress(plocha, Qt::LeftButton, {}, QPointF(sirka - 2, zacatek.stred.y()).toPoint());

        // ...narrower while the button is held, then to the start of a line near the end.
        pohled.resize(300, 420);
        QTest::keyClick(&pohled, Qt::Key_End);
        for (int i = 0; i < 5; ++i)
            Snimek(pohled);
        const auto uzsi = Celek(dokument, plocha->width());
        const int posun = int(std::ceil(uzsi->size().height())) - plocha->height();
        const TRadek konec = Radek(*uzsi, uzsi->blockCount() - 6, 0);
        const QPoint cil = QPointF(2, konec.stred.y() - posun).toPoint();
        QVERIFY(cil.y() > 0 && cil.y() < plocha->height());
        QMouseEvent pohyb(QEvent::MouseMove, cil, plocha->mapToGlobal(cil), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(plocha, &pohyb);
        QTest::mouseRelease(plocha, Qt::LeftButton, {}, cil);
        QVERIFY(pohled.MaVyber());

        // The selection shows in the highlight's colour.
        const QImage snimek = Snimek(pohled);
        const QRgb zvyrazneni = pohled.palette().color(QPalette::Highlight).rgb();
        int zvyraznenych = 0;
        for (int y = 0; y < snimek.height(); ++y)
            for (int x = 0; x < snimek.width(); ++x)
                zvyraznenych += snimek.pixel(x, y) == zvyrazneni;
        QVERIFY(zvyraznenych * 10 > snimek.width() * snimek.height());

        QGuiApplication::clipboard()->clear();
        QTest::keyClick(&pohled, Qt::Key_C, Qt::ControlModifier);
        const QString vybrany = QGuiApplication::clipboard()->text();
        // Where the text view's mouse would have put the ends.
        const int od = celek->documentLayout()->hitTest(QPointF(sirka - 2, zacatek.stred.y()), Qt::FuzzyHit);
        QVERIFY(od > zacatek.zacatek && od <= zacatek.konec);
        QCOMPARE(vybrany, KopieTextovehoPole(dokument, od, konec.zacatek));
        QVERIFY(vybrany.contains(QChar::ObjectReplacementCharacter) == false);
        QVERIFY(vybrany.count(QLatin1Char('\n')) > 300);

        // The other way round, from the end up to the picture, gives the same text ends.
        QTest::mouseClick(plocha, Qt::LeftButton, {}, cil);
        QTest::keyClick(&pohled, Qt::Key_Home);
        Snimek(pohled);
        const TRadek obrazek = Radek(*uzsi, 12, 0);
        QTest::mouseClick(plocha, Qt::LeftButton, Qt::ShiftModifier, QPointF(2, obrazek.stred.y()).toPoint());
        QTest::keyClick(&pohled, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 KopieTextovehoPole(dokument, obrazek.zacatek, konec.zacatek));
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Obrázek: kresba\n\ufffc\n")));
    }

    // Ctrl+A takes everything, also parts never laid out; a large selection is made into text on
    // a worker, and the size check may refuse it, leaving the clipboard as it was.
    void vyberVseho_data()
    {
        QTest::addColumn<int>("dnu");
        QTest::newRow("malý") << 40;
        QTest::newRow("na pozadí") << 5000;
    }
    void vyberVseho()
    {
        QFETCH(int, dnu);
        const TDokument dokument = DnySObrazkem(dnu);
        TPohledDokumentu pohled(dokument, Pismo(), nullptr, 50);
        pohled.resize(420, 300);
        pohled.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pohled));
        qsizetype hlaseno = -1;
        bool povolit = false;
        pohled.NastavKontroluSchranky([&](qsizetype bajtu) {
            hlaseno = bajtu;
            return povolit;
        });
        QTest::keyClick(&pohled, Qt::Key_A, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText(QStringLiteral("předtím"));
        QTest::keyClick(&pohled, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("předtím"));

        const QString cely = Celek(dokument, 400)->toPlainText();
        QCOMPARE(hlaseno, cely.toUtf8().size());
        povolit = true;
        QTest::keyClick(&pohled, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), cely);
        QVERIFY(pohled.RozlozenychCasti() <= 8);
    }
};

VESNOR_UI_TEST_MAIN(TestPohledDokumentu)
#include "tst_pohleddokumentu.moc"
