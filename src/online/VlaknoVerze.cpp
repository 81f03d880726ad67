#include "online/VlaknoVerze.h"

#include "online/Http.h"
#include "online/Podpis.h"
#include "online/Verze.h"

#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QProcess>

#include <csignal>
#include <sys/types.h>

namespace {

constexpr int kDelkaPodpisu = 64;
constexpr std::chrono::milliseconds kKrokCekani{200};

// A process that has ended but was not reaped yet (no init reaps in some containers) counts as
// ended too.
bool ProcesBezi(qint64 pid)
{
    // Signal 0 delivers nothing and just tests the process.
    if (::kill(static_cast<pid_t>(pid), 0) != 0)
        return false;
    QFile stav(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stav.open(QIODevice::ReadOnly))
        return true;
    const QByteArray radek = stav.readAll();
    // The command name stands in parentheses and may itself contain one, so the last one is
    // sought. In "812 (a) b) Z 1" the state two places after it is "Z", an ended process. With no
    // parenthesis found the process counts as running, and the caller soon asks again.
    const qsizetype zavorka = radek.lastIndexOf(')');
    return zavorka < 0 || radek.mid(zavorka + 2, 1) != "Z";
}

} // namespace

TVlaknoVerze::TVlaknoVerze(TNastaveniKontroly nastaveni, TFlagyVerze& flagy, TOtazka otazka,
                           TOznameni oznameni)
    : m_nastaveni(std::move(nastaveni)), m_flagy(flagy), m_otazka(std::move(otazka)),
      m_oznameni(std::move(oznameni))
{
}

TVlaknoVerze::~TVlaknoVerze()
{
    // The thread must have ended before the members it uses and the QThread base are destroyed.
    Ukonci();
}

void TVlaknoVerze::Pokracuj()
{
    const QMutexLocker zamek(&m_zamek);
    // Counting instead of just waking keeps a request made during a pass: the thread finds the
    // count above zero when it returns and does not sleep.
    ++m_cekajiciPruchody;
    m_probuzeni.wakeAll();
}

void TVlaknoVerze::Ukonci()
{
    {
        // The lock ends with this block, before wait(). The thread needs the mutex to see m_konec,
        // so holding it while waiting would block both sides.
        const QMutexLocker zamek(&m_zamek);
        m_konec = true;
        m_probuzeni.wakeAll();
    }
    wait();
}

void TVlaknoVerze::run()
{
    // The manager must be used on the thread it was created on, hence a local object here and not
    // a member.
    QNetworkAccessManager sit;
    for (;;) {
        {
            QMutexLocker zamek(&m_zamek);
            // The condition is tested again after every wake-up, since a wait may return without a
            // request. When a stop and a request are both pending, the stop wins.
            while (!m_konec && m_cekajiciPruchody == 0)
                m_probuzeni.wait(&m_zamek);
            if (m_konec)
                return;
            // Requests are merged: three calls of Pokracuj during one pass lead to one further
            // pass. The lock is released before the pass, so callers are not held up by the
            // network.
            m_cekajiciPruchody = 0;
        }
        Pruchod(sit);
    }
}

void TVlaknoVerze::Pruchod(QNetworkAccessManager& sit)
{
    KontrolaSnare(sit);
    if (!m_konec)
        KontrolaProgramu(sit);
    ++m_dokoncenePruchody;
}

void TVlaknoVerze::Nastav(std::atomic<bool>& priznak)
{
    priznak = true;
    Q_EMIT FlagNastaven();
}

bool TVlaknoVerze::Ziskej(QNetworkAccessManager& sit, const QString& cesta, QStringList& radky)
{
    radky.clear();
    const TOdpovedHttp odpoved =
        ProvedPozadavek(sit, PozadavekGet(AdresaNaHostiteli(m_nastaveni.serverAktualizaci, cesta)),
                        m_nastaveni.limitVerze, [this] { return m_konec.load(); });
    // A whole answer counts whatever its status; an error page fails on its first line.
    if (!odpoved.dokonceno)
        return false;
    radky = RadkyOdpovedi(odpoved.telo, odpoved.typObsahu);
    return true;
}

