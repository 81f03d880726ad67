#include "Oblibene.h"

#include "storage/IniSoubor.h"
#include "storage/VesnorChyba.h"
#include "ZarunTyp.h"

#include <algorithm>

const QString kOblibeneZazitky = QStringLiteral("Oblíbené zážitky");

QString OblibenePolozky(const QString& slovo)
{
    return QStringLiteral("Oblíbené - ") + slovo;
}

namespace {
const QString kPosledni = QStringLiteral("Poslední");

QString KlicSlotu(int slot)
{
    return QStringLiteral("Oblíbené") + QString::number(slot);
}

QStringList NactiNabidku(const TIniSoubor& ini, const QString& sekce, int velikost)
{
    QStringList nabidka;
    for (int slot = 0; slot < velikost; ++slot) {
        const QString nazev = ini.CtiText(sekce, KlicSlotu(slot));
        if (!nazev.isEmpty())
            nabidka.append(nazev);
    }
    return nabidka;
}
} // namespace

TOblibene::TOblibene(QString cestaNastaveni, const TZarunTyp& typ, const QString& seznam, int velikost)
    : m_cesta(std::move(cestaNastaveni)), m_sekce(typ.prefixOblibenych + seznam),
      m_velikost(std::max(velikost, 0))
{
    try {
        m_nabidka = NactiNabidku(TIniSoubor(m_cesta), m_sekce, m_velikost);
    } catch (const VesnorChyba&) {
        // An unreadable settings file only means that nothing is offered.
    }
}

bool TOblibene::Zapamatuj(const QString& nazev)
{
    if (m_nabidka.contains(nazev, Qt::CaseSensitive))
        return false;
    // A line break would split the entry and spill into the rest of the settings file.
    if (nazev.contains(QLatin1Char('\r')) || nazev.contains(QLatin1Char('\n')) || nazev.contains(QChar(0)))
        return false;

    // Read again just before writing, so nothing written meanwhile by others is lost.
    TIniSoubor ini(m_cesta);
    const int posledni = ini.CtiCislo(m_sekce, kPosledni, 0);
    // A hand-edited negative value would point at a slot that is never offered.
    const int slot = (posledni < 0 || posledni >= m_velikost - 1) ? 0 : posledni + 1;
    ini.ZapisText(m_sekce, KlicSlotu(slot), nazev);
    ini.ZapisCislo(m_sekce, kPosledni, slot);
    ini.Uloz();
    m_nabidka = NactiNabidku(ini, m_sekce, m_velikost);
    return true;
}
