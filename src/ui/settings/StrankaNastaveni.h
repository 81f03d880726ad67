#pragma once

#include "shell/Nastaveni.h"
#include "ui/common/ZalozkaOkna.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;
class QSpinBox;

// The settings page. It shows a TNastaveni and gives it back as edited; the main window applies
// what takes effect at once through the signals, which fire only when the user changes a
// control, not on Nacti.
class TStrankaNastaveni : public TZalozkaOkna
{
    Q_OBJECT

public:
    explicit TStrankaNastaveni(TProstrediZalozky& prostredi, QWidget* rodic = nullptr);

    // The password option is enabled only for a profile with a password. A stored opacity
    // takes the nearest track bar position, so Hodnoty().pruhlednost is what the window shows.
    void Nacti(const TNastaveni& nastaveni, bool profilMaHeslo);
    // The page's state; the window bounds are those last loaded.
    TNastaveni Hodnoty() const;
    int VelikostOblibenych() const;
    // The spell check switch; with a reason it stays off and disabled, the reason shown beside.
    void NactiPravopis(bool zapnuto, const QString& duvod);
    bool Pravopis() const;

Q_SIGNALS:
    void VzdyNavrchuZmeneno(bool vzdy);
    void PruhlednostZmenena(int pruhlednost);
    void SystrayZmeneno();
    void PravopisZmenen(bool zapnuto);

private:
    QCheckBox* PridejVolbu(QWidget* skupina, const char* nazev, const QString& popisek);
    void TBPruhlednostChange(int pozice);
    void btnregistrovatClick();
    void Label5Click();

    TProstrediZalozky& m_prostredi;
    QRect m_poziceOkna = TNastaveni::kVychoziPozice;

    QCheckBox* m_chkNovaVerze = nullptr;
    QCheckBox* m_chkObnovStavRad = nullptr;
    QCheckBox* m_chkZalohovat = nullptr;
    QCheckBox* m_chksplash = nullptr;
    QCheckBox* m_chkpozice = nullptr;
    QCheckBox* m_chkvzdynavrchu = nullptr;
    QCheckBox* m_chkposlednizarun = nullptr;
    QCheckBox* m_chkSystrayVzdy = nullptr;
    QCheckBox* m_chkSystrayMinimalizovat = nullptr;
    QCheckBox* m_chkSystrayHeslo = nullptr;
    QSlider* m_tbPruhlednost = nullptr;
    QLabel* m_lbPruhlednost = nullptr;
    QLineEdit* m_srvUzivatel = nullptr;
    QLineEdit* m_srvHeslo = nullptr;
    QSpinBox* m_spinpamatovat = nullptr;
    QCheckBox* m_chkPravopis = nullptr;
    QLabel* m_lblPravopis = nullptr;
};

// Window opacity: blending is on exactly when the value is not 255.
void PouzijPruhlednost(QWidget* okno, int pruhlednost);
// Keeps the window on top of other windows or not, without hiding it.
void PouzijVzdyNavrchu(QWidget* okno, bool vzdy);
