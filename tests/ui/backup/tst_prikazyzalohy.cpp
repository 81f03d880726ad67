/*
 * Runs the backup and restore commands against a temporary program folder, with scripted answers
 * in place of the user. Each test prepares files, queues its answers in the order the dialogs
 * should come, runs the command, and then compares the messages shown and the files left on disk.
 * Restore tests mostly start from the same diary and backup, and build archives byte by byte so
 * that damaged ones can be made as well. Snapshots of whole folders taken before and after show
 * whether a refused or failed restore changed anything. Installing a new script begins a new
 * record of dialogs, so a test with two commands installs one for each.
 */
#include "DialogySkriptovane.h"
#include "KurzorPriZapisu.h"
#include "ProgramovaSlozka.h"
#include "SelhaniDisku.h"
#include "storage/VesnorChyba.h"
#include "storage/ZalohaArchiv.h"
#include "TestAplikace.h"
#include "ui/backup/PrikazyZalohy.h"

#include <QDirIterator>
#include <QMap>
#include <QtEndian>
#include <QtTest>

#include <cerrno>
#include <zlib.h>

// Lets answers travel through the test data tables, which store their cells as QVariant.
Q_DECLARE_METATYPE(TOdpoved)

using TStrom = QMap<QString, QByteArray>;

namespace {

// Short names for the folder's static helpers, used as plain functions below.
constexpr auto Precti = &TProgramovaSlozka::Precti;
constexpr auto Zapis = &TProgramovaSlozka::Zapis;

const QString kPozorObnoveni = QStringLiteral("Dejte pozor! Obnovení zálohy musí být provedeno do profilu se "
                                              "stejným heslem s jakým byla vytvořena, jinak "
                                              "se zážitky stanou nečitelnými!\n\nPokračovat?");

QString Vypis(const QStringList& chyby)
{
    return chyby.join(QLatin1Char('\n'));
}

// Every file and folder under `slozka` with its bytes, so any change anywhere shows.
TStrom Strom(const QString& slozka)
{
    TStrom strom;
    // Hidden and system entries are listed too, so a leftover temporary file would also show as a
    // difference.
    QDirIterator it(slozka, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir koren(slozka);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // Folders get a marker in place of bytes, so that an empty folder still counts as a
        // change. Keys are relative to the root, such as "stare.obr/uvnitr.txt".
        strom[koren.relativeFilePath(info.filePath())] = info.isDir() ? "<složka>" : Precti(info.filePath());
    }
    return strom;
}

// Four bytes, lowest first: 300 becomes 2C 01 00 00.
QByteArray Le32(qint64 cislo)
{
    QByteArray bajty(4, '\0');
    qToLittleEndian<quint32>(quint32(cislo), bajty.data());
    return bajty;
}

QByteArray Zlib(const QByteArray& obsah)
{
    // The length works both ways: zlib reads it as the room available and writes back the bytes
    // used. The buffer starts at the worst case and is cut to the real size afterwards.
    uLongf delka = compressBound(uLong(obsah.size()));
    QByteArray data(qsizetype(delka), '\0');
    compress2(reinterpret_cast<Bytef*>(data.data()), &delka,
              reinterpret_cast<const Bytef*>(obsah.constData()), uLong(obsah.size()), Z_DEFAULT_COMPRESSION);
    data.truncate(qsizetype(delka));
    return data;
}

// One archive entry laid out by hand, with a stored size and a stream of the test's choosing.
QByteArray Polozka(const QByteArray& adresar, const QByteArray& nazev, qint64 velikost,
                   const QByteArray& data)
{
    // The layout is a length byte and the folder, a length byte and the name, the unpacked size,
    // the packed size, then the stream. For "2010-01-01.sdn" in the root that is 1 + 0 + 1 + 14 +
    // 4 + 4 = 24 bytes before the data. The single length bytes limit folder and name to 255 bytes
    // each.
    return char(adresar.size()) + adresar + char(nazev.size()) + nazev + Le32(velikost) + Le32(data.size()) +
           data;
}

QByteArray Polozka(const QByteArray& nazev, const QByteArray& obsah)
{
    // A sound entry: no folder, and a stored size that matches the content.
    return Polozka({}, nazev, obsah.size(), Zlib(obsah));
}

// The dream diary before a restore, and a backup that holds one of its days in a newer form
// and a picture it does not have.
struct TObnova
{
    // Has to stay the first member: the two paths below are initialised from it, and members are
    // built in the order they are declared.
    TProgramovaSlozka slozka;
    QString denik = slozka.Relace().CestaDeniku();
    QString zaloha = slozka.Relace().slozkaProfilu + QStringLiteral("zalohy/szaloha3.sdz");

