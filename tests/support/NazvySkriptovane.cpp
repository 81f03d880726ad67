/*
 * Answers name questions from a queue that Ocekavej fills and Zadej empties from the front, one
 * entry per question. Chyby joins the questions that found the queue empty with the answers still
 * waiting in it, so call it after the tested action has ended.
 */
#include "NazvySkriptovane.h"

TNazvySkriptovane& TNazvySkriptovane::Nainstaluj()
{
    auto nazvy = std::make_unique<TNazvySkriptovane>();
    // Taken before the move, which leaves `nazvy` empty.
    TNazvySkriptovane& odkaz = *nazvy;
    TZadavaniNazvu::Nastav(std::move(nazvy));
    return odkaz;
}

void TNazvySkriptovane::Ocekavej(std::optional<QString> odpoved)
{
    m_fronta.push_back(std::move(odpoved));
}

QStringList TNazvySkriptovane::Chyby() const
{
    QStringList chyby = m_selhani;
    for (const std::optional<QString>& odpoved : m_fronta)
        chyby << QStringLiteral("name answer never asked for: %1")
                     .arg(odpoved ? QLatin1Char('"') + *odpoved + QLatin1Char('"')
                                  : QStringLiteral("cancel"));
    return chyby;
}

std::optional<QString> TNazvySkriptovane::Zadej(QWidget*, const TDotazNaNazev& dotaz)
{
    m_dotazy.push_back(dotaz);
    if (m_fronta.empty()) {
        m_selhani << QStringLiteral("unexpected name question [%1] \"%2\"").arg(dotaz.titulek, dotaz.popisek);
        return std::nullopt;
    }
    // An empty entry is a planned Cancel and, unlike an empty queue, is not noted as a failure.
    if (!m_fronta.front()) {
        m_fronta.pop_front();
        return std::nullopt;
    }
    QString nazev = *m_fronta.front();
    m_fronta.pop_front();
    return nazev;
}
