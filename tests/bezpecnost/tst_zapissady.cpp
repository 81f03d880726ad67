/*
 * Checks that a group of files written by ZapisSadu, or by ImportujDny for whole days, ends up
 * either entirely old or entirely new. Failures are injected through the write hook, directly or
 * with TSelhaniZapisu, and crashes through SpustAZabij; the folder is then compared as a map of
 * relative path to bytes. After a crash or a failed taking back, DokonciSadu plays the part of the
 * next start and must run before the content is judged. The last test hands DokonciSadu bad
 * journals directly. Hooks are global to the write path, so they are removed before the folder is
 * settled or compared.
 */
#include "DenikJson.h"
#include "ProgramovaSlozka.h"
#include "SelhaniDisku.h"
#include "storage/DenniSoubor.h"
#include "storage/ZapisSady.h"
#include "Zabiti.h"

#include <QTest>

namespace {
using TObsah = std::map<QString, QByteArray>;

// A folder with three old files and one in a subfolder; the set replaces two, adds a third,
// removes the last and replaces the one in the subfolder.
struct TSlozkaSady
{
    QTemporaryDir docasna;
    // Must stay below docasna: members are initialised in the order of declaration, and this one
    // reads its path. The closing slash is needed because file names are appended directly.
    QString slozka = docasna.path() + QLatin1Char('/');

    TSlozkaSady()
    {
        TProgramovaSlozka::Zapis(slozka + "a.sdn", "stare A");
        TProgramovaSlozka::Zapis(slozka + "b.sdn", "stare B");
        TProgramovaSlozka::Zapis(slozka + "d.obr", "stary obrazek");
        TProgramovaSlozka::Zapis(slozka + "sub/e.sdn", "stare E");
    }
    std::vector<std::pair<QString, QByteArray>> Sada() const
    {
        return {{slozka + "a.sdn", "nove A"},
                {slozka + "b.sdn", "nove B"},
                {slozka + "c.sdn", "nove C"},
                {slozka + "sub/e.sdn", "nove E"}};
    }
    QStringList Smazat() const { return {slozka + "d.obr"}; }
    // Has to match what the constructor writes, byte for byte. Pred and Po both hold four files
    // (d.obr goes, c.sdn comes), so a file count alone cannot tell the two states apart.
    static TObsah Pred()
    {
        return {
            {"a.sdn", "stare A"}, {"b.sdn", "stare B"}, {"d.obr", "stary obrazek"}, {"sub/e.sdn", "stare E"}};
    }
    static TObsah Po()
    {
        return {{"a.sdn", "nove A"}, {"b.sdn", "nove B"}, {"c.sdn", "nove C"}, {"sub/e.sdn", "nove E"}};
    }
};

TZaznam Zaznam(const QString& nazev, const QString& obsah)
{
    TZaznam zaznam;
    zaznam.nazev = nazev;
    zaznam.obsah = {obsah};
    return zaznam;
}

// Two written days and an import that replaces both and adds a third.
struct TDenikImportu
{
    TProgramovaSlozka program{"Jana", "tajné"};
    std::vector<TDenImportu> dny;

    TDenikImportu()
    {
        UlozZaznam(program.Relace(), RozeberDatum(QStringLiteral("2020-01-01")), Zaznam("první", "staré"), 1);
        UlozZaznam(program.Relace(), RozeberDatum(QStringLiteral("2020-01-02")), Zaznam("druhý", "staré"), 1);
        // The third date has no stored file, so one import covers both replacing a day and
        // creating one.
        for (const char* datum : {"2020-01-01", "2020-01-02", "2020-01-03"})
            dny.push_back({RozeberDatum(QString::fromLatin1(datum)), {Zaznam("nový", "nové")}});
    }
    QString Slozka() const { return program.Relace().CestaDeniku(); }
};
} // namespace

