#pragma once

#include <QChar>
#include <QString>

#include <array>

// The four diaries of a profile: the one place that names their folders.
struct TPopisDeniku
{
    QChar pismeno;   // 'a', 'b', 'm' or 's': the first letter of the folder and of its backups
    QString slozka;  // folder in the profile folder, without "/", for example "szarun"
    QString nazev;   // the diary type's name, for example "Lunaret"
    QString vDeniku; // the diary in the restore question, for example "v Běžném deníku"

    QString SlozkaSLomitkem() const { return slozka + QLatin1Char('/'); }
};

// Astral, ordinary, magical and dream diary, in menu order (the index is the type's number).
const std::array<TPopisDeniku, 4>& TabulkaDeniku();

// Nothing when no diary matches; letter, folder (without "/") and name match exactly.
const TPopisDeniku* DenikPodlePismene(QChar pismeno);
const TPopisDeniku* DenikPodleSlozky(QStringView slozka);
const TPopisDeniku* DenikPodleNazvu(const QString& nazev);
