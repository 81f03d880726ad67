#pragma once

#include <QString>
#include <QStringList>

// vesnor-data rtf: the export of the program's export tab into RTF files, for scripts.
int PrikazRtf(const QStringList& argumenty);
