#pragma once

class QWidget;
struct TRelace;

// The menu commands of "--Dočasné pomůcky--" on the day files of the active diary. The caller
// saves the open day before and shows it again after, since both rewrite every day file.

// "Převést starý typ žánrů na nový"
void PrevedZanryPrikaz(QWidget* rodic, const TRelace& relace);
// "Odmazat ze souborů prázdné položky"
void OdmazPrazdnePrikaz(QWidget* rodic, const TRelace& relace);
