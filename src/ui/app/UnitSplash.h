#pragma once

#include <QWidget>

// The start-up logo: borderless, centred, see-through around the picture. Zobraz() shows it
// fading in; closing fades it out. Both fades are cut short if the system draws slowly, so the
// start never waits long for them.
class TFrmSplash : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize kVelikost{292, 321};
    static constexpr int kPocatecniPruhlednost = 50;

    explicit TFrmSplash(QWidget* rodic = nullptr);

    void Zobraz();

protected:
    void paintEvent(QPaintEvent* udalost) override;
    void closeEvent(QCloseEvent* udalost) override;

private:
    void Prolni(int od, int po);
};
