#pragma once

#include <QMenu>

#include <array>
#include <functional>

class QTextEdit;
class TNavigace;

// The context menu of a rich-text view with the submenus "Vyhledat ve snáři" (replace the
// dictionary results) and "Přihledat ve snáři" (add to them). Their seven patterns each are
// computed from the first word of the view's selection whenever the menu opens, and both
// submenus are disabled for words of two characters or less.
class TSnarMenu : public QMenu
{
    Q_OBJECT

public:
    // `hledej` runs a chosen pattern; the flag is true for "Přihledat ve snáři".
    using THledej = std::function<void(const QString& vzor, bool pridat)>;
    TSnarMenu(QTextEdit* pohled, THledej hledej);

    // Sets the captions and the enabled state from the present selection.
    void SnarMenuPopup();

private:
    QTextEdit* m_pohled;
    QMenu* m_vyhledat = nullptr;
    QMenu* m_prihledat = nullptr;
    std::array<QAction*, 7> m_vyh{};
    std::array<QAction*, 7> m_pri{};
};

// Gives `pohled` the dictionary context menu, opened by a right click; a chosen pattern is
// searched in the dictionary (TNavigace::HledejVeSnari). For the dictionary's own view and for
// views of other tabs, for example the reading view.
TSnarMenu* PripojSnarMenu(QTextEdit* pohled, TNavigace& navigace);
