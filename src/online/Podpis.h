#pragma once

#include <QByteArray>
#include <QString>

// Installers are trusted only with a detached Ed25519 signature (the raw 64 bytes) of the whole
// file, checked against the public key of the installation settings (base64 of its 32 raw bytes).

// False for a malformed key or signature as well as for a wrong one.
bool OverPodpis(const QString& verejnyKlicBase64, const QByteArray& data, const QByteArray& podpis);

// Checks a file against its signature bytes, reading it in pieces (never whole into memory); the
// same verdict as OverPodpis over the file's bytes. An empty key trusts nothing.
bool SouborPodepsan(const QString& verejnyKlicBase64, const QString& soubor, const QByteArray& podpis);
