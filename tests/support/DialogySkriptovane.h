#pragma once

#include "ui/common/Dialogy.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

enum class TDruhDialogu { Zprava, OtevreniSouboru, UlozeniSouboru, Slozka, Tisk, Okno };

struct TZobrazenyDialog
{
    TDruhDialogu druh = TDruhDialogu::Zprava;
    TZprava zprava;          // messages
    TSouborovyDialog soubor; // file and folder dialogs (a folder dialog fills titulek and slozka);
                             // a print dialog has the job title as titulek, a window its caption
};

// A dialog layer without windows: it records every dialog the program shows and answers from
// a script the caller filled beforehand, in order. A dialog the script does not expect gets the
// answer of a closed window (cancel) and is noted as a failure; so is an answer that does not
// fit the dialog shown. Answers left over at the end mean an expected dialog never appeared.
class TDialogySkriptovane : public TDialogy
{
public:
    // Installs a fresh scripted layer for the whole program; valid until the next install.
    static TDialogySkriptovane& Nainstaluj();

    // `priZobrazeni` runs while the message shows, to look at the program at that moment.
    void OcekavejZpravu(TOdpoved odpoved, std::function<void()> priZobrazeni = {});
    // An empty path answers as a cancelled dialog.
    void OcekavejOtevreni(const QString& cesta);
    void OcekavejUlozeni(const QString& cesta);
    void OcekavejSlozku(const QString& cesta);
    // The print dialog answers by printing into a PDF file at `cesta`; an empty path cancels.
    void OcekavejTisk(const QString& cesta);
    // One of the program's own windows: `obsluha` gets it shown (not modal), fills and clicks
    // what the test wants and returns the window's result.
    void OcekavejOkno(std::function<int(QDialog&)> obsluha);

    const std::vector<TZobrazenyDialog>& Zobrazene() const { return m_zobrazene; }
    std::vector<TZprava> Zpravy() const; // only the message boxes, in order

    QStringList Selhani() const { return m_selhani; } // unexpected dialogs, unfitting answers
    QStringList Nevyuzite() const;                    // answers no dialog asked for
    QStringList Chyby() const;                        // both; empty when the script ran as planned

    TOdpoved Zobraz(QWidget* rodic, const TZprava& zprava) override;
    QString OtevriSoubor(QWidget* rodic, const TSouborovyDialog& dialog) override;
    QString UlozSoubor(QWidget* rodic, const TSouborovyDialog& dialog) override;
    QString VyberSlozku(QWidget* rodic, const QString& titulek, const QString& slozka) override;
    bool VyberTiskarnu(QWidget* rodic, QPrinter& tiskarna) override;
    int SpustDialog(QDialog& dialog) override;

private:
    struct TOdpovedSkriptu
    {
        TDruhDialogu druh;
        TOdpoved odpoved = TOdpoved::Ok;
        QString cesta;
        std::function<int(QDialog&)> okno;
        std::function<void()> priZobrazeni;
    };

    std::optional<TOdpovedSkriptu> Vezmi(TDruhDialogu druh, const QString& popis);
    QString Cesta(TDruhDialogu druh, const TSouborovyDialog& dialog);

    std::deque<TOdpovedSkriptu> m_fronta;
    std::vector<TZobrazenyDialog> m_zobrazene;
    QStringList m_selhani;
};

// Makes any use of a dialog, widget or timer outside the user-interface thread end the test
// (Qt's warnings about it become fatal). Installed with the scripted layer.
void HlidejVlaknaOken();

// A one-line description for failure messages.
QString PopisZpravy(const TZprava& zprava);
