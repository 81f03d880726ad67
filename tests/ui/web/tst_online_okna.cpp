#include "online/Http.h"
#include "online/Verze.h"
#include "shell/Nastaveni.h"
#include "storage/Hodiny.h"
#include "storage/IniSoubor.h"
#include "ui/common/OtevreniAdresy.h"
#include "ui/main/UnitHlavni.h"
#include "ui/web/Cekani.h"
#include "ui/web/Online.h"
#include "ui/web/UnitNahlasit.h"
#include "ui/web/UnitVesnor.h"
#include "ui/writing/ZalozkaPsani.h"

#include "DialogySkriptovane.h"
#include "NazvySkriptovane.h"
#include "ProgramovaSlozka.h"
#include "SluzbaWebu.h"
#include "TestAplikace.h"
#include "ZlobivyServer.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkAccessManager>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <QUuid>

using TZ = TZlobivyServer;

namespace {

// The stopped time for all tests here. It decides the name of the day file, the date sent with an
// upload and the moment from which the wait between reports is counted.
const QDateTime kTed(QDate(2010, 2, 13), QTime(10, 0));

// Finds a child by name and type; a widget of another type counts as missing. qFatal ends the
// whole run, because a QVERIFY can't return from a function that has a result, and callers use the
// pointer unchecked.
template <class T = QWidget> T* Najdi(QObject* kde, const QString& nazev)
{
    T* widget = kde->findChild<T*>(nazev);
    if (!widget)
        qFatal("no %s", qPrintable(nazev));
    return widget;
}

// The call returns only after the button's handler has finished, including any modal dialog it
// opened. What such a dialog should answer must be queued beforehand.
void Klikni(QObject* kde, const QString& nazev)
{
    QTest::mouseClick(Najdi<QPushButton>(kde, nazev), Qt::LeftButton);
}

// The user picks an item from the list, also the one already shown.
void Zvol(QComboBox* box, int polozka)
{
    box->setCurrentIndex(polozka);
    Q_EMIT box->activated(polozka);
}

// The names of the form's fields in order, and their values, from a multipart body.
QList<std::pair<QByteArray, QByteArray>> PoleFormulare(const QByteArray& telo)
{
    QList<std::pair<QByteArray, QByteArray>> pole;
    // The body's first line is the boundary with its leading dashes, so it needn't be known from
    // the request header.
    const QByteArray hranice = telo.left(telo.indexOf("\r\n"));
    qsizetype od = 0;
    // The closing boundary is followed by two dashes instead of a line end, so this search doesn't
    // match it and the loop stops there. An empty body gives an empty list.
    while ((od = telo.indexOf(QByteArray(hranice + "\r\n"), od)) >= 0) {
        od += hranice.size() + 2;
        // Skips the six characters of name=" and reads up to the next quote, so a header with
        // name="typ" gives typ.
        const qsizetype jmeno = telo.indexOf("name=\"", od) + 6;
        const QByteArray nazev = telo.mid(jmeno, telo.indexOf('"', jmeno) - jmeno);
        // The blank line after the part's headers separates them from the value; the 4 steps over
        // its two line ends.
        const qsizetype hodnota = telo.indexOf("\r\n\r\n", od) + 4;
        // The value ends at the line end that precedes the next boundary, not at its own first
        // line break, so texts of several lines come out whole. An empty field has length 0.
        pole.append(std::pair{
            nazev, telo.mid(hodnota, telo.indexOf(QByteArray("\r\n" + hranice), hodnota) - hodnota)});
    }
    return pole;
}

// True once the checking thread has ended that many passes and the main window has handled
// what they said.
bool PruchodyProbehly(TOnline& online, int pruchodu)
{
    if (!QTest::qWaitFor([&] { return online.Vlakno().DokoncenePruchody() >= pruchodu; }, 10000))
        return false;
    QCoreApplication::sendPostedEvents();
    return true;
}

} // namespace

class TestOnlineOkna : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void nahraniSKategoriemiStrankouAZapomenutim();
    void bezUctuJenZprava();
    void registraceZNastaveniAPakNahrani();
    void cekaniUkazujeModalniOknoALzeZrusit();
    void poleNahraniVPoradiAIdZOdpovedi();
    void nahraniSelze_data();
    void nahraniSelze();
    void kategorieSelzou_data();
    void kategorieSelzou();
    void hlaseniDvakratACekani();
    void hlaseniPrazdnyTextNecekaANeposila();
    void hlaseniSelzeACekaniZacne();
    void hlaseniPoleAOdpovedi_data();
    void hlaseniPoleAOdpovedi();
    void hlaseniNejvyse4086Znaku();
    void nahraniPosilaUlozeneTextyCele();
    void psaniOmezenoJenPriPsani();
    void klicNahraniPlatiDoOdpovedi();
    void hlaseniPosilaCoJeNapsano();
    void dlouhaOdpovedZkracena_data();
    void dlouhaOdpovedZkracena();
    void novaVerzeBezKliceOznamena();
    void webovaZalozkaSkupiny();
    void rucniKontrolaNicNoveho();
    void automatickaKontrolaMlci();
    void rucniKontrolaBezOdpovediProgramuMlci();
    void snarAktualizovanAPoStartuVidet();
    void programStazenOknoZavrenoSkriptSpusten_data();
    void programStazenOknoZavrenoSkriptSpusten();

private:
    void NastavProfil(bool ucet, bool kontrolaVerze);
    TNastaveniInstalace Instalace(const QString& web, const QString& aktualizace = {}) const;
    std::unique_ptr<TFrmHlavni> Hlavni(const TNastaveniInstalace& instalace);
    // The writing tab with one experience open.
    TZalozkaPsani* PridejZazitek(TFrmHlavni& hlavni, const QString& nazev);
    QByteArray Den() const;
    // With no message shown yet this gives a default TZprava, so a comparison fails normally
    // instead of calling back() on an empty list.
    TZprava Posledni() const { return m_dialogy->Zpravy().empty() ? TZprava{} : m_dialogy->Zpravy().back(); }

    std::unique_ptr<TProgramovaSlozka> m_slozka;
    TDialogySkriptovane* m_dialogy = nullptr;
    TNazvySkriptovane* m_nazvy = nullptr;
    // Addresses the program asked to have opened, in order. No browser is started.
    QList<QUrl> m_otevrene;
};

void TestOnlineOkna::init()
{
    // Comes first, because the profile, the settings file and the day files all lie in this
    // folder.
    m_slozka = std::make_unique<TProgramovaSlozka>();
    m_dialogy = &TDialogySkriptovane::Nainstaluj();
    m_nazvy = &TNazvySkriptovane::Nainstaluj();
    m_otevrene.clear();
    // Returning true tells the program that the address was opened. The lambda holds this object,
    // which is why cleanup() replaces it.
    NastavOtevirac([this](const QUrl& adresa) {
        m_otevrene << adresa;
        return true;
    });
    THodiny::Zastav(kTed);
    // The deadline is static and would outlive the window: a report sent in one test would make
    // the next test wait.
    TFrmNahlasit::NejdriveOdeslat() = QDateTime();
    SeznamKategorii().clear();
    // Also undoes the shorter limit that nahraniSelze() sets.
    NastavLimitWebu(std::chrono::milliseconds(20000));
}

void TestOnlineOkna::cleanup()
{
    // Faults noted by the scripted dialogs and names are raised here, after the test body, when
    // its local windows are already gone.
    QVERIFY2(m_dialogy->Chyby().isEmpty(), qPrintable(m_dialogy->Chyby().join(QLatin1Char('\n'))));
    QVERIFY2(m_nazvy->Chyby().isEmpty(), qPrintable(m_nazvy->Chyby().join(QLatin1Char('\n'))));
    NastavOtevirac({});
    THodiny::Zastav(std::nullopt);
    m_slozka.reset();
}

void TestOnlineOkna::NastavProfil(bool ucet, bool kontrolaVerze)
{
    TIniSoubor ini(CestaNastaveni(m_slozka->Relace().slozkaProfilu));
    TNastaveni nastaveni;
    nastaveni.kontrolaVerze = kontrolaVerze;
    nastaveni.zalohovat = false;
    // Without an account the login fields keep their defaults, which makes an upload end with a
    // message instead of a request.
    if (ucet) {
        nastaveni.srvUzivatel = TSluzbaWebu::kLogin;
        nastaveni.srvHeslo = TSluzbaWebu::kHeslo;
    }
    // Must happen before Hlavni(), as the tests expect the new window to start with these values.
    nastaveni.Zapis(ini, m_slozka->Relace(), m_slozka->Relace().aktivniDenik);
    ini.Uloz();
}

