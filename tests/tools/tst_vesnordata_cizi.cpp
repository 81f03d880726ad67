#include "CiziFixtury.h"
#include "ProgramovaSlozka.h"
#include "storage/DenniSoubor.h"
#include "storage/IniSoubor.h"
#include "storage/ObrazekSoubor.h"
#include "storage/pc1.h"
#include "storage/Relace.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// vesnor-data import-rednotebook, import-almanah and import-lifeograph, run as a user would.
namespace {
struct TBeh
{
    int kod = -1;
    QString vystup;
    QString chyby;
};

TBeh Spust(const QStringList& argumenty)
{
    QProcess proces;
    QProcessEnvironment prostredi = QProcessEnvironment::systemEnvironment();
    prostredi.insert("VESNOR_HESLO", "tajné");
    proces.setProcessEnvironment(prostredi);
    proces.start(QString::fromUtf8(VESNOR_DATA), argumenty);
    if (!proces.waitForStarted())
        return {};
    proces.closeWriteChannel();
    if (!proces.waitForFinished(60000) || proces.exitStatus() != QProcess::NormalExit)
        return {};
    return {proces.exitCode(), QString::fromUtf8(proces.readAllStandardOutput()),
            QString::fromUtf8(proces.readAllStandardError())};
}

class TPripravenyDenik
{
public:
    TPripravenyDenik() : m_program(QStringLiteral("Jana"), QStringLiteral("tajné"))
    {
        TIniSoubor nastaveni(CestaNastaveni(m_program.Relace().slozkaProfilu));
        nastaveni.ZapisText("Profil", "sifra", Pc1Sifruj(QStringLiteral("tumbak"), QStringLiteral("tajné")));
        nastaveni.Uloz();
        cizi::ZapisSoubor(m_zdroj.filePath("muj.diary"), cizi::Lifeograph());
        cizi::ZapisRedNotebook(m_zdroj.filePath("data"));
    }
    const TRelace& Relace() const { return m_program.Relace(); }
    QStringList Prikaz(const char* prikaz, const QString& zdroj, const QStringList& dalsi = {}) const
    {
        return QStringList{QString::fromUtf8(prikaz), m_zdroj.filePath(zdroj),   QStringLiteral("--profil"),
                           Relace().slozkaProfilu,    QStringLiteral("--denik"), QStringLiteral("szarun")} +
               dalsi;
    }
    QByteArray Den(const QString& kmen) const
    {
        return TProgramovaSlozka::Precti(CestaDne(Relace(), RozeberDatum(kmen)));
    }

private:
    TProgramovaSlozka m_program;
    QTemporaryDir m_zdroj;
};
} // namespace

