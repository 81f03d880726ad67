#pragma once

#include <QIcon>
#include <QRectF>

class QPainter;

// The program's own picture: a crescent moon in a night sky. With `nazev` the word "Vesnor"
// stands under the moon. Everything outside the rounded sky is left untouched (transparent).
void KresliLogo(QPainter& malir, const QRectF& plocha, bool nazev);

// The theme icon "vesnor" of the installation, else the logo without the word; for the window
// and the tray.
QIcon IkonaProgramu();
