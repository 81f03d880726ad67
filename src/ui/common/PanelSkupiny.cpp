#include "ui/common/PanelSkupiny.h"

#include <QGroupBox>
#include <QVBoxLayout>

QWidget* PanelSkupiny(QGroupBox* skupina)
{
    auto* panel = new QWidget(skupina);
    auto* rozlozeni = new QVBoxLayout(skupina);
    rozlozeni->setContentsMargins(0, 0, 0, 0);
    rozlozeni->addWidget(panel);
    return panel;
}
