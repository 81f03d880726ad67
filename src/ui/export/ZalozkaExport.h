#pragma once

#include "analysis/Export.h"
#include "analysis/SbalenyDokument.h"
#include "ui/common/ZalozkaOkna.h"

#include <QDialog>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QMimeData;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QToolButton;
class TSezeni;

// The export window: the exported text in a read-only view, as a sizeable tool window over the
// main window.
class TFrmExport : public QDialog
{
    Q_OBJECT

public:
    TFrmExport(const QString& nazevTypu, QWidget* hlavni);

    // The text view; none after ZobrazPoCastech.
    QTextEdit* Text() const { return m_text; }
    // The view of ZobrazPoCastech; none before.
    class TPohledDokumentu* Pohled() const { return m_pohled; }
    // Shows a long document in a view that lays out only what is on view, instead of the text.
    void ZobrazPoCastech(TSbalenyDokument dokument);
    // The document of that view back, so the caller decides where it is freed; empty without one.
    TSbalenyDokument VezmiDokument();

private:
    QTextEdit* m_text = nullptr;
    class TPohledDokumentu* m_pohled = nullptr;
};

// The export tab: one day, a range or all days of the active diary, in the layout of the
// reading view, saved as RTF (one file or one file per day), printed, shown or copied.
class TZalozkaExport : public TZalozkaOkna
{
    Q_OBJECT

public:
    explicit TZalozkaExport(TProstrediZalozky& prostredi, QWidget* rodic = nullptr);

    // The settings as the controls hold them.
    TVolbyExportu Volby() const;

    void BtnExportClick();

private:
    void Vytvor();
    void ObnovOvladani();
    void ProchazetSoubor();
    void ProchazetSlozku();
    void Exportuj();
    // Asks before more than a few megabytes go onto the clipboard.
    static bool SmiDoSchranky(QWidget* rodic, qsizetype velikost);
    void UkazZruseni(const TVolbyExportu& volby, const TVysledekExportu& vysledek);

    class QComboBox* m_formatSouboru = nullptr; // RTF, HTML or Markdown for a save
    TSezeni& m_sezeni;
    TVolbyExportu m_volby;

    QRadioButton* m_radJeden = nullptr;
    QRadioButton* m_radRozmezi = nullptr;
    QRadioButton* m_radVsechny = nullptr;
    QDateEdit* m_expDen = nullptr;
    QDateEdit* m_expOd = nullptr;
    QDateEdit* m_expDo = nullptr;
    QGroupBox* m_grpFormat = nullptr;
    QButtonGroup* m_format = nullptr;
    QGroupBox* m_grpVystup = nullptr;
    QRadioButton* m_radSoubor = nullptr;
    QRadioButton* m_radSlozka = nullptr;
    QLineEdit* m_exportSoubor = nullptr;
    QToolButton* m_prochazetSoubor = nullptr;
    QLineEdit* m_exportSlozka = nullptr;
    QToolButton* m_prochazetSlozku = nullptr;
    QPushButton* m_btnExport = nullptr;
    QCheckBox* m_chkObrazky = nullptr;
};
