#pragma once

#include "writing/ZarunTyp.h"

#include <QKeySequence>
#include <QWidget>

#include <functional>

class QAction;
class TSezeni;
struct TNastaveniInstalace;

// The menus of the main window into which a feature may put its own commands.
enum class TMenu { Soubor, Moznosti, Napoveda, Pomucky };

// What a tab may ask of the main window.
class TNavigace
{
public:
    virtual ~TNavigace() = default;
    // The tab's widget, made already; nullptr for a tab that is not in the table.
    virtual QWidget* Zalozka(TZalozka zalozka) const = 0;
    // Brings the tab to the front without the processing of a user's tab change (nothing is
    // saved) and returns its widget.
    virtual QWidget* UkazZalozku(TZalozka zalozka) = 0;
    // Appends a command to a menu; the handler runs through the general error handler.
    virtual QAction* PridejPrikaz(TMenu menu, const QString& nazevObjektu, const QString& popisek,
                                  const QKeySequence& zkratka, std::function<void()> obsluha) = 0;
};

// What every tab gets when it is made.
struct TProstrediZalozky
{
    TSezeni& sezeni;
    const TNastaveniInstalace& instalace;
    TNavigace& navigace;
};

// A tab of the main window. It reads the session and follows its signals; the main window tells
// it only when the user brings it to the front.
class TZalozkaOkna : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    // The user brought this tab to the front (after the open experience was saved).
    virtual void Zobrazena() {}
};
