/*
 * Exercises TIndexDnu against day files on disk. TDenik lays out a folder with three valid days
 * and a set of near misses; the tests scan it with ProhledejDny, recount it with PrepocitejDny or
 * change the index in memory, then compare lists, marks, counts and navigation. A scan refreshes
 * everything, a recount touches the two counts alone, and single-day changes touch the lists and
 * marks alone. The table of odd file contents is also read through TIniSoubor, so the index and
 * the reader have to agree.
 */
#include "ProgramovaSlozka.h"
#include "storage/DenniSoubor.h"
#include "storage/IniSoubor.h"
#include "writing/IndexDnu.h"

#include <QTest>

#include <optional>

namespace {
QDate D(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
}

// A null pointer stands for no day, which lets the navigation table state the end of the diary in
// the same column as a date.
std::optional<QDate> Den(const char* text)
{
    if (!text)
        return std::nullopt;
    return D(text);
}

// A small diary: three written days, one of them without keywords, and files that are no days.
class TDenik
{
public:
    // The days are written out of order, so the sorted lists expected later are the work of the
    // index. Their counts add up to 2 + 1 + 3 = 6. The files refused for their names carry
    // POCET=9, so letting one in would raise the sum to 15 as well as the number of days.
    TDenik()
    {
        Zapis("2010-01-20.sdn",
              "[DEN]\r\nPOCET=2\r\n\r\n[Let]\r\nOSOBY=Eva\r\n\r\n[Les]\r\nKLICOVE=strom\r\n\r\n");
        Zapis("2010-01-05.sdn", "[DEN]\r\nPOCET=1\r\n\r\n[Sen]\r\nOBSAH=nic\r\n\r\n");
        Zapis("2009-12-31.sdn",
              "[DEN]\r\nPOCET=3\r\n\r\n[aa]\r\nKLICOVE=bcd\r\n\r\n[ab]\r\n\r\n[ac]\r\n\r\n");
        Zapis("2010-02-01.sdn", "");                     // empty file: no day
        Zapis("poznamky.sdn", "[DEN]\r\nPOCET=9\r\n");   // not a date
        Zapis("2010-13-01.sdn", "[DEN]\r\nPOCET=9\r\n"); // no such date
        Zapis("2010-1-7.sdn", "[DEN]\r\nPOCET=9\r\n");   // not the file name of its date
        Zapis("2010-1-07x.sdn", "[DEN]\r\nPOCET=9\r\n");
        Zapis("2010-03-02.SDN", "[DEN]\r\nPOCET=9\r\n");               // another extension
        Zapis("2010-03-03.sdn.bak", "[DEN]\r\nPOCET=9\r\n");           // another extension
        Zapis(".vesnor-zapis-2010-03-04.sdn", "[DEN]\r\nPOCET=9\r\n"); // a write in progress
        QDir().mkpath(Slozka() + QStringLiteral("2010-03-05.sdn"));
    }

    QString Slozka() const { return m_program.Relace().CestaDeniku(); }
    // Writing to an existing name replaces the file; the tests rely on this to empty a day between
    // two scans.
    void Zapis(const char* nazev, const QByteArray& obsah) const
    {
        TProgramovaSlozka::Zapis(Slozka() + QString::fromLatin1(nazev), obsah);
    }

private:
    TProgramovaSlozka m_program;
};
} // namespace

