#pragma once

class QWidget;
class TNavigace;
class TSezeni;

// "Importovat z jiného deníku…" in the menu Soubor: entries of RedNotebook, Almanah or Lifeograph
// into the active diary. The user picks the source (a RedNotebook month file stands for its
// folder), sees what will be written and which existing days it replaces, and decides about
// characters that Windows-1250 cannot hold; the days are then written all or nothing on a worker,
// and the index of written days is read anew.
void PridejImportCizichDeniku(QWidget* okno, TSezeni& sezeni, TNavigace& navigace);

// The command itself (what the menu item runs).
void ImportujCiziDenikPrikaz(QWidget* rodic, TSezeni& sezeni, TNavigace& navigace);