    TObnova()
    {
        // This day is in the backup too, with other text, so its content tells whether the restore
        // overwrote it.
        Zapis(denik + QStringLiteral("2010-01-01.sdn"), "starý den 1");
        // This day and its picture are missing from the backup, so they survive or vanish by the
        // answer to the question about deleting.
        Zapis(denik + QStringLiteral("2010-01-02.sdn"), "den 2");
        Zapis(denik + QStringLiteral("2010-01-02 - Sen - Strom.obr"), "obrázek 2");
        // Neither a day nor a picture, so no restore may touch it.
        Zapis(denik + QStringLiteral("poznamka.txt"), "cizí soubor");
        Zapis(zaloha,
              Polozka("2010-01-01.sdn", "nový den 1") + Polozka("2010-01-03 - Sen - Les.obr", "obrázek 3"));
    }
};

// Starts the restore: Yes to the warning, then the chosen file.
TDialogySkriptovane& ZacniObnovu(const QString& soubor)
{
    // The order of these calls is the order in which the dialogs must appear. The caller adds the
    // answers that come after the file choice. An empty path stands for a cancelled choice.
    TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
    dialogy.OcekavejZpravu(TOdpoved::Ano);
    dialogy.OcekavejOtevreni(soubor);
    return dialogy;
}

QString OtazkaObnoveni(const QString& vDeniku)
{
    // The diary's name comes with its preposition, as in "ve Lunaret" or "v Magickém deníku",
    // because Czech changes both, and it is put in three times.
    return QStringLiteral(
               "Toto importuje zážitky dnů z vybraného souboru zálohy.\nChcete smazat stávající zážitky ") +
           vDeniku + QStringLiteral("?\n\nAno - smažou se stávající zážitky ") + vDeniku +
           QStringLiteral("\nNe - existující zážitky ") + vDeniku +
           QStringLiteral(" budou přepsány zážitky ze zálohy\nStorno - nebude proveden import");
}

// The last field holds the details of a message; a success has none.
const TZprava kUspech{QStringLiteral("Obnovování zálohy dokončeno"),
                      QStringLiteral("Záloha obnovena úspěšně!"),
                      TIkona::Informace,
                      TTlacitka::Ok,
                      {}};

} // namespace

class TestPrikazyZalohy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void zalohaPoPotvrzeniOznamiCtyriSoubory_data();
    void zalohaPoPotvrzeniOznamiCtyriSoubory();
    void nevytvorenaSlozkaZaloh();
    void nezabalitelnySouborUkonciZalohu();

    void obnovaPodleOdpovedi_data();
    void obnovaPodleOdpovedi();
    void obnovaKoncivarovanimNeboZrusenimVyberu();
    void pismenoSouboruUrciDenik_data();
    void pismenoSouboruUrciDenik();
    void poskozenaZalohaNicNesmaze_data();
    void poskozenaZalohaNicNesmaze();
    void nesmazaneSouboryPredImportem_data();
    void nesmazaneSouboryPredImportem();
    void nevytvorenaSlozkaDeniku();
    void nezdarenaObnovaNicNezmeni();
    void kurzorCekani();
};

void TestPrikazyZalohy::zalohaPoPotvrzeniOznamiCtyriSoubory_data()
{
    QTest::addColumn<TOdpoved>("odpoved");
    QTest::newRow("Ano") << TOdpoved::Ano;
    QTest::newRow("Ne") << TOdpoved::Ne;
}

