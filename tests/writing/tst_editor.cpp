#include "ProgramovaSlozka.h"
#include "SelhaniDisku.h"
#include "shell/Sezeni.h"
#include "storage/DenniSoubor.h"
#include "storage/ObrazekSoubor.h"
#include "storage/Text1250.h"
#include "storage/VesnorChyba.h"
#include "writing/Editor.h"
#include "writing/PorovnaniTextu.h"
#include "writing/ZarunTyp.h"

#include <QTest>

// Both types are used as column types in data tables. QTest stores the cells as QVariant, so they
// must be registered before addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(TKontrolaNazvu)
Q_DECLARE_METATYPE(TStavOvladani)

namespace {

// The expected strings "2010-02-13" and "13.02.2010" and the order of the written days depend on
// these dates, so a change here must be carried into those checks.
const QDate kDen(2010, 2, 13);
const QDate kJinyDen(2010, 2, 14);

// Returns the raw bytes, so comparisons also cover line ends, blank lines and character encoding,
// which a parsed comparison would hide.
QByteArray Soubor(const TRelace& relace, const QDate& den = kDen)
{
    return TProgramovaSlozka::Precti(CestaDne(relace, RozeberDatum(den)));
}

QString Obrazek(const TRelace& relace, const QString& zaznam, const QString& obrazek)
{
    return CestaObrazku(relace, RozeberDatum(kDen), zaznam, obrazek);
}

// An editor on kDen with the experiences `nazvy`, each written, the first one open.
void Zaloz(TEditor& editor, const QStringList& nazvy)
{
    // The day must be open before anything is added, because new experiences go into the open day.
    editor.JdiNaDen(kDen);
    for (const QString& nazev : nazvy)
        QCOMPARE(editor.PridejZaznam(nazev), TKontrolaNazvu::Prijat);
    // Adding opens the new experience, so after the loop the last one is open. With an empty list
    // this call still runs on a day without experiences; the "empty day" row of PovoleniOvladani
    // takes that path.
    editor.VyberZaznam(0);
}

// The error a call throws; fails the test when it throws none.
template <typename F> std::optional<VesnorChyba> Chyba(F&& volani)
{
    // Catches VesnorChyba alone; an exception of another type passes through to the test. An empty
    // result means that nothing was thrown, and callers turn that into a failure with QVERIFY.
    try {
        volani();
    } catch (const VesnorChyba& chyba) {
        return chyba;
    }
    return std::nullopt;
}

} // namespace

class TestEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void PrvniZazitekZalozSouborDneHned();
    void UlozeniPatriZazitkuKteryOpoustime();
    void NovyNazev_data();
    void NovyNazev();
    void NazvySePorovnavajiVelkymiPismeny();
    void Prejmenovani_data();
    void Prejmenovani();
    void SmazaniJednohoZeDvouNechaPocetJedna();
    void ZmizeniDne_data();
    void ZmizeniDne();
    void NeulozitelnyZazitekZustaneVEditoru();
    void SelhaniZapisuNechaSouborIZmenu_data() { PridejZpusobyZamku(); }
    void SelhaniZapisuNechaSouborIZmenu();
    void OtevrenyDenPatriSvemuDeniku();
    void ChybejiciSouborDneVypiseDenZnovu();
    void PrepocitaniJenKdyzJeZapnuto_data();
    void PrepocitaniJenKdyzJeZapnuto();
    void PovoleniOvladani_data();
    void PovoleniOvladani();
    void ObrazkyMeniSouboryISvujSeznam();
};

void TestEditor::PrvniZazitekZalozSouborDneHned()
{
    TProgramovaSlozka program;
    TSezeni sezeni(program.Relace());
    TEditor editor(sezeni, kDen);
    editor.JdiNaDen(kDen);
    QCOMPARE(editor.Pocet(), 0);
    // Opening an empty day must not create a file; the file appears with the first experience.
    QVERIFY(!QFile::exists(CestaDne(program.Relace(), RozeberDatum(kDen))));

    QCOMPARE(editor.PridejZaznam(QStringLiteral("Let nad lesem")), TKontrolaNazvu::Prijat);

    // A new experience has no filled fields, so its section is a bare heading followed by a blank
    // line. Lines end in CRLF.
    QCOMPARE(Soubor(program.Relace()), QByteArray("[DEN]\r\nPOCET=1\r\n\r\n[Let nad lesem]\r\n\r\n"));
    QCOMPARE(editor.Zaznamy(), QStringList{QStringLiteral("Let nad lesem")});
    QCOMPARE(editor.AktualniIndex(), 0);
    QVERIFY(!editor.Zmeneno());
    // The index must follow the write at once, without a new scan. The day has no keywords yet, so
    // it stays out of DnySKlicovymi.
    QVERIFY(editor.Index().Oznacene().contains(kDen));
    QCOMPARE(editor.Index().ZapsaneDny(), QStringList{QStringLiteral("2010-02-13")});
    QVERIFY(editor.Index().DnySKlicovymi().isEmpty());
}

