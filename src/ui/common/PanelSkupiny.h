#pragma once

class QGroupBox;
class QWidget;

// A plain panel filling a group box, to hold the group's rows. A field whose parent is a group
// box is labelled by the group's title as well as by its row label, and screen readers then read
// the title in place of the label; on the panel only the row label names it.
QWidget* PanelSkupiny(QGroupBox* skupina);
