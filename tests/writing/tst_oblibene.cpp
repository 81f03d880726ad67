/*
 * Checks TOblibene, a ring of remembered names kept in one section of the settings file. A new
 * name goes to the slot after the one recorded as last, or to slot 0 when that number falls
 * outside the ring, and the offer lists the filled slots in slot order. Where the file matters,
 * its bytes are compared exactly, so key order, line ends and untouched sections count as well.
 * Fresh objects on the same path show that the state lives in the file.
 */
#include "ProgramovaSlozka.h"
#include "SelhaniDisku.h"
#include "storage/IniSoubor.h"
#include "storage/VesnorChyba.h"
#include "writing/Oblibene.h"
#include "writing/ZarunTyp.h"

#include <QTest>

namespace {
// Windows-1250 bytes of the names used below.
const QByteArray kSekceZazitku = "[SObl\xED"
                                 "ben\xE9 z\xE1\x9Eitky]\r\n";
// The literal breaks off after \xED because b and e are hexadecimal digits and would otherwise be
// read as part of the escape.
const QByteArray kOblibene = "Obl\xED"
                             "ben\xE9";
const QByteArray kPosledni = "Posledn\xED";

// Returns a reference to the entry in the shared table of types, not a copy. Sections of this type
// begin with S, as in [SOblíbené zážitky].
const TZarunTyp& Lunaret()
{
    return TypPodleNazvu(QStringLiteral("Lunaret"));
}

QStringList Jmena(std::initializer_list<const char*> jmena)
{
    QStringList seznam;
    for (const char* jmeno : jmena)
        seznam.append(QString::fromUtf8(jmeno));
    return seznam;
}
} // namespace

