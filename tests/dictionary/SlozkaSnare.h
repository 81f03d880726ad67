#pragma once

// A program folder with dictionary files written for one test.

#include "ProgramovaSlozka.h"
#include "storage/Text1250.h"

class TSlozkaSnare : public TProgramovaSlozka
{
public:
    using TProgramovaSlozka::TProgramovaSlozka;

    QString Program() const { return Relace().slozkaProgramu; }

    // Writes `radky` as a Windows-1250 file with CR LF after every line.
    void ZapisSoubor(const QString& relativni, const QStringList& radky) const
    {
        QByteArray bajty;
        for (const QString& radek : radky)
            bajty += KodujText1250(radek) + "\r\n";
        Zapis(Cesta(relativni), bajty);
    }
    void ZapisPismeno(char pismeno, const QStringList& radky) const
    {
        ZapisSoubor(QStringLiteral("snar/snar") + QLatin1Char(pismeno) + QStringLiteral(".txt"), radky);
    }
};
