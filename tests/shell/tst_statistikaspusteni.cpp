/*
 * Checks how one program start is counted in a profile's INI settings, with the clock passed in as
 * `ted` so that results are exact. Each test builds a TIniSoubor in memory, calls
 * ZapocitejSpusteni and compares the returned statistics; the first two also check what was
 * written back into the same object.
 */
#include "shell/StatistikaSpusteni.h"
#include "storage/IniSoubor.h"

#include <QTest>

class TestStatistikaSpusteni : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void prvniSpusteniZapiseVsechnoSCasemStartu()
    {
        const QDateTime ted(QDate(2010, 2, 13), QTime(20, 5, 7));
        TIniSoubor nastaveni;
        const TStatistikaSpusteni s = ZapocitejSpusteni(nastaveni, ted);

        // With no earlier data, the returned times fall back to `ted`.
        QCOMPARE(s.pocetSpusteni, 1);
        QCOMPARE(s.prvniSpusteni, ted);
        QCOMPARE(s.posledniSpusteni, ted);
        QCOMPARE(s.ucetZalozen, ted);
        QCOMPARE(s.spustenoOd, ted);
        QCOMPARE(nastaveni.DoBajtu(),
                 QByteArray("[Profil]\r\nPrvnistart=13.02.2010 20:05:07\r\nSpusteni=1\r\n"
                            "Poslednistart=13.02.2010 20:05:07\r\n\r\n"));
    }

    void dalsiSpusteniUkazePredchoziStartAZvysiPocet()
    {
        TIniSoubor nastaveni = TIniSoubor::ZTextu(QStringLiteral(
            "[Profil]\r\nRegistrace=01.01.2010\r\nPrvnistart=02.01.2010 8:00:00\r\nSpusteni=11\r\n"
            "Poslednistart=12.02.2010 7:30:00\r\n"));
        const QDateTime ted(QDate(2010, 2, 13), QTime(9, 0));
        const TStatistikaSpusteni s = ZapocitejSpusteni(nastaveni, ted);

        // The returned last start is the previous one, although the INI value is replaced by
        // `ted`; the stored count 11 becomes 12.
        QCOMPARE(s.pocetSpusteni, 12);
        QCOMPARE(s.posledniSpusteni, QDateTime(QDate(2010, 2, 12), QTime(7, 30)));
        QCOMPARE(s.prvniSpusteni, QDateTime(QDate(2010, 1, 2), QTime(8, 0)));
        // Registrace holds a date only, so its time reads as midnight.
        QCOMPARE(s.ucetZalozen, QDateTime(QDate(2010, 1, 1), QTime(0, 0)));
        QCOMPARE(nastaveni.CtiText(QStringLiteral("Profil"), QStringLiteral("Poslednistart")),
                 QStringLiteral("13.02.2010 9:00:00"));
        QCOMPARE(nastaveni.CtiText(QStringLiteral("Profil"), QStringLiteral("Prvnistart")),
                 QStringLiteral("02.01.2010 8:00:00"));
    }

    void necitelnyPrvniStartSePrepiseTimtoStartem()
    {
        // `0` is no readable date, so it counts as a missing first start.
        TIniSoubor nastaveni = TIniSoubor::ZTextu(QStringLiteral("[Profil]\r\nPrvnistart=0\r\n"));
        const QDateTime ted(QDate(2011, 5, 1), QTime(10, 0));
        QCOMPARE(ZapocitejSpusteni(nastaveni, ted).prvniSpusteni, ted);
    }
};

QTEST_GUILESS_MAIN(TestStatistikaSpusteni)
#include "tst_statistikaspusteni.moc"
