#pragma once

// For as long as it lives, every long work shows its progress window at once and the user
// presses "Zrušit" in it, so a test sees what a cancelled command leaves behind.

#include "ui/common/DlouhaPrace.h"

#include <QPushButton>
#include <QTest>

class TZruseniPrubehu
{
public:
    TZruseniPrubehu()
    {
        NastavProdlevuPrubehu(0);
        NastavSledovaniPrubehu([this](QWidget& okno, const QString&) {
            auto* zrusit = okno.findChild<QPushButton*>(QStringLiteral("BtnZrusit"));
            if (zrusit && zrusit->isEnabled()) {
                ++m_zruseno;
                QTest::mouseClick(zrusit, Qt::LeftButton);
            }
        });
    }
    ~TZruseniPrubehu()
    {
        NastavSledovaniPrubehu({});
        NastavProdlevuPrubehu(250);
    }
    TZruseniPrubehu(const TZruseniPrubehu&) = delete;
    TZruseniPrubehu& operator=(const TZruseniPrubehu&) = delete;

    // How many times "Zrušit" was pressed.
    int Zruseno() const { return m_zruseno; }

private:
    int m_zruseno = 0;
};