TNastaveniInstalace TestOnlineOkna::Instalace(const QString& web, const QString& aktualizace) const
{
    TNastaveniInstalace instalace;
    instalace.webovaSluzba = web;
    // One server normally plays both parts, so an empty update address falls back to the web
    // service. The update key is not set here; tests that need it fill in klicAktualizaci
    // themselves.
    instalace.serverAktualizaci = aktualizace.isEmpty() ? web : aktualizace;
    return instalace;
}

// The caller owns the window and must let it go before cleanup() removes the folder. A second
// window over the same folder acts as the next start of the program.
std::unique_ptr<TFrmHlavni> TestOnlineOkna::Hlavni(const TNastaveniInstalace& instalace)
{
    auto hlavni = std::make_unique<TFrmHlavni>(m_slozka->Relace(), instalace);
    hlavni->show();
    return hlavni;
}

TZalozkaPsani* TestOnlineOkna::PridejZazitek(TFrmHlavni& hlavni, const QString& nazev)
{
    // The click asks for the name while it is still being handled, so the answer has to be waiting
    // already.
    m_nazvy->Ocekavej(nazev);
    QTest::mouseClick(Najdi<QWidget>(&hlavni, QStringLiteral("BtnNovyZaznam")), Qt::LeftButton);
    return hlavni.ZalozkaPsani();
}

QByteArray TestOnlineOkna::Den() const
{
    // Raw bytes of the day file that belongs to kTed. It is read from disk, so a check on it
    // proves that the program saved and not merely that the window shows the value.
    return TProgramovaSlozka::Precti(m_slozka->Relace().CestaDeniku() + QStringLiteral("2010-02-13.sdn"));
}

void TestOnlineOkna::nahraniSKategoriemiStrankouAZapomenutim()
{
    TSluzbaWebu sluzba;
    NastavProfil(true, false);
    auto hlavni = Hlavni(Instalace(sluzba.Adresa()));
    auto* web = Najdi(hlavni.get(), "TabPsaniWeb");
    auto* stranky = qobject_cast<QTabWidget*>(web->parentWidget()->parentWidget());
    QVERIFY(stranky);
    QCOMPARE(stranky->tabText(stranky->indexOf(web)), QStringLiteral("127.0.0.1"));

    TZalozkaPsani* psani = PridejZazitek(*hlavni, QStringLiteral("Sen č. 5: Útěk!"));
    Najdi<QPlainTextEdit>(psani, "MemoObsah")->setPlainText(QStringLiteral("Letěl jsem.\nPak jsem utekl."));
    QVERIFY(Najdi(psani, "MDUlozit")->isEnabled());
    QVERIFY(!Najdi(psani, "MDOtevrit")->isEnabled());
    QVERIFY(!Najdi(psani, "MDSmazInfo")->isEnabled());

    m_dialogy->OcekavejOkno([&](QDialog& okno) {
        // Filled from the experience, which was saved first.
        [&] {
            QVERIFY(!psani->Zmeneno());
            QCOMPARE(okno.windowTitle(), QStringLiteral("127.0.0.1 - Ukládání zážitku"));
            QCOMPARE(Najdi<QLineEdit>(&okno, "ednadpis")->text(), QStringLiteral("Sen č. 5: Útěk!"));
            QCOMPARE(Najdi<QPlainTextEdit>(&okno, "MemoObsah")->toPlainText(),
                     QStringLiteral("Letěl jsem.\nPak jsem utekl."));
            auto* kategorie = Najdi<QComboBox>(&okno, "cbkategorie");
            QVERIFY(!kategorie->isEnabled());
            QCOMPARE(kategorie->currentText(), QStringLiteral("Ostatní"));
            // The defaults show as chosen items, not as grey placeholders of an empty box.
            for (const auto& [nazev, text] :
                 {std::pair{"cbzobrazitkomu", "Všem"}, {"cbhodnoceni", "0 Žádné"}}) {
                auto* box = Najdi<QComboBox>(&okno, QString::fromUtf8(nazev));
                QCOMPARE(box->currentIndex(), 0);
                QCOMPARE(box->currentText(), QString::fromUtf8(text));
            }
            Klikni(&okno, "btnnactikategorie");
            QVERIFY(kategorie->isEnabled());
            QCOMPARE(kategorie->currentIndex(), 0);
            const int lucidni = kategorie->findText(QStringLiteral("Lucidní sen"));
            QVERIFY(lucidni >= 0);
            kategorie->setCurrentIndex(lucidni);
            Zvol(Najdi<QComboBox>(&okno, "cbhodnoceni"), 4);
            Najdi<QLineEdit>(&okno, "edcas")->setText(QStringLiteral("ráno"));
            Klikni(&okno, "BtnUlozit");
        }();
        return okno.result();
    });
    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    Klikni(psani, "MDUlozit");

    QCOMPARE(m_dialogy->Zobrazene().size(), std::size_t(2));
    QCOMPARE(m_dialogy->Zobrazene()[0].druh, TDruhDialogu::Okno);
    QCOMPARE(Posledni(), (TZprava{"Ukládání", "Zážitek uložen!", TIkona::Informace, TTlacitka::Ok, {}}));
    const QString id = Najdi<QLabel>(psani, "webid")->text();
    QVERIFY(!id.isEmpty());
    QVERIFY(Den().contains(QByteArray("WEBID=" + id.toLatin1() + "\r\n")));
    QVERIFY(!psani->Zmeneno());
    QVERIFY(!Najdi(psani, "MDUlozit")->isEnabled());
    QVERIFY(Najdi(psani, "MDOtevrit")->isEnabled());
    QVERIFY(Najdi(psani, "MDSmazInfo")->isEnabled());

    const auto zazitek = sluzba.Zazitek(id.toLongLong());
    QVERIFY(zazitek);
    QCOMPARE(zazitek->nadpis, QStringLiteral("Sen č. 5: Útěk!"));
    QCOMPARE(zazitek->kategorie, QStringLiteral("Lucidní sen"));
    QCOMPARE(zazitek->hodnoceni, 4);
    QCOMPARE(zazitek->zobrazitKomu, 0);
    QCOMPARE(zazitek->cas, QStringLiteral("ráno"));
    QCOMPARE(zazitek->obsah, QStringLiteral("Letěl jsem.\r\nPak jsem utekl."));
    QCOMPARE(zazitek->datum, QDate(2010, 2, 13));
    QCOMPARE(zazitek->typ, 3);

    // The page of the experience is where the program opens it.
    Klikni(psani, "MDOtevrit");
    QCOMPARE(m_otevrene, QList<QUrl>{QUrl(sluzba.Adresa() + "/lunaret/" + id + "-Sen-c-5-utek-.html")});
    QNetworkAccessManager sit;
    const TOdpovedHttp stranka =
        ProvedPozadavek(sit, PozadavekGet(m_otevrene.first()), std::chrono::seconds(10));
    QVERIFY2(stranka.Uspech(), qPrintable(stranka.chyba));
    QVERIFY(QString::fromUtf8(stranka.telo).contains(QStringLiteral("Sen č. 5: Útěk!").toHtmlEscaped()));

    // Forgetting the id leaves the experience on the web.
    Klikni(psani, "MDSmazInfo");
    QCOMPARE(Najdi<QLabel>(psani, "webid")->text(), QString());
    QVERIFY(!Den().contains(QByteArray("WEBID=" + id.toLatin1())));
    QVERIFY(Najdi(psani, "MDUlozit")->isEnabled());
    QVERIFY(!Najdi(psani, "MDOtevrit")->isEnabled());
    QVERIFY(!Najdi(psani, "MDSmazInfo")->isEnabled());
    QVERIFY(sluzba.Zazitek(id.toLongLong()));
    // The categories outlive the window; a new window starts with "Ostatní" again.
    QVERIFY(!SeznamKategorii().empty());
}

