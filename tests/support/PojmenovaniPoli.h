#pragma once

// What a screen reader hears for the fields of a window, asked through Qt's accessibility
// interfaces as the AT-SPI bridge asks them: a field with a row label is labelled by that label
// alone (not also by the title of the group around it), and a field without one still has a
// name of its own.

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

inline QStringList ChybyPojmenovaniPoli(QWidget* okno)
{
    QAccessible::setActive(true);
    QStringList chyby;
    auto jePole = [](QWidget* w) {
        if (qobject_cast<QLineEdit*>(w))
            // The line edit of a combo box or spin box speaks through its owner.
            return !qobject_cast<QComboBox*>(w->parentWidget()) &&
                   !qobject_cast<QAbstractSpinBox*>(w->parentWidget());
        return qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
               qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
               qobject_cast<QAbstractSlider*>(w);
    };
    const QList<QLabel*> popisky = okno->findChildren<QLabel*>();
    for (QWidget* pole : okno->findChildren<QWidget*>()) {
        // Scroll bars and the parts Qt builds inside its own widgets are not fields of ours.
        if (!jePole(pole) || qobject_cast<QScrollBar*>(pole) ||
            pole->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QAccessibleInterface* rozhrani = QAccessible::queryAccessibleInterface(pole);
        if (!rozhrani)
            continue;
        QStringList oznaceni;
        for (const auto& [popisek, vztah] : rozhrani->relations(QAccessible::Label))
            if (popisek)
                oznaceni << popisek->text(QAccessible::Name);
        QLabel* radek = nullptr;
        for (QLabel* popisek : popisky)
            if (popisek->buddy() == pole)
                radek = popisek;
        const QString nazev = pole->objectName().isEmpty()
                                  ? QString::fromLatin1(pole->metaObject()->className())
                                  : pole->objectName();
        const QString textRadku = radek ? QString(radek->text()).remove(QLatin1Char('&')) : QString();
        if (radek && oznaceni != QStringList{textRadku})
            chyby << QStringLiteral("%1: labelled by [%2], not by its row label \"%3\" alone")
                         .arg(nazev, oznaceni.join(QStringLiteral(" | ")), textRadku);
        else if (!radek && oznaceni.isEmpty() && pole->accessibleName().isEmpty())
            chyby << QStringLiteral("%1: no name for a screen reader").arg(nazev);
    }
    return chyby;
}