class TestZapisSady : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void celaSadaSeZapise()
    {
        TSlozkaSady s;
        ZapisSadu(s.slozka, s.Sada(), s.Smazat());
        QCOMPARE(ObsahSlozky(s.slozka), TSlozkaSady::Po());
        // Zadna shows that a successful write leaves no journal behind for the next run to act on.
        QCOMPARE(DokonciSadu(s.slozka), TDokonceniSady::Zadna);
    }

    // Whatever step fails, every old file is as it was and nothing new is left.
    void selhaniNicNezmeni_data()
    {
        QTest::addColumn<QList<TKrokZapisu>>("kroky");
        QTest::addColumn<QString>("soubor"); // the step's target, relative to the folder
        QTest::addColumn<int>("chyba");
        QTest::addColumn<int>("od");
        // The temporary name comes from the same function the write path uses, with a dummy folder
        // whose path is dropped, so the row stays right if the naming changes. The journal row
        // below does the same.
        const QString novyC = QFileInfo(CestaDocasneho("/x/c.sdn", "sada-novy")).fileName();
        QTest::newRow("vytvoreni posledniho") << QList{TKrokZapisu::Vytvoreni} << novyC << EACCES << 1;
        QTest::newRow("plny disk") << QList{TKrokZapisu::Zapis} << novyC << ENOSPC << 1;
        QTest::newRow("synchronizace souboru") << QList{TKrokZapisu::Synchronizace} << novyC << EIO << 1;
        // An empty name stands for the folder itself; the test turns it into the path of the
        // temporary folder, without the closing slash.
        QTest::newRow("synchronizace slozky")
            << QList{TKrokZapisu::SynchronizaceSlozky} << QString() << EIO << 1;
        QTest::newRow("denik sady") << QList{TKrokZapisu::Vytvoreni}
                                    << QFileInfo(CestaDenikuSady("/x")).fileName() << EACCES << 1;
        QTest::newRow("nahrazeni druheho") << QList{TKrokZapisu::Prejmenovani} << "b.sdn" << EPERM << 1;
        // Unlike b.sdn, c.sdn has no old version: after this failure it must be absent, while
        // a.sdn and b.sdn must read as stare A and stare B.
        QTest::newRow("nahrazeni posledniho") << QList{TKrokZapisu::Prejmenovani} << "c.sdn" << EPERM << 1;
        QTest::newRow("nahrazeni v podslozce")
            << QList{TKrokZapisu::Prejmenovani} << "sub/e.sdn" << EPERM << 1;
        QTest::newRow("smazani") << QList{TKrokZapisu::Smazani} << "d.obr" << EPERM << 1;
    }
    void selhaniNicNezmeni()
    {
        QFETCH(QList<TKrokZapisu>, kroky);
        QFETCH(QString, soubor);
        QFETCH(int, chyba);
        QFETCH(int, od);
        TSlozkaSady s;
        std::optional<TSelhaniZapisu> selhani;
        // A row must carry exactly one step, because the injected failure is set up only then and
        // selhani is dereferenced below. The list type is spelled out since emplace cannot deduce
        // it from bare braces.
        if (kroky.size() == 1)
            selhani.emplace(std::initializer_list<TKrokZapisu>{kroky[0]},
                            soubor.isEmpty() ? s.docasna.path() : s.slozka + soubor, chyba, od);
        try {
            ZapisSadu(s.slozka, s.Sada(), s.Smazat());
            QFAIL("zápis měl selhat");
        } catch (const VesnorChyba& e) {
            QCOMPARE(e.druh(), TDruhChyby::Zapis);
        }
        // Shows that the chosen step was really reached, so an exception with some other cause
        // does not pass for the injected one.
        QVERIFY(selhani->Selhalo() > 0);
        selhani.reset();
        // Compared without BezZbytku, unlike after a crash: a failure the program lives through
        // must clean up after itself at once, so a leftover file counts as a difference.
        QCOMPARE(ObsahSlozky(s.slozka), TSlozkaSady::Pred());
    }

    // The journal's write fails only after its rename (the folder cannot be flushed) and the
    // journal then cannot be removed: it must not lead the next run to remove files of a set
    // whose new files are gone.
    void denikPoNezdaremZapisu()
    {
        TSlozkaSady s;
        const QString denik = QDir::cleanPath(CestaDenikuSady(s.slozka));
        bool prejmenovan = false;
        // The journal's rename is let through and only noted; from then on every folder flush
        // gives EIO, including those made while taking the set back. Removing the journal is
        // refused throughout. Both paths go through cleanPath, as a doubled slash would otherwise
        // make the comparison miss.
        NastavHakZapisu([&](TKrokZapisu krok, const QString& cesta) {
            if (krok == TKrokZapisu::Prejmenovani && QDir::cleanPath(cesta) == denik)
                prejmenovan = true;
            else if (krok == TKrokZapisu::SynchronizaceSlozky && prejmenovan)
                return EIO;
            if (krok == TKrokZapisu::Smazani && QDir::cleanPath(cesta) == denik)
                return EACCES;
            return 0;
        });
        QVERIFY_THROWS_EXCEPTION(VesnorChyba, ZapisSadu(s.slozka, s.Sada(), s.Smazat()));
        NastavHakZapisu({});
        QVERIFY(prejmenovan);
        QVERIFY(DokonciSadu(s.slozka) != TDokonceniSady::Selhala);
        const TObsah obsah = BezZbytku(ObsahSlozky(s.slozka));
        // Either whole state will do, since the journal may or may not have counted as written; a
        // mixture, such as a new a.sdn beside an old b.sdn, fails.
        QVERIFY2(obsah == TSlozkaSady::Pred() || obsah == TSlozkaSady::Po(),
                 qPrintable(QString::number(obsah.size())));
    }

    // A crash at any step: the next run finds either every old file or every new one.
    void zabitiKdykoli()
    {
        int zabito = 0;
        bool videnoStare = false;
        bool videnoNove = false;
        // Raises the kill point by one per round on a fresh folder, until the write finishes
        // before reaching it. If the first complete run comes at krok 12, zabito is 11. The limit
        // of 200 stops a write that would never complete.
        for (int krok = 1;; ++krok) {
            TSlozkaSady s;
            const TKonecDitete konec = SpustAZabij(krok, [&] { ZapisSadu(s.slozka, s.Sada(), s.Smazat()); });
            QVERIFY2(konec == TKonecDitete::Zabito || konec == TKonecDitete::Dokonceno,
                     qPrintable(QStringLiteral("krok %1").arg(krok)));
            const TDokonceniSady dokonceni = DokonciSadu(s.slozka);
            QVERIFY(dokonceni != TDokonceniSady::Selhala);
            const TObsah obsah = BezZbytku(ObsahSlozky(s.slozka));
            const bool stare = obsah == TSlozkaSady::Pred();
            const bool nove = obsah == TSlozkaSady::Po();
            QVERIFY2(stare || nove,
                     qPrintable(QStringLiteral("krok %1: %2 souborů").arg(krok).arg(obsah.size())));
            // Noted before the loop can end, so the completed round counts as well.
            videnoStare = videnoStare || stare;
            videnoNove = videnoNove || nove;
            if (konec == TKonecDitete::Dokonceno)
                break;
            ++zabito;
            QVERIFY(krok < 200);
        }
        qInfo("Zabito v %d krocích zápisu sady.", zabito);
        // Guards against an empty pass: with hardly any kill points, or none that led back to the
        // old files, the loop would have proved little.
        QVERIFY(zabito > 5);
        QVERIFY(videnoStare && videnoNove);
    }

    // An import of several days fails as a whole: before, the days in front of the failure stayed
    // replaced.
    void importVsechnoNeboNic_data()
    {
        QTest::addColumn<QString>("den");
        QTest::addColumn<int>("chyba");
        // The first row refuses to replace a stored day, the second to put a new one in place;
        // both are renames, as a new day also arrives under its final name that way.
        QTest::newRow("druhy den nelze nahradit") << "2020-01-02.sdn" << EPERM;
        QTest::newRow("treti den nelze vytvorit") << "2020-01-03.sdn" << EACCES;
    }
    void importVsechnoNeboNic()
    {
        QFETCH(QString, den);
        QFETCH(int, chyba);
        TDenikImportu d;
        const TObsah pred = ObsahSlozky(d.Slozka());
        {
            TSelhaniZapisu selhani({TKrokZapisu::Prejmenovani}, d.Slozka() + den, chyba);
            QVERIFY_THROWS_EXCEPTION(VesnorChyba, ImportujDny(d.program.Relace(), d.dny));
            QVERIFY(selhani.Selhalo() > 0);
        }
        QCOMPARE(ObsahSlozky(d.Slozka()), pred);
    }

    // A day that cannot be replaced, and the day before it cannot be put back either: the message
    // does not claim the diary unchanged, and the next run settles the set.
    void importNelzeVratit()
    {
        TDenikImportu d;
        const TObsah pred = ObsahSlozky(d.Slozka());
        const QString prvni = QDir::cleanPath(d.Slozka() + QStringLiteral("2020-01-01.sdn"));
        const QString druhy = QDir::cleanPath(d.Slozka() + QStringLiteral("2020-01-02.sdn"));
        int prejmenovaniPrvniho = 0;
        NastavHakZapisu([&](TKrokZapisu krok, const QString& cesta) {
            if (krok != TKrokZapisu::Prejmenovani)
                return 0;
            const QString cil = QDir::cleanPath(cesta);
            // The counter moves only for the first day. Its first rename, the replacement, gives 1
            // > 1 and passes; the second day is then refused; the first day's second rename, the
            // putting back, gives 2 > 1 and fails too.
            if (cil == druhy || (cil == prvni && ++prejmenovaniPrvniho > 1))
                return EPERM;
            return 0;
        });
        QString zprava;
        try {
            ImportujDny(d.program.Relace(), d.dny);
        } catch (const VesnorChyba& chyba) {
            zprava = chyba.text();
        }
        NastavHakZapisu({});
        // Exactly one replacement and one attempt to put it back; any other count would mean the
        // test did not reach the state it is about.
        QCOMPARE(prejmenovaniPrvniho, 2);
        QVERIFY2(zprava.contains(QStringLiteral("příští spuštění")) &&
                     !zprava.contains(QStringLiteral("beze změny")),
                 qPrintable(zprava));
        QVERIFY(DokonciSadu(d.Slozka()) != TDokonceniSady::Selhala);
        QCOMPARE(BezZbytku(ObsahSlozky(d.Slozka())), pred);

        // Put back as it should be, the message says so.
        {
            // Needs the diary settled to its old state above. Only the second day is refused now,
            // so the first can be put back. Should nothing be thrown, zprava would still hold the
            // earlier message and the check below would fail.
            TSelhaniZapisu selhani({TKrokZapisu::Prejmenovani}, druhy, EPERM);
            try {
                ImportujDny(d.program.Relace(), d.dny);
            } catch (const VesnorChyba& chyba) {
                zprava = chyba.text();
            }
        }
        QVERIFY2(zprava.endsWith(QStringLiteral("Deník zůstal beze změny.")), qPrintable(zprava));
    }

    void zabitiImportu()
    {
        int zabito = 0;
        for (int krok = 1;; ++krok) {
            TDenikImportu d;
            // Taken anew in each round, from the diary that this round writes and imports into.
            const TObsah pred = ObsahSlozky(d.Slozka());
            const TKonecDitete konec = SpustAZabij(krok, [&] { ImportujDny(d.program.Relace(), d.dny); });
            QVERIFY(konec == TKonecDitete::Zabito || konec == TKonecDitete::Dokonceno);
            QVERIFY(DokonciSadu(d.Slozka()) != TDokonceniSady::Selhala);
            const TObsah obsah = BezZbytku(ObsahSlozky(d.Slozka()));
            // Whatever differs from the old diary must be the complete import. With only the first
            // day replaced there would be two files, not three; with a third day added beside an
            // old one, the comparison of experiences would fail.
            if (obsah != pred) {
                // Every day holds the import, read with the profile's one password.
                QCOMPARE(obsah.size(), size_t(3));
                for (const TDenImportu& den : d.dny) {
                    const TDen precteny = NactiCelyDen(d.program.Relace(), den.datum);
                    QCOMPARE(precteny.zaznamy.size(), size_t(1));
                    QCOMPARE(precteny.zaznamy[0], den.zaznamy[0]);
                }
            }
            if (konec == TKonecDitete::Dokonceno)
                break;
            ++zabito;
            QVERIFY(krok < 200);
        }
        qInfo("Zabito v %d krocích importu.", zabito);
        QVERIFY(zabito > 5);
    }

    // A damaged journal never reaches outside its folder and changes nothing.
    void poskozenyDenikNicNezmeni_data()
    {
        QTest::addColumn<QByteArray>("denik");
        // From the folder denik, this path leads to the file venku one level up, which exists, so
        // following it would show in the comparison.
        QTest::newRow("cesta ven") << QByteArray("[Sada]\r\nStav=zpet\r\n[Soubory]\r\n1=0 ../venku\r\n");
        QTest::newRow("podslozka, ktera neni")
            << QByteArray("[Sada]\r\nStav=zpet\r\n[Soubory]\r\n1=0 y/a.sdn\r\n");
        QTest::newRow("podslozka pres odkaz ven")
            << QByteArray("[Sada]\r\nStav=zpet\r\n[Soubory]\r\n1=0 ven/venku\r\n");
        // Starts in a real subfolder, so checking only the first part is not enough: sub/.. is
        // back in denik, and the next .. leaves it.
        QTest::newRow("cesta ven pres podslozku")
            << QByteArray("[Sada]\r\nStav=zpet\r\n[Soubory]\r\n1=0 sub/../../venku\r\n");
        // Here the path is valid and names an existing file; only the state is unknown, and that
        // alone must be enough to refuse.
        QTest::newRow("neznamy stav") << QByteArray("[Sada]\r\nStav=jinak\r\n[Soubory]\r\n1=0 a.sdn\r\n");
    }
    void poskozenyDenikNicNezmeni()
    {
        QFETCH(QByteArray, denik);
        QTemporaryDir koren;
        const QString slozka = koren.filePath("denik/");
        TProgramovaSlozka::Zapis(slozka + "a.sdn", "A");
        TProgramovaSlozka::Zapis(koren.filePath("venku"), "venku");
        TProgramovaSlozka::Zapis(slozka + "sub/b.sdn", "B");
        // A link to a folder outside: a journal must not reach through it.
        QVERIFY(QFile::link(koren.path(), slozka + "ven"));
        TProgramovaSlozka::Zapis(CestaDenikuSady(slozka), denik);
        // Covers the root, not just denik, so a change to venku is seen. It is taken after the
        // journal is written, so the refused journal itself must stay as it was too.
        const TObsah pred = ObsahSlozky(koren.path());
        QCOMPARE(DokonciSadu(slozka), TDokonceniSady::Selhala);
        QCOMPARE(ObsahSlozky(koren.path()), pred);
    }
};

QTEST_GUILESS_MAIN(TestZapisSady)
#include "tst_zapissady.moc"
