#include "analysis/CtenarDeniku.h"
#include "analysis/Grafy.h"
#include "analysis/Hledani.h"
#include "analysis/VypisDen.h"

#include "analysis/RtfZapis.h"
#include "DenikAnalyzy.h"
#include "ProgramovaSlozka.h"
#include "storage/DenniSoubor.h"
#include "storage/ObrazekSoubor.h"
#include "storage/pc1.h"
#include "storage/Text1250.h"

#include <QTest>

namespace {
// An experience's heading: centred, and with 10 where the block labels made by Tucne have 8.
TOdstavec Nadpis(const QString& text)
{
    return Odstavec(text, 10, true, TZarovnani::Nastred);
}

TOdstavec Tucne(const QString& text)
{
    return Odstavec(text, 8, true);
}

// A list item differs from a default paragraph in the bullet flag alone.
TOdstavec Odrazka(const QString& text)
{
    TOdstavec odstavec = Odstavec(text);
    odstavec.odrazka = true;
    return odstavec;
}

// A line of the content or the notes, set apart by indentation instead of a bullet.
TOdstavec Radek(const QString& text)
{
    TOdstavec odstavec = Odstavec(text);
    odstavec.odsazeni = 10;
    return odstavec;
}

// Label and category name share one paragraph but are two runs, and the space between them opens
// the second run.
TOdstavec Kategorie(const QString& popisek, const QString& nazev)
{
    TOdstavec odstavec = Tucne(popisek);
    odstavec.useky.push_back(TUsek{QLatin1Char(' ') + nazev, false, std::nullopt});
    return odstavec;
}

// Lets an expected document be written as a plain list of paragraphs in reading order.
TDokument Dokument(std::initializer_list<TOdstavec> odstavce)
{
    TDokument dokument;
    dokument.odstavce = odstavce;
    return dokument;
}

// Names the first paragraph that differs, which a plain comparison of documents does not.
void PorovnejDokumenty(const TDokument& skutecny, const TDokument& ocekavany)
{
    // Runs to the end of the shorter document, which keeps both indexes in range. Missing or
    // surplus paragraphs at the end are left to the size check below.
    for (size_t i = 0; i < std::min(skutecny.odstavce.size(), ocekavany.odstavce.size()); ++i) {
        // The message shows text alone, so two paragraphs that differ just in formatting print the
        // same words twice. By default a failure returns from this helper and not from the calling
        // test, which is why the tests call it as their last step.
        if (!(skutecny.odstavce[i] == ocekavany.odstavce[i]))
            QFAIL(qPrintable(QStringLiteral("odstavec %1: „%2“ místo „%3“")
                                 .arg(i)
                                 .arg(skutecny.odstavce[i].Text(), ocekavany.odstavce[i].Text())));
    }
    QCOMPARE(skutecny.odstavce.size(), ocekavany.odstavce.size());
}

// Serves both as the stem of the day's file name and as the argument of VypisDen; headings show
// the same day as 05.03.2008.
const QString kDen = QStringLiteral("2008-03-05");
} // namespace

