#include "ui/common/Aplikace.h"

#include "ui/common/Logo.h"
#include "ui/common/ProvedPrikaz.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QToolTip>
#include <QTranslator>

#include <QHelpEvent>
#include <QProxyStyle>

#include <exception>
#include <memory>

namespace {

constexpr int kPauzaNapovedy = 10; // ms before a hint shows

// A hint shows almost at once and stays until the pointer leaves its control.
class TStylNapoved : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* volba, const QWidget* widget,
                  QStyleHintReturn* vysledek) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return kPauzaNapovedy;
        return QProxyStyle::styleHint(hint, volba, widget, vysledek);
    }
};

class TNapovedy : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objekt, QEvent* udalost) override
    {
        auto* widget = qobject_cast<QWidget*>(objekt);
        if (udalost->type() != QEvent::ToolTip || !widget || widget->toolTip().isEmpty())
            return QObject::eventFilter(objekt, udalost);
        // Qt hides a hint after some seconds; a day is as good as never, and leaving the
        // control's rectangle still hides it.
        constexpr int kDen = 24 * 60 * 60 * 1000;
        QToolTip::showText(static_cast<QHelpEvent*>(udalost)->globalPos(), widget->toolTip(), widget,
                           widget->rect(), kDen);
        return true;
    }
};

#ifdef NDEBUG
bool g_prisne = false;
#else
bool g_prisne = true;
#endif
} // namespace

TAplikace::TAplikace(int& argc, char** argv) : QApplication(argc, argv) {}

void TAplikace::NastavPrisne(bool prisne)
{
    g_prisne = prisne;
}

bool TAplikace::notify(QObject* prijemce, QEvent* udalost)
{
    try {
        return QApplication::notify(prijemce, udalost);
    } catch (...) {
        const std::exception_ptr chyba = std::current_exception();
        if (g_prisne) {
            QString text = QStringLiteral("?");
            try {
                std::rethrow_exception(chyba);
            } catch (const std::exception& e) {
                text = QString::fromUtf8(e.what());
            } catch (...) {
            }
            qFatal("An exception reached the event loop: %s", qPrintable(text));
        }
        ProvedPrikaz(activeWindow(), [&] { std::rethrow_exception(chyba); });
        return false;
    }
}

void NastavBarvyNapoved()
{
    // Hints on a warm light background, as the program has always shown them; on a dark desktop
    // in the desktop's own hint colours, so no light patch opens over a dark window.
    const QPalette okno = QApplication::palette();
    if (okno.color(QPalette::Window).lightness() < okno.color(QPalette::WindowText).lightness())
        return;
    QPalette napoveda = QToolTip::palette();
    napoveda.setColor(QPalette::ToolTipBase, QColor(255, 251, 240));
    napoveda.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(napoveda);
}

bool PripravAplikaci(QApplication& aplikace)
{
    QApplication::setApplicationName(QStringLiteral("Vesnor"));
    // Ties the windows to the menu entry (the Wayland app id; on X11 the class is the name above).
    QGuiApplication::setDesktopFileName(QStringLiteral("cz.vesnor.Vesnor"));
    // The interface is Czech whatever the system locale: calendars and date pickers too.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
    QApplication::setWindowIcon(IkonaProgramu());

    NastavBarvyNapoved();
    QApplication::setStyle(new TStylNapoved);
    aplikace.installEventFilter(new TNapovedy(&aplikace));

    auto preklad = std::make_unique<QTranslator>();
    if (!preklad->load(QStringLiteral("qtbase_cs"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    preklad->setParent(&aplikace);
    QApplication::installTranslator(preklad.release());
    return true;
}
