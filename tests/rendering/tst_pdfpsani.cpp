// The PDF writer on pages laid out here with QTextLayout, read back by poppler and qpdf: the
// words in order with their Czech letters, the page size and count, the pictures, a drawn first
// page, fonts without a glyph, and a device that stops taking bytes.

#include "TextPdf.h"

#include "rendering/PdfPsani.h"
#include "rendering/ZapisPdf.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

#include <optional>

namespace {
// Pages of A4 at 600 dots an inch, as a layout for a printer makes them.
const QSizeF kA4(4960.6, 7015.7);

std::optional<QString> Vystup(const QString& program, const QStringList& argumenty, int* kod = nullptr)
{
    const QString cesta = QStandardPaths::findExecutable(program);
    if (cesta.isEmpty())
        return std::nullopt;
    QProcess proces;
    proces.start(cesta, argumenty);
    if (!proces.waitForFinished(30000))
        return QString();
    if (kod)
        *kod = proces.exitCode();
    return QString::fromUtf8(proces.readAllStandardOutput() + proces.readAllStandardError());
}

QFont Pismo(const QString& rodina, int pixelu = 100, bool tucne = false)
{
    QFont pismo(rodina);
    pismo.setPixelSize(pixelu);
    pismo.setBold(tucne);
    return pismo;
}

// Lays lines out one under another, as the export's layout would hand them over.
struct TSazec
{
    TStrana strana{kA4, {}, {}, {}};
    double y = 400;
    std::vector<double> radky; // each line's top

    // Returns the line's left edge end, so a second run can follow on the same line.
    double Radek(const QString& text, const QFont& pismo, const QColor& barva = Qt::black, double x = 600,
                 bool novyRadek = true)
    {
        QTextLayout sazba(text, pismo);
        sazba.beginLayout();
        QTextLine radek = sazba.createLine();
        radek.setLineWidth(kA4.width() - 1200);
        sazba.endLayout();
        radek.setPosition(QPointF(x, y));
        for (const QGlyphRun& beh : sazba.glyphRuns())
            strana.texty.push_back({beh, barva, text});
        if (novyRadek) {
            radky.push_back(y);
            y += radek.height() * 1.3;
        }
        return x + radek.naturalTextWidth();
    }

    // A line in a face loaded from its file, its glyphs at the face's own advances.
    void Radek(const QString& text, const QRawFont& pismo)
    {
        QGlyphRun beh;
        beh.setRawFont(pismo);
        const QList<quint32> glyfy = pismo.glyphIndexesForString(text);
        const QList<QPointF> posuny = pismo.advancesForGlyphIndexes(glyfy);
        QList<QPointF> pozice;
        double x = 600;
        for (const QPointF& posun : posuny) {
            pozice.append(QPointF(x, y + pismo.ascent()));
            x += posun.x();
        }
        beh.setGlyphIndexes(glyfy);
        beh.setPositions(pozice);
        strana.texty.push_back({beh, Qt::black, text});
        radky.push_back(y);
        y += (pismo.ascent() + pismo.descent()) * 1.3;
    }
};

QByteArray Zapis(std::vector<TStrana> strany, const QString& nazev = QStringLiteral("Lunaret"),
                 const QRectF& oblast = {})
{
    QBuffer cil;
    cil.open(QIODevice::WriteOnly);
    TPdfPsani psani(cil, {nazev, {595.2756, 841.8898}, oblast, 0});
    for (TStrana& strana : strany)
        if (!psani.Pridej(std::move(strana)))
            return {};
    if (!psani.Dokonci())
        return {};
    return cil.data();
}

QImage Barevny(int sirka, int vyska, const QColor& barva)
{
    QImage obraz(sirka, vyska, QImage::Format_RGB32);
    obraz.fill(barva);
    return obraz;
}

// Accepts `zbyva` bytes, then fails every write, as a full disk does.
class TPlneZarizeni : public QIODevice
{
public:
    explicit TPlneZarizeni(qint64 zbyva) : m_zbyva(zbyva) { open(QIODevice::WriteOnly); }
    qint64 prijato = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 delka) override
    {
        if (delka > m_zbyva)
            return -1;
        m_zbyva -= delka;
        prijato += delka;
        return delka;
    }

private:
    qint64 m_zbyva;
};
} // namespace

