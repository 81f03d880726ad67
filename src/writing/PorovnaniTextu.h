#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <utility>
#include <vector>

// How two texts are compared when one is looked for in the other: with or without regard to
// case, and with or without regard to diacritics (letters after Unicode decomposition with the
// combining marks removed, so "zluty kun" finds "Žlutý kůň"). Both texts are folded by the same
// rule and then compared exactly. Search uses it, and the editor's names (without regard to case
// it gives the answers of comparing upper-cased texts); so can any list that filters by typed text.
struct TPravidloPorovnani
{
    bool rozlisovatVelikost = false;
    bool rozlisovatDiakritiku = true;

    // The folded form of `text`.
    QString Sloz(QStringView text) const;
    // The folded form and, for each of its code units, the position in `text` it came from.
    // Returns true when every code unit folded into exactly one, so positions agree without the
    // map (`puvod` is then left empty).
    bool Sloz(QStringView text, QString& slozeny, std::vector<qsizetype>* puvod) const;
    // Whether the two texts are equal under this rule.
    bool Stejne(QStringView a, QStringView b) const;
    // Whether `text` contains `hledany` under this rule.
    bool Obsahuje(QStringView text, QStringView hledany) const;
    // Every occurrence of each of `slova` in `text`, as (start, length) in `text`, in text order;
    // overlapping occurrences are merged.
    std::vector<std::pair<qsizetype, qsizetype>> Vyskyty(QStringView text, const QStringList& slova) const;

    // 0 to 3: which folding table the rule uses (0 is the text as it stands).
    int Druh() const { return (rozlisovatVelikost ? 0 : 1) + (rozlisovatDiakritiku ? 0 : 2); }

    friend bool operator==(const TPravidloPorovnani&, const TPravidloPorovnani&) = default;
};

// The words of a search text: split at white space; a phrase in double quotes is one word (an
// unclosed quote runs to the end). Empty words are left out.
QStringList SlovaHledani(const QString& text);
