#include "Aplikace.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

bool PripravAplikaci(QApplication& aplikace)
{
    QApplication::setApplicationName(QStringLiteral("Vesnor"));
    // The interface is Czech whatever the system locale: calendars and date pickers too.
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));

    auto preklad = std::make_unique<QTranslator>();
    if (!preklad->load(QStringLiteral("qtbase_cs"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    preklad->setParent(&aplikace);
    QApplication::installTranslator(preklad.release());
    return true;
}
