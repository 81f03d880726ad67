#pragma once

#include <optional>

// What the tray logic asks of the main window around it.
class TOknoSystray
{
public:
    virtual ~TOknoSystray() = default;

    // False when the open experience could not be saved; the window has told the user why.
    virtual bool UlozDen() = 0;
    virtual void ZobrazObsah(bool zobrazit) = 0; // the page control
    virtual void SchovejDoListy() = 0;           // hide the window, no task bar button
    virtual void Minimalizuj() = 0;              // minimise to the task bar
    virtual void ZobrazOkno() = 0; // show a hidden or minimised window and bring it to the front
    virtual bool ZadejHeslo() = 0; // the modal password prompt; true when it was given right
    virtual void ZrusHeslo() = 0;  // cancel the prompt that is showing
    virtual void ZobrazIkonu(bool zobrazit) = 0; // called whenever the tray icon's visibility changes
    virtual bool ProfilMaHeslo() const = 0;
};

enum class TStavOkna { Normalni, Minimalizovane, VListe };

// Minimising into the tray, restoring with the password lock, the tray menu's "Skrýt / Zobrazit"
// and when the tray icon shows. The window reports its minimise and restore events; everything
// the logic does itself it tells the window through TOknoSystray. Where the system has no tray,
// hiding into it minimises instead, so the window can always be brought back; the lock holds.
class TSystray
{
public:
    TSystray(TOknoSystray& okno, bool listaExistuje);

    // The three check boxes of the settings page; applied at once.
    void Nastav(bool vzdy, bool minimalizovat, bool hesloPriObnoveni);

    void Minimalizovano(); // the window was minimised
    void Obnoveno();       // the window came back from being minimised or hidden
    void SkrytZobrazit();  // tray menu "Skrýt / Zobrazit"
    void Vyvolej();        // a second start: restore when minimised or hidden, then to the front

    TStavOkna Stav() const { return m_stav; }
    bool HesloOtevreno() const { return m_hesloOtevreno; }
    bool IkonaViditelna() const;

private:
    // Save, hide the pages, away into the tray. When the save fails the window stays, so the user
    // sees what could not be saved; returns whether it went.
    bool DoListy();
    void Schovej();
    void ObnovIkonu();

    TOknoSystray& m_okno;
    const bool m_listaExistuje;
    bool m_vzdy = false;
    bool m_minimalizovat = false;
    bool m_heslo = false;
    TStavOkna m_stav = TStavOkna::Normalni;
    bool m_hesloOtevreno = false;
    bool m_ikonaVynucena = false; // after a cancelled prompt the icon stays until the next restore
    std::optional<bool> m_ikona;
};
