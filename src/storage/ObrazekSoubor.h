#pragma once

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
bool SmazObrazkyDne(const TRelace& relace, const TDatumDne& datum);