void TestPrikazyZalohy::zalohaPoPotvrzeniOznamiCtyriSoubory()
{
    // The dream and astral diaries have one day each and the other two have none, so full and
    // empty archives are both made in one run.
    QFETCH(TOdpoved, odpoved);
    TProgramovaSlozka slozka;
    const QString profil = slozka.Relace().slozkaProfilu;
    Zapis(profil + QStringLiteral("szarun/2010-02-13.sdn"), "[DEN]\r\nPOCET=1\r\n");
    Zapis(profil + QStringLiteral("azarun/2010-02-14.sdn"), "astrální");
    TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
    dialogy.OcekavejZpravu(odpoved);
    // After "Ne" no second message is queued.
    if (odpoved == TOdpoved::Ano)
        dialogy.OcekavejZpravu(TOdpoved::Ok);

    // The command changes the number through a reference, so a start at 9 shows whether it was
    // touched.
    quint8 cislo = 9;
    ProvedZalohuPrikaz(nullptr, slozka.Relace(), cislo);
    QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(Vypis(dialogy.Chyby())));

    const TZprava pozor{
        QStringLiteral("POZOR!"),
        QStringLiteral("Dejte pozor! Pozdější obnovení zálohy musí být provedeno do profilu se "
                       "stejným heslem s jakým byla vytvořena, jinak se zážitky stanou "
                       "nečitelnými!\n\nPokračovat?"),
        TIkona::Zadna,
        TTlacitka::AnoNe,
        {}};
    QVERIFY2(dialogy.Zpravy().at(0) == pozor, qPrintable(PopisZpravy(dialogy.Zpravy().at(0))));
    // A refusal comes before any work: the number is kept and not even the folder is made.
    if (odpoved == TOdpoved::Ne) {
        QCOMPARE(cislo, quint8(9));
        QVERIFY(!QFileInfo::exists(profil + QStringLiteral("zalohy")));
        return;
    }

    // The folder was new, so numbering starts again at 1.
    QCOMPARE(cislo, quint8(1));
    QStringList cesty;
    // The message lists the files in this order, and the indexes below follow it: 0 astral, 1
    // ordinary, 2 magic, 3 dream.
    for (const char pismeno : {'a', 'b', 'm', 's'})
        cesty << QDir::toNativeSeparators(
            QFileInfo(profil + QStringLiteral("zalohy/%1zaloha1.sdz").arg(pismeno)).absoluteFilePath());
    const TZprava hotovo{QStringLiteral("Zálohování dokončeno"),
                         QStringLiteral("Záloha provedena úspěšně do souborů:\n\n") +
                             cesty.join(QLatin1Char('\n')),
                         TIkona::Informace,
                         TTlacitka::Ok,
                         {}};
    QVERIFY2(dialogy.Zpravy().at(1) == hotovo, qPrintable(PopisZpravy(dialogy.Zpravy().at(1))));

    // OverArchiv reads the entries back, so this checks the content and not just that a file
    // exists.
    QCOMPARE(OverArchiv(cesty[0]).size(), std::size_t(1));
    QCOMPARE(OverArchiv(cesty[0]).front().nazev, QStringLiteral("2010-02-14.sdn"));
    QCOMPARE(Precti(cesty[1]), QByteArray()); // no ordinary diary: an empty archive
    QCOMPARE(OverArchiv(cesty[3]).front().nazev, QStringLiteral("2010-02-13.sdn"));
}

void TestPrikazyZalohy::nevytvorenaSlozkaZaloh()
{
    TProgramovaSlozka slozka;
    // A file takes the name the folder needs, so making the folder fails with EEXIST on any
    // system, whatever the user's rights.
    Zapis(slozka.Relace().slozkaProfilu + QStringLiteral("zalohy"), "soubor místo složky");
    const TZprava slozkaZaloh{QStringLiteral("Problém"), QStringLiteral("Nelze vytvořit složka pro zálohy!"),
                              TIkona::Chyba, TTlacitka::Ok, PopisChybySystemu(EEXIST)};
    const TZprava chybaZalohy{QStringLiteral("Problém!"),
                              QStringLiteral("Chyba při vytváření zálohy!"),
                              TIkona::Chyba,
                              TTlacitka::Ok,
                              {}};

    TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
    // Three messages in a row: the warning, the folder that could not be made, and the failed
    // backup as a whole.
    dialogy.OcekavejZpravu(TOdpoved::Ano);
    dialogy.OcekavejZpravu(TOdpoved::Ok);
    dialogy.OcekavejZpravu(TOdpoved::Ok);
    quint8 cislo = 4;
    ProvedZalohuPrikaz(nullptr, slozka.Relace(), cislo);
    QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(Vypis(dialogy.Chyby())));
    QCOMPARE(dialogy.Zpravy().size(), std::size_t(3));
    // The comparison includes the details, so the system's reason has to reach the message.
    QVERIFY2(dialogy.Zpravy()[1] == slozkaZaloh, qPrintable(PopisZpravy(dialogy.Zpravy()[1])));
    QVERIFY2(dialogy.Zpravy()[2] == chybaZalohy, qPrintable(PopisZpravy(dialogy.Zpravy()[2])));

    // At close only the folder message appears.
    TDialogySkriptovane& priZavreni = TDialogySkriptovane::Nainstaluj();
    // No warning comes first here, so the folder message is at index 0.
    priZavreni.OcekavejZpravu(TOdpoved::Ok);
    ProvedZalohuPriZavreni(nullptr, slozka.Relace(), cislo);
    QVERIFY2(priZavreni.Chyby().isEmpty(), qPrintable(Vypis(priZavreni.Chyby())));
    QCOMPARE(priZavreni.Zpravy().size(), std::size_t(1));
    QVERIFY(priZavreni.Zpravy()[0] == slozkaZaloh);
}

