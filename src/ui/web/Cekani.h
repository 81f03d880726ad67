#pragma once

#include "online/Http.h"

#include <chrono>

class QPlainTextEdit;
class QWidget;

// A request of a window: the window waits behind a modal busy indicator, at most the limit.
TOdpovedHttp PozadavekSCekanim(QWidget* rodic, const TPozadavekHttp& pozadavek);

// The limit of every such request (20 s); tests shorten it.
std::chrono::milliseconds LimitWebu();
void NastavLimitWebu(std::chrono::milliseconds limit);

// The text of a multi-line field as it is sent: lines joined by CR LF, every character as typed
// (no-break spaces stay).
QString TextKOdeslani(const QPlainTextEdit* pole);
