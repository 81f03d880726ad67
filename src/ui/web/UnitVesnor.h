#pragma once

#include "online/Web.h"

#include <QDate>
#include <QDialog>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// What the upload window is filled with and sends besides its own fields.
struct TDataNahrani
{
    QString webovaSluzba;
    int typ = 0; // the diary type number
    QString login;
    QString heslo;
    QDate datum;
    QString nadpis;
    std::array<QString, 4> polozky;
    QStringList obsah;
    QStringList poznamky;
    // Sent as the Idempotency-Key header so a retry is not stored twice; empty: a new one.
    QString klicNahrani;
};

// The categories loaded last; they outlive the window for the whole run.
std::vector<tkategorie>& SeznamKategorii();

// The upload of one experience to the web service. On success the web id goes to `ulozWebId`
// (which stores it with the day) and the window closes.
class TFrmVesnor : public QDialog
{
    Q_OBJECT

public:
    TFrmVesnor(TDataNahrani data, std::function<void(int)> ulozWebId, QWidget* rodic = nullptr);

    void BtnUlozitClick();
    void btnnactikategorieClick();

    // The key of the next attempt: the same after an attempt that got no reply, a new one after
    // a reply, which tells whether the service took the upload.
    const QString& KlicNahrani() const { return m_klicNahrani; }

private:
    void Zobraz(const QString& titulek, const QString& text, bool chyba);

    TDataNahrani m_data;
    std::function<void(int)> m_ulozWebId;
    QString m_klicNahrani;
    bool m_zvolenoKomu = false;
    bool m_zvolenoHodnoceni = false;
    QLineEdit* m_ednadpis = nullptr;
    QComboBox* m_cbkategorie = nullptr;
    QPushButton* m_btnnactikategorie = nullptr;
    QComboBox* m_cbzobrazitkomu = nullptr;
    QComboBox* m_cbhodnoceni = nullptr;
    QLineEdit* m_edcas = nullptr;
    std::array<QLineEdit*, 4> m_edpolozky{};
    QPlainTextEdit* m_MemoObsah = nullptr;
    QPlainTextEdit* m_memopoznamky = nullptr;
    QCheckBox* m_chknezobrazit = nullptr;
    QPushButton* m_BtnUlozit = nullptr;
    QPushButton* m_BtnZrusit = nullptr;
};
