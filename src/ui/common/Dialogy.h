#pragma once

#include <QString>

#include <functional>
#include <memory>

class QDialog;
class QPrinter;
class QWidget;

// Every message box, question, file dialog and folder dialog of the program goes through the
// dialog layer installed here, so tests can answer them without a modal window.

enum class TIkona { Zadna, Informace, Varovani, Chyba, Otazka };

// AnoNeVychoziNe: Yes and No where Enter answers No, for a question whose Yes destroys data.
enum class TTlacitka { Ok, AnoNe, AnoNeZrusit, AnoNeVychoziNe };

enum class TOdpoved { Ok, Ano, Ne, Zrusit };

// Line breaks in `text` are "\n".
struct TZprava
{
    QString titulek;
    QString text;
    TIkona ikona = TIkona::Zadna;
    TTlacitka tlacitka = TTlacitka::Ok;
    QString podrobnosti; // shown on request below the text; empty: none

    friend bool operator==(const TZprava&, const TZprava&) = default;
};

// Filters in Qt's form, for example "Soubory RTF (*.rtf)", several separated by ";;".
struct TSouborovyDialog
{
    QString titulek;
    QString slozka; // the folder or file the dialog starts at
    QString filtr;
    QString pripona; // appended by the save dialog when the name has none, without the dot

    friend bool operator==(const TSouborovyDialog&, const TSouborovyDialog&) = default;
};

// What a message box answers when it is closed without a button (Escape, window close).
TOdpoved OdpovedZavreni(TTlacitka tlacitka);
bool OdpovedPatri(TOdpoved odpoved, TTlacitka tlacitka);

class TDialogy
{
public:
    virtual ~TDialogy() = default;

    virtual TOdpoved Zobraz(QWidget* rodic, const TZprava& zprava) = 0;
    // The chosen path; empty when the user cancelled.
    virtual QString OtevriSoubor(QWidget* rodic, const TSouborovyDialog& dialog) = 0;
    virtual QString UlozSoubor(QWidget* rodic, const TSouborovyDialog& dialog) = 0;
    virtual QString VyberSlozku(QWidget* rodic, const QString& titulek, const QString& slozka) = 0;
    // The print dialog for `tiskarna`, whose document name is the print job's title; whether the
    // user chose to print.
    virtual bool VyberTiskarnu(QWidget* rodic, QPrinter& tiskarna) = 0;
    // Runs one of the program's own modal windows and returns what QDialog::exec() would.
    virtual int SpustDialog(QDialog& dialog) = 0;

    // Installs the layer for the whole program and returns the previous one.
    static std::unique_ptr<TDialogy> Nastav(std::unique_ptr<TDialogy> dialogy);
    // The installed layer; the real windows when none was installed (tests install the scripted
    // layer, and every test has a time limit).
    static TDialogy& Aktualni();
};

// The real windows: QMessageBox and QFileDialog. Standard button texts come from Qt's own
// translations.
class TDialogyQt : public TDialogy
{
public:
    TOdpoved Zobraz(QWidget* rodic, const TZprava& zprava) override;
    QString OtevriSoubor(QWidget* rodic, const TSouborovyDialog& dialog) override;
    QString UlozSoubor(QWidget* rodic, const TSouborovyDialog& dialog) override;
    QString VyberSlozku(QWidget* rodic, const QString& titulek, const QString& slozka) override;
    bool VyberTiskarnu(QWidget* rodic, QPrinter& tiskarna) override;
    int SpustDialog(QDialog& dialog) override;
};
