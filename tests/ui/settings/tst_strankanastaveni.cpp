#include "NavigaceTestu.h"
#include "PsaniTextu.h"
#include "shell/Sezeni.h"
#include "storage/Relace.h"
#include "TestAplikace.h"
#include "ui/common/OtevreniAdresy.h"
#include "ui/settings/StrankaNastaveni.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>

namespace {

// Base address given to the pages; skupinyAOmezeniPoli() expects to find this very text in the
// label with the link.
const QString kSluzba = QStringLiteral("http://127.0.0.1:8080");

// Takes a const page but returns a pointer that can be used to change the control, as findChild()
// allows. A missing control ends the whole run, so callers need no null check.
template <typename T> T* Prvek(const QWidget& stranka, const QString& nazev)
{
    auto* prvek = stranka.findChild<T*>(nazev);
    if (!prvek)
        qFatal("missing control %s", qPrintable(nazev));
    return prvek;
}

// Catches every address the page opens.
class TZachytAdres
{
public:
    TZachytAdres()
    {
        // Replaces the opener for the whole program and keeps the previous one. The lambda holds a
        // pointer to this object, so the object must stay where it is until the destructor.
        // Returning true tells the page that the address was opened.
        m_predchozi = NastavOtevirac([this](const QUrl& adresa) {
            adresy.append(adresa);
            return true;
        });
    }
    // Puts the previous opener back, so that no later test calls a lambda whose object is gone.
    ~TZachytAdres() { NastavOtevirac(m_predchozi); }
    QList<QUrl> adresy;

private:
    TOtevirac m_predchozi;
};

// Pointers to members let one test go through the ten settings by index. The order must match the
// names and labels in volbyMajiNazvyPopiskyAKlice_data(): index 3 is splashscreen here, chksplash
// there.
bool TNastaveni::*const kVolby[] = {&TNastaveni::kontrolaVerze,  &TNastaveni::obnovStavRadek,
                                    &TNastaveni::zalohovat,      &TNastaveni::splashscreen,
                                    &TNastaveni::pozice,         &TNastaveni::vzdyNavrchu,
                                    &TNastaveni::pamatovatDenik, &TNastaveni::systrayVzdy,
                                    &TNastaveni::systrayMin,     &TNastaveni::systrayHeslo};

// What a page made on its own is given; of it the page reads the web service's address.
struct TProstrediStranky
{
    explicit TProstrediStranky(const QString& sluzba) { instalace.webovaSluzba = sluzba; }

    TSezeni sezeni{TRelace{}};
    TNastaveniInstalace instalace;
    TNavigaceTestu navigace;
    TProstrediZalozky prostredi{sezeni, instalace, navigace};
};

} // namespace

class TestStrankaNastaveni : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void volbyMajiNazvyPopiskyAKlice_data();
    void volbyMajiNazvyPopiskyAKlice();
    void skupinyAOmezeniPoli();
    void pruhlednostZeSouboruNaPosuvnik_data();
    void pruhlednostZeSouboruNaPosuvnik();
    void posuvnikHlasiPruhlednost();
    void uctemProjdouJenPovoleneZnaky();
    void ulozenyUcetSeUkazeBezeZmeny();
    void hesloPriObnoveniJenSHeslemProfilu();
    void okamziteVolbyHlasiZmenu();
    void registraceAOdkazOteviraji();
    void nactiAHodnotyJsouTotez();
    void pruhlednostAVzdyNavrchuOkna();
    void pravopisJenSeSlovnikem();
};