void TestEditor::UlozeniPatriZazitkuKteryOpoustime()
{
    TProgramovaSlozka program;
    TSezeni sezeni(program.Relace());
    TEditor editor(sezeni, kDen);
    Zaloz(editor, {QStringLiteral("Sen"), QStringLiteral("Let")});

    // The name is left empty here, so the assignment below also clears it in Pole(). The section
    // is still expected as [Sen], and the reloaded record gets its name back, so the name in
    // Pole() must not decide where the data is saved.
    TZaznam sen;
    sen.kategorie = 2;
    sen.klicove = {QStringLiteral("Hora")};
    sen.obsah = {QStringLiteral("Jen text"), QString()};
    editor.Pole() = sen;
    editor.OznacZmenu();
    // Leaving index 0 saves it first. The typed data must land in [Sen], not in [Let], which is
    // being opened.
    editor.VyberZaznam(1);

    // The second line of the text is empty and shows up as the trailing comma after "Jen text". In
    // the expected files of these tests, text with a space is quoted and single words are not.
    QCOMPARE(Soubor(program.Relace()),
             QByteArray("[DEN]\r\nPOCET=2\r\n\r\n"
                        "[Sen]\r\nLUCIDITA=2\r\nKLICOVE=Hora\r\nOBSAH=\"Jen text\",\r\n\r\n"
                        "[Let]\r\n\r\n"));
    QCOMPARE(editor.AktualniIndex(), 1);
    // A record with nothing but a name: no field of the experience just left may leak into the one
    // opened.
    TZaznam let;
    let.nazev = QStringLiteral("Let");
    QVERIFY(editor.Pole() == let);
    QVERIFY(!editor.Zmeneno());
    QCOMPARE(editor.Index().DnySKlicovymi(), QStringList{QStringLiteral("13.02.2010")});

    // Going back reads the section again and proves the round trip, including the empty second
    // line of the text.
    editor.VyberZaznam(0);
    sen.nazev = QStringLiteral("Sen");
    QVERIFY(editor.Pole() == sen);

    // Saving the day with keywords again does not list it twice.
    editor.OznacZmenu();
    editor.UlozDen();
    QCOMPARE(editor.Index().DnySKlicovymi(), QStringList{QStringLiteral("13.02.2010")});
}

void TestEditor::NovyNazev_data()
{
    QTest::addColumn<QString>("nazev");
    QTest::addColumn<TKontrolaNazvu>("kontrola");

    // The day already holds "Let nad lesem" and "žába". Names are compared without regard to case,
    // and that has to work beyond ASCII, as "ŽÁBA" shows.
    QTest::newRow("other case") << "LET NAD LESEM" << TKontrolaNazvu::Existuje;
    QTest::newRow("accented letters in other case") << "ŽÁBA" << TKontrolaNazvu::Existuje;
    // [DEN] is the heading that holds POCET, so an experience of that name would clash with it. It
    // is refused in any case, but only as a whole name: "Deník" is accepted.
    QTest::newRow("DEN") << "DEN" << TKontrolaNazvu::NelzePouzit;
    QTest::newRow("den") << "den" << TKontrolaNazvu::NelzePouzit;
    QTest::newRow("Den") << "Den" << TKontrolaNazvu::NelzePouzit;
    QTest::newRow("longer than DEN") << "Deník" << TKontrolaNazvu::Prijat;
}