void TestPrikazyZalohy::nezabalitelnySouborUkonciZalohu()
{
    TProgramovaSlozka slozka;
    const QString profil = slozka.Relace().slozkaProfilu;
    // A name that Windows-1250 cannot hold cannot go into an archive.
    Zapis(profil + QStringLiteral("szarun/2010-02-13 - 夢.obr"), "obrázek");

    TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
    dialogy.OcekavejZpravu(TOdpoved::Ano);
    dialogy.OcekavejZpravu(TOdpoved::Ok);
    // The folder does not exist yet, so the 10 gives way to 1, as in the test above.
    quint8 cislo = 10;
    ProvedZalohuPrikaz(nullptr, slozka.Relace(), cislo);
    QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(Vypis(dialogy.Chyby())));
    const TZprava chyba = dialogy.Zpravy().at(1);
    QCOMPARE(chyba.titulek, QStringLiteral("Problém!"));
    QCOMPARE(chyba.text, QStringLiteral("Chyba při vytváření zálohy!"));
    QCOMPARE(chyba.ikona, TIkona::Chyba);
    // The details name the file that stopped the backup, so the user can find it.
    QVERIFY2(chyba.podrobnosti.contains(QStringLiteral("夢")), qPrintable(chyba.podrobnosti));

    // The archives before it stay, the number stays advanced.
    QCOMPARE(cislo, quint8(1));
    // The dream archive comes last, so the other three are finished when its picture fails.
    for (const char pismeno : {'a', 'b', 'm'})
        QVERIFY(QFileInfo::exists(profil + QStringLiteral("zalohy/%1zaloha1.sdz").arg(pismeno)));
    QVERIFY(!QFileInfo::exists(profil + QStringLiteral("zalohy/szaloha1.sdz")));

    TDialogySkriptovane& priZavreni = TDialogySkriptovane::Nainstaluj();
    // The picture is still there and fails again, but at close this passes without a message. The
    // number moves from 1 to 2 all the same.
    ProvedZalohuPriZavreni(nullptr, slozka.Relace(), cislo);
    QCOMPARE(cislo, quint8(2));
    QVERIFY(priZavreni.Zobrazene().empty());
}

void TestPrikazyZalohy::obnovaPodleOdpovedi_data()
{
    // The second column lists the names left in the diary after the restore.
    QTest::addColumn<TOdpoved>("odpoved");
    QTest::addColumn<QStringList>("zustane");

    // With "Ano" the diary holds the two entries of the backup and the foreign file; day 2 and its
    // picture are gone.
    const QStringList nove = {"2010-01-01.sdn", "2010-01-03 - Sen - Les.obr", "poznamka.txt"};
    QTest::newRow("Ano smaže stávající dny a obrázky") << TOdpoved::Ano << nove;
    // With "Ne" the backup is laid over the diary, so day 2 and its picture are added to the list.
    QTest::newRow("Ne přepíše stejné dny")
        << TOdpoved::Ne << nove + QStringList{"2010-01-02 - Sen - Strom.obr", "2010-01-02.sdn"};
    QTest::newRow("Storno nic neudělá")
        << TOdpoved::Zrusit
        << QStringList{"2010-01-01.sdn", "2010-01-02 - Sen - Strom.obr", "2010-01-02.sdn", "poznamka.txt"};
}

