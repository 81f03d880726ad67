#pragma once

#include <QUrl>

#include <functional>

// Every web page and file the program opens in another program goes through here, so tests can
// see the address without starting a browser.
using TOtevirac = std::function<bool(const QUrl&)>;

bool OtevriAdresu(const QUrl& adresa);
// Installs another opener for the whole program and returns the previous one; an empty one
// restores the system's (QDesktopServices).
TOtevirac NastavOtevirac(TOtevirac otevirac);
