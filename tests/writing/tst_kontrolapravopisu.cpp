#include "ProgramovaSlozka.h"
#include "SlovnikPravopisu.h"
#include "storage/VesnorChyba.h"
#include "storage/ZapisSouboru.h"
#include "writing/KontrolaPravopisu.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

namespace {

const QStringList kCeskaSlova{QStringLiteral("pes"), QStringLiteral("kočka"), QStringLiteral("les"),
                              QStringLiteral("žába"), QStringLiteral("běžet")};

} // namespace

class TestKontrolaPravopisu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void SlovaKeKontrole_data();
    void SlovaKeKontrole();
    void SlovnikySeCtouNaPozadi();
    void ZnamaANeznamaSlova_data();
    void ZnamaANeznamaSlova();
    void Navrhy();
    void SlovnikVJineKodoveStrance();
    void AnglictinaJenProAnglickehoUzivatele();
    void OsobniSlovnikPrezijeSpusteni();
    void OsobniSlovnikSeNezapsal();
    void IgnorovaniJenDoKonce();
    void VypnutiSeZapamatuje();
    void BezSlovnikuVypnutaSDuvodem();

private:
    std::unique_ptr<TKontrolaPravopisu> Kontrola() const
    {
        auto kontrola = std::make_unique<TKontrolaPravopisu>(
            m_program->Relace().slozkaProfilu,
            TKontrolaPravopisu::NajdiSlovniky({m_slovniky->path()}, {QStringLiteral("cs_CZ")}));
        kontrola->PockejNaSlovniky();
        return kontrola;
    }

    std::unique_ptr<QTemporaryDir> m_slovniky;
    std::unique_ptr<TProgramovaSlozka> m_program;
};

void TestKontrolaPravopisu::init()
{
    m_slovniky = std::make_unique<QTemporaryDir>();
    m_program = std::make_unique<TProgramovaSlozka>();
    QDir().mkpath(m_program->Relace().slozkaProfilu);
    ZapisSlovnikPravopisu(m_slovniky->path(), QStringLiteral("cs_CZ"), kCeskaSlova);
}

void TestKontrolaPravopisu::SlovaKeKontrole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("slova");

    QTest::newRow("letters and punctuation")
        << "Pes běží, žába-skáče." << QStringList{"Pes", "běží", "žába", "skáče"};
    QTest::newRow("digits and abbreviations left out")
        << "3D tisk v ČSSR roku 1989 a K9" << QStringList{"tisk", "v", "roku", "a"};
    QTest::newRow("apostrophe inside, quotes outside")
        << "don't ’tis 'slovo'" << QStringList{"don't", "tis", "slovo"};
    QTest::newRow("combining accent stays in the word")
        << QStringLiteral("z\u030Cába") << QStringList{"z\u030Cába"};
    QTest::newRow("single capital at a sentence start") << "A pak" << QStringList{"A", "pak"};
    QTest::newRow("nothing to check") << " \t–…!" << QStringList{};
}

void TestKontrolaPravopisu::SlovaKeKontrole()
{
    QFETCH(QString, text);
    QFETCH(QStringList, slova);

    QStringList nalezena;
    for (const TUsekSlova& usek : ::SlovaKeKontrole(text))
        nalezena << text.mid(usek.zacatek, usek.delka);
    QCOMPARE(nalezena, slova);
}

void TestKontrolaPravopisu::SlovnikySeCtouNaPozadi()
{
    TKontrolaPravopisu kontrola(
        m_program->Relace().slozkaProfilu,
        TKontrolaPravopisu::NajdiSlovniky({m_slovniky->path()}, {QStringLiteral("cs_CZ")}));
    QSignalSpy zmeny(&kontrola, &TKontrolaPravopisu::Zmeneno);
    // Nothing is underlined before the dictionary is there; the first check starts the reading.
    QVERIFY(kontrola.JeZname(QStringLiteral("kocka")));
    QVERIFY(zmeny.wait(5000));
    QCOMPARE(zmeny.size(), 1);
    QVERIFY(!kontrola.JeZname(QStringLiteral("kocka")));
    QVERIFY(kontrola.JeZname(QStringLiteral("kočka")));
    // A word added while the dictionary was read is known by it too.
    TKontrolaPravopisu druha(
        m_program->Relace().slozkaProfilu,
        TKontrolaPravopisu::NajdiSlovniky({m_slovniky->path()}, {QStringLiteral("cs_CZ")}));
    QVERIFY(druha.JeZname(QStringLiteral("pesík")));
    druha.PridejDoSlovniku(QStringLiteral("pesík"));
    druha.PockejNaSlovniky();
    QVERIFY(druha.JeZname(QStringLiteral("Pesík")));
}