class TestVypisDen : public QObject
{
    Q_OBJECT

private:
    // Writes the bytes exactly as given, replacing the day's file, so a test can store headers and
    // values that UlozZaznam would not produce. It is not a slot, so Qt Test does not run it as a
    // test.
    static void ZapisDen(const TProgramovaSlozka& program, const QByteArray& obsah)
    {
        TProgramovaSlozka::Zapis(program.Relace().CestaDeniku() + kDen + QStringLiteral(".sdn"), obsah);
    }

private Q_SLOTS:
    // Two experiences written by the program under a password, with every block.
    void celyDenSHeslem()
    {
        TProgramovaSlozka program(QStringLiteral("Jana"), QStringLiteral("tajné"));
        const TDatumDne datum = RozeberDatum(kDen);
        TZaznam let;
        let.nazev = QStringLiteral("Let nad lesem");
        // Category 2 is expected to print as Úplná, on the line directly below the heading.
        let.kategorie = 2;
        let.zanry = {QStringLiteral("Pohádka"), QStringLiteral("Noční můra")};
        let.osoby = {QStringLiteral("Eva")};
        let.oblasti = {QStringLiteral("Les")};
        let.klicove = {QStringLiteral("létání")};
        let.obrazky = {QStringLiteral("Mapa")};
        // The empty middle line and the leading spaces must survive saving and rendering; they
        // return below as an empty line and as "  Konec".
        let.obsah = {QStringLiteral("Letěl jsem."), QString(), QStringLiteral("  Konec")};
        let.poznamky = {QStringLiteral("Žluťoučký kůň")};
        UlozZaznam(program.Relace(), datum, let, 2);
        // This record sets neither category nor content, so its rendering must go from the heading
        // straight to the persons, with no category line and no empty labels.
        TZaznam druhy;
        druhy.nazev = QStringLiteral("Zážitek 2");
        druhy.osoby = {QStringLiteral("Adam")};
        UlozZaznam(program.Relace(), datum, druhy, 2);

        TDokument dokument;
        const TVysledekVypisu vysledek = VypisDen(dokument, program.Relace(), kDen);
        QCOMPARE(vysledek.pocet, 2);
        QVERIFY(!vysledek.chyba);
        // An empty paragraph stands before each labelled block and between the two experiences,
        // but not between a heading and its category, nor at the end of the document.
        PorovnejDokumenty(dokument, Dokument({
                                        Nadpis(QStringLiteral("05.03.2008 - Let nad lesem")),
                                        Kategorie(QStringLiteral("Lucidita:"), QStringLiteral("Úplná")),
                                        PrazdnyOdstavec(),
                                        Tucne(QStringLiteral("Žánry snu:")),
                                        Odrazka(QStringLiteral("Pohádka")),
                                        Odrazka(QStringLiteral("Noční můra")),
                                        PrazdnyOdstavec(),
                                        Tucne(QStringLiteral("Osoby ve snu:")),
                                        Odrazka(QStringLiteral("Eva")),
                                        PrazdnyOdstavec(),
                                        Tucne(QStringLiteral("Oblasti ve snu:")),
                                        Odrazka(QStringLiteral("Les")),
                                        PrazdnyOdstavec(),
                                        Tucne(QStringLiteral("Klíčové slova:")),
                                        Odrazka(QStringLiteral("létání")),
                                        PrazdnyOdstavec(),
                                        Tucne(QStringLiteral("Obrázky:")),
                                        Odrazka(QStringLiteral("Mapa")),
                                        PrazdnyOdstavec(),
                                        Tucne(QStringLiteral("Obsah zážitku:")),
                                        Radek(QStringLiteral("Letěl jsem.")),
                                        Radek(QString()),
                                        Radek(QStringLiteral("  Konec")),
                                        PrazdnyOdstavec(),
                                        Tucne(QStringLiteral("Poznámky:")),
                                        Radek(QStringLiteral("Žluťoučký kůň")),
                                        PrazdnyOdstavec(),
                                        Nadpis(QStringLiteral("05.03.2008 - Zážitek 2")),
                                        PrazdnyOdstavec(),
                                        Tucne(QStringLiteral("Osoby ve snu:")),
                                        Odrazka(QStringLiteral("Adam")),
                                    }));
    }

    // Labels and category names come from the active diary type.
    void jinyTypDeniku()
    {
        TProgramovaSlozka program;
        // Another active diary changes how the same keys are shown: category 5 has a name here,
        // and the persons label reads Osoby instead of Osoby ve snu.
        program.Relace().aktivniDenik = QStringLiteral("Běžný deník");
        ZapisDen(program, "[DEN]\r\nPOCET=1\r\n\r\n[Trh]\r\nLUCIDITA=5\r\nOSOBY=Eva\r\n\r\n");
        TDokument dokument;
        QCOMPARE(VypisDen(dokument, program.Relace(), kDen).pocet, 1);
        PorovnejDokumenty(
            dokument,
            Dokument({Nadpis(QStringLiteral("05.03.2008 - Trh")),
                      Kategorie(QStringLiteral("Kategorie:"), QStringLiteral("Setkání")), PrazdnyOdstavec(),
                      Tucne(QStringLiteral("Osoby:")), Odrazka(QStringLiteral("Eva"))}));
    }

