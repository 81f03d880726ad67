#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct TRelace;
struct TDatumDne;

extern const QString kPriponaObrazku; // ".obr"

// The picture file of picture `obrazek` of experience `zaznam` on a day:
// "<YYYY-MM-DD> - <enciphered experience> - <enciphered picture>.obr" in the active diary.
QString CestaObrazku(const TRelace& relace, const TDatumDne& datum, const QString& zaznam,
                     const QString& obrazek);

// Picture files follow their experience: renamed with it and removed with it or its day.
// A file that is missing is no error; the result says whether every existing file followed.
bool PrejmenujObrazkyZaznamu(const TRelace& relace, const TDatumDne& datum, const QString& stary,
                             const QString& novy, const QStringList& obrazky);
bool SmazObrazkyZaznamu(const TRelace& relace, const TDatumDne& datum, const QString& zaznam,
                        const QStringList& obrazky);
// Every picture file of the day, whatever experience it belongs to.
// Gives the picture file of `stary` the name of `novy`. False when the file is missing or cannot
// be renamed; a file of `novy` is never overwritten.
bool PrejmenujObrazek(const TRelace& relace, const TDatumDne& datum, const QString& zaznam,
                      const QString& stary, const QString& novy);
bool SmazObrazkyDne(const TRelace& relace, const TDatumDne& datum);

// Picture file content: "BDOC", display aspect 1 and the length N (both 32-bit little-endian),
// then N bytes holding the picture as PNG.
QByteArray ZabalObrazek(const QByteArray& png);
// The PNG bytes of a picture file's content. Throws VesnorChyba with a Czech reason when the
// content is no picture file of ours: too short, another signature, a length beyond the end,
// or data that are no PNG (files of the old format hold a compound document there).
QByteArray RozbalObrazek(const QByteArray& obsah);
// The same for a file on disk; a file that cannot be read throws too.
QByteArray CtiSouborObrazku(const QString& cesta);
// Writes the picture file through the safe write path.
void UlozSouborObrazku(const QString& cesta, const QByteArray& png);
