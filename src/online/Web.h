#pragma once

#include "online/VerzeProgramu.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What the program sends to the web service and how it reads the answers.

inline const QString kCestaNahrani = QStringLiteral("/zarun_pridat.php");
inline const QString kCestaKategorii = QStringLiteral("/zarun_funkce.php?co=kategorie&typ=");
inline const QString kCestaHlaseni = QStringLiteral("/zarun_nahlasit.php");
inline const QString kNahraniUspesne = QStringLiteral("Zážitek byl úspěšně přidán!");
inline const QString kHlaseniPrijato = QStringLiteral("Děkujeme, vaše zpráva byla odeslána!");
// The program's version as the problem report sends it.
inline const QString kVerzeHlaseni = QStringLiteral(VESNOR_VERZE " - " VESNOR_DATUM_VERZE);

struct tkategorie
{
    int Cislo = 0;
    QString Popis;

    friend bool operator==(const tkategorie&, const tkategorie&) = default;
};

// The reply lines after the first (which the service fills with anything).
struct TOdpovedNahrani
{
    enum { Problem, Zprava, Ulozeno } druh = Problem;
    QString zprava;              // Zprava: the service's status line
    std::optional<qint64> webId; // Ulozeno: the id when the next line is a number
};
TOdpovedNahrani VyhodnotNahrani(const QStringList& radky);

struct TOdpovedKategorii
{
    enum { Problem, Zprava, Seznam } druh = Problem;
    QString zprava;
    std::vector<tkategorie> kategorie;
};
TOdpovedKategorii VyhodnotKategorie(const QStringList& radky);

// Whether the reply to a problem report, its lines joined with CR LF, is the service's thank-you.
bool HlaseniPrijato(const QString& spojeno);

// The experience's name turned into the last part of its page address.
QString NazevVAdrese(const QString& nazev);
// The page of an uploaded experience: host + "/" + type folder + id + "-" + name part + ".html".
QString AdresaZazitku(const QString& webovaSluzba, int cisloTypu, const QString& webId, const QString& nazev);
// The folder of a diary type on the web ("astralni/" … "lunaret/").
QString SlozkaTypuNaWebu(int cisloTypu);