    // Hand-written files of a profile without password; the header is "[DEN]\r\nPOCET=n".
    void tvaryDne_data()
    {
        // Each row gives the file's bytes, the name to filter by, the expected count and the
        // expected document. An empty name means no filter.
        QTest::addColumn<QByteArray>("obsah");
        QTest::addColumn<QString>("nazev");
        QTest::addColumn<int>("pocet");
        QTest::addColumn<TDokument>("ocekavany");

        // The headings are shared by the rows, since A and B are the experience names used
        // throughout.
        const TOdstavec a = Nadpis(QStringLiteral("05.03.2008 - A"));
        const TOdstavec b = Nadpis(QStringLiteral("05.03.2008 - B"));
        QTest::newRow("jen nadpis") << QByteArray("[DEN]\r\nPOCET=1\r\n\r\n[A]\r\n\r\n") << QString() << 1
                                    << Dokument({a});
        // An empty key or a key with only spaces makes no block and no empty paragraph.
        QTest::newRow("prazdne klice") << QByteArray("[DEN]\r\nPOCET=1\r\n\r\n[A]\r\nLUCIDITA=\r\nOSOBY=\r\n"
                                                     "KLICOVE=   \r\n\r\n")
                                       << QString() << 1 << Dokument({a});
        // The value gives no category line and, unlike text that is no number, no error.
        QTest::newRow("stara -1 znamena bez kategorie")
            << QByteArray("[DEN]\r\nPOCET=1\r\n\r\n[A]\r\nLUCIDITA=-1\r\n\r\n") << QString() << 1
            << Dokument({a});
        // A number beyond the type's categories is passed over in silence: the heading stays and
        // no error is reported.
        QTest::newRow("kategorie mimo seznam")
            << QByteArray("[DEN]\r\nPOCET=1\r\n\r\n[A]\r\nLUCIDITA=4\r\n\r\n") << QString() << 1
            << Dokument({a});
        // The separator comes between the two headings, with none after the last.
        QTest::newRow("dva zazitky") << QByteArray("[DEN]\r\nPOCET=2\r\n\r\n[A]\r\n\r\n[B]\r\n\r\n")
                                     << QString() << 2 << Dokument({a, PrazdnyOdstavec(), b});
        // The empty paragraph follows the position in the file, not the filter.
        QTest::newRow("vybrany prvni ze dvou")
            << QByteArray("[DEN]\r\nPOCET=2\r\n\r\n[A]\r\n\r\n[B]\r\n\r\n") << QStringLiteral("A") << 2
            << Dokument({a, PrazdnyOdstavec()});
        // B is last in the file, so no empty paragraph follows, and the skipped A leaves none in
        // front.
        QTest::newRow("vybrany posledni") << QByteArray("[DEN]\r\nPOCET=2\r\n\r\n[A]\r\n\r\n[B]\r\n\r\n")
                                          << QStringLiteral("B") << 2 << Dokument({b});
        // The count is that of the day and not of the matches, so it stays 2 although nothing is
        // rendered.
        QTest::newRow("nazev bez shody") << QByteArray("[DEN]\r\nPOCET=2\r\n\r\n[A]\r\n\r\n[B]\r\n\r\n")
                                         << QStringLiteral("C") << 2 << TDokument();
        // The filter compares names exactly, whereas the header section is recognised in lower
        // case too, as the next row shows.
        QTest::newRow("nazev lisici se velikosti pismen")
            << QByteArray("[DEN]\r\nPOCET=1\r\n\r\n[A]\r\n\r\n") << QStringLiteral("a") << 1 << TDokument();
        // Every section other than the header is an experience, wherever the header stands.
        QTest::newRow("hlavicka jinde nez prvni")
            << QByteArray("[A]\r\n\r\n[den]\r\nPOCET=1\r\n\r\n") << QString() << 1 << Dokument({a});
        // The header's number is returned as it stands, 7 for a single section, and does not limit
        // or extend what is rendered.
        QTest::newRow("pocet se neopravuje")
            << QByteArray("[DEN]\r\nPOCET=7\r\n\r\n[A]\r\n\r\n") << QString() << 7 << Dokument({a});
        // Without a header the count is 0, yet the section is still rendered.
        QTest::newRow("bez poctu") << QByteArray("[A]\r\n\r\n") << QString() << 0 << Dokument({a});
        // A pair of quotes is one item with empty text, so the block appears with one empty
        // bullet. A key with nothing after the equals sign has no items and makes no block.
        QTest::newRow("jedna prazdna polozka")
            << QByteArray("[DEN]\r\nPOCET=1\r\n\r\n[A]\r\nOSOBY=\"\"\r\n\r\n") << QString() << 1
            << Dokument({a, PrazdnyOdstavec(), Tucne(QStringLiteral("Osoby ve snu:")), Odrazka(QString())});
    }
    // None of the rows may report an error, including those that render nothing. Each row gets a
    // fresh profile, so no file of the previous row is left.
    void tvaryDne()
    {
        QFETCH(QByteArray, obsah);
        QFETCH(QString, nazev);
        QFETCH(int, pocet);
        QFETCH(TDokument, ocekavany);
        TProgramovaSlozka program;
        ZapisDen(program, obsah);
        TDokument dokument;
        const TVysledekVypisu vysledek = VypisDen(dokument, program.Relace(), kDen, nazev);
        QVERIFY(!vysledek.chyba);
        QCOMPARE(vysledek.pocet, pocet);
        PorovnejDokumenty(dokument, ocekavany);
    }