void TestStrankaNastaveni::volbyMajiNazvyPopiskyAKlice_data()
{
    // The index is passed as an int and looked up in kVolby by the test, which spares declaring
    // the member pointer type to the meta-type system.
    QTest::addColumn<int>("volba");
    QTest::addColumn<QString>("nazev");
    QTest::addColumn<QString>("popisek");

    const QStringList nazvy = {"ChkNovaVerze",     "ChkObnovStavRad", "ChkZalohovat",
                               "chksplash",        "chkpozice",       "chkvzdynavrchu",
                               "chkposlednizarun", "ChkSystrayVzdy",  "ChkSystrayMinimalizovat",
                               "ChkSystrayHeslo"};
    // Plain literals are enough here, since QString reads them as UTF-8.
    const QStringList popisky = {
        "Kontrolovat po spuštění novou verzi",     "Aktualizovat stavový řádek při ukládání",
        "Zálohovat deník automaticky při vypnutí", "Zobrazovat uvítací logo při spouštění",
        "Pamatovat si pozici a velikost okna",     "Okno programu vždy navrchu",
        "Pamatovat si poslední aktivní deník",     "Vždy zobrazit ikonu v systray",
        "Minimalizovat program do systray",        "Vyžadovat heslo při obnovení ze systray"};
    // The control's name is also the name of the row, so a failure report says which box is wrong.
    for (int i = 0; i < nazvy.size(); ++i)
        QTest::newRow(qPrintable(nazvy[i])) << i << nazvy[i] << popisky[i];
}

void TestStrankaNastaveni::volbyMajiNazvyPopiskyAKlice()
{
    QFETCH(int, volba);
    QFETCH(QString, nazev);
    QFETCH(QString, popisek);

    // Exactly this one setting on: exactly this box ticked, and the box gives it back.
    TNastaveni n;
    for (bool TNastaveni::*clen : kVolby)
        n.*clen = false;
    n.*kVolby[volba] = true;

    TProstrediStranky prostredi(kSluzba);
    TStrankaNastaveni stranka(prostredi.prostredi);
    stranka.Nacti(n, true);
    auto* box = Prvek<QCheckBox>(stranka, nazev);
    QCOMPARE(box->text(), popisek);
    for (QCheckBox* jiny : stranka.findChildren<QCheckBox*>())
        QCOMPARE(jiny->isChecked(), jiny == box);

    box->setChecked(false);
    QVERIFY(!(stranka.Hodnoty().*kVolby[volba]));
    box->setChecked(true);
    QVERIFY(stranka.Hodnoty().*kVolby[volba]);
}

void TestStrankaNastaveni::skupinyAOmezeniPoli()
{
    TProstrediStranky prostredi(kSluzba);
    TStrankaNastaveni stranka(prostredi.prostredi);
    QStringList skupiny;
    for (const QGroupBox* skupina : stranka.findChildren<QGroupBox*>())
        skupiny << skupina->title();
    QCOMPARE(skupiny, (QStringList{" Hlavní nastavení ", " Ikona v systémové liště (systray) ",
                                   " Průhlednost programu ", " Údaje pro ukládání na server ",
                                   " Oblíbené položky ", " Kontrola pravopisu "}));
    QCOMPARE(Prvek<QCheckBox>(stranka, "ChkNovaVerze")->parentWidget()->objectName(),
             QStringLiteral("GrpHlavni"));
    QCOMPARE(Prvek<QCheckBox>(stranka, "ChkSystrayHeslo")->parentWidget()->objectName(),
             QStringLiteral("GrpSystray"));

    auto* posuvnik = Prvek<QSlider>(stranka, "TBPruhlednost");
    QCOMPARE(posuvnik->minimum(), 0);
    QCOMPARE(posuvnik->maximum(), 90);
    QCOMPARE(posuvnik->tickInterval(), 5);
    QVERIFY(posuvnik->tickPosition() != QSlider::NoTicks);
    QStringList popisky;
    for (const QLabel* popisek : posuvnik->parentWidget()->findChildren<QLabel*>())
        popisky << popisek->text();
    QVERIFY(popisky.contains(QStringLiteral("Žádná")) && popisky.contains(QStringLiteral("Úplná")));

    auto* uzivatel = Prvek<QLineEdit>(stranka, "srvUzivatel");
    auto* heslo = Prvek<QLineEdit>(stranka, "srvHeslo");
    QCOMPARE(uzivatel->maxLength(), 20);
    QCOMPARE(heslo->maxLength(), 20);
    QCOMPARE(uzivatel->echoMode(), QLineEdit::Normal);
    QCOMPARE(heslo->echoMode(), QLineEdit::Password);
    QCOMPARE(Prvek<QLabel>(stranka, "LblSrvUzivatel")->text(), QStringLiteral("Uživatel:"));
    QCOMPARE(Prvek<QLabel>(stranka, "LblSrvUzivatel")->buddy(), uzivatel);
    QCOMPARE(Prvek<QLabel>(stranka, "LblSrvHeslo")->text(), QStringLiteral("Heslo:"));
    QCOMPARE(Prvek<QLabel>(stranka, "LblSrvHeslo")->buddy(), heslo);
    QCOMPARE(Prvek<QPushButton>(stranka, "btnregistrovat")->text(), QStringLiteral("Registruj"));
    QVERIFY(Prvek<QLabel>(stranka, "Label5")->text().contains(kSluzba));

    auto* spin = Prvek<QSpinBox>(stranka, "spinpamatovat");
    QCOMPARE(spin->minimum(), 0);
    QCOMPARE(spin->maximum(), 100);
    QCOMPARE(spin->value(), 10);
    QCOMPARE(Prvek<QLabel>(stranka, "LblPamatovat")->text(),
             QStringLiteral("Pamatovat si posledních položek:"));
    QCOMPARE(Prvek<QLabel>(stranka, "LblPamatovat")->buddy(), spin);
}

