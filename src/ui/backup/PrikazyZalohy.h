#pragma once

#include <functional>

#include <QtGlobal>

class QWidget;
struct TRelace;

// The menu commands "Provést zálohu" and "Obnovit ze zálohy". The caller saves the open day
// before either of them.

// Warns about the password, backs up the four diaries and reports the written files or the
// failure. `cisloZalohy` is the backup number of the main window.
void ProvedZalohuPrikaz(QWidget* rodic, const TRelace& relace, quint8& cisloZalohy);

// The backup when the main window closes: no question and no result; only a backup folder that
// cannot be created is reported.
void ProvedZalohuPriZavreni(QWidget* rodic, const TRelace& relace, quint8& cisloZalohy);

// Imports one backup file into the diary its name names, deleting that diary's days and
// pictures when the user asks for it. The archive is checked whole before anything is deleted
// or written; then the deletion and the import happen all or nothing. When the diaries on disk may have
// changed, `obnovDny` (which rebuilds the index of written days and shows the selected day again) runs before
// the result is reported, and the answer is true.
bool ObnovZeZalohyPrikaz(QWidget* rodic, const TRelace& relace, const std::function<void()>& obnovDny = {});