    // The old plain "-1" is read before deciphering, so it means no category under a password too.
    void staraKategorieSHeslem()
    {
        TProgramovaSlozka program(QStringLiteral("Jana"), QStringLiteral("heslo"));
        // The section name is written in its ciphered form, because this profile has a password
        // and the heading must read Sen again. The category beside it stays plain.
        const QByteArray sekce = Sifruj(program.Relace(), QStringLiteral("Sen")).toLatin1();
        ZapisDen(program, "[DEN]\r\nPOCET=1\r\n\r\n[" + sekce + "]\r\nLUCIDITA=-1\r\n\r\n");
        TDokument dokument;
        const TVysledekVypisu vysledek = VypisDen(dokument, program.Relace(), kDen);
        QVERIFY(!vysledek.chyba);
        PorovnejDokumenty(dokument, Dokument({Nadpis(QStringLiteral("05.03.2008 - Sen"))}));
    }

    // A category that is no number stops the rendering; what was appended stays.
    void kategorieNeniCislo()
    {
        TProgramovaSlozka program;
        ZapisDen(program,
                 "[DEN]\r\nPOCET=2\r\n\r\n[A]\r\nOSOBY=Eva\r\n\r\n[B]\r\nLUCIDITA=x\r\nOSOBY=Adam\r\n\r\n");
        TDokument dokument;
        // A paragraph placed beforehand shows that VypisDen appends to the document, does not
        // clear it and puts no separator before its first heading.
        dokument.odstavce.push_back(Odstavec(QStringLiteral("dříve")));
        const TVysledekVypisu vysledek = VypisDen(dokument, program.Relace(), kDen);
        QVERIFY(vysledek.chyba);
        // The count is reported in spite of the error. B's heading is already in the document when
        // its category fails, while Adam, who would come after it, is not.
        QCOMPARE(vysledek.pocet, 2);
        PorovnejDokumenty(dokument,
                          Dokument({Odstavec(QStringLiteral("dříve")),
                                    Nadpis(QStringLiteral("05.03.2008 - A")), PrazdnyOdstavec(),
                                    Tucne(QStringLiteral("Osoby ve snu:")), Odrazka(QStringLiteral("Eva")),
                                    PrazdnyOdstavec(), Nadpis(QStringLiteral("05.03.2008 - B"))}));
    }