void TestPrikazyZalohy::obnovaPodleOdpovedi()
{
    QFETCH(TOdpoved, odpoved);
    QFETCH(QStringList, zustane);
    // The map gives its keys sorted, so the expected names must be sorted as well.
    zustane.sort();

    TObnova obnova;
    TDialogySkriptovane& dialogy = ZacniObnovu(obnova.zaloha);
    dialogy.OcekavejZpravu(odpoved);
    // A cancelled restore ends without a message of success.
    if (odpoved != TOdpoved::Zrusit)
        dialogy.OcekavejZpravu(TOdpoved::Ok);

    // True means that an import took place; "Ne" counts as one, because it only keeps the other
    // days.
    QCOMPARE(ObnovZeZalohyPrikaz(nullptr, obnova.slozka.Relace()), odpoved != TOdpoved::Zrusit);
    QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(Vypis(dialogy.Chyby())));

    const TStrom strom = Strom(obnova.denik);
    QCOMPARE(strom.keys(), zustane);
    // Day 1 is in both places: its new text shows that the import overwrote it, its old text that
    // the cancel came in time.
    QCOMPARE(strom.value("2010-01-01.sdn"),
             QByteArray(odpoved == TOdpoved::Zrusit ? "starý den 1" : "nový den 1"));
    QCOMPARE(strom.value("poznamka.txt"), QByteArray("cizí soubor"));

    // This record holds messages and file dialogs together, so the file choice takes index 1 and
    // the question moves to 2.
    const std::vector<TZobrazenyDialog>& zobrazene = dialogy.Zobrazene();
    QVERIFY(zobrazene.at(0).zprava ==
            (TZprava{"POZOR!", kPozorObnoveni, TIkona::Zadna, TTlacitka::AnoNe, {}}));
    const TSouborovyDialog vyber = zobrazene.at(1).soubor;
    QCOMPARE(vyber.filtr, QStringLiteral("Zálohy Vesnor (*.sdz)"));
    QCOMPARE(vyber.pripona, QStringLiteral("sdz"));
    // Canonical paths make two spellings of one folder equal. They need the folder to exist, and
    // it does, as the backup lies in it.
    QCOMPARE(QDir(vyber.slozka).canonicalPath(),
             QDir(obnova.slozka.Relace().slozkaProfilu + QStringLiteral("zalohy")).canonicalPath());
    const TZprava otazka{
        "Obnovení zálohy", OtazkaObnoveni("ve Lunaret"), TIkona::Varovani, TTlacitka::AnoNeZrusit, {}};
    QVERIFY2(zobrazene.at(2).zprava == otazka, qPrintable(PopisZpravy(zobrazene.at(2).zprava)));
    // Three dialogs are the warning, the file choice and the question; the fourth is the success
    // message.
    QCOMPARE(zobrazene.size(), odpoved == TOdpoved::Zrusit ? std::size_t(3) : std::size_t(4));
    if (odpoved != TOdpoved::Zrusit)
        QVERIFY(zobrazene.at(3).zprava == kUspech);
}

void TestPrikazyZalohy::obnovaKoncivarovanimNeboZrusenimVyberu()
{
    TObnova obnova;
    // The snapshot covers the whole program folder, so a change outside the diary would show too.
    const TStrom puvodni = Strom(obnova.slozka.Cesta(QString()));

    TDialogySkriptovane& ne = TDialogySkriptovane::Nainstaluj();
    ne.OcekavejZpravu(TOdpoved::Ne);
    QVERIFY(!ObnovZeZalohyPrikaz(nullptr, obnova.slozka.Relace()));
    QVERIFY2(ne.Chyby().isEmpty(), qPrintable(Vypis(ne.Chyby())));
    // After "Ne" to the warning the file choice does not open.
    QCOMPARE(ne.Zobrazene().size(), std::size_t(1));

    // The user agrees to the warning but leaves the file choice without a file; the question about
    // deleting does not follow.
    TDialogySkriptovane& zruseno = ZacniObnovu(QString());
    QVERIFY(!ObnovZeZalohyPrikaz(nullptr, obnova.slozka.Relace()));
    QVERIFY2(zruseno.Chyby().isEmpty(), qPrintable(Vypis(zruseno.Chyby())));
    QCOMPARE(zruseno.Zobrazene().size(), std::size_t(2));

    QCOMPARE(Strom(obnova.slozka.Cesta(QString())), puvodni);
}

void TestPrikazyZalohy::pismenoSouboruUrciDenik_data()
{
    QTest::addColumn<QString>("soubor");
    QTest::addColumn<QString>("denik"); // empty: refused
    QTest::addColumn<QString>("vDeniku");

    QTest::newRow("a") << "azaloha1.sdz"
                       << "azarun"
                       << "v Astrálním deníku";
    // A capital letter chooses the same diary as a small one.
    QTest::newRow("capital B") << "Bzaloha2.sdz"
                               << "bzarun"
                               << "v Běžném deníku";
    QTest::newRow("m") << "mzaloha10.sdz"
                       << "mzarun"
                       << "v Magickém deníku";
    QTest::newRow("s") << "szaloha1.sdz"
                       << "szarun"
                       << "ve Lunaret";
    QTest::newRow("x") << "xzaloha1.sdz" << QString() << QString();
    // The path begins with "b", but the file's own name begins with "x", and that decides.
    QTest::newRow("letter of the folder does not count") << "b/xzaloha1.sdz" << QString() << QString();
}

