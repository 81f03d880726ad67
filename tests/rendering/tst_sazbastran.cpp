#include "rendering/DokumentQt.h"
#include "rendering/SazbaStran.h"
#include "rendering/TiskPoStrankach.h"
#include "TextPdf.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <limits>

Q_DECLARE_METATYPE(TDokument)

// Pages laid out by our own paginator against the printout of one text document of the whole
// text: the same words on the same pages at the same places, the same pixels.
class TestSazbaStran : public QObject
{
    Q_OBJECT

    static QFont Pismo() { return QFont(QStringLiteral("Tahoma"), 8); }

    static QByteArray Png(int sirka, int vyska)
    {
        QImage obraz(sirka, vyska, QImage::Format_RGB32);
        obraz.fill(QColor(40, 120, 200));
        QPainter(&obraz).fillRect(0, 0, sirka / 2, vyska / 2, Qt::red);
        QByteArray bajty;
        QBuffer buffer(&bajty);
        buffer.open(QIODevice::WriteOnly);
        obraz.save(&buffer, "PNG");
        return bajty;
    }

    // Days of the reading view's shapes: a bold heading, coloured runs, bullets, long wrapped text
    // with a first-line indent, empty lines of two sizes, the centred separator, now and then a
    // picture.
    static TDokument Dny(int dnu, bool obrazky = false)
    {
        TDokument dokument;
        for (int den = 1; den <= dnu; ++den) {
            dokument.odstavce.push_back(Odstavec(QStringLiteral("Den %1. března 2010").arg(den), 12, true));
            for (int n = 0; n < den % 4 + 1; ++n) {
                TOdstavec odrazka = Odstavec(QStringLiteral("Osoba %1 – Řehoř").arg(n));
                odrazka.odrazka = true;
                dokument.odstavce.push_back(odrazka);
            }
            TOdstavec barvy;
            barvy.useky = {{QStringLiteral("Nálada: "), true, {}},
                           {QStringLiteral("veselá"), false, TBarva{200, 30, 30}},
                           {QStringLiteral(" a klidná, "), false, {}},
                           {QStringLiteral("modrá tučná"), true, TBarva{0, 0, 190}}};
            dokument.odstavce.push_back(barvy);
            TOdstavec text = Odstavec(
                QString(QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy. ")).repeated(den % 9 + 1));
            text.odsazeni = 18;
            if (obrazky && den % 3 == 0)
                text.obrazek = TObrazek::ZPng(Png(200 + den % 5 * 40, 90 + den % 7 * 20));
            dokument.odstavce.push_back(text);
            dokument.odstavce.push_back(PrazdnyOdstavec());
            dokument.odstavce.push_back(PrazdnyOdstavec(14));
            TOdstavec oddelovac = Odstavec(QString(45, QLatin1Char('_')), 8, false, TZarovnani::Nastred);
            if (obrazky && den % 4 == 0)
                oddelovac.obrazek = TObrazek::ZPng(Png(100, 60));
            dokument.odstavce.push_back(oddelovac);
            dokument.odstavce.push_back(PrazdnyOdstavec());
        }
        return dokument;
    }

    static void Tiskarna(QPrinter& tiskarna, const QString& pdf)
    {
        tiskarna.setOutputFormat(QPrinter::PdfFormat);
        tiskarna.setOutputFileName(pdf);
    }

    // Today's printout of one text document of the whole text, with the page number as ours.
    static int Celek(const TDokument& dokument, const QString& pdf)
    {
        QPrinter tiskarna;
        Tiskarna(tiskarna, pdf);
        QTextDocument text;
        text.setDefaultFont(Pismo());
        PrevedDokument(dokument, text);
        text.print(&tiskarna);
        return Stran(pdf);
    }

    // `poKusech` > 0: the paragraphs handed over in pieces of that many, as an export hands days.
    static int Sazba(const TDokument& dokument, const QString& pdf, int vlaken = 0, size_t poKusech = 0)
    {
        QPrinter tiskarna;
        Tiskarna(tiskarna, pdf);
        NastavOkrajeTisku(tiskarna);
        QPainter malir(&tiskarna);
        int stran = 0;
        TSazbaStran sazba(
            tiskarna, Pismo(),
            [&](TStrana&& strana) {
                if (stran++ > 0)
                    tiskarna.newPage();
                VykresliStranu(malir, strana);
                return true;
            },
            {}, vlaken);
        if (poKusech == 0) {
            sazba.Pridej(dokument);
        } else {
            for (size_t od = 0; od < dokument.odstavce.size(); od += poKusech) {
                TDokument kus;
                const auto zacatek = dokument.odstavce.begin() + qsizetype(od);
                kus.odstavce.assign(zacatek,
                                    zacatek + qsizetype(std::min(poKusech, dokument.odstavce.size() - od)));
                sazba.Pridej(kus);
            }
        }
        const int predano = sazba.Dokonci();
        malir.end();
        return predano == stran ? stran : -1;
    }

    // The same pages through our own PDF writer, as a printer into a file writes them.
    static int VlastniPdf(const TDokument& dokument, const QString& pdf)
    {
        QPrinter tiskarna;
        tiskarna.setOutputFormat(QPrinter::PdfFormat);
        QFile soubor(pdf);
        if (!soubor.open(QIODevice::WriteOnly))
            return -1;
        return VytiskniDoPdf(dokument, tiskarna, Pismo(), soubor, QStringLiteral("Deník"));
    }

    static QString Vystup(const QString& program, const QStringList& argumenty)
    {
        QProcess proces;
        proces.start(QStandardPaths::findExecutable(program), argumenty);
        if (!proces.waitForFinished(30000))
            return {};
        return QString::fromUtf8(proces.readAllStandardOutput());
    }

    struct TSlovo
    {
        int strana;
        double x;
        double y;
        QString text;
    };
    // Every word with its page and place (pdftotext -bbox).
    static QList<TSlovo> Slova(const QString& pdf)
    {
        const QString html =
            Vystup(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        static const QRegularExpression slovo(QStringLiteral(
            R"x(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="[0-9.]+">([^<]*)</word>)x"));
        QList<TSlovo> slova;
        int strana = 0;
        for (const QString& radek : html.split(QLatin1Char('\n'))) {
            if (radek.contains(QLatin1String("<page ")))
                ++strana;
            const QRegularExpressionMatch shoda = slovo.match(radek);
            if (shoda.hasMatch())
                slova.push_back(
                    {strana, shoda.captured(1).toDouble(), shoda.captured(2).toDouble(), shoda.captured(3)});
        }
        return slova;
    }

    static void PorovnejSlova(const QString& celek, const QString& sazba)
    {
        const QList<TSlovo> ocekavana = Slova(celek);
        const QList<TSlovo> slova = Slova(sazba);
        QCOMPARE(slova.size(), ocekavana.size());
        for (qsizetype n = 0; n < slova.size(); ++n) {
            const TSlovo& a = slova[n];
            const TSlovo& b = ocekavana[n];
            if (a.text != b.text || a.strana != b.strana || std::abs(a.x - b.x) > 0.5 ||
                std::abs(a.y - b.y) > 0.5)
                QFAIL(qPrintable(
                    QStringLiteral("slovo %1: \"%2\" strana %3 (%4, %5), čekáno \"%6\" strana %7 (%8, %9)")
                        .arg(n)
                        .arg(a.text)
                        .arg(a.strana)
                        .arg(a.x)
                        .arg(a.y)
                        .arg(b.text)
                        .arg(b.strana)
                        .arg(b.x)
                        .arg(b.y)));
        }
    }

    // The pixels that differ clearly between the pages rendered at 100 dpi (a bullet moved by a
    // pixel shows).
    // `okoli`: a pixel matches one so far away in the other image (a writer that places the page
    // a fraction of a pixel elsewhere).
    static qint64 JinychPixelu(const QString& celek, const QString& sazba, int strana, const QString& slozka,
                               int okoli = 0)
    {
        auto vykresli = [&](const QString& pdf, const QString& kmen) {
            const QString cil = slozka + QLatin1Char('/') + kmen;
            Vystup(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-f"),
                    QString::number(strana), QStringLiteral("-l"), QString::number(strana),
                    QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, cil});
            return QImage(cil + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
        };
        const QImage a = vykresli(celek, QStringLiteral("a"));
        const QImage b = vykresli(sazba, QStringLiteral("b"));
        if (a.isNull() || a.size() != b.size())
            return std::numeric_limits<qint64>::max();
        auto stejne = [](QRgb p, QRgb q) {
            return std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                       std::abs(qBlue(p) - qBlue(q)) <=
                   96;
        };
        qint64 jinych = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                bool shoda = false;
                for (int dy = -okoli; dy <= okoli && !shoda; ++dy)
                    for (int dx = -okoli; dx <= okoli && !shoda; ++dx)
                        shoda = b.rect().contains(x + dx, y + dy) &&
                                stejne(a.pixel(x, y), b.pixel(x + dx, y + dy));
                if (!shoda)
                    ++jinych;
            }
        return jinych;
    }

    static int Stran(const QString& pdf)
    {
        return int(TextPdf(pdf).value_or(QString()).count(QLatin1Char('\f')));
    }

    // Lines that fill the first page exactly: one more starts a second page.
    static TDokument PlnaStrana()
    {
        auto radky = [](int pocet) {
            TDokument dokument;
            for (int n = 1; n <= pocet; ++n)
                dokument.odstavce.push_back(Odstavec(QStringLiteral("Řádek %1").arg(n)));
            return dokument;
        };
        QTemporaryDir slozka;
        const QString pdf = slozka.filePath(QStringLiteral("x.pdf"));
        int vejde = 1;
        int nevejde = 1000;
        while (nevejde - vejde > 1) {
            const int pocet = (vejde + nevejde) / 2;
            Celek(radky(pocet), pdf);
            (Stran(pdf) == 1 ? vejde : nevejde) = pocet;
        }
        return radky(vejde);
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!TextPdf(QString()) || QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            QSKIP("poppler-utils is not installed");
    }

    void stejneStranyJakoCelek_data()
    {
        QTest::addColumn<TDokument>("dokument");
        QTest::addColumn<int>("vlaken");
        QTest::addColumn<int>("poKusech");
        QTest::newRow("prazdny") << TDokument{} << 0 << 0;
        QTest::newRow("jeden prazdny odstavec") << TDokument{{PrazdnyOdstavec()}} << 0 << 0;
        QTest::newRow("dny") << Dny(40) << 0 << 0;
        QTest::newRow("dny jednim vlaknem") << Dny(40) << 1 << 0;
        QTest::newRow("dny po kusech") << Dny(40) << 3 << 7;
        QTest::newRow("obrazky") << Dny(30, true) << 0 << 0;
        QTest::newRow("odstavec delsi nez strana")
            << TDokument{{Odstavec(QStringLiteral("Den")),
                          Odstavec(
                              QString(QStringLiteral("Dlouhý text přes několik stran, ")).repeated(900))}}
            << 0 << 0;
        QTest::newRow("slovo sirsi nez radek")
            << TDokument{{Odstavec(QStringLiteral("Začátek ") + QString(400, QLatin1Char('x')) +
                                   QStringLiteral(" konec a další slova za ním"))}}
            << 0 << 0;
        QTest::newRow("konec presne na konci strany") << PlnaStrana() << 0 << 0;
    }
    void stejneStranyJakoCelek()
    {
        QFETCH(TDokument, dokument);
        QFETCH(int, vlaken);
        QFETCH(int, poKusech);
        QTemporaryDir slozka;
        const QString celek = slozka.filePath(QStringLiteral("celek.pdf"));
        const QString sazba = slozka.filePath(QStringLiteral("sazba.pdf"));
        const int stranCelku = Celek(dokument, celek);
        const int stran = Sazba(dokument, sazba, vlaken, size_t(poKusech));
        QCOMPARE(stran, stranCelku);
        const QString vlastni = slozka.filePath(QStringLiteral("vlastni.pdf"));
        QCOMPARE(VlastniPdf(dokument, vlastni), stranCelku);
        const QString layout = QStringLiteral("-layout");
        for (const QString& pdf : {sazba, vlastni}) {
            QCOMPARE(TextPdf(pdf), TextPdf(celek));
            QCOMPARE(Vystup(QStringLiteral("pdftotext"), {layout, pdf, QStringLiteral("-")}),
                     Vystup(QStringLiteral("pdftotext"), {layout, celek, QStringLiteral("-")}));
            PorovnejSlova(celek, pdf);
            // Painted by Qt's engine the pages are the same pixels. Our writer places them a quarter
            // point off, so every glyph's edges are shaded a little otherwise: there only a page
            // laid out otherwise shows (the words' places are compared above).
            const qint64 mez = pdf == vlastni ? 827 * 1169 / 12 : 40;
            for (int strana : {1, stran / 2 + 1, stran}) {
                const qint64 jinych = JinychPixelu(celek, pdf, strana, slozka.path(), pdf == vlastni ? 1 : 0);
                if (jinych > mez)
                    QFAIL(qPrintable(
                        QStringLiteral("%1, strana %2: %3 pixelů jinak").arg(pdf).arg(strana).arg(jinych)));
            }
        }
    }

    // Many small parts on many workers finish in any order; the pages still come in order and are
    // those of one worker, glyph for glyph.
    void poradiStranSVlakny()
    {
        QPrinter tiskarna;
        tiskarna.setOutputFormat(QPrinter::PdfFormat);
        NastavOkrajeTisku(tiskarna);
        auto strany = [&](int vlaken, size_t naCast) {
            QStringList popis;
            TSazbaStran sazba(
                tiskarna, Pismo(),
                [&](TStrana&& strana) {
                    QString text;
                    for (const TStrana::TText& beh : strana.texty) {
                        text += beh.text + QLatin1Char('@');
                        for (const QPointF& bod : beh.beh.positions())
                            text += QString::number(bod.x(), 'f', 2) + QLatin1Char(',') +
                                    QString::number(bod.y(), 'f', 2) + QLatin1Char(' ');
                    }
                    popis << text;
                    return true;
                },
                QStringLiteral("Deník"), vlaken, naCast);
            sazba.Pridej(Dny(40, true));
            sazba.Dokonci();
            return popis;
        };
        const QStringList jednim = strany(1, 1000);
        QVERIFY(jednim.size() > 5);
        QCOMPARE(strany(8, 1), jednim);
        QCOMPARE(strany(3, 5), jednim);
    }

    // The receiver stops the layout on the first page or in the middle: no page comes after.
    void zastaveniPrijemcem_data()
    {
        QTest::addColumn<int>("posledni");
        QTest::newRow("prvni strana") << 1;
        QTest::newRow("uprostred") << 4;
    }
    void zastaveniPrijemcem()
    {
        QFETCH(int, posledni);
        QPrinter tiskarna;
        tiskarna.setOutputFormat(QPrinter::PdfFormat);
        NastavOkrajeTisku(tiskarna);
        int prislo = 0;
        TSazbaStran sazba(
            tiskarna, Pismo(), [&](TStrana&&) { return ++prislo < posledni; }, {}, 4, 3);
        const TDokument dny = Dny(40);
        bool prijato = true;
        for (int n = 0; n < 3 && prijato; ++n)
            prijato = sazba.Pridej(dny);
        QVERIFY(!prijato);
        QVERIFY(sazba.Zastaveno());
        QCOMPARE(sazba.Dokonci(), posledni - 1);
        QCOMPARE(prislo, posledni);
    }
};

QTEST_MAIN(TestSazbaStran)
#include "tst_sazbastran.moc"
