#pragma once

#include "StromDnu.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

struct TRelace;

// What the reading view is to show: the day `kmen`, all its experiences or only `nazev`.
struct TVykresleniCteni
{
    QString kmen;
    QString nazev;

    friend bool operator==(const TVykresleniCteni&, const TVykresleniCteni&) = default;
};

// The answer of "Předchozí" and "Následující": nothing, render the same day again with the
// newly chosen item, or select another node of the tree (which then renders it).
struct TKrokCteni
{
    enum TDruh { Nic, Obnov, VyberUzel } druh = Nic;
    TUzelDnu uzel;
};

// The state of the reading tab, without the window: the day shown, the items of the
// experience box and the stepping between experiences and days.
class TStavCteni
{
public:
    TStavCteni();

    // CteniSeznamChange: a node was selected (none: the selection was lost). Returns what to
    // render, nothing unless the node is a day.
    std::optional<TVykresleniCteni> VyberUzel(const std::optional<TUzelDnu>& uzel, const TRelace& relace);
    // CmBoxCteniSenChange.
    void ZvolPolozku(int index);
    // One experience at a time from the next chosen day on, whatever the box lists now.
    void PoJednom();
    // ObnovCteni: what the view shows now; nothing while no day is chosen.
    std::optional<TVykresleniCteni> ObnovCteni() const;

    TKrokCteni Dalsi(const TStromDnu& strom, const std::optional<TUzelDnu>& vybrany);
    TKrokCteni Predchozi(const TStromDnu& strom, const std::optional<TUzelDnu>& vybrany);

    // The day that "Upravit" opens; none means "Není co upravovat!".
    std::optional<QDate> DenKUprave(const std::optional<TUzelDnu>& vybrany) const;

    // A diary switch: the view is emptied, so nothing is left to render again.
    void ZmenaDeniku();

    const QString& CteniDen() const { return m_cteniDen; }
    const QString& CteniDenText() const { return m_cteniDenText; }
    bool CteniZpet() const { return m_cteniZpet; }
    const QStringList& Polozky() const { return m_polozky; }
    int Index() const { return m_index; }

private:
    QString m_cteniDen;
    QString m_cteniDenText;
    bool m_cteniZpet = false;
    QStringList m_polozky;
    int m_index = 0;
    bool m_poJednom = false; // one experience at a time, also while a day without any is shown
};

extern const QString kTextNeniCoUpravovat; // "Není co upravovat!"

// Hiding and showing the day list beside the view (BtnCteniSipkaClick): whether the list is
// visible afterwards and the arrow button's caption, three arrows on three lines.
struct TRozlozeniCteni
{
    bool seznamViditelny = true;
    QString popisekSipky;
};
TRozlozeniCteni PrepniSeznamDnu(bool seznamViditelny);
