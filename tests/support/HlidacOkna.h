#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

// Acts on a modal window of type T as soon as its modal loop runs. When none comes within five
// seconds, it closes such a window itself, so a failing test never hangs. Checks belong after
// the window has closed: a failed check inside the timer would leave the window open for ever.
template <typename T> class THlidacOkna : public QObject
{
public:
    // With `zavritPoAkci`, a window the action left open is rejected.
    explicit THlidacOkna(std::function<void(T*)> akce, bool zavritPoAkci = false)
        : m_akce(std::move(akce)), m_zavritPoAkci(zavritPoAkci)
    {
        m_casovac.setInterval(10);
        connect(&m_casovac, &QTimer::timeout, this, &THlidacOkna::Zkus);
        m_casovac.start();
    }
    bool Nalezeno() const { return m_nalezeno; }

private:
    void Zkus()
    {
        if (auto* okno = qobject_cast<T*>(QApplication::activeModalWidget())) {
            m_casovac.stop();
            m_nalezeno = true;
            m_akce(okno);
            if (m_zavritPoAkci && okno->isVisible())
                okno->done(QDialog::Rejected);
        } else if (++m_pokusy > 500) {
            m_casovac.stop();
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* okno = qobject_cast<T*>(widget))
                    okno->done(QDialog::Rejected);
        }
    }

    std::function<void(T*)> m_akce;
    bool m_zavritPoAkci;
    QTimer m_casovac;
    int m_pokusy = 0;
    bool m_nalezeno = false;
};
