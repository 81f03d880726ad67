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
