#pragma once

#include "online/Http.h"

#include <chrono>

class QWidget;

// A request of a window: the window waits behind a modal busy indicator, at most the limit.
TOdpovedHttp PozadavekSCekanim(QWidget* rodic, const TPozadavekHttp& pozadavek);

// The limit of every such request (20 s); tests shorten it.
std::chrono::milliseconds LimitWebu();
void NastavLimitWebu(std::chrono::milliseconds limit);
