#include "analysis/Export.h"
#include "analysis/RtfZapis.h"
#include "analysis/VypisDen.h"

#include "ProgramovaSlozka.h"
#include "storage/DenniSoubor.h"
#include "storage/IniSoubor.h"
#include "storage/pc1.h"
#include "storage/Relace.h"
#include "TextPdf.h"

#include <QDir>
#include <QProcess>
#include <QTest>

#include <optional>

namespace {
struct TBeh
{
    // Stays -1 when the program did not start, crashed or ran out of time, so such a run matches
    // none of the exit codes the tests expect.
    int kod = -1;
    QByteArray vystup;
    QByteArray chyby;
};

// Runs the real program; no password reaches it from the test's environment.
// `bezDispleje`: neither a display nor a Qt platform, as on a server.
TBeh Spust(const QStringList& argumenty, const std::optional<QString>& hesloVProstredi = std::nullopt,
           bool bezDispleje = false)
{
    QProcess proces;
    QProcessEnvironment prostredi = QProcessEnvironment::systemEnvironment();
    prostredi.remove("VESNOR_HESLO");
    if (bezDispleje)
        for (const char* promenna : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            prostredi.remove(QString::fromLatin1(promenna));
    if (hesloVProstredi)
        prostredi.insert("VESNOR_HESLO", *hesloVProstredi);
    proces.setProcessEnvironment(prostredi);
    proces.start(QString::fromUtf8(VESNOR_DATA), argumenty);
    if (!proces.waitForStarted())
        return {};
    proces.closeWriteChannel();
    if (!proces.waitForFinished(60000) || proces.exitStatus() != QProcess::NormalExit)
        return {};
    return {proces.exitCode(), proces.readAllStandardOutput(), proces.readAllStandardError()};
}

// A profile with the password "tajné": 2010-02-13 with two experiences, 2010-02-15 with one.
class TDenik
{
public:
    TDenik() : m_program(QStringLiteral("jana"), QStringLiteral("tajné"))
    {
        // The settings must hold the same password as m_program and the Spust calls, because a run
        // with a different one is expected to end with an error.
        TIniSoubor nastaveni(CestaNastaveni(Relace().slozkaProfilu));
        nastaveni.ZapisText(QStringLiteral("Profil"), QStringLiteral("sifra"),
                            Pc1Sifruj(QStringLiteral("tumbak"), QStringLiteral("tajné")));
        nastaveni.Uloz();
        TZaznam let;
        let.nazev = QStringLiteral("Let nad lesem");
        let.kategorie = 1;
        let.osoby = {QStringLiteral("Eva"), QStringLiteral("Šárka")};
        let.obsah = {QStringLiteral("Letěl jsem nad lesem.")};
        // Both calls for 2010-02-13 pass 2 and the one for 2010-02-15 passes 1, which matches the
        // number of experiences each day ends up with.
        UlozZaznam(Relace(), RozeberDatum(QStringLiteral("2010-02-13")), let, 2);
        TZaznam druhy;
        druhy.nazev = QStringLiteral("Žluťoučký kůň");
        UlozZaznam(Relace(), RozeberDatum(QStringLiteral("2010-02-13")), druhy, 2);
        UlozZaznam(Relace(), RozeberDatum(QStringLiteral("2010-02-15")), druhy, 1);
    }

    const TRelace& Relace() const { return m_program.Relace(); }
    QString Cesta(const QString& nazev) const { return m_program.Cesta(nazev); }
    // The password is left out so that each test chooses its own way to pass it, through the
    // environment or with --heslo.
    QStringList Profil() const { return {"--profil", Relace().slozkaProfilu, "--denik", "szarun"}; }

    // What the export tab saves for the same settings.
    QByteArray OcekavaneRtf(const TVolbyExportu& volby) const
    {
        // The copy keeps the caller's options unchanged while the type is switched to Zobrazit, so
        // that the result lands in the local document and DoRtf can turn it into bytes.
        TVolbyExportu vDokumentu = volby;
        vDokumentu.typ = TTypExportu::Zobrazit;
        TDokument dokument;
        Exportuj(Relace(), vDokumentu, dokument);
        return DoRtf(dokument);
    }

private:
    TProgramovaSlozka m_program;
};
} // namespace

class TestVesnorDataRtf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void vsechnyDnyDoSouboru()
    {
        const TDenik denik;
        const QString soubor = denik.Cesta(QStringLiteral("deník.rtf"));
        const TBeh beh = Spust(QStringList{"rtf", "--vse", "--soubor", soubor} + denik.Profil(), "tajné");
        QCOMPARE(beh.chyby, QByteArray());
        QCOMPARE(beh.kod, 0);
        // The total is 2 experiences from the first day plus 1 from the second; it is printed in
        // the message and again alone on the last line.
        QCOMPARE(QString::fromUtf8(beh.vystup), QStringLiteral("Exportováno 3 zážitků!\n3\n"));
        TVolbyExportu volby;
        volby.rozsah = TRozsahExportu::VsechnyDny;
        QCOMPARE(TProgramovaSlozka::Precti(soubor), denik.OcekavaneRtf(volby));
        // This literal check does not depend on OcekavaneRtf. It spells "Šárka": Š is code point
        // 352 with the Windows-1250 byte 8a as fallback, á is 225 with e1.
        QVERIFY(TProgramovaSlozka::Precti(soubor).contains("\\u352\\'8a\\u225\\'e1rka"));
    }

