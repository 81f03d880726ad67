#pragma once

#include <QHash>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// One Hunspell dictionary: its affix file and its word file.
struct TSlovnikPravopisu
{
    QString aff;
    QString dic;
};

// A word of a text: where it starts and how long it is.
struct TUsekSlova
{
    qsizetype zacatek = 0;
    qsizetype delka = 0;
    friend bool operator==(const TUsekSlova&, const TUsekSlova&) = default;
};

// The words worth checking: runs of letters (an apostrophe between letters stays inside, for
// English). Runs with a digit and words written in capitals only (abbreviations) are left out.
QList<TUsekSlova> SlovaKeKontrole(QStringView text);

// Spell check of the writing tab with Hunspell: the dictionaries of the user's language, the
// personal word list of the profile and the words ignored for this run. The dictionaries are
// read in the background from the first check on, so a window that is never typed in pays
// nothing and typing never waits for them; until they are read every word counts as known,
// and Zmeneno tells when they are there. Whether checking
// is on is kept in a file of its own in the profile folder, so the settings file stays exactly
// as it always was.
class TKontrolaPravopisu : public QObject
{
    Q_OBJECT

public:
    // Where Debian and other distributions keep Hunspell dictionaries.
    static QStringList VychoziSlozky();
    // Czech always; English too when the user's language is English.
    static QStringList Jazyky(const QLocale& jazyk);
    // The dictionaries of `jazyky` found in `slozky`, in the order of `jazyky`.
    static std::vector<TSlovnikPravopisu> NajdiSlovniky(const QStringList& slozky, const QStringList& jazyky);
    // Tests only: the folders that Vychozi() searches instead of VychoziSlozky().
    static void NastavSlozkyProTesty(std::optional<QStringList> slozky);
    // The checker of a profile with the dictionaries of the user's language.
    static std::unique_ptr<TKontrolaPravopisu> Vychozi(const QString& slozkaProfilu);

    TKontrolaPravopisu(QString slozkaProfilu, std::vector<TSlovnikPravopisu> slovniky);
    ~TKontrolaPravopisu() override;

    // A dictionary exists; without one checking is off whatever the setting says.
    bool Dostupna() const { return !m_slovniky.empty(); }
    // Why checking cannot be switched on; empty when it can.
    QString Duvod() const;
    bool ZapnutaUzivatelem() const { return m_zapnuta; }
    bool Zapnuta() const { return m_zapnuta && Dostupna(); }
    // Stores the user's choice; throws VesnorChyba when the file cannot be written.
    void Zapni(bool zapnout);

    // Unknown words are those that no dictionary knows; while the dictionaries are read in the
    // background, none is.
    bool JeZname(const QString& slovo) const;
    QStringList Navrhy(const QString& slovo) const;
    // Reads the dictionaries now, waiting for a reading already under way.
    void PockejNaSlovniky() const;
    // Adds the word to the personal list of the profile; throws VesnorChyba (and adds nothing)
    // when the list cannot be written or cannot hold the word.
    void PridejDoSlovniku(const QString& slovo);
    // The word counts as known until the program ends.
    void Ignoruj(const QString& slovo);
    const QStringList& OsobniSlova() const { return m_osobni; }

    static QString CestaSlovniku(const QString& slozkaProfilu);  // the personal word list
    static QString CestaNastaveni(const QString& slozkaProfilu); // the on/off switch

Q_SIGNALS:
    // Known words or the switch changed: what is underlined must be looked at again.
    void Zmeneno();

private:
    struct TNacteny;
    using TNactene = std::vector<std::unique_ptr<TNacteny>>;
    enum class TStav { Nenacteno, Nacita, Nacteno };
    void ZacniNacitat() const;
    void Prevezmi() const;

    QString m_slozkaProfilu;
    std::vector<TSlovnikPravopisu> m_slovniky;
    bool m_zapnuta = true;
    QStringList m_osobni;
    QSet<QString> m_znamaOsobni;
    QSet<QString> m_ignorovana;
    mutable TNactene m_nactene;
    mutable TStav m_stav = TStav::Nenacteno;
    mutable std::thread m_vlakno;
    mutable std::mutex m_zamek;
    mutable std::optional<TNactene> m_hotove; // read by the thread, not yet taken over
    mutable QHash<QString, bool> m_vysledky;
};
