// "Importovat z jiného deníku…" in the real main window, every question answered by the scripted
// dialogs: what the user is asked, what is written, and that the window shows the new days.

#include "CiziFixtury.h"
#include "HlavniOknoTestu.h"
#include "TestAplikace.h"

#include "shell/Sezeni.h"
#include "storage/DenniSoubor.h"
#include "storage/ObrazekSoubor.h"
#include "ui/writing/ZalozkaPsani.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

class TestImportCizi : public QObject, private THlavniOknoTestu
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Today is a day the RedNotebook fixture also has, so the editor shows it.
        Priprav(QDateTime(QDate(2010, 5, 17), QTime(9, 0)));
        cizi::ZapisRedNotebook(m_zdroj.filePath("data"));
        cizi::ZapisSoubor(m_zdroj.filePath("muj.diary"), cizi::Lifeograph());
    }
    void cleanup()
    {
        const QStringList chyby = Uklid();
        QVERIFY2(chyby.isEmpty(), qPrintable(chyby.join(QLatin1Char('\n'))));
    }

    // The open day is among those replaced: the user is asked (with No as the default), the
    // days are written, and the calendar's index and the editor show the imported experience.
    void prepsaniOtevrenehoDne()
    {
        UlozZaznam(m_slozka->Relace(), RozeberDatum(QStringLiteral("2010-05-17")),
                   cizi::Zaznam("můj", {"text"}), 1);
        QVERIFY(Otevri());
        QCOMPARE(Psani()->Editor().Zaznamy(), QStringList{"můj"});

        m_dialogy->OcekavejOtevreni(m_zdroj.filePath("data/2010-05.txt"));
        m_dialogy->OcekavejZpravu(TOdpoved::Ano);
        m_dialogy->OcekavejZpravu(TOdpoved::Ok);
        Prikaz()->trigger();

        const std::vector<TZprava> zpravy = m_dialogy->Zpravy();
        QCOMPARE(zpravy.size(), size_t(2));
        QCOMPARE(zpravy[0].titulek, QStringLiteral("Import z jiného deníku"));
        QCOMPARE(zpravy[0].tlacitka, TTlacitka::AnoNeVychoziNe);
        QCOMPARE(zpravy[0].text,
                 QStringLiteral(
                     "Z deníku RedNotebook se do deníku „Lunaret“ zapíše 3 dny, 3 zážitky (od 03.05.2010 "
                     "do 01.06.2010).\n\nVynecháno:\n2010-06.txt: den „31“ není platné datum.\n\nTyto dny "
                     "už v deníku jsou a budou celé nahrazeny importovanými zápisy (1 den):\n17.05.2010\n\n"
                     "Pokračovat?"));
        QCOMPARE(zpravy[1].text, QStringLiteral("Import dokončen. Zapsáno: 3 dny, 3 zážitky."));

        for (const auto& [kmen, zaznamy] : cizi::OcekavanyRedNotebook())
            QCOMPARE(NactiCelyDen(m_slozka->Relace(), RozeberDatum(kmen)).zaznamy, zaznamy);
        QCOMPARE(m_hlavni->Sezeni().Index().ZapsaneDny(),
                 (QStringList{"2010-05-03", "2010-05-17", "2010-06-01"}));
        QCOMPARE(Psani()->Editor().Zaznamy(), QStringList{"Krátký zápis"});
    }

    // The question says that the replaced day's pictures go too, and they do.
    void obrazkyNahrazenehoDne()
    {
        const TDatumDne den = RozeberDatum(QStringLiteral("2010-05-17"));
        TZaznam muj = cizi::Zaznam("můj", {"text"});
        muj.obrazky = {"Strom"};
        UlozZaznam(m_slozka->Relace(), den, muj, 1);
        const QString obrazek = CestaObrazku(m_slozka->Relace(), den, "můj", "Strom");
        TProgramovaSlozka::Zapis(obrazek, "BDOC");
        QVERIFY(Otevri());

        m_dialogy->OcekavejOtevreni(m_zdroj.filePath("data/2010-05.txt"));
        m_dialogy->OcekavejZpravu(TOdpoved::Ano);
        m_dialogy->OcekavejZpravu(TOdpoved::Ok);
        Prikaz()->trigger();
        const QString otazka = m_dialogy->Zpravy().at(0).text;
        QVERIFY2(otazka.contains(QStringLiteral("(1 den):\n17.05.2010\nSmažou se i obrázky jejich zážitků "
                                                "(1 obrázek).\n\nPokračovat?")),
                 qPrintable(otazka));
        QVERIFY(!QFileInfo::exists(obrazek));
    }

    // A search that keeps the diary's texts in memory finds the imported days too.
    void hledaniVidiNoveDny()
    {
        QVERIFY(Otevri());
        Prvek<QTabWidget>("PageHlavni")->setCurrentWidget(Prvek<QWidget>("TabVyhledavani"));
        Prvek<QCheckBox>("ChkHledaniDiakritika")->setChecked(true);
        auto* mrizka = Prvek<QTableWidget>("GridHledani");
        const auto hledej = [&] {
            Prvek<QLineEdit>("EditHledat")->setText(QStringLiteral("ledova"));
            QTest::mouseClick(Prvek<QPushButton>("BtnHledani"), Qt::LeftButton);
        };
        hledej();
        QTest::qWait(200);
        QCOMPARE(mrizka->rowCount(), 0);

        m_dialogy->OcekavejOtevreni(m_zdroj.filePath("data/2010-05.txt"));
        m_dialogy->OcekavejZpravu(TOdpoved::Ano);
        m_dialogy->OcekavejZpravu(TOdpoved::Ok);
        Prikaz()->trigger();
        hledej();
        QTRY_COMPARE(mrizka->rowCount(), 1);
        QCOMPARE(mrizka->item(0, 1)->text(), QStringLiteral("03.05.2010"));
    }

    // No to the question: nothing is written, the day stays the user's own.
    void odmitnutiNezapiseNic()
    {
        const TDatumDne den = RozeberDatum(QStringLiteral("2010-05-17"));
        UlozZaznam(m_slozka->Relace(), den, cizi::Zaznam("můj", {"text"}), 1);
        const QByteArray pred = TProgramovaSlozka::Precti(CestaDne(m_slozka->Relace(), den));
        QVERIFY(Otevri());

        m_dialogy->OcekavejOtevreni(m_zdroj.filePath("data/2010-06.txt"));
        m_dialogy->OcekavejZpravu(TOdpoved::Ne);
        Prikaz()->trigger();
        QCOMPARE(SeznamDnu(m_slozka->Relace()), QStringList{"2010-05-17"});
        QCOMPARE(TProgramovaSlozka::Precti(CestaDne(m_slozka->Relace(), den)), pred);
    }

    // Characters Windows-1250 lacks are shown with day and experience first; No writes nothing,
    // Yes replaces them by "?".
    void znakyMimoWindows1250_data()
    {
        QTest::addColumn<bool>("nahradit");
        QTest::newRow("ne") << false;
        QTest::newRow("nahradit") << true;
    }
    void znakyMimoWindows1250()
    {
        QFETCH(bool, nahradit);
        QVERIFY(Otevri());
        m_dialogy->OcekavejOtevreni(m_zdroj.filePath("muj.diary"));
        m_dialogy->OcekavejZpravu(nahradit ? TOdpoved::Ano : TOdpoved::Ne);
        if (nahradit) {
            m_dialogy->OcekavejZpravu(TOdpoved::Ano);
            m_dialogy->OcekavejZpravu(TOdpoved::Ok);
        }
        Prikaz()->trigger();

        const TZprava otazka = m_dialogy->Zpravy().at(0);
        QCOMPARE(otazka.tlacitka, TTlacitka::AnoNe);
        QCOMPARE(otazka.text,
                 QString::fromUtf8("Tyto znaky nelze v deníku uložit (kódování Windows-1250):\n"
                                   "Den 2014-07-20, zážitek „Večer“: „\xF0\x9F\x98\x80“ (U+1F600)\n\n"
                                   "Nahradit je otazníkem „?“ a pokračovat? Ne: nezapíše se nic."));
        if (!nahradit) {
            QVERIFY(SeznamDnu(m_slozka->Relace()).isEmpty());
            return;
        }
        QCOMPARE(m_dialogy->Zpravy().at(1).tlacitka, TTlacitka::AnoNe); // nothing is replaced
        QCOMPARE(NactiCelyDen(m_slozka->Relace(), RozeberDatum(QStringLiteral("2014-07-20"))).zaznamy,
                 cizi::OcekavanyLifeograph().at("2014-07-20"));
        QCOMPARE(m_hlavni->Sezeni().Index().PocetZaznamu(), 2);
    }

    // A file of no known diary is named, and nothing is read or written.
    void neznamySoubor()
    {
        cizi::ZapisSoubor(m_zdroj.filePath("jiny.txt"), "nějaký text");
        QVERIFY(Otevri());
        m_dialogy->OcekavejOtevreni(m_zdroj.filePath("jiny.txt"));
        m_dialogy->OcekavejZpravu(TOdpoved::Ok);
        Prikaz()->trigger();
        const TZprava zprava = m_dialogy->Zpravy().at(0);
        QCOMPARE(zprava.ikona, TIkona::Chyba);
        QVERIFY2(zprava.text.startsWith(QStringLiteral("Soubor „jiny.txt“ nevypadá jako deník")),
                 qPrintable(zprava.text));
        QVERIFY(SeznamDnu(m_slozka->Relace()).isEmpty());
    }

private:
    QAction* Prikaz() const { return Prvek<QAction>("Importzjinehodeniku1"); }
    TZalozkaPsani* Psani() const { return m_hlavni->ZalozkaPsani(); }

    QTemporaryDir m_zdroj;
};

VESNOR_UI_TEST_MAIN(TestImportCizi)
#include "tst_importcizi.moc"