void TestStrankaNastaveni::pruhlednostZeSouboruNaPosuvnik_data()
{
    // The three columns are the saved opacity from 0 to 255, the expected slider position in
    // percent of transparency, and the opacity that Hodnoty() must return.
    QTest::addColumn<int>("ulozena");
    QTest::addColumn<int>("poloha");
    QTest::addColumn<int>("okno");

    // 30 percent transparency leaves 178.5 of 255 and 179 is expected, while 90 percent leaves
    // 25.5 and 25 is expected. These rows pin down the rounding, and always rounding halves up
    // would fail the third.
    QTest::newRow("179") << 179 << 30 << 179;
    QTest::newRow("neprůhledné") << 255 << 0 << 255;
    QTest::newRow("nejprůhlednější") << 25 << 90 << 25;
    // 241 is about 5.5 percent transparent, which no slider position matches. The slider goes to
    // 5, and reading back gives 242 instead of the saved 241.
    QTest::newRow("mimo polohy") << 241 << 5 << 242;
    // 3 would need almost 99 percent transparency. It is held at the slider's end, 90, and comes
    // back as 25.
    QTest::newRow("pod rozsahem") << 3 << 90 << 25;
}

void TestStrankaNastaveni::pruhlednostZeSouboruNaPosuvnik()
{
    QFETCH(int, ulozena);
    QFETCH(int, poloha);
    QFETCH(int, okno);

    TProstrediStranky prostredi(kSluzba);
    TStrankaNastaveni stranka(prostredi.prostredi);
    QSignalSpy zmeny(&stranka, &TStrankaNastaveni::PruhlednostZmenena);
    TNastaveni n;
    n.pruhlednost = ulozena;
    stranka.Nacti(n, false);

    QCOMPARE(Prvek<QSlider>(stranka, "TBPruhlednost")->value(), poloha);
    QCOMPARE(Prvek<QLabel>(stranka, "lbPruhlednost")->text(), QStringLiteral("%1 %").arg(poloha));
    QCOMPARE(stranka.Hodnoty().pruhlednost, okno);
    QCOMPARE(zmeny.count(), 0);
}

void TestStrankaNastaveni::posuvnikHlasiPruhlednost()
{
    TProstrediStranky prostredi(kSluzba);
    TStrankaNastaveni stranka(prostredi.prostredi);
    stranka.Nacti(TNastaveni{}, false);
    QSignalSpy zmeny(&stranka, &TStrankaNastaveni::PruhlednostZmenena);
    auto* posuvnik = Prvek<QSlider>(stranka, "TBPruhlednost");
    auto* popisek = Prvek<QLabel>(stranka, "lbPruhlednost");

    posuvnik->setValue(30);
    QCOMPARE(zmeny.takeFirst().at(0).toInt(), 179);
    QCOMPARE(popisek->text(), QStringLiteral("30 %"));

    posuvnik->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(zmeny.takeFirst().at(0).toInt(), PruhlednostZPozice(35));
    QCOMPARE(popisek->text(), QStringLiteral("35 %"));

    posuvnik->setValue(0);
    QCOMPARE(zmeny.takeFirst().at(0).toInt(), 255);
    QCOMPARE(popisek->text(), QStringLiteral("0 %"));
    QCOMPARE(stranka.Hodnoty().pruhlednost, 255);
}

