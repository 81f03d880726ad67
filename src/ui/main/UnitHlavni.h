#pragma once

#include "shell/Sezeni.h"
#include "storage/Relace.h"
#include "ui/common/ZalozkaOkna.h"

#include <QMainWindow>

#include <array>
#include <map>

class QAction;
class QActionGroup;
class QLabel;
class QStackedWidget;
class QTabWidget;
class TLista;
class TObsluhaObrazku;
class TOnline;
class TStrankaNastaveni;
class TZalozkaCteni;
class TZalozkaPsani;
class TZalozkaSnar;

// The main window: lives from the login to the end of the run. It owns the session; the pages
// of PageHlavni are made from the table of tabs and follow the session on their own. This window
// hosts the menu and the status bar, switches diary types and saves everything when it closes.
class TFrmHlavni : public QMainWindow, private TNavigace
{
    Q_OBJECT

public:
    static constexpr int kPocetPanelu = 5;

    TFrmHlavni(TRelace relace, TNastaveniInstalace instalace, QWidget* rodic = nullptr);
    ~TFrmHlavni() override;

    void NastavPanel(int panel, const QString& text);
    QString TextPanelu(int panel) const;

    const TRelace& Relace() const { return m_sezeni.Relace(); }
    TSezeni& Sezeni() { return m_sezeni; }
    // Set by "Změnit uživatele" and "Smazat uživatele": the program starts again after the loop.
    bool PozadovanRestart() const { return m_restart; }
    // A second start asked this one to come to the front.
    void ZobrazNaPopredi();

    TZalozkaPsani* ZalozkaPsani() const { return m_psani; }
    // The tab's widget; nullptr for a tab that is not in the table.
    QWidget* Zalozka(TZalozka zalozka) const;

    // What the tabs ask of the main window.
    void UkazZalozku(TZalozka zalozka) override;
    bool ZalozkaViditelna(TZalozka zalozka) const override;
    void OtevriKUprave(const QDate& den, const QString& zazitek = {}) override;
    void OtevriKeCteni(const QDate& den, const QString& zazitek, const TZvyrazneni& zvyrazni = {}) override;
    void HledejVeSnari(const QString& vzor, bool pridat) override;
    void UlozOtevrenyZazitek() override;

protected:
    void showEvent(QShowEvent* udalost) override;
    void closeEvent(QCloseEvent* udalost) override;

private:
    void VytvorStranky();
    void VytvorStavovyRadek();
    void VytvorMenu();
    QAction* PridejPrikaz(TMenu menu, const QString& nazevObjektu, const QString& popisek,
                          const QKeySequence& zkratka, std::function<void()> obsluha) override;
    void NactiNastaveni();

    // Switches to the diary of that name; empty: opens the active one at the start.
    void ZvolZarun(const QString& nazev);
    void NaDenikPrepnut();
    void NaPoctyZmeneny();
    void NaZmenuOznacenou(bool zmeneno);
    void OznacAktivniTyp();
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

    TSezeni m_sezeni;
    TNastaveniInstalace m_instalace;
    TProstrediZalozky m_prostredi;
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
    TZalozkaCteni* m_cteni = nullptr;
    TZalozkaSnar* m_snar = nullptr;
    std::map<TZalozka, QWidget*> m_zalozky;
    std::map<TMenu, class QMenu*> m_menu;
    TStrankaNastaveni* m_nastaveni = nullptr;
    TOnline* m_online = nullptr;
    TLista* m_lista = nullptr;
    std::unique_ptr<TObsluhaObrazku> m_obrazky;
    QActionGroup* m_typyDeniku = nullptr;
    QAction* m_ulozitProJistotu = nullptr;
    std::array<QLabel*, kPocetPanelu> m_panely{};
};
