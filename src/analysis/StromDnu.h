#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

struct TDatumDne;

// A node of the tree of written days: a year (month and day 0), a month (day 0) or a day.
struct TUzelDnu
{
    int rok = 0;
    int mesic = 0;
    int den = 0;

    int Uroven() const { return den != 0 ? 2 : (mesic != 0 ? 1 : 0); }
    bool JeDen() const { return den != 0; }
    QDate Datum() const { return QDate(rok, mesic, den); }
    // "2008", "květen" or "05."
    QString Text() const;

    friend bool operator==(const TUzelDnu&, const TUzelDnu&) = default;
};

// 1 … 12 for the Czech month names in lower case (exact comparison), 0 for any other text.
int CisloMesice(const QString& nazev);
QString NazevMesice(int mesic);

// The date of a day text such as "05.květen 2008"; invalid when the text is no such text.
QDate DatumZTextuDne(const QString& text);
// The day text of a day node: day text, month name, one space, year ("05.květen 2008").
QString TextDne(const TUzelDnu& den);

// The tree of written days of the active diary: years, their months in calendar order and
// their days. Year and month nodes never stand empty.
class TStromDnu
{
public:
    // The nodes that were created, the highest first; none when the day was there already.
    std::vector<TUzelDnu> PridejDenDoSeznamu(const TDatumDne& datum);
    // The highest node that was removed (the day, its month or its year); none when the day
    // was not in the tree.
    std::optional<TUzelDnu> OdeberDenZeSeznamu(const TDatumDne& datum);
    void SeradSeznamDnu();
    void Vycisti() { m_roky.clear(); }

    // All nodes in depth-first order: a year, its first month, its days, the next month …
    std::vector<TUzelDnu> Uzly() const;
    bool Obsahuje(const TUzelDnu& uzel) const;
    bool JePrazdny() const { return m_roky.empty(); }

    // The node that "Následující" and "Předchozí" move to from `vybrany` (none: nothing is
    // selected), always a day node; none when the tree has fewer than three nodes.
    std::optional<TUzelDnu> Dalsi(const std::optional<TUzelDnu>& vybrany) const;
    std::optional<TUzelDnu> Predchozi(const std::optional<TUzelDnu>& vybrany) const;

private:
    struct TMesic
    {
        int mesic = 0;
        std::vector<int> dny;
    };
    struct TRok
    {
        int rok = 0;
        std::vector<TMesic> mesice;
    };

    std::vector<TRok> m_roky;
};
