// Saved RTF files are opened by LibreOffice Writer (converted headless into flat ODF) and must
// read back with the text, paragraph order, bold runs, sizes, centring, indents and bullets of
// the document they were written from.

#include "analysis/Export.h"
#include "analysis/RtfZapis.h"
#include "analysis/VypisDen.h"

#include "DenikAnalyzy.h"
#include "ProgramovaSlozka.h"
#include "storage/DenniSoubor.h"
#include "storage/ObrazekSoubor.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <cmath>
#include <optional>

namespace {
// The common form of a paragraph for both sides of the comparison: TCteniOdf fills it from the
// converted file, ZModelu() from the document in memory, and Porovnej() goes through it field by
// field.
struct TPrecteny
{
    QString text;
    bool nastred = false;
    bool odrazka = false;
    double odsazeni = 0;     // points
    QString tucne;           // the bold characters in order
    QList<double> velikosti; // of the runs, in order; of the paragraph when it is empty
};

// An unset value means that the style says nothing about it, so the one from the parent style or
// the paragraph holds. That differs from false: a span with normal weight in a bold paragraph must
// end up not bold.
struct TStyl
{
    std::optional<double> velikost;
    std::optional<bool> tucne;
    std::optional<bool> nastred;
    std::optional<double> odsazeni;
};

// Converts an ODF length to points, for example "0.5in" to 36 and "2.54cm" to 72. A length in
// another unit, such as a percentage, gives 0.
double NaBody(const QString& delka)
{
    static const QList<std::pair<QString, double>> jednotky = {{QStringLiteral("pt"), 1.0},
                                                               {QStringLiteral("in"), 72.0},
                                                               {QStringLiteral("cm"), 72.0 / 2.54},
                                                               {QStringLiteral("mm"), 72.0 / 25.4}};
    for (const auto& [jednotka, nasobek] : jednotky)
        if (delka.endsWith(jednotka))
            return delka.chopped(jednotka.size()).toDouble() * nasobek;
    return 0;
}

// Reads the paragraphs of a flat ODF text document.
class TCteniOdf
{
public:
    // Reads the whole document in one forward pass, so Odstavce() is complete once the object
    // exists. The pass works because flat ODF puts the styles and list styles in front of the text
    // that refers to them.
    explicit TCteniOdf(const QByteArray& xml) : m_xml(xml)
    {
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            // Undoes the append made at the opening tag, so m_seznamy holds just the lists that
            // are open at this point.
            if (m_xml.isEndElement() && m_xml.qualifiedName() == QLatin1String("text:list"))
                m_seznamy.removeLast();
            if (!m_xml.isStartElement())
                continue;
            const auto nazev = m_xml.qualifiedName();
            if (nazev == QLatin1String("style:style"))
                CtiStyl();
            else if (nazev == QLatin1String("text:list-style"))
                CtiSeznam();
            else if (nazev == QLatin1String("text:list"))
                m_seznamy.append(m_xml.attributes().value(QLatin1String("text:style-name")).toString());
            else if (nazev == QLatin1String("text:p") || nazev == QLatin1String("text:h"))
                CtiOdstavec();
        }
        // Broken or empty XML is only reported here; the paragraphs read so far stay, and
        // Porovnej() then finds the missing ones by their number.
        if (m_xml.hasError())
            qWarning() << "ODF:" << m_xml.errorString();
    }

    const QList<TPrecteny>& Odstavce() const { return m_odstavce; }

private:
    QString Atribut(const char* nazev) const
    {
        return m_xml.attributes().value(QLatin1String(nazev)).toString();
    }

    void CtiStyl()
    {
        // The name has to be taken before the loop, because Atribut() reads the element the reader
        // stands on and the loop moves it to the children.
        const QString nazev = Atribut("style:name");
        // Starts from a copy of the parent's values, which the style's own attributes then
        // overwrite. The parent must have been read already; an unknown or missing one gives a
        // style with nothing set.
        TStyl styl = m_styly.value(Atribut("style:parent-style-name"));
        while (m_xml.readNextStartElement()) {
            if (m_xml.qualifiedName() == QLatin1String("style:text-properties")) {
                if (!Atribut("fo:font-size").isEmpty())
                    styl.velikost = NaBody(Atribut("fo:font-size"));
                if (!Atribut("fo:font-weight").isEmpty())
                    styl.tucne = Atribut("fo:font-weight") == QLatin1String("bold");
            } else if (m_xml.qualifiedName() == QLatin1String("style:paragraph-properties")) {
                // An alignment other than "center" is stored as false and not left unset, so it
                // cancels centring taken over from the parent.
                if (!Atribut("fo:text-align").isEmpty())
                    styl.nastred = Atribut("fo:text-align") == QLatin1String("center");
                if (!Atribut("fo:text-indent").isEmpty())
                    styl.odsazeni = NaBody(Atribut("fo:text-indent"));
            }
            // Moves to the end of this child, so the loop visits just the direct children and
            // stops at the end of the style.
            m_xml.skipCurrentElement();
        }
        m_styly.insert(nazev, styl);
    }