class TestPdfPsani : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void textObrazekATeckaNaSvychMistech();
    void prazdnyDokumentMaJednuPrazdnouStranu();
    void stranaJenSObrazkem();
    void znakMimoPismoJdeDoNahradnihoPisma();
    void selhaniZapisuUprostredSouboru();
    void exportDnuPresSazbu();

private:
    QString Uloz(const QByteArray& pdf, const QString& jmeno)
    {
        const QString cesta = m_slozka.filePath(jmeno);
        QFile soubor(cesta);
        if (!soubor.open(QIODevice::WriteOnly) || soubor.write(pdf) != pdf.size())
            return {};
        return cesta;
    }
    // qpdf's structural check, where qpdf is installed.
    void OverStrukturu(const QString& soubor)
    {
        int kod = -1;
        const auto kontrola = Vystup(QStringLiteral("qpdf"), {QStringLiteral("--check"), soubor}, &kod);
        if (!kontrola)
            return;
        QVERIFY2(kod == 0 && kontrola->contains(QStringLiteral("No syntax or stream encoding errors")),
                 qPrintable(*kontrola));
    }
    int PocetStran(const QString& soubor)
    {
        const QString info = Vystup(QStringLiteral("pdfinfo"), {soubor}).value_or(QString());
        for (const QString& radek : info.split(QLatin1Char('\n')))
            if (radek.startsWith(QLatin1String("Pages:")))
                return radek.mid(6).trimmed().toInt();
        return -1;
    }

    QTemporaryDir m_slozka;
};

void TestPdfPsani::initTestCase()
{
    if (!TextPdf(QString()))
        QSKIP("pdftotext is not installed (poppler-utils)");
}