    // The other formats through the same export: one HTML file, one Markdown file per day.
    void htmlAMarkdown()
    {
        const TDenik denik;
        const QString soubor = denik.Cesta(QStringLiteral("deník.html"));
        TBeh beh = Spust(QStringList{"rtf", "--vse", "--format", "html", "--soubor", soubor} + denik.Profil(),
                         "tajné");
        QCOMPARE(beh.kod, 0);
        QCOMPARE(QString::fromUtf8(beh.vystup), QStringLiteral("Exportováno 3 zážitků!\n3\n"));
        QVERIFY(TProgramovaSlozka::Precti(soubor).contains(QStringLiteral("Šárka").toUtf8()));
        QVERIFY(TProgramovaSlozka::Precti(soubor).contains("<title>Lunaret</title>"));
        const QString slozka = denik.Cesta(QStringLiteral("md"));
        beh = Spust(QStringList{"rtf", "--vse", "--format=md", "--slozka", slozka} + denik.Profil(), "tajné");
        QCOMPARE(beh.kod, 0);
        QCOMPARE(QDir(slozka).entryList({QStringLiteral("*.md")}).size(), 2);
    }

    // PDF needs fonts but no screen: it runs where there is no display at all.
    void pdfBezDispleje()
    {
        const TDenik denik;
        const QString soubor = denik.Cesta(QStringLiteral("deník.pdf"));
        TBeh beh = Spust(QStringList{"rtf", "--vse", "--format", "pdf", "--soubor", soubor} + denik.Profil(),
                         "tajné", true);
        QCOMPARE(beh.chyby, QByteArray());
        QCOMPARE(beh.kod, 0);
        QCOMPARE(QString::fromUtf8(beh.vystup), QStringLiteral("Exportováno 3 zážitků!\n3\n"));
        QVERIFY(TProgramovaSlozka::Precti(soubor).startsWith("%PDF-"));
        const QString slozka = denik.Cesta(QStringLiteral("pdf"));
        beh = Spust(QStringList{"rtf", "--vse", "--format=pdf", "--slozka", slozka} + denik.Profil(), "tajné",
                    true);
        QCOMPARE(beh.kod, 0);
        QCOMPARE(QDir(slozka).entryList(QDir::Files),
                 (QStringList{QStringLiteral("13.02.2010.pdf"), QStringLiteral("15.02.2010.pdf")}));
        if (!TextPdf(soubor))
            QSKIP("pdftotext is not installed (poppler-utils)");
        const QString text = *TextPdf(soubor);
        for (const QString& ocekavany :
             {QStringLiteral("Lunaret"), QStringLiteral("13.02.2010 - Let nad lesem"),
              QStringLiteral("Šárka"), QStringLiteral("15.02.2010 - Žluťoučký kůň")})
            QVERIFY2(text.contains(ocekavany), qPrintable(ocekavany + QStringLiteral(" in:\n") + text));
    }

    // A range entered backwards still covers both days; one file per day.
    void rozmeziDoSlozky()
    {
        const TDenik denik;
        const QString slozka = denik.Cesta(QStringLiteral("export"));
        // Both ways of writing an option are used here, --od=value and --do value, and the
        // password comes from --heslo instead of the environment.
        const TBeh beh = Spust(QStringList{"rtf", "--od=2010-02-15", "--do", "2010-02-13", "--slozka", slozka,
                                           "--heslo", "tajné"} +
                               denik.Profil());
        QCOMPARE(beh.kod, 0);
        // The leading line break makes the number a whole line, so a total such as 13 would not
        // pass.
        QVERIFY(beh.vystup.endsWith("\n3\n"));
        QCOMPARE(QDir(slozka).entryList(QDir::Files, QDir::Name),
                 QStringList({QStringLiteral("13.02.2010.rtf"), QStringLiteral("15.02.2010.rtf")}));
        TVolbyExportu volby;
        volby.rozsah = TRozsahExportu::Rozmezi;
        // One day is enough for the expected text, because each file in the folder holds a single
        // day.
        volby.od = volby.az = QDate(2010, 2, 15);
        QCOMPARE(TProgramovaSlozka::Precti(slozka + QStringLiteral("/15.02.2010.rtf")),
                 denik.OcekavaneRtf(volby));
    }

