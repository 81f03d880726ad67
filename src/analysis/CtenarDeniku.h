#pragma once

#include "storage/SouboryDnu.h"
#include "storage/SurovyDen.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

struct TRelace;

// Keys of an experience section, as indices for the reader's cache.
enum class TKlicZazitku : int {
    Lucidita,
    Zanry,
    Osoby,
    Oblasti,
    Klicove,
    Obrazky,
    Obsah,
    Poznamky,
    WebId,
};
inline constexpr int kPocetKlicuZazitku = 9;
const QString& NazevKlice(TKlicZazitku klic); // "LUCIDITA", "ZANRY", …

class TDenDeniku;
class TPoleDne;

// What a visit of the whole diary reads from nearly every experience: deciphered ahead for many
// days at once, which is several times faster than value by value. Anything else is still
// deciphered when it is asked for.
struct TPredem
{
    bool nazvy = false;
    std::vector<TKlicZazitku> klice;
};

// One experience of the day being read. Nothing is deciphered until it is asked for (or ahead,
// as TPredem says), and nothing is deciphered twice.
class TZazitekDeniku
{
public:
    QString Nazev() const;
    // -1 without a category; older files keep "no category" as a plain -1 even under a password.
    // A value that is no decimal number gives kBezKodu, which no lucidity list holds.
    static constexpr int kBezKodu = std::numeric_limits<int>::min();
    int Lucidita() const;
    // The deciphered stored value, exactly as stored (a delimited list); empty when missing.
    const QString& Hodnota(TKlicZazitku klic) const;
    // Items of the delimited list of `klic`; 0 when the key is missing.
    int PocetPolozek(TKlicZazitku klic) const;
    QStringList Polozky(TKlicZazitku klic) const;

private:
    friend class TDenDeniku;
    TZazitekDeniku(const TDenDeniku& den, qsizetype poradi) : m_den(&den), m_poradi(poradi) {}

    const TDenDeniku* m_den;
    qsizetype m_poradi; // among the day's experiences
    mutable std::optional<QString> m_nazev;
    mutable std::optional<int> m_lucidita;
    mutable std::array<std::optional<QString>, kPocetKlicuZazitku> m_hodnoty;
};

// One day file read whole; its experiences are the sections other than the header, in file order.
class TDenDeniku
{
public:
    const TSouborDne& Soubor() const { return *m_soubor; }
    const QString& Kmen() const { return m_soubor->kmen; }
    const QDate& Datum() const { return m_soubor->datum; }
    QString Zobrazeni() const; // DD.MM.YYYY
    int Pocet() const;         // POCET of the header, 0 when missing or no number
    int PocetZazitku() const { return int(m_zazitky.size()); }
    const TZazitekDeniku& Zazitek(int i) const { return m_zazitky[size_t(i)]; }
    const std::vector<TZazitekDeniku>& Zazitky() const { return m_zazitky; }

private:
    friend class TCtenarDeniku;
    friend class TZazitekDeniku;
    explicit TDenDeniku(const QString& heslo) : m_heslo(heslo) {}
    TDenDeniku(const TDenDeniku&) = delete;
    TDenDeniku& operator=(const TDenDeniku&) = delete;

    // Reads the day anew; the object is reused from day to day.
    void Nacti(const TSouborDne& soubor, const TSlozkaDnu& slozka);
    // Adds the stored values that `predem` names, with where their plain values go.
    void KDesifrovani(const TPredem& predem, TDesifrovaniDnu& desifrovani) const;

    const TSouborDne* m_soubor = nullptr;
    const QString& m_heslo;
    TSurovyDen m_surovy;
    std::vector<TZazitekDeniku> m_zazitky;
};

// The one reader of a whole diary: visits the day files of the active diary of a login context
// in name order, each once. Which files are days (empty ones are not) is the storage's rule.
class TCtenarDeniku
{
public:
    explicit TCtenarDeniku(const TRelace& relace);

    const QString& Slozka() const { return m_slozka; }
    // The days, ascending.
    const std::vector<TSouborDne>& Soubory() const;
    // As KrajniNazvyDnu, from the same listing as the days.
    const std::optional<std::pair<QString, QString>>& KrajniNazvy() const { return m_krajni; }

    // Reads the days for which `vybrat` (when given) says yes and visits them one at a time, in
    // order; the day is valid only during the call. Throws VesnorChyba when a file cannot be read
    // (after visiting the days before it).
    void Projdi(const std::function<void(const TDenDeniku&)>& navsteva,
                const std::function<bool(const TSouborDne&)>& vybrat = {}, const TPredem& predem = {}) const;

    // Told before every block of days how many files of all are behind; when it answers false the
    // visit stops there by throwing TCteniZruseno, so a long count can be cancelled between days.
    void SledujPrubeh(std::function<bool(qint64 hotovo, qint64 celkem)> prubeh)
    {
        m_prubeh = std::move(prubeh);
    }

private:
    friend void ProjdiPole(const TCtenarDeniku&, std::span<const TKlicZazitku>,
                           const std::function<void(const TPoleDne&)>&,
                           const std::function<bool(const TSouborDne&)>&);

    QString m_slozka;
    QString m_heslo;
    // Every file named as a day, empty ones too; the days among them are sorted out on first use.
    std::vector<TSouborDne> m_vsechny;
    mutable std::optional<std::vector<TSouborDne>> m_soubory;
    std::optional<std::pair<QString, QString>> m_krajni;
    std::function<bool(qint64, qint64)> m_prubeh;
};

// A visit stopped because its watcher asked so; nothing it produced is to be used.
struct TCteniZruseno
{
};

// A list of the program's own texts, written in the source as UTF-8.
QStringList TextyUtf8(std::initializer_list<const char*> texty);

// The first and the last file of the folder named as a day, whatever their length (an empty
// file is no day, but the statistics show its date as the oldest or newest); none without any.
std::optional<std::pair<QString, QString>> KrajniNazvyDnu(const QString& slozkaDeniku);