    void kodKategorieVeVsechCtenarich_data()
    {
        QTest::addColumn<QByteArray>("ulozena");
        QTest::addColumn<QString>("nazev"); // the lucidity every reader shows; empty: none
        QTest::newRow("číslo") << QByteArray("2") << QStringLiteral("Úplná");
        QTest::newRow("prázdná") << QByteArray("") << QStringLiteral("Nezvolená");
        QTest::newRow("písmeno") << QByteArray("x") << QString();
        QTest::newRow("plus") << QByteArray("+2") << QString();
        QTest::newRow("šestnáctkově") << QByteArray("$2") << QString();
        QTest::newRow("desetinná") << QByteArray("2.0") << QString();
    }

    // The view, the search and the chart read a category code by one rule: a value that is no
    // decimal number is a damaged file for the view and no lucidity (never "Nezvolená") elsewhere.
    void kodKategorieVeVsechCtenarich()
    {
        QFETCH(QByteArray, ulozena);
        QFETCH(QString, nazev);
        TProgramovaSlozka program;
        ZapisDen(program, "[DEN]\r\nPOCET=1\r\n\r\n[Sen]\r\nLUCIDITA=" + ulozena + "\r\n\r\n");

        TDokument dokument;
        const bool cislo = !nazev.isEmpty();
        QCOMPARE(VypisDen(dokument, program.Relace(), kDen).chyba.has_value(), !cislo);
        QCOMPARE(dokument.odstavce.size(), size_t(nazev.isEmpty() || ulozena.isEmpty() ? 1 : 2));
        if (dokument.odstavce.size() == 2)
            QCOMPARE(dokument.odstavce[1], Kategorie(QStringLiteral("Lucidita:"), nazev));

        const TCtenarDeniku ctenar(program.Relace());
        const TVysledekHledani nalezene = Hledej(ctenar, TZadaniHledani::Vse(QStringLiteral("Sen")));
        QCOMPARE(nalezene.radky.size(), size_t(cislo ? 1 : 0));
        if (cislo)
            QCOMPARE(nalezene.radky[0].lucidita, nazev);

        qint64 vGrafu = 0;
        for (const THodnotaGrafu& hodnota : GrafPolozek(ctenar, 0, 0, false)) {
            vGrafu += hodnota.cislo;
            if (hodnota.cislo > 0)
                QCOMPARE(hodnota.popisek, nazev);
        }
        QCOMPARE(vGrafu, qint64(cislo ? 1 : 0));
    }

    // With pictures, a picture's line carries its file's PNG; a missing file leaves the line as
    // it is. Without, the document is the reading view's as always.
    void obrazkyDne()
    {
        TProgramovaSlozka program(QStringLiteral("Jana"), QStringLiteral("heslo"));
        TZaznam zaznam;
        zaznam.nazev = QStringLiteral("Les");
        zaznam.obrazky = {QStringLiteral("Strom"), QStringLiteral("Chybí")};
        const TDatumDne datum = RozeberDatum(kDen);
        UlozZaznam(program.Relace(), datum, zaznam, 1);
        UlozSouborObrazku(CestaObrazku(program.Relace(), datum, zaznam.nazev, QStringLiteral("Strom")),
                          CervenyPng());

        TDokument bez;
        VypisDen(bez, program.Relace(), kDen);
        const TDokument ocekavany = Dokument(
            {Nadpis(QStringLiteral("05.03.2008 - Les")), PrazdnyOdstavec(), Tucne(QStringLiteral("Obrázky:")),
             Odrazka(QStringLiteral("Strom")), Odrazka(QStringLiteral("Chybí"))});
        PorovnejDokumenty(bez, ocekavany);

        TDokument s;
        VypisDen(s, program.Relace(), kDen, {}, true);
        TDokument sObrazkem = ocekavany;
        sObrazkem.odstavce[3].obrazek = TObrazek{CervenyPng(), 4, 3};
        QCOMPARE(s, sObrazkem);
    }

