#pragma once

// The main window as far as a tab made on its own needs it: it records which tab was brought to
// the front, shows every tab and hands a dictionary search to `hledejVeSnari` when one is set.

#include "ui/common/ZalozkaOkna.h"

#include <QList>

#include <functional>

class TNavigaceTestu : public TNavigace
{
public:
    QList<TZalozka> ukazane;
    std::function<void(const QString& vzor, bool pridat)> hledejVeSnari;

    void UkazZalozku(TZalozka zalozka) override { ukazane.append(zalozka); }
    bool ZalozkaViditelna(TZalozka) const override { return true; }
    void OtevriKUprave(const QDate&, const QString&) override {}
    void OtevriKeCteni(const QDate&, const QString&, const TZvyrazneni&) override {}
    void HledejVeSnari(const QString& vzor, bool pridat) override
    {
        if (hledejVeSnari)
            hledejVeSnari(vzor, pridat);
    }
    void UlozOtevrenyZazitek() override {}
    QAction* PridejPrikaz(TMenu, const QString&, const QString&, const QKeySequence&,
                          std::function<void()>) override
    {
        return nullptr;
    }
};
