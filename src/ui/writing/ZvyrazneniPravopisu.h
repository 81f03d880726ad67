#pragma once

#include <QPoint>
#include <QSyntaxHighlighter>

class QMenu;
class QPlainTextEdit;
class TKontrolaPravopisu;

// Underlines the words of a text box that the spell check does not know, and offers
// suggestions, "Přidat do slovníku" and "Ignorovat" in the box's context menu. Only the lines
// that change are checked again, and every word is looked up once, so typing in a long text
// stays instant.
class TZvyrazneniPravopisu : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    TZvyrazneniPravopisu(QPlainTextEdit* pole, TKontrolaPravopisu& kontrola);

    // The box's context menu for a point of its viewport: the standard commands, led by those
    // of the unknown word under the point. The caller owns the menu.
    QMenu* VytvorNabidku(const QPoint& pozice);

protected:
    void highlightBlock(const QString& text) override;

private:
    QPlainTextEdit* m_pole;
    TKontrolaPravopisu& m_kontrola;
};
