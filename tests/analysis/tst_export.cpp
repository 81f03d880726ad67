#include "analysis/Export.h"
#include "analysis/RtfZapis.h"
#include "analysis/VypisDen.h"

#include "ProgramovaSlozka.h"
#include "storage/DenniSoubor.h"
#include "storage/ZapisSouboru.h"

#include <cerrno>

#include <QDir>
#include <QTest>

namespace {
// A diary without password: 2008-03-05 with three experiences, 2008-03-07 with one, 2008-03-09
// whose header counts 4 for one experience, and 2008-04-01.
class TDenik
{
public:
    TDenik()
    {
        Zapis("2008-03-05", "[DEN]\r\nPOCET=3\r\n\r\n[Ráno]\r\nOSOBY=Eva\r\n\r\n[Poledne]\r\n\r\n[Večer]\r\n"
                            "OBSAH=\"Žluťoučký kůň\"\r\n\r\n");
        Zapis("2008-03-07", "[DEN]\r\nPOCET=1\r\n\r\n[Noc]\r\nLUCIDITA=2\r\n\r\n");
        Zapis("2008-03-09", "[DEN]\r\nPOCET=4\r\n\r\n[Sen]\r\n\r\n");
        Zapis("2008-04-01", "[DEN]\r\nPOCET=1\r\n\r\n[Apríl]\r\n\r\n");
        Zapis("2008-03-08", ""); // exported as a day without text, except by "all days"
    }

    // The reference comes from m_program, so the diary must outlive its use.
    const TRelace& Relace() const { return m_program.Relace(); }
    QString Cesta(const QString& nazev) const { return m_program.Cesta(nazev); }
    // Const although it writes to disk, because no member changes. necitelnyDen() relies on that
    // to replace a day of a const diary.
    void Zapis(const char* kmen, const QByteArray& obsah) const
    {
        TProgramovaSlozka::Zapis(Relace().CestaDeniku() + QString::fromLatin1(kmen) + QStringLiteral(".sdn"),
                                 obsah);
    }

    // The days as the reading view renders them, each followed by the separator.
    TDokument Dny(std::initializer_list<const char*> kmeny, bool oddelovac = true) const
    {
        // Building the expected text with VypisDen() means that a comparison checks the choice of
        // days, their order and the separators, but not how a single day looks.
        TDokument dokument;
        for (const char* kmen : kmeny) {
            VypisDen(dokument, Relace(), QString::fromLatin1(kmen));
            // The separator follows the last day as well. Pass false to match an export of one
            // day, which has none.
            if (oddelovac)
                PridejOddelovacDne(dokument);
        }
        return dokument;
    }

private:
    TProgramovaSlozka m_program;
};

// Keeps the dates as given, even backwards, so that ordering them is left to the export. With the
// default type nothing is saved; tests that write files pass Ulozit.
TVolbyExportu Rozmezi(QDate od, QDate az, TTypExportu typ = TTypExportu::Zobrazit)
{
    TVolbyExportu volby;
    volby.rozsah = TRozsahExportu::Rozmezi;
    volby.od = od;
    volby.az = az;
    volby.typ = typ;
    return volby;
}
} // namespace

// Test data columns store their values through the Qt metatype system, which has to know both
// enums. The macro must stand at global scope, outside the namespace above.
Q_DECLARE_METATYPE(TRozsahExportu)
Q_DECLARE_METATYPE(TTypExportu)

class TestExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The steps share one TVolbyExportu, and each expected state is the previous one with a few
    // changes, so their order matters.
    void ovladani()
    {
        TVolbyExportu volby;
        QCOMPARE(ObnovOvladaniExportu(volby), TOvladaniExportu{});

        // ZvolRozsah() is called instead of setting rozsah because it also adjusts doSlozky, as
        // the last step shows.
        ZvolRozsah(volby, TRozsahExportu::Rozmezi);
        volby.doSlozky = true;
        TOvladaniExportu ocekavane{false, true, true, true, false, true, true};
        QCOMPARE(ObnovOvladaniExportu(volby), ocekavane);

        ZvolRozsah(volby, TRozsahExportu::VsechnyDny);
        // All days need no dates, so the two date fields are the whole difference from a range.
        ocekavane.expOd = ocekavane.expDo = false;
        QCOMPARE(ObnovOvladaniExportu(volby), ocekavane);

        volby.typ = TTypExportu::DoSchranky;
        ocekavane.vystupViditelny = false;
        QCOMPARE(ObnovOvladaniExportu(volby), ocekavane);

        // One day goes back to one file and cannot choose the folder.
        ZvolRozsah(volby, TRozsahExportu::JedenDen);
        QVERIFY(!volby.doSlozky);
        // typ is still DoSchranky from the step before, so this is the state of one day going to
        // the clipboard.
        ocekavane = TOvladaniExportu{true, false, false, false, true, false, false};
        QCOMPARE(ObnovOvladaniExportu(volby), ocekavane);
    }

    // The default range starts one month before the given day. February 2024 has no 31st, so 31
    // March goes back to its last day, the 29th.
    void vychoziData()
    {
        TVolbyExportu volby = VychoziVolbyExportu(QDate(2024, 3, 31));
        QCOMPARE(volby.od, QDate(2024, 2, 29));
        QCOMPARE(volby.az, QDate(2024, 3, 31));
        QCOMPARE(volby.den, QDate(2024, 3, 31));
        QCOMPARE(volby.rozsah, TRozsahExportu::JedenDen);
        QCOMPARE(volby.typ, TTypExportu::Ulozit);
        QVERIFY(!volby.doSlozky);
        // January steps back into December of the previous year.
        QCOMPARE(VychoziVolbyExportu(QDate(2024, 1, 15)).od, QDate(2023, 12, 15));
    }

    // Both ends belong to the range, and a range entered backwards runs in calendar order.
    void dnyRozmezi_data()
    {
        QTest::addColumn<QDate>("od");
        QTest::addColumn<QDate>("az");
        QTest::addColumn<QStringList>("dny");
        QTest::newRow("oba konce") << QDate(2008, 3, 5) << QDate(2008, 3, 7)
                                   << QStringList{QStringLiteral("2008-03-05"), QStringLiteral("2008-03-07")};
        QTest::newRow("obracene") << QDate(2008, 4, 1) << QDate(2008, 3, 7)
                                  << QStringList{QStringLiteral("2008-03-07"), QStringLiteral("2008-03-08"),
                                                 QStringLiteral("2008-03-09"), QStringLiteral("2008-04-01")};
        QTest::newRow("jeden den") << QDate(2008, 3, 7) << QDate(2008, 3, 7)
                                   << QStringList{QStringLiteral("2008-03-07")};
        QTest::newRow("bez dnu") << QDate(2008, 3, 10) << QDate(2008, 3, 31) << QStringList{};
        QTest::newRow("prazdny soubor")
            << QDate(2008, 3, 8) << QDate(2008, 3, 8) << QStringList{QStringLiteral("2008-03-08")};
    }
    void dnyRozmezi()
    {
        QFETCH(QDate, od);
        QFETCH(QDate, az);
        QFETCH(QStringList, dny);
        const TDenik denik;
        QCOMPARE(DnyExportu(denik.Relace(), Rozmezi(od, az)), dny);
    }

    // Every type but saving hands the whole text to the caller; the count is the stored one.
    void dokumentProTisk_data()
    {
        QTest::addColumn<TRozsahExportu>("rozsah");
        QTest::addColumn<TTypExportu>("typ");
        QTest::addColumn<int>("pocet");
        QTest::newRow("jeden den") << TRozsahExportu::JedenDen << TTypExportu::Vytisknout << 3;
        QTest::newRow("rozmezi") << TRozsahExportu::Rozmezi << TTypExportu::Zobrazit << 8;
        QTest::newRow("vsechny") << TRozsahExportu::VsechnyDny << TTypExportu::DoSchranky << 9;
    }
    void dokumentProTisk()
    {
        QFETCH(TRozsahExportu, rozsah);
        QFETCH(TTypExportu, typ);
        QFETCH(int, pocet);
        const TDenik denik;
        TVolbyExportu volby = Rozmezi(QDate(2008, 3, 1), QDate(2008, 3, 31), typ);
        volby.rozsah = rozsah;
        volby.den = QDate(2008, 3, 5);
        TDokument dokument;
        const TVysledekExportu vysledek = Exportuj(denik.Relace(), volby, dokument);
        QVERIFY(vysledek.Uspech());
        QCOMPARE(vysledek.pocet, pocet);
        QVERIFY(vysledek.soubory.isEmpty());
        const TDokument ocekavany =
            rozsah == TRozsahExportu::JedenDen
                ? denik.Dny({"2008-03-05"}, false)
                : (rozsah == TRozsahExportu::Rozmezi
                       ? denik.Dny({"2008-03-05", "2008-03-07", "2008-03-08", "2008-03-09"})
                       : denik.Dny({"2008-03-05", "2008-03-07", "2008-03-09", "2008-04-01"}));
        QCOMPARE(dokument, ocekavany);
        QVERIFY(!dokument.ProstyText().isEmpty());
    }

    void jedenDenDoSouboru()
    {
        const TDenik denik;
        TVolbyExportu volby;
        volby.den = QDate(2008, 3, 5);
        volby.soubor = denik.Cesta(QStringLiteral("den.rtf"));
        TDokument dokument;
        const TVysledekExportu vysledek = Exportuj(denik.Relace(), volby, dokument);
        QVERIFY(vysledek.Uspech());
        QCOMPARE(vysledek.pocet, 3);
        QCOMPARE(vysledek.soubory, QStringList{volby.soubor});
        QVERIFY(dokument.JePrazdny());
        QCOMPARE(TProgramovaSlozka::Precti(volby.soubor), DoRtf(denik.Dny({"2008-03-05"}, false)));
        QCOMPARE(TextZpravyExportu(volby, vysledek.pocet),
                 QStringLiteral("Exportováno 3 zážitků!\n\nOtevřít výstupní soubor?"));
    }

    // A day whose file is empty renders nothing: no message, the count 0; in a range its
    // separator and, into a folder, its file.
    void prazdnySouborDne()
    {
        const TDenik denik;
        TVolbyExportu volby;
        volby.den = QDate(2008, 3, 8);
        volby.soubor = denik.Cesta(QStringLiteral("den.rtf"));
        TDokument dokument;
        TVysledekExportu vysledek = Exportuj(denik.Relace(), volby, dokument);
        QVERIFY(vysledek.Uspech());
        QCOMPARE(vysledek.pocet, 0);
        QCOMPARE(TProgramovaSlozka::Precti(volby.soubor), DoRtf(TDokument()));
        QCOMPARE(TextZpravyExportu(volby, vysledek.pocet),
                 QStringLiteral("Exportováno 0 zážitků!\n\nOtevřít výstupní soubor?"));

        volby = Rozmezi(QDate(2008, 3, 8), QDate(2008, 3, 8), TTypExportu::Ulozit);
        volby.doSlozky = true;
        volby.slozka = denik.Cesta(QStringLiteral("export"));
        vysledek = Exportuj(denik.Relace(), volby, dokument);
        QVERIFY(vysledek.Uspech());
        QCOMPARE(vysledek.soubory, QStringList{volby.slozka + QStringLiteral("/08.03.2008.rtf")});
        TDokument oddelovac;
        PridejOddelovacDne(oddelovac);
        QCOMPARE(TProgramovaSlozka::Precti(vysledek.soubory.front()), DoRtf(oddelovac));
    }

    void chyby_data()
    {
        QTest::addColumn<TRozsahExportu>("rozsah");
        QTest::addColumn<bool>("doSlozky");
        QTest::addColumn<QString>("vystup");
        QTest::addColumn<QString>("chyba");
        QTest::newRow("bez souboru") << TRozsahExportu::VsechnyDny << false << QString() << kTextZvolteVystup;
        QTest::newRow("bez slozky") << TRozsahExportu::VsechnyDny << true << QString() << kTextZvolteVystup;
        QTest::newRow("den bez zazitku")
            << TRozsahExportu::JedenDen << false << QStringLiteral("den.rtf") << kTextDenBezZazitku;
        // The folder is made one level deep only.
        QTest::newRow("slozku nelze vytvorit") << TRozsahExportu::VsechnyDny << true
                                               << QStringLiteral("chybi/export") << kTextNelzeVytvoritSlozku;
        QTest::newRow("soubor nelze zapsat") << TRozsahExportu::VsechnyDny << false
                                             << QStringLiteral("chybi/den.rtf") << kTextNelzeUlozitExport;
    }
    void chyby()
    {
        QFETCH(TRozsahExportu, rozsah);
        QFETCH(bool, doSlozky);
        QFETCH(QString, vystup);
        QFETCH(QString, chyba);
        const TDenik denik;
        TVolbyExportu volby;
        volby.rozsah = rozsah;
        volby.den = QDate(2008, 3, 6);
        volby.doSlozky = doSlozky;
        (doSlozky ? volby.slozka : volby.soubor) = vystup.isEmpty() ? QString() : denik.Cesta(vystup);
        TDokument dokument;
        const TVysledekExportu vysledek = Exportuj(denik.Relace(), volby, dokument);
        QVERIFY(vysledek.chyba);
        QCOMPARE(vysledek.chyba->text, chyba);
        QVERIFY(vysledek.soubory.isEmpty());
        QVERIFY(!QFile::exists(denik.Cesta(QStringLiteral("den.rtf"))));
        QVERIFY(!QFile::exists(denik.Cesta(QStringLiteral("chybi"))));
    }

    void vsechnyDoSlozky()
    {
        const TDenik denik;
        TVolbyExportu volby;
        ZvolRozsah(volby, TRozsahExportu::VsechnyDny);
        volby.doSlozky = true;
        volby.slozka = denik.Cesta(QStringLiteral("export"));
        TDokument dokument;
        const TVysledekExportu vysledek = Exportuj(denik.Relace(), volby, dokument);
        QVERIFY(vysledek.Uspech());
        QCOMPARE(vysledek.pocet, 9);
        QVERIFY(dokument.JePrazdny());
        QCOMPARE(QDir(volby.slozka).entryList(QDir::Files, QDir::Name),
                 QStringList({QStringLiteral("01.04.2008.rtf"), QStringLiteral("05.03.2008.rtf"),
                              QStringLiteral("07.03.2008.rtf"), QStringLiteral("09.03.2008.rtf")}));
        // Each file holds its day followed by the separator.
        QCOMPARE(TProgramovaSlozka::Precti(volby.slozka + QStringLiteral("/07.03.2008.rtf")),
                 DoRtf(denik.Dny({"2008-03-07"})));
        QCOMPARE(TextZpravyExportu(volby, vysledek.pocet),
                 QStringLiteral("Exportováno 9 zážitků!\n\nOtevřít výstupní složku?"));
    }

    // A file that cannot be written stops the export; the days written before it stay.
    void slozkaSelzePriZapisu()
    {
        const TDenik denik;
        TVolbyExportu volby = Rozmezi(QDate(2008, 3, 1), QDate(2008, 3, 31), TTypExportu::Ulozit);
        volby.doSlozky = true;
        volby.slozka = denik.Cesta(QStringLiteral("export"));
        QVERIFY(QDir().mkpath(volby.slozka + QStringLiteral("/07.03.2008.rtf")));
        TDokument dokument;
        const TVysledekExportu vysledek = Exportuj(denik.Relace(), volby, dokument);
        QVERIFY(vysledek.chyba);
        QCOMPARE(vysledek.chyba->text, kTextNelzeUlozitExport);
        QVERIFY(vysledek.chyba->podrobnosti.contains(QStringLiteral("07.03.2008.rtf")));
        QCOMPARE(vysledek.soubory, QStringList{volby.slozka + QStringLiteral("/05.03.2008.rtf")});
        QCOMPARE(TProgramovaSlozka::Precti(vysledek.soubory.front()), DoRtf(denik.Dny({"2008-03-05"})));
        QVERIFY(!QFile::exists(volby.slozka + QStringLiteral("/09.03.2008.rtf")));
    }

    // A new folder is filled under a temporary name and appears at the end with the files
    // written: after a failed file, after "Zrušit", never over a folder made meanwhile; nothing
    // temporary is left beside it.
    void novaSlozkaVznikneNaKonci_data()
    {
        QTest::addColumn<QString>("pripad");
        QTest::addColumn<QStringList>("soubory");
        QTest::newRow("hotovo") << "hotovo"
                                << QStringList{"05.03.2008.rtf", "07.03.2008.rtf", "08.03.2008.rtf",
                                               "09.03.2008.rtf"};
        QTest::newRow("soubor selže") << "selze" << QStringList{"05.03.2008.rtf"};
        QTest::newRow("zrušeno") << "zruseno" << QStringList{"05.03.2008.rtf", "07.03.2008.rtf"};
        QTest::newRow("cíl vznikl mezitím") << "mezitim" << QStringList{};
    }

    void novaSlozkaVznikneNaKonci()
    {
        QFETCH(QString, pripad);
        QFETCH(QStringList, soubory);
        const TDenik denik;
        TVolbyExportu volby = Rozmezi(QDate(2008, 3, 1), QDate(2008, 3, 31), TTypExportu::Ulozit);
        volby.doSlozky = true;
        volby.slozka = denik.Cesta(QStringLiteral("export"));
        const QString cizi = volby.slozka + QStringLiteral("/moje.txt");
        NastavHakZapisu([&](TKrokZapisu krok, const QString& cesta) {
            return pripad == u"selze" && krok == TKrokZapisu::Vytvoreni && cesta.endsWith(u"07.03.2008.rtf")
                       ? ENOSPC
                       : 0;
        });
        const auto pokracovat = [&](qsizetype hotovo, qsizetype) {
            if (pripad == u"mezitim" && hotovo == 1)
                TProgramovaSlozka::Zapis(cizi, "moje");
            return pripad != u"zruseno" || hotovo < 2;
        };
        TDokument dokument;
        const TVysledekExportu vysledek = Exportuj(denik.Relace(), volby, dokument, pokracovat);
        NastavHakZapisu({});

        QStringList cesty;
        for (const QString& soubor : soubory)
            cesty.append(volby.slozka + QLatin1Char('/') + soubor);
        QCOMPARE(vysledek.soubory, cesty);
        QCOMPARE(vysledek.zruseno, pripad == u"zruseno");
        if (pripad == u"hotovo" || pripad == u"zruseno") {
            QVERIFY(vysledek.Uspech());
        } else {
            QVERIFY(vysledek.chyba);
            QCOMPARE(vysledek.chyba->text, kTextNelzeUlozitExport);
            // Named as the user knows it, not by the temporary folder.
            const QString& podrobnosti = vysledek.chyba->podrobnosti;
            QVERIFY2(
                podrobnosti.startsWith(QDir::toNativeSeparators(
                    pripad == u"selze" ? volby.slozka + QStringLiteral("/07.03.2008.rtf") : volby.slozka)),
                qPrintable(podrobnosti));
            QVERIFY(!podrobnosti.contains(QStringLiteral(".vesnor-zapis-")));
        }
        QCOMPARE(QDir(volby.slozka).entryList(QDir::Files, QDir::Name),
                 pripad == u"mezitim" ? QStringList{QStringLiteral("moje.txt")} : soubory);
        if (pripad == u"mezitim")
            QCOMPARE(TProgramovaSlozka::Precti(cizi), QByteArray("moje"));
        for (const QString& cesta : std::as_const(cesty))
            QCOMPARE(TProgramovaSlozka::Precti(cesta),
                     DoRtf(denik.Dny(
                         {qPrintable(RozeberDatum(QDate::fromString(QFileInfo(cesta).completeBaseName(),
                                                                    QStringLiteral("dd.MM.yyyy")))
                                         .kmen)})));
        QCOMPARE(QDir(denik.Cesta(QString()))
                     .entryList({QStringLiteral(".vesnor-zapis-*")}, QDir::AllEntries | QDir::Hidden),
                 QStringList{});
    }

    // A day that cannot be read is reported and the export goes on with the next.
    void necitelnyDen()
    {
        const TDenik denik;
        // Replaces the valid day with one whose LUCIDITA is not a number.
        denik.Zapis("2008-03-07", "[DEN]\r\nPOCET=1\r\n\r\n[Noc]\r\nLUCIDITA=x\r\n\r\n");
        TDokument dokument;
        const TVysledekExportu vysledek =
            Exportuj(denik.Relace(), Rozmezi(QDate(2008, 3, 1), QDate(2008, 3, 9)), dokument);
        QVERIFY(vysledek.Uspech());
        QCOMPARE(vysledek.necitelneDny, QStringList{QStringLiteral("2008-03-07")});
        // The header of the unreadable day still counts: 3 + 1 + 4 = 8.
        QCOMPARE(vysledek.pocet, 8);
        // The heading of the 9th proves that the export went on after the 7th.
        QVERIFY(dokument.ProstyText().contains(QStringLiteral("09.03.2008 - Sen")));
    }

    // A range without days still writes a valid file without text.
    void prazdneRozmezi()
    {
        const TDenik denik;
        TVolbyExportu volby = Rozmezi(QDate(2009, 1, 1), QDate(2009, 1, 5), TTypExportu::Ulozit);
        volby.soubor = denik.Cesta(QStringLiteral("nic.rtf"));
        TDokument dokument;
        const TVysledekExportu vysledek = Exportuj(denik.Relace(), volby, dokument);
        QVERIFY(vysledek.Uspech());
        QCOMPARE(vysledek.pocet, 0);
        QCOMPARE(TProgramovaSlozka::Precti(volby.soubor), DoRtf(TDokument()));
        // Rozmezi() defaults to viewing, which writes no file, so the message ends without a
        // question about opening one.
        QCOMPARE(TextZpravyExportu(Rozmezi({}, {}), 0), QStringLiteral("Exportováno 0 zážitků!"));
    }

    void oddelovac()
    {
        TDokument dokument;
        PridejOddelovacDne(dokument);
        // Splitting the text at its line breaks gives two empty paragraphs, the line of 45
        // underscores at index 2, and empty ones after it.
        QCOMPARE(dokument.ProstyText(), QStringLiteral("\n\n%1\n\n").arg(QString(45, QLatin1Char('_'))));
        QCOMPARE(dokument.odstavce[2].zarovnani, TZarovnani::Nastred);
        // The alignment must return to the left here, or the text of the next day would be centred
        // too.
        QCOMPARE(dokument.odstavce[3].zarovnani, TZarovnani::Vlevo);
        QCOMPARE(TitulekOknaExportu(QStringLiteral("Lunaret")), QStringLiteral("Lunaret - Export zážitků"));
    }
};

// No window is needed, so the tests run without a display. The moc include has to follow because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestExport)
#include "tst_export.moc"
