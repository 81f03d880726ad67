// The HTML and Markdown exports: Chromium renders the HTML with the Czech letters intact, a
// Markdown reader reads the Markdown back to the same words, headings and lists, and the
// pictures are embedded or lie beside the file.

#include "DenikAnalyzy.h"
#include "ProgramovaSlozka.h"
#include "TextPdf.h"

#include "analysis/Export.h"
#include "storage/ObrazekSoubor.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

class TestExportFormaty : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void htmlVChromiu();
    void markdownCteny();
    void markdownPoDnechDoSlozky();

private:
    TVolbyExportu Volby(TFormatSouboru format, const QString& soubor) const
    {
        TVolbyExportu volby;
        volby.rozsah = TRozsahExportu::VsechnyDny;
        volby.format = format;
        volby.soubor = soubor;
        volby.sObrazky = true;
        volby.nazevDeniku = QStringLiteral("Lunaret");
        return volby;
    }

    TProgramovaSlozka m_slozka{QStringLiteral("Jana"), QStringLiteral("heslo")};
    QTemporaryDir m_vystup;
    QByteArray m_png;
};

void TestExportFormaty::initTestCase()
{
    const TRelace& relace = m_slozka.Relace();
    TZaznam kun =
        Zazitek(QStringLiteral("Žluťoučký kůň"), 2, {QStringLiteral("Eva"), QStringLiteral("Šárka")},
                {QStringLiteral("Úpěl ďábelské ódy."), QStringLiteral("*hvězda* a [x] # 1. ne seznam")});
    kun.obrazky = {QStringLiteral("Louka")};
    UlozDen(relace, QStringLiteral("2011-05-01"), {kun});
    UlozDen(relace, QStringLiteral("2011-05-02"),
            {Zazitek(QStringLiteral("Noc"), 0, {}, {QStringLiteral("Tma.")})});
    QImage obrazek(8, 6, QImage::Format_RGB32);
    obrazek.fill(Qt::green);
    QBuffer png(&m_png);
    png.open(QIODevice::WriteOnly);
    QVERIFY(obrazek.save(&png, "PNG"));
    UlozSouborObrazku(
        CestaObrazku(relace, RozeberDatum(QStringLiteral("2011-05-01")), kun.nazev, QStringLiteral("Louka")),
        m_png);
}

void TestExportFormaty::htmlVChromiu()
{
    const QString soubor = m_vystup.filePath(QStringLiteral("denik.html"));
    TDokument nic;
    const TVysledekExportu vysledek = Exportuj(m_slozka.Relace(), Volby(TFormatSouboru::Html, soubor), nic);
    QVERIFY2(vysledek.Uspech(),
             qPrintable(vysledek.chyba ? vysledek.chyba->text + vysledek.chyba->podrobnosti : QString()));
    QCOMPARE(vysledek.soubory, QStringList{soubor});
    QFile html(soubor);
    QVERIFY(html.open(QIODevice::ReadOnly));
    const QByteArray obsah = html.readAll();
    QVERIFY(obsah.startsWith("<!DOCTYPE html>"));
    QVERIFY(obsah.contains("<meta charset=\"utf-8\">"));
    QVERIFY(obsah.contains(QByteArray(QByteArray("data:image/png;base64,") + m_png.toBase64())));
    QVERIFY(obsah.contains(QStringLiteral("Žluťoučký kůň").toUtf8()));
    QVERIFY(!obsah.contains("src=\"file:") && !obsah.contains("src=\"http"));

    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty() || !TextPdf(soubor).has_value())
        QSKIP("Chromium nebo pdftotext nejsou nainstalovány (balíčky chromium, poppler-utils)");
    QTemporaryDir profil;
    const QString pdf = m_vystup.filePath(QStringLiteral("vykresleno.pdf"));
    QProcess proces;
    proces.start(chromium, {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                            QStringLiteral("--disable-gpu"), QStringLiteral("--no-first-run"),
                            QStringLiteral("--disable-background-networking"),
                            QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
                            QStringLiteral("--disable-dev-shm-usage"),
                            QStringLiteral("--user-data-dir=") + profil.path(),
                            QStringLiteral("--print-to-pdf=") + pdf, QUrl::fromLocalFile(soubor).toString()});
    QVERIFY(proces.waitForFinished(120000));
    const QString text = TextPdf(pdf).value_or(QString());
    for (const QString& ocekavany :
         {QStringLiteral("01.05.2011 - Žluťoučký kůň"), QStringLiteral("Úpěl ďábelské ódy."),
          QStringLiteral("Šárka"), QStringLiteral("*hvězda* a [x] # 1. ne seznam"),
          QStringLiteral("02.05.2011 - Noc")})
        QVERIFY2(text.contains(ocekavany), qPrintable(ocekavany + QStringLiteral(" in:\n") + text));
}

