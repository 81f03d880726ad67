#pragma once

#include "analysis/Cteni.h"
#include "analysis/StromDnu.h"
#include "ui/common/ZalozkaOkna.h"

#include <QDate>
#include <QList>

#include <optional>

class QComboBox;
class QPushButton;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TSezeni;

// The reading tab: the tree of written days of the active diary and, for the selected day, its
// experiences as formatted text, all at once or one at a time. The tree follows the session's
// changes; the stepping and the day rendering are plain classes of analysis/.
class TZalozkaCteni : public TZalozkaOkna
{
    Q_OBJECT

public:
    explicit TZalozkaCteni(TProstrediZalozky& prostredi, QWidget* rodic = nullptr);

    const TStavCteni& Stav() const { return m_stav; }
    const TStromDnu& Strom() const { return m_strom; }

    // Selects the day's node, which renders it; nothing when the day is not written.
    void VyberDen(const QDate& den);
    // Opens the day one experience at a time at the experience of that name (at its first when
    // the day has none of that name); used by the search's "open for reading".
    void OtevriZazitek(const QDate& den, const QString& nazev);
    // Marks the ranges that `zvyrazni` finds in the text on view, until the next rendering.
    void Zvyrazni(const TNavigace::TZvyrazneni& zvyrazni);
    // Renders the chosen day again in the present mode of the experience box.
    void ObnovCteni();

    void BtnCteniDalsiClick();
    void BtnCteniPredchoziClick();
    void BtnZaznamUpravitClick();
    void BtnCteniSipkaClick();

private:
    void Vytvor();
    void NactiStrom();
    void VlozRoky(QList<QTreeWidgetItem*> roky);
    void DokonciPlneni();
    void NaDenZapsan(const QDate& den);
    void NaDenSmazan(const QDate& den);
    QTreeWidgetItem* Polozka(const TUzelDnu& uzel) const;
    QTreeWidgetItem* PridejPolozku(const TUzelDnu& uzel);
    std::optional<TUzelDnu> Vybrany() const;

    void CteniSeznamChange();
    void CmBoxCteniSenChange(int index);
    void Vykresli(const std::optional<TVykresleniCteni>& co);
    void ZobrazPolozky();
    void ProvedKrok(const TKrokCteni& krok);

    TSezeni& m_sezeni;
    TNavigace& m_navigace;
    TStromDnu m_strom;
    TStavCteni m_stav;
    quint64 m_plneni = 0;      // which fill of the tree is the present one
    bool m_cekaPlneni = false; // its items are still being made on a worker

    QTextEdit* m_richCteni = nullptr;
    QTreeWidget* m_seznam = nullptr;
    QComboBox* m_cmBoxSen = nullptr;
    QPushButton* m_btnPredchozi = nullptr;
    QPushButton* m_btnDalsi = nullptr;
    QPushButton* m_btnUpravit = nullptr;
    QPushButton* m_btnSipka = nullptr;
};
