#pragma once

#include <QByteArray>
#include <QString>

// Reads a whole file into `bajty`, reusing its memory from file to file. Plain system calls: a
// scan of a diary opens thousands of files, and QFile spends more in extra status calls than the
// reading itself costs. False with errno set when the file cannot be opened or read.
bool PrectiCelySoubor(const QString& cesta, QByteArray& bajty);
