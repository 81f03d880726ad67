#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The two options of the command line: --help (-h) and --version (-v). The text to print for
// them, or nothing when the program starts as usual; every other argument is ignored.
std::optional<QString> TextVolby(const QStringList& argumenty);

// Prints the text of an option before any window exists (so it works without a display) and
// gives the exit code; nothing when the program starts as usual.
std::optional<int> VypisVolby(int argc, char* argv[]);
