#pragma once

#include <QDate>
#include <QString>

// Czech number agreement: `jeden` for 1, `dva` for 2 … 4, `pet` for every other number.
QString TvarCisla(int pocet, const QString& jeden, const QString& dva, const QString& pet);

// " Den 13.02.2010 - 2 zážitky " (caption of the day group).
QString TextStavuDne(const QDate& den, int pocetZazitku);
QString TextPoctuDnu(int pocet);     // "3 dny"
QString TextPoctuZaznamu(int pocet); // "21 zážitků"

// An estimate of the moon phase of the day, for example "50% - 1. čtvrt".
QString FazeMesice(const QDate& den);

// The name day of the date, "???" when the table has none.
QString Svatek(const QDate& den);
// "Dnes má svátek: " + name.
QString TextSvatku(const QDate& dnes);
