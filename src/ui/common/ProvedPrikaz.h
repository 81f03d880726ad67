#pragma once

#include <functional>

class QWidget;

// The general error handler. Every window command runs through it, so no exception crosses
// the Qt event loop: a VesnorChyba is shown with its own caption, text and details, any other
// exception with the caption "Chyba" and its text, through the dialog layer. Only the command
// that threw ends; the program goes on. Returns whether the command ran to its end.
bool ProvedPrikaz(QWidget* rodic, const std::function<void()>& prikaz);
