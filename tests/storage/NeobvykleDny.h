#pragma once

// Day files that the program would not write but a reader must take as the general INI reader
// takes them: other line ends, spaces, repeated keys and sections, comments, odd bytes. Each is a
// pattern in Windows-1250 whose names and values between {{ and }} are enciphered with the
// password of the test (left as they are without one).

#include "storage/Relace.h"
#include "storage/Text1250.h"

#include <QByteArray>
#include <QTest>

#include <vector>

struct TNeobvyklyDen
{
    const char* nazev;
    QByteArray vzor;
    int zazitku;          // experiences the file holds
    QString osobyPrvniho; // the stored persons of the first one, plain
};

inline std::vector<TNeobvyklyDen> NeobvykleDny()
{
    const QString adamEva = QStringLiteral("Adam,Eva");
    return {
        {"CR LF", "[DEN]\r\nPOCET=2\r\n\r\n[{{Sen}}]\r\nOSOBY={{Adam,Eva}}\r\n\r\n[{{Druh\xFD}}]\r\n\r\n", 2,
         adamEva},
        {"jen LF",
         "[DEN]\nPOCET=1\n\n[{{Sen}}]\nOSOBY={{Adam,Eva}}\nZANRY={{Poh\xE1"
         "dka}}\n",
         1, adamEva},
        {"jen CR", "[DEN]\rPOCET=1\r[{{Sen}}]\rOSOBY={{Adam,Eva}}\rZANRY={{x}}\r", 1, adamEva},
        {"smisene konce radku", "[DEN]\r\nPOCET=1\n\r[{{Sen}}]\r\r\nOSOBY={{Adam,Eva}}\n\nZANRY={{x}}", 1,
         adamEva},
        {"bez konce posledniho radku", "[DEN]\r\nPOCET=1\r\n[{{Sen}}]\r\nOSOBY={{Adam,Eva}}", 1, adamEva},
        {"CR na samem konci", "[{{Sen}}]\r\nOSOBY={{Adam,Eva}}\r", 1, adamEva},
        {"prazdna hodnota vyhraje", "[{{Sen}}]\r\nOSOBY=\r\nOSOBY={{Eva}}\r\nZANRY=  \r\n", 1, QString()},
        {"opakovany klic jinou velikosti", "[{{Sen}}]\r\nosoby={{Adam}}\r\nOSOBY={{Eva}}\r\n", 1,
         QStringLiteral("Adam")},
        {"opakovana sekce pokracuje",
         "[{{Sen}}]\r\nZANRY={{x}}\r\n[{{Jin\xFD}}]\r\nOSOBY={{Eva}}\r\n[{{Sen}}]\r\nOSOBY={{Adam,Eva}}"
         "\r\nZANRY={{y}}\r\n",
         2, adamEva},
        {"sekce s diakritikou jinou velikosti",
         "[\x8A\xCD\x50]\r\nOSOBY={{Adam,Eva}}\r\n[\x9A\xED\x70]\r\nZANRY={{x}}\r\n", 1, adamEva},
        {"mezery a ridici znaky",
         " \t[{{Sen}}] \r\n\t OSOBY \t=  {{Adam,Eva}} \x01\r\n  LUCIDITA=\t{{2}}\r\n", 1, adamEva},
        {"komentar, radek bez rovnitka a prazdny klic",
         "[{{Sen}}]\r\n;OSOBY={{Cyril}}\r\nOSOBY\r\n={{Cyril}}\r\nOSOBY={{Adam,Eva}}\r\n", 1, adamEva},
        {"radky pred prvni sekci", "OSOBY={{Cyril}}\r\nsmeti\r\n[{{Sen}}]\r\nOSOBY={{Adam,Eva}}\r\n", 1,
         adamEva},
        {"hlavicka malymi a uprostred",
         "[{{Sen}}]\r\nOSOBY={{Adam,Eva}}\r\n[den]\r\npocet=$3\r\n[{{Druh\xFD}}]\r\n", 2, adamEva},
        {"pocet neni cislo", "[DEN]\r\nPOCET=dva\r\n[{{Sen}}]\r\nOSOBY={{Adam,Eva}}\r\n", 1, adamEva},
        {"lucidita bez kategorie a divna",
         "[{{Sen}}]\r\nLUCIDITA=-1\r\nOSOBY={{Adam,Eva}}\r\n[{{Jin\xFD}}]\r\nLUCIDITA={{x1}}\r\n", 2,
         adamEva},
        {"klic s bajtem nad ASCII",
         "[{{Sen}}]\r\nOSOBY\xA0={{Cyril}}\r\nOSOB\xDD={{Cyril}}\r\nOSOBY={{Adam,Eva}}\r\n", 1, adamEva},
        {"nulove bajty", "[{{Sen}}]\r\nOSOBY={{Adam,Eva}}\r\n" + QByteArray("\0\0\r\nZANRY=a\0b\r\n\0", 16),
         1, adamEva},
        {"sifra s bajtem nad ASCII a liche delky",
         "[{{Sen}}]\r\nOSOBY={{Adam,Eva}}\r\nZANRY=abc\xE1\r\nKLICOVE=abcdefg\r\n", 1, adamEva},
        {"BOM UTF-8", "\xEF\xBB\xBF[DEN]\r\nPOCET=1\r\n[{{Sen}}]\r\nOSOBY={{Adam,Eva}}\r\nZANRY=\xC5\xBD\r\n",
         1, adamEva},
        {"prazdny soubor", QByteArray(), 0, QString()},
        {"dlouha hodnota na konci souboru",
         "[{{Sen}}]\r\nOSOBY={{Adam,Eva}}\r\nOBSAH={{" + QByteArray(12000, 'x') + "}}", 1, adamEva},
    };
}

// The pattern with its marked names and values enciphered as the program stores them.
inline QByteArray SestavDen(const TRelace& relace, const QByteArray& vzor)
{
    QByteArray vysledek;
    qsizetype od = 0;
    for (;;) {
        const qsizetype zacatek = vzor.indexOf("{{", od);
        if (zacatek < 0)
            break;
        const qsizetype konec = vzor.indexOf("}}", zacatek);
        vysledek += vzor.mid(od, zacatek - od);
        const QString otevreny = DekodujText1250(vzor.mid(zacatek + 2, konec - zacatek - 2));
        vysledek += KodujText1250(Sifruj(relace, otevreny));
        od = konec + 2;
    }
    return vysledek + vzor.mid(od);
}

// Every unusual day with and without a password.
inline void PridejRadkyNeobvyklychDnu()
{
    QTest::addColumn<QString>("heslo");
    QTest::addColumn<QByteArray>("vzor");
    QTest::addColumn<int>("zazitku");
    QTest::addColumn<QString>("osoby");
    for (const char* heslo : {"", "tajn\xC3\xA9"})
        for (const TNeobvyklyDen& den : NeobvykleDny())
            QTest::addRow("%s, %s", den.nazev, *heslo ? "s heslem" : "bez hesla")
                << QString::fromUtf8(heslo) << den.vzor << den.zazitku << den.osobyPrvniho;
}
