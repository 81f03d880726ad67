#pragma once

#include "ui/common/ZalozkaOkna.h"

#include <QHash>

#include <utility>
#include <vector>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QSpinBox;
class QTableWidget;
class TSezeni;

// The statistics tab: the figures of the profile's starts, as the session counted them, and the
// figures of the active diary, counted from its day files each time the user brings the tab to
// the front.
class TZalozkaStatistiky : public TZalozkaOkna
{
    Q_OBJECT

public:
    explicit TZalozkaStatistiky(const TSezeni& sezeni, QWidget* rodic = nullptr);

    void Zobrazena() override;
    // SpocitejStatistiku: the diary figures of both boxes.
    void SpocitejStatistiku();
    // "Snová znamení" (dream diary only): the signs of lucid dreams for the chosen period.
    void BtnZnameniClick();

private:
    void ZobrazSpusteni();
    void ZobrazZnameni();
    void NastavPopisky(const std::vector<std::pair<QString, QString>>& popisky);

    const TSezeni& m_sezeni;
    QHash<QString, QLabel*> m_popisky; // by object name
    QGroupBox* m_znameni = nullptr;
    QCheckBox* m_znameniObdobi = nullptr;
    QDateEdit* m_znameniOd = nullptr;
    QDateEdit* m_znameniDo = nullptr;
    QSpinBox* m_znameniMinimum = nullptr;
    QLabel* m_znameniPopisek = nullptr;
    QTableWidget* m_znameniMrizka = nullptr;
};