// Names of experiences and pictures are the same when they are the same in upper case; the
// comparison rule of search without regard to case gives exactly that answer for every pair of
// characters a day file can hold, and for texts whose upper case is longer.
void TestEditor::NazvySePorovnavajiVelkymiPismeny()
{
    QString znaky;
    for (int bajt = 1; bajt < 256; ++bajt)
        znaky += DekodujText1250(QByteArray(1, char(bajt)));
    const TPravidloPorovnani bezVelikosti;
    int stejnych = 0;
    for (const QChar a : std::as_const(znaky))
        for (const QChar b : std::as_const(znaky)) {
            const bool stejne = QString(a).toUpper() == QString(b).toUpper();
            stejnych += stejne && a != b;
            if (bezVelikosti.Stejne(QString(a), QString(b)) != stejne)
                QFAIL(qPrintable(QStringLiteral("%1 %2").arg(a, b)));
        }
    QVERIFY(stejnych > 50); // the letters and their capitals
    QVERIFY(bezVelikosti.Stejne(u"Straße", u"STRASSE"));
    QVERIFY(bezVelikosti.Stejne(u"Žluťoučký kůň", u"ŽLUŤOUČKÝ KŮŇ"));
    QVERIFY(!bezVelikosti.Stejne(u"kůň", u"kun"));
}

void TestEditor::NovyNazev()
{
    QFETCH(QString, nazev);
    QFETCH(TKontrolaNazvu, kontrola);

    TProgramovaSlozka program;
    TSezeni sezeni(program.Relace());
    TEditor editor(sezeni, kDen);
    Zaloz(editor, {QStringLiteral("Let nad lesem"), QStringLiteral("žába")});
    const QByteArray pred = Soubor(program.Relace());

    QCOMPARE(editor.PridejZaznam(nazev), kontrola);

    // An accepted name becomes the third experience, open at index 2, and the names read from the
    // file must equal the list in memory. A refused one leaves the list, the open experience and
    // the file bytes as they were.
    if (kontrola == TKontrolaNazvu::Prijat) {
        QCOMPARE(editor.Zaznamy().size(), 3);
        QCOMPARE(editor.AktualniIndex(), 2);
        QCOMPARE(NactiDen(program.Relace(), RozeberDatum(kDen)), editor.Zaznamy());
    } else {
        QCOMPARE(editor.Zaznamy(), (QStringList{QStringLiteral("Let nad lesem"), QStringLiteral("žába")}));
        QCOMPARE(editor.AktualniIndex(), 0);
        QCOMPARE(Soubor(program.Relace()), pred);
    }
}

void TestEditor::Prejmenovani_data()
{
    QTest::addColumn<QString>("nazev");
    QTest::addColumn<TKontrolaNazvu>("kontrola");

    // The experience being renamed is not left out of the duplicate check, so even a change of
    // case alone, "Let" to "lET", gives Existuje.
    QTest::newRow("own name") << "Let" << TKontrolaNazvu::Existuje;
    QTest::newRow("own name in other case") << "lET" << TKontrolaNazvu::Existuje;
    QTest::newRow("other experience") << "SEN" << TKontrolaNazvu::Existuje;
    QTest::newRow("den") << "den" << TKontrolaNazvu::NelzePouzit;
    QTest::newRow("new name") << "Let nad horou" << TKontrolaNazvu::Prijat;
    // An empty name is accepted; the section heading then becomes "[]" and the picture must be
    // found under the empty name.
    QTest::newRow("empty name") << "" << TKontrolaNazvu::Prijat;
}

