#include "CiziFixtury.h"
#include "import/CiziDeniky.h"
#include "import/PrevodImportu.h"
#include "import/ZapisImportu.h"
#include "ProgramovaSlozka.h"
#include "storage/DenniSoubor.h"
#include "storage/ObrazekSoubor.h"
#include "storage/Relace.h"
#include "storage/VesnorChyba.h"
#include "storage/ZapisSady.h"
#include "storage/ZapisSouboru.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <functional>

Q_DECLARE_METATYPE(TCiziFormat)

namespace {

using TZapisFixtury = std::function<QString(const QString& slozka)>; // gives the path to import

TCiziZapis Zapis(const QString& den, const QString& text, const QStringList& stitky = {},
                 const QString& nazev = {})
{
    return {QDate::fromString(den, Qt::ISODate), text, stitky, nazev};
}

} // namespace

class TestCiziDeniky : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each format's fixture read, made into days and written into a fresh diary with a password:
    // the program's reader gives back the expected experiences, and the files are byte for byte
    // those that the program's own save writes for them.
    void importDoNovehoDeniku_data()
    {
        QTest::addColumn<TCiziFormat>("format");
        QTest::addColumn<TZapisFixtury>("fixtura");
        QTest::addColumn<int>("vynechano");
        QTest::newRow("RedNotebook") << TCiziFormat::RedNotebook << TZapisFixtury([](const QString& slozka) {
            cizi::ZapisRedNotebook(slozka + "/data");
            return slozka + "/data/2010-06.txt"; // a month file stands for its folder
        }) << 1;
        QTest::newRow("Almanah") << TCiziFormat::Almanah << TZapisFixtury([](const QString& slozka) {
            cizi::ZapisAlmanah(slozka + "/diary.db");
            return slozka + "/diary.db";
        }) << 1;
        QTest::newRow("Lifeograph") << TCiziFormat::Lifeograph << TZapisFixtury([](const QString& slozka) {
            cizi::ZapisSoubor(slozka + "/muj.diary", cizi::Lifeograph());
            return slozka + "/muj.diary";
        }) << 1;
    }
    void importDoNovehoDeniku()
    {
        QFETCH(TCiziFormat, format);
        QFETCH(TZapisFixtury, fixtura);
        QFETCH(int, vynechano);
        const std::map<TCiziFormat, cizi::TOcekavane> ocekavane = {
            {TCiziFormat::RedNotebook, cizi::OcekavanyRedNotebook()},
            {TCiziFormat::Almanah, cizi::OcekavanyAlmanah()},
            {TCiziFormat::Lifeograph, cizi::OcekavanyLifeograph()},
        };
        QTemporaryDir zdroj;
        const QString cesta = fixtura(zdroj.path());
        QCOMPARE(PoznejFormat(cesta), format);

        const TCtenyDenik cteny = CtiCiziDenik(format, cesta);
        QCOMPARE(cteny.vynechano.size(), vynechano);
        const TPlanImportu plan = PripravImport(cteny, true);
        TProgramovaSlozka program(QStringLiteral("Jana"), QStringLiteral("tajné"));
        ImportujDny(program.Relace(), plan.dny);

        const cizi::TOcekavane& cekane = ocekavane.at(format);
        QStringList dny;
        for (const auto& [kmen, zaznamy] : cekane)
            dny.append(kmen);
        QCOMPARE(SeznamDnu(program.Relace()), dny);

        TProgramovaSlozka vzor(QStringLiteral("Jana"), QStringLiteral("tajné"));
        for (const auto& [kmen, zaznamy] : cekane) {
            const TDen den = NactiCelyDen(program.Relace(), RozeberDatum(kmen));
            QCOMPARE(den.zaznamy, zaznamy);
            QCOMPARE(den.pocet, int(zaznamy.size()));
            for (size_t n = 0; n < zaznamy.size(); ++n)
                UlozZaznam(vzor.Relace(), RozeberDatum(kmen), zaznamy[n], int(n + 1));
            QCOMPARE(TProgramovaSlozka::Precti(CestaDne(program.Relace(), den.datum)),
                     TProgramovaSlozka::Precti(CestaDne(vzor.Relace(), den.datum)));
        }
    }

    // Characters Windows-1250 lacks are named with their day and experience, and the plan must
    // not be written; with the option they become "?".
    void znakyMimoWindows1250()
    {
        const TCtenyDenik cteny = RozeberLifeograph(cizi::Lifeograph());
        const TPlanImportu plan = PripravImport(cteny, false);
        const std::vector<TNeplatnyZnak> cekane = {
            {"2014-07-20", "Večer", QString::fromUtf8("\xF0\x9F\x98\x80")}};
        QCOMPARE(plan.neplatne, cekane);
        QCOMPARE(
            PopisNeplatnych(plan.neplatne),
            QStringList{QString::fromUtf8("Den 2014-07-20, zážitek „Večer“: „\xF0\x9F\x98\x80“ (U+1F600)")});

        // In the name too, each character once, in order, whatever its count.
        const TPlanImportu vNazvu = PripravImport(
            {{Zapis("2020-01-01", QString::fromUtf8("Mráz ☃ venku ☃\nα a ω"), {QString::fromUtf8("zima ☃")})},
             {}},
            false);
        QCOMPARE(PopisNeplatnych(vNazvu.neplatne),
                 QStringList{QString::fromUtf8(
                     "Den 2020-01-01, zážitek „Mráz ☃ venku ☃“: „☃“ (U+2603), „α“ (U+03B1), „ω“ (U+03C9)")});

        const TPlanImportu nahrazeny = PripravImport(
            {{Zapis("2020-01-01", QString::fromUtf8("Mráz ☃ venku ☃\nα a ω"), {QString::fromUtf8("zima ☃")})},
             {}},
            true);
        QVERIFY(nahrazeny.neplatne.empty());
        QCOMPARE(nahrazeny.dny.at(0).zaznamy.at(0),
                 cizi::Zaznam("Mráz ? venku ?", {"Mráz ? venku ?", "? a ?"}, {"zima ?"}));
        // An accent typed as a combining mark is no foreign character: it is composed first.
        const TPlanImportu slozeny =
            PripravImport({{Zapis("2020-01-02", QString::fromUtf8("Zelene\xCC\x8C"))}, {}}, false);
        QVERIFY(slozeny.neplatne.empty());
        QCOMPARE(slozeny.dny.at(0).zaznamy.at(0).nazev, QStringLiteral("Zeleně"));
    }

    // Names: the title or first line, cut at a word within the limit, the date where there is
    // none, never the day header's name, unique within the day; empty entries are left out, and
    // a text too long for one stored value goes on in further experiences.
    void nazvyACasti()
    {
        const QString dlouhy =
            QStringLiteral("Dnes ráno jsem se vzbudil velmi brzy a venku ještě byla tma jako v pytli");
        const QString obrovsky(40000, QLatin1Char('x'));
        const TCtenyDenik cteny{{
                                    Zapis("2021-04-01", dlouhy + "\ndruhý"),
                                    Zapis("2021-04-01", "\n\n  \nDruhý zápis\n\n"),
                                    Zapis("2021-04-01", "Druhý zápis"),
                                    Zapis("2021-04-02", "", {"jen", "štítky", "Jen"}),
                                    Zapis("2021-04-03", "den\nmalými"),
                                    Zapis("2021-04-04", "  \n"),
                                    Zapis("2021-04-05", "text", {}, "Vlastní titulek"),
                                    Zapis("2021-03-31", obrovsky + "\nkonec"),
                                },
                                {"ze zdroje"}};
        const TPlanImportu plan = PripravImport(cteny, false);
        QCOMPARE(plan.vynechano, (QStringList{"ze zdroje", "Den 2021-04-04: prázdný zápis."}));
        QCOMPARE(plan.dny.size(), size_t(5));

        // Sorted by date, the long one first.
        const TDenImportu& velky = plan.dny[0];
        QCOMPARE(velky.datum.kmen, QStringLiteral("2021-03-31"));
        QStringList nazvy;
        QString spojeny;
        for (const TZaznam& zaznam : velky.zaznamy) {
            nazvy.append(zaznam.nazev);
            spojeny += zaznam.obsah.join(QLatin1Char('\n')) + QLatin1Char('\n');
        }
        QCOMPARE(nazvy.size(), 3);
        QCOMPARE(nazvy[1], QStringLiteral("xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx… (2. část)"));
        for (const QString& nazev : nazvy)
            QVERIFY2(nazev.size() <= kNejdelsiNazevImportu, qPrintable(nazev));
        spojeny.remove(QLatin1Char('\n'));
        QCOMPARE(spojeny, obrovsky + "konec"); // nothing lost in the parts

        const std::vector<TZaznam>& prvni = plan.dny[1].zaznamy;
        QCOMPARE(prvni.size(), size_t(3));
        QCOMPARE(prvni[0].nazev, QStringLiteral("Dnes ráno jsem se vzbudil velmi brzy a venku ještě byla…"));
        QCOMPARE(prvni[0].obsah, (QStringList{dlouhy, "druhý"}));
        QCOMPARE(prvni[1].nazev, QStringLiteral("Druhý zápis"));
        QCOMPARE(prvni[1].obsah, QStringList{"Druhý zápis"});
        QCOMPARE(prvni[2].nazev, QStringLiteral("Druhý zápis (2)"));
        QCOMPARE(plan.dny[2].zaznamy.at(0), cizi::Zaznam("Zápis 02.04.2021", {}, {"jen", "štítky"}));
        QCOMPARE(plan.dny[3].zaznamy.at(0).nazev, QStringLiteral("Zápis 03.04.2021"));
        QCOMPARE(plan.dny[4].zaznamy.at(0), cizi::Zaznam("Vlastní titulek", {"text"}));

        // The whole plan is one the storage accepts and reads back as given.
        TProgramovaSlozka program;
        ImportujDny(program.Relace(), plan.dny);
        for (const TDenImportu& den : plan.dny)
            QCOMPARE(NactiCelyDen(program.Relace(), den.datum).zaznamy, den.zaznamy);
    }

    // RedNotebook's tags written in the text: a word that starts with "#", as written, each once.
    void stitkyVTextuRedNotebooku_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("stitky");
        QTest::newRow("slova") << "Dnes #sen a\n#Noc, pak (#les)." << QStringList{"sen", "Noc", "les"};
        QTest::newRow("jednou, jak psáno") << "#Les #les #LES" << QStringList{"Les"};
        QTest::newRow("diakritika, spojovník, podtržítko")
            << "#čarodějnice-les- #pod_kopcem" << QStringList{"čarodějnice-les", "pod_kopcem"};
        QTest::newRow("v odkazu ne")
            << "http://x.cz/#kotva [web \"\"https://a.cz/b#c\"\"] www.d.cz/#e mailto:f@g.cz#h"
            << QStringList{};
        QTest::newRow("uvnitř slova a čísla ne") << "a#b ##c #1 #2019 # #3d" << QStringList{"3d"};
    }
    void stitkyVTextuRedNotebooku()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, stitky);
        QCOMPARE(StitkyZTextuRedNotebook(text), stitky);

        // Beside the day's categories, a tag that is both once, in the category's spelling.
        const TCtenyDenik mesic = RozeberMesicRedNotebook(
            "4:\n  text: 'Na #Řeka a #Ráno'\n  Tags: {řeka: null}\n", 2011, 3, QStringLiteral("2011-03.txt"));
        QCOMPARE(PripravImport(mesic, false).dny.at(0).zaznamy.at(0).klicove, (QStringList{"řeka", "Ráno"}));
    }

    // Names of one day are unique by the editor's rule, which takes "Straße" for "STRASSE".
    void nazvyPodlePravidlaEditoru()
    {
        const TPlanImportu plan =
            PripravImport({{Zapis("2021-05-01", "Straße"), Zapis("2021-05-01", "STRASSE")}, {}}, false);
        QCOMPARE(plan.dny.at(0).zaznamy.at(1).nazev, QStringLiteral("STRASSE (2)"));
    }

    // Replacing a day removes the picture files that only its old experiences named, in the
    // write of the new days; a file a new day names again, another day's and one no experience
    // names stay. A write that fails keeps every file.
    void obrazkyNahrazenehoDne()
    {
        for (const bool selze : {false, true}) {
            TProgramovaSlozka program(QStringLiteral("Jana"), QStringLiteral("heslo"));
            const TRelace& relace = program.Relace();
            const TDatumDne den = RozeberDatum(QStringLiteral("2014-07-20"));
            const TDatumDne jiny = RozeberDatum(QStringLiteral("2014-07-21"));
            TZaznam les = cizi::Zaznam("Les", {"starý"});
            les.obrazky = {"Strom", "Mapa"};
            TZaznam pole = cizi::Zaznam("Pole", {});
            pole.obrazky = {"Strom"};
            UlozZaznam(relace, den, les, 1);
            UlozZaznam(relace, den, pole, 2);
            UlozZaznam(relace, jiny, les, 1);
            const QString stromLesa = CestaObrazku(relace, den, "Les", "Strom");
            const QString stromPole = CestaObrazku(relace, den, "Pole", "Strom");
            const QString mapa = CestaObrazku(relace, den, "Les", "Mapa");
            const QString jinyDen = CestaObrazku(relace, jiny, "Les", "Strom");
            const QString nikoho = CestaObrazku(relace, den, "Les", "Nikde");
            for (const QString& cesta : {stromLesa, stromPole, mapa, jinyDen, nikoho})
                TProgramovaSlozka::Zapis(cesta, "BDOC");

            TDenImportu novy{den, {cizi::Zaznam("Les", {"nový"})}};
            novy.zaznamy[0].obrazky = {"Mapa"};
            const std::vector<TDenImportu> dny{novy};
            QCOMPARE(ObrazkyNahrazenychDnu(relace, dny), (QStringList{stromLesa, stromPole}));

            const auto pred = TProgramovaSlozka::Soubory(relace.CestaDeniku());
            if (selze) {
                NastavHakZapisu(
                    [](TKrokZapisu krok, const QString&) { return krok == TKrokZapisu::Zapis ? ENOSPC : 0; });
                QVERIFY_THROWS_EXCEPTION(VesnorChyba, ImportujDny(relace, dny));
                NastavHakZapisu({});
                QCOMPARE(TProgramovaSlozka::Soubory(relace.CestaDeniku()), pred);
                continue;
            }
            ImportujDny(relace, dny);
            QCOMPARE(NactiCelyDen(relace, den).zaznamy, novy.zaznamy);
            QVERIFY(!QFileInfo::exists(stromLesa));
            QVERIFY(!QFileInfo::exists(stromPole));
            for (const QString& cesta : {mapa, jinyDen, nikoho})
                QVERIFY2(QFileInfo::exists(cesta), qPrintable(cesta));
        }
    }

    // Entries one after another without element lines between them are still entries of
    // their own; a date line of an entry without a date ends the entry before it too.
    void lifeographZapisyZaSebou()
    {
        const QByteArray obsah =
            "LIFEOGRAPHDB\nV 56\nE no\n\nE " + QByteArray::number(cizi::DatumLifeographu(2009, 1, 2, 1)) +
            "\nP A\nP a\nE " + QByteArray::number(cizi::DatumLifeographu(2009, 1, 3, 1)) +
            "\r\nP B\r\nE 2147483648\nP téma\nE " +
            QByteArray::number(cizi::DatumLifeographu(2009, 2, 30, 1)) + "\nP 30. února\n";
        const TCtenyDenik cteny = RozeberLifeograph(obsah);
        const std::vector<TCiziZapis> cekane = {Zapis("2009-01-02", "A\na", {}, "A"),
                                                Zapis("2009-01-03", "B", {}, "B")};
        QCOMPARE(cteny.zapisy, cekane);
        QCOMPARE(cteny.vynechano.size(), 2);
    }

    // Damaged, encrypted or unknown sources are refused with a message saying why.
    void vadneZdroje_data()
    {
        QTest::addColumn<TCiziFormat>("format");
        QTest::addColumn<QString>("soubor");
        QTest::addColumn<QByteArray>("obsah");
        QTest::addColumn<QString>("zprava");
        QTest::newRow("Lifeograph šifrovaný")
            << TCiziFormat::Lifeograph << "a.diary" << cizi::Lifeograph("110", "yes") << "zašifrovaný";
        QTest::newRow("Lifeograph novější verze")
            << TCiziFormat::Lifeograph << "a.diary" << cizi::Lifeograph("3000")
            << "Verzi souboru Lifeograph 3000";
        QTest::newRow("Lifeograph bez verze")
            << TCiziFormat::Lifeograph << "a.diary" << QByteArray("LIFEOGRAPHDB\nE no\n\nID1\n")
            << "nemá v hlavičce verzi";
        QTest::newRow("Lifeograph jiný soubor") << TCiziFormat::Lifeograph << "a.diary"
                                                << QByteArray("LIFEOGRAPH\nV 110\n") << "chybí úvodní řádek";
        QTest::newRow("RedNotebook vadný YAML")
            << TCiziFormat::RedNotebook << "data/2010-01.txt" << QByteArray("1: {text: 'neuzavřený\n")
            << "2010-01.txt“ není platný YAML";
        QTest::newRow("RedNotebook seznam místo mapy") << TCiziFormat::RedNotebook << "data/2010-01.txt"
                                                       << QByteArray("- 1\n- 2\n") << "nemá tvar měsíce";
        QTest::newRow("RedNotebook bez měsíců") << TCiziFormat::RedNotebook << "data/poznamky.txt"
                                                << QByteArray("1: {}\n") << "není žádný měsíční soubor";
        QTest::newRow("Almanah šifrovaný")
            << TCiziFormat::Almanah << "diary.db" << QByteArray("\x85\x02\x0c\x03gpg")
            << "není nešifrovaná databáze";
        QTest::newRow("Almanah poškozený text") << TCiziFormat::Almanah << "diary.db" << QByteArray()
                                                << "Den 2012-01-02: Formátovaný text zápisu";
        QTest::newRow("Almanah bez zápisů")
            << TCiziFormat::Almanah << "diary.db" << QByteArray("-") << "chybí tabulka entries";
    }
    void vadneZdroje()
    {
        QFETCH(TCiziFormat, format);
        QFETCH(QString, soubor);
        QFETCH(QByteArray, obsah);
        QFETCH(QString, zprava);
        QTemporaryDir zdroj;
        const QString cesta = zdroj.filePath(soubor);
        if (format == TCiziFormat::Almanah && !obsah.startsWith('\x85')) {
            // A real database: without the entries table, or with content cut short.
            const QString spojeni = QStringLiteral("vadny");
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), spojeni);
                db.setDatabaseName(cesta);
                QVERIFY(db.open());
                QSqlQuery dotaz(db);
                if (obsah == "-") {
                    QVERIFY(dotaz.exec("CREATE TABLE jine (a INTEGER)"));
                } else {
                    QVERIFY(dotaz.exec(
                        "CREATE TABLE entries (year INTEGER, month INTEGER, day INTEGER, content)"));
                    QVERIFY(dotaz.prepare("INSERT INTO entries VALUES (2012, 1, 2, ?)"));
                    dotaz.addBindValue(cizi::SerializovanyText("<text_view_markup><text>a</text>").left(40));
                    QVERIFY(dotaz.exec());
                }
            }
            QSqlDatabase::removeDatabase(spojeni);
        } else {
            cizi::ZapisSoubor(cesta, obsah);
        }
        try {
            CtiCiziDenik(format, cesta);
            QFAIL("vadný zdroj přijat");
        } catch (const VesnorChyba& chyba) {
            QVERIFY2(chyba.text().contains(zprava), qPrintable(chyba.text()));
        }
    }

    // A write that fails at any step of the import, over days of which one exists, reports the
    // failure and leaves the diary as it was, or writes every day.
    void selhaniKazdehoKroku()
    {
        const TPlanImportu plan = PripravImport(RozeberLifeograph(cizi::Lifeograph()), true);
        TCtenyDenik dalsi{{Zapis("2014-07-21", "druhý den"), Zapis("2014-07-22", "třetí den")}, {}};
        TPlanImportu tri = PripravImport(dalsi, false);
        tri.dny.insert(tri.dny.begin(), plan.dny.front());

        int kroku = 0;
        for (int selhava = 1;; ++selhava) {
            TProgramovaSlozka program(QStringLiteral("Jana"), QStringLiteral("heslo"));
            UlozZaznam(program.Relace(), RozeberDatum(QStringLiteral("2014-07-21")),
                       cizi::Zaznam("starý", {"x"}), 1);
            const auto pred = TProgramovaSlozka::Soubory(program.Relace().CestaDeniku());
            int krok = 0;
            bool selhalo = false;
            NastavHakZapisu([&](TKrokZapisu, const QString&) {
                if (++krok != selhava)
                    return 0;
                selhalo = true;
                return ENOSPC;
            });
            bool uspech = true;
            try {
                ImportujDny(program.Relace(), tri.dny);
            } catch (const VesnorChyba&) {
                uspech = false;
            }
            NastavHakZapisu({});
            if (!selhalo) {
                QVERIFY(uspech);
                break;
            }
            ++kroku;
            QCOMPARE(DokonciSadu(program.Relace().CestaDeniku()) == TDokonceniSady::Selhala, false);
            const auto po = TProgramovaSlozka::Soubory(program.Relace().CestaDeniku());
            if (!uspech) {
                QVERIFY2(po == pred, qPrintable(QStringLiteral("krok %1: deník se změnil").arg(selhava)));
            } else {
                for (const TDenImportu& den : tri.dny)
                    QCOMPARE(NactiCelyDen(program.Relace(), den.datum).zaznamy, den.zaznamy);
            }
            QVERIFY2(selhava < 200, "import nekončí");
        }
        QVERIFY(kroku > 3);
    }
};

QTEST_GUILESS_MAIN(TestCiziDeniky)
#include "tst_cizideniky.moc"