    void jedenDen()
    {
        const TDenik denik;
        const QString soubor = denik.Cesta(QStringLiteral("den.rtf"));
        TBeh beh =
            Spust(QStringList{"rtf", "--den", "2010-02-13", "--soubor", soubor} + denik.Profil(), "tajné");
        QCOMPARE(beh.kod, 0);
        QVERIFY(beh.vystup.endsWith("\n2\n"));
        TVolbyExportu volby;
        // Only the day is set; the range stays at its default, which has to mean a single day for
        // the comparison to hold.
        volby.den = QDate(2010, 2, 13);
        QCOMPARE(TProgramovaSlozka::Precti(soubor), denik.OcekavaneRtf(volby));

        // 2010-02-14 lies between the two saved days but has no experience, so a valid date alone
        // is not enough for success.
        beh = Spust(QStringList{"rtf", "--den", "2010-02-14", "--soubor", soubor} + denik.Profil(), "tajné");
        QCOMPARE(beh.kod, 1);
        QVERIFY(beh.chyby.contains(kTextDenBezZazitku.toUtf8()));

        beh = Spust(QStringList{"rtf", "--den", "2010-02-13", "--soubor", soubor} + denik.Profil(), "jiné");
        QCOMPARE(beh.kod, 1);
        QVERIFY(beh.chyby.contains("Špatné heslo!"));
    }

    // The other days are saved; the unreadable one is named and the exit code tells.
    void necitelnyDen()
    {
        const TDenik denik;
        // The section name has to be encrypted with the journal's own settings, as the file is
        // written here as raw bytes and not through UlozZaznam.
        const QByteArray sekce = Sifruj(denik.Relace(), QStringLiteral("Sen")).toLatin1();
        // The day announces one experience, but its LUCIDITA is the text "abc" instead of a
        // number, which makes the day unreadable.
        TProgramovaSlozka::Zapis(denik.Relace().CestaDeniku() + QStringLiteral("2010-02-14.sdn"),
                                 "[DEN]\r\nPOCET=1\r\n\r\n[" + sekce + "]\r\nLUCIDITA=abc\r\n\r\n");
        const QString slozka = denik.Cesta(QStringLiteral("export"));
        const TBeh beh = Spust(QStringList{"rtf", "--vse", "--slozka", slozka} + denik.Profil(), "tajné");
        QCOMPARE(beh.kod, 1);
        QVERIFY(beh.chyby.contains((kTextChybaNacitaniSouboru + QStringLiteral(" (14.02.2010)")).toUtf8()));
        // The total is the 3 good experiences plus the 1 announced by the damaged day, and the
        // folder likewise gets 3 files for the 3 days.
        QVERIFY(beh.vystup.endsWith("\n4\n"));
        QCOMPARE(QDir(slozka).entryList(QDir::Files).size(), 3);
    }

    void chybnePouziti_data()
    {
        QTest::addColumn<QStringList>("volby");
        QTest::newRow("bez rozsahu") << QStringList{"--soubor", "a.rtf"};
        QTest::newRow("dva rozsahy") << QStringList{"--den", "2010-02-13", "--vse", "--soubor", "a.rtf"};
        QTest::newRow("od bez do") << QStringList{"--od", "2010-02-13", "--soubor", "a.rtf"};
        QTest::newRow("bez vystupu") << QStringList{"--vse"};
        QTest::newRow("dva vystupy") << QStringList{"--vse", "--soubor", "a.rtf", "--slozka", "b"};
        QTest::newRow("prazdny soubor") << QStringList{"--vse", "--soubor="};
        QTest::newRow("spatne datum") << QStringList{"--den", "13.02.2010", "--soubor", "a.rtf"};
        QTest::newRow("neexistujici datum") << QStringList{"--den", "2010-02-30", "--soubor", "a.rtf"};
        QTest::newRow("volba dvakrat") << QStringList{"--vse", "--soubor", "a.rtf", "--soubor", "b.rtf"};
        QTest::newRow("neznama volba") << QStringList{"--vse", "--soubor", "a.rtf", "--tisk"};
        QTest::newRow("neznamy format") << QStringList{"--vse", "--soubor", "a.pdf", "--format", "doc"};
        QTest::newRow("pdf bez rozsahu") << QStringList{"--soubor", "a.rtf", "--format", "pdf"};
    }
    void chybnePouziti()
    {
        QFETCH(QStringList, volby);
        const TDenik denik;
        const TBeh beh = Spust(QStringList{"rtf"} + volby + denik.Profil(), "tajné");
        QCOMPARE(beh.kod, 2);
        QCOMPARE(beh.vystup, QByteArray());
        QVERIFY(beh.chyby.endsWith("Nápověda: vesnor-data --help\n"));
        QVERIFY(!QFile::exists(QStringLiteral("a.rtf")));
    }

    void napoveda()
    {
        const TBeh beh = Spust({"--help"});
        QCOMPARE(beh.kod, 0);
        const QString text = QString::fromUtf8(beh.vystup);
        // Only fragments of the help are compared, so the text around them may change; the missing
        // fragment is printed on failure.
        for (const char* cast : {"rtf --profil", "--den RRRR-MM-DD", "--od RRRR-MM-DD --do RRRR-MM-DD",
                                 "--vse", "--soubor SOUBOR", "--slozka SLOŽKA"})
            QVERIFY2(text.contains(QString::fromUtf8(cast)), cast);
    }
};

// No window system is needed, since this main creates only a QCoreApplication. The .moc file has
// to be included below because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestVesnorDataRtf)
#include "tst_vesnordata_rtf.moc"