void TestStrankaNastaveni::uctemProjdouJenPovoleneZnaky()
{
    TProstrediStranky prostredi(kSluzba);
    TStrankaNastaveni stranka(prostredi.prostredi);
    stranka.show();
    for (const char* nazev : {"srvUzivatel", "srvHeslo"}) {
        auto* pole = Prvek<QLineEdit>(stranka, QLatin1String(nazev));
        pole->setFocus();
        NapisText(pole, QStringLiteral("ž_Ja n-1.ů&"));
        QCOMPARE(pole->text(), QStringLiteral("_Ja n-1."));
        QTest::keyClick(pole, Qt::Key_Backspace);
        QCOMPARE(pole->text(), QStringLiteral("_Ja n-1"));

        // Pasted text loses what could not be typed, and the cursor stays behind the insertion.
        pole->setText(QStringLiteral("ab"));
        pole->setCursorPosition(1);
        QGuiApplication::clipboard()->setText(QStringLiteral("Xů=Y#"));
        pole->paste();
        QCOMPARE(pole->text(), QStringLiteral("aXYb"));
        QCOMPARE(pole->cursorPosition(), 3);

        pole->clear();
        NapisText(pole, QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
        QCOMPARE(pole->text(), QStringLiteral("abcdefghijklmnopqrst"));
    }
    QCOMPARE(stranka.Hodnoty().srvUzivatel, QStringLiteral("abcdefghijklmnopqrst"));
}

void TestStrankaNastaveni::ulozenyUcetSeUkazeBezeZmeny()
{
    TProstrediStranky prostredi(kSluzba);
    TStrankaNastaveni stranka(prostredi.prostredi);
    TNastaveni n;
    n.srvUzivatel = QStringLiteral("Žofie");
    n.srvHeslo = QStringLiteral("pá&s");
    stranka.Nacti(n, false);
    QCOMPARE(stranka.Hodnoty().srvUzivatel, n.srvUzivatel);
    QCOMPARE(stranka.Hodnoty().srvHeslo, n.srvHeslo);
}

void TestStrankaNastaveni::hesloPriObnoveniJenSHeslemProfilu()
{
    TProstrediStranky prostredi(kSluzba);
    TStrankaNastaveni stranka(prostredi.prostredi);
    TNastaveni n;
    n.systrayHeslo = true;
    auto* box = Prvek<QCheckBox>(stranka, "ChkSystrayHeslo");
    stranka.Nacti(n, false);
    QVERIFY(!box->isEnabled());
    stranka.Nacti(n, true);
    QVERIFY(box->isEnabled());
    QVERIFY(box->isChecked());
}

void TestStrankaNastaveni::okamziteVolbyHlasiZmenu()
{
    TProstrediStranky prostredi(kSluzba);
    TStrankaNastaveni stranka(prostredi.prostredi);
    stranka.show();
    QSignalSpy navrchu(&stranka, &TStrankaNastaveni::VzdyNavrchuZmeneno);
    QSignalSpy systray(&stranka, &TStrankaNastaveni::SystrayZmeneno);
    TNastaveni n;
    n.vzdyNavrchu = true;
    n.systrayVzdy = true;
    stranka.Nacti(n, true);
    QCOMPARE(navrchu.count(), 0);
    QCOMPARE(systray.count(), 0);

    QTest::mouseClick(Prvek<QCheckBox>(stranka, "chkvzdynavrchu"), Qt::LeftButton);
    QCOMPARE(navrchu.count(), 1);
    QCOMPARE(navrchu.at(0).at(0).toBool(), false);

    for (const char* nazev : {"ChkSystrayVzdy", "ChkSystrayMinimalizovat", "ChkSystrayHeslo"})
        QTest::mouseClick(Prvek<QCheckBox>(stranka, QLatin1String(nazev)), Qt::LeftButton);
    QCOMPARE(systray.count(), 3);
    const TNastaveni h = stranka.Hodnoty();
    QVERIFY(!h.systrayVzdy && h.systrayMin && h.systrayHeslo);
}

void TestStrankaNastaveni::registraceAOdkazOteviraji()
{
    TZachytAdres zachyt;
    TProstrediStranky prostredi(QStringLiteral("https://denik.example"));
    TStrankaNastaveni stranka(prostredi.prostredi);
    stranka.show();
    NapisText(Prvek<QLineEdit>(stranka, "srvUzivatel"), QStringLiteral("jana n"));
    NapisText(Prvek<QLineEdit>(stranka, "srvHeslo"), QStringLiteral("a.b"));
    QTest::mouseClick(Prvek<QPushButton>(stranka, "btnregistrovat"), Qt::LeftButton);
    Q_EMIT Prvek<QLabel>(stranka, "Label5")->linkActivated(QStringLiteral("https://denik.example"));

    QCOMPARE(
        zachyt.adresy,
        (QList<QUrl>{QUrl(QStringLiteral("https://denik.example/registrace.php?login=jana%20n&heslo=a.b")),
                     QUrl(QStringLiteral("https://denik.example"))}));
}

void TestStrankaNastaveni::nactiAHodnotyJsouTotez()
{
    TNastaveni n;
    n.kontrolaVerze = false;
    n.systrayMin = true;
    n.srvUzivatel = QStringLiteral("jana");
    n.srvHeslo = QStringLiteral("tajne");
    n.pruhlednost = 77;
    n.oblibenychPolozek = 42;
    n.poziceOkna = QRect(10, 20, 600, 580);

    TProstrediStranky prostredi(kSluzba);
    TStrankaNastaveni stranka(prostredi.prostredi);
    stranka.Nacti(n, true);
    QCOMPARE(stranka.Hodnoty(), n);
    QCOMPARE(stranka.VelikostOblibenych(), 42);
    Prvek<QSpinBox>(stranka, "spinpamatovat")->setValue(7);
    QCOMPARE(stranka.VelikostOblibenych(), 7);
}

void TestStrankaNastaveni::pruhlednostAVzdyNavrchuOkna()
{
    QWidget okno;
    okno.show();
    PouzijPruhlednost(&okno, 179);
    // Opacity from 0 to 255 becomes a fraction of one; 255.0 keeps the division from being done in
    // whole numbers.
    QCOMPARE(okno.windowOpacity(), 179 / 255.0);
    PouzijPruhlednost(&okno, 255);
    QCOMPARE(okno.windowOpacity(), 1.0);

    // Qt hides a shown window when its flags change, so the function has to show it again. That is
    // why visibility is checked after turning the flag on and after turning it off.
    PouzijVzdyNavrchu(&okno, true);
    QVERIFY(okno.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(okno.isVisible());
    PouzijVzdyNavrchu(&okno, false);
    QVERIFY(!(okno.windowFlags() & Qt::WindowStaysOnTopHint));
    QVERIFY(okno.isVisible());
}

void TestStrankaNastaveni::pravopisJenSeSlovnikem()
{
    TProstrediStranky prostredi(kSluzba);
    TStrankaNastaveni stranka(prostredi.prostredi);
    stranka.show();
    QSignalSpy zmeny(&stranka, &TStrankaNastaveni::PravopisZmenen);
    auto* box = Prvek<QCheckBox>(stranka, "ChkPravopis");
    auto* duvod = Prvek<QLabel>(stranka, "LblPravopis");
    QCOMPARE(box->text(), QStringLiteral("Podtrhávat neznámá slova při psaní"));

    stranka.NactiPravopis(true, {});
    QVERIFY(box->isEnabled() && box->isChecked() && stranka.Pravopis());
    QVERIFY(duvod->isHidden());
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(zmeny.size(), 1);
    QCOMPARE(zmeny.at(0).at(0).toBool(), false);

    // Without a dictionary the switch is off whatever was stored, and the page says why.
    stranka.NactiPravopis(true, QStringLiteral("Chybí slovník."));
    QVERIFY(!box->isEnabled() && !box->isChecked() && !stranka.Pravopis());
    QVERIFY(duvod->isVisible());
    QCOMPARE(duvod->text(), QStringLiteral("Chybí slovník."));
    QCOMPARE(zmeny.size(), 1);
}

// The moc output has to follow, because the Q_OBJECT class is defined in this .cpp.
VESNOR_UI_TEST_MAIN(TestStrankaNastaveni)
#include "tst_strankanastaveni.moc"
