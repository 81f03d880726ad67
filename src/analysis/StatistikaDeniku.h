#pragma once

#include <QLocale>
#include <QString>

#include <utility>
#include <vector>

class TCtenarDeniku;
struct TStatistikaSpusteni;
struct TZarunTyp;

// Text of one label of the statistics tab: its object name and what it shows.
using TPopisek = std::pair<QString, QString>;

// A record day of one kind; `pocet` 0 means no day had more than 0.
struct TRekordDne
{
    int pocet = 0;
    QString datum; // DD.MM.YYYY of the first day that reached it
};

// The diary figures of both boxes, counted from the day files.
struct TStatistikaDeniku
{
    int pocetDnu = 0;        // non-empty day files
    qint64 pocetZazitku = 0; // sum of the days' POCET
    QString nejstarsi;       // first day file's date, whatever its length; empty without files
    QString nejnovejsi;      // last day file's date
    TRekordDne zazitky;      // by POCET
    // Persons, areas, keywords, pictures: records of one experience and totals.
    TRekordDne rekordy[4];
    qint64 celkem[4] = {};
};

TStatistikaDeniku SpocitejStatistiku(const TCtenarDeniku& ctenar);

// The average rounded to three decimals (halves to even), shortest form, the locale's decimal
// separator and no thousands separator: 2 / 3 gives "0,667" in Czech, 6 / 3 gives "2".
QString Prumer(qint64 celkem, qint64 delitel, const QLocale& lokalita);

// Captions of the eight item-kind labels for a diary type ("Celkem osob:", "Nejvíc osob:", …).
std::vector<TPopisek> PopiskyTypuStatistiky(const TZarunTyp& typ);

// Every label the diary figures set, in the order of the boxes. Labels of a record that was not
// found show the type's caption and an empty value, so nothing of another diary stays behind;
// without day files the dates are empty too.
std::vector<TPopisek> PopiskyStatistiky(const TStatistikaDeniku& statistika, const TZarunTyp& typ,
                                        const QLocale& lokalita = QLocale());

// The value labels of the start figures.
std::vector<TPopisek> PopiskySpusteni(const TStatistikaSpusteni& spusteni);
