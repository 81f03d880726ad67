#include "rendering/Strana.h"

#include <QPainter>

void VykresliStranu(QPainter& malir, const TStrana& strana)
{
    malir.save();
    for (const TStrana::TObrazek& obrazek : strana.obrazky)
        malir.drawImage(obrazek.obdelnik, obrazek.obraz);
    malir.setPen(Qt::NoPen);
    for (const TStrana::TTecka& tecka : strana.tecky) {
        malir.setBrush(tecka.barva);
        malir.drawEllipse(tecka.obdelnik);
    }
    malir.setBrush(Qt::NoBrush);
    for (const TStrana::TText& text : strana.texty) {
        malir.setPen(text.barva);
        malir.drawGlyphRun(QPointF(), text.beh);
    }
    malir.restore();
}
