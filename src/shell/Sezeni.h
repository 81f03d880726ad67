#pragma once

#include "shell/StatistikaSpusteni.h"
#include "storage/Relace.h"
#include "writing/DenikEditoru.h"
#include "writing/IndexDnu.h"
#include "writing/ZarunTyp.h"

#include <QDate>
#include <QObject>

// The one owner of "which user, which diary, which days are written" for the whole run: the
// login context, the active diary type and the index of its written days. The tabs and commands
// read it and follow its signals instead of being called one by one.
class TSezeni : public QObject, public TDenikEditoru
{
    Q_OBJECT

public:
    explicit TSezeni(TRelace relace, QObject* rodic = nullptr);

    const TRelace& Relace() const override { return m_relace; }
    const TZarunTyp& Typ() const { return TypPodleNazvu(m_relace.aktivniDenik); }
    const TIndexDnu& Index() const override { return m_index; }
    // The figures of the profile's starts, counted once at the start of the run.
    const TStatistikaSpusteni& Spusteni() const { return m_spusteni; }
    void NastavSpusteni(const TStatistikaSpusteni& spusteni);

    // Makes the type of that name the active diary (any other name opens the dream diary) and
    // rebuilds the index of its written days. The caller saves the open experience first.
    void PrepniDenik(const QString& nazev);
    // The same with the index of the new diary's folder already built (on a worker, say).
    void PrepniDenik(const QString& nazev, TIndexDnu index);
    // Rebuilds the index of the active diary, for example after a restore replaced its days.
    void ProhledejDny();
    // Recounts the days and experiences of the active diary only.
    void PrepocitejDny() override;

    // Told by the editor: a day was written (with keywords or not) or deleted.
    void OznamZapsanyDen(const QDate& den, bool sKlicovymi) override;
    void OznamSmazanyDen(const QDate& den) override;
    // Told by the main window: the diary was hidden behind the password prompt. Whatever keeps
    // deciphered text in memory lets it go.
    void OznamZamceni();

Q_SIGNALS:
    // The active diary changed, or its days were read anew: everything shown of it is stale.
    void DenikPrepnut();
    void DenZapsan(const QDate& den);
    void DenSmazan(const QDate& den);
    void PoctyZmeneny();
    void Zamceno();
    void SpusteniZapocitano();

private:
    TRelace m_relace;
    TIndexDnu m_index;
    TStatistikaSpusteni m_spusteni;
};