void TVlaknoVerze::KontrolaSnare(QNetworkAccessManager& sit)
{
    QStringList radky;
    if (!Ziskej(sit, kCestaVerzeSnare, radky) || radky.isEmpty())
        return;
    const auto nabidka = RozeberVerzi(radky, m_nastaveni.snarVerzeCislo);
    if (!nabidka)
        return; // no version file: a failed check, said by no flag
    if (nabidka->cislo <= m_nastaveni.snarVerzeCislo) {
        Nastav(m_flagy.SnarNeniNovejsi);
        return;
    }
    // Without a trusted key no installer could ever run, so nobody is asked to download one.
    if (!KlicNastaven()) {
        NelzeOverit(TNabidka::Snar, OznameniBezKlice(m_nastaveni.snarVerzeNazev + QStringLiteral(" (") +
                                                         m_nastaveni.snarVerzeDatum + QLatin1Char(')'),
                                                     *nabidka));
        return;
    }
    if (!m_otazka(TNabidka::Snar,
                  OtazkaSnare(m_nastaveni.snarVerzeNazev, m_nastaveni.snarVerzeDatum, *nabidka)))
        return;
    const QString soubor = QDir(m_nastaveni.slozkaStahovani).filePath(kSouborSnare);
    if (StahniOvereny(sit, nabidka->adresa, soubor) && SpustASeckej(soubor))
        Nastav(m_flagy.SnarSpusten);
}

void TVlaknoVerze::KontrolaProgramu(QNetworkAccessManager& sit)
{
    QStringList radky;
    if (!Ziskej(sit, kCestaVerzeProgramu, radky) || radky.isEmpty())
        return;
    const auto nabidka = RozeberVerzi(radky, kCisloVerzeProgramu);
    if (!nabidka)
        return;
    if (nabidka->cislo <= kCisloVerzeProgramu) {
        Nastav(m_flagy.ProgramNeniNovejsi);
        return;
    }
    if (!KlicNastaven()) {
        NelzeOverit(TNabidka::Program, OznameniBezKlice(kVerzeProgramu, *nabidka));
        return;
    }
    if (!m_otazka(TNabidka::Program, OtazkaProgramu(*nabidka)))
        return;
    const QString soubor = QDir(m_nastaveni.slozkaStahovani).filePath(kSouborProgramu);
    if (StahniOvereny(sit, nabidka->adresa, soubor))
        Nastav(m_flagy.ProgramStazen);
}

void TVlaknoVerze::NelzeOverit(TNabidka nabidka, const QString& text)
{
    if (m_flagy.RucniKontrola && m_oznameni)
        m_oznameni(nabidka, text);
}

bool TVlaknoVerze::StahniOvereny(QNetworkAccessManager& sit, const QString& adresa, const QString& soubor)
{
    QFile::remove(soubor);
    const QUrl url(adresa, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) ||
        !KlicNastaven())
        return false;
    const auto zrusit = [this] { return m_konec.load(); };
    // The signature first: without one nothing is downloaded at all.
    TPozadavekHttp zadostPodpisu = PozadavekGet(QUrl(adresa + QStringLiteral(".sig")));
    zadostPodpisu.nejvyseBajtu = kDelkaPodpisu;
    const TOdpovedHttp podpis = ProvedPozadavek(sit, zadostPodpisu, m_nastaveni.limitVerze, zrusit);
    if (!podpis.Uspech() || podpis.telo.size() != kDelkaPodpisu)
        return false;
    bool overeno = false;
    {
        QDir().mkpath(QFileInfo(soubor).absolutePath());
        QFile cil(soubor);
        if (!cil.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        TPozadavekHttp zadost = PozadavekGet(url);
        zadost.nejvyseBajtu = m_nastaveni.nejvyseInstalator;
        const TOdpovedHttp odpoved = ProvedPozadavek(sit, zadost, m_nastaveni.limitStazeni, zrusit, &cil);
        overeno = odpoved.Uspech() && cil.flush();
    }
    overeno = overeno && SouborPodepsan(m_nastaveni.klicAktualizaci, soubor, podpis.telo);
    if (!overeno) {
        QFile::remove(soubor);
        return false;
    }
    QFile::setPermissions(soubor, QFile::permissions(soubor) | QFileDevice::ExeOwner);
    return true;
}

// The dictionary installer runs at once; the pass waits until it has ended, so the message that
// the dictionary was updated comes after its work.
bool TVlaknoVerze::SpustASeckej(const QString& soubor)
{
    qint64 pid = 0;
    if (!QProcess::startDetached(soubor, {}, m_nastaveni.slozkaProgramu, &pid) || pid <= 0)
        return false;
    // A detached process sends no signal when it ends, so its pid is polled every 200 ms.
    while (ProcesBezi(pid)) {
        // A stop ends the waiting but not the installer, which runs on; the caller then leaves its
        // flag unset.
        if (m_konec)
            return false;
        QThread::msleep(static_cast<unsigned long>(kKrokCekani.count()));
    }
    return true;
}