void TestEditor::Prejmenovani()
{
    QFETCH(QString, nazev);
    QFETCH(TKontrolaNazvu, kontrola);

    TProgramovaSlozka program;
    const TRelace& relace = program.Relace();
    TSezeni sezeni(relace);
    TEditor editor(sezeni, kDen);
    Zaloz(editor, {QStringLiteral("Let"), QStringLiteral("Sen")});
    editor.Pole().obrazky = {QStringLiteral("Mapa")};
    editor.Pole().osoby = {QStringLiteral("Eva")};
    editor.OznacZmenu();
    editor.UlozDen();
    // Pole() holds just the picture's name, so the test puts the file in place itself. The file
    // snapshot below is taken after the save, so a refused rename is compared with a section that
    // already has its keys.
    TProgramovaSlozka::Zapis(Obrazek(relace, QStringLiteral("Let"), QStringLiteral("Mapa")), "obr");
    const QByteArray pred = Soubor(relace);

    QCOMPARE(editor.PrejmenujZaznam(nazev), kontrola);

    // The names accepted in the table are plain ASCII, so toLatin1 gives the same bytes as the
    // file's own encoding.
    if (kontrola == TKontrolaNazvu::Prijat) {
        // The section keeps its place and its keys; the picture file follows the name.
        QCOMPARE(Soubor(relace), QByteArray("[DEN]\r\nPOCET=2\r\n\r\n[") + nazev.toLatin1() +
                                     "]\r\nOSOBY=Eva\r\nOBRAZKY=Mapa\r\n\r\n[Sen]\r\n\r\n");
        QCOMPARE(editor.Zaznamy(), (QStringList{nazev, QStringLiteral("Sen")}));
        // The change made before was already saved, yet the editor counts as changed after a
        // rename even though the file has the new name. The save that follows must find the
        // section under that name.
        QVERIFY(editor.Zmeneno());
        QVERIFY(!QFile::exists(Obrazek(relace, QStringLiteral("Let"), QStringLiteral("Mapa"))));
        QCOMPARE(TProgramovaSlozka::Precti(Obrazek(relace, nazev, QStringLiteral("Mapa"))),
                 QByteArray("obr"));
        editor.UlozDen();
        QCOMPARE(NactiDen(relace, RozeberDatum(kDen)), editor.Zaznamy());
    } else {
        QCOMPARE(Soubor(relace), pred);
        QCOMPARE(editor.Zaznamy(), (QStringList{QStringLiteral("Let"), QStringLiteral("Sen")}));
        QVERIFY(QFile::exists(Obrazek(relace, QStringLiteral("Let"), QStringLiteral("Mapa"))));
    }
}

void TestEditor::SmazaniJednohoZeDvouNechaPocetJedna()
{
    TProgramovaSlozka program;
    const TRelace& relace = program.Relace();
    TSezeni sezeni(relace);
    TEditor editor(sezeni, kDen);
    Zaloz(editor, {QStringLiteral("Sen"), QStringLiteral("Let")});
    editor.VyberZaznam(1);
    editor.Pole().obrazky = {QStringLiteral("Mapa")};
    editor.Pole().obsah = {QStringLiteral("letím")};
    editor.OznacZmenu();
    // Switching away saves the changes to "Let". Those made to "Sen" next are just marked, so the
    // deletion meets an experience with unsaved edits, and its picture "Strom" must still be
    // removed.
    editor.VyberZaznam(0);
    editor.Pole().obrazky = {QStringLiteral("Strom")};
    editor.OznacZmenu();
    TProgramovaSlozka::Zapis(Obrazek(relace, QStringLiteral("Sen"), QStringLiteral("Strom")), "obr");
    TProgramovaSlozka::Zapis(Obrazek(relace, QStringLiteral("Let"), QStringLiteral("Mapa")), "obr");

    editor.SmazZaznam();

    // POCET drops from 2 to 1 and the other section stays intact. The letter í is the single byte
    // 0xED; the escape ends there because m is not a hex digit.
    QCOMPARE(Soubor(relace),
             QByteArray("[DEN]\r\nPOCET=1\r\n\r\n[Let]\r\nOBRAZKY=Mapa\r\nOBSAH=let\xEDm\r\n\r\n"));
    QCOMPARE(editor.Zaznamy(), QStringList{QStringLiteral("Let")});
    // The remaining experience moves to index 0 and is opened with its own text, with nothing left
    // to save.
    QCOMPARE(editor.AktualniIndex(), 0);
    QCOMPARE(editor.Pole().obsah, QStringList{QStringLiteral("letím")});
    QVERIFY(!editor.Zmeneno());
    QVERIFY(!QFile::exists(Obrazek(relace, QStringLiteral("Sen"), QStringLiteral("Strom"))));
    QVERIFY(QFile::exists(Obrazek(relace, QStringLiteral("Let"), QStringLiteral("Mapa"))));
    QVERIFY(editor.Index().Oznacene().contains(kDen));
}

void TestEditor::ZmizeniDne_data()
{
    QTest::addColumn<QStringList>("zaznamy");
    QTest::addColumn<bool>("celyDen");

    // Two ways to the same end: deleting the sole experience has to remove the day just as
    // deleting the whole day does.
    QTest::newRow("last experience deleted") << QStringList{"Sen"} << false;
    QTest::newRow("whole day deleted") << QStringList{"Sen", "Let"} << true;
}

