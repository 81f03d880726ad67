#pragma once

#include <QMutex>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <chrono>
#include <functional>

class QNetworkAccessManager;

// Shared by the checking thread, which sets them and then says so by FlagNastaven, and the main
// window, which reads and clears them.
struct TFlagyVerze
{
    std::atomic<bool> SnarSpusten{false};
    std::atomic<bool> SnarNeniNovejsi{false};
    std::atomic<bool> ProgramStazen{false};
    std::atomic<bool> ProgramNeniNovejsi{false};
    std::atomic<bool> RucniKontrola{false};
};

// The largest installer the program downloads.
inline constexpr qint64 kNejvyseInstalator = 128 * 1024 * 1024;

struct TNastaveniKontroly
{
    QString slozkaProgramu;  // where the dictionary installer runs, as it updates the dictionary there
    QString slozkaStahovani; // where the installers are downloaded (SlozkaAktualizaci)
    QString serverAktualizaci;
    QString klicAktualizaci; // base64 Ed25519 public key; empty: nothing downloaded is trusted
    int snarVerzeCislo = 0;
    QString snarVerzeNazev;
    QString snarVerzeDatum;
    std::chrono::milliseconds limitVerze{20000};
    std::chrono::milliseconds limitStazeni{10 * 60 * 1000};
    qint64 nejvyseInstalator = kNejvyseInstalator; // bytes; a larger download is stopped
};

// The background version checks: each pass asks the update host for the dictionary's and the
// program's version files, asks the user about a newer one and downloads its signed installer.
// Between passes the thread waits; Pokracuj starts one more pass, Ukonci ends it.
class TVlaknoVerze : public QThread
{
    Q_OBJECT

public:
    // Which offer a question or message is about; the window gives it its caption.
    enum class TNabidka { Snar, Program };
    // Asked on this thread; must wait for the user's answer (false when the thread is ending).
    using TOtazka = std::function<bool(TNabidka nabidka, const QString& text)>;
    // A message that needs no answer; the thread does not wait for it.
    using TOznameni = std::function<void(TNabidka nabidka, const QString& text)>;

    TVlaknoVerze(TNastaveniKontroly nastaveni, TFlagyVerze& flagy, TOtazka otazka, TOznameni oznameni = {});
    ~TVlaknoVerze() override;

    void Pokracuj();
    // Ends the thread without another pass and waits for it; a running request is aborted.
    void Ukonci();
    bool Konci() const { return m_konec; }
    // Passes ended so far; what a pass said was sent before it counts.
    int DokoncenePruchody() const { return m_dokoncenePruchody; }

    // One pass on the calling thread (tests call it directly).
    void Pruchod(QNetworkAccessManager& sit);

Q_SIGNALS:
    // Emitted on the checking thread: a flag was set.
    void FlagNastaven();

protected:
    void run() override;

private:
    void KontrolaSnare(QNetworkAccessManager& sit);
    void KontrolaProgramu(QNetworkAccessManager& sit);
    // The lines of a version file; false when the exchange failed.
    bool Ziskej(QNetworkAccessManager& sit, const QString& cesta, QStringList& radky);
    // Downloads the installer and its signature; true only when the file is there and signed.
    bool StahniOvereny(QNetworkAccessManager& sit, const QString& adresa, const QString& soubor);
    bool SpustASeckej(const QString& soubor);
    bool KlicNastaven() const { return !m_nastaveni.klicAktualizaci.trimmed().isEmpty(); }
    // A newer version that cannot be installed without a key: said on a check the user asked for.
    void NelzeOverit(TNabidka nabidka, const QString& text);
    void Nastav(std::atomic<bool>& priznak);

    TNastaveniKontroly m_nastaveni;
    TFlagyVerze& m_flagy;
    TOtazka m_otazka;
    TOznameni m_oznameni;
    std::atomic<bool> m_konec{false};
    std::atomic<int> m_dokoncenePruchody{0};
    QMutex m_zamek;
    QWaitCondition m_probuzeni;
    int m_cekajiciPruchody = 0;
};
