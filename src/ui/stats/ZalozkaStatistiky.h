#pragma once

#include <QWidget>

struct TStatistikaSpusteni;
class QLabel;

// The statistics tab. For now it shows the figures of the profile's starts.
class TZalozkaStatistiky : public QWidget
{
    Q_OBJECT

public:
    explicit TZalozkaStatistiky(QWidget* rodic = nullptr);

    void ZobrazSpusteni(const TStatistikaSpusteni& statistika);

private:
    QLabel* m_ucet = nullptr;
    QLabel* m_prvni = nullptr;
    QLabel* m_posledni = nullptr;
    QLabel* m_od = nullptr;
    QLabel* m_spusteni = nullptr;
};
