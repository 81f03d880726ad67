#pragma once

#include "Dokument.h"
#include "storage/Hlaseni.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QIODevice;
struct TRelace;

enum class TRozsahExportu { JedenDen, Rozmezi, VsechnyDny };
// Item indexes of the export type box.
enum class TTypExportu { Ulozit = 0, Vytisknout = 1, Zobrazit = 2, DoSchranky = 3 };

// The kind of file a save writes. RTF is the export tab's own; the others are written by the
// same export beside it.
enum class TFormatSouboru { Rtf, Html, Markdown, Pdf };
// ".rtf", ".html", ".md", ".pdf"
QString PriponaFormatu(TFormatSouboru format);

// A writer that takes the days one at a time and writes onto its device as they come, for a
// format whose writer needs more than this layer links (PDF needs Qt Gui). Errors of the device
// are the device's; the export checks it after every day.
class TZapisPoDnech
{
public:
    virtual ~TZapisPoDnech() = default;
    virtual void Pridej(const TDokument& den) = 0;
    virtual void Dokonci() = 0; // the rest of the file; the writer takes nothing after it
};
// Makes the writer onto `cil` (which outlives it) for a diary of that name.
using TVyrobaZapisu =
    std::function<std::unique_ptr<TZapisPoDnech>(QIODevice& cil, const QString& nazevDeniku)>;

// The settings of the export tab.
struct TVolbyExportu
{
    TRozsahExportu rozsah = TRozsahExportu::JedenDen;
    QDate den;
    QDate od;
    QDate az;
    TTypExportu typ = TTypExportu::Ulozit;
    bool doSlozky = false; // one RTF file per day in `slozka` instead of one file `soubor`
    QString soubor;
    QString slozka;
    bool sObrazky = false; // the pictures themselves under their names ("S obrázky")
    TFormatSouboru format = TFormatSouboru::Rtf;
    QString nazevDeniku; // the title of an HTML or PDF file, the page header of a PDF
    TVyrobaZapisu pdf;   // the PDF writer; without it a PDF save fails with a message
    // When given, the days of a print, view or copy come here one at a time (with their
    // separators) instead of into the export's document, so the caller keeps them as it likes.
    std::function<void(const TDokument& den)> prijemceDnu;
};

// The settings at the main window's creation: today for the single day and the range's end,
// one month before today (or the last day of a shorter month) for the range's start.
TVolbyExportu VychoziVolbyExportu(const QDate& dnes);

// Choosing a range; a single day can only go into one file.
void ZvolRozsah(TVolbyExportu& volby, TRozsahExportu rozsah);

// Which controls of the export tab are enabled or visible for the settings.
struct TOvladaniExportu
{
    bool expDen = true;
    bool expOd = false;
    bool expDo = false;
    bool radBtnSlozka = false;
    bool exportSoubor = true;
    bool exportSlozka = false;
    bool vystupViditelny = true; // GrpBoxVystupExport; the button takes its place when hidden

    friend bool operator==(const TOvladaniExportu&, const TOvladaniExportu&) = default;
};
TOvladaniExportu ObnovOvladaniExportu(const TVolbyExportu& volby);

// Texts of the export's failures.
extern const QString kTextZvolteVystup;        // "Musíte zvolit výstup exportu!"
extern const QString kTextDenBezZazitku;       // "Zvolený den neobsahuje žádný zážitek!"
extern const QString kTextNelzeVytvoritSlozku; // "Nelze vytvořit složka pro export!"
extern const QString kTextNelzeUlozitExport;   // the RTF file could not be written

struct TVysledekExportu
{
    int pocet = 0;                 // the sum of the stored counts of the exported days
    std::optional<THlaseni> chyba; // the export stopped with this message
    QStringList necitelneDny;      // stems of days that could not be read whole; the export went on
    QStringList soubory;           // files written, in order
    bool zruseno = false;          // stopped on request: a one-file export wrote nothing, a folder
                                   // export keeps the files of `soubory`

    bool Uspech() const { return !chyba; }
};

// Runs the export with the settings. Saving (type 0) writes the file or the folder's files
// itself; the other types get the whole text in `dokument`, which the caller prints, shows or
// copies. A folder export that stops part way keeps the files already written.
// `pokracovat` (when given) hears before each day how many days are done of how many; false
// stops the export there.
using TPrubehExportu = std::function<bool(qsizetype hotovo, qsizetype celkem)>;
TVysledekExportu Exportuj(const TRelace& relace, const TVolbyExportu& volby, TDokument& dokument,
                          const TPrubehExportu& pokracovat = {});

// The stems of the days the settings export, in calendar order. A range includes both ends.
QStringList DnyExportu(const TRelace& relace, const TVolbyExportu& volby);

// Two empty paragraphs, a centred line of underscores and one more empty paragraph.
void PridejOddelovacDne(TDokument& dokument);

// "Exportováno N zážitků!", for a save followed by the question whether to open the result.
// Lines are joined by "\n".
QString TextZpravyExportu(const TVolbyExportu& volby, int pocet);
// The export window's caption for the diary type's name.
QString TitulekOknaExportu(const QString& nazevTypu);
