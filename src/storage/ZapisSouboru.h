#pragma once

#include <QByteArray>
#include <QString>

// The one way every file is written: a temporary file beside the target, every byte checked,
// flushed to disk, then renamed over the target. On any failure the previous file stays
// byte-for-byte as it was, the temporary file is removed and VesnorChyba is thrown.
void ZapisSouboru(const QString& cesta, const QByteArray& obsah);

// Temporary files of ZapisSouboru carry this mark in their names, so no reader takes them
// for its own files.
bool JeDocasnySoubor(const QString& nazev);

// A temporary file beside `cesta` for one purpose of the caller (`ucel`, a short word): marked
// like the temporary files above, so no reader takes it for its own files, and not ending with
// the target's extension. The same target and purpose always give the same name.
QString CestaDocasneho(const QString& cesta, const QString& ucel);

// Writes `obsah` into `cesta` itself (created, or replaced in place), every byte checked and
// flushed to disk, without any rename: for callers that move the file into place themselves.
// On failure the incomplete file is removed and VesnorChyba is thrown.
void ZapisDocasnySoubor(const QString& cesta, const QByteArray& obsah);
