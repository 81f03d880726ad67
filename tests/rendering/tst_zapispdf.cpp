// The PDF export of the export tab and vesnor-data, read back by poppler: the days' words with
// their Czech letters, the diary's name in every page's header, the page numbers, the pictures
// embedded, one file per day in a folder, and a stopped or failed export that leaves the
// target as it was.

#include "../analysis/DenikAnalyzy.h"
#include "ProgramovaSlozka.h"
#include "TextPdf.h"

#include "analysis/Export.h"
#include "rendering/ZapisPdf.h"
#include "storage/ObrazekSoubor.h"
#include "storage/VesnorChyba.h"
#include "storage/ZapisSouboru.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

namespace {
// The standard output of a poppler tool; nothing when it is not installed.
std::optional<QString> Vystup(const QString& program, const QStringList& argumenty)
{
    const QString cesta = QStandardPaths::findExecutable(program);
    if (cesta.isEmpty())
        return std::nullopt;
    QProcess proces;
    proces.start(cesta, argumenty);
    if (!proces.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(proces.readAllStandardOutput());
}

QStringList Radky(const QString& text)
{
    QStringList radky;
    for (const QString& radek : text.split(QLatin1Char('\n')))
        if (!radek.trimmed().isEmpty())
            radky.append(radek.trimmed());
    return radky;
}

const QString kDlouhyText = QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy. ").repeated(12);
} // namespace

class TestZapisPdf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void celyDenikDoJednohoSouboru();
    void poDnechDoSlozky();
    void zastaveniNechaCilJakBylo();
    void chybaZapisuNechaCilJakBylo();
    void zarizeniKamNelzePsatJeChyba();

private:
    TVolbyExportu Volby(const QString& soubor) const
    {
        TVolbyExportu volby;
        volby.rozsah = TRozsahExportu::VsechnyDny;
        volby.format = TFormatSouboru::Pdf;
        volby.soubor = soubor;
        volby.sObrazky = true;
        volby.nazevDeniku = QStringLiteral("Lunaret");
        // Parts of a few days, so that the pages come from many of them.
        volby.pdf = [](QIODevice& cil, const QString& nazev) { return ZapisPdfPoCastech(cil, nazev, 40); };
        return volby;
    }

    TProgramovaSlozka m_slozka{QStringLiteral("Jana"), QStringLiteral("heslo")};
    QTemporaryDir m_vystup;
    int m_dnu = 0;
};

void TestZapisPdf::initTestCase()
{
    if (!TextPdf(QString()))
        QSKIP("pdftotext is not installed (poppler-utils)");
    const TRelace& relace = m_slozka.Relace();
    TZaznam kun =
        Zazitek(QStringLiteral("Žluťoučký kůň"), 2, {QStringLiteral("Eva"), QStringLiteral("Šárka")},
                {QStringLiteral("Úpěl ďábelské ódy.")});
    kun.obrazky = {QStringLiteral("Louka")};
    UlozDen(relace, QStringLiteral("2011-05-01"), {kun});
    UlozSouborObrazku(
        CestaObrazku(relace, RozeberDatum(QStringLiteral("2011-05-01")), kun.nazev, QStringLiteral("Louka")),
        CervenyPng());
    UlozDen(relace, QStringLiteral("2011-05-02"),
            {Zazitek(QStringLiteral("Noc"), 0, {}, {QStringLiteral("Tma.")})});
    // Enough text for several pages, so that the header and the numbers are seen on each.
    for (int den = 1; den <= 30; ++den)
        UlozDen(relace, QStringLiteral("2011-06-%1").arg(den, 2, 10, QLatin1Char('0')),
                {Zazitek(QStringLiteral("Den %1").arg(den), 1, {}, {kDlouhyText, kDlouhyText})});
    m_dnu = 32;
}

void TestZapisPdf::celyDenikDoJednohoSouboru()
{
    const QString soubor = m_vystup.filePath(QStringLiteral("denik.pdf"));
    TDokument nic;
    const TVysledekExportu vysledek = Exportuj(m_slozka.Relace(), Volby(soubor), nic);
    QVERIFY2(vysledek.Uspech(),
             qPrintable(vysledek.chyba ? vysledek.chyba->text + vysledek.chyba->podrobnosti : QString()));
    QCOMPARE(vysledek.soubory, QStringList{soubor});
    QCOMPARE(vysledek.pocet, m_dnu);
    QVERIFY(nic.JePrazdny());
    QVERIFY(TProgramovaSlozka::Precti(soubor).startsWith("%PDF-"));

    const QString text = TextPdf(soubor).value_or(QString());
    for (const QString& ocekavany :
         {QStringLiteral("01.05.2011 - Žluťoučký kůň"), QStringLiteral("Úpěl ďábelské ódy."),
          QStringLiteral("Šárka"), QStringLiteral("02.05.2011 - Noc"), QStringLiteral("30.06.2011 - Den 30"),
          QStringLiteral("Příliš žluťoučký kůň")})
        QVERIFY2(text.contains(ocekavany), qPrintable(ocekavany + QStringLiteral(" in:\n") + text));

    // pdftotext ends every page with a form feed.
    QStringList strany = text.split(QLatin1Char('\f'));
    if (strany.last().trimmed().isEmpty())
        strany.removeLast();
    QVERIFY2(strany.size() >= 3, qPrintable(QString::number(strany.size())));
    for (int n = 1; n <= strany.size(); ++n) {
        const QStringList radky = Radky(strany[n - 1]);
        QVERIFY(!radky.isEmpty());
        QCOMPARE(radky.front(), QStringLiteral("Lunaret"));
        QVERIFY2(radky.contains(QString::number(n)), qPrintable(strany[n - 1]));
    }

    if (const auto info = Vystup(QStringLiteral("pdfinfo"), {soubor}))
        QVERIFY2(info->contains(QStringLiteral("(A4)")), qPrintable(*info));
    // The picture itself, 4 × 3 pixels, not a drawing of it.
    const auto obrazky = Vystup(QStringLiteral("pdfimages"), {QStringLiteral("-list"), soubor});
    if (!obrazky)
        QSKIP("pdfimages is not installed (poppler-utils)");
    int nalezeno = 0;
    for (const QString& radek : Radky(*obrazky).mid(2)) {
        const QStringList sloupce = radek.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (sloupce.size() > 4 && sloupce[2] == QLatin1String("image") && sloupce[3] == QLatin1String("4") &&
            sloupce[4] == QLatin1String("3"))
            ++nalezeno;
    }
    QVERIFY2(nalezeno == 1, qPrintable(*obrazky));
}

