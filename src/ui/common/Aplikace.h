#pragma once

#include <QApplication>

// The application object. An exception that a window handler let through reaches it instead of
// the event loop: it is shown by the general error handler and ends only its command. Tests (and
// debug builds) make it strict: such an exception stops the program with its text, so a test
// fails at the handler that let it through.
class TAplikace : public QApplication
{
public:
    TAplikace(int& argc, char** argv);

    bool notify(QObject* prijemce, QEvent* udalost) override;

    static void NastavPrisne(bool prisne);
};

// The program-wide setup before the first window: name, Czech locale and Qt's own Czech texts
// of standard buttons and dialogs (left in English when the translation is not installed).
// Returns whether the translation was loaded.
bool PripravAplikaci(QApplication& aplikace);
// The hints' colours: the program's warm light ones with a light palette, the desktop's with a
// dark one. Part of PripravAplikaci.
void NastavBarvyNapoved();
