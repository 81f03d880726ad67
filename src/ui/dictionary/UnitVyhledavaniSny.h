#pragma once

#include "dictionary/HledaniSnare.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TSeznamSZaskrtnutim;

// The dictionary search window: a text searched in the chosen fields of every letter file. It
// stays open for further searches; each fills the dictionary tab's list through `hledej`, which
// leaves the searched text trimmed in the request.
class TFrmVyhledavaniSny : public QDialog
{
    Q_OBJECT

public:
    using THledej = std::function<void(TZadaniHledaniSnare& zadani)>;
    explicit TFrmVyhledavaniSny(THledej hledej, QWidget* rodic = nullptr);

    void BtnHledaniClick();
    TOblastiSnare Oblasti() const;

protected:
    void showEvent(QShowEvent* udalost) override;

private:
    THledej m_hledej;
    QLineEdit* m_edit1 = nullptr;
    TSeznamSZaskrtnutim* m_oblast = nullptr;
    QCheckBox* m_presny = nullptr;
    QCheckBox* m_rozlisovat = nullptr;
    QPushButton* m_btnHledani = nullptr;
};