void TestOnlineOkna::bezUctuJenZprava()
{
    NastavProfil(false, false);
    // Nobody listens on the free port, so an attempted request would end in an error message of
    // its own.
    auto hlavni = Hlavni(Instalace(QStringLiteral("http://127.0.0.1:%1").arg(TZ::VolnyPort())));
    TZalozkaPsani* psani = PridejZazitek(*hlavni, QStringLiteral("Sen"));
    Najdi<QPlainTextEdit>(psani, "MemoObsah")->setPlainText(QStringLiteral("text"));
    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    Klikni(psani, "MDUlozit");
    // One message and no upload window: the missing login is noticed before that window opens.
    QCOMPARE(m_dialogy->Zobrazene().size(), std::size_t(1));
    QCOMPARE(Posledni(), (TZprava{"Vesnor",
                                  "Nejdřiv vyplňte vaše přihlašovací údaje v nastavení!",
                                  TIkona::Zadna,
                                  TTlacitka::Ok,
                                  {}}));
    // The day was saved before.
    QVERIFY(Den().contains("OBSAH=text"));
}

// A new user registers through the settings page and uploads with that account at once.
void TestOnlineOkna::registraceZNastaveniAPakNahrani()
{
    TSluzbaWebu sluzba;
    NastavProfil(false, false);
    auto hlavni = Hlavni(Instalace(sluzba.Adresa()));
    Najdi<QAction>(hlavni.get(), "Monosti1")->trigger();
    Najdi<QLineEdit>(hlavni.get(), "srvUzivatel")->setText(QStringLiteral("petr_n"));
    Najdi<QLineEdit>(hlavni.get(), "srvHeslo")->setText(QStringLiteral("heslo-123"));
    Klikni(hlavni.get(), "btnregistrovat");
    // Emitting the signal stands in for a click on the link in the label's text, whose position on
    // the screen is not known here.
    Q_EMIT Najdi<QLabel>(hlavni.get(), "Label5")->linkActivated(sluzba.Adresa());
    // The button and the link each had one address opened, in this order; the indexes below rely
    // on it.
    QCOMPARE(m_otevrene.size(), 2);
    QCOMPARE(m_otevrene[0].path(), QStringLiteral("/registrace.php"));

    QNetworkAccessManager sit;
    const TOdpovedHttp formular = ProvedPozadavek(sit, PozadavekGet(m_otevrene[0]), std::chrono::seconds(10));
    QVERIFY2(formular.Uspech(), qPrintable(formular.chyba));
    // The user name typed into the settings travels with the address and fills in the registration
    // form.
    QVERIFY(formular.telo.contains("value=\"petr_n\""));
    QUrlQuery pole;
    // The test sends the form itself, as a browser would, with the password given twice.
    pole.addQueryItem("login", "petr_n");
    pole.addQueryItem("heslo", "heslo-123");
    pole.addQueryItem("heslo2", "heslo-123");
    const TOdpovedHttp zalozeni = ProvedPozadavek(sit,
                                                  PozadavekPost(QUrl(sluzba.Adresa() + "/registrace.php"),
                                                                pole.toString(QUrl::FullyEncoded).toLatin1(),
                                                                "application/x-www-form-urlencoded"),
                                                  std::chrono::seconds(30));
    QVERIFY2(zalozeni.Uspech(), qPrintable(zalozeni.chyba));
    const TOdpovedHttp domu = ProvedPozadavek(sit, PozadavekGet(m_otevrene[1]), std::chrono::seconds(10));
    QVERIFY2(domu.Uspech(), qPrintable(domu.chyba));

    hlavni->UkazZalozku(TZalozka::Psani);
    TZalozkaPsani* psani = PridejZazitek(*hlavni, QStringLiteral("První sen"));
    // No restart lies between typing the login and this upload, so the window must use the account
    // as it now stands in the settings.
    m_dialogy->OcekavejOkno([&](QDialog& okno) {
        Klikni(&okno, "BtnUlozit");
        return okno.result();
    });
    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    Klikni(psani, "MDUlozit");
    QCOMPARE(Posledni().text, QStringLiteral("Zážitek uložen!"));
    const QString id = Najdi<QLabel>(psani, "webid")->text();
    QCOMPARE(sluzba.Zazitek(id.toLongLong())->nadpis, QStringLiteral("První sen"));
}

// A request waits behind a modal busy indicator, which the user may cancel.
void TestOnlineOkna::cekaniUkazujeModalniOknoALzeZrusit()
{
    TZlobivyServer server;
    // The reply is held back for 60 seconds, longer than the 20 second limit, so it can't arrive
    // before the cancel.
    server.Nastav("/zarun_nahlasit.php", {TZ::Text1250("pozd\xEC"), 60000});
    TFrmNahlasit okno(server.Adresa());
    okno.show();
    Najdi<QPlainTextEdit>(&okno, "MemoText")->setPlainText(QStringLiteral("Zpráva"));
    bool videno = false;
    // The click below blocks while the request waits. The timer still fires, because the waiting
    // dialog keeps events running, and this is where the test can look at it and cancel it.
    QTimer::singleShot(300, this, [&] {
        auto* cekani = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        videno = cekani && cekani->objectName() == QLatin1String("FrmCekani") && cekani->isVisible();
        if (cekani)
            cekani->cancel();
    });
    // This message comes after the cancel: breaking off is reported like a failed sending.
    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    Klikni(&okno, "BtnPrihlasit");
    QVERIFY(videno);
    QCOMPARE(Posledni().text, QStringLiteral("Zprávu se nepodařilo odeslat!\nPřenos byl přerušen."));
    QVERIFY(okno.isVisible());
    // The waiting dialog must be gone, or the report window would stay blocked.
    QVERIFY(!QApplication::activeModalWidget());
}

void TestOnlineOkna::poleNahraniVPoradiAIdZOdpovedi()
{
    TZlobivyServer server;
    server.Nastav("/zarun_pridat.php",
                  {TZ::Text1250("\r\nZ\xE1\x9Eitek byl \xFAsp\xEC\x9An\xEC p\xF8id\xE1n!\r\n77\r\n"), 0});
    NastavProfil(true, false);
    auto hlavni = Hlavni(Instalace(server.Adresa()));
    TZalozkaPsani* psani = PridejZazitek(*hlavni, QStringLiteral("Sen"));
    m_dialogy->OcekavejOkno([&](QDialog& okno) {
        Zvol(Najdi<QComboBox>(&okno, "cbzobrazitkomu"), 0); // "Všem"
        Najdi<QCheckBox>(&okno, "chknezobrazit")->setChecked(true);
        Najdi<QLineEdit>(&okno, "edpolozky2")->setText(QStringLiteral("Pavel, \"Jana N.\""));
        Klikni(&okno, "BtnUlozit");
        return okno.result();
    });
    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    Klikni(psani, "MDUlozit");

    QCOMPARE(Najdi<QLabel>(psani, "webid")->text(), QStringLiteral("77"));
    QVERIFY(Den().contains("WEBID=77\r\n"));
    const auto pole = PoleFormulare(server.Telo("/zarun_pridat.php"));
    QStringList nazvy;
    for (const auto& [nazev, hodnota] : pole)
        nazvy << QString::fromLatin1(nazev);
    QCOMPARE(nazvy, QStringList({"odeslano", "login", "heslo", "typ", "hodnoceni", "zobrazitkomu",
                                 "nezobrazit", "cas", "polozky1", "polozky2", "polozky3", "polozky4", "datum",
                                 "nadpis", "obsah", "poznamky"}));
    const QHash<QString, QByteArray> hodnoty = [&] {
        QHash<QString, QByteArray> h;
        for (const auto& [nazev, hodnota] : pole)
            h[QString::fromLatin1(nazev)] = hodnota;
        return h;
    }();
    QCOMPARE(hodnoty["login"], QByteArray("jana"));
    QCOMPARE(hodnoty["heslo"],
             QCryptographicHash::hash(TSluzbaWebu::kHeslo.toLatin1(), QCryptographicHash::Md5).toHex());
    QCOMPARE(hodnoty["typ"], QByteArray("3"));
    QCOMPARE(hodnoty["hodnoceni"], QByteArray("-1"));
    QCOMPARE(hodnoty["zobrazitkomu"], QByteArray("1"));
    QCOMPARE(hodnoty["nezobrazit"], QByteArray("1"));
    QCOMPARE(hodnoty["polozky2"], QByteArray("Pavel, \"Jana N.\""));
    QCOMPARE(hodnoty["datum"], QByteArray("2010-02-13"));
}

