#pragma once

#include "ui/common/ZalozkaOkna.h"
#include "writing/PorovnaniTextu.h"

#include <QFutureWatcher>
#include <QSet>

#include <atomic>
#include <memory>
#include <vector>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTimer;
class TSeznamSZaskrtnutim;
class TRejstrikHledani;
struct TRadekHledani;
struct TVysledekHledani;
struct TVysledekRychlehoHledani;
struct TZadaniRychlehoHledani;

// The search tab of the dream diary: finds experiences whose name or stored values contain a
// text and opens a result for editing or for reading. The search itself is Hledej (analysis);
// the tab fills the grid from its rows.
class TZalozkaHledani : public TZalozkaOkna
{
    Q_OBJECT

public:
    explicit TZalozkaHledani(TProstrediZalozky& prostredi, QWidget* rodic = nullptr);
    ~TZalozkaHledani() override;

    void BtnHledaniClick();
    void BtnHledaniUpravitClick();
    void BtnHledaniPrecistClick();
    void ChkHledaniObdobiClick();
    // With "Bez ohledu na diakritiku" or "Všechna slova" ticked: the search of the typed text,
    // on another thread; a search still running is dropped.
    void HledejPriPsani();

protected:
    void keyPressEvent(QKeyEvent* udalost) override;
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    void NaDenikPrepnut();
    void VyprazdniVysledky();
    // The next `kolik` rows of the result being shown.
    void PridejRadky(int kolik);
    void PrizpusobSloupce();
    void ZobrazVysledek(TVysledekHledani& vysledek);
    // The date and name of the grid's current row; false (after the message) when there is none.
    bool VybranyRadek(QDate& den, QString& nazev);
    // Either of the two further choices is ticked: the search runs over the texts kept in memory.
    bool RychleHledani() const;
    TZadaniRychlehoHledani Zadani() const;
    // The texts of the active diary, read at the first such search of the login and brought up
    // to date with the days written since.
    std::shared_ptr<const TRejstrikHledani> Rejstrik();
    void ZapomenRejstrik();
    void ZrusBeziciHledani();
    void ZobrazRychlyVysledek(TVysledekRychlehoHledani vysledek);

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
    QCheckBox* m_diakritika = nullptr;
    QCheckBox* m_slova = nullptr;
    // The rows of the result on view not yet in the grid, filled in from the event loop.
    std::shared_ptr<const std::vector<TRadekHledani>> m_doplnit;
    std::shared_ptr<const std::vector<QString>> m_ukazkyDoplnit;
    QTimer* m_doplneni = nullptr;

    std::shared_ptr<const TRejstrikHledani> m_rejstrik;
    QSet<QString> m_zmeneneDny;
    std::shared_ptr<std::atomic<bool>> m_zrusit;
    QFutureWatcher<TVysledekRychlehoHledani>* m_hlidac = nullptr;
    // What the last search shown looked for, highlighted when a result opens for reading.
    QStringList m_zvyraznit;
    TPravidloPorovnani m_pravidloZvyrazneni;
};
