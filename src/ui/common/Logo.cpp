#include "ui/common/Logo.h"

#include <QBrush>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <array>

namespace {

// Star positions as fractions of the sky, with their radius in hundredths of its width.
struct THvezda
{
    qreal x;
    qreal y;
    qreal polomer;
};
// In a sky of 100 x 100 the first star has its centre at (12, 10) and a radius of 0.9.
constexpr std::array<THvezda, 12> kHvezdy = {{{0.12, 0.10, 0.9},
                                              {0.27, 0.22, 0.6},
                                              {0.80, 0.08, 1.0},
                                              {0.88, 0.30, 0.6},
                                              {0.66, 0.18, 0.5},
                                              {0.10, 0.42, 0.7},
                                              {0.92, 0.55, 0.8},
                                              {0.20, 0.64, 0.5},
                                              {0.74, 0.66, 0.6},
                                              {0.45, 0.07, 0.6},
                                              {0.55, 0.30, 0.4},
                                              {0.34, 0.50, 0.5}}};

} // namespace

void KresliLogo(QPainter& malir, const QRectF& plocha, bool nazev)
{
    // Pairs with restore() at the end, so the caller's pen, brush, font, clip and render hints
    // come back unchanged.
    malir.save();
    malir.setRenderHint(QPainter::Antialiasing);

    const qreal zaobleni = plocha.width() * 0.12;
    QPainterPath obloha;
    obloha.addRoundedRect(plocha, zaobleni, zaobleni);
    QLinearGradient prechod(plocha.topLeft(), plocha.bottomLeft());
    prechod.setColorAt(0.0, QColor(8, 12, 40));
    prechod.setColorAt(0.7, QColor(28, 36, 96));
    prechod.setColorAt(1.0, QColor(60, 52, 120));
    malir.fillPath(obloha, prechod);
    // Keeps all later layers inside the rounded corners. It replaces a clip the caller had set,
    // until restore().
    malir.setClipPath(obloha);

    malir.setPen(Qt::NoPen);
    malir.setBrush(QColor(255, 251, 230));
    for (const THvezda& hvezda : kHvezdy) {
        const QPointF stred(plocha.left() + hvezda.x * plocha.width(),
                            plocha.top() + hvezda.y * plocha.height());
        // Both radii come from the width, so stars stay round when the area is not square.
        const qreal r = hvezda.polomer * plocha.width() / 100.0;
        malir.drawEllipse(stred, r, r);
    }

    // The crescent: a full disc less a shifted one.
    const qreal vyskaMesice = nazev ? plocha.height() * 0.62 : plocha.height();
    // For 100 x 100 with the word, the moon has the top 62 units: centre (50, 31), radius 18.6.
    // Without it the centre is (50, 50) and the radius 30.
    const qreal polomer = std::min(plocha.width(), vyskaMesice) * 0.30;
    const QPointF stred(plocha.center().x(), plocha.top() + vyskaMesice / 2.0);
    QPainterPath mesic;
    mesic.addEllipse(stred, polomer, polomer);
    QPainterPath stin;
    // The cutting disc lies to the right and up, since y grows downwards. For radius 30 it is
    // shifted by (13.5, -6) and has radius 26.4, which leaves the crescent thickest at the lower
    // left.
    stin.addEllipse(stred + QPointF(polomer * 0.45, -polomer * 0.20), polomer * 0.88, polomer * 0.88);
    // The gradient reaches beyond the disc, so the moon's rim lies at 1 / 1.6 = 0.625 of it and
    // never takes the full outer colour.
    QRadialGradient svit(stred, polomer * 1.6);
    svit.setColorAt(0.0, QColor(255, 240, 170));
    svit.setColorAt(1.0, QColor(230, 200, 110));
    malir.fillPath(mesic.subtracted(stin), svit);

    if (nazev) {
        QFont pismo(QStringLiteral("Serif"));
        // A size in pixels follows the drawn area instead of the device's resolution.
        pismo.setPixelSize(qRound(plocha.height() * 0.13));
        pismo.setLetterSpacing(QFont::PercentageSpacing, 110);
        malir.setFont(pismo);
        malir.setPen(QColor(240, 232, 255));
        const QRectF radek(plocha.left(), plocha.top() + plocha.height() * 0.66, plocha.width(),
                           plocha.height() * 0.24);
        malir.drawText(radek, Qt::AlignCenter, QStringLiteral("Vesnor"));
    }
    malir.restore();
}

QIcon IkonaProgramu()
{
    // The installed theme icon (hicolor) where there is one, so the window, the tray and the menu
    // entry look alike; else the same picture drawn here.
    QIcon ikona;
    for (const int velikost : {16, 32, 64}) {
        QPixmap obrazek(velikost, velikost);
        obrazek.fill(Qt::transparent);
        QPainter malir(&obrazek);
        KresliLogo(malir, QRectF(0, 0, velikost, velikost), false);
        malir.end();
        ikona.addPixmap(obrazek);
    }
    return QIcon::fromTheme(QStringLiteral("vesnor"), ikona);
}
