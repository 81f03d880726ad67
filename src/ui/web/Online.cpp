#include "ui/web/Online.h"

#include "dictionary/SnarSoubory.h"
#include "online/Verze.h"
#include "online/Web.h"
#include "shell/Sezeni.h"
#include "storage/OddelenySeznam.h"
#include "storage/PoleZaznamu.h"
#include "storage/Relace.h"
#include "storage/RozlozeniDat.h"
#include "storage/ZapisSouboru.h"
#include "ui/common/Dialogy.h"
#include "ui/common/OtevreniAdresy.h"
#include "ui/common/OtevrenyZazitek.h"
#include "ui/common/ProvedPrikaz.h"
#include "ui/common/ZalozkaOkna.h"
#include "ui/web/UnitNahlasit.h"
#include "ui/web/UnitVesnor.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QProcess>
#include <QSemaphore>
#include <QUrl>

namespace {

// The caption of the version thread's question or message about a newer version.
QString TitulekNabidky(TVlaknoVerze::TNabidka nabidka)
{
    return nabidka == TVlaknoVerze::TNabidka::Snar ? QStringLiteral("Nalezena nová verze snáře!")
                                                   : QStringLiteral("Nalezena nová verze!");
}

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

TOnline::TOnline(TProstredi prostredi) : QObject(prostredi.okno), m_p(std::move(prostredi))
{
    const QString slozka = m_p.sezeni.Relace().slozkaProgramu;
    m_spustSkript = [slozka](const QString& skript) {
        return QProcess::startDetached(QStringLiteral("/bin/sh"), {skript}, slozka);
    };

    m_p.zazitek.NastavNazevWebu(QUrl(m_p.instalace.webovaSluzba).host());

    m_p.navigace.PridejPrikaz(TMenu::Napoveda, QStringLiteral("Zjitnnovverze1"),
                              QStringLiteral("Zjištění nové verze"), {}, [this] { Zjitnnovverze1Click(); });
    m_p.navigace.PridejPrikaz(TMenu::Napoveda, QStringLiteral("Nahlsitproblmnpad1"),
                              QStringLiteral("Nahlásit problém/nápad"), {},
                              [this] { Nahlsitproblmnpad1Click(); });

    const TVerzeSnare snar = NactiVerziSnare(slozka);
    TNastaveniKontroly kontrola;
    kontrola.slozkaProgramu = slozka;
    kontrola.slozkaStahovani = SlozkaStahovani();
    kontrola.serverAktualizaci = m_p.instalace.serverAktualizaci;
    kontrola.klicAktualizaci = m_p.instalace.klicAktualizaci;
    kontrola.snarVerzeCislo = snar.SnarVerzeCislo;
    kontrola.snarVerzeNazev = snar.SnarVerzeNazev;
    kontrola.snarVerzeDatum = snar.SnarVerzeDatum;
    m_vlakno = std::make_unique<TVlaknoVerze>(
        std::move(kontrola), m_flagy,
        [this](TVlaknoVerze::TNabidka nabidka, const QString& text) { return Zeptej(nabidka, text); },
        [this](TVlaknoVerze::TNabidka nabidka, const QString& text) { Oznam(nabidka, text); });
    connect(m_vlakno.get(), &TVlaknoVerze::FlagNastaven, this, &TOnline::ZpracujFlagy, Qt::QueuedConnection);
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
    m_ukonceno = true;
    m_vlakno->Ukonci();
}

void TOnline::NastavSpousteniSkriptu(std::function<bool(const QString&)> spust)
{
    m_spustSkript = std::move(spust);
}

// Only the user-interface thread shows windows: the question goes there as a queued call and the
// checking thread waits for the answer, or for the end of the program.
bool TOnline::Zeptej(TVlaknoVerze::TNabidka nabidka, const QString& text)
{
    const QString titulek = TitulekNabidky(nabidka);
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
    while (!otazka->odpovezeno.tryAcquire(1, 100)) {
        if (m_vlakno->Konci())
            return false;
    }
    return otazka->ano;
}

// Shown on the user-interface thread when it gets to it; the checking thread goes on.
void TOnline::Oznam(TVlaknoVerze::TNabidka nabidka, const QString& text)
{
    const QString titulek = TitulekNabidky(nabidka);
    QPointer<QWidget> okno = m_p.okno;
    QMetaObject::invokeMethod(
        m_p.okno,
        [okno, titulek, text] {
            TDialogy::Aktualni().Zobraz(okno, {titulek, text, TIkona::Informace, TTlacitka::Ok, {}});
        },
        Qt::QueuedConnection);
}

void TOnline::ZpracujFlagy()
{
    // What the thread said before it ended waits unheard once the main window closes.
    if (m_ukonceno)
        return;
    if (m_flagy.SnarSpusten.exchange(false)) {
        TDialogy::Aktualni().Zobraz(m_p.okno, {QStringLiteral("Aktualizace"),
                                               QStringLiteral("Snář byl aktualizován!"),
                                               TIkona::Informace,
                                               TTlacitka::Ok,
                                               {}});
        QFile::remove(QDir(SlozkaStahovani()).filePath(kSouborSnare));
    }
    if (m_flagy.RucniKontrola && m_flagy.ProgramNeniNovejsi && m_flagy.SnarNeniNovejsi) {
        m_flagy.ProgramNeniNovejsi = false;
        TDialogy::Aktualni().Zobraz(m_p.okno, {QStringLiteral("Zjištění nové verze"),
                                               QStringLiteral("Žádná novější verze nenalezena!"),
                                               TIkona::Informace,
                                               TTlacitka::Ok,
                                               {}});
    }
    if (m_flagy.ProgramStazen)
        ZavriProInstalator();
}

QString TOnline::SlozkaStahovani() const
{
    const TRelace& relace = m_p.sezeni.Relace();
    return SlozkaAktualizaci(relace.slozkaProgramu, relace.slozkaDat);
}

void TOnline::ZavriProInstalator()
{
    // The main window closes for the installer only when no window of its own is open over it;
    // the flags are looked at again when that window goes.
    if (QWidget* modalni = QApplication::activeModalWidget()) {
        if (m_cekaniNaOkno != modalni) {
            if (m_cekaniNaOkno)
                m_cekaniNaOkno->removeEventFilter(this);
            m_cekaniNaOkno = modalni;
            modalni->installEventFilter(this);
            connect(modalni, &QObject::destroyed, this, &TOnline::ZpracujFlagy,
                    Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        }
        return;
    }
    if (!m_flagy.ProgramStazen.exchange(false))
        return;
    // Beside the installer: the script runs it in its own folder.
    const QString skript = QDir(SlozkaStahovani()).filePath(kSkriptAktualizace);
    bool zapsano = ProvedPrikaz(
        m_p.okno, [&] { ZapisSouboru(skript, TextSkriptu(QCoreApplication::applicationPid()).toUtf8()); });
    // The script runs only after the normal close with its saving; a close the user
    // refused leaves the installer for the next check.
    if (zapsano && m_p.okno->close())
        m_spustSkript(skript);
}

bool TOnline::eventFilter(QObject* objekt, QEvent* udalost)
{
    if (objekt == m_cekaniNaOkno && udalost->type() == QEvent::Hide) {
        m_cekaniNaOkno->removeEventFilter(this);
        m_cekaniNaOkno = nullptr;
        QMetaObject::invokeMethod(this, &TOnline::ZpracujFlagy, Qt::QueuedConnection);
    }
    return QObject::eventFilter(objekt, udalost);
}

void TOnline::MDUlozitClick()
{
    ProvedPrikaz(m_p.okno, [this] { Nahraj(); });
}

void TOnline::MDOtevritClick()
{
    ProvedPrikaz(m_p.okno, [this] { OtevriNaWebu(); });
}

void TOnline::MDSmazInfoClick()
{
    ProvedPrikaz(m_p.okno, [this] { SmazInfo(); });
}

QString TOnline::ZazitekKlice() const
{
    return m_p.sezeni.Relace().CestaDeniku() + QLatin1Char('|') +
           m_p.zazitek.DenZazitku().toString(Qt::ISODate) + QLatin1Char('|') + m_p.zazitek.NazevZazitku();
}

void TOnline::Nahraj()
{
    TOtevrenyZazitek& zazitek = m_p.zazitek;
    if (!zazitek.JeOtevreny())
        return;
    zazitek.UlozZazitek();
    const TNastaveni nastaveni = m_p.nastaveni();
    if (nastaveni.srvUzivatel.isEmpty() || nastaveni.srvHeslo.isEmpty()) {
        ZpravaProgramu(m_p.okno, QStringLiteral("Nejdřiv vyplňte vaše přihlašovací údaje v nastavení!"));
        return;
    }
    const TZaznam& pole = zazitek.PoleZazitku();
    const QString klic = ZazitekKlice();
    TDataNahrani data;
    data.webovaSluzba = m_p.instalace.webovaSluzba;
    data.typ = m_p.sezeni.Typ().cislo;
    data.login = nastaveni.srvUzivatel;
    data.heslo = nastaveni.srvHeslo;
    data.datum = zazitek.DenZazitku();
    data.nadpis = zazitek.NazevZazitku();
    data.polozky = {SpojSeznam(pole.zanry), SpojSeznam(pole.osoby), SpojSeznam(pole.oblasti),
                    SpojSeznam(pole.klicove)};
    data.obsah = pole.obsah;
    data.poznamky = pole.poznamky;
    data.klicNahrani = m_klice.value(klic);
    TFrmVesnor okno(
        std::move(data), [&zazitek](int id) { zazitek.NastavWebId(id); }, m_p.okno);
    TDialogy::Aktualni().SpustDialog(okno);
    m_klice.insert(klic, okno.KlicNahrani());
}

void TOnline::OtevriNaWebu()
{
    const TOtevrenyZazitek& zazitek = m_p.zazitek;
    if (!zazitek.JeOtevreny() || !zazitek.PoleZazitku().webId)
        return;
    OtevriAdresu(QUrl(AdresaZazitku(m_p.instalace.webovaSluzba, m_p.sezeni.Typ().cislo,
                                    QString::number(*zazitek.PoleZazitku().webId), zazitek.NazevZazitku())));
}

void TOnline::SmazInfo()
{
    if (!m_p.zazitek.JeOtevreny() || !m_p.zazitek.PoleZazitku().webId)
        return;
    m_p.zazitek.NastavWebId(std::nullopt);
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