void TestKontrolaPravopisu::ZnamaANeznamaSlova_data()
{
    QTest::addColumn<QString>("slovo");
    QTest::addColumn<bool>("zname");

    QTest::newRow("in the dictionary") << "kočka" << true;
    QTest::newRow("capital at a sentence start") << "Kočka" << true;
    QTest::newRow("missing accent") << "kocka" << false;
    QTest::newRow("unknown word") << "Vesnor" << false;
    QTest::newRow("outside the dictionary's letters") << "ĳ" << false;
}

void TestKontrolaPravopisu::ZnamaANeznamaSlova()
{
    QFETCH(QString, slovo);
    QFETCH(bool, zname);

    const auto kontrola = Kontrola();
    QVERIFY(kontrola->Zapnuta());
    QCOMPARE(kontrola->JeZname(slovo), zname);
    QCOMPARE(kontrola->JeZname(slovo), zname); // answered from the cache the second time
}

void TestKontrolaPravopisu::Navrhy()
{
    const auto kontrola = Kontrola();
    QVERIFY(kontrola->Navrhy(QStringLiteral("kocka")).contains(QStringLiteral("kočka")));
    QVERIFY(kontrola->Navrhy(QStringLiteral("zába")).contains(QStringLiteral("žába")));
    QVERIFY(!kontrola->Navrhy(QStringLiteral("xyzzyq")).contains(QStringLiteral("pes")));
}

void TestKontrolaPravopisu::SlovnikVJineKodoveStrance()
{
    QTemporaryDir slozka;
    ZapisSlovnikPravopisu(slozka.path(), QStringLiteral("cs_CZ"), kCeskaSlova, "ISO8859-2");
    TKontrolaPravopisu kontrola(
        m_program->Relace().slozkaProfilu,
        TKontrolaPravopisu::NajdiSlovniky({slozka.path()}, {QStringLiteral("cs_CZ")}));
    kontrola.PockejNaSlovniky();
    QVERIFY(kontrola.JeZname(QStringLiteral("žába")));
    QVERIFY(!kontrola.JeZname(QStringLiteral("zaba")));
    QVERIFY(kontrola.Navrhy(QStringLiteral("zába")).contains(QStringLiteral("žába")));
}

