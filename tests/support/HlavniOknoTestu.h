#pragma once

// The main window over a program folder of its own, with scripted dialogs and names and a stopped
// clock: the fixture of the tests that drive one of its tabs.

#include "DialogySkriptovane.h"
#include "NazvySkriptovane.h"
#include "ProgramovaSlozka.h"
#include "storage/Hodiny.h"
#include "ui/main/UnitHlavni.h"

#include <QTableWidget>
#include <QtTest>

#include <memory>

class THlavniOknoTestu
{
protected:
    // Stops the clock, installs the scripted dialogs and names and makes the folder; days are
    // written into m_slozka before Otevri.
    void Priprav(const QDateTime& ted)
    {
        THodiny::Zastav(ted);
        m_dialogy = &TDialogySkriptovane::Nainstaluj();
        m_nazvy = &TNazvySkriptovane::Nainstaluj();
        m_slozka = std::make_unique<TProgramovaSlozka>(QStringLiteral("Jana"), QStringLiteral("heslo"));
    }

    // The window made, not shown.
    void Vytvor() { m_hlavni = std::make_unique<TFrmHlavni>(m_slozka->Relace(), TNastaveniInstalace{}); }

    // False when the window never showed.
    bool Otevri()
    {
        Vytvor();
        m_hlavni->show();
        return QTest::qWaitForWindowExposed(m_hlavni.get());
    }

    // Closes the window and removes the folder; returns what the scripted dialogs and names found
    // wrong (a question that never came, an unexpected message).
    QStringList Uklid()
    {
        m_hlavni.reset();
        const QStringList chyby = m_dialogy->Chyby() + m_nazvy->Chyby();
        m_slozka.reset();
        THodiny::Zastav(std::nullopt);
        return chyby;
    }

    // The first `sloupcu` cells of each row of a grid, joined by "|".
    QStringList RadkyMrizky(const char* nazev, int sloupcu) const
    {
        auto* mrizka = Prvek<QTableWidget>(nazev);
        QStringList radky;
        for (int r = 0; r < mrizka->rowCount(); ++r) {
            QStringList bunky;
            for (int s = 0; s < sloupcu; ++s)
                bunky.append(mrizka->item(r, s)->text());
            radky.append(bunky.join(QLatin1Char('|')));
        }
        return radky;
    }

    template <typename T> T* Prvek(const char* nazev) const
    {
        T* prvek = m_hlavni->findChild<T*>(QLatin1String(nazev));
        if (!prvek)
            qFatal("missing control %s", nazev);
        return prvek;
    }

    std::unique_ptr<TProgramovaSlozka> m_slozka;
    std::unique_ptr<TFrmHlavni> m_hlavni;
    TDialogySkriptovane* m_dialogy = nullptr;
    TNazvySkriptovane* m_nazvy = nullptr;
};
