#pragma once

#include <QChar>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

// The dream dictionary beside the program: one letter file per initial letter
// ("snar/snarA.txt" … "snar/snarZ.txt") and a version file ("snar/verze"), all Windows-1250.

// One dictionary entry with all its meanings; the three lists run in parallel.
struct RSnar
{
    QString Nazev; // cut to 30 characters
    QStringList Upresneni;
    QStringList Vyznam;
    QStringList Zdroj;
    int Pocet = 0;

    void PridejVyznam(const QString& upresneni, const QString& vyznam, const QString& zdroj);

    friend bool operator==(const RSnar&, const RSnar&) = default;
};

constexpr int kDelkaNazvuSnare = 30;
constexpr int kDelkaPoleSnare = 50; // qualifier and source

// One line of a letter file, split into its fields and cut to the stored widths.
struct TRadekSnare
{
    QString celyNazev; // as read; the name list shows it
    QString nazev;     // first 30 characters
    QString upresneni; // first 50 characters
    QString vyznam;    // whole, every ",," turned into ";"
    QString zdroj;     // first 50 characters

    RSnar Heslo() const;
};

// Fields end with ";"; a field whose ";" is missing is empty, and so is every field after it.
TRadekSnare RozdelRadekSnare(QStringView radek);
// Lines end with CR LF, a lone CR or a lone LF; a break at the very end starts no line.
std::vector<QStringView> RadkySnare(QStringView text);

// The entry list in the order of the name list: entry k goes with the full name k.
class TSnarSeznam
{
public:
    qsizetype Pocet() const { return m_hesla.size(); }
    bool JePrazdny() const { return m_hesla.empty(); }
    const RSnar& Heslo(qsizetype k) const { return m_hesla.at(std::size_t(k)); }
    const QStringList& Nazvy() const { return m_nazvy; } // full names, as read
    const std::vector<RSnar>& Hesla() const { return m_hesla; }

    void Vycisti();
    void Pridej(const QString& celyNazev, RSnar heslo);
    void PridejRadek(const TRadekSnare& radek) { Pridej(radek.celyNazev, radek.Heslo()); }
    void PridejVyznamPoslednimu(const TRadekSnare& radek); // a further meaning of the last entry

    // Neighbouring entries with equal full names become one entry holding all their meanings.
    void SloucitVysledky();

    friend bool operator==(const TSnarSeznam&, const TSnarSeznam&) = default;

private:
    std::vector<RSnar> m_hesla;
    QStringList m_nazvy;
};

// The count label after a fill: "Nalezeno N zážitků."
QString TextPoctuSnare(qsizetype pocet);

// Upper case as the pattern search compares names: every letter of Windows-1250 whose capital
// Windows-1250 also holds ("č" becomes "Č"); other characters stay.
QString VelkaPismena1250(QStringView text);
// Upper case as the search window compares: only "a" to "z" change.
QString VelkaAscii(QStringView text);

// The dictionary folder of one program folder, found under any letter case of its name and of
// the file names, as files replaced by hand or by an installer may be spelled either way.
// Letter files are read at most once per object, so one search reads each file once.
class TSnar
{
public:
    explicit TSnar(const QString& slozkaProgramu);

    QString Slozka() const { return m_slozka; } // empty when there is none
    // Path of an existing file of the folder by its name in any letter case; empty when missing.
    QString CestaSouboru(const QString& nazev) const;
    QString CestaPismena(QChar pismeno) const; // `pismeno` "A" to "Z"

    // The lines of a letter file, or nullptr when it is missing. Throws VesnorChyba when an
    // existing file cannot be read.
    const std::vector<TRadekSnare>* Radky(QChar pismeno) const;
    // The names of `Radky` upper-cased as the pattern search compares them.
    const QStringList& VelkeNazvy(QChar pismeno) const;

private:
    struct TPismeno
    {
        bool nacteno = false;
        bool existuje = false;
        std::vector<TRadekSnare> radky;
        std::optional<QStringList> velkeNazvy;
    };
    TPismeno& Pismeno(QChar pismeno) const;

    QString m_slozka;
    QSet<QString> m_jmena;             // names on disk
    QHash<QString, QString> m_soubory; // lower-case name -> first such name on disk
    mutable std::vector<TPismeno> m_pismena;
};

// Browsing one letter: every line of the file, nothing lost however long it is. nullopt when
// the file is missing (the page then keeps what it shows).
std::optional<TSnarSeznam> NactiPismeno(const QString& slozkaProgramu, QChar pismeno);

// The 26 letters "A" to "Z" in their order.
QString PismenaSnare();

struct TVerzeSnare
{
    int SnarVerzeCislo = 0;
    QString SnarVerzeNazev;
    QString SnarVerzeDatum;

    friend bool operator==(const TVerzeSnare&, const TVerzeSnare&) = default;
};

// The version file; whatever cannot be read keeps its default, silently.
TVerzeSnare NactiVerziSnare(const QString& slozkaProgramu);