    void CtiSeznam()
    {
        const QString nazev = Atribut("style:name");
        while (m_xml.readNextStartElement()) {
            // Just the bullet of the first level is kept. A numbered list gets no entry in
            // m_odrazky, so its paragraphs do not count as bulleted.
            if (m_xml.qualifiedName() == QLatin1String("text:list-level-style-bullet") &&
                Atribut("text:level") == QLatin1String("1"))
                m_odrazky.insert(nazev, Atribut("text:bullet-char"));
            m_xml.skipCurrentElement();
        }
    }

    void CtiOdstavec()
    {
        const TStyl odstavec = m_styly.value(Atribut("text:style-name"));
        TPrecteny precteny;
        precteny.nastred = odstavec.nastred.value_or(false);
        precteny.odsazeni = odstavec.odsazeni.value_or(0);
        // Paragraphs of a list are its items; the list's first level names its bullet.
        precteny.odrazka = !m_seznamy.isEmpty() && m_odrazky.value(m_seznamy.front()) == QStringLiteral("•");
        CtiUseky(odstavec, precteny);
        // A paragraph without text never reached PridejText(), so the size comes from its style.
        if (precteny.velikosti.isEmpty())
            precteny.velikosti.append(odstavec.velikost.value_or(0));
        m_odstavce.append(precteny);
    }

    void CtiUseky(const TStyl& styl, TPrecteny& precteny)
    {
        while (!m_xml.atEnd()) {
            m_xml.readNext();
            if (m_xml.isEndElement() && (m_xml.qualifiedName() == QLatin1String("text:p") ||
                                         m_xml.qualifiedName() == QLatin1String("text:h")))
                return;
            if (m_xml.isCharacters()) {
                PridejText(styl, precteny, m_xml.text().toString());
            } else if (m_xml.isStartElement()) {
                const auto nazev = m_xml.qualifiedName();
                if (nazev == QLatin1String("draw:frame")) {
                    m_xml.skipCurrentElement(); // a picture, with its data as text
                } else if (nazev == QLatin1String("text:span")) {
                    TStyl vnoreny = m_styly.value(Atribut("text:style-name"));
                    if (!vnoreny.velikost)
                        vnoreny.velikost = styl.velikost;
                    if (!vnoreny.tucne)
                        vnoreny.tucne = styl.tucne;
                    CtiSpan(vnoreny, precteny);
                } else if (nazev == QLatin1String("text:s")) {
                    const int pocet = Atribut("text:c").isEmpty() ? 1 : Atribut("text:c").toInt();
                    PridejText(styl, precteny, QString(pocet, QLatin1Char(' ')));
                }
            }
        }
    }

    void CtiSpan(const TStyl& styl, TPrecteny& precteny)
    {
        int hloubka = 1;
        while (!m_xml.atEnd() && hloubka > 0) {
            m_xml.readNext();
            if (m_xml.isStartElement() && m_xml.qualifiedName() == QLatin1String("draw:frame")) {
                m_xml.skipCurrentElement();
            } else if (m_xml.isStartElement()) {
                ++hloubka;
                if (m_xml.qualifiedName() == QLatin1String("text:s")) {
                    const int pocet = Atribut("text:c").isEmpty() ? 1 : Atribut("text:c").toInt();
                    PridejText(styl, precteny, QString(pocet, QLatin1Char(' ')));
                }
            } else if (m_xml.isEndElement()) {
                --hloubka;
            } else if (m_xml.isCharacters()) {
                PridejText(styl, precteny, m_xml.text().toString());
            }
        }
    }

    static void PridejText(const TStyl& styl, TPrecteny& precteny, const QString& text)
    {
        precteny.text += text;
        if (styl.tucne.value_or(false))
            precteny.tucne += text;
        const double velikost = styl.velikost.value_or(0);
        // A size is noted when it differs from the previous one, so runs of 10, 10 and 8 points
        // give the list 10, 8. Writer may split a run into several spans without upsetting the
        // comparison.
        if (precteny.velikosti.isEmpty() || precteny.velikosti.back() != velikost)
            precteny.velikosti.append(velikost);
    }

    QXmlStreamReader m_xml;
    QHash<QString, TStyl> m_styly;
    QHash<QString, QString> m_odrazky;
    QStringList m_seznamy; // list styles of the open lists, outermost first
    QList<TPrecteny> m_odstavce;
};

