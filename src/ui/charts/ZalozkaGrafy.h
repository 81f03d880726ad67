#pragma once

#include "ui/common/ZalozkaOkna.h"

#include <vector>

class QCheckBox;
class QChartView;
class QComboBox;
class QHorizontalStackedBarSeries;
class QPieSeries;
class QTabWidget;
class TSeznamSZaskrtnutim;
#include "analysis/Grafy.h"

// The charts tab of the dream diary: a pie chart of the items ("Statistika položek") and a bar
// chart of the experiences per period ("Statistika zážitků"). The values come from GrafPolozek
// and GrafZazitku (analysis); the charts are drawn by Qt Charts and computed only when the user
// changes a choice on their page.
class TZalozkaGrafy : public TZalozkaOkna
{
    Q_OBJECT

public:
    explicit TZalozkaGrafy(TProstrediZalozky& prostredi, QWidget* rodic = nullptr);

    void CmboxGrafChange();
    void cmboxgrafcoChange();
    void CmBoxStatObdobiChange();
    void CmBoxStatLuciditaChange();

    QChartView* GrafPolozek() const { return m_kolacPanel; }
    QChartView* GrafZazitku() const { return m_sloupcePanel; }

protected:
    // A dark palette gets the charts' dark theme, so no white panel stands in a dark window.
    void changeEvent(QEvent* udalost) override;

private:
    void PouzijBarvyOkna();
    void PrizpusobPopiskySloupcu();
    void NaDenikPrepnut();
    void ZobrazKolac(const std::vector<THodnotaGrafu>& hodnoty);
    void ZobrazSloupce(const std::vector<THodnotaGrafu>& hodnoty);
    std::vector<THodnotaGrafu> m_hodnotyKolace;
    std::vector<THodnotaGrafu> m_hodnotySloupcu;

    TProstrediZalozky& m_prostredi;
    QTabWidget* m_stranky = nullptr;
    QComboBox* m_rezim = nullptr;
    QComboBox* m_druh = nullptr;
    QCheckBox* m_ostatni = nullptr;
    QChartView* m_kolacPanel = nullptr;
    QPieSeries* m_kolac = nullptr;
    TSeznamSZaskrtnutim* m_lucidita = nullptr;
    QComboBox* m_obdobi = nullptr;
    QChartView* m_sloupcePanel = nullptr;
};
