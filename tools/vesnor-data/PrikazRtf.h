#pragma once

#include <QString>
#include <QStringList>

// vesnor-data rtf: the export of the program's export tab into RTF files, for scripts.
int PrikazRtf(const QStringList& argumenty);

// Whether the command line (without the program's name) writes a PDF, which needs fonts and so a
// QGuiApplication. A command line that cannot be read is left to the command to report.
bool PotrebujeGrafiku(const QStringList& argumenty);
