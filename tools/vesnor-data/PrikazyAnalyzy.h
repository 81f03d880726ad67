#pragma once

#include <QString>
#include <QStringList>

// vesnor-data hledej, statistika and graf: the search, the statistics tab and the two charts of
// the program, computed by the same functions, for scripts. Tab-separated lines, or JSON with
// --json.
int PrikazHledej(const QStringList& argumenty);
int PrikazStatistika(const QStringList& argumenty);
int PrikazGraf(const QStringList& argumenty);
int PrikazZnameni(const QStringList& argumenty); // the dream signs of the statistics tab

// Their part of vesnor-data --help.
QString NapovedaAnalyzy();
