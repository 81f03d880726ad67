#pragma once

#include <QMainWindow>

#include <array>

class QLabel;
class QTabWidget;

// The main window. The pages of PageHlavni are filled by their own widgets; the settings page
// has no tab and is reached through the menu.
class TFrmHlavni : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int kPocetPanelu = 5;

    explicit TFrmHlavni(QWidget* rodic = nullptr);

    void NastavPanel(int panel, const QString& text);
    QString TextPanelu(int panel) const;

private:
    QTabWidget* m_pageHlavni = nullptr;
    std::array<QLabel*, kPocetPanelu> m_panely{};
};
