/*
 * Connects the buttons of the writing tab and two help menu commands to the online services, and
 * runs the version check on a thread of its own. The check and the user interface meet in m_flagy,
 * which Timer1Timer polls, and in Zeptej, which holds the thread until the user answers or the
 * thread is ending. The thread is started at construction, but Pokracuj is called only if the
 * settings ask for the check or the user picks the menu command.
 */
#include "ui/web/Online.h"

#include "dictionary/SnarSoubory.h"
#include "online/Verze.h"
#include "online/Web.h"
#include "shell/Sezeni.h"
#include "storage/OddelenySeznam.h"
#include "storage/Relace.h"
#include "storage/ZapisSouboru.h"
#include "ui/common/Dialogy.h"
#include "ui/common/OtevreniAdresy.h"
#include "ui/common/ProvedPrikaz.h"
#include "ui/common/ZalozkaOkna.h"
#include "ui/web/UnitNahlasit.h"
#include "ui/web/UnitVesnor.h"
#include "ui/writing/ZalozkaPsani.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSemaphore>
#include <QTabWidget>
#include <QUrl>

namespace {

// The answer passed from the user-interface thread to the checking thread. The value is written
// before the semaphore is released, so whoever acquires it reads the finished answer.
struct TOtazkaVlakna
{
    QSemaphore odpovezeno;
    std::atomic<bool> ano{false};
};

void ZpravaProgramu(QWidget* rodic, const QString& text)
{
    TDialogy::Aktualni().Zobraz(rodic, {QStringLiteral("Vesnor"), text, TIkona::Zadna, TTlacitka::Ok, {}});
}

} // namespace

// The base is initialised before m_p, so okno is read before prostredi is moved from. The main
// window becomes the parent and owner of this object.
TOnline::TOnline(TProstredi prostredi) : QObject(prostredi.okno), m_p(std::move(prostredi))
{
    const QString slozka = m_p.sezeni.Relace().slozkaProgramu;
    // Started detached, so that the script goes on after the program has ended. The program's
    // folder is its working directory.
    m_spustSkript = [slozka](const QString& skript) {
        return QProcess::startDetached(QStringLiteral("/bin/sh"), {skript}, slozka);
    };

    // The web tab carries the service's domain name.
    if (auto* web = m_p.psani.findChild<QWidget*>(QStringLiteral("TabPsaniWeb"))) {
        // A page's direct parent is the tab widget's inner stack, not the tab widget, so the
        // search climbs until it meets a QTabWidget. The tab then shows the host name alone,
        // without scheme or path.
        for (QWidget* rodic = web->parentWidget(); rodic; rodic = rodic->parentWidget()) {
            if (auto* stranky = qobject_cast<QTabWidget*>(rodic)) {
                stranky->setTabText(stranky->indexOf(web), QUrl(m_p.instalace.webovaSluzba).host());
                break;
            }
        }
    }
    // A button that is not found is passed over. The handler is captured by value because the
    // connection outlives this constructor.
    const auto pripoj = [this](const char* nazev, void (TOnline::*obsluha)()) {
        if (auto* tlacitko = m_p.psani.findChild<QPushButton*>(QLatin1String(nazev)))
            connect(tlacitko, &QPushButton::clicked, this,
                    [this, obsluha] { ProvedPrikaz(&m_p.psani, [&] { (this->*obsluha)(); }); });
    };
    pripoj("MDUlozit", &TOnline::MDUlozitClick);
    pripoj("MDOtevrit", &TOnline::MDOtevritClick);
    pripoj("MDSmazInfo", &TOnline::MDSmazInfoClick);

    m_p.navigace.PridejPrikaz(TMenu::Napoveda, QStringLiteral("Zjitnnovverze1"),
                              QStringLiteral("Zjištění nové verze"), {}, [this] { Zjitnnovverze1Click(); });
    m_p.navigace.PridejPrikaz(TMenu::Napoveda, QStringLiteral("Nahlsitproblmnpad1"),
                              QStringLiteral("Nahlásit problém/nápad"), {},
                              [this] { Nahlsitproblmnpad1Click(); });

    const TVerzeSnare snar = NactiVerziSnare(slozka);
    TNastaveniKontroly kontrola;
    kontrola.slozkaProgramu = slozka;
    kontrola.serverAktualizaci = m_p.instalace.serverAktualizaci;
    kontrola.klicAktualizaci = m_p.instalace.klicAktualizaci;
    kontrola.snarVerzeCislo = snar.SnarVerzeCislo;
    kontrola.snarVerzeNazev = snar.SnarVerzeNazev;
    kontrola.snarVerzeDatum = snar.SnarVerzeDatum;
    // The thread works with m_flagy and calls back into this object. m_flagy is declared before
    // m_vlakno and so is destroyed after it; keep that order.
    m_vlakno = std::make_unique<TVlaknoVerze>(
        std::move(kontrola), m_flagy,
        [this](const QString& titulek, const QString& text) { return Zeptej(titulek, text); });
    // Started only once m_vlakno is set, because Zeptej runs on the new thread and reads that
    // pointer.
    m_vlakno->start();
    if (m_p.nastaveni().kontrolaVerze)
        m_vlakno->Pokracuj();
}