void TestEditor::ZmizeniDne()
{
    QFETCH(QStringList, zaznamy);
    QFETCH(bool, celyDen);

    TProgramovaSlozka program;
    const TRelace& relace = program.Relace();
    TSezeni sezeni(relace);
    TEditor editor(sezeni, kDen);
    Zaloz(editor, zaznamy);
    // Only the first experience lists the picture, while the loop below creates a file for each
    // one. In the whole-day row the file of "Let" must therefore go although its picture list is
    // empty.
    editor.Pole().klicove = {QStringLiteral("Hora")};
    editor.Pole().obrazky = {QStringLiteral("Strom")};
    editor.OznacZmenu();
    editor.UlozDen();
    for (const QString& zaznam : zaznamy)
        TProgramovaSlozka::Zapis(Obrazek(relace, zaznam, QStringLiteral("Strom")), "obr");
    // A picture of another day stays.
    const QString cizi =
        CestaObrazku(relace, RozeberDatum(kJinyDen), QStringLiteral("Sen"), QStringLiteral("Strom"));
    // Same experience and picture name, different day: the deletion has to tell days apart, not
    // just names.
    TProgramovaSlozka::Zapis(cizi, "obr");
    QCOMPARE(editor.Index().DnySKlicovymi().size(), 1);

    if (celyDen)
        editor.SmazDen();
    else
        editor.SmazZaznam();

    QVERIFY(!QFile::exists(CestaDne(relace, RozeberDatum(kDen))));
    for (const QString& zaznam : zaznamy)
        QVERIFY(!QFile::exists(Obrazek(relace, zaznam, QStringLiteral("Strom"))));
    QVERIFY(QFile::exists(cizi));
    QCOMPARE(editor.Pocet(), 0);
    // -1 means that no experience is open; Pole() then equals a default record, so nothing of the
    // deleted text can be saved later.
    QCOMPARE(editor.AktualniIndex(), -1);
    QVERIFY(editor.Pole() == TZaznam{});
    QVERIFY(!editor.Zmeneno());
    QVERIFY(!editor.Index().Oznacene().contains(kDen));
    QVERIFY(editor.Index().ZapsaneDny().isEmpty());
    QVERIFY(editor.Index().DnySKlicovymi().isEmpty());
    QCOMPARE(editor.Index().PocetDnu(), 0);
}

void TestEditor::NeulozitelnyZazitekZustaneVEditoru()
{
    TProgramovaSlozka program;
    const TRelace& relace = program.Relace();
    // A file where the diary folder belongs: the folder cannot be created.
    QDir(relace.CestaDeniku()).removeRecursively();
    // The name lacks the trailing slash of the folder, so a plain file occupies the place and
    // creating the folder fails. The error text names the folder with its slash.
    TProgramovaSlozka::Zapis(relace.slozkaProfilu + QStringLiteral("szarun"), "x");
    TSezeni sezeni(relace);
    TEditor editor(sezeni, kDen);
    editor.JdiNaDen(kDen);

    std::optional<VesnorChyba> chyba = Chyba([&] { editor.PridejZaznam(QStringLiteral("Sen")); });
    QVERIFY(chyba);
    QCOMPARE(chyba->text(),
             QStringLiteral("Nelze vytvořit složka: ") + relace.slozkaProfilu + QStringLiteral("szarun/"));
    // The add threw, but the experience stays in the list and the change flag stays set, so a
    // later save can try again.
    QCOMPARE(editor.Zaznamy(), QStringList{QStringLiteral("Sen")});
    QVERIFY(editor.Zmeneno());

    editor.Pole().obsah = {QStringLiteral("Důležitý sen")};
    // Moving to another day saves first, and a failed save must stop the move. The new text needs
    // no OznacZmenu here, because the flag is still set from the failed add.
    QVERIFY(Chyba([&] { editor.JdiNaDen(kJinyDen); }));
    QCOMPARE(editor.AktualniDen(), kDen);
    QCOMPARE(editor.Pole().obsah, QStringList{QStringLiteral("Důležitý sen")});
    QVERIFY(editor.Zmeneno());
    // The day may be marked in the index only once its file is written.
    QVERIFY(!editor.Index().Oznacene().contains(kDen));

    // Once the folder can be made, the typing reaches the file.
    QFile::remove(relace.slozkaProfilu + QStringLiteral("szarun"));
    editor.JdiNaDen(kJinyDen);
    // The bytes F9, 9E and FD are ů, ž and ý in Windows-1250, the encoding of the day files.
    QCOMPARE(Soubor(relace),
             QByteArray("[DEN]\r\nPOCET=1\r\n\r\n[Sen]\r\nOBSAH=\"D\xF9le\x9Eit\xFD sen\"\r\n\r\n"));
    QCOMPARE(editor.AktualniDen(), kJinyDen);
}

