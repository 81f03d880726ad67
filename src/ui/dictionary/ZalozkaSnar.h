#pragma once

#include "analysis/Dokument.h"
#include "dictionary/HledaniSnare.h"
#include "ui/common/ZalozkaOkna.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTextEdit;
class TSnarMenu;

// The dream dictionary tab: browsing by letter and name, the entry view with saving and
// printing, the search window, the context-menu search and the interpretation of a day. The
// entry list lives here; the windows and views that search fill it through this tab.
class TZalozkaSnar : public TZalozkaOkna
{
    Q_OBJECT

public:
    explicit TZalozkaSnar(TProstrediZalozky& prostredi, QWidget* rodic = nullptr);

    const TSnarSeznam& SnarSeznam() const { return m_seznam; }
    QString UlozenyNazev() const { return m_ulozenyNazev; } // proposed file name

    void NactiPismeno(QChar pismeno);
    // Renders entry `k` of the list; -1 keeps the view as it is.
    void ZobrazHeslo(int k);
    // The search window's search; the window shows the trimmed text afterwards.
    void HledejText(TZadaniHledaniSnare& zadani);
    // A pattern of the context menu of any rich-text view. The tab comes to the front when the
    // search found something.
    void HledejZNabidky(const QString& vzor, bool pridat);

    void BtnSnarUlozitClick();
    void BtnSnarTiskClick();
    void BtnSnarHledejClick();
    void BtnSnarVylozitClick();

private:
    void Vytvor();
    void ObnovDny();
    void ZobrazSeznam();
    void UkazZpravy(const TVysledekSnare& vysledek);

    TSezeni& m_sezeni;
    TNavigace& m_navigace;
    TSnarSeznam m_seznam;
    TDokument m_dokument;
    QString m_ulozenyNazev;

    QListWidget* m_pismena = nullptr;
    QListWidget* m_nazvy = nullptr;
    QLabel* m_pocet = nullptr;
    QTextEdit* m_richSnar = nullptr;
    TSnarMenu* m_menu = nullptr;
    QPushButton* m_btnHledej = nullptr;
    QPushButton* m_btnTisk = nullptr;
    QPushButton* m_btnUlozit = nullptr;
    QPushButton* m_btnVylozit = nullptr;
    QComboBox* m_dny = nullptr;
};
