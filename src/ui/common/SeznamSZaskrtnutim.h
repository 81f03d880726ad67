#pragma once

#include <QComboBox>
#include <QList>
#include <QStringList>

class QStandardItemModel;

// A drop-down list with a check box per item. The closed box shows the ticked items (as its
// read-only text, so screen readers read them as its value); in the open list a click or the
// space bar ticks or unticks the current item and the list stays open (Enter or Escape closes
// it). The box opens with a click, Alt+Down, F4 or the space bar. Give it a label whose buddy it
// is and an accessible name.
class TSeznamSZaskrtnutim : public QComboBox
{
    Q_OBJECT

public:
    explicit TSeznamSZaskrtnutim(QWidget* rodic = nullptr);

    // Replaces the items; none is ticked.
    void NastavPolozky(const QStringList& polozky);
    QStringList Polozky() const;

    bool JeZaskrtnuta(int index) const;
    QList<bool> Zaskrtnuti() const;
    QStringList ZaskrtnutePolozky() const;
    void Zaskrtni(int index, bool zaskrtnout);
    void NastavZaskrtnuti(const QList<bool>& zaskrtnuti);
    void ZaskrtniVse(bool zaskrtnout = true);

    // What the closed box shows: the ticked items, separated by commas.
    QString Souhrn() const;

    void hidePopup() override;

Q_SIGNALS:
    // A tick changed, by the user or from code.
    void ZaskrtnutiZmeneno();

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    void Prepni(int index);
    void Aktualizuj();

    QStandardItemModel* m_model;
    bool m_hromadne = false; // a change of several ticks reports once
};
