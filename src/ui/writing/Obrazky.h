#pragma once

#include "ui/writing/ObsluhaObrazku.h"

#include <QImage>

#include <functional>
#include <optional>

// Runs the picture window for one picture: the caption name and the starting picture in, the
// picture to save out (nothing when the user answered No). The program uses SpustOknoObrazku;
// tests put a function of their own in its place.
using TOknoObrazku =
    std::function<std::optional<QImage>(QWidget* rodic, const QString& nazev, const QImage& obrazek)>;

// The picture files of the open experience, edited in the picture window.
class TObsluhaObrazkuOkno : public TObsluhaObrazku
{
public:
    explicit TObsluhaObrazkuOkno(TOknoObrazku okno = {});

    // A write error is shown by the general error handler and gives false.
    bool Pridej(QWidget* rodic, const TRelace& relace, const TDatumDne& datum, const QString& zaznam,
                const QString& obrazek) override;
    // A file that cannot be read opens as the blank picture after a message.
    void Uprav(QWidget* rodic, const TRelace& relace, const TDatumDne& datum, const QString& zaznam,
               const QString& obrazek) override;
    // A picture without a file renames fine (its list entry has nothing on disk to follow).
    // A file already lying under the new name is never overwritten: that rename fails.

private:
    // Runs the window and writes the picture after Yes; false after No or a failure.
    bool UpravAUloz(QWidget* rodic, const TRelace& relace, const QString& cesta, const QString& nazev,
                    const QImage& obrazek);

    TOknoObrazku m_okno;
};
