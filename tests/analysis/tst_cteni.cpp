#include "analysis/Cteni.h"
#include "analysis/StromDnu.h"

#include "ProgramovaSlozka.h"
#include "storage/DenniSoubor.h"

#include <QTest>

namespace {
// Zero marks the parts a node does not have: a year node has no month and no day, a month node no
// day. The three helpers build one level each.
TUzelDnu R(int rok)
{
    return {rok, 0, 0};
}
TUzelDnu M(int rok, int mesic)
{
    return {rok, mesic, 0};
}
TUzelDnu D(int rok, int mesic, int den)
{
    return {rok, mesic, den};
}

// Sorts once after the last day is added, so callers may list the days in any order.
TStromDnu Strom(std::initializer_list<const char*> dny)
{
    TStromDnu strom;
    for (const char* den : dny)
        strom.PridejDenDoSeznamu(RozeberDatum(QString::fromLatin1(den)));
    strom.SeradSeznamDnu();
    return strom;
}

QStringList Texty(const TStromDnu& strom)
{
    QStringList texty;
    for (const TUzelDnu& uzel : strom.Uzly())
        texty.append(QString(uzel.Uroven() * 2, QLatin1Char(' ')) + uzel.Text());
    return texty;
}
} // namespace

// Lets the data table of kroky carry optional nodes as its column type. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(std::optional<TUzelDnu>)

