/*
 * Checks the functions that turn a date or a count into the Czech texts for a day: moon phase,
 * forms of nouns after numbers, the status line and the name day. They are called with plain
 * values and need no files, so the tests are largely tables of inputs and exact texts. A separate
 * loop walks a whole leap year to find gaps in the calendar of names.
 */
#include "writing/InfoDne.h"

#include <QTest>

class TestInfoDne : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fazeMesice_data()
    {
        QTest::addColumn<QDate>("den");
        QTest::addColumn<QString>("faze");
        // Age 28 is treated as 26 and gives 15%, the same text as 29 January in the table below.
        QTest::newRow("13.2.2010, stari 28 zkraceno na 26") << QDate(2010, 2, 13) << "15%";
        QTest::newRow("1.1.1999, jine stoleti") << QDate(1999, 1, 1) << "100% - Úplněk";
        QTest::newRow("31.12.2013, stari 29") << QDate(2013, 12, 31) << "8%";

        // In January 2014 the epact sum is -1 and wraps to 29, so day D has the raw age D - 1 and the
        // month walks through every text; ages 24 to 29 are squeezed into 23 to 27.
        const QString leden2014 = QStringLiteral("0% - Nov|7%|14%|21%|28%|35%|42%|50% - 1. čtvrt|"
                                                 "57%|64%|71%|78%|85%|92%|100% - Úplněk|"
                                                 "93%|86%|79%|72%|65%|58%|50% - 3. čtvrt|"
                                                 "43%|36%|36%|29%|22%|22%|15%|8%|"
                                                 "0% - Nov");
        // The repeated texts come from the squeeze: ages 23 and 24 (24 and 25 January) both give
        // 36%, ages 26 and 27 both give 22%. On 31 January the raw age 30 starts again at 0%.
        const QStringList texty = leden2014.split(QLatin1Char('|'));
        // Guards the index den - 1 in the loop; a lost separator would shift the texts against the
        // days.
        QCOMPARE(texty.size(), 31);
        for (int den = 1; den <= 31; ++den)
            QTest::newRow(qPrintable(QStringLiteral("%1.1.2014").arg(den)))
                << QDate(2014, 1, den) << texty[den - 1];
    }
    void fazeMesice()
    {
        QFETCH(QDate, den);
        QTEST(FazeMesice(den), "faze");
    }

    void tvaryCisel_data()
    {
        QTest::addColumn<int>("pocet");
        QTest::addColumn<QString>("dny");
        QTest::addColumn<QString>("zazitky");
        QTest::newRow("0") << 0 << "0 dnů"
                           << "0 zážitků";
        QTest::newRow("1") << 1 << "1 den"
                           << "1 zážitek";
        QTest::newRow("2") << 2 << "2 dny"
                           << "2 zážitky";
        QTest::newRow("4") << 4 << "4 dny"
                           << "4 zážitky";
        QTest::newRow("5") << 5 << "5 dnů"
                           << "5 zážitků";
        QTest::newRow("11") << 11 << "11 dnů"
                            << "11 zážitků";
        QTest::newRow("21") << 21 << "21 dnů"
                            << "21 zážitků";
        // The whole number decides between the forms, not its last digit: 2 and 4 take one form,
        // while 22 takes the same one as 5 and 0.
        QTest::newRow("22 jako ostatni") << 22 << "22 dnů"
                                         << "22 zážitků";
        QTest::newRow("101") << 101 << "101 dnů"
                             << "101 zážitků";
    }
    void tvaryCisel()
    {
        QFETCH(int, pocet);
        QTEST(TextPoctuDnu(pocet), "dny");
        QTEST(TextPoctuZaznamu(pocet), "zazitky");
    }

    void textStavuDne_data()
    {
        QTest::addColumn<QDate>("den");
        QTest::addColumn<int>("pocet");
        QTest::addColumn<QString>("text");
        // The spaces at both ends belong to the text, and day and month are padded to two digits.
        QTest::newRow("jeden") << QDate(2010, 2, 13) << 1 << " Den 13.02.2010 - 1 zážitek ";
        QTest::newRow("dva") << QDate(2010, 12, 1) << 2 << " Den 01.12.2010 - 2 zážitky ";
        QTest::newRow("zadny") << QDate(2009, 1, 9) << 0 << " Den 09.01.2009 - 0 zážitků ";
    }
    void textStavuDne()
    {
        QFETCH(QDate, den);
        QFETCH(int, pocet);
        QTEST(TextStavuDne(den, pocet), "text");
    }

    void svatek_data()
    {
        QTest::addColumn<QDate>("den");
        QTest::addColumn<QString>("jmeno");
        QTest::newRow("1.1.") << QDate(2010, 1, 1) << "Mečislav";
        QTest::newRow("13.2.") << QDate(2010, 2, 13) << "Věnceslav";
        QTest::newRow("29.2.") << QDate(2012, 2, 29) << "Horymír";
        // 1 March is day 61 of 2012 but day 60 of 2011. Both rows expect the same name, so the
        // lookup cannot go by the day of the year alone.
        QTest::newRow("1.3. po prestupnem dni") << QDate(2012, 3, 1) << "Bedřich";
        QTest::newRow("1.3. v beznem roce") << QDate(2011, 3, 1) << "Bedřich";
        QTest::newRow("5.7.") << QDate(2010, 7, 5) << "Cyril a Metoděj";
        QTest::newRow("6.7.") << QDate(2010, 7, 6) << "Mistr Jan Hus";
        QTest::newRow("31.8.") << QDate(2010, 8, 31) << "Pavlína";
        // Written as text, 1.10 begins with 1.1, so a loose match would return Mečislav here.
        QTest::newRow("1.10. neni 1.1.") << QDate(2010, 10, 1) << "Igor";
        QTest::newRow("9.10. s carkou") << QDate(2010, 10, 9) << "Štefan, Sára";
        QTest::newRow("11.1.") << QDate(2010, 1, 11) << "Bohdana";
        QTest::newRow("24.12.") << QDate(2010, 12, 24) << "Adam a Eva";
        QTest::newRow("31.12.") << QDate(2010, 12, 31) << "Silvestr";
        // A null date has a fixed text of its own and is not an error.
        QTest::newRow("bez data") << QDate() << "???";
    }
    void svatek()
    {
        QFETCH(QDate, den);
        QTEST(Svatek(den), "jmeno");
    }

    void kazdyDenPrestupnehoRokuMaSvatek()
    {
        QSet<QString> jmena;
        // A leap year is needed to reach 29 February; the loop stops when addDays crosses into
        // 2013.
        for (QDate den(2012, 1, 1); den.year() == 2012; den = den.addDays(1)) {
            const QString jmeno = Svatek(den);
            QVERIFY2(jmeno != QStringLiteral("???") && !jmeno.isEmpty(), qPrintable(den.toString()));
            jmena.insert(jmeno);
        }
        // Petr stands on 22.2. alone and shares 29.6. with Pavel, so all 366 texts differ.
        QCOMPARE(jmena.size(), 366);
    }

    void textSvatku()
    {
        QCOMPARE(TextSvatku(QDate(2010, 12, 24)), QStringLiteral("Dnes má svátek: Adam a Eva"));
        QCOMPARE(TextSvatku(QDate()), QStringLiteral("Dnes má svátek: ???"));
    }
};

QTEST_GUILESS_MAIN(TestInfoDne)
#include "tst_infodne.moc"