void TestExportFormaty::markdownCteny()
{
    const QString soubor = m_vystup.filePath(QStringLiteral("denik.md"));
    TDokument nic;
    const TVysledekExportu vysledek =
        Exportuj(m_slozka.Relace(), Volby(TFormatSouboru::Markdown, soubor), nic);
    QVERIFY2(vysledek.Uspech(),
             qPrintable(vysledek.chyba ? vysledek.chyba->text + vysledek.chyba->podrobnosti : QString()));
    const QString obrazek = m_vystup.filePath(QStringLiteral("denik_obrazky/1.png"));
    QCOMPARE(vysledek.soubory, (QStringList{soubor, obrazek}));
    QCOMPARE(TProgramovaSlozka::Precti(obrazek), m_png);

    QTextDocument dokument;
    dokument.setMarkdown(QString::fromUtf8(TProgramovaSlozka::Precti(soubor)));
    QMap<QString, int> nadpisy;
    QStringList polozkySeznamu;
    QStringList odstavce;
    for (QTextBlock blok = dokument.begin(); blok.isValid(); blok = blok.next()) {
        if (blok.blockFormat().headingLevel() > 0)
            nadpisy.insert(blok.text(), blok.blockFormat().headingLevel());
        else if (blok.textList())
            polozkySeznamu.append(blok.text().trimmed());
        else if (!blok.text().trimmed().isEmpty())
            odstavce.append(blok.text().trimmed());
    }
    QCOMPARE(nadpisy, (QMap<QString, int>{{QStringLiteral("01.05.2011"), 1},
                                          {QStringLiteral("01.05.2011 - Žluťoučký kůň"), 2},
                                          {QStringLiteral("02.05.2011"), 1},
                                          {QStringLiteral("02.05.2011 - Noc"), 2}}));
    QVERIFY2(polozkySeznamu.contains(QStringLiteral("Eva")) &&
                 polozkySeznamu.contains(QStringLiteral("Šárka")),
             qPrintable(polozkySeznamu.join(QLatin1Char('|'))));
    // The text's own stars, brackets and hashes stay text; the picture is an image.
    QVERIFY2(odstavce.contains(QStringLiteral("Úpěl ďábelské ódy.")) &&
                 odstavce.contains(QStringLiteral("*hvězda* a [x] # 1. ne seznam")),
             qPrintable(odstavce.join(QLatin1Char('|'))));
    QVERIFY(TProgramovaSlozka::Precti(soubor).contains("](<denik_obrazky/1.png>)"));
}

void TestExportFormaty::markdownPoDnechDoSlozky()
{
    const QString slozka = m_vystup.filePath(QStringLiteral("dny"));
    TVolbyExportu volby = Volby(TFormatSouboru::Markdown, {});
    volby.doSlozky = true;
    volby.slozka = slozka;
    TDokument nic;
    const TVysledekExportu vysledek = Exportuj(m_slozka.Relace(), volby, nic);
    QVERIFY2(vysledek.Uspech(),
             qPrintable(vysledek.chyba ? vysledek.chyba->text + vysledek.chyba->podrobnosti : QString()));
    QCOMPARE(vysledek.soubory, (QStringList{slozka + QStringLiteral("/01.05.2011.md"),
                                            slozka + QStringLiteral("/01.05.2011_obrazky/1.png"),
                                            slozka + QStringLiteral("/02.05.2011.md")}));
    QVERIFY(
        TProgramovaSlozka::Precti(slozka + QStringLiteral("/02.05.2011.md")).startsWith("# 02\\.05.2011\n"));
}

QTEST_MAIN(TestExportFormaty)
#include "tst_exportformaty.moc"
