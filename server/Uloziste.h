#pragma once

#include "Formulare.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QSqlDatabase>
#include <QString>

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
class TUloziste
{
public:
    static constexpr int kVerzeSchematu = 1;

    explicit TUloziste(TPripojeni pripojeni);
    ~TUloziste();
    TUloziste(const TUloziste&) = delete;
    TUloziste& operator=(const TUloziste&) = delete;

    const TPripojeni& Pripojeni() const { return m_pripojeni; }
    int VerzeSchematu();

    // False when the login is taken (letter case does not count).
    bool ZalozUcet(const QString& login, const QByteArray& hesloMd5);
    // The account id when login and password match.
    std::optional<qint64> OverUcet(const QString& login, const QByteArray& hesloMd5);

    QList<TKategorie> Kategorie(int typ);
    bool KategorieTypu(int cislo, int typ);

    // Stores every field in one statement; returns the web id.
    qint64 UlozZazitek(qint64 ucet, const TNahrani& nahrani);
    std::optional<TZazitekWebu> Zazitek(qint64 id);
    QList<TZazitekWebu> NejnovejsiVerejne(int pocet);
    QList<qint64> VsechnaId();

    void UlozZpravu(const TZprava& zprava, const QString& adresa);
    qint64 PocetZprav();

private:
    QSqlDatabase Spojeni();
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
};

} // namespace vesnorweb