void TestPdfPsani::textObrazekATeckaNaSvychMistech()
{
    const QFont obycejne = Pismo(QStringLiteral("DejaVu Sans"));
    const QFont tucne = Pismo(QStringLiteral("DejaVu Sans"), 100, true);
    const QStringList radky = {
        QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy."),
        QStringLiteral("(závorky) a \\ zpětné lomítko ) ( \\\\"),
        QStringLiteral("„Uvozovky“ – € ‰ † ‡ • ˇ ˘ ˝ ¤ § ľĺŕ ŤŮŽ"),
        QStringLiteral("official affine flow"),
    };
    TSazec prvni;
    prvni.Radek(QStringLiteral("Lunaret"), obycejne);
    const double zaNazvem = prvni.Radek(QStringLiteral("01.05.2011 - "), tucne, Qt::black, 600, false);
    prvni.Radek(QStringLiteral("Sen"), obycejne, Qt::black, zaNazvem + 30);
    for (const QString& radek : radky)
        prvni.Radek(radek, obycejne, QColor(0, 0, 120));
    prvni.strana.tecky.push_back({QRectF(600, 4500, 300, 300), Qt::blue});
    prvni.strana.obrazky.push_back({QRectF(2400, 4200, 1200, 900), Barevny(4, 3, Qt::red)});
    prvni.y = kA4.height() - 400;
    prvni.Radek(QStringLiteral("1"), obycejne, Qt::black, kA4.width() - 700);
    TSazec druha;
    druha.Radek(QStringLiteral("Lunaret"), obycejne);
    druha.Radek(QStringLiteral("Druhá strana"), tucne);
    druha.y = kA4.height() - 400;
    druha.Radek(QStringLiteral("2"), obycejne, Qt::black, kA4.width() - 700);

    const QString titulek = QStringLiteral("Deník (Jana) \\ ) Šárka");
    const QString soubor =
        Uloz(Zapis({std::move(prvni.strana), std::move(druha.strana)}, titulek), QStringLiteral("text.pdf"));
    QVERIFY(!soubor.isEmpty());

    const QString text = TextPdf(soubor).value_or(QString());
    QStringList strany = text.split(QLatin1Char('\f'));
    QCOMPARE(strany.size(), 3); // pdftotext ends every page with a form feed
    QStringList ocekavane = {QStringLiteral("Lunaret"), QStringLiteral("01.05.2011 - Sen")};
    ocekavane += radky;
    ocekavane += QStringLiteral("1");
    qsizetype kde = 0;
    for (const QString& slova : ocekavane) {
        const qsizetype nalezeno = strany[0].indexOf(slova, kde);
        QVERIFY2(nalezeno >= 0, qPrintable(slova + QStringLiteral(" after ") + QString::number(kde) +
                                           QStringLiteral(" in:\n") + strany[0]));
        kde = nalezeno + slova.size();
    }
    QCOMPARE(strany[1].split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             (QStringList{QStringLiteral("Lunaret"), QStringLiteral("Druhá strana"), QStringLiteral("2")}));

    const QString info = Vystup(QStringLiteral("pdfinfo"), {soubor}).value_or(QString());
    QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title: +") +
                                              QRegularExpression::escape(titulek) + QLatin1Char('\n'))),
             qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Creator: +Vesnor\n"))), qPrintable(info));
    QCOMPARE(PocetStran(soubor), 2);
    // The faces keep the glyphs shown only: a day's file of a folder export stays small.
    QVERIFY2(QFileInfo(soubor).size() < 60000, qPrintable(QString::number(QFileInfo(soubor).size())));
    // Two faces (regular and bold), each embedded once whatever the pages that use it.
    const QString pisma = Vystup(QStringLiteral("pdffonts"), {soubor}).value_or(QString());
    QCOMPARE(pisma.count(QStringLiteral("CID TrueType")), 2);
    QVERIFY2(pisma.count(QRegularExpression(QStringLiteral("Identity-H +yes +yes +yes"))) == 2,
             qPrintable(pisma));
    const QString obrazky =
        Vystup(QStringLiteral("pdfimages"), {QStringLiteral("-list"), soubor}).value_or(QString());
    QVERIFY2(
        obrazky.contains(QRegularExpression(QStringLiteral("\\n\\s+1\\s+\\d+\\s+image\\s+4\\s+3\\s+rgb"))),
        qPrintable(obrazky));
    OverStrukturu(soubor);

    // The drawn page: the picture red, the bullet blue, where the layout put them (60 dots an
    // inch: a tenth of the layout's units), and ink on the text's lines.
    const auto vykresleni =
        Vystup(QStringLiteral("pdftoppm"),
               {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"), QStringLiteral("1"),
                QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"),
                QStringLiteral("-singlefile"), soubor, m_slozka.filePath(QStringLiteral("text"))});
    if (!vykresleni)
        return;
    const QImage strana(m_slozka.filePath(QStringLiteral("text.png")));
    QVERIFY(!strana.isNull());
    QCOMPARE(strana.size(), QSize(497, 702));
    QCOMPARE(strana.pixelColor(300, 465), QColor(Qt::red));
    const QColor tecka = strana.pixelColor(75, 465);
    QVERIFY2(tecka.blue() > 200 && tecka.red() < 60, qPrintable(tecka.name()));
    QCOMPARE(strana.pixelColor(75, 430), QColor(Qt::white)); // above the bullet
    int inkoustu = 0;
    for (int x = 60; x < 400; ++x)
        for (int y = 40; y < 48; ++y)
            inkoustu += strana.pixelColor(x, y).lightness() < 128;
    QVERIFY2(inkoustu > 20, qPrintable(QString::number(inkoustu)));
}

void TestPdfPsani::prazdnyDokumentMaJednuPrazdnouStranu()
{
    const QString soubor = Uloz(Zapis({}), QStringLiteral("prazdny.pdf"));
    QVERIFY(!soubor.isEmpty());
    QCOMPARE(PocetStran(soubor), 1);
    QVERIFY(Vystup(QStringLiteral("pdfinfo"), {soubor}).value_or(QString()).contains(QStringLiteral("(A4)")));
    QCOMPARE(TextPdf(soubor).value_or(QStringLiteral("?")).trimmed(), QString());
    OverStrukturu(soubor);
}