void TestEditor::SelhaniZapisuNechaSouborIZmenu()
{
    QFETCH(bool, skutecne);
    TProgramovaSlozka program;
    const TRelace& relace = program.Relace();
    TSezeni sezeni(relace);
    TEditor editor(sezeni, kDen);
    Zaloz(editor, {QStringLiteral("Sen"), QStringLiteral("Let")});
    const QByteArray pred = Soubor(relace);
    // The lock has to come after Zaloz and the snapshot, since Zaloz needs to write. Where the
    // lock cannot be set up, the row is skipped rather than failed.
    TZamek zamek(skutecne, relace.CestaDeniku());
    if (!zamek.Pripraven())
        QSKIP("needs root and chattr");

    editor.Pole().obsah = {QStringLiteral("text")};
    editor.OznacZmenu();
    // Selecting another experience saves the open one first. The save fails, so index 0 stays open
    // with its text and flag, and the old file is left byte for byte.
    std::optional<VesnorChyba> chyba = Chyba([&] { editor.VyberZaznam(1); });
    QVERIFY(chyba);
    QCOMPARE(chyba->druh(), TDruhChyby::Zapis);
    QCOMPARE(chyba->text(), QStringLiteral("Chyba při ukládání souboru!"));
    QCOMPARE(editor.AktualniIndex(), 0);
    QVERIFY(editor.Zmeneno());
    QCOMPARE(editor.Pole().obsah, QStringList{QStringLiteral("text")});
    QCOMPARE(Soubor(relace), pred);
}

void TestEditor::OtevrenyDenPatriSvemuDeniku()
{
    TProgramovaSlozka program;
    TRelace& relace = program.Relace();
    TSezeni sezeni(relace);
    TEditor editor(sezeni, kDen);
    Zaloz(editor, {QStringLiteral("Sen")});
    editor.Pole().obsah = {QStringLiteral("text")};
    editor.OznacZmenu();

    // The session switches diary while the day has unsaved text. From here sezeni.Relace() leads
    // to the new diary and relace still to the old one; the save must go to the diary the day was
    // opened from.
    sezeni.PrepniDenik(QStringLiteral("Astrální deník"));
    editor.UlozDen();

    QVERIFY(!QFile::exists(CestaDne(sezeni.Relace(), RozeberDatum(kDen))));
    QCOMPARE(Soubor(relace), QByteArray("[DEN]\r\nPOCET=1\r\n\r\n[Sen]\r\nOBSAH=text\r\n\r\n"));
}

void TestEditor::ChybejiciSouborDneVypiseDenZnovu()
{
    TProgramovaSlozka program;
    TSezeni sezeni(program.Relace());
    TEditor editor(sezeni, kDen);
    Zaloz(editor, {QStringLiteral("Sen"), QStringLiteral("Let")});
    // The file vanishes behind the editor's back while nothing is unsaved. Unlike a failed write,
    // where the typed text is kept, the editor then lists the day afresh and ends up empty.
    QFile::remove(CestaDne(program.Relace(), RozeberDatum(kDen)));

    std::optional<VesnorChyba> chyba = Chyba([&] { editor.VyberZaznam(1); });
    QVERIFY(chyba);
    QCOMPARE(chyba->druh(), TDruhChyby::Nenalezeno);
    QCOMPARE(chyba->text(), QStringLiteral("Soubor se dnem neexistuje!"));
    QCOMPARE(editor.Pocet(), 0);
    QCOMPARE(editor.AktualniIndex(), -1);
    QVERIFY(!editor.Zmeneno());
}

