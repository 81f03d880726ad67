#include "ui/main/Lista.h"

#include "ui/common/Dialogy.h"
#include "ui/common/ProvedPrikaz.h"

#include "ui/common/Logo.h"
#include "ui/main/UnitHeslo.h"

#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWindowStateChangeEvent>

TLista::TLista(QMainWindow* okno, std::function<void()> ulozDen, std::function<void(bool)> zobrazObsah,
               std::function<QString()> heslo)
    : QObject(okno), m_okno(okno), m_ulozDen(std::move(ulozDen)), m_zobrazObsah(std::move(zobrazObsah)),
      m_heslo(std::move(heslo)), m_menu(std::make_unique<QMenu>()),
      m_logika(*this, QSystemTrayIcon::isSystemTrayAvailable())
{
    m_menu->setObjectName(QStringLiteral("TrayMenu"));
    QAction* zobrazit = m_menu->addAction(QStringLiteral("Skrýt / Zobrazit"));
    zobrazit->setObjectName(QStringLiteral("Zobrazit1"));
    m_menu->setDefaultAction(zobrazit);
    m_menu->addSeparator();
    QAction* bez = m_menu->addAction(QStringLiteral("Konec (bez uložení)"));
    bez->setObjectName(QStringLiteral("KonecBezUlozeni1"));
    QAction* s = m_menu->addAction(QStringLiteral("Konec (s uložením)"));
    s->setObjectName(QStringLiteral("KonecSUlozenim1"));

    connect(zobrazit, &QAction::triggered, this, &TLista::SkrytZobrazit);
    connect(bez, &QAction::triggered, this, [this] { Skonci(false); });
    connect(s, &QAction::triggered, this, [this] { Skonci(true); });

    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_ikona = new QSystemTrayIcon(IkonaProgramu(), this);
        m_ikona->setObjectName(QStringLiteral("TrayIcon"));
        m_ikona->setToolTip(QStringLiteral("Lunaret"));
        m_ikona->setContextMenu(m_menu.get());
        connect(m_ikona, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason duvod) {
            if (duvod == QSystemTrayIcon::Trigger)
                SkrytZobrazit();
        });
    }
    m_okno->installEventFilter(this);
}

TLista::~TLista() = default;

void TLista::Nastav(bool vzdy, bool minimalizovat, bool hesloPriObnoveni)
{
    Proved([&] { m_logika.Nastav(vzdy, minimalizovat, hesloPriObnoveni); });
}

void TLista::Obnov()
{
    Proved([this] { m_logika.Vyvolej(); });
}

void TLista::SkrytZobrazit()
{
    Proved([this] { m_logika.SkrytZobrazit(); });
}

void TLista::Skonci(bool sUlozenim)
{
    if (m_hloubka > 0) {
        // The prompt's own event loop is running: end it first, and end the program once the
        // restore it belongs to has unwound.
        m_konec = sUlozenim;
        ZrusHeslo();
        return;
    }
    if (sUlozenim)
        Q_EMIT KonecSUlozenim();
    else
        Q_EMIT KonecBezUlozeni();
}

void TLista::Proved(const std::function<void()>& krok)
{
    {
        // Lowered on every way out, or a later exit would wait for a prompt that is gone.
        struct THloubka
        {
            int& hloubka;
            explicit THloubka(int& h) : hloubka(++h) {}
            ~THloubka() { --hloubka; }
        } hloubka(m_hloubka);
        krok();
    }
    if (m_hloubka == 0 && m_konec) {
        const bool sUlozenim = *m_konec;
        m_konec.reset();
        Skonci(sUlozenim);
    }
}

bool TLista::eventFilter(QObject* objekt, QEvent* udalost)
{
    if (objekt == m_okno && udalost->type() == QEvent::WindowStateChange) {
        const bool bylo = static_cast<QWindowStateChangeEvent*>(udalost)->oldState() & Qt::WindowMinimized;
        const bool je = m_okno->windowState() & Qt::WindowMinimized;
        // Handled after the event, since the restore may open a modal prompt; by then the state
        // may have changed again, and a stale report must not cancel a new prompt.
        if (bylo != je)
            QMetaObject::invokeMethod(
                this,
                [this, je] {
                    if (bool(m_okno->windowState() & Qt::WindowMinimized) != je)
                        return;
                    Proved([this, je] { je ? m_logika.Minimalizovano() : m_logika.Obnoveno(); });
                },
                Qt::QueuedConnection);
    }
    return QObject::eventFilter(objekt, udalost);
}

bool TLista::UlozDen()
{
    // Called from window events: a failed save is shown here and must not leave the event loop.
    return !m_ulozDen || ProvedPrikaz(m_okno, m_ulozDen);
}

void TLista::ZobrazObsah(bool zobrazit)
{
    if (m_zobrazObsah)
        m_zobrazObsah(zobrazit);
}

void TLista::SchovejDoListy()
{
    // Kept minimised while hidden, so that showing it again is a restore.
    m_okno->setWindowState(m_okno->windowState() | Qt::WindowMinimized);
    m_okno->hide();
}

void TLista::Minimalizuj()
{
    m_okno->setWindowState(m_okno->windowState() | Qt::WindowMinimized);
    m_okno->show();
}

void TLista::ZobrazOkno()
{
    m_okno->setWindowState((m_okno->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    m_okno->show();
    m_okno->raise();
    m_okno->activateWindow();
}

bool TLista::ZadejHeslo()
{
    TFrmHeslo prompt(m_heslo(), m_okno);
    m_otevreneHeslo = &prompt;
    const bool spravne = TDialogy::Aktualni().SpustDialog(prompt) == QDialog::Accepted;
    m_otevreneHeslo = nullptr;
    return spravne;
}

void TLista::ZrusHeslo()
{
    if (m_otevreneHeslo)
        m_otevreneHeslo->reject();
}

void TLista::ZobrazIkonu(bool zobrazit)
{
    if (m_ikona)
        m_ikona->setVisible(zobrazit);
}

bool TLista::ProfilMaHeslo() const
{
    return m_heslo && !m_heslo().isEmpty();
}
