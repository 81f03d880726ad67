#pragma once

#include <QApplication>

// The busy cursor for as long as a command works on the whole diary, restored however the
// command ends.
class TKurzorCekani
{
public:
    TKurzorCekani() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TKurzorCekani() { QApplication::restoreOverrideCursor(); }
    TKurzorCekani(const TKurzorCekani&) = delete;
    TKurzorCekani& operator=(const TKurzorCekani&) = delete;
};
