#include "ui/common/Aplikace.h"

#include "ui/common/Logo.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QToolTip>
#include <QTranslator>

#include <memory>

bool PripravAplikaci(QApplication& aplikace)
{
    QApplication::setApplicationName(QStringLiteral("Vesnor"));
    // The interface is Czech whatever the system locale: calendars and date pickers too.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
    QApplication::setWindowIcon(IkonaProgramu());

    // Hints on a warm light background, as the program has always shown them.
    QPalette napoveda = QToolTip::palette();
    napoveda.setColor(QPalette::ToolTipBase, QColor(255, 251, 240));
    napoveda.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(napoveda);

    auto preklad = std::make_unique<QTranslator>();
    if (!preklad->load(QStringLiteral("qtbase_cs"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    preklad->setParent(&aplikace);
    QApplication::installTranslator(preklad.release());
    return true;
}
