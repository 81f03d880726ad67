#pragma once

class QApplication;

// The program-wide setup before the first window: name, Czech locale and Qt's own Czech texts
// of standard buttons and dialogs (left in English when the translation is not installed).
// Returns whether the translation was loaded.
bool PripravAplikaci(QApplication& aplikace);