void TestEditor::PrepocitaniJenKdyzJeZapnuto_data()
{
    QTest::addColumn<bool>("zapnuto");
    QTest::addColumn<int>("dny");
    QTest::addColumn<int>("zaznamy");

    // The prepared day holds 3 experiences and the test adds 1 on another day. With recounting on,
    // the totals become 2 days and 4 experiences; with it off, they stay at 1 and 3.
    QTest::newRow("on") << true << 2 << 4;
    QTest::newRow("off") << false << 1 << 3;
}

void TestEditor::PrepocitaniJenKdyzJeZapnuto()
{
    QFETCH(bool, zapnuto);
    QFETCH(int, dny);
    QFETCH(int, zaznamy);

    TProgramovaSlozka program;
    TProgramovaSlozka::Zapis(CestaDne(program.Relace(), RozeberDatum(kJinyDen)),
                             "[DEN]\r\nPOCET=3\r\n\r\n[a]\r\n\r\n[b]\r\n\r\n[c]\r\n\r\n");
    TSezeni sezeni(program.Relace());
    TEditor editor(sezeni, kDen);
    editor.NastavPrepocitavani([zapnuto] { return zapnuto; });
    // The scan runs after the file was placed and before the editor adds anything, which sets the
    // starting total of 3.
    sezeni.ProhledejDny();
    QCOMPARE(editor.Index().PocetZaznamu(), 3);

    Zaloz(editor, {QStringLiteral("Sen")});

    QCOMPARE(editor.Index().PocetDnu(), dny);
    QCOMPARE(editor.Index().PocetZaznamu(), zaznamy);
    // The written days are kept up to date either way.
    QCOMPARE(editor.Index().ZapsaneDny(),
             (QStringList{QStringLiteral("2010-02-13"), QStringLiteral("2010-02-14")}));
}

void TestEditor::PovoleniOvladani_data()
{
    QTest::addColumn<QStringList>("zaznamy");
    QTest::addColumn<int>("obrazky");
    QTest::addColumn<bool>("webId");
    QTest::addColumn<TStavOvladani>("stav");

    TStavOvladani prazdny;
    QTest::newRow("empty day") << QStringList{} << 0 << false << prazdny;

    TStavOvladani otevreny;
    otevreny.kategorie = otevreny.tlacitkaSeznamu = otevreny.texty = true;
    otevreny.smazaniDne = otevreny.ulozeni = true;
    otevreny.smazaniZaznamu = otevreny.prejmenovaniZaznamu = true;
    otevreny.webUlozit = true;
    // One flag for each list, true where the list has items. The test puts one person into the
    // open experience, which sets the second flag.
    otevreny.boxy = {false, true, false, false, false};
    QTest::newRow("open experience with a person") << QStringList{"Sen"} << 0 << false << otevreny;

    // Each further row starts from the open state and changes just what its input affects, here
    // the picture flags and below the web ones.
    TStavOvladani sObrazky = otevreny;
    sObrazky.upravaObrazku = true;
    sObrazky.boxy[kSeznamObrazku] = true;
    QTest::newRow("with pictures") << QStringList{"Sen"} << 2 << false << sObrazky;

    // A stored webId swaps the web actions: uploading goes off, opening and deleting the info go
    // on.
    TStavOvladani naWebu = otevreny;
    naWebu.webUlozit = false;
    naWebu.webOtevrit = naWebu.webSmazInfo = true;
    QTest::newRow("uploaded") << QStringList{"Sen", "Let"} << 0 << true << naWebu;
}

void TestEditor::PovoleniOvladani()
{
    QFETCH(QStringList, zaznamy);
    QFETCH(int, obrazky);
    QFETCH(bool, webId);
    QFETCH(TStavOvladani, stav);

    TProgramovaSlozka program;
    TSezeni sezeni(program.Relace());
    TEditor editor(sezeni, kDen);
    Zaloz(editor, zaznamy);
    if (!zaznamy.isEmpty()) {
        editor.Pole().osoby = {QStringLiteral("Eva")};
        // No picture files are created, so the expected state must come from the list alone.
        for (int i = 0; i < obrazky; ++i)
            editor.Pole().obrazky << QStringLiteral("Obrázek %1").arg(i + 1);
        if (webId)
            editor.Pole().webId = 77;
        editor.OznacZmenu();
        editor.UlozDen();
        editor.VyberZaznam(0); // loaded back from the file
    }
    QVERIFY(editor.ObnovOvladani() == stav);
}