void TestPdfPsani::stranaJenSObrazkem()
{
    // A picture with transparency keeps it as a soft mask. The page is a device's paint area
    // inside the margins: 1,000 units square onto 200 points at (100, 200) from the top left.
    QImage pruhledny(8, 6, QImage::Format_ARGB32);
    pruhledny.fill(QColor(0, 200, 0, 128));
    TStrana strana{QSizeF(1000, 1000), {}, {}, {{QRectF(0, 0, 500, 500), pruhledny}}};
    const QString soubor =
        Uloz(Zapis({std::move(strana)}, QStringLiteral("Obrázek"), QRectF(100, 200, 200, 200)),
             QStringLiteral("obrazek.pdf"));
    QVERIFY(!soubor.isEmpty());
    const QString obrazky =
        Vystup(QStringLiteral("pdfimages"), {QStringLiteral("-list"), soubor}).value_or(QString());
    QVERIFY2(obrazky.contains(QRegularExpression(QStringLiteral("image\\s+8\\s+6\\s+rgb"))),
             qPrintable(obrazky));
    QVERIFY2(obrazky.contains(QRegularExpression(QStringLiteral("smask\\s+8\\s+6\\s+gray"))),
             qPrintable(obrazky));
    QVERIFY(Vystup(QStringLiteral("pdffonts"), {soubor}).value_or(QString()).count(QLatin1Char('\n')) <= 2);
    QCOMPARE(PocetStran(soubor), 1);
    OverStrukturu(soubor);

    QVERIFY(Vystup(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                    QStringLiteral("-singlefile"), soubor, m_slozka.filePath(QStringLiteral("obrazek"))}));
    const QImage vykreslena(m_slozka.filePath(QStringLiteral("obrazek.png")));
    QVERIFY(!vykreslena.isNull());
    const QColor uprostred = vykreslena.pixelColor(150, 250);
    QVERIFY2(uprostred.green() > 200 && uprostred.red() > 100 && uprostred.red() < 160, // half over white
             qPrintable(uprostred.name()));
    for (const QPoint vedle : {QPoint(95, 250), QPoint(205, 250), QPoint(150, 195), QPoint(150, 305)})
        QCOMPARE(vykreslena.pixelColor(vedle), QColor(Qt::white));
}

void TestPdfPsani::znakMimoPismoJdeDoNahradnihoPisma()
{
    // The Han characters are in no Latin face: the layout takes a fallback face, embedded beside
    // the first. A face with CFF outlines goes in whole as OpenType; a Type 1 face, which has no
    // tables to embed, is drawn as outlines.
    const QString cff = QStringLiteral("/usr/share/fonts/opentype/urw-base35/C059-Roman.otf");
    const QString type1 = QStringLiteral("/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1");
    if (!QFile::exists(cff) || !QFile::exists(type1))
        QSKIP("the URW fonts are not installed (fonts-urw-base35)");
    TSazec sazec;
    sazec.Radek(QStringLiteral("Žluťoučký"), Pismo(QStringLiteral("DejaVu Sans")));
    sazec.Radek(QStringLiteral("漢字"), Pismo(QStringLiteral("DejaVu Sans")));
    sazec.Radek(QStringLiteral("Cff kůň"), QRawFont(cff, 100));
    sazec.Radek(QStringLiteral("Obrys"), QRawFont(type1, 100));
    QStringList rodiny;
    for (const TStrana::TText& text : sazec.strana.texty)
        rodiny += text.beh.rawFont().familyName();
    rodiny.removeDuplicates();
    QVERIFY2(rodiny.size() == 4, qPrintable(rodiny.join(QLatin1Char(','))));

    const QString soubor = Uloz(Zapis({std::move(sazec.strana)}), QStringLiteral("nahradni.pdf"));
    QVERIFY(!soubor.isEmpty());
    const QString text = TextPdf(soubor).value_or(QString());
    for (const QString& slovo :
         {QStringLiteral("Žluťoučký"), QStringLiteral("漢字"), QStringLiteral("Cff kůň")})
        QVERIFY2(text.contains(slovo), qPrintable(text));
    const QStringList pisma = Vystup(QStringLiteral("pdffonts"), {soubor})
                                  .value_or(QString())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(pisma.size(), 2 + 3);
    for (const QString& pismo : pisma.mid(2, 2))
        QVERIFY2(pismo.contains(QRegularExpression(QStringLiteral("Identity-H +yes +yes +yes"))),
                 qPrintable(pismo));
    QVERIFY2(pisma[4].contains(QRegularExpression(QStringLiteral("CID Type 0.*Identity-H +yes +no +yes"))),
             qPrintable(pisma[4]));
    OverStrukturu(soubor);

    // Ink on every line: a face that did not load would leave its line blank.
    QVERIFY(Vystup(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                    QStringLiteral("-singlefile"), soubor, m_slozka.filePath(QStringLiteral("nahradni"))}));
    const QImage strana(m_slozka.filePath(QStringLiteral("nahradni.png")));
    QVERIFY(!strana.isNull());
    for (const double radek : sazec.radky) {
        int inkoustu = 0;
        for (int x = 60; x < 160; ++x)
            for (int y = int(radek / 10); y < int(radek / 10) + 10; ++y)
                inkoustu += strana.pixelColor(x, y).lightness() < 128;
        QVERIFY2(inkoustu > 15,
                 qPrintable(QString::number(radek) + QLatin1Char(' ') + QString::number(inkoustu)));
    }
}