    void rtfBezDokumentu_data()
    {
        QTest::addColumn<bool>("sObrazky");
        QTest::newRow("bez obrázků") << false;
        QTest::newRow("s obrázky") << true;
    }

    // The days written straight into RTF give the bytes of the RTF of their documents: text
    // that needs escapes, lists in every stored form, empty fields, a damaged day, pictures and
    // a day of many experiences.
    void rtfBezDokumentu()
    {
        QFETCH(bool, sObrazky);
        TProgramovaSlozka program;
        const auto zapis = [&](const QString& kmen, const QString& ini) {
            TProgramovaSlozka::Zapis(program.Relace().CestaDeniku() + kmen + QStringLiteral(".sdn"),
                                     KodujText1250(ini));
        };
        zapis(QStringLiteral("2008-03-05"),
              QStringLiteral("[DEN]\r\nPOCET=3\r\n\r\n[Sen {1} \\ „ů“]\r\nLUCIDITA=1\r\n"
                             "ZANRY=a,\"b,c\",\"d\"\"e\",\r\nOSOBY=Eva  Adam\r\nOBLASTI=\"\"\r\n"
                             "KLICOVE=\"  dvě  mezery\",\"}{\"\r\nOBRAZKY=Strom,Chybí\r\n"
                             "OBSAH=\"Řádek {s} \\ závorkami\",\"\ttabulátor\",\"\",€‰Šť\r\n"
                             "POZNAMKY=\"ščř žýá\"\r\n\r\n[Druhý]\r\nLUCIDITA=9\r\nOBSAH=\r\n\r\n"
                             "[Třetí]\r\nLUCIDITA=-1\r\n\r\n"));
        zapis(QStringLiteral("2008-03-06"), QStringLiteral("[DEN]\r\nPOCET=2\r\n\r\n[A]\r\nOSOBY=Eva\r\n\r\n"
                                                           "[B]\r\nLUCIDITA=x\r\nOSOBY=Adam\r\n\r\n"));
        zapis(QStringLiteral("2008-03-07"), {});
        QString mnoho = QStringLiteral("[DEN]\r\nPOCET=40\r\n\r\n");
        for (int n = 0; n < 40; ++n)
            mnoho +=
                QStringLiteral("[Zážitek %1]\r\nLUCIDITA=%2\r\nOSOBY=Osoba%1\r\nOBSAH=\"řádek %1\"\r\n\r\n")
                    .arg(n)
                    .arg(n % 5 - 1);
        zapis(QStringLiteral("2008-03-08"), mnoho);
        UlozSouborObrazku(CestaObrazku(program.Relace(), RozeberDatum(QStringLiteral("2008-03-05")),
                                       QStringLiteral("Sen {1} \\ „ů“"), QStringLiteral("Strom")),
                          CervenyPng());
        const QStringList kmeny = {"2008-03-05", "2008-03-06", "2008-03-07", "2008-03-08", "2008-03-09"};

        TRtfZapis zDokumentu;
        QStringList chybne;
        QVERIFY(VypisDny(
            program.Relace(), kmeny,
            [&](const QString& kmen, TDokument& dokument, const TVysledekVypisu& vysledek) {
                if (vysledek.chyba)
                    chybne.append(kmen);
                zDokumentu.Pridej(dokument);
                return true;
            },
            sObrazky));
        TRtfZapis primo;
        QStringList chybnePrimo;
        QVERIFY(VypisDnyDoRtf(
            program.Relace(), kmeny, primo,
            [&](const QString& kmen, const TVysledekVypisu& vysledek) {
                if (vysledek.chyba)
                    chybnePrimo.append(kmen);
                return true;
            },
            sObrazky));
        const QByteArray rtf = zDokumentu.Dokonci();
        QCOMPARE(primo.Dokonci(), rtf);
        QCOMPARE(chybnePrimo, chybne);
        QCOMPARE(chybne, QStringList{QStringLiteral("2008-03-06")});
        QCOMPARE(rtf.contains("\\pngblip"), sObrazky);
        QVERIFY(rtf.contains("Sen \\{1\\} \\\\ \\u8222\\'84\\u367\\'f9\\u8220\\'93"));
    }

