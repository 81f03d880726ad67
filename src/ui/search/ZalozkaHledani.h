#pragma once

#include "ui/common/ZalozkaOkna.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TSeznamSZaskrtnutim;
struct TVysledekHledani;

// The search tab of the dream diary: finds experiences whose name or stored values contain a
// text and opens a result for editing or for reading. The search itself is Hledej (analysis);
// the tab fills the grid from its rows.
class TZalozkaHledani : public TZalozkaOkna
{
    Q_OBJECT

public:
    explicit TZalozkaHledani(TProstrediZalozky& prostredi, QWidget* rodic = nullptr);

    void BtnHledaniClick();
    void BtnHledaniUpravitClick();
    void BtnHledaniPrecistClick();
    void ChkHledaniObdobiClick();

protected:
    void keyPressEvent(QKeyEvent* udalost) override;
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    void DenikPrepnut();
    void VyprazdniVysledky();
    void PrizpusobSloupce();
    void ZobrazVysledek(const TVysledekHledani& vysledek);
    // The date and name of the grid's current row; false (after the message) when there is none.
    bool VybranyRadek(QDate& den, QString& nazev);

    TProstrediZalozky& m_prostredi;
    TSeznamSZaskrtnutim* m_kde = nullptr;
    TSeznamSZaskrtnutim* m_lucidita = nullptr;
    QLineEdit* m_text = nullptr;
    QCheckBox* m_pismena = nullptr;
    QCheckBox* m_obdobi = nullptr;
    QDateEdit* m_od = nullptr;
    QDateEdit* m_do = nullptr;
    QPushButton* m_hledat = nullptr;
    QGroupBox* m_vysledky = nullptr;
    QTableWidget* m_mrizka = nullptr;
};
