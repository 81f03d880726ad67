#pragma once

#include "import/CiziDeniky.h"

#include <QString>
#include <QStringList>

// vesnor-data import-rednotebook, import-almanah and import-lifeograph: another diary's entries
// into the active diary, one experience per entry, all or nothing; --zkouska lists what would be
// written and writes nothing.
int PrikazImportCizi(TCiziFormat format, const QStringList& argumenty);

// Their part of vesnor-data --help.
QString NapovedaImportuCizi();
