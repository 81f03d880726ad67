#pragma once

#include <QString>

// Moving the profiles of a program folder into the user's data folder, all or nothing.
//
// Every file of "profily" is copied into the same place under `koren` by one set write (ZapisSadu):
// either every file arrives or none does, and a crash on the way is finished or taken back by
// DokonciPresun at the next start. The program folder is only read; once the copy is whole its
// "profily" is renamed to "profily-presunuto", so nothing is ever deleted. Links are not followed.
// Throws VesnorChyba (the target unchanged) when the move cannot be made; `koren` must not
// hold "profily" yet.
void PresunProfily(const QString& slozkaProgramu, const QString& koren);

// Run before the data root is decided: finishes or takes back a move a crash interrupted in
// `koren`. Cheap when there was none. False when neither was possible (the move's journal stays).
bool DokonciPresun(const QString& koren);