    // Stopping after a day stops the reading there.
    void rtfBezDokumentuZastavi()
    {
        TProgramovaSlozka program;
        for (const char* kmen : {"2008-03-05", "2008-03-06"})
            TProgramovaSlozka::Zapis(program.Relace().CestaDeniku() + QLatin1String(kmen) +
                                         QStringLiteral(".sdn"),
                                     "[DEN]\r\nPOCET=1\r\n\r\n[Sen]\r\n\r\n");
        TRtfZapis rtf;
        QStringList vypsane;
        QVERIFY(!VypisDnyDoRtf(program.Relace(), {"2008-03-05", "2008-03-06"}, rtf,
                               [&](const QString& kmen, const TVysledekVypisu&) {
                                   vypsane.append(kmen);
                                   return false;
                               }));
        QCOMPARE(vypsane, QStringList{QStringLiteral("2008-03-05")});
    }

    void chybejiciANecitelnySoubor()
    {
        TProgramovaSlozka program;
        TDokument dokument;
        // A day without a file is an ordinary empty day: no error, a count of 0 and an untouched
        // document.
        TVysledekVypisu vysledek = VypisDen(dokument, program.Relace(), kDen);
        QVERIFY(!vysledek.chyba);
        QCOMPARE(vysledek.pocet, 0);
        QVERIFY(dokument.JePrazdny());
        QVERIFY(ZazitkyDne(program.Relace(), kDen).isEmpty());

        // A folder in place of the file cannot be read.
        QDir().mkpath(program.Relace().CestaDeniku() + kDen + QStringLiteral(".sdn"));
        // The same document can be used again because the first call added nothing, so finding it
        // empty now speaks for this call as well.
        vysledek = VypisDen(dokument, program.Relace(), kDen);
        QVERIFY(vysledek.chyba);
        QCOMPARE(vysledek.pocet, 0);
        QVERIFY(dokument.JePrazdny());
    }

    // Reading lists the names and leaves even a day without experiences on disk.
    void zazitkyDne()
    {
        TProgramovaSlozka program(QStringLiteral("Jana"), QStringLiteral("heslo"));
        const QByteArray a = Sifruj(program.Relace(), QStringLiteral("Ráno")).toLatin1();
        const QByteArray b = Sifruj(program.Relace(), QStringLiteral("Večer")).toLatin1();
        ZapisDen(program, "[DEN]\r\nPOCET=2\r\n\r\n[" + a + "]\r\n\r\n[" + b + "]\r\n\r\n");
        // The names come back deciphered and in the order of the sections in the file.
        QCOMPARE(ZazitkyDne(program.Relace(), kDen),
                 QStringList({QStringLiteral("Ráno"), QStringLiteral("Večer")}));

        // Replaces the two experiences with a day that has a header and no sections.
        ZapisDen(program, "[DEN]\r\nPOCET=0\r\n\r\n");
        QVERIFY(ZazitkyDne(program.Relace(), kDen).isEmpty());
        // A missing file gives an empty list as well, so the list alone would not reveal that the
        // day had been deleted.
        QVERIFY(QFile::exists(program.Relace().CestaDeniku() + kDen + QStringLiteral(".sdn")));
    }
};

// Runs the tests without a graphical application object; building the documents needs no display.
QTEST_GUILESS_MAIN(TestVypisDen)
#include "tst_vypisden.moc"