void TestPrikazyZalohy::pismenoSouboruUrciDenik()
{
    QFETCH(QString, soubor);
    QFETCH(QString, denik);
    QFETCH(QString, vDeniku);

    // With the dream diary active, the other rows show that the file's letter decides and not the
    // diary in use.
    TProgramovaSlozka slozka; // the dream diary is active
    const QString profil = slozka.Relace().slozkaProfilu;
    const QString zaloha = slozka.Cesta(soubor);
    Zapis(zaloha, Polozka("2010-05-05.sdn", "obnovený den"));
    const TStrom pred = Strom(profil);

    TDialogySkriptovane& dialogy = ZacniObnovu(zaloha);
    if (!denik.isEmpty()) {
        // A known letter leads to the question and then to success.
        dialogy.OcekavejZpravu(TOdpoved::Ne);
        dialogy.OcekavejZpravu(TOdpoved::Ok);
    } else {
        // An unknown letter leads straight to one error message, with no question about deleting.
        dialogy.OcekavejZpravu(TOdpoved::Ok);
    }
    QCOMPARE(ObnovZeZalohyPrikaz(nullptr, slozka.Relace()), !denik.isEmpty());
    QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(Vypis(dialogy.Chyby())));

    // Zpravy() leaves out the file dialog, so index 1 is the message right after the choice of
    // file.
    const TZprava zprava = dialogy.Zpravy().at(1);
    if (denik.isEmpty()) {
        const TZprava spatnySoubor{
            "Obnovení zálohy",
            "Toto vypadá na špatný soubor zálohy. Soubory zálohy mají název azarun*.sdz "
            "(astrální), bzarun*.sdz (běžný), mzarun*.sdz (magický), nebo szarun*.sdz "
            "(snový)",
            TIkona::Chyba,
            TTlacitka::Ok,
            {}};
        QVERIFY2(zprava == spatnySoubor, qPrintable(PopisZpravy(zprava)));
        // A refused file leaves the profile as it was.
        QCOMPARE(Strom(profil), pred);
        return;
    }
    QCOMPARE(zprava.text, OtazkaObnoveni(vDeniku));
    TStrom po = pred;
    // A diary without a folder gets one from the restore, so the expected tree gains it before the
    // day is added.
    if (!po.contains(denik))
        po[denik] = "<složka>";
    po[denik + QStringLiteral("/2010-05-05.sdn")] = "obnovený den";
    // Comparing the whole profile also proves that no other diary received the day.
    QCOMPARE(Strom(profil), po);
}

void TestPrikazyZalohy::poskozenaZalohaNicNesmaze_data()
{
    QTest::addColumn<QByteArray>("archiv");
    QTest::addColumn<QString>("vada");

    // Each archive starts with this sound day, so an import that wrote entries as it read them
    // would leave it behind and be caught.
    const QByteArray dobra = Polozka("2010-05-05.sdn", "obnovený den");
    // The second entry lacks its last three bytes, so its stream ends before the stored length.
    QTest::newRow("truncated") << dobra + dobra.chopped(3) << "je neúplná";
    // The lengths agree with the six bytes, but the stream does not unpack.
    QTest::newRow("bad zlib") << dobra + Polozka({}, "2010-05-06.sdn", 4, "\x78\x9C\xFF\xFF\xFF\xFF")
                              << "poškozená komprimovaná data";
    // The entry claims 10 bytes and unpacks to 1 << 20, that is 1,048,576. Unpacking has to stop
    // at the stored size, however small the packed data is.
    QTest::newRow("size bomb") << dobra + Polozka({}, "2010-05-06.sdn", 10, Zlib(QByteArray(1 << 20, '\0')))
                               << "větší než uvedená velikost";
    // Size and stream are right here; only the folder, which climbs out of the diary, is wrong.
    QTest::newRow("path outside the diary")
        << dobra + Polozka("..\\", "2010-05-06.sdn", 3, Zlib("zlo")) << "nepřípustnou cestu";
}

