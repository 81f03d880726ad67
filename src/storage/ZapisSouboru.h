#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>

// The one way every file is written: a temporary file beside the target, every byte checked,
// flushed to disk, then renamed over the target and the folder flushed, so the rename survives
// a power cut too. On any failure the previous file stays byte-for-byte as it was, the temporary
// file is removed and VesnorChyba (TDruhChyby::Zapis) is thrown. The first write into a folder
// in a run removes what an earlier crash left there (UklidDocasne).
void ZapisSouboru(const QString& cesta, const QByteArray& obsah);

// Temporary files of ZapisSouboru carry this mark in their names, so no reader takes them
// for its own files.
bool JeDocasnySoubor(const QString& nazev);

// A temporary file beside `cesta` for one purpose of the caller (`ucel`, a short word with a
// "-" in it): marked like the temporary files above, so no reader takes it for its own files,
// never removed by UklidDocasne, and not ending with the target's extension. The same target and
// purpose always give the same name.
QString CestaDocasneho(const QString& cesta, const QString& ucel);

// Writes `obsah` into `cesta` itself (created, or replaced in place), every byte checked and
// flushed to disk, without any rename: for callers that move the file into place themselves.
// On failure the incomplete file is removed and VesnorChyba is thrown.
void ZapisDocasnySoubor(const QString& cesta, const QByteArray& obsah);

// Many files written in one go and made durable together: each is written in full without a
// flush of its own, and Synchronizuj() then flushes them all at once (the disk commits once, not
// once per file), then the folders of the files it renamed into place. Until Synchronizuj() has
// returned, nothing written through the batch may be relied on after a power cut. Steps pass the
// failure hook as in the single writes, each file's flush at Synchronizuj().
class TDavkaZapisu
{
public:
    TDavkaZapisu();
    ~TDavkaZapisu();
    TDavkaZapisu(const TDavkaZapisu&) = delete;
    TDavkaZapisu& operator=(const TDavkaZapisu&) = delete;

    // As ZapisDocasnySoubor, without the flush; a failure names `zobrazeno` when given.
    void ZapisDocasny(const QString& cesta, const QByteArray& obsah, const QString& zobrazeno = {});
    // The same with the file's permission bits set to `rezim` (as st_mode gives them), whatever
    // the process's umask: a new copy of a file keeps the permissions of the old one.
    void ZapisDocasny(const QString& cesta, const QByteArray& obsah, unsigned rezim,
                      const QString& zobrazeno = {});
    // As ZapisSouboru (a temporary file renamed over the target), without the flushes: for
    // copies such as exports, where a crash may lose the file but never leaves a part of it
    // under the target's name once Synchronizuj() has run.
    void Zapis(const QString& cesta, const QByteArray& obsah);
    // Every file written so far on disk, then the folders of the renamed ones. Throws VesnorChyba
    // naming the first file that could not be flushed.
    void Synchronizuj();
    qsizetype Pocet() const;

private:
    struct TData;
    std::unique_ptr<TData> m_data;
};

// A file written piece by piece while its content is made (a long export through a writer that
// takes a device), by the rules of ZapisSouboru: the pieces go into a temporary file beside the
// target, every byte checked, and only Dokonci() flushes it to disk and renames it over the
// target. Destroyed before that, it removes the temporary file and leaves the target as it was.
// A failed write makes every later write fail too; Over() and Dokonci() then throw it.
class TSouborPoCastech : public QIODevice
{
public:
    explicit TSouborPoCastech(const QString& cesta); // throws VesnorChyba when it cannot begin
    ~TSouborPoCastech() override;

    bool isSequential() const override { return true; }
    // Throws VesnorChyba (TDruhChyby::Zapis) when a write has failed so far.
    void Over() const;
    // Writes what is left, flushes, renames over the target and flushes the folder.
    void Dokonci();

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 delka) override;

private:
    struct TData;
    std::unique_ptr<TData> m_data;
};

// The other steps of writing, for callers that move files themselves. Each returns false and
// leaves errno set when the system refuses.
bool PrejmenujSoubor(const QString& z, const QString& na);       // replaces `na` atomically
bool PrejmenujBezNahrazeni(const QString& z, const QString& na); // refuses (EEXIST) when `na` exists
bool SmazSoubor(const QString& cesta);                           // a file or a link, not a folder
bool VytvorSlozku(const QString& cesta);                         // one level
bool VytvorSlozky(const QString& cesta);                         // every missing level
// Moves a file or folder into the desktop's trash (the freedesktop trash of the user's data
// folder), so it can be taken back. False, with nothing moved, where there is no trash.
bool PresunDoKose(const QString& cesta);
bool SynchronizujSlozku(const QString& slozka); // makes renames in it durable

// Removes the temporary files of ZapisSouboru that a crash left in `slozka` (only those older
// than this run, so a write in progress elsewhere keeps its file). Cheap: only names with the
// mark are looked at, and a folder is cleaned once a run.
void UklidDocasne(const QString& slozka);

// Tests only: the failure hook. Before each step of the write path the hook gets the step and
// the target path; a nonzero errno value makes that step fail as the system would have failed
// it. ENOSPC at TKrokZapisu::Zapis acts as a full disk: the write stops short without an error.
enum class TKrokZapisu {
    Vytvoreni,           // creating the temporary (or the named) file
    Zapis,               // one write of bytes
    Synchronizace,       // flushing the file to disk
    Prejmenovani,        // a rename (asked with the target, then with the source)
    SynchronizaceSlozky, // flushing a folder after a rename
    Slozka,              // creating a folder
    Smazani,             // deleting a file
};
using THakZapisu = std::function<int(TKrokZapisu krok, const QString& cesta)>;
void NastavHakZapisu(THakZapisu hak);
