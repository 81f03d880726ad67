#pragma once

#include "Hledani.h"
#include "writing/PorovnaniTextu.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class TCtenarDeniku;

// The search of the search tab with the two further choices. Left alone (both false) it finds
// exactly what Hledej finds.
struct TZadaniRychlehoHledani
{
    TZadaniHledani zaklad;
    bool bezDiakritiky = false; // "Bez ohledu na diakritiku"
    bool vsechnaSlova = false;  // "Všechna slova": each word somewhere in the experience

    TPravidloPorovnani Pravidlo() const { return {zaklad.rozlisovatVelikost, !bezDiakritiky}; }
    // The words looked for: the trimmed text as one word, or its words (quoted phrases whole).
    QStringList Slova() const;
};

struct TVysledekRychlehoHledani
{
    TVysledekHledani zaklad;
    std::vector<QString> ukazky; // per row: a short piece of text around the first hit
    QStringList slova;           // what to highlight when a result is opened
};

// The deciphered names and values of every experience of one diary, kept in memory for the
// searches of one login so that each search after the first reads no file. It is never
// written anywhere; its texts are overwritten when the last owner lets it go. Read-only once
// made (the folded forms are made on first use, once, under a lock), so searches may run on
// other threads while the window makes a newer copy.
class TRejstrikHledani
{
public:
    static std::shared_ptr<const TRejstrikHledani> Nacti(const TCtenarDeniku& ctenar);
    // A copy in which the days `kmeny` are read again from `ctenar` (or left out when they are
    // no longer written). The texts of the other days are shared.
    std::shared_ptr<const TRejstrikHledani> SeZmenenymiDny(const TCtenarDeniku& ctenar,
                                                           const QSet<QString>& kmeny) const;
    ~TRejstrikHledani();
    TRejstrikHledani(const TRejstrikHledani&) = delete;
    TRejstrikHledani& operator=(const TRejstrikHledani&) = delete;

    int PocetZazitku() const { return int(m_zazitky.size()); }

    // Nothing when `zrusit` was set before the search ended.
    std::optional<TVysledekRychlehoHledani> Hledej(const TZadaniRychlehoHledani& zadani,
                                                   const std::atomic<bool>* zrusit = nullptr) const;

private:
    struct TZazitek
    {
        QString kmen;
        QDate datum;
        QString zobrazeni;
        int lucidita = -1;
        std::array<QString, kPocetMistHledani> mista; // the name, then the stored values
    };
    // Every experience's text of one place, folded and joined by a separator no word holds.
    struct TSlozeneMisto
    {
        QString text;
        std::vector<qsizetype> zacatky; // of each experience, and the end
        std::vector<bool> jedenKJedne;  // positions agree with the stored text
    };
    struct TSlozeni
    {
        std::once_flag hotovo;
        std::array<TSlozeneMisto, kPocetMistHledani> mista;
    };

    TRejstrikHledani();
    static void PridejDen(std::vector<TZazitek>& zazitky, const class TDenDeniku& den);
    const TSlozeneMisto& Slozene(int druh, int misto) const;
    static QString Ukazka(const TZazitek& zazitek, int misto, const TPravidloPorovnani& pravidlo,
                          qsizetype vSlozenem, bool jedenKJedne);

    std::vector<TZazitek> m_zazitky;
    mutable std::array<TSlozeni, 4> m_slozeni;
};
