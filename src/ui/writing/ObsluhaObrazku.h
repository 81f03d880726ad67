#pragma once

#include <QString>

class QWidget;
struct TRelace;
struct TDatumDne;

// The picture window behind the picture list of the writing tab. Renaming and deleting picture
// files belong to the editor; the list itself (names, summary, name dialog) to the writing tab.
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
};