// Runs without a GUI application, so the code exercised by these tests must not need widgets.
QTEST_GUILESS_MAIN(TestEditor)
// A picture's name names its file: the list changes only together with the file, and is
// written at once.
void TestEditor::ObrazkyMeniSouboryISvujSeznam()
{
    TProgramovaSlozka program;
    TSezeni sezeni(program.Relace());
    TEditor editor(sezeni, kDen);
    Zaloz(editor, {QStringLiteral("Sen")});
    const auto soubor = [&](const QString& obrazek) {
        return CestaObrazku(program.Relace(), RozeberDatum(kDen), QStringLiteral("Sen"), obrazek);
    };
    // The picture files are placed before their names are added to the list. Their contents
    // differ, so later checks can tell which file was moved.
    TProgramovaSlozka::Zapis(soubor(QStringLiteral("Strom")), "strom");
    TProgramovaSlozka::Zapis(soubor(QStringLiteral("Dům")), "dům");
    editor.PridejPolozku(kSeznamObrazku, QStringLiteral("Strom"));
    editor.PridejPolozku(kSeznamObrazku, QStringLiteral("Dům"));
    // Adding a picture writes the day at once, so no change is left pending.
    QVERIFY(!editor.Zmeneno());
    // Picture names are matched without regard to case. The second argument is an index left out
    // of the search: "strom" matches just item 0 itself, so with 0 left out it is free.
    QVERIFY(editor.ObrazekExistuje(QStringLiteral("STROM")));
    QVERIFY(!editor.ObrazekExistuje(QStringLiteral("strom"), 0));

    editor.PrejmenujPolozku(kSeznamObrazku, 0, QStringLiteral("Buk"));
    QCOMPARE(TProgramovaSlozka::Precti(soubor(QStringLiteral("Buk"))), QByteArray("strom"));
    QVERIFY(!QFile::exists(soubor(QStringLiteral("Strom"))));
    QCOMPARE(NactiZaznam(program.Relace(), RozeberDatum(kDen), QStringLiteral("Sen")).obrazky,
             (QStringList{"Buk", "Dům"}));

    // Another picture's name, or a picture whose file is gone: refused, nothing changes.
    for (const QString& novy : {QStringLiteral("dům"), QStringLiteral("Háj")}) {
        // The first pass fails because "dům" is the name of item 1 in other case. The second uses
        // a free name but removes the file of "Buk" first, so there is nothing to rename.
        if (novy == QStringLiteral("Háj"))
            QFile::remove(soubor(QStringLiteral("Buk")));
        const std::optional<VesnorChyba> chyba =
            Chyba([&] { editor.PrejmenujPolozku(kSeznamObrazku, 0, novy); });
        QVERIFY(chyba);
        QCOMPARE(chyba->text(), QStringLiteral("Chyba při přejmenování obrázku!"));
        QCOMPARE(editor.Pole().obrazky, (QStringList{"Buk", "Dům"}));
        QVERIFY(!QFile::exists(soubor(novy)));
    }
    // The refused rename must not have overwritten the other picture's file.
    QCOMPARE(TProgramovaSlozka::Precti(soubor(QStringLiteral("Dům"))), QByteArray("dům"));

    // Index 1 is "Dům"; its file goes and the shorter list is written at once. "Buk" stays listed
    // although its file was removed above.
    editor.SmazPolozku(kSeznamObrazku, 1);
    QVERIFY(!QFile::exists(soubor(QStringLiteral("Dům"))));
    QCOMPARE(NactiZaznam(program.Relace(), RozeberDatum(kDen), QStringLiteral("Sen")).obrazky,
             QStringList{"Buk"});

    // Other lists change in memory only, and any name goes.
    editor.PridejPolozku(0, QStringLiteral("Let"));
    // List 0 is zanry. An empty name is accepted here, and the set change flag shows that nothing
    // was written yet.
    editor.PrejmenujPolozku(0, 0, QString());
    QCOMPARE(editor.Pole().zanry, QStringList{QString()});
    QVERIFY(editor.Zmeneno());
}

#include "tst_editor.moc"
