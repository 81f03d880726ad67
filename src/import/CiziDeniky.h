#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Readers of the files of other diary programs. Each gives the entries as they stand there
// (plain text, its tags), in the order of the source; nothing here writes or knows our files.

enum class TCiziFormat { RedNotebook, Almanah, Lifeograph };

// One entry of another diary.
struct TCiziZapis
{
    QDate den;
    QString text;       // lines separated by "\n"
    QStringList stitky; // tags and categories, as the source names them
    QString nazev;      // the entry's own title where the source has one (Lifeograph)

    friend bool operator==(const TCiziZapis&, const TCiziZapis&) = default;
};

// What was read, and what of the source could not be taken (an entry without a valid date),
// each as a short Czech line for the user.
struct TCtenyDenik
{
    std::vector<TCiziZapis> zapisy;
    QStringList vynechano;
};

// The name of a format for messages and the command line ("RedNotebook").
QString NazevFormatu(TCiziFormat format);

// The format of a path: a RedNotebook data folder (or one of its month files "YYYY-MM.txt"),
// an SQLite file (Almanah) or a file beginning with "LIFEOGRAPHDB". nullopt when none fits.
std::optional<TCiziFormat> PoznejFormat(const QString& cesta);

// Reads the whole source; throws VesnorChyba (TDruhChyby::Data) with a Czech text when the
// source is missing, damaged, encrypted or of an unknown version.
TCtenyDenik CtiCiziDenik(TCiziFormat format, const QString& cesta);

// RedNotebook: a folder of month files "YYYY-MM.txt", each a YAML map from the day number to the
// day's map: "text" and, under any other key, a category with its entries (the key "Tags" holds
// the tags), and the tags written in the text (StitkyZTextuRedNotebook). A file that is only a
// month file is read with the others of its folder.
TCtenyDenik CtiRedNotebook(const QString& slozka);
// A word of the text that starts with "#" is a tag too: "#sen" gives "sen", as written, each
// once whatever its case. Not a "#" inside a word or a link, nor one before a number alone.
QStringList StitkyZTextuRedNotebook(const QString& text);
// One month file's bytes; `soubor` names it in messages.
TCtenyDenik RozeberMesicRedNotebook(const QByteArray& obsah, int rok, int mesic, const QString& soubor);

// Almanah: its SQLite database "diary.db", unencrypted: table "entries" (year, month, day,
// content as plain text or GTK's serialised text buffer) and, where it exists, "entry_tag"
// (year, month, day, tag).
TCtenyDenik CtiAlmanah(const QString& soubor);
// The plain text of one Almanah content value.
QString TextAlmanahu(const QByteArray& obsah);

// Lifeograph: an unencrypted diary file, the line "LIFEOGRAPHDB", "V <version>" and
// "E <encrypted>" lines of the header, then elements starting with "ID"; an entry starts with a
// line "E" + flags + its date number (year, month, day and order packed into 32 bits), its
// paragraphs are lines "P <text>" (the first is its title) and its tags lines "T <name>".
// Versions before 2000 (56 to 1999).
TCtenyDenik RozeberLifeograph(const QByteArray& obsah);