class TestOblibene : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // These texts also become section names behind the letter of the type, so a changed spelling
    // would no longer find lists stored earlier.
    void nazvySeznamu()
    {
        QCOMPARE(kOblibeneZazitky, QStringLiteral("Oblíbené zážitky"));
        QCOMPARE(OblibenePolozky(QStringLiteral("Osoba")), QStringLiteral("Oblíbené - Osoba"));
    }

    void novyNazevJdeDoSlotuZaPoslednim_data()
    {
        QTest::addColumn<int>("velikost");
        QTest::addColumn<QByteArray>("predtim");
        QTest::addColumn<QByteArray>("potom");
        // A missing last slot reads as 0, so the first name goes to slot 1 and slot 0 is the last
        // of the round to be filled.
        QTest::newRow("prazdny soubor: slot 1")
            << 10 << QByteArray() << kSekceZazitku + kOblibene + "1=Let\r\n" + kPosledni + "=1\r\n\r\n";
        QTest::newRow("po slotu 9 je slot 0")
            << 10 << kSekceZazitku + kPosledni + "=9\r\n\r\n"
            << kSekceZazitku + kPosledni + "=0\r\n" + kOblibene + "0=Let\r\n\r\n";
        // The value changes in its own line and the keys keep their places; a key not there yet is
        // added at the end of the section, as in the row above.
        QTest::newRow("obsazeny slot se prepise na miste")
            << 10 << kSekceZazitku + kOblibene + "5=Star\xFD\r\n" + kPosledni + "=4\r\n\r\n"
            << kSekceZazitku + kOblibene + "5=Let\r\n" + kPosledni + "=5\r\n\r\n";
        // 7 + 1 = 8 lies outside a ring of 5, so the name goes to slot 0. The old slot 7 stays in
        // the file, although it is not offered.
        QTest::newRow("N snizeno z 10 na 5 pri posledni 7")
            << 5 << kSekceZazitku + kOblibene + "7=h\r\n" + kPosledni + "=7\r\n\r\n"
            << kSekceZazitku + kOblibene + "7=h\r\n" + kPosledni + "=0\r\n" + kOblibene + "0=Let\r\n\r\n";
        QTest::newRow("N = 0 pise do slotu 0")
            << 0 << QByteArray() << kSekceZazitku + kOblibene + "0=Let\r\n" + kPosledni + "=0\r\n\r\n";
        QTest::newRow("necitelna posledni je 0")
            << 10 << kSekceZazitku + kPosledni + "=x\r\n\r\n"
            << kSekceZazitku + kPosledni + "=1\r\n" + kOblibene + "1=Let\r\n\r\n";
        QTest::newRow("zaporna posledni")
            << 10 << kSekceZazitku + kPosledni + "=-3\r\n\r\n"
            << kSekceZazitku + kPosledni + "=0\r\n" + kOblibene + "0=Let\r\n\r\n";
        // Section names match without regard to case, accented letters included: C1 8E are the
        // capitals of E1 9E. The heading keeps its spelling and no second section appears.
        QTest::newRow("sekce jinak velkymi pismeny")
            << 10
            << QByteArray("[sobl\xED"
                          "ben\xE9 Z\xC1\x8EITKY]\r\n") +
                   kPosledni + "=2\r\n\r\n"
            << QByteArray("[sobl\xED"
                          "ben\xE9 Z\xC1\x8EITKY]\r\n") +
                   kPosledni + "=3\r\n" + kOblibene + "3=Let\r\n\r\n";
    }
    void novyNazevJdeDoSlotuZaPoslednim()
    {
        QFETCH(int, velikost);
        QFETCH(QByteArray, predtim);
        TProgramovaSlozka program;
        const QString cesta = CestaNastaveni(program.Relace().slozkaProfilu);
        if (!predtim.isEmpty())
            TProgramovaSlozka::Zapis(cesta, predtim);

        TOblibene oblibene(cesta, Lunaret(), kOblibeneZazitky, velikost);
        QVERIFY(oblibene.Zapamatuj(QStringLiteral("Let")));
        QTEST(TProgramovaSlozka::Precti(cesta), "potom");
    }

    void desetNazvuObejdeKruhANabizejiSeVPoradiSlotu()
    {
        TProgramovaSlozka program;
        const QString cesta = CestaNastaveni(program.Relace().slozkaProfilu);
        const QString seznam = OblibenePolozky(QStringLiteral("Osoba"));
        // A new object for each name means the position can pass from one to the next through the
        // file alone. J1 to J9 fill slots 1 to 9 and J10 goes to slot 0, which is why it heads the
        // offer.
        for (int i = 1; i <= 10; ++i)
            QVERIFY(TOblibene(cesta, Lunaret(), seznam, 10).Zapamatuj(QStringLiteral("J%1").arg(i)));
        QCOMPARE(TOblibene(cesta, Lunaret(), seznam, 10).Nabidka(),
                 Jmena({"J10", "J1", "J2", "J3", "J4", "J5", "J6", "J7", "J8", "J9"}));

        // The eleventh name replaces the oldest one, in slot 1.
        TOblibene oblibene(cesta, Lunaret(), seznam, 10);
        QVERIFY(oblibene.Zapamatuj(QStringLiteral("J11")));
        QCOMPARE(oblibene.Nabidka(), Jmena({"J10", "J11", "J2", "J3", "J4", "J5", "J6", "J7", "J8", "J9"}));
        QCOMPARE(TOblibene(cesta, Lunaret(), seznam, 10).Nabidka(), oblibene.Nabidka());
        // A smaller ring offers only its first slots.
        QCOMPARE(TOblibene(cesta, Lunaret(), seznam, 3).Nabidka(), Jmena({"J10", "J11", "J2"}));
    }

    void prazdneSlotySeNenabizeji()
    {
        TProgramovaSlozka program;
        const QString cesta = CestaNastaveni(program.Relace().slozkaProfilu);
        // Slot 0 is present but empty and slots 1 and 3 are missing; both kinds are left out
        // without a gap.
        TProgramovaSlozka::Zapis(cesta, kSekceZazitku + kOblibene + "0=\r\n" + kOblibene + "2=Sen\r\n" +
                                            kOblibene + "4=Let\r\n" + kPosledni + "=4\r\n\r\n");
        QCOMPARE(TOblibene(cesta, Lunaret(), kOblibeneZazitky, 10).Nabidka(), Jmena({"Sen", "Let"}));
    }

    // With N = 0 the name is still stored in slot 0 and Zapamatuj reports true, but no slot is
    // offered. A ring of one slot then shows it.
    void sNulouSeUlozenyNazevNenabiziDokudSeNezvetsi()
    {
        TProgramovaSlozka program;
        const QString cesta = CestaNastaveni(program.Relace().slozkaProfilu);
        TOblibene nula(cesta, Lunaret(), kOblibeneZazitky, 0);
        QVERIFY(nula.Zapamatuj(QStringLiteral("Skrytý")));
        QVERIFY(nula.Nabidka().isEmpty());
        QVERIFY(TOblibene(cesta, Lunaret(), kOblibeneZazitky, 0).Nabidka().isEmpty());
        QCOMPARE(TOblibene(cesta, Lunaret(), kOblibeneZazitky, 1).Nabidka(), Jmena({"Skrytý"}));
    }

    void nabizenyNazevSeNeukladaVelikostPismenRozhoduje()
    {
        TProgramovaSlozka program;
        const QString cesta = CestaNastaveni(program.Relace().slozkaProfilu);
        const QString seznam = OblibenePolozky(QStringLiteral("Osoba"));
        const QByteArray sekce = "[SObl\xED"
                                 "ben\xE9 - Osoba]\r\n";
        // Eva sits in slot 7, outside a ring of 5, so she is not offered.
        const QByteArray predtim =
            sekce + kOblibene + "3=Osoba\r\n" + kOblibene + "7=Eva\r\n" + kPosledni + "=3\r\n\r\n";
        TProgramovaSlozka::Zapis(cesta, predtim);

        TOblibene oblibene(cesta, Lunaret(), seznam, 5);
        QCOMPARE(oblibene.Nabidka(), Jmena({"Osoba"}));
        QVERIFY(!oblibene.Zapamatuj(QStringLiteral("Osoba")));
        // A line break would split the stored line, so such a name is refused; like the repeated
        // one, it leaves the file untouched.
        QVERIFY(!oblibene.Zapamatuj(QStringLiteral("Ad\nam")));
        QCOMPARE(TProgramovaSlozka::Precti(cesta), predtim);

        QVERIFY(oblibene.Zapamatuj(QStringLiteral("osoba")));
        // osoba took slot 3 + 1 = 4, and 4 + 1 leaves the ring of 5, so Eva goes to slot 0 and is
        // stored a second time.
        QVERIFY(oblibene.Zapamatuj(QStringLiteral("Eva")));
        QCOMPARE(TProgramovaSlozka::Precti(cesta), sekce + kOblibene + "3=Osoba\r\n" + kOblibene +
                                                       "7=Eva\r\n" + kPosledni + "=0\r\n" + kOblibene +
                                                       "4=osoba\r\n" + kOblibene + "0=Eva\r\n\r\n");
    }

    void zbytekSouboruZustaneAZmenyMezitimSeNeztrati()
    {
        TProgramovaSlozka program;
        const QString cesta = CestaNastaveni(program.Relace().slozkaProfilu);
        const QByteArray profil = "[Profil]\r\nvychozi=Lunaret\r\nsifra=abcdef\r\n\r\n";
        const QByteArray osoby = "[SObl\xED"
                                 "ben\xE9 - Osoba]\r\n" +
                                 kOblibene + "1=Adam\r\n" + kPosledni + "=1\r\n\r\n";
        TProgramovaSlozka::Zapis(cesta, profil + osoby);

        // Created before the file changes below. Zapamatuj must work from the file as it stands
        // when it is called; writing back what was read here would lose the settings section.
        TOblibene oblibene(cesta, Lunaret(), kOblibeneZazitky, 10);
        // Written by another part of the program while the dialog was open.
        const QByteArray nastaveni = "[Nastaven\xED]\r\nObl\xED"
                                     "ben\xFD"
                                     "ch"
                                     "Polo\x9E"
                                     "ek=10\r\nPr\xF9hlednost=200\r\n\r\n";
        TProgramovaSlozka::Zapis(cesta, profil + osoby + nastaveni);

        QVERIFY(oblibene.Zapamatuj(QStringLiteral("Létání")));
        QCOMPARE(TProgramovaSlozka::Precti(cesta), profil + osoby + nastaveni + kSekceZazitku + kOblibene +
                                                       "1=L\xE9t\xE1n\xED\r\n" + kPosledni + "=1\r\n\r\n");
    }

    void typyNesdilejiOblibene()
    {
        TProgramovaSlozka program;
        const QString cesta = CestaNastaveni(program.Relace().slozkaProfilu);
        const QString seznam = OblibenePolozky(QStringLiteral("Osoba"));
        const TZarunTyp& bezny = TypPodleNazvu(QStringLiteral("Běžný deník"));

        // The same name in the same list goes to a B section for this type and to an S section for
        // Lunaret, each with its own last slot.
        QVERIFY(TOblibene(cesta, bezny, seznam, 10).Zapamatuj(QStringLiteral("Adam")));
        TOblibene sny(cesta, Lunaret(), seznam, 10);
        QVERIFY(sny.Nabidka().isEmpty());
        QVERIFY(sny.Zapamatuj(QStringLiteral("Adam")));
        QCOMPARE(TProgramovaSlozka::Precti(cesta), QByteArray("[BObl\xED"
                                                              "ben\xE9 - Osoba]\r\n") +
                                                       kOblibene + "1=Adam\r\n" + kPosledni +
                                                       "=1\r\n\r\n[SObl\xED"
                                                       "ben\xE9 - Osoba]\r\n" +
                                                       kOblibene + "1=Adam\r\n" + kPosledni + "=1\r\n\r\n");
    }

    // Has to supply the column skutecne, which the test fetches to choose the kind of lock.
    void nezapisovatelnySouborHlasiChybuANicNemeni_data() { PridejZpusobyZamku(); }
    void nezapisovatelnySouborHlasiChybuANicNemeni()
    {
        QFETCH(bool, skutecne);
        TProgramovaSlozka program;
        const QString cesta = CestaNastaveni(program.Relace().slozkaProfilu);
        const QByteArray predtim = kSekceZazitku + kOblibene + "1=Sen\r\n" + kPosledni + "=1\r\n\r\n";
        TProgramovaSlozka::Zapis(cesta, predtim);
        // The object is built and the file written before the lock, so the failure hits the save
        // alone. A failed save must leave the offer in memory as it was, not just the bytes on
        // disk.
        TOblibene oblibene(cesta, Lunaret(), kOblibeneZazitky, 10);
        TZamek zamek(skutecne, cesta);
        if (!zamek.Pripraven())
            QSKIP("needs root and chattr");
        QVERIFY_THROWS_EXCEPTION(VesnorChyba, oblibene.Zapamatuj(QStringLiteral("Let")));
        QCOMPARE(TProgramovaSlozka::Precti(cesta), predtim);
        QCOMPARE(oblibene.Nabidka(), Jmena({"Sen"}));
    }
};

QTEST_GUILESS_MAIN(TestOblibene)
#include "tst_oblibene.moc"
