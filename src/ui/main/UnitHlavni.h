#pragma once

#include "storage/Relace.h"

#include <QMainWindow>

#include <array>

class QAction;
class QActionGroup;
class QLabel;
class QStackedWidget;
class QTabWidget;
class QTimer;
class TLista;
class TObsluhaObrazku;
class TStrankaNastaveni;
class TZalozkaPsani;
class TZalozkaStatistiky;
struct TZarunTyp;

// The main window: lives from the login to the end of the run. The pages of PageHlavni are
// widgets of their own; this window creates them in order, hosts the menu and the status
// bar, switches diary types and saves everything when it closes.
class TFrmHlavni : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int kPocetPanelu = 5;

    TFrmHlavni(TRelace relace, TNastaveniInstalace instalace, QWidget* rodic = nullptr);
    ~TFrmHlavni() override;

    void NastavPanel(int panel, const QString& text);
    QString TextPanelu(int panel) const;

    const TRelace& Relace() const { return m_relace; }
    // Set by "Změnit uživatele" and "Smazat uživatele": the program starts again after the loop.
    bool PozadovanRestart() const { return m_restart; }
    // A second start asked this one to come to the front.
    void ZobrazNaPopredi();

    TZalozkaPsani* ZalozkaPsani() const { return m_psani; }

protected:
    void showEvent(QShowEvent* udalost) override;
    void closeEvent(QCloseEvent* udalost) override;

private:
    void VytvorStranky();
    void VytvorStavovyRadek();
    void VytvorMenu();
    QAction* PridejPrikaz(class QMenu* menu, const char* nazev, const QString& popisek,
                          const QKeySequence& zkratka, void (TFrmHlavni::*obsluha)());
    void NactiNastaveni();

    void ZvolZarun(QAction* polozka);
    void OznacAktivniTyp();
    void ZobrazStrankyTypu(const TZarunTyp& typ);
    void PageHlavniChange();
    void UlozNastaveni();
    bool UlozPredZavrenim();
    void UlozPriZavreni();

    // Menu commands.
    void UlozitProJistotuClick();
    void ProvstzlohuClick();
    void ObnovitzezlohyClick();
    void SmazatUzivateleClick();
    void ZmenitUzivateleClick();
    void MinimalizovatClick();
    void KonecBezUlozeniClick();
    void KonecSUlozenimClick();
    void NastaveniClick();
    void OProgramuClick();
    void PrevedZanryClick();
    void OdmazPrazdneClick();
    void Timer1Timer();

    TRelace m_relace;
    TNastaveniInstalace m_instalace;
    quint8 m_cisloZalohy = 0;
    bool m_bezUlozeni = false;
    bool m_restart = false;
    bool m_nastaveniOtevreno = false;
    bool m_prvniZobrazeni = true;
    bool m_zmenaStrankyZKodu = false;

    QStackedWidget* m_stred = nullptr;
    QTabWidget* m_pageHlavni = nullptr;
    QLabel* m_lblZmenaZarunu = nullptr;
    TZalozkaPsani* m_psani = nullptr;
    TZalozkaStatistiky* m_statistiky = nullptr;
    TStrankaNastaveni* m_nastaveni = nullptr;
    TLista* m_lista = nullptr;
    std::unique_ptr<TObsluhaObrazku> m_obrazky;
    QActionGroup* m_typyDeniku = nullptr;
    QAction* m_ulozitProJistotu = nullptr;
    QTimer* m_timer1 = nullptr;
    std::array<QLabel*, kPocetPanelu> m_panely{};
};
