#pragma once

#include <QDateTime>

class TIniSoubor;

// What the statistics tab shows about the profile's starts.
struct TStatistikaSpusteni
{
    QDateTime ucetZalozen;
    QDateTime prvniSpusteni;
    QDateTime posledniSpusteni; // the previous start, as it was before this one
    QDateTime spustenoOd;       // this start
    int pocetSpusteni = 0;      // including this start
};

// Counts this start in section "Profil" of the profile's settings (the caller writes the file)
// and returns the figures to show.
TStatistikaSpusteni ZapocitejSpusteni(TIniSoubor& nastaveni, const QDateTime& ted);
