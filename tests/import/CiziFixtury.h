#pragma once

// Small diaries of the other programs, written here from the public descriptions of their
// formats, with what each of them is expected to become.

#include "storage/PoleZaznamu.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QTest>
#include <QVariant>

#include <map>
#include <vector>

namespace cizi {

inline void ZapisSoubor(const QString& cesta, const QByteArray& obsah)
{
    QDir().mkpath(QFileInfo(cesta).path());
    QFile soubor(cesta);
    QVERIFY(soubor.open(QIODevice::WriteOnly));
    QCOMPARE(soubor.write(obsah), obsah.size());
}

inline TZaznam Zaznam(const QString& nazev, const QStringList& obsah, const QStringList& klicove = {})
{
    TZaznam zaznam;
    zaznam.nazev = nazev;
    zaznam.obsah = obsah;
    zaznam.klicove = klicove;
    return zaznam;
}

// Day stem -> its experiences.
using TOcekavane = std::map<QString, std::vector<TZaznam>>;

// RedNotebook: month files in the styles YAML writers use (single-quoted over several lines,
// flow map, literal block), a category with an entry, tags, a tag written in the text, a day
// that does not exist and a file that is no month.
inline void ZapisRedNotebook(const QString& slozka)
{
    ZapisSoubor(slozka + "/2010-05.txt", "3:\n"
                                         "  text: 'Ráno jsem šel k řece.\n"
                                         "\n"
                                         "    Voda byla studená, ''ledová''.'\n"
                                         "  Tags: {řeka: null, ráno: null}\n"
                                         "  Práce: {schůzka: null}\n"
                                         "17: {text: \"Krátký zápis\\nna dva řádky\"}\n");
    ZapisSoubor(slozka + "/2010-06.txt", "1:\n"
                                         "  text: |-\n"
                                         "    První řádek\n"
                                         "      odsazený druhý\n"
                                         "    #sen třetí\n"
                                         "31: {text: jen v červnu není}\n");
    ZapisSoubor(slozka + "/poznamky.txt", "- toto není měsíc\n");
}

inline TOcekavane OcekavanyRedNotebook()
{
    return {
        {"2010-05-03",
         {Zaznam("Ráno jsem šel k řece.", {"Ráno jsem šel k řece.", "Voda byla studená, 'ledová'."},
                 {"řeka", "ráno", "Práce: schůzka"})}},
        {"2010-05-17", {Zaznam("Krátký zápis", {"Krátký zápis", "na dva řádky"})}},
        {"2010-06-01", {Zaznam("První řádek", {"První řádek", "  odsazený druhý", "#sen třetí"}, {"sen"})}},
    };
}

// GTK's serialised text buffer as Almanah keeps formatted text: the magic, the markup's length
// (32 bits, big-endian), the markup.
inline QByteArray SerializovanyText(const QByteArray& znacky)
{
    QByteArray obsah = "GTKTEXTBUFFERCONTENTS-0001";
    const auto delka = quint32(znacky.size());
    obsah += char(delka >> 24);
    obsah += char(delka >> 16);
    obsah += char(delka >> 8);
    obsah += char(delka);
    return obsah + znacky;
}

// Almanah: entries (plain and formatted content, one with a date that does not exist) and their
// tags.
inline void ZapisAlmanah(const QString& soubor)
{
    const QString spojeni = QStringLiteral("fixtura-almanah");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), spojeni);
        db.setDatabaseName(soubor);
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QSqlQuery dotaz(db);
        QVERIFY(dotaz.exec("CREATE TABLE entries (year INTEGER, month INTEGER, day INTEGER, content TEXT, "
                           "is_important INTEGER, PRIMARY KEY (year, month, day))"));
        QVERIFY(dotaz.exec("CREATE TABLE entry_tag (year INTEGER, month INTEGER, day INTEGER, tag TEXT)"));
        QVERIFY(dotaz.prepare(
            "INSERT INTO entries (year, month, day, content, is_important) VALUES (?, ?, ?, ?, 0)"));
        const auto vloz = [&](int rok, int mesic, int den, const QVariant& obsah) {
            dotaz.addBindValue(rok);
            dotaz.addBindValue(mesic);
            dotaz.addBindValue(den);
            dotaz.addBindValue(obsah);
            QVERIFY2(dotaz.exec(), qPrintable(dotaz.lastError().text()));
        };
        vloz(2012, 3, 9,
             SerializovanyText("<text_view_markup><tags><tag name=\"bold\" priority=\"0\"></tag></tags>"
                               "<text><apply_tag name=\"bold\">Tučně</apply_tag> a obyčejně &amp; dál\n"
                               "Druhý řádek</text></text_view_markup>"));
        vloz(2012, 3, 8, QString::fromUtf8("Svátek žen\nKytky pro mámu"));
        vloz(2012, 2, 30, QString::fromUtf8("neexistující den"));
        QSqlQuery stitky(db);
        QVERIFY(stitky.exec("INSERT INTO entry_tag VALUES (2012, 3, 8, 'rodina'), (2012, 3, 8, 'svátek')"));
    }
    QSqlDatabase::removeDatabase(spojeni);
}

inline TOcekavane OcekavanyAlmanah()
{
    return {
        {"2012-03-08", {Zaznam("Svátek žen", {"Svátek žen", "Kytky pro mámu"}, {"rodina", "svátek"})}},
        {"2012-03-09", {Zaznam("Tučně a obyčejně & dál", {"Tučně a obyčejně & dál", "Druhý řádek"})}},
    };
}

// Lifeograph's packed date: year, month, day and the order within the day.
constexpr quint32 DatumLifeographu(int rok, int mesic, int den, int poradi)
{
    return quint32(rok) << 19 | quint32(mesic) << 15 | quint32(den) << 10 | quint32(poradi);
}

// Lifeograph: two entries of one day (a title, a tag, a character Windows-1250 lacks), an
// entry without a date (a topic), a tag definition in the header part.
inline QByteArray Lifeograph(const QByteArray& verze = "110", const QByteArray& sifrovano = "no")
{
    return "LIFEOGRAPHDB\n"
           "V " +
           verze +
           "\n"
           "E " +
           sifrovano +
           "\n"
           "\n"
           "O -d\n"
           "l cs_CZ\n"
           "ID10001\n"
           "t výlet\n"
           "ID10002\n"
           "E " +
           QByteArray::number(DatumLifeographu(2014, 7, 20, 1)) +
           "\n"
           "Dr1405850000\n"
           "Dh1405851000\n"
           "P Výlet na Sněžku\n"
           "P Vyšli jsme brzy ráno.\n"
           "P \n"
           "P Nahoře foukalo.\n"
           "T výlet\n"
           "\n"
           "ID10003\n"
           "E " +
           QByteArray::number(DatumLifeographu(2014, 7, 20, 2)) +
           "\n"
           "P Večer\n"
           "P Opékali jsme buřty \xF0\x9F\x98\x80\n"
           "\n"
           "ID10004\n"
           "E 2147485701\n"
           "P Téma bez data\n";
}

// With the one character Windows-1250 lacks replaced.
inline TOcekavane OcekavanyLifeograph()
{
    return {
        {"2014-07-20",
         {Zaznam("Výlet na Sněžku", {"Výlet na Sněžku", "Vyšli jsme brzy ráno.", "", "Nahoře foukalo."},
                 {"výlet"}),
          Zaznam("Večer", {"Večer", "Opékali jsme buřty ?"})}},
    };
}

} // namespace cizi
