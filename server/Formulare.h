#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace vesnorweb {

// The two forms the program posts (experience upload, problem report), checked completely before
// anything is stored: every field known, none twice, every text Windows-1250, numbers in range.

struct TCastFormulare
{
    QByteArray nazev;
    QByteArray obsah;
    QByteArray souborovyNazev; // non-empty when the part is a file
    QByteArray typObsahu;
};

struct TNahrani
{
    QString login;
    QByteArray hesloMd5; // 32 lower-case hex digits, as the program sends it
    int typ = 0;
    std::optional<int> kategorie;
    int hodnoceni = -1;   // -1 none, 0 … 5
    int zobrazitKomu = 0; // 0 not chosen, 1 everybody, 2 registered users, 3 only me
    bool nezobrazit = false;
    QString cas;
    std::array<QString, 4> polozky;
    QDate datum;
    QString nadpis;
    QString obsah;
    QString poznamky;
};

struct TZprava
{
    QString predmet;
    QString jmeno;
    QString email;
    QString text;
    QString verze;
};

template <class T> struct TOvereni
{
    std::optional<T> hodnota;
    QString chyba; // the status line for the program when hodnota is empty
};

inline constexpr int kPocetTypu = 4;

// Bytes that are text in Windows-1250: no undefined code points, no control characters other than
// tab and line ends, and, unless the sender declared Windows-1250, not a UTF-8 text of Central
// European letters sent by mistake.
bool JeText1250(const QByteArray& bajty, bool deklarovano = false);

TOvereni<TNahrani> OverNahrani(const QList<TCastFormulare>& casti);
TOvereni<TZprava> OverZpravu(const QList<TCastFormulare>& casti);

// Texts shared with the pages and the replies.
QString ChybaPrihlaseni();

} // namespace vesnorweb
