#include "writing/ZarunTyp.h"

#include <QTest>

class TestZarunTyp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cisloTypu_data()
    {
        QTest::addColumn<QString>("nazev");
        QTest::addColumn<int>("cislo");
        QTest::addColumn<QString>("slozka");
        QTest::newRow("astralni") << "Astrální deník" << 0 << "azarun/";
        QTest::newRow("bezny") << "Běžný deník" << 1 << "bzarun/";
        QTest::newRow("magicky") << "Magický deník" << 2 << "mzarun/";
        QTest::newRow("lunaret") << "Lunaret" << 3 << "szarun/";
        // Names match exactly, case and spaces included; otherwise the number is -1.
        QTest::newRow("jina velikost pismen") << "lunaret" << -1 << "szarun/";
        QTest::newRow("mezera navic") << "Lunaret " << -1 << "szarun/";
        QTest::newRow("prazdny") << "" << -1 << "szarun/";
    }
    void cisloTypu()
    {
        QFETCH(QString, nazev);
        QFETCH(int, cislo);
        QCOMPARE(CisloTypu(nazev), cislo);
        // An unknown name opens the dream diary.
        const TZarunTyp& typ = TypPodleNazvu(nazev);
        // CisloTypu marks an unknown name with -1, while TypPodleNazvu still returns a usable
        // type, number 3 with the folder szarun/.
        QCOMPARE(typ.cislo, cislo < 0 ? 3 : cislo);
        QTEST(typ.slozka, "slozka");
        // Compares addresses: the lookup must return the table entry itself, and its cislo must
        // equal its index.
        QCOMPARE(&typ, &ZarunTypy()[typ.cislo]);
    }

    void typySeLisiPopiskyAKategoriemi()
    {
        const auto& typy = ZarunTypy();
        QCOMPARE(typy[0].popisekKategorie, QStringLiteral("Výsledek:"));
        QCOMPARE(typy[0].popiskySeznamu[3], QStringLiteral("Entity:"));
        QCOMPARE(typy[1].popiskySeznamu[3], QStringLiteral("Klíčová slova:"));
        QCOMPARE(typy[2].popiskySeznamu[3], QStringLiteral("Klíčové slova:"));
        QCOMPARE(typy[2].slova[1], QStringLiteral("Pomůcka"));
        QCOMPARE(typy[3].kategorie, QStringList({QStringLiteral("Žádná"), QStringLiteral("Částečná"),
                                                 QStringLiteral("Úplná"), QStringLiteral("Neznámá")}));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(typy[i].kategorie.size(), 8);
            QCOMPARE(typy[i].kategorie.last(), QStringLiteral("Ostatní"));
        }
        for (const TZarunTyp& typ : typy)
            QCOMPARE(typ.slova[kSeznamObrazku], QStringLiteral("Obrázek"));
    }
};

QTEST_GUILESS_MAIN(TestZarunTyp)
#include "tst_zaruntyp.moc"