TOnline::~TOnline()
{
    Ukonci();
}

void TOnline::Ukonci()
{
    m_vlakno->Ukonci();
}

void TOnline::NastavSpousteniSkriptu(std::function<bool(const QString&)> spust)
{
    m_spustSkript = std::move(spust);
}

// Only the user-interface thread shows windows: the question goes there as a queued call and the
// checking thread waits for the answer, or for the end of the program.
bool TOnline::Zeptej(const QString& titulek, const QString& text)
{
    // Shared by both sides: if the thread gives up waiting, the queued call may still run later
    // and must find the object alive.
    auto otazka = std::make_shared<TOtazkaVlakna>();
    QPointer<QWidget> okno = m_p.okno;
    QMetaObject::invokeMethod(
        m_p.okno,
        [otazka, okno, titulek, text] {
            const TZprava zprava{titulek, text, TIkona::Otazka, TTlacitka::AnoNe, {}};
            otazka->ano = TDialogy::Aktualni().Zobraz(okno, zprava) == TOdpoved::Ano;
            otazka->odpovezeno.release();
        },
        Qt::QueuedConnection);
    // Waits in steps of 100 ms so that an ending thread is noticed even if the queued call never
    // runs. Giving up counts as a no.
    while (!otazka->odpovezeno.tryAcquire(1, 100)) {
        if (m_vlakno->Konci())
            return false;
    }
    return otazka->ano;
}

void TOnline::Timer1Timer()
{
    const QString slozka = m_p.sezeni.Relace().slozkaProgramu;
    // The flag is cleared before the message is shown. The dialog runs its own event loop, in
    // which the timer can fire again, and a flag still set would show the message twice.
    if (m_flagy.SnarSpusten.exchange(false)) {
        TDialogy::Aktualni().Zobraz(m_p.okno, {QStringLiteral("Aktualizace"),
                                               QStringLiteral("Snář byl aktualizován!"),
                                               TIkona::Informace,
                                               TTlacitka::Ok,
                                               {}});
        QFile::remove(QDir(slozka).filePath(kSouborSnare));
    }
    if (m_flagy.RucniKontrola && m_flagy.ProgramNeniNovejsi && m_flagy.SnarNeniNovejsi) {
        // Clearing one of the three flags is enough to make the condition false while the message
        // is open.
        m_flagy.ProgramNeniNovejsi = false;
        TDialogy::Aktualni().Zobraz(m_p.okno, {QStringLiteral("Zjištění nové verze"),
                                               QStringLiteral("Žádná novější verze nenalezena!"),
                                               TIkona::Informace,
                                               TTlacitka::Ok,
                                               {}});
    }
    // The main window closes for the installer only when no window of its own is open over it.
    if (m_flagy.ProgramStazen && !QApplication::activeModalWidget() &&
        m_flagy.ProgramStazen.exchange(false)) {
        // The exchange stands last in the condition, so an open modal window leaves the flag set
        // and a later tick tries again.
        const QString skript = QDir(slozka).filePath(kSkriptAktualizace);
        bool zapsano = ProvedPrikaz(m_p.okno, [&] {
            ZapisSouboru(skript, TextSkriptu(QCoreApplication::applicationPid()).toUtf8());
        });
        // The script runs only after the normal close with its saving; a close the user
        // refused leaves the installer for the next check.
        if (zapsano && m_p.okno->close())
            m_spustSkript(skript);
    }
}

