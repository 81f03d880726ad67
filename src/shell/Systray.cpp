/*
 * Turns the window's minimise and restore reports into orders given through m_okno, with m_stav
 * remembering where the window is. m_stav changes before the window is told to go away, so the
 * minimise report this causes is recognised as its own and ignored.
 */
#include "Systray.h"

TSystray::TSystray(TOknoSystray& okno, bool listaExistuje) : m_okno(okno), m_listaExistuje(listaExistuje) {}

void TSystray::Nastav(bool vzdy, bool minimalizovat, bool hesloPriObnoveni)
{
    m_vzdy = vzdy;
    m_minimalizovat = minimalizovat;
    m_heslo = hesloPriObnoveni;
    ObnovIkonu();
}

bool TSystray::IkonaViditelna() const
{
    return m_vzdy || m_ikonaVynucena || m_stav == TStavOkna::VListe;
}

void TSystray::Minimalizovano()
{
    if (m_hesloOtevreno) {
        // Minimising the window under the prompt gives up the restore.
        m_okno.ZrusHeslo();
        return;
    }
    if (m_stav != TStavOkna::Normalni)
        return; // our own hiding, reported back
    // When the save fails, DoListy leaves m_stav at Normalni and the already minimised window is
    // shown again.
    if (!m_minimalizovat)
        m_stav = TStavOkna::Minimalizovane;
    else if (!DoListy())
        m_okno.ZobrazOkno();
    ObnovIkonu();
}

void TSystray::Obnoveno()
{
    if (m_stav == TStavOkna::Normalni)
        return;
    // Set before the modal prompt, so a further restore report returns above and the tray menu
    // cancels the prompt instead of raising the window.
    m_stav = TStavOkna::Normalni;
    if (m_minimalizovat && m_heslo && m_okno.ProfilMaHeslo()) {
        m_okno.ZobrazObsah(false);
        m_hesloOtevreno = true;
        ObnovIkonu();
        const bool spravne = m_okno.ZadejHeslo();
        m_hesloOtevreno = false;
        if (!spravne) {
            if (!m_vzdy)
                m_ikonaVynucena = true;
            // The pages are already hidden at this point, so only the window has to go.
            Schovej();
            ObnovIkonu();
            return;
        }
    }
    if (!m_vzdy)
        m_ikonaVynucena = false;
    m_okno.ZobrazObsah(true);
    ObnovIkonu();
}

void TSystray::SkrytZobrazit()
{
    if (m_stav != TStavOkna::Normalni) {
        Vyvolej();
    } else if (m_hesloOtevreno) {
        m_okno.ZrusHeslo();
    } else if (!m_minimalizovat) {
        m_stav = TStavOkna::Minimalizovane;
        m_okno.Minimalizuj();
        ObnovIkonu();
    } else {
        if (DoListy())
            ObnovIkonu();
    }
}

void TSystray::Vyvolej()
{
    const bool obnovit = m_stav != TStavOkna::Normalni;
    m_okno.ZobrazOkno();
    // If ZobrazOkno has already led to Obnoveno and the state is Normalni, this call returns at
    // once.
    if (obnovit)
        Obnoveno();
}

bool TSystray::DoListy()
{
    // The open experience is saved and the diary hidden before the window goes away, so an
    // exit from the tray menu or a locked restore loses nothing and shows nothing.
    if (!m_okno.UlozDen())
        return false;
    m_okno.ZobrazObsah(false);
    Schovej();
    return true;
}

void TSystray::Schovej()
{
    if (m_listaExistuje) {
        m_stav = TStavOkna::VListe;
        m_okno.SchovejDoListy();
    } else {
        m_stav = TStavOkna::Minimalizovane;
        m_okno.Minimalizuj();
    }
}

void TSystray::ObnovIkonu()
{
    const bool viditelna = IkonaViditelna();
    // m_ikona starts empty, so the first call tells the window even when the icon is to stay
    // hidden; later calls pass on changes only.
    if (m_ikona != viditelna) {
        m_ikona = viditelna;
        m_okno.ZobrazIkonu(viditelna);
    }
}
