#include "rendering/DokumentQt.h"
#include "rendering/TiskPoStrankach.h"
#include "TestAplikace.h"
#include "TextPdf.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

// The printout part by part gives the pages of the printout of the whole document: the same text
// on the same pages, however the parts fall and in whatever pieces the paragraphs come.
class TestTiskPoStrankach : public QObject
{
    Q_OBJECT

    static QFont Pismo() { return QFont(QStringLiteral("Tahoma"), 8); }

    // Days of the reading view's shapes: a bold heading, bullets, long wrapped text, empty lines
    // and the separator.
    static TDokument Dny(int dnu)
    {
        TDokument dokument;
        for (int den = 1; den <= dnu; ++den) {
            dokument.odstavce.push_back(Odstavec(QStringLiteral("Den %1. března 2010").arg(den), 12, true));
            for (int n = 0; n < den % 4 + 1; ++n) {
                TOdstavec odrazka = Odstavec(QStringLiteral("Osoba %1 – Řehoř").arg(n));
                odrazka.odrazka = true;
                dokument.odstavce.push_back(odrazka);
            }
            TOdstavec text = Odstavec(
                QString(QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy. ")).repeated(den % 9 + 1));
            text.odsazeni = 18;
            dokument.odstavce.push_back(text);
            dokument.odstavce.push_back(PrazdnyOdstavec());
            dokument.odstavce.push_back(PrazdnyOdstavec(14));
            dokument.odstavce.push_back(
                Odstavec(QString(45, QLatin1Char('_')), 8, false, TZarovnani::Nastred));
            dokument.odstavce.push_back(PrazdnyOdstavec());
        }
        return dokument;
    }

    static QString Celek(const TDokument& dokument, const QString& pdf)
    {
        QPrinter tiskarna;
        tiskarna.setOutputFormat(QPrinter::PdfFormat);
        tiskarna.setOutputFileName(pdf);
        QTextDocument text;
        text.setDefaultFont(Pismo());
        PrevedDokument(dokument, text);
        text.print(&tiskarna);
        return TextPdf(pdf).value_or(QString());
    }

    // `poKusech` > 0: the paragraphs handed over in pieces of that many, as an export hands days.
    static QString PoStrankach(const TDokument& dokument, const QString& pdf, size_t naCast,
                               int* stran = nullptr, size_t poKusech = 0)
    {
        QPrinter tiskarna;
        tiskarna.setOutputFormat(QPrinter::PdfFormat);
        tiskarna.setOutputFileName(pdf);
        int vytisteno = 0;
        if (poKusech == 0) {
            vytisteno = VytiskniPoStrankach(dokument, tiskarna, Pismo(), {}, naCast);
        } else {
            TStrankovani strankovani(tiskarna, Pismo(), {}, naCast);
            for (size_t od = 0; od < dokument.odstavce.size(); od += poKusech) {
                TDokument kus;
                const auto zacatek = dokument.odstavce.begin() + qsizetype(od);
                kus.odstavce.assign(zacatek,
                                    zacatek + qsizetype(std::min(poKusech, dokument.odstavce.size() - od)));
                strankovani.Pridej(kus);
            }
            vytisteno = strankovani.Dokonci();
        }
        if (stran)
            *stran = vytisteno;
        return TextPdf(pdf).value_or(QString());
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!TextPdf(QString()))
            QSKIP("pdftotext is not installed");
    }

    void stejneStranyJakoCelek_data()
    {
        QTest::addColumn<int>("dnu");
        QTest::addColumn<int>("naCast");
        QTest::addColumn<int>("poKusech");
        QTest::newRow("jedna cast") << 40 << 2000 << 0;
        QTest::newRow("po dnech") << 40 << 8 << 0;
        QTest::newRow("lichy rez") << 40 << 13 << 0;
        QTest::newRow("po odstavci") << 12 << 1 << 0;
        QTest::newRow("prazdny") << 0 << 5 << 0;
        // Parts longer than the text layout does in its first step.
        QTest::newRow("velke casti") << 80 << 300 << 0;
        QTest::newRow("dny po kusech") << 40 << 13 << 7;
        QTest::newRow("kusy vetsi nez cast") << 40 << 8 << 50;
    }
    void stejneStranyJakoCelek()
    {
        QFETCH(int, dnu);
        QFETCH(int, naCast);
        QFETCH(int, poKusech);
        QTemporaryDir slozka;
        const TDokument dokument = Dny(dnu);
        const QString celek = Celek(dokument, slozka.filePath(QStringLiteral("celek.pdf")));
        int stran = 0;
        const QString casti = PoStrankach(dokument, slozka.filePath(QStringLiteral("casti.pdf")),
                                          size_t(naCast), &stran, size_t(poKusech));
        QVERIFY(!celek.isEmpty() || dnu == 0);
        QCOMPARE(stran, int(celek.count(QLatin1Char('\f'))));
        QCOMPARE(casti, celek);
    }

    // A stop between pages ends the job: nothing more is painted.
    void zastaveniMeziStranami()
    {
        QTemporaryDir slozka;
        QPrinter tiskarna;
        tiskarna.setOutputFormat(QPrinter::PdfFormat);
        tiskarna.setOutputFileName(slozka.filePath(QStringLiteral("x.pdf")));
        QList<int> strany;
        const int vytisteno = VytiskniPoStrankach(Dny(40), tiskarna, Pismo(), [&](int strana) {
            strany << strana;
            return strana < 3;
        });
        QCOMPARE(vytisteno, 2);
        QCOMPARE(strany, (QList<int>{1, 2, 3}));
    }
};

VESNOR_UI_TEST_MAIN(TestTiskPoStrankach)
#include "tst_tiskpostrankach.moc"
