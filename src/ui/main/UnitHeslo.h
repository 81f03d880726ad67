#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The password prompt shown when the program is restored from the tray. OK closes it with the
// profile password; the third wrong password closes it as cancelled.
class TFrmHeslo : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kPokusu = 3;

    explicit TFrmHeslo(QString heslo, QWidget* rodic = nullptr);

    int SpatnychPokusu() const { return m_spatnych; }

private:
    void BtnSpustitClick();

    const QString m_heslo;
    int m_spatnych = 0;
    QLineEdit* m_edHeslo = nullptr;
};