void TestKontrolaPravopisu::AnglictinaJenProAnglickehoUzivatele()
{
    ZapisSlovnikPravopisu(m_slovniky->path(), QStringLiteral("en_US"), {QStringLiteral("dream")});
    QTemporaryDir druha;
    ZapisSlovnikPravopisu(druha.path(), QStringLiteral("en_GB"), {QStringLiteral("colour")});
    const QStringList slozky{m_slovniky->path(), druha.path()};

    const QStringList cesky = TKontrolaPravopisu::Jazyky(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    QCOMPARE(cesky, QStringList{"cs_CZ"});
    QCOMPARE(TKontrolaPravopisu::NajdiSlovniky(slozky, cesky).size(), std::size_t(1));

    // The user's own variant first, and only one English dictionary.
    const QStringList britsky = TKontrolaPravopisu::Jazyky(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const auto slovniky = TKontrolaPravopisu::NajdiSlovniky(slozky, britsky);
    QCOMPARE(slovniky.size(), std::size_t(2));
    QCOMPARE(slovniky[1].dic, druha.filePath(QStringLiteral("en_GB.dic")));

    TKontrolaPravopisu kontrola(
        m_program->Relace().slozkaProfilu,
        TKontrolaPravopisu::NajdiSlovniky(
            slozky, TKontrolaPravopisu::Jazyky(QLocale(QLocale::English, QLocale::UnitedStates))));
    kontrola.PockejNaSlovniky();
    QVERIFY(kontrola.JeZname(QStringLiteral("dream")));
    QVERIFY(kontrola.JeZname(QStringLiteral("kočka")));
    QVERIFY(!kontrola.JeZname(QStringLiteral("colour")));
}

void TestKontrolaPravopisu::OsobniSlovnikPrezijeSpusteni()
{
    const QString cesta = TKontrolaPravopisu::CestaSlovniku(m_program->Relace().slozkaProfilu);
    {
        const auto kontrola = Kontrola();
        QVERIFY(!kontrola->JeZname(QStringLiteral("Vesnor")));
        QSignalSpy zmeny(kontrola.get(), &TKontrolaPravopisu::Zmeneno);
        kontrola->PridejDoSlovniku(QStringLiteral("Vesnor"));
        kontrola->PridejDoSlovniku(QStringLiteral("žluťoučký"));
        kontrola->PridejDoSlovniku(QStringLiteral("Vesnor"));
        QCOMPARE(zmeny.size(), 2);
        QVERIFY(kontrola->JeZname(QStringLiteral("Vesnor")));
        QVERIFY(kontrola->JeZname(QStringLiteral("žluťoučký")));
        // Hunspell knows the added word too, so its capitalised form passes.
        QVERIFY(kontrola->JeZname(QStringLiteral("Žluťoučký")));
    }
    QCOMPARE(TProgramovaSlozka::Precti(cesta), QByteArray("Vesnor\r\n\x9Elu\x9Dou\xE8k\xFD\r\n"));

    const auto znovu = Kontrola();
    QCOMPARE(znovu->OsobniSlova(), (QStringList{"Vesnor", "žluťoučký"}));
    QVERIFY(znovu->JeZname(QStringLiteral("Vesnor")));
    QVERIFY(znovu->JeZname(QStringLiteral("Žluťoučký")));
}

void TestKontrolaPravopisu::OsobniSlovnikSeNezapsal()
{
    const QString cesta = TKontrolaPravopisu::CestaSlovniku(m_program->Relace().slozkaProfilu);
    const auto kontrola = Kontrola();
    kontrola->PridejDoSlovniku(QStringLiteral("Vesnor"));

    NastavHakZapisu([](TKrokZapisu krok, const QString&) { return krok == TKrokZapisu::Zapis ? ENOSPC : 0; });
    QVERIFY_THROWS_EXCEPTION(VesnorChyba, kontrola->PridejDoSlovniku(QStringLiteral("Lunaret")));
    NastavHakZapisu({});
    QVERIFY(!kontrola->JeZname(QStringLiteral("Lunaret")));
    QCOMPARE(TProgramovaSlozka::Precti(cesta), QByteArray("Vesnor\r\n"));

    // A word that the profile's code page cannot hold is refused, not written in part.
    QVERIFY_THROWS_EXCEPTION(VesnorChyba, kontrola->PridejDoSlovniku(QStringLiteral("Москва")));
    QVERIFY(!kontrola->JeZname(QStringLiteral("Москва")));
    QCOMPARE(kontrola->OsobniSlova(), QStringList{"Vesnor"});
}

void TestKontrolaPravopisu::IgnorovaniJenDoKonce()
{
    {
        const auto kontrola = Kontrola();
        QSignalSpy zmeny(kontrola.get(), &TKontrolaPravopisu::Zmeneno);
        kontrola->Ignoruj(QStringLiteral("Lunaret"));
        QCOMPARE(zmeny.size(), 1);
        QVERIFY(kontrola->JeZname(QStringLiteral("Lunaret")));
        QVERIFY(!kontrola->JeZname(QStringLiteral("lunaret"))); // only the form ignored
    }
    QVERIFY(!Kontrola()->JeZname(QStringLiteral("Lunaret")));
    QVERIFY(!QFile::exists(TKontrolaPravopisu::CestaSlovniku(m_program->Relace().slozkaProfilu)));
}

void TestKontrolaPravopisu::VypnutiSeZapamatuje()
{
    const QString slozka = m_program->Relace().slozkaProfilu;
    const QByteArray nastaveni = "[Nastavení]\r\nPozice=1\r\n\r\n";
    TProgramovaSlozka::Zapis(slozka + QStringLiteral("zarun.ini"), nastaveni);
    {
        const auto kontrola = Kontrola();
        QSignalSpy zmeny(kontrola.get(), &TKontrolaPravopisu::Zmeneno);
        kontrola->Zapni(false);
        QCOMPARE(zmeny.size(), 1);
        QVERIFY(!kontrola->Zapnuta());
    }
    QCOMPARE(TProgramovaSlozka::Precti(TKontrolaPravopisu::CestaNastaveni(slozka)),
             QByteArray("[Pravopis]\r\nKontrola=0\r\n\r\n"));
    // The profile's settings file is not touched.
    QCOMPARE(TProgramovaSlozka::Precti(slozka + QStringLiteral("zarun.ini")), nastaveni);

    const auto znovu = Kontrola();
    QVERIFY(!znovu->Zapnuta());
    znovu->Zapni(true);
    QVERIFY(Kontrola()->Zapnuta());
}

void TestKontrolaPravopisu::BezSlovnikuVypnutaSDuvodem()
{
    QTemporaryDir prazdna;
    TKontrolaPravopisu kontrola(
        m_program->Relace().slozkaProfilu,
        TKontrolaPravopisu::NajdiSlovniky({prazdna.path()}, {QStringLiteral("cs_CZ")}));
    QVERIFY(!kontrola.Dostupna());
    QVERIFY(kontrola.ZapnutaUzivatelem());
    QVERIFY(!kontrola.Zapnuta());
    QVERIFY(kontrola.Duvod().contains(QStringLiteral("hunspell-cs")));
    QVERIFY(kontrola.JeZname(QStringLiteral("xyzzyq")));
    QVERIFY(kontrola.Navrhy(QStringLiteral("xyzzyq")).isEmpty());
    QVERIFY(Kontrola()->Duvod().isEmpty());
}

QTEST_GUILESS_MAIN(TestKontrolaPravopisu)
#include "tst_kontrolapravopisu.moc"
