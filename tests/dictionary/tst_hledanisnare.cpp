#include "dictionary/HledaniSnare.h"
#include "SlozkaSnare.h"
#include "storage/DenniSoubor.h"

#include <QTest>

namespace {
// Names of the entry list with their meaning counts, "Pes×2".
QStringList Jmena(const TSnarSeznam& seznam)
{
    // The order of the list is kept, and a name with a single meaning gets no suffix, so one
    // comparison checks order, merging and meaning counts together.
    QStringList jmena;
    for (qsizetype k = 0; k < seznam.Pocet(); ++k) {
        const int pocet = seznam.Heslo(k).Pocet;
        jmena.append(seznam.Nazvy()[k] + (pocet > 1 ? QStringLiteral("×%1").arg(pocet) : QString()));
    }
    return jmena;
}

// A small dictionary that shows the rules of each search.
void ZapisMalySnar(const TSlozkaSnare& slozka)
{
    // The fields of a line are name, specification, meaning and source. "Čert" and "čert" differ
    // only in the case of an accented letter, which separates the searches that fold it from those
    // that do not.
    slozka.ZapisPismeno('C', {"Čert;vidět;zlo přichází;Sbírka Vesnor;", "čert;;malý čert;Sbírka Vesnor;"});
    slozka.ZapisPismeno('K', {"Kočka;;pes a kočka;;"});
    slozka.ZapisPismeno('L', {"les;;temnota;;"});
    // The two "Pes" lines stand together and merge, while "PES" stays an entry of its own because
    // merging respects case. The ",," stands for a ";" inside the meaning. "Pták" has "pes" only
    // as its source, and "Kočka" above has it only in its meaning, so each search area has a hit
    // of its own.
    slozka.ZapisPismeno('P', {"Pes;vidět;věrný přítel;Sbírka;", "Pes;být;jde o to,, co;Sbírka;",
                              "PES;;velký;X;", "pesan;;?;;", "Pták;;svoboda;pes;"});
}

// Many names of the letter A, all different, so no merging hides the limit.
void ZapisVelkySnar(const TSlozkaSnare& slozka, int pocet)
{
    // Names run from "Auto 0000" upwards, padded to four digits, so the last name found tells
    // where a search stopped. The single entry under B shows whether the next letter file was
    // read.
    QStringList radky;
    for (int i = 0; i < pocet; ++i)
        radky.append(QStringLiteral("Auto %1;;jízda;;").arg(i, 4, 10, QLatin1Char('0')));
    slozka.ZapisPismeno('A', radky);
    slozka.ZapisPismeno('B', {"Auto;;b;;"});
}

TZpravaSnare Limit(const QString& text, int pocet)
{
    return {{TDruhHlaseni::Omezeno, text, {}}, QStringLiteral("Nalezeno %1 zážitků.").arg(pocet)};
}
const QString kLimitSCarkou =
    QStringLiteral("Nebyly zobrazeny všechny nalezené slova, kvůli velkému počtu výsledků!");
const QString kLimitBezCarky =
    QStringLiteral("Nebyly zobrazeny všechny nalezené slova kvůli velkému počtu výsledků!");
const TZpravaSnare kNicNenalezeno{{TDruhHlaseni::Informace, QStringLiteral("Nic nenalezeno!"), {}}, {}};
} // namespace

