#pragma once

#include "shell/Systray.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMainWindow;
class QMenu;
class QSystemTrayIcon;
class TFrmHeslo;

// The tray icon of the main window with its menu, minimising into the tray and the password
// prompt on restore. Without a system tray there is no icon and minimising into the tray
// minimises to the task bar; saving, hiding the diary and the prompt work the same.
class TLista : public QObject, private TOknoSystray
{
    Q_OBJECT

public:
    // `zobrazObsah` shows or hides the page control; `heslo` gives the profile password.
    TLista(QMainWindow* okno, std::function<void()> ulozDen, std::function<void(bool)> zobrazObsah,
           std::function<QString()> heslo);
    ~TLista() override;

    // ChkSystrayVzdy, ChkSystrayMinimalizovat, ChkSystrayHeslo.
    void Nastav(bool vzdy, bool minimalizovat, bool hesloPriObnoveni);
    // Restores a minimised or hidden window (with the prompt when it is locked) and brings it to
    // the front; the answer to a second start.
    void Obnov();
    // "Skrýt / Zobrazit".
    void SkrytZobrazit();

    QMenu* Menu() const { return m_menu.get(); }
    bool MaIkonu() const { return m_ikona != nullptr; }
    bool IkonaViditelna() const { return m_logika.IkonaViditelna(); }
    TStavOkna Stav() const { return m_logika.Stav(); }
    bool HesloOtevreno() const { return m_logika.HesloOtevreno(); }

Q_SIGNALS:
    void KonecBezUlozeni();
    void KonecSUlozenim();

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override;

private:
    void Skonci(bool sUlozenim);
    // Runs a step of the tray logic; an exit asked for under the prompt is carried out after it.
    void Proved(const std::function<void()>& krok);

    bool UlozDen() override;
    void ZobrazObsah(bool zobrazit) override;
    void SchovejDoListy() override;
    void Minimalizuj() override;
    void ZobrazOkno() override;
    bool ZadejHeslo() override;
    void ZrusHeslo() override;
    void ZobrazIkonu(bool zobrazit) override;
    bool ProfilMaHeslo() const override;

    QMainWindow* m_okno;
    std::function<void()> m_ulozDen;
    std::function<void(bool)> m_zobrazObsah;
    std::function<QString()> m_heslo;
    std::unique_ptr<QMenu> m_menu; // a menu has no parent widget here: the tray shows it
    QSystemTrayIcon* m_ikona = nullptr;
    QPointer<TFrmHeslo> m_otevreneHeslo;
    int m_hloubka = 0;
    std::optional<bool> m_konec; // true: with saving
    TSystray m_logika;
};