// The same view of the model's paragraph.
TPrecteny ZModelu(const TOdstavec& odstavec)
{
    TPrecteny precteny;
    precteny.text = odstavec.Text();
    precteny.nastred = odstavec.zarovnani == TZarovnani::Nastred;
    precteny.odrazka = odstavec.odrazka;
    precteny.odsazeni = odstavec.odsazeni;
    for (const TUsek& usek : odstavec.useky)
        if (usek.tucne)
            precteny.tucne += usek.text;
    // The model has one size for the whole paragraph, so a file paragraph with runs of two sizes
    // does not match.
    precteny.velikosti.append(odstavec.velikost);
    return precteny;
}

// A failed check returns from this function only, so the calling test goes on and the second file
// is compared even when the first one differs.
void Porovnej(const QList<TPrecteny>& prectene, const TDokument& dokument)
{
    // Goes through the paragraphs both sides have before comparing their number, so that a lost or
    // extra paragraph is reported with the text where the two first part.
    for (qsizetype i = 0; i < std::min(prectene.size(), qsizetype(dokument.odstavce.size())); ++i) {
        const TPrecteny& p = prectene[i];
        const TPrecteny m = ZModelu(dokument.odstavce[size_t(i)]);
        // Returns the bytes by value; the temporary lives until the end of the QVERIFY2
        // expression, so constData() on it stays valid for the message.
        auto zprava = [&](const QString& co) {
            return QStringLiteral("odstavec %1 „%2“: %3").arg(i).arg(m.text, co).toUtf8();
        };
        QVERIFY2(p.text == m.text, zprava(QStringLiteral("čten jako „%1“").arg(p.text)).constData());
        QVERIFY2(p.tucne == m.tucne, zprava(QStringLiteral("tučně „%1“").arg(p.tucne)).constData());
        QVERIFY2(p.nastred == m.nastred, zprava(QStringLiteral("zarovnání")).constData());
        QVERIFY2(p.odrazka == m.odrazka, zprava(QStringLiteral("odrážka")).constData());
        // A bullet's own indent is the list's; only plain paragraphs carry the first-line indent.
        if (!m.odrazka)
            QVERIFY2(std::abs(p.odsazeni - m.odsazeni) < 0.5,
                     zprava(QStringLiteral("odsazení %1").arg(p.odsazeni)).constData());
        // Writer gives the mark of a last, empty paragraph its default size.
        const bool posledniPrazdny = i + 1 == qsizetype(dokument.odstavce.size()) && m.text.isEmpty();
        QVERIFY2(posledniPrazdny || p.velikosti == m.velikosti,
                 zprava(QStringLiteral("velikost %1").arg(p.velikosti.value(0))).constData());
    }
    QCOMPARE(prectene.size(), qsizetype(dokument.odstavce.size()));
}
} // namespace

class TestRtfLibreOffice : public QObject
{
    Q_OBJECT

private:
    QString m_soffice;
    // Holds the exported files, the converted ones and LibreOffice's profile, and is deleted with
    // the test object.
    QTemporaryDir m_prace;

