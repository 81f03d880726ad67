#pragma once

#include <QString>

class QWidget;
struct TRelace;
struct TDatumDne;

// What the picture list of the writing tab does with the picture files of the open
// experience. The list itself (names, summary, name dialog) belongs to the writing tab.
class TObsluhaObrazku
{
public:
    virtual ~TObsluhaObrazku() = default;

    // Opens the picture window with a blank picture; true when the user saved it, and the
    // file was written (the caller then appends the name).
    virtual bool Pridej(QWidget* rodic, const TRelace& relace, const TDatumDne& datum, const QString& zaznam,
                        const QString& obrazek) = 0;
    // Opens the picture window with the stored picture (blank when missing) and saves it on Yes.
    virtual void Uprav(QWidget* rodic, const TRelace& relace, const TDatumDne& datum, const QString& zaznam,
                       const QString& obrazek) = 0;
    // Renames the picture file; false when that failed (the caller keeps the old name).
    virtual bool Prejmenuj(const TRelace& relace, const TDatumDne& datum, const QString& zaznam,
                           const QString& stary, const QString& novy) = 0;
    // Deletes the picture file; a failure is not reported.
    virtual void Smaz(const TRelace& relace, const TDatumDne& datum, const QString& zaznam,
                      const QString& obrazek) = 0;
};