void TestPdfPsani::selhaniZapisuUprostredSouboru()
{
    // Pictures that do not compress, so the file passes the device in several writes.
    std::vector<TStrana> strany;
    for (int i = 0; i < 24; ++i) {
        QImage sum(300, 300, QImage::Format_RGB32);
        for (int y = 0; y < sum.height(); ++y)
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(sum.scanLine(y)), sum.width());
        strany.push_back({kA4, {}, {}, {{QRectF(600, 600, 3000, 3000), sum}}});
    }
    TPlneZarizeni cil(1500000);
    TPdfPsani psani(cil, {QStringLiteral("Lunaret"), {595.2756, 841.8898}, {}, 2});
    int prijato = 0;
    for (TStrana& strana : strany) {
        if (!psani.Pridej(std::move(strana)))
            break;
        ++prijato;
    }
    QVERIFY2(prijato < 24, qPrintable(QString::number(prijato)));
    QVERIFY(!psani.Dokonci());
    QVERIFY(cil.prijato <= 1500000);
}

// The export's writer: the days laid out into pages and written by the writer above.
void TestPdfPsani::exportDnuPresSazbu()
{
    const auto zapis = [](const std::vector<TDokument>& dny) {
        QBuffer cil;
        cil.open(QIODevice::WriteOnly);
        const auto pdf = VytvorZapisPdf(cil, QStringLiteral("Lunaret (sny) \\"));
        for (const TDokument& den : dny)
            pdf->Pridej(den);
        pdf->Dokonci();
        return cil.data();
    };
    // An empty diary is one blank page.
    const QString prazdny = Uloz(zapis({}), QStringLiteral("export-prazdny.pdf"));
    QCOMPARE(PocetStran(prazdny), 1);
    OverStrukturu(prazdny);

    QByteArray png;
    QBuffer obrazek(&png);
    obrazek.open(QIODevice::WriteOnly);
    QVERIFY(Barevny(40, 30, Qt::red).save(&obrazek, "PNG"));
    TDokument den;
    den.odstavce.push_back(
        {TZarovnani::Nastred, 10, false, 0, {{QStringLiteral("01.05.2011 - Sen"), true, {}}}, {}});
    den.odstavce.push_back(
        {TZarovnani::Vlevo,
         8,
         false,
         0,
         {{QStringLiteral("Osoby ve snu:"), true, {}}, {QStringLiteral(" Šárka (a) \\ ř"), false, {}}},
         {}});
    den.odstavce.push_back(
        {TZarovnani::Vlevo, 8, true, 20, {{QStringLiteral("ďábelské ódy"), false, {}}}, {}});
    den.odstavce.push_back(
        {TZarovnani::Vlevo, 8, false, 0, {{QStringLiteral("Louka"), false, {}}}, TObrazek::ZPng(png)});
    const QString soubor = Uloz(zapis({den}), QStringLiteral("export.pdf"));
    const QString text = TextPdf(soubor).value_or(QString());
    qsizetype kde = 0;
    for (const QString& slova :
         {QStringLiteral("Lunaret (sny) \\"), QStringLiteral("01.05.2011 - Sen"),
          QStringLiteral("Osoby ve snu: Šárka (a) \\ ř"), QStringLiteral("ďábelské ódy"),
          QStringLiteral("Louka"), QStringLiteral("1")}) {
        kde = text.indexOf(slova, kde);
        QVERIFY2(kde >= 0, qPrintable(slova + QStringLiteral(" in:\n") + text));
    }
    const QString info = Vystup(QStringLiteral("pdfinfo"), {soubor}).value_or(QString());
    QVERIFY2(info.contains(QStringLiteral("595.276 x 841.89 pts (A4)")), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title: +Lunaret \\(sny\\) \\\\\n"))),
             qPrintable(info));
    const QString obrazky =
        Vystup(QStringLiteral("pdfimages"), {QStringLiteral("-list"), soubor}).value_or(QString());
    QVERIFY2(obrazky.contains(QRegularExpression(QStringLiteral("image\\s+40\\s+30\\s+rgb"))),
             qPrintable(obrazky));
    OverStrukturu(soubor);
}

QTEST_MAIN(TestPdfPsani)
#include "tst_pdfpsani.moc"
