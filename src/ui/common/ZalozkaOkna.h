#pragma once

#include "shell/Nastaveni.h"

#include <QDate>
#include <QKeySequence>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class QAction;
class TObsluhaObrazku;
class TSezeni;
struct TNastaveniInstalace;

// The tabs of the main window. What they are called, how they are made and which diary types
// show them is the main window's table of tabs.
enum class TZalozka { Psani, Cteni, Hledani, Statistiky, Grafy, Snar, Export, Nastaveni };

// The menus of the main window into which a feature may put its own commands.
enum class TMenu { Soubor, Moznosti, TypDeniku, Napoveda, Pomucky };

// What a tab may ask of the main window. Every switch from code brings a tab to the front
// without the processing of a user's tab change; what needs saving saves itself.
class TNavigace
{
public:
    virtual ~TNavigace() = default;
    virtual void UkazZalozku(TZalozka zalozka) = 0;
    // Whether the active diary type shows the tab.
    virtual bool ZalozkaViditelna(TZalozka zalozka) const = 0;
    // The writing tab with the day open in it, at its first experience named `zazitek` when
    // there is one. Opening the day saves the open experience first; throws like saving.
    virtual void OtevriKUprave(const QDate& den, const QString& zazitek = {}) = 0;
    // The reading tab with the day shown one experience at a time, at the one named `zazitek`
    // (at the first when the day has none of that name), with the ranges that `zvyrazni` finds
    // in the shown text marked until the next rendering.
    using TZvyrazneni = std::function<std::vector<std::pair<qsizetype, qsizetype>>(QStringView text)>;
    virtual void OtevriKeCteni(const QDate& den, const QString& zazitek,
                               const TZvyrazneni& zvyrazni = {}) = 0;
    // A pattern of the dictionary's context menu searched among the entry names, replacing the
    // results or adding to them; the dictionary tab comes to the front when it found something.
    virtual void HledejVeSnari(const QString& vzor, bool pridat) = 0;
    // Writes the open experience when it has changes; throws VesnorChyba when it cannot.
    virtual void UlozOtevrenyZazitek() = 0;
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
    // The settings as the settings page shows them: a change counts before it is saved.
    std::function<TNastaveni()> nastaveni = [] { return TNastaveni{}; };
    // Draws and edits pictures; without it pictures can be listed and deleted only.
    TObsluhaObrazku* obrazky = nullptr;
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
