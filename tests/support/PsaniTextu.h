#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

// Types `text` into `cil` the way a keyboard does: one key press and release per character,
// the character as the event's text. QTest::keyClicks passes characters through Latin-1 and
// so cannot type Czech letters. "\n" is the Enter key.
inline void NapisText(QWidget* cil, const QString& text)
{
    for (const uint kod : text.toUcs4()) {
        const char32_t znak = kod;
        QString textZnaku = QString::fromUcs4(&znak, 1);
        int klavesa = static_cast<int>(QChar::toUpper(znak));
        if (znak == U'\n') {
            klavesa = Qt::Key_Return;
            textZnaku = QStringLiteral("\r");
        }
        QKeyEvent stisk(QEvent::KeyPress, klavesa, Qt::NoModifier, textZnaku);
        QApplication::sendEvent(cil, &stisk);
        QKeyEvent uvolneni(QEvent::KeyRelease, klavesa, Qt::NoModifier, textZnaku);
        QApplication::sendEvent(cil, &uvolneni);
    }
}
