#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reads a whole file into `bajty`, reusing its memory from file to file. Plain system calls: a
// scan of a diary opens thousands of files, and QFile spends more in extra status calls than the
// reading itself costs. False with errno set when the file cannot be opened or read.
bool PrectiCelySoubor(const QString& cesta, QByteArray& bajty);
// Reads the open file `soubor` to its end into `bajty`, whose size is the first guess (it grows as
// needed), and closes it. False with errno set when a read fails.
bool PrectiOtevreny(int soubor, QByteArray& bajty);

// Names of the entries of `slozka` that start with `predpona`, in no particular order. Only those
// names become texts, so looking for a few marked files among thousands costs little.
QStringList NazvySPredponou(const QString& slozka, const QString& predpona);
// The same for names that end with `pripona` in any letter case (ASCII), sorted.
QStringList NazvySPriponou(const QString& slozka, const QString& pripona);