void TOnline::MDUlozitClick()
{
    const TEditor& editor = m_p.psani.Editor();
    if (!editor.JeOtevreny())
        return;
    // The day is saved before the login is checked, so the save happens even if the upload goes no
    // further.
    m_p.psani.UlozDen();
    const TNastaveni nastaveni = m_p.nastaveni();
    if (nastaveni.srvUzivatel.isEmpty() || nastaveni.srvHeslo.isEmpty()) {
        ZpravaProgramu(&m_p.psani, QStringLiteral("Nejdřiv vyplňte vaše přihlašovací údaje v nastavení!"));
        return;
    }
    const TZaznam& pole = editor.Pole();
    TDataNahrani data;
    data.webovaSluzba = m_p.instalace.webovaSluzba;
    data.typ = m_p.sezeni.Typ().cislo;
    data.login = nastaveni.srvUzivatel;
    data.heslo = nastaveni.srvHeslo;
    data.datum = editor.AktualniDen();
    data.nadpis = editor.NazevOtevreneho();
    // Each list is joined into one string, and the position in polozky tells them apart, so the
    // order matters.
    data.polozky = {SpojSeznam(pole.zanry), SpojSeznam(pole.osoby), SpojSeznam(pole.oblasti),
                    SpojSeznam(pole.klicove)};
    data.obsah = pole.obsah;
    data.poznamky = pole.poznamky;
    // The id handed to the callback is stored with the entry. MDOtevritClick and MDSmazInfoClick
    // do nothing for an entry without one.
    TFrmVesnor okno(
        std::move(data), [this](int id) { m_p.psani.NastavWebId(id); }, m_p.okno);
    TDialogy::Aktualni().SpustDialog(okno);
}

void TOnline::MDOtevritClick()
{
    const TEditor& editor = m_p.psani.Editor();
    if (!editor.JeOtevreny() || !editor.Pole().webId)
        return;
    OtevriAdresu(QUrl(AdresaZazitku(m_p.instalace.webovaSluzba, m_p.sezeni.Typ().cislo,
                                    QString::number(*editor.Pole().webId), editor.NazevOtevreneho())));
}

void TOnline::MDSmazInfoClick()
{
    const TEditor& editor = m_p.psani.Editor();
    if (!editor.JeOtevreny() || !editor.Pole().webId)
        return;
    // Only the stored id is dropped; no request is sent from here.
    m_p.psani.NastavWebId(std::nullopt);
}

void TOnline::Zjitnnovverze1Click()
{
    // The results of an earlier pass are cleared before the thread goes on; clearing them
    // afterwards could wipe out what the new pass reports. RucniKontrola lets Timer1Timer also say
    // that nothing newer was found, which it does not do for the check at the start.
    m_flagy.SnarSpusten = false;
    m_flagy.ProgramStazen = false;
    m_flagy.ProgramNeniNovejsi = false;
    m_flagy.SnarNeniNovejsi = false;
    m_flagy.RucniKontrola = true;
    m_vlakno->Pokracuj();
}

void TOnline::Nahlsitproblmnpad1Click()
{
    TFrmNahlasit okno(m_p.instalace.webovaSluzba, m_p.okno);
    TDialogy::Aktualni().SpustDialog(okno);
}
