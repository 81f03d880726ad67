#pragma once

#include <QDateTime>
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The problem report: one message to the web service, at most one attempt in 30 seconds for the
// whole run.
class TFrmNahlasit : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kNejvyseZnaku = 4086;

    explicit TFrmNahlasit(const QString& webovaSluzba, QWidget* rodic = nullptr);

    void BtnPrihlasitClick();

    // The earliest time of the next attempt (tests put it back).
    static QDateTime& NejdriveOdeslat();

private:
    void Zprava(const QString& text);

    QString m_webovaSluzba;
    QComboBox* m_CmBoxTyp = nullptr;
    QLineEdit* m_EdJmeno = nullptr;
    QLineEdit* m_EdMail = nullptr;
    QPlainTextEdit* m_MemoText = nullptr;
    QPushButton* m_BtnPrihlasit = nullptr;
    QPushButton* m_BtnZrusit = nullptr;
};
