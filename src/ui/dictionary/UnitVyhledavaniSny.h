#pragma once

#include "dictionary/HledaniSnare.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TSeznamSZaskrtnutim;
class TZalozkaSnar;

// The dictionary search window: a text searched in the chosen fields of every letter file. It
// stays open for further searches; each fills the dictionary tab's list.
class TFrmVyhledavaniSny : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmVyhledavaniSny(TZalozkaSnar& snar, QWidget* rodic = nullptr);

    void BtnHledaniClick();
    TOblastiSnare Oblasti() const;

protected:
    void showEvent(QShowEvent* udalost) override;

private:
    TZalozkaSnar& m_snar;
    QLineEdit* m_edit1 = nullptr;
    TSeznamSZaskrtnutim* m_oblast = nullptr;
    QCheckBox* m_presny = nullptr;
    QCheckBox* m_rozlisovat = nullptr;
    QPushButton* m_btnHledani = nullptr;
};