void TestPrikazyZalohy::poskozenaZalohaNicNesmaze()
{
    QFETCH(QByteArray, archiv);
    QFETCH(QString, vada);

    TObnova obnova;
    // Takes the place of the sound backup that TObnova wrote, before the snapshot is made.
    Zapis(obnova.zaloha, archiv);
    const TStrom pred = Strom(obnova.slozka.Cesta(QString()));

    TDialogySkriptovane& dialogy = ZacniObnovu(obnova.zaloha);
    // "Ano" is the answer that deletes, so an unchanged tree shows that the archive is checked
    // before the old days go.
    dialogy.OcekavejZpravu(TOdpoved::Ano);
    dialogy.OcekavejZpravu(TOdpoved::Ok);
    QVERIFY(!ObnovZeZalohyPrikaz(nullptr, obnova.slozka.Relace()));
    QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(Vypis(dialogy.Chyby())));

    const TZprava chyba = dialogy.Zpravy().back();
    QCOMPARE(chyba.titulek, QStringLiteral("Obnovení zálohy"));
    QCOMPARE(chyba.ikona, TIkona::Chyba);
    // The message has to name the fault and also say that nothing was imported.
    QVERIFY2(chyba.text.contains(vada) && chyba.text.contains(QStringLiteral("Import nebyl proveden")),
             qPrintable(chyba.text));
    QCOMPARE(Strom(obnova.slozka.Cesta(QString())), pred);
}

void TestPrikazyZalohy::nesmazaneSouboryPredImportem_data()
{
    QTest::addColumn<TOdpoved>("pokracovat");
    QTest::newRow("Ano imports") << TOdpoved::Ano;
    QTest::newRow("Ne ends") << TOdpoved::Ne;
}

void TestPrikazyZalohy::nesmazaneSouboryPredImportem()
{
    // The answer to the second question, asked when some old files cannot be removed.
    QFETCH(TOdpoved, pokracovat);

    TObnova obnova;
    // A folder of such a name is not emptied, so its deletion fails.
    Zapis(obnova.denik + QStringLiteral("stare.obr/uvnitr.txt"), "uvnitř");

    TDialogySkriptovane& dialogy = ZacniObnovu(obnova.zaloha);
    // Deleting is chosen first; without it the question about undeleted files would not come up.
    dialogy.OcekavejZpravu(TOdpoved::Ano);
    dialogy.OcekavejZpravu(pokracovat);
    // Success is reported after "Ano" alone; "Ne" ends the command with the question as the last
    // message.
    if (pokracovat == TOdpoved::Ano)
        dialogy.OcekavejZpravu(TOdpoved::Ok);

    // "Ne" leaves the diary as it was: nothing is deleted before the import runs.
    const TStrom pred = Strom(obnova.denik);
    QCOMPARE(ObnovZeZalohyPrikaz(nullptr, obnova.slozka.Relace()), pokracovat == TOdpoved::Ano);
    QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(Vypis(dialogy.Chyby())));
    const TZprava otazka{"Problém!",
                         "Jeden nebo více souborů se nepodařilo smazat!\n\nPokračovat v importu?",
                         TIkona::Varovani,
                         TTlacitka::AnoNe,
                         {}};
    // The messages before it are the warning at 0 and the question about deleting at 1.
    QVERIFY2(dialogy.Zpravy().at(2) == otazka, qPrintable(PopisZpravy(dialogy.Zpravy().at(2))));

    if (pokracovat == TOdpoved::Ano) {
        // The old days and the picture are gone, the backup is in, and the folder that could not
        // be removed stays with its file.
        const TStrom ocekavany = {{"poznamka.txt", "cizí soubor"},
                                  {"stare.obr", "<složka>"},
                                  {"stare.obr/uvnitr.txt", "uvnitř"},
                                  {"2010-01-01.sdn", "nový den 1"},
                                  {"2010-01-03 - Sen - Les.obr", "obrázek 3"}};
        QVERIFY(dialogy.Zpravy().back() == kUspech);
        QCOMPARE(Strom(obnova.denik), ocekavany);
    } else {
        QCOMPARE(dialogy.Zpravy().size(), std::size_t(3));
        QCOMPARE(Strom(obnova.denik), pred);
    }
}

