#include "../analysis/DenikAnalyzy.h"
#include "ProgramovaSlozka.h"

#include "writing/IndexDnu.h"
#include "writing/MinulaLeta.h"

#include <QTest>

class TestMinulaLeta : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dnyZIndexu_data();
    void dnyZIndexu();
    void zazitkyTehdejsichDnu();
};

void TestMinulaLeta::dnyZIndexu_data()
{
    QTest::addColumn<QDate>("den");
    QTest::addColumn<QList<QDate>>("ocekavane");
    QTest::newRow("starší roky, nejnovější první")
        << QDate(2012, 3, 10) << QList<QDate>{QDate(2011, 3, 10), QDate(2004, 3, 10)};
    QTest::newRow("pozdější rok se nepočítá") << QDate(2011, 3, 10) << QList<QDate>{QDate(2004, 3, 10)};
    QTest::newRow("jiný den nic") << QDate(2012, 3, 11) << QList<QDate>{};
    QTest::newRow("29. února jen přestupné roky") << QDate(2012, 2, 29) << QList<QDate>{QDate(2008, 2, 29)};
    QTest::newRow("první zapsaný rok") << QDate(2004, 3, 10) << QList<QDate>{};
}

void TestMinulaLeta::dnyZIndexu()
{
    QFETCH(QDate, den);
    QFETCH(QList<QDate>, ocekavane);
    TIndexDnu index;
    for (const QDate& d : {QDate(2004, 3, 10), QDate(2008, 2, 29), QDate(2009, 3, 1), QDate(2011, 3, 10),
                           QDate(2012, 3, 10), QDate(2013, 3, 10)}) {
        index.OznacDen(d);
        index.PridejZapsanyDen(d);
    }
    const std::vector<QDate> dny = DnyMinulychLet(index, den);
    QCOMPARE(QList<QDate>(dny.begin(), dny.end()), ocekavane);
}

void TestMinulaLeta::zazitkyTehdejsichDnu()
{
    TProgramovaSlozka slozka(QStringLiteral("Jana"), QStringLiteral("heslo"));
    const TRelace& relace = slozka.Relace();
    const QString dlouhy = QString(100, QLatin1Char('x'));
    UlozDen(relace, QStringLiteral("2008-05-01"),
            {Zazitek(QStringLiteral("Let"), 2, {}, {QStringLiteral("  "), QStringLiteral(" Nad mořem.")}),
             Zazitek(QStringLiteral("Ticho"))});
    UlozDen(relace, QStringLiteral("2009-05-01"), {Zazitek(QStringLiteral("Dlouhý"), 0, {}, {dlouhy})});
    UlozDen(relace, QStringLiteral("2009-05-02"), {Zazitek(QStringLiteral("Jiný den"))});
    TIndexDnu index;
    index.ProhledejDny(relace.CestaDeniku());

    const std::vector<TZazitekMinulehoRoku> zazitky =
        TentoDenVMinulychLetech(relace, index, QDate(2010, 5, 1));
    QCOMPARE(zazitky.size(), size_t(3));
    QCOMPARE(zazitky[0].den, QDate(2009, 5, 1));
    QCOMPARE(zazitky[0].prvniRadek, QString(79, QLatin1Char('x')) + QChar(0x2026));
    QCOMPARE(zazitky[1],
             (TZazitekMinulehoRoku{QDate(2008, 5, 1), QStringLiteral("Let"), QStringLiteral("Nad mořem.")}));
    QCOMPARE(zazitky[1].Popisek(), QStringLiteral("2008: Let – Nad mořem."));
    QCOMPARE(zazitky[2].Popisek(), QStringLiteral("2008: Ticho"));

    // A day file that cannot be read is left out; the others still show.
    QFile poskozeny(relace.CestaDeniku() + QStringLiteral("2009-05-01.sdn"));
    QVERIFY(poskozeny.open(QIODevice::WriteOnly | QIODevice::Truncate));
    poskozeny.write("\xff\xfe[\x01");
    poskozeny.close();
    const auto zbyle = TentoDenVMinulychLetech(relace, index, QDate(2010, 5, 1));
    QVERIFY(!zbyle.empty());
    QCOMPARE(zbyle.back().nazev, QStringLiteral("Ticho"));
}

QTEST_GUILESS_MAIN(TestMinulaLeta)
#include "tst_minulaleta.moc"
