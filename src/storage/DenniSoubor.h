#pragma once

#include "PoleZaznamu.h"
#include "SouboryDnu.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <span>
#include <vector>

struct TRelace;

// A day's date parsed from a year-month-day text.
struct TDatumDne
{
    QString denText;   // two digits
    QString mesicText; // two digits
    QString nazevMesice;
    QString rokText;
    quint16 den = 0;
    quint16 mesic = 0;
    quint16 rok = 0;
    QString kmen;      // YYYY-MM-DD, the day file's name without extension
    QString zobrazeni; // DD.MM.YYYY
    QDate datum;
};

// Throws VesnorChyba when the text is no valid date.
TDatumDne RozeberDatum(const QString& text);
TDatumDne RozeberDatum(const QDate& datum);

// One day file.
struct TDen
{
    TDatumDne datum;
    int pocet = 0;
    std::vector<TZaznam> zaznamy;
};

// The day file of `datum` in the active diary of `relace`.
QString CestaDne(const TRelace& relace, const TDatumDne& datum);

// Names of the day's experiences in file order. A day file whose experiences were all deleted is
// deleted; a damaged one, from which no experience can be read, is moved into
// "poskozene/<diary>/" in the profile folder and VesnorChyba (TDruhChyby::Data) tells the user.
QStringList NactiDen(const TRelace& relace, const TDatumDne& datum);
// Throws VesnorChyba("Soubor se dnem neexistuje!") when the day file is missing.
TZaznam NactiZaznam(const TRelace& relace, const TDatumDne& datum, const QString& nazev);
// All experiences of a day, in file order (an empty day when the file is missing).
TDen NactiCelyDen(const TRelace& relace, const TDatumDne& datum);
// The same for many days at once, each handed to `den` in the given order: their names and
// values are deciphered together, which keeps the cipher's lanes full (a dozen days and more
// read several times faster than one by one). A day that cannot be read throws VesnorChyba after
// the days before it were handed on.
void NactiCeleDny(const TRelace& relace, std::span<const TDatumDne> dny,
                  const std::function<void(TDen&)>& den);

// Reading and saving on a day file's image in memory, so a whole day is built and checked
// without a file. When ZapisZaznamDoIni throws, `ini` may hold part of the experience.
class TIniSoubor;
TDen DenZIni(const TRelace& relace, const TDatumDne& datum, const TIniSoubor& ini);
void ZapisZaznamDoIni(const TRelace& relace, TIniSoubor& ini, const TZaznam& zaznam, int pocet);

// Creates the diary folder (one level) when missing; throws VesnorChyba when it cannot.
void ZajistiSlozkuDeniku(const TRelace& relace);

// Writes one experience and the day's count. Every value is checked before anything is
// written; on any failure the day file stays as it was and VesnorChyba is thrown.
void UlozZaznam(const TRelace& relace, const TDatumDne& datum, const TZaznam& zaznam, int pocet);
void SmazZaznam(const TRelace& relace, const TDatumDne& datum, const QString& nazev, int zbyvajiciPocet);
void PrejmenujZaznam(const TRelace& relace, const TDatumDne& datum, const QString& stary,
                     const QString& novy);
// Throws VesnorChyba("Nelze smazat soubor se dnem!") when the file exists and stays.
void SmazDen(const TRelace& relace, const TDatumDne& datum);

// File stems of the written days of the active diary, ascending (the days of SouboryDnu).
QStringList SeznamDnu(const TRelace& relace);

// The plain value of a stored field: deciphered, except the plain "-1" of no category that
// older files keep even under a password.
QString OtevrenaZUlozene(const TRelace& relace, const TPoleZaznamu& pole, QStringView ulozena);
// What of a stored value is enciphered: the value, or nothing for that plain "-1".
QStringView UlozenaKOtevreni(const TPoleZaznamu& pole, QStringView ulozena);