void TestOnlineOkna::nahraniSelze_data()
{
    QTest::addColumn<QByteArray>("odpoved");
    QTest::addColumn<int>("zpozdeni");
    QTest::addColumn<bool>("pripojit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("ikona");

    // The icon is stored as an int, which QFETCH and QCOMPARE handle without registering the enum.
    const int chyba = int(TIkona::Chyba);
    QTest::newRow("no connection") << QByteArray() << 0 << false
                                   << "Problém při ukládání!\nSpojení se serverem se nezdařilo" << chyba;
    // The status comes first and the service's own line is added below it, without the identifying
    // first line.
    QTest::newRow("http error with the service's line")
        << TZ::Text1250("vesnor-web\r\nChyba serveru.\r\n", 500) << 0 << true
        << "Problém při ukládání!\nServer odpověděl chybou HTTP 500.\nChyba serveru." << chyba;
    QTest::newRow("html page") << TZ::Http(200, "text/html", "<!DOCTYPE html>\n<html><body>x</body></html>")
                               << 0 << true << "Problém při ukládání!" << chyba;
    QTest::newRow("reply cut off") << TZ::Useknuta("vesnor-web\r\nZ") << 0 << true
                                   << "Problém při ukládání!\nSpojení se serverem se nezdařilo" << chyba;
    // The reply itself would be a success, but 8000 ms is over the 3000 ms limit the test sets, so
    // the upload counts as failed.
    QTest::newRow("reply too slow")
        << TZ::Text1250("x\r\nZ\xE1\x9Eitek byl \xFAsp\xEC\x9An\xEC p\xF8id\xE1n!\r\n5\r\n") << 8000 << true
        << "Problém při ukládání!\nServer neodpověděl včas" << chyba;
    QTest::newRow("redirect to another host")
        << TZ::Presmerovani("http://localhost:1/zarun_pridat.php") << 0 << true
        << "Problém při ukládání!\nSpojení se serverem se nezdařilo" << chyba;
    // A refusal by the service is an answer, not a fault of the connection: its line is shown
    // alone with the information icon.
    QTest::newRow("service refuses") << TZ::Text1250("vesnor-web\r\n\x8Apatn\xE9 heslo!\r\n") << 0 << true
                                     << "Špatné heslo!" << int(TIkona::Informace);
    // The service confirms the upload, but "abc" is no id. The message reports success, yet no id
    // is stored and uploading stays possible.
    QTest::newRow("success without an id")
        << TZ::Text1250("vesnor-web\r\nZ\xE1\x9Eitek byl \xFAsp\xEC\x9An\xEC p\xF8id\xE1n!\r\nabc\r\n") << 0
        << true << "Zážitek uložen!" << int(TIkona::Informace);
}

void TestOnlineOkna::nahraniSelze()
{
    QFETCH(QByteArray, odpoved);
    QFETCH(int, zpozdeni);
    QFETCH(bool, pripojit);
    QFETCH(QString, text);
    QFETCH(int, ikona);

    TZlobivyServer server;
    server.Nastav("/zarun_pridat.php", {odpoved, zpozdeni});
    // Shorter than the 8 second delay of the slow row, and it keeps that row from waiting the full
    // 20 seconds.
    NastavLimitWebu(std::chrono::milliseconds(3000));
    NastavProfil(true, false);
    auto hlavni = Hlavni(
        Instalace(pripojit ? server.Adresa() : QStringLiteral("http://127.0.0.1:%1").arg(TZ::VolnyPort())));
    TZalozkaPsani* psani = PridejZazitek(*hlavni, QStringLiteral("Sen"));
    bool otevreno = false;
    m_dialogy->OcekavejOkno([&](QDialog& okno) {
        Klikni(&okno, "BtnUlozit");
        // Read before the lambda returns, straight after the failed attempt: the window must stay
        // open so the user can try again.
        otevreno = okno.isVisible();
        return okno.result();
    });
    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    Klikni(psani, "MDUlozit");

    QVERIFY(otevreno);
    const TZprava zprava = Posledni();
    QCOMPARE(zprava.titulek, QStringLiteral("Ukládání"));
    // Only the beginning is compared, because details of the network error may follow it.
    QVERIFY2(zprava.text.startsWith(text), qPrintable(zprava.text));
    QCOMPARE(int(zprava.ikona), ikona);
    // In all rows, including the one without an id, neither the window nor the day file may get a
    // web id.
    QCOMPARE(Najdi<QLabel>(psani, "webid")->text(), QString());
    QVERIFY(!Den().contains("WEBID"));
    QVERIFY(Najdi(psani, "MDUlozit")->isEnabled());
}

void TestOnlineOkna::kategorieSelzou_data()
{
    QTest::addColumn<QByteArray>("odpoved");
    QTest::addColumn<bool>("pripojit");
    QTest::addColumn<TZprava>("zprava");

    QTest::newRow("no connection") << QByteArray() << false
                                   << TZprava{"Načítání",
                                              "Problém při načítání!\nSpojení se serverem se nezdařilo",
                                              TIkona::Chyba,
                                              TTlacitka::Ok,
                                              {}};
    // A web page in place of the list is an error, even when the text OK! occurs in it.
    QTest::newRow("html page") << TZ::Http(200, "text/html", "<html>\n<p>OK!</p>") << true
                               << TZprava{
                                      "Načítání", "Problém při načítání!", TIkona::Chyba, TTlacitka::Ok, {}};
    // A line from the service itself is shown as information, under another title than the loading
    // errors have.
    QTest::newRow("message")
        << TZ::Http(200, "text/plain; charset=utf-8", "vesnor-web\nNeznámý typ deníku.\n") << true
        << TZprava{"Kategorie", "Neznámý typ deníku.", TIkona::Informace, TTlacitka::Ok, {}};
}

void TestOnlineOkna::kategorieSelzou()
{
    QFETCH(QByteArray, odpoved);
    QFETCH(bool, pripojit);
    QFETCH(TZprava, zprava);

    TZlobivyServer server;
    // The prepared path includes the query, so the reply is found only if the window asks for the
    // categories of type 3.
    server.Nastav("/zarun_funkce.php?co=kategorie&typ=3", {odpoved, 0});
    TDataNahrani data;
    data.webovaSluzba =
        pripojit ? server.Adresa() : QStringLiteral("http://127.0.0.1:%1").arg(TZ::VolnyPort());
    data.typ = 3;
    // The window hands a new web id to this callback. Loading categories must not call it; QFAIL
    // would mark the test as failed.
    TFrmVesnor okno(data, [](int) { QFAIL("no web id may be stored"); });
    okno.show();
    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    Klikni(&okno, "btnnactikategorie");
    const TZprava zobrazena = Posledni();
    QCOMPARE(zobrazena.titulek, zprava.titulek);
    QVERIFY2(zobrazena.text.startsWith(zprava.text), qPrintable(zobrazena.text));
    QCOMPARE(zobrazena.ikona, zprava.ikona);
    auto* kategorie = Najdi<QComboBox>(&okno, "cbkategorie");
    // After a failure the box stays as it was at the start: locked, with its single entry.
    QVERIFY(!kategorie->isEnabled());
    QCOMPARE(kategorie->count(), 1);
}

void TestOnlineOkna::hlaseniDvakratACekani()
{
    TSluzbaWebu sluzba;
    NastavProfil(false, false);
    auto hlavni = Hlavni(Instalace(sluzba.Adresa()));
    QAction* akce = Najdi<QAction>(hlavni.get(), "Nahlsitproblmnpad1");
    QCOMPARE(akce->text(), QStringLiteral("Nahlásit problém/nápad"));

    m_dialogy->OcekavejOkno([&](QDialog& okno) {
        [&] {
            QCOMPARE(okno.windowTitle(), QStringLiteral("Nahlásit problém/nápad"));
            QCOMPARE(Najdi<QComboBox>(&okno, "CmBoxTyp")->currentText(), QStringLiteral("Chyba v programu"));
        }();
        Najdi<QPlainTextEdit>(&okno, "MemoText")
            ->setPlainText(QStringLiteral("Program spadl při ukládání.\nDvakrát."));
        Klikni(&okno, "BtnPrihlasit");
        return okno.result();
    });
    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    akce->trigger();
    QCOMPARE(Posledni(),
             (TZprava{"Vesnor", "Děkujeme, vaše zpráva byla odeslána!\n", TIkona::Zadna, TTlacitka::Ok, {}}));
    QCOMPARE(m_dialogy->Zobrazene()[0].soubor.titulek, QStringLiteral("Nahlásit problém/nápad"));

    // A new window 29 seconds later still waits.
    THodiny::Zastav(kTed.addSecs(29));
    m_dialogy->OcekavejOkno([&](QDialog& okno) {
        Najdi<QPlainTextEdit>(&okno, "MemoText")->setPlainText(QStringLiteral("Ještě jednou"));
        Klikni(&okno, "BtnPrihlasit");
        // Remembered before the cancel button closes the window. If the refusal had closed it
        // already, the lambda gives -1 instead of the dialog's result.
        const bool otevreno = okno.isVisible();
        Klikni(&okno, "BtnZrusit");
        return otevreno ? okno.result() : -1;
    });
    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    akce->trigger();
    QCOMPARE(
        Posledni(),
        (TZprava{"Vesnor", "Počkejte chvilku před dalším odesláním...", TIkona::Zadna, TTlacitka::Ok, {}}));
    // The refused attempt doesn't move the deadline: it is still 30 seconds after the first
    // report, not 59.
    QCOMPARE(TFrmNahlasit::NejdriveOdeslat(), kTed.addSecs(30));
}

void TestOnlineOkna::hlaseniPrazdnyTextNecekaANeposila()
{
    TZlobivyServer server;
    TFrmNahlasit okno(server.Adresa());
    okno.show();
    // Spaces, tabs and line ends alone count as no text.
    Najdi<QPlainTextEdit>(&okno, "MemoText")->setPlainText(QStringLiteral("  \n\t \n"));
    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    Klikni(&okno, "BtnPrihlasit");
    QCOMPARE(Posledni(), (TZprava{"Vesnor", "Zadejte text!", TIkona::Zadna, TTlacitka::Ok, {}}));
    // An invalid time means that no wait has begun, so the user may correct the text and send at
    // once.
    QVERIFY(!TFrmNahlasit::NejdriveOdeslat().isValid());
    // No request at all reached the server.
    QVERIFY(server.Cesty().isEmpty());
    QVERIFY(okno.isVisible());
}

void TestOnlineOkna::hlaseniSelzeACekaniZacne()
{
    TFrmNahlasit okno(QStringLiteral("http://127.0.0.1:%1").arg(TZ::VolnyPort()));
    okno.show();
    Najdi<QPlainTextEdit>(&okno, "MemoText")->setPlainText(QStringLiteral("Nápad"));
    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    Klikni(&okno, "BtnPrihlasit");
    const TZprava zprava = Posledni();
    QCOMPARE(zprava.ikona, TIkona::Chyba);
    QVERIFY2(zprava.text.startsWith(
                 QStringLiteral("Zprávu se nepodařilo odeslat!\nSpojení se serverem se nezdařilo")),
             qPrintable(zprava.text));
    // The wait starts with the attempt, not with its success, so a failed report can't be repeated
    // at once either.
    QCOMPARE(TFrmNahlasit::NejdriveOdeslat(), kTed.addSecs(30));
    QVERIFY(okno.isVisible());
    // The text survives the failure and needn't be typed again.
    QCOMPARE(Najdi<QPlainTextEdit>(&okno, "MemoText")->toPlainText(), QStringLiteral("Nápad"));
}

void TestOnlineOkna::hlaseniPoleAOdpovedi_data()
{
    QTest::addColumn<QByteArray>("odpoved");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("zavreno");

    // The final CR LF becomes one line feed, and no second one is added.
    QTest::newRow("thanks with a line end") << TZ::Text1250("D\xECkujeme, va\x9A"
                                                            "e zpr\xE1va byla odesl\xE1na!\r\n")
                                            << "Děkujeme, vaše zpráva byla odeslána!\n"
                                            << true;
    // Here the reply has no line end, so one is appended; the two leading spaces neither prevent
    // recognition nor get trimmed.
    QTest::newRow("thanks in utf-8") << TZ::Http(200, "text/plain; charset=utf-8",
                                                 "  Děkujeme, vaše zpráva byla odeslána!")
                                     << "  Děkujeme, vaše zpráva byla odeslána!\n"
                                     << true;
    // Nothing came back, so the program's own text is shown, this time without a line feed at the
    // end.
    QTest::newRow("empty reply") << TZ::Text1250("")
                                 << "Nastala chyba! Zkuste to později, nebo kontaktujte autora přímo!"
                                 << false;
    // Any text but the thanks leaves the window open, since the report may not have been accepted.
    QTest::newRow("other reply shown unchanged")
        << TZ::Text1250("Zpr\xE1va je p\xF8\xEDli\x9A kr\xE1tk\xE1.\r\nZkuste to znovu.")
        << "Zpráva je příliš krátká.\nZkuste to znovu.\n"
        << false;
}

void TestOnlineOkna::hlaseniPoleAOdpovedi()
{
    QFETCH(QByteArray, odpoved);
    QFETCH(QString, text);
    QFETCH(bool, zavreno);

    TZlobivyServer server;
    server.Nastav("/zarun_nahlasit.php", {odpoved, 0});
    TFrmNahlasit okno(server.Adresa());
    okno.show();
    // The second type is sent as the subject "Napad na novou funkci", without accents.
    Najdi<QComboBox>(&okno, "CmBoxTyp")->setCurrentIndex(1);
    Najdi<QPlainTextEdit>(&okno, "MemoText")->setPlainText(QStringLiteral("Přidejte tmavý vzhled.\nDíky"));
    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    Klikni(&okno, "BtnPrihlasit");
    QCOMPARE(Posledni(), (TZprava{"Vesnor", text, TIkona::Zadna, TTlacitka::Ok, {}}));
    // The window is shown without exec(), so its result code tells whether it closed itself by
    // accepting.
    QCOMPARE(okno.result() == QDialog::Accepted, zavreno);

    const auto pole = PoleFormulare(server.Telo("/zarun_nahlasit.php"));
    // Compared as a list, so order and completeness count. The text goes out in windows-1250 with
    // CR LF: "ř" is the byte F8 and "ý" is FD. Name and email are sent although they are empty.
    const QList<std::pair<QByteArray, QByteArray>> ocekavana = {
        {"odeslano", "1"},
        {"predmet", "Napad na novou funkci"},
        {"jmeno", ""},
        {"email", ""},
        {"text", "P\xF8idejte tmav\xFD vzhled.\r\nD\xEDky"},
        {"verze", "0.5.0 beta 8 - 13.2.2010"},
    };
    QCOMPARE(pole, ocekavana);
}

void TestOnlineOkna::hlaseniNejvyse4086Znaku()
{
    TFrmNahlasit okno(QStringLiteral("http://127.0.0.1:1"));
    auto* text = Najdi<QPlainTextEdit>(&okno, "MemoText");
    // A text set in one go is cut: of 5000 characters 4086 remain.
    text->setPlainText(QString(5000, QLatin1Char('a')));
    QCOMPARE(text->toPlainText().size(), 4086);
    // Once the text is full, an insertion must not lengthen it, which covers typing and pasting as
    // well as setPlainText.
    text->insertPlainText(QStringLiteral("bbb"));
    QCOMPARE(text->toPlainText().size(), 4086);
}

void TestOnlineOkna::rucniKontrolaNicNoveho()
{
    TSluzbaWebu sluzba;
    // The dictionary number 5 equals the one written to snar/verze below, and 49 is not newer than
    // the running program, so neither check finds anything.
    sluzba.Zverejni("vesnor_snar", "5\r\n", false);
    sluzba.Zverejni("vesnor", "49\r\n", false);
    TProgramovaSlozka::Zapis(m_slozka->Cesta("snar/verze"), "5\r\nSn\xE1\xF8 1.0\r\n1.1.2010\r\n");
    NastavProfil(false, false);
    TNastaveniInstalace instalace = Instalace(sluzba.Adresa());
    instalace.klicAktualizaci = sluzba.Klic();
    auto hlavni = Hlavni(instalace);
    QAction* akce = Najdi<QAction>(hlavni.get(), "Zjitnnovverze1");
    QCOMPARE(akce->text(), QStringLiteral("Zjištění nové verze"));
    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    akce->trigger();
    // The check runs in the background after trigger() returns. The macro keeps processing events
    // until the message has come or ten seconds have passed.
    QTRY_COMPARE_WITH_TIMEOUT(m_dialogy->Zpravy().size(), std::size_t(1), 10000);
    QCOMPARE(
        Posledni(),
        (TZprava{
            "Zjištění nové verze", "Žádná novější verze nenalezena!", TIkona::Informace, TTlacitka::Ok, {}}));
    // The menu command works again after a pass.
    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    akce->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(m_dialogy->Zpravy().size(), std::size_t(2), 10000);
}

void TestOnlineOkna::automatickaKontrolaMlci()
{
    TSluzbaWebu sluzba;
    sluzba.Zverejni("vesnor_snar", "0\r\n", false);
    sluzba.Zverejni("vesnor", "49\r\n", false);
    NastavProfil(false, true);
    auto hlavni = Hlavni(Instalace(sluzba.Adresa()));
    auto* online = hlavni->findChild<TOnline*>();
    QVERIFY(online);
    QVERIFY(PruchodyProbehly(*online, 1));
    QVERIFY(online->Flagy().ProgramNeniNovejsi);
    QVERIFY(m_dialogy->Zobrazene().empty());
}

// Only when both checks answered with nothing newer is that said.
void TestOnlineOkna::rucniKontrolaBezOdpovediProgramuMlci()
{
    TSluzbaWebu sluzba;
    sluzba.Zverejni("vesnor_snar", "0\r\n", false); // the program's version file is missing: 404
    NastavProfil(false, false);
    auto hlavni = Hlavni(Instalace(sluzba.Adresa()));
    auto* online = hlavni->findChild<TOnline*>();
    Najdi<QAction>(hlavni.get(), "Zjitnnovverze1")->trigger();
    QVERIFY(PruchodyProbehly(*online, 1));
    QVERIFY(online->Flagy().SnarNeniNovejsi);
    QVERIFY(!online->Flagy().ProgramNeniNovejsi);
    QVERIFY(m_dialogy->Zobrazene().empty());
}

void TestOnlineOkna::snarAktualizovanAPoStartuVidet()
{
    TSluzbaWebu sluzba;
    // The installed dictionary: number, name and date on separate lines. The number is compared
    // with the published one; name and date appear in the question as "Snář 1.0 (1.1.2010)".
    TProgramovaSlozka::Zapis(m_slozka->Cesta("snar/verze"), "5\r\nSn\xE1\xF8 1.0\r\n1.1.2010\r\n");
    TProgramovaSlozka::Zapis(m_slozka->Cesta("snar/snarA.txt"), "Auto;;;;Cesta;;Kniha\r\n");
    // A real dictionary installer: new letter file and version file in the program folder.
    const QString adresa =
        sluzba.Zverejni("snaraktualizace-6.sh",
                        "#!/bin/sh\nprintf 'Zebra;;;;\\232t\\354st\\355;;Kniha\\r\\n' > snar/snarZ.txt\n"
                        "printf '6\\r\\nSn\\341\\370 2.0\\r\\n1.1.2027\\r\\n' > snar/verze\n");
    // The announcement gives number, name, installer address and changes, one to a line. Since 6
    // is more than 5, the update is offered. The script above writes windows-1250 bytes as octal
    // escapes: \232 is "š", \354 is "ě" and \355 is "í".
    sluzba.Zverejni("vesnor_snar", ("6\r\nSnář 2.0\r\n" + adresa + "\r\nPísmeno Z\r\n").toUtf8(), false);
    sluzba.Zverejni("vesnor", "49\r\n", false);
    NastavProfil(false, false);
    TNastaveniInstalace instalace = Instalace(sluzba.Adresa());
    instalace.klicAktualizaci = sluzba.Klic();
    {
        // The block ends the first window's life before the second one opens over the same folder.
        auto hlavni = Hlavni(instalace);
        // Two answers in order: yes to the offered update, then OK to the message that it is done.
        m_dialogy->OcekavejZpravu(TOdpoved::Ano);
        m_dialogy->OcekavejZpravu(TOdpoved::Ok);
        Najdi<QAction>(hlavni.get(), "Zjitnnovverze1")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(m_dialogy->Zpravy().size(), std::size_t(2), 15000);
        QCOMPARE(m_dialogy->Zpravy()[0],
                 (TZprava{"Nalezena nová verze snáře!",
                          "Vaše verze: Snář 1.0 (1.1.2010)\nNová verze: Snář 2.0\n\nZměny:\nPísmeno Z\n\n"
                          "Přejete si stáhnout a aktualizovat snář?",
                          TIkona::Otazka,
                          TTlacitka::AnoNe,
                          {}}));
        QCOMPARE(m_dialogy->Zpravy()[1],
                 (TZprava{"Aktualizace", "Snář byl aktualizován!", TIkona::Informace, TTlacitka::Ok, {}}));
        // The downloaded installer is deleted once it has run.
        QVERIFY(!QFile::exists(m_slozka->Cesta(kSouborSnare)));
        QVERIFY(hlavni->close());
    }
    // The next start sees the new version and the new entries.
    auto hlavni = Hlavni(instalace);
    auto* pismena = Najdi<QListWidget>(hlavni.get(), "ListBoxPismena");
    // Rows count from 0 for A, so Z is row 25. The entry under it comes from the file the
    // installer wrote.
    pismena->setCurrentRow(25);
    auto* nazvy = Najdi<QListWidget>(hlavni.get(), "ListBoxNazvy");
    QTRY_COMPARE(nazvy->count(), 1);
    QCOMPARE(nazvy->item(0)->text(), QStringLiteral("Zebra"));
    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    // The scripted dialogs outlive the first window, so its two messages still count and this one
    // is the third.
    Najdi<QAction>(hlavni.get(), "Zjitnnovverze1")->trigger();
    // Compared with the old number until the next start, so the new number counts now.
    QTRY_COMPARE_WITH_TIMEOUT(m_dialogy->Zpravy().size(), std::size_t(3), 15000);
    QCOMPARE(Posledni().text, QStringLiteral("Žádná novější verze nenalezena!"));
}

void TestOnlineOkna::programStazenOknoZavrenoSkriptSpusten_data()
{
    QTest::addColumn<bool>("oknoNahore");
    QTest::addColumn<bool>("instalovany"); // the program folder apart from the data
    QTest::newRow("nothing over the main window") << false << false;
    // The main window waits for the window over it, then closes without further ado.
    QTest::newRow("a window of its own open over it") << true << false;
    // An installed program folder is not writable: installer and script go beside the data.
    QTest::newRow("installed") << false << true;
}

void TestOnlineOkna::programStazenOknoZavrenoSkriptSpusten()
{
    QFETCH(bool, oknoNahore);
    QFETCH(bool, instalovany);
    QTemporaryDir program;
    if (instalovany)
        m_slozka->Relace().slozkaProgramu = program.path() + QLatin1Char('/');
    const QDir stazene(m_slozka->Cesta(instalovany ? QStringLiteral("aktualizace") : QStringLiteral(".")));
    TSluzbaWebu sluzba;
    const QByteArray instalator = "#!/bin/sh\necho nainstalovano > hotovo\n";
    const QString adresa = sluzba.Zverejni("aktualizace-50.sh", instalator);
    sluzba.Zverejni("vesnor_snar", "0\r\n", false);
    sluzba.Zverejni("vesnor", ("50\r\n0.6.0\r\n" + adresa + "\r\n").toUtf8(), false);
    NastavProfil(false, false);
    TNastaveniInstalace instalace = Instalace(sluzba.Adresa());
    instalace.klicAktualizaci = sluzba.Klic();
    auto hlavni = Hlavni(instalace);
    QStringList spustene;
    hlavni->findChild<TOnline*>()->NastavSpousteniSkriptu([&](const QString& skript) {
        spustene << skript;
        return true;
    });
    TZalozkaPsani* psani = PridejZazitek(*hlavni, QStringLiteral("Sen"));
    Najdi<QPlainTextEdit>(psani, "MemoObsah")->setPlainText(QStringLiteral("neuloženo"));

    QDialog nahore(hlavni.get());
    nahore.setWindowModality(Qt::ApplicationModal);
    if (oknoNahore)
        nahore.show();

    m_dialogy->OcekavejZpravu(TOdpoved::Ano);
    Najdi<QAction>(hlavni.get(), "Zjitnnovverze1")->trigger();
    if (oknoNahore) {
        QVERIFY(PruchodyProbehly(*hlavni->findChild<TOnline*>(), 1));
        QVERIFY(hlavni->findChild<TOnline*>()->Flagy().ProgramStazen);
        QVERIFY(hlavni->isVisible());
        QVERIFY(spustene.isEmpty());
        nahore.hide();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!hlavni->isVisible(), 15000);
    QCOMPARE(m_dialogy->Zpravy().front().titulek, QStringLiteral("Nalezena nová verze!"));
    const QString skript = QDir::cleanPath(stazene.filePath(kSkriptAktualizace));
    QCOMPARE(spustene, QStringList{skript});
    QCOMPARE(TProgramovaSlozka::Precti(skript), TextSkriptu(QCoreApplication::applicationPid()).toUtf8());
    QCOMPARE(TProgramovaSlozka::Precti(stazene.filePath(kSouborProgramu)), instalator);
    QVERIFY(QDir(program.path()).isEmpty());
    // The normal close saved the open experience.
    QVERIFY(Den().contains("OBSAH="));
    QVERIFY(!QFile::exists(m_slozka->Cesta("hotovo")));
}

// The title and the item lists go out as the experience stores them, however long, and every
// character Windows-1250 holds goes out as its byte (no-break spaces included).
void TestOnlineOkna::nahraniPosilaUlozeneTextyCele()
{
    TZlobivyServer server;
    server.Nastav("/zarun_pridat.php",
                  {TZ::Text1250("\r\nZ\xE1\x9Eitek byl \xFAsp\xEC\x9An\xEC p\xF8id\xE1n!\r\n77\r\n")});
    const QString nbsp(QChar(0x00A0));
    TDataNahrani data;
    data.webovaSluzba = server.Adresa();
    data.typ = 3;
    data.login = TSluzbaWebu::kLogin;
    data.heslo = TSluzbaWebu::kHeslo;
    data.datum = QDate(2010, 2, 13);
    data.nadpis =
        QStringLiteral("Dlouhý sen") + nbsp + QString(70, QLatin1Char('x')) + QStringLiteral(" konec");
    data.polozky = {QStringList(QList<QString>(60, QStringLiteral("žánr"))).join(QStringLiteral(", ")),
                    QStringLiteral("Jana") + nbsp + QStringLiteral("N."), QString(),
                    QString(300, QLatin1Char('k'))};
    data.obsah = {QStringLiteral("Řádek") + nbsp + QStringLiteral("1"), QStringLiteral("„Řádek“ 2 – ©")};
    data.poznamky = {QStringLiteral("pozn.") + nbsp};
    std::optional<int> webId;
    TFrmVesnor okno(data, [&](int id) { webId = id; });
    okno.show();
    QCOMPARE(Najdi<QLineEdit>(&okno, "ednadpis")->text(), data.nadpis);
    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    Klikni(&okno, "BtnUlozit");
    QCOMPARE(webId, std::optional<int>(77));

    QHash<QByteArray, QByteArray> hodnoty;
    for (const auto& [nazev, hodnota] : PoleFormulare(server.Telo("/zarun_pridat.php")))
        hodnoty[nazev] = hodnota;
    QCOMPARE(hodnoty["nadpis"], "Dlouh\xFD sen\xA0" + QByteArray(70, 'x') + " konec");
    QCOMPARE(hodnoty["polozky1"].size(), 60 * 4 + 59 * 2);
    QCOMPARE(hodnoty["polozky2"], QByteArray("Jana\xA0N."));
    QCOMPARE(hodnoty["polozky4"], QByteArray(300, 'k'));
    QCOMPARE(hodnoty["obsah"],
             QByteArray("\xD8\xE1\x64\x65k\xA0\x31\r\n\x84\xD8\xE1\x64\x65k\x93 2 \x96 \xA9"));
    QCOMPARE(hodnoty["poznamky"], QByteArray("pozn.\xA0"));
}

// The limits hold for what the user types: a stored text longer than its limit stays whole and
// does not grow, and typing into a field stops at the limit.
void TestOnlineOkna::psaniOmezenoJenPriPsani()
{
    TDataNahrani data;
    data.webovaSluzba = QStringLiteral("http://127.0.0.1:1");
    data.nadpis = QString(80, QLatin1Char('n'));
    data.polozky[0] = QString(300, QLatin1Char('p'));
    TFrmVesnor okno(data, [](int) {});
    okno.show();
    auto* nadpis = Najdi<QLineEdit>(&okno, "ednadpis");
    auto* polozky = Najdi<QLineEdit>(&okno, "edpolozky1");
    auto* cas = Najdi<QLineEdit>(&okno, "edcas");
    QCOMPARE(polozky->text(), data.polozky[0]);
    nadpis->setFocus();
    nadpis->end(false);
    QTest::keyClicks(nadpis, QStringLiteral("abc"));
    QCOMPARE(nadpis->text(), data.nadpis);
    for (int i = 0; i < 30; ++i)
        QTest::keyClick(nadpis, Qt::Key_Backspace);
    QTest::keyClicks(nadpis, QString(20, QLatin1Char('z')));
    QCOMPARE(nadpis->text(), QString(50, QLatin1Char('n')) + QString(10, QLatin1Char('z')));
    cas->setFocus();
    QTest::keyClicks(cas, QString(70, QLatin1Char('c')));
    QCOMPARE(cas->text(), QString(60, QLatin1Char('c')));
}

// An attempt that got no reply may have been stored: a retry, in the same window or in a new one
// for the same experience, carries the same key; a reply settles it, and another experience has
// its own.
void TestOnlineOkna::klicNahraniPlatiDoOdpovedi()
{
    const QByteArray uspech =
        TZ::Text1250("\r\nZ\xE1\x9Eitek byl \xFAsp\xEC\x9An\xEC p\xF8id\xE1n!\r\n77\r\n");
    TZlobivyServer server;
    server.Nastav("/zarun_pridat.php", {QByteArray()}); // read, then closed without a reply
    NastavProfil(true, false);
    auto hlavni = Hlavni(Instalace(server.Adresa()));
    TZalozkaPsani* psani = PridejZazitek(*hlavni, QStringLiteral("Sen"));
    m_dialogy->OcekavejOkno([&](QDialog& okno) {
        Klikni(&okno, "BtnUlozit");
        Klikni(&okno, "BtnUlozit");
        Klikni(&okno, "BtnZrusit");
        return okno.result();
    });
    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    Klikni(psani, "MDUlozit");
    QVERIFY2(
        Posledni().text.startsWith(QStringLiteral("Problém při ukládání!\nSpojení se serverem se nezdařilo")),
        qPrintable(Posledni().text));

    server.Nastav("/zarun_pridat.php", {uspech});
    m_dialogy->OcekavejOkno([&](QDialog& okno) {
        Klikni(&okno, "BtnUlozit");
        return okno.result();
    });
    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    Klikni(psani, "MDUlozit");
    QCOMPARE(Najdi<QLabel>(psani, "webid")->text(), QStringLiteral("77"));

    PridejZazitek(*hlavni, QStringLiteral("Jiný sen"));
    m_dialogy->OcekavejOkno([&](QDialog& okno) {
        Klikni(&okno, "BtnUlozit");
        return okno.result();
    });
    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    Klikni(psani, "MDUlozit");

    const QList<QByteArray> klice = server.Hlavicka("/zarun_pridat.php", "Idempotency-Key");
    QCOMPARE(server.Cesty().count("/zarun_pridat.php"), 4);
    QCOMPARE(klice.size(), 4);
    QVERIFY(!QUuid::fromString(QLatin1String(klice[0])).isNull());
    QCOMPARE(klice[1], klice[0]);
    QCOMPARE(klice[2], klice[0]);
    QVERIFY(!QUuid::fromString(QLatin1String(klice[3])).isNull());
    QVERIFY(klice[3] != klice[0]);
    // The form keeps its fields; the key travels only as a header.
    QVERIFY(!server.Telo("/zarun_pridat.php").contains(klice[3]));
}

// The report goes out as typed, no-break spaces included, and its limit counts a line break as
// the two characters it is sent as.
void TestOnlineOkna::hlaseniPosilaCoJeNapsano()
{
    TZlobivyServer server;
    server.Nastav("/zarun_nahlasit.php", {TZ::Text1250("D\xECkujeme, va\x9A"
                                                       "e zpr\xE1va byla odesl\xE1na!")});
    TFrmNahlasit okno(server.Adresa());
    okno.show();
    Najdi<QLineEdit>(&okno, "EdJmeno")
        ->setText(QStringLiteral("Jana") + QChar(0x00A0) + QStringLiteral("N."));
    auto* text = Najdi<QPlainTextEdit>(&okno, "MemoText");
    text->setPlainText(
        QString(QStringLiteral("řádek") + QChar(0x00A0) + QStringLiteral("x\n")).repeated(1000));
    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    Klikni(&okno, "BtnPrihlasit");

    QHash<QByteArray, QByteArray> hodnoty;
    for (const auto& [nazev, hodnota] : PoleFormulare(server.Telo("/zarun_nahlasit.php")))
        hodnoty[nazev] = hodnota;
    QCOMPARE(hodnoty["jmeno"], QByteArray("Jana\xA0N."));
    const QByteArray odeslano = hodnoty["text"];
    // 9 characters a line with its CR LF: 454 whole lines and what fits of the next.
    QCOMPARE(odeslano.size(), 4086);
    QVERIFY(odeslano.startsWith("\xF8\xE1\x64\x65k\xA0x\r\n\xF8"));
    QCOMPARE(odeslano.count("\r\n"), 454);
    QCOMPARE(odeslano.count('\n'), 454);
}

// Whatever the server sends, a message shows a bounded part of it.
void TestOnlineOkna::dlouhaOdpovedZkracena_data()
{
    QTest::addColumn<QByteArray>("odpoved");
    QTest::addColumn<QString>("zacatek");
    QTest::addColumn<bool>("zkraceno");

    QByteArray mnohoRadku;
    for (int i = 0; i < 15000; ++i)
        mnohoRadku += "radek " + QByteArray::number(i) + "\r\n";
    QTest::newRow("many lines") << TZ::Text1250(mnohoRadku) << "radek 0\nradek 1\n" << true;
    QTest::newRow("one long line") << TZ::Text1250(QByteArray(200000, 'w')) << "wwww" << true;
    QTest::newRow("error page with many lines")
        << TZ::Text1250(mnohoRadku, 500)
        << "Zprávu se nepodařilo odeslat!\nServer odpověděl chybou HTTP 500.\nradek 0" << true;
    QTest::newRow("larger than any reply")
        << TZ::Text1250(mnohoRadku.repeated(5)) << "Zprávu se nepodařilo odeslat!\nOdpověď serveru je větší"
        << false;
}

void TestOnlineOkna::dlouhaOdpovedZkracena()
{
    QFETCH(QByteArray, odpoved);
    QFETCH(QString, zacatek);
    QFETCH(bool, zkraceno);

    TZlobivyServer server;
    server.Nastav("/zarun_nahlasit.php", {odpoved});
    TFrmNahlasit okno(server.Adresa());
    okno.show();
    Najdi<QPlainTextEdit>(&okno, "MemoText")->setPlainText(QStringLiteral("Zpráva"));
    m_dialogy->OcekavejZpravu(TOdpoved::Ok);
    Klikni(&okno, "BtnPrihlasit");
    const QString text = Posledni().text;
    QVERIFY2(text.startsWith(zacatek), qPrintable(text.left(200)));
    QVERIFY2(text.size() <= kZnakuZpravy + 100, qPrintable(QString::number(text.size())));
    QVERIFY(text.count(QLatin1Char('\n')) <= kRadkuZpravy + 3);
    QCOMPARE(text.endsWith(QChar(0x2026)), zkraceno);
}

// Without a key for checking installers, a newer version is named on a check the user asked for,
// with the reason it is not installed; nothing is downloaded, and an automatic check stays silent.
void TestOnlineOkna::novaVerzeBezKliceOznamena()
{
    TZlobivyServer aktualizace;
    aktualizace.Nastav("/verze/vesnor_snar", {TZ::Text1250("0\r\n")});
    aktualizace.Nastav("/verze/vesnor",
                       {TZ::Text1250("50\r\n0.6.0 (1.1.2027)\r\n" + aktualizace.Adresa().toLatin1() +
                                     "/verze/aktualizace-50.sh\r\nOprava\r\n")});
    NastavProfil(false, false);
    {
        auto hlavni = Hlavni(Instalace(QStringLiteral("http://127.0.0.1:1"), aktualizace.Adresa()));
        m_dialogy->OcekavejZpravu(TOdpoved::Ok);
        Najdi<QAction>(hlavni.get(), "Zjitnnovverze1")->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(m_dialogy->Zpravy().size(), std::size_t(1), 10000);
        const TZprava zprava = Posledni();
        QCOMPARE(zprava.titulek, QStringLiteral("Nalezena nová verze!"));
        QCOMPARE(zprava.ikona, TIkona::Informace);
        QCOMPARE(zprava.tlacitka, TTlacitka::Ok);
        QVERIFY2(
            zprava.text.startsWith(QStringLiteral("Vaše verze: 0.5.0 beta 8 (13.2.2010)\nNová verze: 0.6.0 "
                                                  "(1.1.2027)\n\n")),
            qPrintable(zprava.text));
        QVERIFY2(zprava.text.contains(QStringLiteral("nelze nainstalovat automaticky")),
                 qPrintable(zprava.text));
        QVERIFY(zprava.text.contains(QStringLiteral("klíč pro ověření instalačních souborů")));
        QVERIFY(PruchodyProbehly(*hlavni->findChild<TOnline*>(), 1)); // nothing else is said
        QCOMPARE(m_dialogy->Zpravy().size(), std::size_t(1));
    }
    NastavProfil(false, true);
    aktualizace.ZapomenCesty();
    auto hlavni = Hlavni(Instalace(QStringLiteral("http://127.0.0.1:1"), aktualizace.Adresa()));
    QVERIFY(PruchodyProbehly(*hlavni->findChild<TOnline*>(), 1));
    QCOMPARE(aktualizace.Cesty().size(), 2);
    QCOMPARE(m_dialogy->Zpravy().size(), std::size_t(1));
    for (const QByteArray& cesta : aktualizace.Cesty())
        QVERIFY2(cesta.startsWith("/verze/vesnor"), cesta.constData());
}

// The web tab: the commands in " Funkce ", the web id with its command and the note in " Informace ".
void TestOnlineOkna::webovaZalozkaSkupiny()
{
    NastavProfil(false, false);
    auto hlavni = Hlavni(Instalace(QStringLiteral("http://127.0.0.1:1")));
    QWidget* web = Najdi(hlavni.get(), "TabPsaniWeb");
    QMap<QString, QStringList> skupiny;
    for (const QGroupBox* skupina : web->findChildren<QGroupBox*>()) {
        QStringList obsah;
        for (const QWidget* prvek : skupina->findChildren<QWidget*>()) {
            if (auto* tlacitko = qobject_cast<const QPushButton*>(prvek))
                obsah << tlacitko->objectName() + '=' + tlacitko->text();
            else if (auto* popisek = qobject_cast<const QLabel*>(prvek))
                obsah << popisek->objectName() + '=' + popisek->text();
        }
        obsah.sort();
        skupiny[skupina->title()] = obsah;
    }
    QCOMPARE(skupiny.keys(), QStringList({" Funkce ", " Informace "}));
    QCOMPARE(skupiny[" Funkce "], QStringList({"MDOtevrit=Otevřít na webu", "MDUlozit=Uložit na web"}));
    QCOMPARE(skupiny[" Informace "],
             QStringList({"LblWebId=ID na webu:",
                          "LblWebPoznamka=Zatím pouze rozšířené nahrávání! -> Další funkce později.",
                          "MDSmazInfo=Smaž info", "webid="}));

    // The hint shows while the command can be used.
    NastavProfil(true, false);
    auto sNahranim = Hlavni(Instalace(QStringLiteral("http://127.0.0.1:1")));
    TZalozkaPsani* psani = PridejZazitek(*sNahranim, QStringLiteral("Sen"));
    auto* smaz = Najdi<QPushButton>(psani, "MDSmazInfo");
    QCOMPARE(smaz->toolTip(), QString());
    psani->NastavWebId(5);
    QVERIFY(smaz->isEnabled());
    QCOMPARE(smaz->toolTip(), QStringLiteral("Smaže informaci o tom že byl zážitek nahrán"));
}

VESNOR_UI_TEST_MAIN(TestOnlineOkna)
#include "tst_online_okna.moc"
