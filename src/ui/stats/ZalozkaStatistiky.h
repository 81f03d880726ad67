#pragma once

#include "ui/common/ZalozkaOkna.h"

class QLabel;
class TSezeni;

// The statistics tab. For now it shows the figures of the profile's starts, as the session
// counted them.
class TZalozkaStatistiky : public TZalozkaOkna
{
    Q_OBJECT

public:
    explicit TZalozkaStatistiky(const TSezeni& sezeni, QWidget* rodic = nullptr);

private:
    void ZobrazSpusteni();

    const TSezeni& m_sezeni;
    QLabel* m_ucet = nullptr;
    QLabel* m_prvni = nullptr;
    QLabel* m_posledni = nullptr;
    QLabel* m_od = nullptr;
    QLabel* m_spusteni = nullptr;
};