void TestPrikazyZalohy::nevytvorenaSlozkaDeniku()
{
    TProgramovaSlozka slozka;
    // A file stands where the magic diary's folder belongs, so the folder cannot be made.
    Zapis(slozka.Relace().slozkaProfilu + QStringLiteral("mzarun"), "soubor místo složky");
    const QString zaloha = slozka.Cesta(QStringLiteral("mzaloha1.sdz"));
    Zapis(zaloha, Polozka("2010-05-05.sdn", "obnovený den"));
    // Taken after the backup and the blocking file are written, so both must still be there at the
    // end.
    const TStrom pred = Strom(slozka.Cesta(QString()));

    TDialogySkriptovane& dialogy = ZacniObnovu(zaloha);
    // "Ne" deletes nothing, so the missing folder is the sole reason for the failure.
    dialogy.OcekavejZpravu(TOdpoved::Ne);
    dialogy.OcekavejZpravu(TOdpoved::Ok);
    QVERIFY(!ObnovZeZalohyPrikaz(nullptr, slozka.Relace()));
    QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(Vypis(dialogy.Chyby())));
    const TZprava chyba = dialogy.Zpravy().back();
    QCOMPARE(chyba.titulek, QStringLiteral("Problém"));
    QCOMPARE(chyba.text, QStringLiteral("Nelze vytvořit složka pro uložení dnů!"));
    QCOMPARE(chyba.ikona, TIkona::Chyba);
    // The file in the way is not removed or replaced to make room for the folder.
    QCOMPARE(Strom(slozka.Cesta(QString())), pred);
}

// A file of the backup that cannot be put in place: the days that "Ano" would delete stay too.
void TestPrikazyZalohy::nezdarenaObnovaNicNezmeni()
{
    TObnova obnova;
    const TStrom pred = Strom(obnova.denik);
    TDialogySkriptovane& dialogy = ZacniObnovu(obnova.zaloha);
    dialogy.OcekavejZpravu(TOdpoved::Ano);
    dialogy.OcekavejZpravu(TOdpoved::Ok);
    {
        // Inside this block, renaming to the picture's name fails with EACCES. The picture is
        // second in the archive, after day 1, so a restore that gave up halfway without undoing
        // its work would leave the new day 1 behind.
        TSelhaniZapisu selhani({TKrokZapisu::Prejmenovani},
                               obnova.denik + QStringLiteral("2010-01-03 - Sen - Les.obr"), EACCES);
        QVERIFY(!ObnovZeZalohyPrikaz(nullptr, obnova.slozka.Relace()));
        // Proves that the failure was really met; otherwise an unchanged diary would say nothing
        // about undoing.
        QVERIFY(selhani.Selhalo() > 0);
    }
    QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(Vypis(dialogy.Chyby())));
    QCOMPARE(dialogy.Zpravy().back().ikona, TIkona::Chyba);
    // Old day 1 has its old text again, and day 2, which "Ano" was to delete, is still there.
    QCOMPARE(Strom(obnova.denik), pred);
}

// The busy cursor shows while a backup is packed and while one is restored, never over a message.
void TestPrikazyZalohy::kurzorCekani()
{
    // One entry for each message queued through the helper below, taken at the moment it is shown.
    QList<bool> uZprav;
    const auto zprava = [&](TDialogySkriptovane& dialogy, TOdpoved odpoved) {
        // The callback runs while the message is up, which is when the cursor must be back to
        // normal.
        dialogy.OcekavejZpravu(odpoved, [&] { uZprav.append(TKurzorPriZapisu::Zaneprazdnen()); });
    };
    {
        TProgramovaSlozka slozka;
        Zapis(slozka.Relace().slozkaProfilu + QStringLiteral("szarun/2010-02-13.sdn"),
              "[DEN]\r\nPOCET=1\r\n");
        TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
        zprava(dialogy, TOdpoved::Ano);
        zprava(dialogy, TOdpoved::Ok);
        // Created just before the command, so that it watches the writing of the backup and
        // nothing of the preparation above.
        const TKurzorPriZapisu kurzor;
        quint8 cislo = 0;
        ProvedZalohuPrikaz(nullptr, slozka.Relace(), cislo);
        QVERIFY(kurzor.VseZaneprazdnen());
        QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(Vypis(dialogy.Chyby())));
    }
    {
        TObnova obnova;
        TDialogySkriptovane& dialogy = ZacniObnovu(obnova.zaloha);
        // The first warning was queued by ZacniObnovu without the cursor check, so the restore
        // adds two entries: the question and the result.
        zprava(dialogy, TOdpoved::Ne);
        zprava(dialogy, TOdpoved::Ok);
        const TKurzorPriZapisu kurzor;
        QVERIFY(ObnovZeZalohyPrikaz(nullptr, obnova.slozka.Relace()));
        // The other half of the rule: the cursor was busy while the files were written.
        QVERIFY(kurzor.VseZaneprazdnen());
        QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(Vypis(dialogy.Chyby())));
    }
    // Two messages from the backup and two from the restore. The exact list also fails if one of
    // them did not appear.
    QCOMPARE(uZprav, (QList<bool>{false, false, false, false}));
}

VESNOR_UI_TEST_MAIN(TestPrikazyZalohy)
#include "tst_prikazyzalohy.moc"
