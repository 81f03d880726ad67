#pragma once

#include "ui/writing/PolozkovyBox.h"
#include "writing/Editor.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

class QAbstractButton;
class QCalendarWidget;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

// The controls of the writing tab. VytvorRozvrzeniPsani creates and lays them out; the tab binds
// them to its editor.
struct TOvladaniPsani
{
    QGroupBox* grpBoxDen = nullptr;
    QComboBox* cmBoxZaznam = nullptr;
    QToolButton* btnNovyZaznam = nullptr;
    QToolButton* btnSmazZaznam = nullptr;
    QToolButton* btnPrejZaznam = nullptr;
    QToolButton* btnSmazDen = nullptr;
    // The category's label and the labels of the four lists, named by the diary type.
    std::array<QLabel*, 5> popisky{};
    QComboBox* cmboxVeci = nullptr;
    std::array<std::unique_ptr<TSeznamPolozek>, kPocetSeznamu> seznamy;
    QToolButton* btnObrazekUpravit = nullptr;

    QCalendarWidget* kalendar = nullptr;
    // First, previous, today, next, last.
    std::array<QToolButton*, 5> navigace{};
    QLabel* lblFaze = nullptr;
    QListWidget* minulaLeta = nullptr;

    QTabWidget* stranky = nullptr;
    QPlainTextEdit* memoObsah = nullptr;
    QPlainTextEdit* memoPoznamky = nullptr;
    QWidget* webStranka = nullptr;
    QLabel* webid = nullptr;
    // Save to the web, open on the web, delete the web info.
    std::array<QPushButton*, 3> webTlacitka{};

    // The buttons whose hint shows only while they are enabled, with that hint.
    std::vector<std::pair<QAbstractButton*, QString>> napovedy;
};

// Builds the writing tab's controls into zalozka, which gets the layout. The item lists are made
// with prostredi.
void VytvorRozvrzeniPsani(QWidget* zalozka, const TSeznamPolozek::TProstredi& prostredi,
                          TOvladaniPsani& ovladani);
