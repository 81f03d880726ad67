#pragma once

#include "ui/writing/UnitPridat.h"

#include <deque>
#include <optional>
#include <vector>

// Name questions answered from a script, in order, without a window. Every question is
// recorded. A question the script does not expect is cancelled and noted as a failure;
// answers left over mean an expected question never came.
class TNazvySkriptovane : public TZadavaniNazvu
{
public:
    // Installs a fresh scripted way for the whole program; valid until the next install.
    static TNazvySkriptovane& Nainstaluj();

    // The name to confirm; nothing answers with Cancel.
    void Ocekavej(std::optional<QString> odpoved);

    const std::vector<TDotazNaNazev>& Dotazy() const { return m_dotazy; }
    QStringList Chyby() const; // empty when the script ran as planned

    std::optional<QString> Zadej(QWidget* rodic, const TDotazNaNazev& dotaz) override;

private:
    std::deque<std::optional<QString>> m_fronta;
    std::vector<TDotazNaNazev> m_dotazy;
    QStringList m_selhani;
};
