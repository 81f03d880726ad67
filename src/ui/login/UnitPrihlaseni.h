#pragma once

#include "shell/Prihlaseni.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TFrmNovyUzivatel;

// The login window: choose a user, type the password, or create and edit users.
class TFrmPrihlaseni : public QDialog
{
    Q_OBJECT

public:
    // `koren` is the data root, which holds the profiles.
    TFrmPrihlaseni(const QString& koren, const TNastaveniInstalace& instalace, QWidget* rodic = nullptr);
    // Where the old single-user version's data may lie (the program folder); by default `koren`.
    void NastavSlozkuStareVerze(const QString& slozka) { m_slozkaStareVerze = slozka; }

    // Who logged in; valid after the window closed with Accepted.
    TPrihlaseni Vysledek() const;

    // How the user dialog is run; its result code counts. The program runs it modally; tests
    // drive the real dialog instead.
    using TSpusteniDialogu = std::function<int(TFrmNovyUzivatel&)>;
    void NastavSpusteniDialogu(TSpusteniDialogu spusteni) { m_spusteniDialogu = std::move(spusteni); }

protected:
    void showEvent(QShowEvent* udalost) override;

private:
    void NactiSeznam();
    void edLoginSelect();
    void chkulozitClick();
    void VyberJmeno(const QString& jmeno);
    void BtnPrihlasitClick();
    void BtnRegistrovatClick();
    void BtnUpravClick();
    void Zprava(const QString& titulek, const QString& text, const QString& podrobnosti = {});

    QString m_koren;
    QString m_slozkaStareVerze;
    TNastaveniInstalace m_instalace;
    TSeznamUzivatelu m_seznam;
    QString m_denik;
    bool m_fokusHesla = false;
    TSpusteniDialogu m_spusteniDialogu;

    QComboBox* m_edLogin = nullptr;
    QLineEdit* m_edHeslo = nullptr;
    QToolButton* m_btnRegistrovat = nullptr;
    QToolButton* m_btnUprav = nullptr;
    QCheckBox* m_chkulozit = nullptr;
    QCheckBox* m_chkspustit = nullptr;
    QLabel* m_lblZmenaHesla = nullptr;
};