void TestZapisPdf::poDnechDoSlozky()
{
    const QString slozka = m_vystup.filePath(QStringLiteral("dny"));
    TVolbyExportu volby = Volby({});
    volby.doSlozky = true;
    volby.slozka = slozka;
    TDokument nic;
    const TVysledekExportu vysledek = Exportuj(m_slozka.Relace(), volby, nic);
    QVERIFY2(vysledek.Uspech(),
             qPrintable(vysledek.chyba ? vysledek.chyba->text + vysledek.chyba->podrobnosti : QString()));
    QCOMPARE(vysledek.soubory.size(), m_dnu);
    QCOMPARE(vysledek.soubory.front(), slozka + QStringLiteral("/01.05.2011.pdf"));
    QCOMPARE(QDir(slozka).entryList(QDir::Files | QDir::Hidden).size(), m_dnu);

    const QString druhy = TextPdf(slozka + QStringLiteral("/02.05.2011.pdf")).value_or(QString());
    QVERIFY2(druhy.contains(QStringLiteral("02.05.2011 - Noc")) && druhy.contains(QStringLiteral("Tma.")),
             qPrintable(druhy));
    QVERIFY(!druhy.contains(QStringLiteral("kůň")));
    QCOMPARE(Radky(druhy).front(), QStringLiteral("Lunaret"));
    QCOMPARE(druhy.count(QLatin1Char('\f')), 1);
}

void TestZapisPdf::zastaveniNechaCilJakBylo()
{
    QTemporaryDir slozka;
    const QString soubor = slozka.filePath(QStringLiteral("denik.pdf"));
    TProgramovaSlozka::Zapis(soubor, "predchozi");
    TDokument nic;
    const TVysledekExportu vysledek = Exportuj(m_slozka.Relace(), Volby(soubor), nic,
                                               [](qsizetype hotovo, qsizetype) { return hotovo < 5; });
    QVERIFY(vysledek.zruseno);
    QVERIFY(vysledek.soubory.isEmpty());
    QCOMPARE(TProgramovaSlozka::Precti(soubor), QByteArray("predchozi"));
    QCOMPARE(QDir(slozka.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("denik.pdf")});
}

void TestZapisPdf::chybaZapisuNechaCilJakBylo()
{
    QTemporaryDir slozka;
    const QString soubor = slozka.filePath(QStringLiteral("denik.pdf"));
    TProgramovaSlozka::Zapis(soubor, "predchozi");
    // A full disk while the file is written.
    NastavHakZapisu([&](TKrokZapisu krok, const QString& cesta) {
        return krok == TKrokZapisu::Zapis && cesta == soubor ? ENOSPC : 0;
    });
    TDokument nic;
    TVolbyExportu volby = Volby(soubor);
    volby.sObrazky = false;
    const TVysledekExportu vysledek = Exportuj(m_slozka.Relace(), volby, nic);
    NastavHakZapisu({});
    QVERIFY(vysledek.chyba);
    QCOMPARE(vysledek.chyba->text, kTextNelzeUlozitExport);
    QVERIFY2(vysledek.chyba->podrobnosti.contains(QStringLiteral("disk je plný")),
             qPrintable(vysledek.chyba->podrobnosti));
    QVERIFY(vysledek.soubory.isEmpty());
    QCOMPARE(TProgramovaSlozka::Precti(soubor), QByteArray("predchozi"));
    QCOMPARE(QDir(slozka.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("denik.pdf")});
}

// A device that cannot be opened gets no pages: the writer says so instead of a silent empty file.
void TestZapisPdf::zarizeniKamNelzePsatJeChyba()
{
    QFile cil(m_vystup.filePath(QStringLiteral("chybi/x.pdf")));
    QVERIFY_THROWS_EXCEPTION(VesnorChyba, VytvorZapisPdf(cil, QStringLiteral("Lunaret")));
    QFile jenCteni(m_vystup.filePath(QStringLiteral("cteni.pdf")));
    TProgramovaSlozka::Zapis(jenCteni.fileName(), "x");
    QVERIFY(jenCteni.open(QIODevice::ReadOnly));
    QVERIFY_THROWS_EXCEPTION(VesnorChyba, VytvorZapisPdf(jenCteni, QStringLiteral("Lunaret")));
    QCOMPARE(TProgramovaSlozka::Precti(jenCteni.fileName()), QByteArray("x"));
}

QTEST_MAIN(TestZapisPdf)
#include "tst_zapispdf.moc"
