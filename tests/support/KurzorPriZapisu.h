#pragma once

#include "storage/ZapisSouboru.h"

#include <QApplication>
#include <QCursor>
#include <QList>

// For the tests of commands that work on a whole diary: records, for every write of a file,
// whether the busy cursor showed. Dialogs of the same command check Zaneprazdnen() themselves.
class TKurzorPriZapisu
{
public:
    TKurzorPriZapisu()
    {
        NastavHakZapisu([this](TKrokZapisu krok, const QString&) {
            if (krok == TKrokZapisu::Zapis)
                m_zapisy.append(Zaneprazdnen());
            return 0;
        });
    }
    ~TKurzorPriZapisu() { NastavHakZapisu({}); }
    TKurzorPriZapisu(const TKurzorPriZapisu&) = delete;
    TKurzorPriZapisu& operator=(const TKurzorPriZapisu&) = delete;

    // Something was written, and all of it under the busy cursor.
    bool VseZaneprazdnen() const { return !m_zapisy.isEmpty() && !m_zapisy.contains(false); }

    static bool Zaneprazdnen()
    {
        return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    }

private:
    QList<bool> m_zapisy;
};