class TestHledaniSnare : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hledejText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("oblasti"); // letters of the areas: n, u, v, z
        QTest::addColumn<bool>("presny");
        QTest::addColumn<bool>("rozlisovat");
        QTest::addColumn<QStringList>("jmena");

        // The spaces around the text are dropped before searching. The hits come in file order, K
        // before P: "Kočka" by its meaning, "Pták" by its source and the others by name.
        QTest::newRow("všude, s mezerami")
            << "  pes  "
            << "nuvz" << false << false << QStringList{"Kočka", "Pes×2", "PES", "pesan", "Pták"};
        QTest::newRow("jen název") << "pes"
                                   << "n" << false << false << QStringList{"Pes×2", "PES", "pesan"};
        QTest::newRow("jen zdroj") << "pes"
                                   << "z" << false << false << QStringList{"Pták"};
        // Ignoring case covers only the letters A to Z here. "č" and "Č" stay different, so this
        // row and the next each find one of the two entries.
        QTest::newRow("č se nemění") << "čert"
                                     << "n" << false << false << QStringList{"čert"};
        QTest::newRow("Č se nemění") << "ČERT"
                                     << "n" << false << false << QStringList{"Čert"};
        QTest::newRow("velikost rozlišená") << "Pes"
                                            << "n" << false << true << QStringList{"Pes×2"};
        // An exact search compares the whole field, which drops "pesan" but still ignores case, so
        // "PES" stays.
        QTest::newRow("přesný název") << "pes"
                                      << "n" << true << false << QStringList{"Pes×2", "PES"};
        QTest::newRow("přesný význam") << "velký"
                                       << "v" << true << false << QStringList{"PES"};
        QTest::newRow("přesný význam je celý") << "velk"
                                               << "v" << true << false << QStringList{};
        // The file holds "to,, co" and the search sees "to; co". Only the second "Pes" line
        // matches, so the entry has one meaning and no "×2".
        QTest::newRow("význam se středníkem") << "to; co"
                                              << "v" << false << false << QStringList{"Pes"};
        // The capital "Ě" does not match "ě", so nothing is found. The next row keeps "ě" small
        // and changes only ASCII letters, and then both entries specified by "vidět" are found.
        QTest::newRow("upřesnění") << "VIDĚT"
                                   << "u" << false << false << QStringList{};
        QTest::newRow("upřesnění ascii") << "VIDět"
                                         << "u" << false << false << QStringList{"Čert", "Pes"};
        QTest::newRow("přesné s rozlišením") << "pes"
                                             << "z" << true << true << QStringList{"Pták"};
    }
    void hledejText()
    {
        QFETCH(QString, text);
        QFETCH(QString, oblasti);
        TSlozkaSnare slozka;
        ZapisMalySnar(slozka);
        TZadaniHledaniSnare zadani;
        zadani.text = text;
        // The flags stand in the order name, specification, meaning, source.
        zadani.oblasti = {oblasti.contains(QLatin1Char('n')), oblasti.contains(QLatin1Char('u')),
                          oblasti.contains(QLatin1Char('v')), oblasti.contains(QLatin1Char('z'))};
        QFETCH(bool, presny);
        QFETCH(bool, rozlisovat);
        zadani.presny = presny;
        zadani.rozlisovat = rozlisovat;
        TSnarSeznam seznam;
        // An entry from an earlier search has to be gone afterwards: HledejText starts with a
        // cleared list.
        seznam.Pridej(QStringLiteral("staré"), {});
        const TVysledekSnare vysledek = HledejText(slozka.Program(), zadani, seznam);
        QVERIFY(vysledek.hledano);
        QVERIFY(vysledek.zpravy.empty());
        // The search writes the trimmed text back into the request, so the caller can show what
        // was really searched.
        QCOMPARE(zadani.text, text.trimmed());
        QTEST(Jmena(seznam), "jmena");
    }

    // Results of different letter files merge only when nothing lies between them.
    void stejneJmenoVeDvouSouborech()
    {
        TSlozkaSnare slozka;
        ZapisMalySnar(slozka);
        slozka.ZapisPismeno('A', {"Pes;;v souboru A;;"});
        TSnarSeznam seznam;
        TZadaniHledaniSnare zadani;
        zadani.text = QStringLiteral("pes");
        // By name alone, no hit from C, K or L lies between the "Pes" of file A and the two of
        // file P, so the three meanings join as "Pes×3".
        zadani.oblasti = {true, false, false, false};
        HledejText(slozka.Program(), zadani, seznam);
        QCOMPARE(Jmena(seznam), (QStringList{"Pes×3", "PES", "pesan"}));
        // With all areas on, "Kočka" from file K comes between them. The first "Pes" then stays
        // alone, and only the two in file P merge.
        zadani.oblasti = {true, true, true, true};
        HledejText(slozka.Program(), zadani, seznam);
        QCOMPARE(Jmena(seznam), (QStringList{"Pes", "Kočka", "Pes×2", "PES", "pesan", "Pták"}));
    }

    void hledejTextOdmitne_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("nektera");
        QTest::addColumn<QString>("zprava");
        QTest::newRow("krátký") << " pe\t" << true << "Hledaný řetězec musí mít aspoň 3 znaky!";
        QTest::newRow("prázdný") << "" << false << "Hledaný řetězec musí mít aspoň 3 znaky!";
        QTest::newRow("bez oblasti") << "pes" << false << "Není kde hledat!";
    }
    void hledejTextOdmitne()
    {
        QFETCH(QString, text);
        QFETCH(bool, nektera);
        QFETCH(QString, zprava);
        TSlozkaSnare slozka;
        ZapisMalySnar(slozka);
        TZadaniHledaniSnare zadani;
        zadani.text = text;
        if (!nektera)
            zadani.oblasti = {false, false, false, false};
        TSnarSeznam seznam;
        seznam.Pridej(QStringLiteral("staré"), {});
        const TVysledekSnare vysledek = HledejText(slozka.Program(), zadani, seznam);
        QVERIFY(!vysledek.hledano);
        QCOMPARE(vysledek.zpravy, (std::vector<TZpravaSnare>{{{TDruhHlaseni::Odmitnuto, zprava, {}}, {}}}));
        QCOMPARE(seznam.Nazvy(), QStringList{"staré"});
        QCOMPARE(zadani.text, text.trimmed());
    }

    // The limit is 1000 entries and the search stops once it is exceeded. It therefore ends with
    // 1001 entries, "Auto 0000" to "Auto 1000", and the message gives that number.
    void hledejTextSeZastaviNaLimitu()
    {
        TSlozkaSnare slozka;
        ZapisVelkySnar(slozka, 1500);
        TZadaniHledaniSnare zadani;
        zadani.text = QStringLiteral("auto");
        TSnarSeznam seznam;
        const TVysledekSnare vysledek = HledejText(slozka.Program(), zadani, seznam);
        QCOMPARE(vysledek.zpravy, std::vector<TZpravaSnare>{Limit(kLimitSCarkou, 1001)});
        QCOMPARE(seznam.Pocet(), 1001);
        QCOMPARE(seznam.Nazvy().constLast(), QStringLiteral("Auto 1000")); // letter B is not read
    }

    // 999 names from letter A and one from B make exactly 1000, which is still within the limit:
    // no message, and file B is read.
    void hledejTextPresneNaLimitu()
    {
        TSlozkaSnare slozka;
        ZapisVelkySnar(slozka, 999);
        TZadaniHledaniSnare zadani;
        zadani.text = QStringLiteral("auto");
        TSnarSeznam seznam;
        const TVysledekSnare vysledek = HledejText(slozka.Program(), zadani, seznam);
        QVERIFY(vysledek.zpravy.empty());
        QCOMPARE(seznam.Pocet(), 1000);
    }

    void odpovidaVzoru_data()
    {
        QTest::addColumn<QString>("nazev");
        QTest::addColumn<QString>("vzor");
        QTest::addColumn<bool>("odpovida");
        QTest::newRow("začíná Pes") << "Pes"
                                    << "pes*" << true;
        QTest::newRow("začíná PES") << "PES"
                                    << "pes*" << true;
        QTest::newRow("začíná pesan") << "pesan"
                                      << "pes*" << true;
        QTest::newRow("nezačíná") << "Opes"
                                  << "pes*" << false;
        QTest::newRow("končí Pes") << "Pes"
                                   << "*es" << true;
        QTest::newRow("končí les") << "les"
                                   << "*es" << true;
        QTest::newRow("krátký nekončí") << "es"
                                        << "*pes" << false;
        QTest::newRow("obsahuje") << "Slepice"
                                  << "*EPI*" << true;
        QTest::newRow("neobsahuje") << "Slepice"
                                    << "*xyz*" << false;
        QTest::newRow("rovná se") << "Pes"
                                  << "pES" << true;
        QTest::newRow("nerovná se") << "Pesy"
                                    << "pes" << false;
        QTest::newRow("česká velká") << "Čert"
                                     << "čert" << true;
        QTest::newRow("česká uvnitř") << "Žába"
                                      << "*ÁB*" << true;
        QTest::newRow("jedna hvězda") << "Pes"
                                      << "*" << false;
        QTest::newRow("dvě hvězdy") << "Pes"
                                    << "**" << false;
        QTest::newRow("hvězda uvnitř je znak") << "a*b"
                                               << "a*b" << true;
        QTest::newRow("hvězda uvnitř není žolík") << "axb"
                                                  << "a*b" << false;
        QTest::newRow("hvězda uprostřed obsahu") << "x*y"
                                                 << "***" << true;
        // Upper case of Windows-1250, which has no capital ß: unlike the search's folding
        // (Unicode upper case, ß as SS), "Straße" is no "STRASSE" here.
        QTest::newRow("ß zůstává") << "Straße"
                                   << "STRASSE" << false;
        QTest::newRow("ß se sebou") << "Straße"
                                    << "*ASSE" << false;
    }
    void odpovidaVzoru()
    {
        QFETCH(QString, nazev);
        QFETCH(QString, vzor);
        QTEST(OdpovidaVzoru(nazev, vzor), "odpovida");
    }

    // The menu is built from the first word of the selection. For "modrý" it offers the word
    // itself, then the word, and the word without its first and last letter, anywhere in a name;
    // after that the word, and the word without its last letter, at the start; and finally the
    // word, and the word without its first letter, at the end.
    void nabidka_data()
    {
        QTest::addColumn<QString>("vyber");
        QTest::addColumn<bool>("povoleno");
        QTest::addColumn<QStringList>("vzory"); // in menu order, "-" for a separator
        QTest::newRow("dvě slova") << "  modrý pes\r" << true
                                   << QStringList{"modrý", "*modrý*", "*odr*",  "-",    "modrý*",
                                                  "modr*", "-",       "*modrý", "*odrý"};
        // U+2029 is the paragraph separator, which a selection can carry at its end. It must not
        // become part of the word.
        QTest::newRow("konec odstavce")
            << QStringLiteral("pes\u2029") << true
            << QStringList{"pes", "*pes*", "*e*", "-", "pes*", "pe*", "-", "*pes", "*es"};
        QTest::newRow("jedno slovo") << "pes" << true << QStringList{"pes", "*pes*", "*e*",  "-",  "pes*",
                                                                     "pe*", "-",     "*pes", "*es"};
        // A word of fewer than three letters disables the menu, but the patterns are still built.
        // Shortening "ab" from both sides leaves nothing, hence "**".
        QTest::newRow("dva znaky") << "ab" << false
                                   << QStringList{"ab", "*ab*", "**", "-", "ab*", "a*", "-", "*ab", "*b"};
        QTest::newRow("prázdný") << " " << false << QStringList{"", "**", "**", "-", "*", "*", "-", "*", "*"};
        // Only the first word decides: the longer "cdef" does not enable the menu.
        QTest::newRow("dvě písmena a slovo")
            << "ab cdef" << false << QStringList{"ab", "*ab*", "**", "-", "ab*", "a*", "-", "*ab", "*b"};
    }
    void nabidka()
    {
        QFETCH(QString, vyber);
        const TNabidkaSnare nabidka = NabidkaSnare(vyber);
        QStringList vzory;
        QList<int> cisla;
        for (const TPolozkaNabidkySnare& p : nabidka.polozky) {
            // Number 0 marks a separator, which takes no part in the numbering, so the seven
            // searches run from 1 to 7 without a gap.
            vzory.append(p.cislo == 0 ? QStringLiteral("-") : p.vzor);
            if (p.cislo)
                cisla.append(p.cislo);
        }
        QTEST(nabidka.povoleno, "povoleno");
        QTEST(vzory, "vzory");
        QCOMPARE(cisla, (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    }

    void hledejZNabidky()
    {
        TSlozkaSnare slozka;
        ZapisMalySnar(slozka);
        TSnarSeznam seznam;
        // The flag says whether to add to the list; with false the search starts from an empty
        // one.
        TVysledekSnare v = HledejZNabidky(slozka.Program(), QStringLiteral("pes*"), false, seznam);
        QVERIFY(v.zpravy.empty());
        QVERIFY(v.nalezenoNove);
        QCOMPARE(Jmena(seznam), (QStringList{"Pes×2", "PES", "pesan"}));

        // Adding keeps the earlier results; the first new one merges with the last earlier one.
        v = HledejZNabidky(slozka.Program(), QStringLiteral("pesa*"), true, seznam);
        QVERIFY(v.zpravy.empty());
        QCOMPARE(Jmena(seznam), (QStringList{"Pes×2", "PES", "pesan×2"}));
        v = HledejZNabidky(slozka.Program(), QStringLiteral("*es"), true, seznam);
        // "les" separates the new hits from the old ones, so "Pes" and "PES" are listed a second
        // time instead of joining the entries at the top.
        QCOMPARE(Jmena(seznam), (QStringList{"Pes×2", "PES", "pesan×2", "les", "Pes×2", "PES"}));

        // Nothing new: the earlier results stay and the user is told.
        v = HledejZNabidky(slozka.Program(), QStringLiteral("xyz*"), true, seznam);
        QCOMPARE(v.zpravy, std::vector<TZpravaSnare>{kNicNenalezeno});
        QVERIFY(!v.nalezenoNove);
        QCOMPARE(seznam.Pocet(), 6);

        // Searching anew clears them.
        v = HledejZNabidky(slozka.Program(), QStringLiteral("xyz*"), false, seznam);
        QCOMPARE(v.zpravy, std::vector<TZpravaSnare>{kNicNenalezeno});
        QVERIFY(seznam.JePrazdny());
    }

    void hledejZNabidkyNaLimitu()
    {
        TSlozkaSnare slozka;
        ZapisVelkySnar(slozka, 1500);
        TSnarSeznam seznam;
        TVysledekSnare v = HledejZNabidky(slozka.Program(), QStringLiteral("auto*"), false, seznam);
        QCOMPARE(v.zpravy, std::vector<TZpravaSnare>{Limit(kLimitBezCarky, 1001)});
        QCOMPARE(seznam.Pocet(), 1001);

        // Already over the limit, adding reads the first line only (and keeps it when it matches).
        v = HledejZNabidky(slozka.Program(), QStringLiteral("auto 0000"), true, seznam);
        // The list already holds 1001 entries. The first line of letter A matches and makes it
        // 1002, and then the limit stops the search again.
        QCOMPARE(v.zpravy, std::vector<TZpravaSnare>{Limit(kLimitBezCarky, 1002)});
        QCOMPARE(seznam.Nazvy().constLast(), QStringLiteral("Auto 0000"));
        v = HledejZNabidky(slozka.Program(), QStringLiteral("auto 0001"), true, seznam);
        // The first line, "Auto 0000", does not match this time, so the count stays at 1002. Both
        // messages come, the limit first, because the search was cut short and also brought
        // nothing new.
        QCOMPARE(v.zpravy, (std::vector<TZpravaSnare>{Limit(kLimitBezCarky, 1002), kNicNenalezeno}));
        QCOMPARE(seznam.Pocet(), 1002);
    }

    // No letter files are written, and missing ones count as empty. The menu search reports that
    // nothing was found, while HledejText returns an empty list without a message.
    void bezSlozkySnareNicNenajde()
    {
        TSlozkaSnare slozka;
        TSnarSeznam seznam;
        QCOMPARE(HledejZNabidky(slozka.Program(), QStringLiteral("pes"), false, seznam).zpravy,
                 std::vector<TZpravaSnare>{kNicNenalezeno});
        TZadaniHledaniSnare zadani;
        zadani.text = QStringLiteral("pes");
        const TVysledekSnare v = HledejText(slozka.Program(), zadani, seznam);
        QVERIFY(v.hledano && v.zpravy.empty() && seznam.JePrazdny());
    }

    void vylozDen()
    {
        TSlozkaSnare slozka(QStringLiteral("Jana"), QStringLiteral("tajné heslo"));
        ZapisMalySnar(slozka);
        const TDatumDne den = RozeberDatum(QStringLiteral("2009-12-31"));
        TZaznam prvni;
        prvni.nazev = QStringLiteral("V lese");
        // Keywords are searched as patterns without their last letter: "les" becomes "le*". The
        // two-letter "ab" adds nothing to the result.
        prvni.klicove = {QStringLiteral("les"), QStringLiteral("ab"), QStringLiteral("pes")};
        TZaznam bezKlicovych;
        bezKlicovych.nazev = QStringLiteral("Nic");
        TZaznam druhy;
        druhy.nazev = QStringLiteral("Znovu");
        // "pes" is repeated on purpose, as repeated keywords are searched again, not skipped. The
        // spaces around "kočky" are kept by KlicovaSlovaDne and dropped only when the pattern is
        // made.
        druhy.klicove = {QStringLiteral("pes"), QStringLiteral("  kočky ")};
        UlozZaznam(slozka.Relace(), den, prvni, 1);
        UlozZaznam(slozka.Relace(), den, bezKlicovych, 2);
        UlozZaznam(slozka.Relace(), den, druhy, 3);

        // The day is given here as day.month.year, although it was stored from a date in
        // year-month-day form. Keywords come in the order of the records, and the record without
        // any leaves no gap.
        QCOMPARE(KlicovaSlovaDne(slozka.Relace(), QStringLiteral("31.12.2009")),
                 (QStringList{"les", "ab", "pes", "pes", "  kočky "}));
        TSnarSeznam seznam;
        seznam.Pridej(QStringLiteral("staré"), {});
        const TVysledekSnare v = VylozDen(slozka.Relace(), QStringLiteral("31.12.2009"), seznam);
        QVERIFY(v.zpravy.empty());
        // le*, pe*, pe*, kočk*: the two runs of "pe*" meet at "pesan" / "Pes" and stay apart.
        QCOMPARE(Jmena(seznam),
                 (QStringList{"les", "Pes×2", "PES", "pesan", "Pes×2", "PES", "pesan", "Kočka"}));
    }

    void vylozDenSlucujeSousedniBehy()
    {
        TSlozkaSnare slozka;
        ZapisMalySnar(slozka);
        const TDatumDne den = RozeberDatum(QStringLiteral("2010-01-02"));
        TZaznam zaznam;
        zaznam.nazev = QStringLiteral("Les");
        // "les" gives "le*" and "lesy" gives "les*", and both find only the entry "les". As
        // nothing lies between the two hits, they merge.
        zaznam.klicove = {QStringLiteral("les"), QStringLiteral("lesy")};
        UlozZaznam(slozka.Relace(), den, zaznam, 1);
        TSnarSeznam seznam;
        VylozDen(slozka.Relace(), QStringLiteral("02.01.2010"), seznam);
        QCOMPARE(Jmena(seznam), QStringList{"les×2"});
        // Merging does not remove equal meanings, so the same text is kept once for each hit.
        QCOMPARE(seznam.Heslo(0).Vyznam, (QStringList{"temnota", "temnota"}));
    }

    // The day may be gone by the time it is interpreted: an empty result, no error.
    void vylozSmazanyDen()
    {
        TSlozkaSnare slozka;
        ZapisMalySnar(slozka);
        TSnarSeznam seznam;
        seznam.Pridej(QStringLiteral("staré"), {});
        const TVysledekSnare v = VylozDen(slozka.Relace(), QStringLiteral("05.06.2011"), seznam);
        QVERIFY(v.hledano);
        QVERIFY(v.zpravy.empty());
        // The list is cleared even though the day does not exist, so results of an earlier search
        // are not taken for its interpretation.
        QVERIFY(seznam.JePrazdny());
    }

    void vylozDenNaLimituHlasiKazdeSlovo()
    {
        TSlozkaSnare slozka;
        ZapisVelkySnar(slozka, 1500);
        const TDatumDne den = RozeberDatum(QStringLiteral("2010-01-03"));
        TZaznam zaznam;
        zaznam.nazev = QStringLiteral("Jízda");
        // Both "auto" and "autu" become "aut*", and "vlak" becomes "vla*". The first fills the
        // list to 1001, the second adds "Auto 0000" again as entry 1002, and the third does not
        // match that line, so the count stays. Every keyword reports the limit, but unlike in the
        // menu search, none reports that nothing was found.
        zaznam.klicove = {QStringLiteral("auto"), QStringLiteral("autu"), QStringLiteral("vlak")};
        UlozZaznam(slozka.Relace(), den, zaznam, 1);
        TSnarSeznam seznam;
        const TVysledekSnare v = VylozDen(slozka.Relace(), QStringLiteral("03.01.2010"), seznam);
        // Each later keyword reads the first line of letter A, keeps it when it matches, and stops.
        QCOMPARE(v.zpravy,
                 (std::vector<TZpravaSnare>{Limit(kLimitBezCarky, 1001), Limit(kLimitBezCarky, 1002),
                                            Limit(kLimitBezCarky, 1002)}));
        QCOMPARE(seznam.Pocet(), 1002);
        QCOMPARE(seznam.Nazvy().constLast(), QStringLiteral("Auto 0000"));
    }
};

QTEST_GUILESS_MAIN(TestHledaniSnare)
#include "tst_hledanisnare.moc"
