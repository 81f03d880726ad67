#pragma once

#include "ui/common/ZalozkaOkna.h"

#include <QList>
#include <QString>

#include <functional>
#include <vector>

// One tab of the main window: what it is, how it is named and how it is made. Adding a tab is
// one row here and one module in its feature folder.
struct TRadekZalozky
{
    TZalozka id;
    QString nazevObjektu;  // objectName of the page
    QString popisek;       // tab caption; several end with a space, kept as they are
    QList<int> typyDeniku; // the diary types that show the tab (TZarunTyp::cislo)
    std::function<QWidget*(TProstrediZalozky& prostredi, QWidget* rodic)> vytvor;
};

struct TZarunTyp;

// The tabs in their order on the page control.
const std::vector<TRadekZalozky>& TabulkaZalozek();

bool ZalozkaViditelna(TZalozka zalozka, const TZarunTyp& typ);