class TestVesnorDataCizi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A dry run lists what would be written and writes nothing; the import then writes it.
    void zkouskaAImport()
    {
        const TPripravenyDenik d;
        const TBeh zkouska = Spust(d.Prikaz("import-rednotebook", "data", {"--zkouska"}));
        QCOMPARE(zkouska.kod, 0);
        QCOMPARE(
            zkouska.vystup,
            QStringLiteral("2010-05-03\tnový\tRáno jsem šel k řece.\třeka, ráno, Práce: schůzka\t2 řádky\n"
                           "2010-05-17\tnový\tKrátký zápis\t\t2 řádky\n"
                           "2010-06-01\tnový\tPrvní řádek\tsen\t3 řádky\n"
                           "Zkouška, nic nebylo zapsáno. Zapsalo by se: 3 dny, 3 zážitky.\n"));
        QCOMPARE(zkouska.chyby, QStringLiteral("Vynecháno: 2010-06.txt: den „31“ není platné datum.\n"));
        QVERIFY(SeznamDnu(d.Relace()).isEmpty());

        const TBeh import = Spust(d.Prikaz("import-rednotebook", "data"));
        QCOMPARE(import.kod, 0);
        QCOMPARE(import.vystup, QStringLiteral("Zapsáno: 3 dny, 3 zážitky.\n"));
        QCOMPARE(SeznamDnu(d.Relace()), (QStringList{"2010-05-03", "2010-05-17", "2010-06-01"}));
        QCOMPARE(NactiCelyDen(d.Relace(), RozeberDatum(QStringLiteral("2010-05-17"))).zaznamy,
                 cizi::OcekavanyRedNotebook().at("2010-05-17"));
    }

    // A day that exists is refused, whole import with it, unless --prepsat replaces it; the dry
    // run says which day it would replace.
    void existujiciDen()
    {
        const TPripravenyDenik d;
        const TDatumDne den = RozeberDatum(QStringLiteral("2010-05-17"));
        TZaznam muj = cizi::Zaznam("můj", {"vlastní text"});
        muj.obrazky = {"Strom"};
        UlozZaznam(d.Relace(), den, muj, 1);
        const QString obrazek = CestaObrazku(d.Relace(), den, "můj", "Strom");
        TProgramovaSlozka::Zapis(obrazek, "BDOC");
        const QByteArray pred = d.Den("2010-05-17");

        const TBeh odmitnuto = Spust(d.Prikaz("import-rednotebook", "data"));
        QCOMPARE(odmitnuto.kod, 1);
        QVERIFY2(odmitnuto.chyby.contains("Tyto dny už v deníku jsou: 2010-05-17. Nic nebylo zapsáno"),
                 qPrintable(odmitnuto.chyby));
        QCOMPARE(SeznamDnu(d.Relace()), QStringList{"2010-05-17"});
        QCOMPARE(d.Den("2010-05-17"), pred);

        const TBeh zkouska = Spust(d.Prikaz("import-rednotebook", "data", {"--zkouska", "--prepsat"}));
        QCOMPARE(zkouska.kod, 0);
        QVERIFY2(zkouska.vystup.contains("2010-05-17\tpřepíše\tKrátký zápis"), qPrintable(zkouska.vystup));
        QVERIFY2(
            zkouska.vystup.endsWith("Zapsalo by se: 3 dny, 3 zážitky (nahrazeno: 1 den i s 1 obrázkem).\n"),
            qPrintable(zkouska.vystup));
        QCOMPARE(d.Den("2010-05-17"), pred);
        QVERIFY(QFileInfo::exists(obrazek));

        const TBeh prepsano = Spust(d.Prikaz("import-rednotebook", "data", {"--prepsat"}));
        QCOMPARE(prepsano.kod, 0);
        QCOMPARE(prepsano.vystup,
                 QStringLiteral("Zapsáno: 3 dny, 3 zážitky (nahrazeno: 1 den i s 1 obrázkem).\n"));
        QVERIFY(!QFileInfo::exists(obrazek));
        QCOMPARE(NactiCelyDen(d.Relace(), den).zaznamy, cizi::OcekavanyRedNotebook().at("2010-05-17"));
    }

    // Characters Windows-1250 lacks stop the import before anything is written; the option
    // replaces them.
    void znakyMimoWindows1250()
    {
        const TPripravenyDenik d;
        const TBeh odmitnuto = Spust(d.Prikaz("import-lifeograph", "muj.diary"));
        QCOMPARE(odmitnuto.kod, 1);
        QVERIFY2(
            odmitnuto.chyby.contains(QString::fromUtf8("Den 2014-07-20, zážitek „Večer“: „\xF0\x9F\x98\x80“ "
                                                       "(U+1F600)\nNic nebylo zapsáno")),
            qPrintable(odmitnuto.chyby));
        QVERIFY(SeznamDnu(d.Relace()).isEmpty());

        const TBeh nahrazeno = Spust(d.Prikaz("import-lifeograph", "muj.diary", {"--nahradit-znaky"}));
        QCOMPARE(nahrazeno.kod, 0);
        QCOMPARE(nahrazeno.vystup, QStringLiteral("Zapsáno: 1 den, 2 zážitky.\n"));
        QCOMPARE(NactiCelyDen(d.Relace(), RozeberDatum(QStringLiteral("2014-07-20"))).zaznamy,
                 cizi::OcekavanyLifeograph().at("2014-07-20"));
    }

    void chybnePouziti_data()
    {
        QTest::addColumn<QStringList>("argumenty");
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("zprava");
        QTest::newRow("bez zdroje") << QStringList{"import-almanah", "--profil", "/nikde", "--denik",
                                                   "szarun"}
                                    << 2 << "Chybí zdroj";
        QTest::newRow("dva zdroje") << QStringList{"import-almanah", "a", "b"} << 2
                                    << "Nadbytečný argument „b“";
        QTest::newRow("neznámá volba")
            << QStringList{"import-lifeograph", "a", "--profil", "/nikde", "--denik", "szarun", "--rychle"}
            << 2 << "Neznámá volba nebo argument „--rychle“";
    }
    void chybnePouziti()
    {
        QFETCH(QStringList, argumenty);
        QFETCH(int, kod);
        QFETCH(QString, zprava);
        const TBeh beh = Spust(argumenty);
        QCOMPARE(beh.kod, kod);
        QVERIFY2(beh.chyby.contains(zprava), qPrintable(beh.chyby));
    }
};

QTEST_GUILESS_MAIN(TestVesnorDataCizi)
#include "tst_vesnordata_cizi.moc"
