#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The user dialog: creates a user, or edits one (default diary type and password). Closes with
// Accepted only when its values passed the checks; it keeps them when it is shown again.
class TFrmNovyUzivatel : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmNovyUzivatel(QWidget* rodic = nullptr); // new-user mode

    // Edit mode for the user `jmeno`, whose password is `soucasneHeslo` (empty: none).
    void NastavUpravu(const QString& jmeno, const QString& soucasneHeslo, const QString& vychozi);
    bool JeUprava() const { return m_uprava; }

    QString Prezdivka() const;  // new-user mode: trimmed
    QString StareHeslo() const; // edit mode
    QString Heslo() const;      // the (new) password
    QString Vychozi() const;    // the chosen diary type; empty when none

    void BtnRegistraceClick();

private:
    void Chyba(const QString& text, QWidget* pole);

    bool m_uprava = false;
    QString m_soucasneHeslo;
    QGroupBox* m_grpUdaje = nullptr;
    QLabel* m_lblLogin = nullptr;
    QLabel* m_lblHeslo = nullptr;
    QLineEdit* m_edlogin = nullptr;
    QLineEdit* m_edheslo = nullptr;
    QLineEdit* m_edHeslo2 = nullptr;
    QComboBox* m_cbvychozi = nullptr;
    QLabel* m_label1 = nullptr;
    QPushButton* m_btnRegistrace = nullptr;
};
