#include "Sezeni.h"

TSezeni::TSezeni(TRelace relace, QObject* rodic) : QObject(rodic), m_relace(std::move(relace))
{
    const TZarunTyp& typ = Typ();
    // The index is not filled here; that waits for ProhledejDny or PrepniDenik.
    m_relace.aktivniDenik = typ.nazev;
    m_relace.slozkaDeniku = typ.slozka;
}

void TSezeni::PrepniDenik(const QString& nazev)
{
    const TZarunTyp& typ = TypPodleNazvu(nazev);
    m_relace.aktivniDenik = typ.nazev;
    m_relace.slozkaDeniku = typ.slozka;
    // Comes last, because the scan reads the path of the diary just set.
    ProhledejDny();
}

void TSezeni::PrepniDenik(const QString& nazev, TIndexDnu index)
{
    const TZarunTyp& typ = TypPodleNazvu(nazev);
    m_relace.aktivniDenik = typ.nazev;
    m_relace.slozkaDeniku = typ.slozka;
    m_index = std::move(index);
    Q_EMIT DenikPrepnut();
    Q_EMIT PoctyZmeneny();
}

void TSezeni::ProhledejDny()
{
    m_index.ProhledejDny(m_relace.CestaDeniku());
    Q_EMIT DenikPrepnut();
    Q_EMIT PoctyZmeneny();
}

void TSezeni::PrepocitejDny()
{
    m_index.PrepocitejDny(m_relace.CestaDeniku());
    Q_EMIT PoctyZmeneny();
}

void TSezeni::OznamZapsanyDen(const QDate& den, bool sKlicovymi)
{
    m_index.OznacDen(den);
    m_index.PridejZapsanyDen(den);
    if (sKlicovymi)
        m_index.PridejDenSKlicovymi(den);
    Q_EMIT DenZapsan(den);
}

void TSezeni::OznamSmazanyDen(const QDate& den)
{
    m_index.OdeberDen(den);
    Q_EMIT DenSmazan(den);
}

void TSezeni::OznamZamceni()
{
    Q_EMIT Zamceno();
}

void TSezeni::NastavSpusteni(const TStatistikaSpusteni& spusteni)
{
    m_spusteni = spusteni;
    Q_EMIT SpusteniZapocitano();
}
