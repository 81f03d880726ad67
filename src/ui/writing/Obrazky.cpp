/*
 * Adds and edits picture files by working out the path, running the picture window and writing the
 * result as PNG. Pridej starts from a blank picture and Uprav from the stored one; both finish in
 * UpravAUloz.
 */
#include "ui/writing/Obrazky.h"

#include "storage/DenniSoubor.h"
#include "storage/ObrazekSoubor.h"
#include "storage/Relace.h"
#include "ui/common/ProvedPrikaz.h"
#include "ui/writing/UnitObrazek.h"

#include <QFile>
#include <QFileInfo>

#include <exception>

// An empty function falls back to SpustOknoObrazku, so m_okno can be called without a test.
TObsluhaObrazkuOkno::TObsluhaObrazkuOkno(TOknoObrazku okno)
    : m_okno(okno ? std::move(okno) : TOknoObrazku(SpustOknoObrazku))
{
}

bool TObsluhaObrazkuOkno::UpravAUloz(QWidget* rodic, const TRelace& relace, const QString& cesta,
                                     const QString& nazev, const QImage& obrazek)
{
    const std::optional<QImage> vysledek = m_okno(rodic, nazev, obrazek);
    if (!vysledek)
        return false;
    return ProvedPrikaz(rodic, [&] {
        // The folder must be there before the file is written into it; an error in either step
        // makes the result false.
        ZajistiSlozkuDeniku(relace);
        UlozSouborObrazku(cesta, KodujPng(*vysledek));
    });
}

bool TObsluhaObrazkuOkno::Pridej(QWidget* rodic, const TRelace& relace, const TDatumDne& datum,
                                 const QString& zaznam, const QString& obrazek)
{
    QString cesta;
    // A name the cipher refuses is reported before the user draws anything.
    if (!ProvedPrikaz(rodic, [&] { cesta = CestaObrazku(relace, datum, zaznam, obrazek); }))
        return false;
    return UpravAUloz(rodic, relace, cesta, obrazek, PrazdnyObrazek());
}

void TObsluhaObrazkuOkno::Uprav(QWidget* rodic, const TRelace& relace, const TDatumDne& datum,
                                const QString& zaznam, const QString& obrazek)
{
    QString cesta;
    if (!ProvedPrikaz(rodic, [&] { cesta = CestaObrazku(relace, datum, zaznam, obrazek); }))
        return;
    // A missing file quietly gives a blank picture; loading is tried only for a file that exists.
    const QImage puvodni =
        QFileInfo::exists(cesta) ? NactiObrazekNeboPrazdny(rodic, cesta) : PrazdnyObrazek();
    UpravAUloz(rodic, relace, cesta, obrazek, puvodni);
}