// Qt Test runs the private slots one by one and feeds each row of a slot ending in _data to the
// slot named without that suffix.
class TestIndexDnu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void prohledejDnyBereJenZapsaneDny()
    {
        TDenik denik;
        TIndexDnu index;
        index.ProhledejDny(denik.Slozka());

        QCOMPARE(index.ZapsaneDny(), QStringList({"2009-12-31", "2010-01-05", "2010-01-20"}));
        // These dates are written as day.month.year but follow the calendar: sorted as text,
        // 20.01.2010 would come before 31.12.2009. The day 2010-01-05 is missing because its one
        // section has no KLICOVE.
        QCOMPARE(index.DnySKlicovymi(), QStringList({"31.12.2009", "20.01.2010"}));
        QCOMPARE(index.Oznacene(), QSet<QDate>({D("2009-12-31"), D("2010-01-05"), D("2010-01-20")}));
        QCOMPARE(index.PocetDnu(), 3);
        QCOMPARE(index.PocetZaznamu(), 6);

        // A rebuild starts from nothing.
        denik.Zapis("2010-01-20.sdn", "");
        // The emptied file counts as no day, so 2010-01-20 drops out of both lists and the marks,
        // and its 2 out of the sum, leaving 3 + 1 = 4.
        index.ProhledejDny(denik.Slozka());
        QCOMPARE(index.ZapsaneDny(), QStringList({"2009-12-31", "2010-01-05"}));
        QCOMPARE(index.DnySKlicovymi(), QStringList({"31.12.2009"}));
        QCOMPARE(index.Oznacene().size(), 2);
        QCOMPARE(index.PocetZaznamu(), 4);
    }

    void prepocitejDnyMeniJenPocty()
    {
        TDenik denik;
        TIndexDnu index;
        index.ProhledejDny(denik.Slozka());
        denik.Zapis("2010-01-06.sdn", "[DEN]\r\nPOCET=5\r\n\r\n[Nový]\r\nKLICOVE=x\r\n\r\n");
        denik.Zapis("2009-12-31.sdn", "");

        // The recount sees 5, 6 and 20 January with 1 + 5 + 2 = 8 experiences. The lists still
        // describe the last scan: they keep the emptied 2009-12-31 and do not know the new
        // 2010-01-06, although it has keywords.
        index.PrepocitejDny(denik.Slozka());
        QCOMPARE(index.PocetDnu(), 3);
        QCOMPARE(index.PocetZaznamu(), 8);
        QCOMPARE(index.ZapsaneDny(), QStringList({"2009-12-31", "2010-01-05", "2010-01-20"}));
        QCOMPARE(index.DnySKlicovymi(), QStringList({"31.12.2009", "20.01.2010"}));

        // A folder that does not exist sets both counts to zero instead of keeping the old ones.
        index.PrepocitejDny(denik.Slozka() + QStringLiteral("neni/"));
        QCOMPARE(index.PocetDnu(), 0);
        QCOMPARE(index.PocetZaznamu(), 0);
    }

    // Each file is read by the rules of the INI reader; the reader itself is the second opinion.
    void hodnotyJednohoDne_data()
    {
        QTest::addColumn<QByteArray>("obsah");
        QTest::addColumn<int>("pocet");
        QTest::addColumn<bool>("klicove");
        QTest::newRow("obycejny den")
            << QByteArray("[DEN]\r\nPOCET=2\r\n\r\n[A]\r\nKLICOVE=x\r\n\r\n[B]\r\n\r\n") << 2 << true;
        QTest::newRow("klicova slova az u druheho")
            << QByteArray("[DEN]\r\nPOCET=2\r\n\r\n[A]\r\nZANRY=y\r\n\r\n[B]\r\nKLICOVE=x\r\n\r\n") << 2
            << true;
        QTest::newRow("prazdna ulozena hodnota")
            << QByteArray("[DEN]\r\nPOCET=1\r\n\r\n[A]\r\nKLICOVE=\r\n") << 1 << false;
        QTest::newRow("jen mezery za rovnitkem")
            << QByteArray("[DEN]\r\nPOCET=1\r\n\r\n[A]\r\nKLICOVE=  \t\r\n") << 1 << false;
        QTest::newRow("klicova slova v hlavicce se nepocitaji")
            << QByteArray("[DEN]\r\nPOCET=1\r\nKLICOVE=x\r\n\r\n[A]\r\n\r\n") << 1 << false;
        QTest::newRow("mala pismena a mezery kolem rovnitka")
            << QByteArray("  [den]\r\n pocet = 4 \r\n[A]\r\nKlicove = x\r\n") << 4 << true;
        QTest::newRow("hlavicka az za zaznamem")
            << QByteArray("[A]\r\nKLICOVE=x\r\n[DEN]\r\nPOCET=7\r\n") << 7 << true;
        QTest::newRow("bez POCET") << QByteArray("[DEN]\r\n\r\n[A]\r\n") << 0 << false;
        QTest::newRow("necitelny POCET") << QByteArray("[DEN]\r\nPOCET=dva\r\n\r\n[A]\r\n") << 0 << false;
        QTest::newRow("sestnactkovy POCET") << QByteArray("[DEN]\r\nPOCET=$A\r\n\r\n[A]\r\n") << 10 << false;
        // The first value wins even across repeated sections: [Den] is [DEN] again, so both 5 and
        // 9 come too late.
        QTest::newRow("plati prvni POCET")
            << QByteArray("[DEN]\r\nPOCET=2\r\nPOCET=5\r\n[A]\r\n[Den]\r\nPOCET=9\r\n") << 2 << false;
        // [a] continues [A], whose first KLICOVE is empty. That empty value already decides the
        // key, so neither x nor y counts.
        QTest::newRow("plati prvni KLICOVE sekce")
            << QByteArray("[DEN]\r\nPOCET=1\r\n[A]\r\nKLICOVE=\r\nKLICOVE=x\r\n[B]\r\n[a]\r\nKLICOVE=y\r\n")
            << 1 << false;
        // In Windows-1250 the bytes C8 and E8 are Č and č, one section when case is ignored, so
        // the first, empty KLICOVE holds. The next row uses E9, which is é and opens a section of
        // its own, where y counts.
        QTest::newRow("opakovana sekce s diakritikou")
            << QByteArray("[DEN]\r\nPOCET=1\r\n[\xC8]\r\nKLICOVE=\r\n[B]\r\n[\xE8]\r\nKLICOVE=y\r\n") << 1
            << false;
        QTest::newRow("ruzne sekce s diakritikou")
            << QByteArray("[DEN]\r\nPOCET=1\r\n[\xC8]\r\nKLICOVE=\r\n[B]\r\n[\xE9]\r\nKLICOVE=y\r\n") << 1
            << true;
        QTest::newRow("opakovana sekce pokracuje")
            << QByteArray("[DEN]\r\nPOCET=1\r\n[A]\r\nOSOBY=o\r\n[B]\r\n[a]\r\nKLICOVE=y\r\n") << 1 << true;
        QTest::newRow("radky pred prvni sekci a komentare")
            << QByteArray("KLICOVE=x\r\nPOCET=5\r\n[DEN]\r\n;POCET=8\r\nPOCET=1\r\n[A]\r\n;KLICOVE=x\r\n")
            << 1 << false;
        // A bare POCET without an equals sign does not use up the first place, so 3 is read from
        // the line after it.
        QTest::newRow("radek bez rovnitka")
            << QByteArray("[DEN]\r\nPOCET\r\nPOCET=3\r\n[A]\r\nKLICOVE\r\n") << 3 << false;
        QTest::newRow("konce radku LF a CR") << QByteArray("[DEN]\nPOCET=3\n\n[A]\rKLICOVE=x\r") << 3 << true;
        // Without its closing bracket [A opens no section. KLICOVE=x therefore still lies in
        // [DEN], where it does not count.
        QTest::newRow("hranata zavorka jen na zacatku")
            << QByteArray("[DEN]\r\nPOCET=3\r\n[A\r\nKLICOVE=x\r\n") << 3 << false;
        // The byte order mark has to be dropped before the first line is read, otherwise [DEN]
        // would not be recognised.
        QTest::newRow("UTF-8 se znackou")
            << QByteArray("\xEF\xBB\xBF[DEN]\r\nPOCET=2\r\n[\xC5\xBD]\r\nKLICOVE=x\r\n") << 2 << true;
    }
    // The same bytes pass through the scan, the recount and TIniSoubor, and each result is held
    // against the same row, so a change to one parser that the others do not share fails here. The
    // subfolder keeps the days made by TDenik out of the way; PocetDnu has to be 1 even for rows
    // with no usable count.
    void hodnotyJednohoDne()
    {
        QFETCH(QByteArray, obsah);
        TDenik denik;
        const QString slozka = denik.Slozka() + QStringLiteral("jeden/");
        TProgramovaSlozka::Zapis(slozka + QStringLiteral("2011-06-15.sdn"), obsah);

        TIndexDnu index;
        index.ProhledejDny(slozka);
        QCOMPARE(index.PocetDnu(), 1);
        QTEST(index.PocetZaznamu(), "pocet");
        QTEST(index.DnySKlicovymi() == QStringList({"15.06.2011"}), "klicove");
        index.PrepocitejDny(slozka);
        QTEST(index.PocetZaznamu(), "pocet");

        const TIniSoubor ini(slozka + QStringLiteral("2011-06-15.sdn"));
        QTEST(ini.CtiCislo(QStringLiteral("DEN"), QStringLiteral("POCET"), 0), "pocet");
        bool podleCtecky = false;
        for (const QString& sekce : ini.SeznamSekci())
            if (sekce.compare(QStringLiteral("DEN"), Qt::CaseInsensitive) != 0)
                podleCtecky = podleCtecky || !ini.CtiText(sekce, QStringLiteral("KLICOVE")).isEmpty();
        QTEST(podleCtecky, "klicove");
    }

    // The first file is far longer than the two after it, and its keywords stand behind 200000
    // bytes of text. Anything carried over from it would show: 16 June has no KLICOVE and 17 June
    // no [DEN], so the expected sum is 2 + 1 + 0 = 3.
    void velkySouborNeovlivniDalsi()
    {
        TDenik denik;
        const QString slozka = denik.Slozka() + QStringLiteral("velky/");
        const QByteArray dlouhyText = "[A]\r\nOBSAH=" + QByteArray(200000, 'b') + "\r\n";
        TProgramovaSlozka::Zapis(slozka + QStringLiteral("2011-06-15.sdn"),
                                 "[DEN]\r\nPOCET=2\r\n" + dlouhyText + "[B]\r\nKLICOVE=x\r\n");
        TProgramovaSlozka::Zapis(slozka + QStringLiteral("2011-06-16.sdn"), "[DEN]\r\nPOCET=1\r\n[C]\r\n");
        TProgramovaSlozka::Zapis(slozka + QStringLiteral("2011-06-17.sdn"), "[C]\r\nKLICOVE=y\r\n");

        TIndexDnu index;
        index.ProhledejDny(slozka);
        QCOMPARE(index.DnySKlicovymi(), QStringList({"15.06.2011", "17.06.2011"}));
        QCOMPARE(index.PocetDnu(), 3);
        QCOMPARE(index.PocetZaznamu(), 3);
    }

    // The index receives just a folder, without the password or the TRelace, so it has to see from
    // the stored file alone that KLICOVE is filled in. 29 February qualifies through its second
    // experience; 1 March holds one without keywords.
    void denUlozenyProgramemSHeslem()
    {
        TProgramovaSlozka program(QStringLiteral("Jana"), QStringLiteral("tajne"));
        const TRelace& relace = program.Relace();
        TZaznam prvni;
        prvni.nazev = QStringLiteral("Les");
        prvni.kategorie = 1;
        TZaznam druhy;
        druhy.nazev = QStringLiteral("Řeka");
        druhy.klicove = QStringList({QStringLiteral("voda")});
        const TDatumDne den = RozeberDatum(QStringLiteral("2012-02-29"));
        UlozZaznam(relace, den, prvni, 1);
        UlozZaznam(relace, den, druhy, 2);
        UlozZaznam(relace, RozeberDatum(QStringLiteral("2012-03-01")), prvni, 1);

        TIndexDnu index;
        index.ProhledejDny(relace.CestaDeniku());
        QCOMPARE(index.ZapsaneDny(), SeznamDnu(relace));
        QCOMPARE(index.DnySKlicovymi(), QStringList({"29.02.2012"}));
        QCOMPARE(index.PocetZaznamu(), 3);
    }

    void navigace_data()
    {
        QTest::addColumn<QString>("od");
        QTest::addColumn<std::optional<QDate>>("predchozi");
        QTest::addColumn<std::optional<QDate>>("dalsi");
        // Both directions are strict: asked from a written day, the index returns its neighbours
        // and not the day itself. The starting date need not be a written day.
        QTest::newRow("mezi dvema dny") << "2010-01-10" << Den("2010-01-05") << Den("2010-01-20");
        QTest::newRow("na zapsanem dni") << "2010-01-05" << Den("2009-12-31") << Den("2010-01-20");
        QTest::newRow("na poslednim") << "2010-01-20" << Den("2010-01-05") << Den(nullptr);
        QTest::newRow("za poslednim") << "2011-01-01" << Den("2010-01-20") << Den(nullptr);
        QTest::newRow("pred prvnim") << "2009-12-30" << Den(nullptr) << Den("2009-12-31");
        QTest::newRow("na prvnim") << "2009-12-31" << Den(nullptr) << Den("2010-01-05");
    }
    void navigace()
    {
        QFETCH(QString, od);
        TDenik denik;
        TIndexDnu index;
        index.ProhledejDny(denik.Slozka());
        const QDate den = QDate::fromString(od, Qt::ISODate);
        QTEST(index.Predchozi(den), "predchozi");
        QTEST(index.Dalsi(den), "dalsi");
        QCOMPARE(index.Prvni(), Den("2009-12-31"));
        QCOMPARE(index.Posledni(), Den("2010-01-20"));
    }

    void prazdnyIndexNikamNevede()
    {
        TIndexDnu index;
        index.ProhledejDny(QStringLiteral("/neexistuje/"));
        QCOMPARE(index.PocetDnu(), 0);
        QCOMPARE(index.Prvni(), std::nullopt);
        QCOMPARE(index.Posledni(), std::nullopt);
        QCOMPARE(index.Predchozi(D("2010-01-10")), std::nullopt);
        QCOMPARE(index.Dalsi(D("2010-01-10")), std::nullopt);
    }

    void prubezneZmenyDrziPoradi()
    {
        TDenik denik;
        TIndexDnu index;
        index.ProhledejDny(denik.Slozka());

        index.PridejZapsanyDen(D("2009-06-01"));
        QCOMPARE(index.Prvni(), Den("2009-06-01"));
        index.PridejZapsanyDen(D("2010-01-10"));
        index.PridejZapsanyDen(D("2010-01-10"));
        index.PridejZapsanyDen(D("2010-02-01"));
        QCOMPARE(index.ZapsaneDny(), QStringList({"2009-06-01", "2009-12-31", "2010-01-05", "2010-01-10",
                                                  "2010-01-20", "2010-02-01"}));
        QCOMPARE(index.Predchozi(D("2010-01-20")), Den("2010-01-10"));

        // Days with keywords keep the order in which they were added.
        index.PridejDenSKlicovymi(D("2009-06-01"));
        // Already listed by the scan, so it keeps its place and is not added again.
        index.PridejDenSKlicovymi(D("2010-01-20"));
        QCOMPARE(index.DnySKlicovymi(), QStringList({"31.12.2009", "20.01.2010", "01.06.2009"}));

        index.OznacDen(D("2010-01-10"));
        QVERIFY(index.Oznacene().contains(D("2010-01-10")));
        // Removal reaches the written days, the keyword days and the marks together.
        index.OdeberDen(D("2010-01-20"));
        index.OdeberDen(D("2009-06-01"));
        QCOMPARE(index.ZapsaneDny(), QStringList({"2009-12-31", "2010-01-05", "2010-01-10", "2010-02-01"}));
        QCOMPARE(index.DnySKlicovymi(), QStringList({"31.12.2009"}));
        QVERIFY(!index.Oznacene().contains(D("2010-01-20")));
        QCOMPARE(index.Posledni(), Den("2010-02-01"));

        // The counts belong to the rebuild and the recount only.
        QCOMPARE(index.PocetDnu(), 3);
        QCOMPARE(index.PocetZaznamu(), 6);

        index.Vycisti();
        QVERIFY(index.ZapsaneDny().isEmpty());
        QVERIFY(index.DnySKlicovymi().isEmpty());
        QVERIFY(index.Oznacene().isEmpty());
        QCOMPARE(index.PocetDnu(), 0);
        QCOMPARE(index.PocetZaznamu(), 0);
    }
};

// Starts the tests without a GUI application. The class is declared in a source file, so its moc
// output has to be included below it.
QTEST_GUILESS_MAIN(TestIndexDnu)
#include "tst_indexdnu.moc"
