#pragma once

#include <QStringList>

// Each command gets the arguments after its name and returns the exit code; failures are thrown
// as TChybaPouziti or VesnorChyba.
int PrikazExport(const QStringList& argumenty);
int PrikazImport(const QStringList& argumenty);
int PrikazZaloha(const QStringList& argumenty);
int PrikazSifra(const QStringList& argumenty);
int PrikazNapoveda();
