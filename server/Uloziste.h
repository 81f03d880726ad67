#pragma once

#include "Formulare.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QSqlDatabase>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace vesnorweb {

class TChybaUloziste : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Where the data lives: one SQLite file, or a PostgreSQL server given as
// postgresql://user[:password]@host[:port]/database[?host=/socket/folder&sslmode=…].
struct TPripojeni
{
    QString sqliteSoubor;
    QString postgresql;
    int iteraceHesla = 0; // 0: the default cost of Heslo.h

    bool JePostgresql() const { return !postgresql.isEmpty(); }
    // For messages: the address without a password.
    QString Popis() const;
};

struct TKategorie
{
    int cislo = 0;
    QString nazev;
};

struct TZazitekWebu
{
    qint64 id = 0;
    QString login;
    int typ = 0;
    QString kategorie; // name, empty when none was chosen
    int hodnoceni = -1;
    int zobrazitKomu = 0;
    bool nezobrazit = false;
    QString cas;
    std::array<QString, 4> polozky;
    QDate datum;
    QString nadpis;
    QString obsah;
    QString poznamky;
    QDateTime nahrano;

    // Visitors without an account see only experiences for everybody that are not drafts.
    bool JeVerejny() const { return !nezobrazit && zobrazitKomu <= 1; }
};

// The service's data through Qt SQL. Every thread gets its own connection (Qt's rule), opened on
// first use and closed when the thread ends; the schema is created and migrated on construction.
// Every value goes in as a bound parameter.
struct TPrihlaseni
{
    std::optional<qint64> ucet;
    qint64 zamcenoMs = 0; // > 0: refused unchecked, too many failed attempts; try again after this
};

class TUloziste
{
public:
    static constexpr int kVerzeSchematu = 2;
    // Failed logins before the login, or the address, waits; the wait doubles with every further one.
    static constexpr int kPrahLoginu = 5;
    static constexpr int kPrahAdresy = 20;

    explicit TUloziste(TPripojeni pripojeni);
    ~TUloziste();
    TUloziste(const TUloziste&) = delete;
    TUloziste& operator=(const TUloziste&) = delete;

    const TPripojeni& Pripojeni() const { return m_pripojeni; }
    int VerzeSchematu();

    // False when the login is taken (letter case does not count).
    bool ZalozUcet(const QString& login, const QByteArray& hesloMd5);
    // The account id when login and password match. An unknown login costs the same slow hash.
    std::optional<qint64> OverUcet(const QString& login, const QByteArray& hesloMd5);
    // OverUcet with the limit on failed attempts per login and per address, kept in the database so
    // that it holds for every service on it.
    TPrihlaseni Prihlas(const QString& login, const QByteArray& hesloMd5, const QString& adresa);
    // Counts one event of the key in a window that opens with the key's first event; returns how
    // many the window holds with this one. For limits shared by every service on the database.
    int Zapocitej(const QString& klic, std::chrono::milliseconds okno);
    qint64 PocetVypoctuHesla() const { return m_vypoctyHesla; }

    QList<TKategorie> Kategorie(int typ);
    bool KategorieTypu(int cislo, int typ);

    // Stores every field in one statement; returns the web id. With a key, a second upload of the
    // account with the same key within a day returns the first one's id and stores nothing.
    qint64 UlozZazitek(qint64 ucet, const TNahrani& nahrani, const QString& klicOpakovani = {});
    std::optional<TZazitekWebu> Zazitek(qint64 id);
    QList<TZazitekWebu> NejnovejsiVerejne(int pocet);
    QList<qint64> VsechnaId();

    void UlozZpravu(const TZprava& zprava, const QString& adresa);
    qint64 PocetZprav();

private:
    QSqlDatabase Spojeni();
    void ZahodSpojeni();
    bool SpojeniZije();
    // Runs the work on this thread's connection; when it fails because the connection broke
    // (PostgreSQL restarted), opens a new one and runs it once more, unless *zakazano says a retry
    // could store something twice.
    template <class F> auto Opakuj(F prace, const bool* zakazano = nullptr);
    void ZapocitejPokus(QSqlDatabase& db, const QString& klic, qint64 ted);
    void ZamkniPoNeuspechu(QSqlDatabase& db, const QString& klic, int prah, qint64 ted);
    // A slow hash of the login and of the address may start: waits while this process checks the
    // same login, or kPrahAdresy logins of the address, at this moment.
    class TKontrolaHesla;
    std::optional<std::pair<qint64, QString>> NajdiUcet(const QString& klic);
    bool JizOvereno(const QString& klic, const QString& ulozeny, const QByteArray& hesloMd5);
    void ZapamatujOvereni(const QString& klic, const QString& ulozeny, const QByteArray& hesloMd5);
    void Migruj();
    void ZacniZapis(QSqlDatabase& db);
    std::unique_lock<std::mutex> ZamekZapisu();

    TPripojeni m_pripojeni;
    QString m_predponaSpojeni;
    // SQLite has one writer at a time; waiting here is fair and quick, where SQLite's own busy wait
    // sleeps and retries and lets some writers starve for seconds.
    std::mutex m_zapisSqlite;
    // Accounts whose password was already checked by the slow hash: login key -> digest of
    // (process secret, stored hash, sent MD5). Saves the slow hash on every further upload.
    QMutex m_zamekOverenych;
    QHash<QString, QByteArray> m_overene;
    QByteArray m_tajemstviProcesu;
    QString m_atrapa; // a hash of nothing, checked for unknown logins
    std::atomic<qint64> m_vypoctyHesla{0};
    std::mutex m_zamekKontrol;
    std::condition_variable m_konecKontroly;
    QHash<QString, int> m_kontrolovaneLoginy;
    QHash<QString, int> m_kontrolyAdres;
    std::atomic<int> m_citacUklidu{0};
};

} // namespace vesnorweb
