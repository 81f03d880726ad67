/*
 * Paints the logo in a window without a frame and fades it by changing the window opacity in a
 * loop. Zobraz() and closeEvent() both run Prolni() on the calling thread, so they return only
 * when the fade is over.
 */
#include "ui/app/UnitSplash.h"

#include "ui/common/Logo.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QThread>

namespace {

constexpr int kKrok = 5;
constexpr int kNejmene = 10;
constexpr int kNejvice = 255;
constexpr int kPauzaPredZhasnutim = 150; // ms
constexpr qint64 kNejdelsiPrechod = 200; // ms; a slow display skips to the end

} // namespace

TFrmSplash::TFrmSplash(QWidget* rodic)
    : QWidget(rodic, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmSplash"));
    setWindowTitle(QStringLiteral("Vesnor"));
    // Everything outside the picture is see-through.
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(kVelikost);
    setWindowOpacity(kPocatecniPruhlednost / 255.0);
    QScreen* obrazovka = screen() ? screen() : QGuiApplication::primaryScreen();
    if (obrazovka)
        setGeometry(
            QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, kVelikost, obrazovka->availableGeometry()));
}

void TFrmSplash::Zobraz()
{
    show();
    // Paints at once, because no event loop need be running yet during the start.
    repaint();
    Prolni(kNejmene, kNejvice);
}

void TFrmSplash::paintEvent(QPaintEvent*)
{
    QPainter malir(this);
    KresliLogo(malir, QRectF(rect()).adjusted(4, 4, -4, -4), true);
}

void TFrmSplash::closeEvent(QCloseEvent* udalost)
{
    // A window already hidden closes without the pause and the fade.
    if (isVisible()) {
        QThread::msleep(kPauzaPredZhasnutim);
        Prolni(kNejvice, kNejmene);
    }
    udalost->accept();
}

void TFrmSplash::Prolni(int od, int po)
{
    QElapsedTimer cas;
    cas.start();
    const int smer = po > od ? kKrok : -kKrok;
    // From 10 to 255 in steps of 5 makes 50 opacities. Past kNejdelsiPrechod the value jumps to
    // `po`, so the last opacity set is the exact target.
    for (int pruhlednost = od; pruhlednost != po + smer; pruhlednost += smer) {
        if (cas.elapsed() > kNejdelsiPrechod)
            pruhlednost = po;
        setWindowOpacity(pruhlednost / 255.0);
        repaint();
        if (pruhlednost == po)
            break;
    }
}