    // Converts the files to flat ODF in one run of LibreOffice, with a profile of its own.
    QList<QByteArray> Preved(const QStringList& soubory)
    {
        QProcess proces;
        proces.start(m_soffice, QStringList{QStringLiteral("-env:UserInstallation=file://") +
                                                m_prace.filePath(QStringLiteral("profil")),
                                            QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                            QStringLiteral("fodt"), QStringLiteral("--outdir"),
                                            m_prace.filePath(QStringLiteral("odf"))} +
                                    soubory);
        // Waits up to two minutes, as the first start also has to create the profile. A failure is
        // only logged and the results are read regardless.
        if (!proces.waitForFinished(120000) || proces.exitCode() != 0)
            qWarning() << "soffice:" << proces.readAllStandardError();
        QList<QByteArray> vysledky;
        // The results keep the order of soubory. The complete base name is needed because the day
        // files have dots in their names: "14.02.2010.rtf" becomes "14.02.2010.fodt", while
        // baseName() would give just "14". Two inputs with the same base name would end in one
        // output file.
        for (const QString& soubor : soubory)
            vysledky.append(TProgramovaSlozka::Precti(m_prace.filePath(QStringLiteral("odf/")) +
                                                      QFileInfo(soubor).completeBaseName() +
                                                      QStringLiteral(".fodt")));
        return vysledky;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        // Skipping in initTestCase() skips the whole test, so a machine without LibreOffice does
        // not report a failure.
        if (m_soffice.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed");
        QVERIFY(m_prace.isValid());
    }

    // Two days with three experiences: every block, Czech letters, a centred separator; saved
    // into one file and into a folder, both read back by Writer.
    void exportCteWriter()
    {
        TProgramovaSlozka program(QStringLiteral("Jana"), QStringLiteral("heslo"));
        TZaznam let;
        let.nazev = QStringLiteral("Let nad lesem");
        let.kategorie = 2;
        let.zanry = {QStringLiteral("Pohádka"), QStringLiteral("Noční můra")};
        let.osoby = {QStringLiteral("Eva"), QStringLiteral("Řehoř")};
        let.klicove = {QStringLiteral("létání")};
        // Chosen for what RTF has to escape or could lose: letters with diacritics, an empty line
        // in the middle, two leading spaces, braces, a backslash, the euro sign and typographic
        // quotes.
        let.obsah = {QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy."), QString(),
                     QStringLiteral("  {Konec} \\ 100 € – „uvozovky“")};
        let.poznamky = {QStringLiteral("Poznámka")};
        UlozZaznam(program.Relace(), RozeberDatum(QStringLiteral("2010-02-13")), let, 2);
        TZaznam druhy;
        druhy.nazev = QStringLiteral("Zážitek 2");
        druhy.oblasti = {QStringLiteral("Město")};
        UlozZaznam(program.Relace(), RozeberDatum(QStringLiteral("2010-02-13")), druhy, 2);
        TZaznam treti;
        treti.nazev = QStringLiteral("Šero");
        treti.kategorie = 0;
        UlozZaznam(program.Relace(), RozeberDatum(QStringLiteral("2010-02-14")), treti, 1);

        TVolbyExportu volby;
        volby.rozsah = TRozsahExportu::Rozmezi;
        // The start is later than the end on purpose; the count of 3 below shows that the export
        // takes the range in either order.
        volby.od = QDate(2010, 2, 14);
        volby.az = QDate(2010, 2, 13);
        volby.soubor = m_prace.filePath(QStringLiteral("vse.rtf"));
        TDokument nic;
        TVysledekExportu vysledek = Exportuj(program.Relace(), volby, nic);
        QVERIFY(vysledek.Uspech());
        QCOMPARE(vysledek.pocet, 3);
        // The second export uses the same range and writes into a folder. The path in volby.soubor
        // stays set and is used again for the conversion.
        volby.doSlozky = true;
        volby.slozka = m_prace.filePath(QStringLiteral("dny"));
        vysledek = Exportuj(program.Relace(), volby, nic);
        QVERIFY(vysledek.Uspech());

        // The same options with the type switched to display fill cely with the document that
        // vse.rtf should hold.
        volby.typ = TTypExportu::Zobrazit;
        TDokument cely;
        Exportuj(program.Relace(), volby, cely);
        // The model of one file from the folder is put together by hand: the listing of that day
        // followed by the day separator.
        TDokument den;
        VypisDen(den, program.Relace(), QStringLiteral("2010-02-14"));
        PridejOddelovacDne(den);

        const QList<QByteArray> odf =
            Preved({volby.soubor, volby.slozka + QStringLiteral("/14.02.2010.rtf")});
        Porovnej(TCteniOdf(odf[0]).Odstavce(), cely);
        Porovnej(TCteniOdf(odf[1]).Odstavce(), den);
    }

    // "S obrázky": Writer shows the picture in its small size under its name line, with the
    // text around it as without pictures.
    void obrazkyCteWriter()
    {
        TProgramovaSlozka program;
        TZaznam zaznam;
        zaznam.nazev = QStringLiteral("Les");
        zaznam.obrazky = {QStringLiteral("Strom")};
        const TDatumDne datum = RozeberDatum(QStringLiteral("2010-02-13"));
        UlozZaznam(program.Relace(), datum, zaznam, 1);
        UlozSouborObrazku(CestaObrazku(program.Relace(), datum, zaznam.nazev, QStringLiteral("Strom")),
                          CervenyPng());
        TVolbyExportu volby;
        volby.den = datum.datum;
        volby.soubor = m_prace.filePath(QStringLiteral("obrazky.rtf"));
        volby.sObrazky = true;
        TDokument nic;
        QVERIFY(Exportuj(program.Relace(), volby, nic).Uspech());

        const QByteArray odf = Preved({volby.soubor}).value(0);
        QXmlStreamReader xml(odf);
        double sirka = 0;
        bool data = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.qualifiedName() == QLatin1String("draw:frame"))
                sirka = NaBody(xml.attributes().value(QLatin1String("svg:width")).toString());
            if (xml.isStartElement() && xml.qualifiedName() == QLatin1String("office:binary-data"))
                data = !xml.readElementText().trimmed().isEmpty();
        }
        QVERIFY2(data, "no picture in the document");
        QVERIFY2(std::abs(sirka - 3.0) < 0.2, qPrintable(QString::number(sirka))); // 4 pixels of 3/4 pt
        TDokument dokument;
        VypisDen(dokument, program.Relace(), datum.kmen);
        Porovnej(TCteniOdf(odf).Odstavce(), dokument);
    }
};

QTEST_GUILESS_MAIN(TestRtfLibreOffice)
#include "tst_rtflibreoffice.moc"