class TestCteni : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The days are given out of order on purpose. Seven days in six months of two years make 15
    // nodes, each parent right before its children.
    void stromVPoradi()
    {
        const TStromDnu strom = Strom({"2009-01-02", "2008-12-24", "2008-03-05", "2008-02-01", "2008-01-31",
                                       "2008-03-01", "2008-10-10"});
        // "březen" sorts before "leden" by text, but months stand in calendar order.
        QCOMPARE(
            Texty(strom),
            QStringList({QStringLiteral("2008"), QStringLiteral("  leden"), QStringLiteral("    31."),
                         QStringLiteral("  únor"), QStringLiteral("    01."), QStringLiteral("  březen"),
                         QStringLiteral("    01."), QStringLiteral("    05."), QStringLiteral("  říjen"),
                         QStringLiteral("    10."), QStringLiteral("  prosinec"), QStringLiteral("    24."),
                         QStringLiteral("2009"), QStringLiteral("  leden"), QStringLiteral("    02.")}));
    }

    void pridaniAOdebrani()
    {
        TStromDnu strom = Strom({"2008-03-05"});
        // Adding returns the nodes that were newly made, parents first: none for a known day,
        // month and day for the first day in April, the day alone for the second.
        QCOMPARE(strom.PridejDenDoSeznamu(RozeberDatum(QStringLiteral("2008-03-05"))),
                 std::vector<TUzelDnu>{});
        QCOMPARE(strom.PridejDenDoSeznamu(RozeberDatum(QStringLiteral("2008-04-01"))),
                 (std::vector<TUzelDnu>{M(2008, 4), D(2008, 4, 1)}));
        QCOMPARE(strom.PridejDenDoSeznamu(RozeberDatum(QStringLiteral("2008-04-02"))),
                 (std::vector<TUzelDnu>{D(2008, 4, 2)}));
        QCOMPARE(strom.PridejDenDoSeznamu(RozeberDatum(QStringLiteral("2007-01-01"))),
                 (std::vector<TUzelDnu>{R(2007), M(2007, 1), D(2007, 1, 1)}));
        // Two years, three months and four days make nine nodes.
        QCOMPARE(strom.Uzly().size(), size_t(9));

        // The highest node that goes: the day, its emptied month, or its emptied year.
        QCOMPARE(strom.OdeberDenZeSeznamu(RozeberDatum(QStringLiteral("2008-04-02"))), D(2008, 4, 2));
        // The second of April went before, so this day was the last of its month and the month
        // goes with it.
        QCOMPARE(strom.OdeberDenZeSeznamu(RozeberDatum(QStringLiteral("2008-04-01"))), M(2008, 4));
        QCOMPARE(strom.OdeberDenZeSeznamu(RozeberDatum(QStringLiteral("2007-01-01"))), R(2007));
        QCOMPARE(strom.OdeberDenZeSeznamu(RozeberDatum(QStringLiteral("2007-01-01"))), std::nullopt);
        // The month is there but the day is not; nothing may be removed and the answer is empty.
        QCOMPARE(strom.OdeberDenZeSeznamu(RozeberDatum(QStringLiteral("2008-03-06"))), std::nullopt);
        QCOMPARE(strom.Uzly(), (std::vector<TUzelDnu>{R(2008), M(2008, 3), D(2008, 3, 5)}));
        QCOMPARE(strom.OdeberDenZeSeznamu(RozeberDatum(QStringLiteral("2008-03-05"))), R(2008));
        QVERIFY(strom.JePrazdny());
    }

    void textyDne()
    {
        // Month names must match exactly: a capital letter or a missing accent gives 0, which
        // stands for no month.
        QCOMPARE(CisloMesice(QStringLiteral("květen")), 5);
        QCOMPARE(CisloMesice(QStringLiteral("Květen")), 0);
        QCOMPARE(CisloMesice(QStringLiteral("kveten")), 0);
        QCOMPARE(TextDne(D(2008, 5, 5)), QStringLiteral("05.květen 2008"));
        QCOMPARE(DatumZTextuDne(QStringLiteral("05.květen 2008")), QDate(2008, 5, 5));
        QCOMPARE(DatumZTextuDne(QStringLiteral("31.prosinec 1999")), QDate(1999, 12, 31));
        QVERIFY(!DatumZTextuDne(QStringLiteral("05.May 2008")).isValid());
        QVERIFY(!DatumZTextuDne(QString()).isValid());
    }

    // Stepping over the nodes: always onto a day, across months and years.
    void kroky_data()
    {
        QTest::addColumn<std::optional<TUzelDnu>>("vybrany");
        QTest::addColumn<std::optional<TUzelDnu>>("dalsi");
        QTest::addColumn<std::optional<TUzelDnu>>("predchozi");
        const std::optional<TUzelDnu> nic;
        // With nothing selected both directions land on the first day, so the backward step does
        // not jump to the end.
        QTest::newRow("nic vybrano") << nic << std::optional(D(2008, 1, 31)) << std::optional(D(2008, 1, 31));
        QTest::newRow("prvni den") << std::optional(D(2008, 1, 31)) << std::optional(D(2008, 3, 1))
                                   << std::optional(D(2008, 1, 31));
        QTest::newRow("prvni rok") << std::optional(R(2008)) << std::optional(D(2008, 1, 31))
                                   << std::optional(D(2008, 1, 31));
        QTest::newRow("uvnitr mesice")
            << std::optional(D(2008, 3, 5)) << std::optional(D(2008, 12, 24)) << std::optional(D(2008, 3, 1));
        QTest::newRow("pres rok") << std::optional(D(2008, 12, 24)) << std::optional(D(2009, 1, 2))
                                  << std::optional(D(2008, 3, 5));
        // This is also the last day of the tree, so the forward step stays on it. The backward
        // step passes over the nodes of January and 2009 to reach 24 December.
        QTest::newRow("prvni den roku")
            << std::optional(D(2009, 1, 2)) << std::optional(D(2009, 1, 2)) << std::optional(D(2008, 12, 24));
        // From a month or year node the forward step enters its own first day, while the backward
        // step leaves it for the last day before it.
        QTest::newRow("vybrany mesic")
            << std::optional(M(2008, 12)) << std::optional(D(2008, 12, 24)) << std::optional(D(2008, 3, 5));
        QTest::newRow("vybrany druhy rok")
            << std::optional(R(2009)) << std::optional(D(2009, 1, 2)) << std::optional(D(2008, 12, 24));
    }
    void kroky()
    {
        QFETCH(std::optional<TUzelDnu>, vybrany);
        QFETCH(std::optional<TUzelDnu>, dalsi);
        QFETCH(std::optional<TUzelDnu>, predchozi);
        const TStromDnu strom = Strom({"2008-01-31", "2008-03-01", "2008-03-05", "2008-12-24", "2009-01-02"});
        QCOMPARE(strom.Dalsi(vybrany), dalsi);
        QCOMPARE(strom.Predchozi(vybrany), predchozi);
    }

    void malyStromSeNehybe()
    {
        TStromDnu strom;
        QCOMPARE(strom.Dalsi(std::nullopt), std::nullopt);
        strom.PridejDenDoSeznamu(RozeberDatum(QStringLiteral("2008-01-31")));
        // The tree returns the same day when there is nowhere to go. TStavCteni turns that into
        // Nic, so the caller does not open the day again.
        QCOMPARE(strom.Dalsi(D(2008, 1, 31)), D(2008, 1, 31)); // three nodes: the day itself
        TStavCteni stav;
        QCOMPARE(stav.Dalsi(strom, D(2008, 1, 31)).druh, TKrokCteni::Nic);
        QCOMPARE(stav.Predchozi(strom, D(2008, 1, 31)).druh, TKrokCteni::Nic);
    }

    // Two days with three and one experiences; both buttons in both modes.
    void prochazeniZazitku()
    {
        TProgramovaSlozka program(QStringLiteral("Jana"), QStringLiteral("heslo"));
        // Each save is given the full number of the day's experiences, not a running number as in
        // UlozDen.
        auto zapis = [&](const char* den, QStringList nazvy) {
            for (const QString& nazev : nazvy) {
                TZaznam zaznam;
                zaznam.nazev = nazev;
                UlozZaznam(program.Relace(), RozeberDatum(QString::fromLatin1(den)), zaznam,
                           int(nazvy.size()));
            }
        };
        zapis("2008-03-05", {QStringLiteral("Ráno"), QStringLiteral("Poledne"), QStringLiteral("Večer")});
        zapis("2008-04-01", {QStringLiteral("Noc")});
        const TStromDnu strom = Strom({"2008-03-05", "2008-04-01"});
        TStavCteni stav;
        QCOMPARE(stav.Polozky(), QStringList({QStringLiteral("Všechny zážitky dne"),
                                              QStringLiteral("Po jednom zážitku dne")}));
        QCOMPARE(stav.ObnovCteni(), std::nullopt);

        // All experiences at once.
        std::optional<TUzelDnu> vybrany = D(2008, 3, 5);
        QCOMPARE(stav.VyberUzel(vybrany, program.Relace()),
                 (TVykresleniCteni{QStringLiteral("2008-03-05"), {}}));
        // Item 0 stands for the whole day and the experiences follow from 1, so the index chosen
        // below is also the position of the experience in the day.
        QCOMPARE(stav.Polozky(),
                 QStringList({QStringLiteral("Zobraz všechny zážitky (3)"), QStringLiteral("Ráno"),
                              QStringLiteral("Poledne"), QStringLiteral("Večer")}));
        QCOMPARE(stav.CteniDenText(), QStringLiteral("05.březen 2008"));
        // At item 0 a step skips the experiences and goes straight to the next day. It only names
        // the node; the state stays on the old day until VyberUzel is called.
        TKrokCteni krok = stav.Dalsi(strom, vybrany);
        QCOMPARE(krok.druh, TKrokCteni::VyberUzel);
        QCOMPARE(krok.uzel, D(2008, 4, 1));

        // One at a time: forwards over the day's end opens the next day at its first.
        stav.ZvolPolozku(2);
        QCOMPARE(stav.ObnovCteni(),
                 (TVykresleniCteni{QStringLiteral("2008-03-05"), QStringLiteral("Poledne")}));
        // Obnov means that the item has already moved, here from 2 to 3, and the caller has only
        // to render again. At 3 of 3 the next step has to leave the day.
        QCOMPARE(stav.Dalsi(strom, vybrany).druh, TKrokCteni::Obnov);
        QCOMPARE(stav.ObnovCteni()->nazev, QStringLiteral("Večer"));
        krok = stav.Dalsi(strom, vybrany);
        QCOMPARE(krok.druh, TKrokCteni::VyberUzel);
        vybrany = krok.uzel;
        QCOMPARE(stav.VyberUzel(vybrany, program.Relace()),
                 (TVykresleniCteni{QStringLiteral("2008-04-01"), QStringLiteral("Noc")}));
        QCOMPARE(stav.Dalsi(strom, vybrany).druh, TKrokCteni::Nic); // last day, last experience

        // Backwards over the day's start opens the previous day at its last.
        krok = stav.Predchozi(strom, vybrany);
        QCOMPARE(krok.druh, TKrokCteni::VyberUzel);
        vybrany = krok.uzel;
        // The backward step is remembered until the day opens, which is why item 3 is chosen here
        // and not item 1. Two more steps then lead from 3 over 2 to 1.
        QCOMPARE(stav.VyberUzel(vybrany, program.Relace())->nazev, QStringLiteral("Večer"));
        QVERIFY(stav.CteniZpet());
        QCOMPARE(stav.Predchozi(strom, vybrany).druh, TKrokCteni::Obnov);
        QCOMPARE(stav.Predchozi(strom, vybrany).druh, TKrokCteni::Obnov);
        QCOMPARE(stav.ObnovCteni()->nazev, QStringLiteral("Ráno"));
        QCOMPARE(stav.Predchozi(strom, vybrany).druh, TKrokCteni::Nic); // the first day again
    }

    // A month node empties the day to render but "Upravit" still opens the day read last.
    void upravit()
    {
        TProgramovaSlozka program;
        TStavCteni stav;
        QCOMPARE(stav.DenKUprave(std::nullopt), std::nullopt);
        // A month names no single day, and no day has been read yet that could stand in for it.
        QCOMPARE(stav.DenKUprave(M(2008, 3)), std::nullopt);
        QCOMPARE(stav.VyberUzel(D(2008, 3, 5), program.Relace()),
                 (TVykresleniCteni{QStringLiteral("2008-03-05"), {}}));
        // A selected day goes before the day read last, which is still 5 March 2008 here.
        QCOMPARE(stav.DenKUprave(D(2009, 1, 2)), QDate(2009, 1, 2));
        QCOMPARE(stav.VyberUzel(M(2008, 3), program.Relace()), std::nullopt);
        QVERIFY(stav.CteniDen().isEmpty());
        QCOMPARE(stav.DenKUprave(M(2008, 3)), QDate(2008, 3, 5));
    }

    // A day whose file is gone lists no experiences and shows the whole (empty) day; the days
    // after it are shown one experience at a time again.
    void denBezSouboru()
    {
        TProgramovaSlozka program;
        TStavCteni stav;
        stav.ZvolPolozku(1);
        QCOMPARE(stav.VyberUzel(D(2008, 3, 5), program.Relace()),
                 (TVykresleniCteni{QStringLiteral("2008-03-05"), {}}));
        QCOMPARE(stav.Polozky(), QStringList{QStringLiteral("Zobraz všechny zážitky (0)")});
        QCOMPARE(stav.Index(), 0);
        TZaznam prvni;
        prvni.nazev = QStringLiteral("Noc");
        UlozZaznam(program.Relace(), RozeberDatum(QStringLiteral("2008-03-07")), prvni, 1);
        QCOMPARE(stav.VyberUzel(D(2008, 3, 7), program.Relace()),
                 (TVykresleniCteni{QStringLiteral("2008-03-07"), QStringLiteral("Noc")}));
        // Choosing the whole day ends the mode.
        stav.ZvolPolozku(0);
        QCOMPARE(stav.VyberUzel(D(2008, 3, 7), program.Relace()),
                 (TVykresleniCteni{QStringLiteral("2008-03-07"), {}}));
        stav.ZvolPolozku(1);
        stav.VyberUzel(D(2008, 3, 5), program.Relace());

        // The search opens a day one experience at a time even after such a day.
        stav.PoJednom();
        QCOMPARE(stav.Index(), 1);
        QCOMPARE(stav.Polozky().size(), 2);
        TZaznam zaznam;
        zaznam.nazev = QStringLiteral("Sen");
        UlozZaznam(program.Relace(), RozeberDatum(QStringLiteral("2008-03-06")), zaznam, 1);
        QCOMPARE(stav.VyberUzel(D(2008, 3, 6), program.Relace()),
                 (TVykresleniCteni{QStringLiteral("2008-03-06"), QStringLiteral("Sen")}));
    }

    void sipkaSeznamu()
    {
        // The argument is the present visibility and the result the opposite one, so feeding the
        // result back in must restore the list and turn the arrow round.
        const TRozlozeniCteni skryty = PrepniSeznamDnu(true);
        QVERIFY(!skryty.seznamViditelny);
        QCOMPARE(skryty.popisekSipky, QStringLiteral("\r<\r<\r<"));
        const TRozlozeniCteni zobrazeny = PrepniSeznamDnu(skryty.seznamViditelny);
        QVERIFY(zobrazeny.seznamViditelny);
        QCOMPARE(zobrazeny.popisekSipky, QStringLiteral("\r>\r>\r>"));
    }
};

QTEST_GUILESS_MAIN(TestCteni)
#include "tst_cteni.moc"
