#include "ui/login/UnitPrihlaseni.h"

#include "shell/ZmenaHesla.h"
#include "ui/common/Dialogy.h"
#include "ui/common/DlouhaPrace.h"
#include "ui/common/PanelSkupiny.h"
#include "ui/common/ProvedPrikaz.h"
#include "ui/common/ZpravaHlaseni.h"
#include "ui/login/UnitNovyUzivatel.h"
#include "writing/InfoDne.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kTitulekPrihlaseni = QStringLiteral("Deník - Přihlášení");

// A field the user cannot use now looks like the window behind it.
void NastavPole(QWidget* pole, bool povoleno)
{
    pole->setEnabled(povoleno);
    QPalette paleta = pole->palette();
    // The colour comes from the application palette for this kind of widget, not from the field's
    // own palette, which may still hold the Button colour set by an earlier call.
    paleta.setColor(QPalette::Base,
                    QApplication::palette(pole).color(povoleno ? QPalette::Base : QPalette::Button));
    pole->setPalette(paleta);
}

QToolButton* MaleTlacitko(QWidget* rodic, const char* nazev, const QString& text, const QString& hint)
{
    auto* tlacitko = new QToolButton(rodic);
    tlacitko->setObjectName(QLatin1String(nazev));
    tlacitko->setText(text);
    tlacitko->setToolTip(hint);
    return tlacitko;
}

} // namespace

TFrmPrihlaseni::TFrmPrihlaseni(const QString& koren, const TNastaveniInstalace& instalace, QWidget* rodic)
    : QDialog(rodic), m_koren(koren), m_slozkaStareVerze(koren), m_instalace(instalace),
      m_spusteniDialogu([](TFrmNovyUzivatel& dialog) { return TDialogy::Aktualni().SpustDialog(dialog); })
{
    setObjectName(QStringLiteral("FrmPrihlaseni"));
    setWindowTitle(QStringLiteral("Vesnor"));
    setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));

    auto* skupina = new QGroupBox(QStringLiteral(" Přihlášení "), this);
    skupina->setObjectName(QStringLiteral("GrpPrihlaseni"));
    m_edLogin = new QComboBox(skupina);
    m_edLogin->setObjectName(QStringLiteral("edLogin"));
    m_edLogin->setEditable(false);
    m_btnRegistrovat = MaleTlacitko(skupina, "BtnRegistrovat", QStringLiteral("+"),
                                    QStringLiteral("Přidat nového uživatele"));
    m_edHeslo = new QLineEdit(skupina);
    m_edHeslo->setObjectName(QStringLiteral("edHeslo"));
    m_edHeslo->setEchoMode(QLineEdit::Password);
    m_edHeslo->setMaxLength(16);
    m_btnUprav = MaleTlacitko(skupina, "BtnUprav", QStringLiteral("…"),
                              QStringLiteral("Upravit nastavení zvoleného uživatele"));
    m_chkulozit = new QCheckBox(QStringLiteral("Uložit heslo"), skupina);
    m_chkulozit->setObjectName(QStringLiteral("chkulozit"));
    m_chkulozit->setToolTip(QStringLiteral("Po spuštění automaticky vyplnit heslo"));
    m_chkulozit->setEnabled(false);
    m_chkspustit = new QCheckBox(QStringLiteral("Rovnou spustit"), skupina);
    m_chkspustit->setObjectName(QStringLiteral("chkspustit"));
    m_chkspustit->setToolTip(QStringLiteral("Automaticky přihlásit"));
    m_chkspustit->setEnabled(false);

    auto* lblLogin = new QLabel(QStringLiteral("Uživatel:"), skupina);
    lblLogin->setBuddy(m_edLogin);
    auto* lblHeslo = new QLabel(QStringLiteral("Heslo:"), skupina);
    lblHeslo->setBuddy(m_edHeslo);
    auto* mrizka = new QGridLayout(PanelSkupiny(skupina));
    mrizka->addWidget(lblLogin, 0, 0);
    mrizka->addWidget(m_edLogin, 0, 1);
    mrizka->addWidget(m_btnRegistrovat, 0, 2);
    mrizka->addWidget(lblHeslo, 1, 0);
    mrizka->addWidget(m_edHeslo, 1, 1);
    mrizka->addWidget(m_btnUprav, 1, 2);
    auto* volby = new QHBoxLayout;
    volby->addWidget(m_chkulozit);
    volby->addWidget(m_chkspustit);
    mrizka->addLayout(volby, 2, 0, 1, 3);

    auto* btnPrihlasit = new QPushButton(QStringLiteral("Přihlásit"), this);
    btnPrihlasit->setObjectName(QStringLiteral("BtnPrihlasit"));
    btnPrihlasit->setDefault(true);
    auto* btnZrusit = new QPushButton(QStringLiteral("Zrušit"), this);
    btnZrusit->setObjectName(QStringLiteral("BtnZrusit"));
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    tlacitka->addWidget(btnPrihlasit);
    tlacitka->addWidget(btnZrusit);
    // What the last password change converted.
    m_lblZmenaHesla = new QLabel(this);
    m_lblZmenaHesla->setObjectName(QStringLiteral("LblZmenaHesla"));
    m_lblZmenaHesla->setWordWrap(true);
    m_lblZmenaHesla->hide();
    auto* hlavni = new QVBoxLayout(this);
    hlavni->addWidget(skupina);
    hlavni->addWidget(m_lblZmenaHesla);
    hlavni->addLayout(tlacitka);

    connect(m_edLogin, &QComboBox::activated, this, [this] { edLoginSelect(); });
    connect(m_chkulozit, &QCheckBox::clicked, this, [this] { chkulozitClick(); });
    connect(btnPrihlasit, &QPushButton::clicked, this,
            [this] { ProvedPrikaz(this, [this] { BtnPrihlasitClick(); }); });
    connect(btnZrusit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_btnRegistrovat, &QToolButton::clicked, this,
            [this] { ProvedPrikaz(this, [this] { BtnRegistrovatClick(); }); });
    connect(m_btnUprav, &QToolButton::clicked, this,
            [this] { ProvedPrikaz(this, [this] { BtnUpravClick(); }); });

    setFixedSize(QSize(223, 149).expandedTo(sizeHint()));
    if (const QScreen* obrazovka = screen())
        setGeometry(
            QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), obrazovka->availableGeometry()));

    NactiSeznam();
    // The stored state, even where the box is disabled: a login writes back what it shows.
    m_chkspustit->setChecked(m_seznam.spustit);
}

TPrihlaseni TFrmPrihlaseni::Vysledek() const
{
    return {m_edLogin->currentText(), m_edHeslo->text(), m_denik};
}

void TFrmPrihlaseni::showEvent(QShowEvent* udalost)
{
    QDialog::showEvent(udalost);
    // The constructor selects the last user before the window is visible, so the request for focus
    // waits in the flag until the window is shown and is then used up.
    if (m_fokusHesla) {
        m_fokusHesla = false;
        m_edHeslo->setFocus();
    }
}

void TFrmPrihlaseni::Zprava(const QString& titulek, const QString& text, const QString& podrobnosti)
{
    TDialogy::Aktualni().Zobraz(this, {titulek, text, TIkona::Chyba, TTlacitka::Ok, podrobnosti});
}

void TFrmPrihlaseni::NactiSeznam()
{
    m_seznam = NactiUzivatele(m_koren, m_instalace);
    m_chkspustit->setChecked(m_seznam.spustit);
    m_edLogin->clear();
    for (const TUzivatele& uzivatel : m_seznam.uzivatele)
        m_edLogin->addItem(uzivatel.jmeno);

    if (m_seznam.uzivatele.empty()) {
        NastavPole(m_edLogin, false);
        NastavPole(m_edHeslo, false);
        m_btnUprav->setEnabled(false);
        m_chkulozit->setChecked(false);
        m_chkulozit->setEnabled(false);
        return;
    }
    m_edLogin->setCurrentIndex(0);
    NastavPole(m_edLogin, true);
    edLoginSelect();
    m_btnUprav->setEnabled(true);
    VyberJmeno(m_seznam.posledni);
}

// Brings the password field and both boxes in line with the selected user. The order matters: the
// tick decides whether the stored password is filled in, the state of the field decides whether
// the first box is enabled, and the first box decides about the second.
void TFrmPrihlaseni::edLoginSelect()
{
    m_btnUprav->setEnabled(m_edLogin->count() >= 1);
    m_chkspustit->setChecked(false);
    m_edHeslo->clear();
    if (const TUzivatele* uzivatel = m_seznam.Najdi(m_edLogin->currentText())) {
        m_chkulozit->setChecked(uzivatel->pamatovat);
        if (m_chkulozit->isChecked())
            m_edHeslo->setText(UlozeneHeslo(*uzivatel, m_instalace));
        NastavPole(m_edHeslo, !uzivatel->sifra.isEmpty());
    }
    m_chkulozit->setEnabled(m_edHeslo->isEnabled());
    // With a password that is not remembered the box is disabled; with a remembered one, or for a
    // user without a password, it is enabled, as nothing would have to be typed.
    m_chkspustit->setEnabled(m_chkulozit->isEnabled() ? m_chkulozit->isChecked() : true);
}

void TFrmPrihlaseni::chkulozitClick()
{
    // The first box can be clicked only while the password field is enabled, so the case of a user
    // without a password does not arise here.
    m_chkspustit->setEnabled(m_chkulozit->isChecked());
}

// A blank or unlisted name leaves the present selection as it is.
void TFrmPrihlaseni::VyberJmeno(const QString& jmeno)
{
    if (jmeno.trimmed().isEmpty())
        return;
    const int index = m_edLogin->findText(jmeno, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return;
    m_edLogin->setCurrentIndex(index);
    edLoginSelect();
    // Focus is wanted where something is left to type, not when the password was filled in or is
    // not needed.
    if (m_edHeslo->isEnabled() && m_edHeslo->text().isEmpty())
        m_fokusHesla = true;
}

void TFrmPrihlaseni::BtnPrihlasitClick()
{
    const TUzivatele* uzivatel =
        m_edLogin->currentIndex() < 0 ? nullptr : m_seznam.Najdi(m_edLogin->currentText());
    if (!uzivatel) {
        Zprava(kTitulekPrihlaseni, QStringLiteral("Zvolte uživatele nebo vytvořte nového!"));
        if (m_edLogin->isEnabled())
            m_edLogin->setFocus();
        return;
    }
    m_denik = uzivatel->vychozi;
    if (m_edHeslo->isEnabled()) {
        const auto odmitni = [this](const QString& text) {
            Zprava(kTitulekPrihlaseni, text);
            m_edHeslo->selectAll();
            m_edHeslo->setFocus();
        };
        if (m_edHeslo->text().isEmpty())
            return odmitni(QStringLiteral("Zadejte heslo!"));
        if (!HesloSedi(*uzivatel, m_edHeslo->text(), m_instalace))
            return odmitni(QStringLiteral("Špatné heslo!"));
    }
    UlozStavPrihlaseni(m_koren, m_instalace, *uzivatel, m_edHeslo->text(), m_denik, m_chkulozit->isChecked(),
                       m_chkspustit->isChecked());
    // The listed name as it is: it names an existing folder, spaces included.
    const TSlozkyProfilu slozky = ZajistiSlozkyProfilu(m_koren, uzivatel->jmeno);
    for (const THlaseni& chyba : slozky.chyby)
        TDialogy::Aktualni().Zobraz(this, ZpravaHlaseni(chyba, TTitulekHlaseni::SlozkyProfilu));
    if (slozky.uspech)
        accept();
}

void TFrmPrihlaseni::BtnRegistrovatClick()
{
    TFrmNovyUzivatel dialog(this);
    QString novy;
    while (m_spusteniDialogu(dialog) == QDialog::Accepted) {
        const TNovyUzivatel uzivatel{dialog.Prezdivka(), dialog.Heslo(), dialog.Vychozi()};
        if (m_seznam.Existuje(uzivatel.prezdivka)) {
            Zprava(QStringLiteral("Deník - Nový uživatel"), QStringLiteral("Zadaný uživatel již existuje!"));
            continue;
        }
        bool prevzit = false;
        if (JsouDataStareVerze(m_slozkaStareVerze))
            prevzit =
                TDialogy::Aktualni().Zobraz(
                    this, {QStringLiteral("Deník - Zážitky verze"),
                           QStringLiteral("Byly nalezeny zážitky staré verze programu!\n\nPřejete si je "
                                          "přiřadit právě vytvořenému uživateli?"),
                           TIkona::Zadna,
                           TTlacitka::AnoNe,
                           {}}) == TOdpoved::Ano;
        ProvedPrikaz(
            this,
            [&] {
                const TSlozkyProfilu slozky =
                    VytvorUzivatele(m_koren, uzivatel, m_instalace, prevzit, m_slozkaStareVerze);
                for (const THlaseni& chyba : slozky.chyby)
                    TDialogy::Aktualni().Zobraz(this, ZpravaHlaseni(chyba, TTitulekHlaseni::SlozkyProfilu));
            },
            TTitulekHlaseni::NovyUzivatel);
        novy = uzivatel.prezdivka;
        break;
    }
    NactiSeznam();
    VyberJmeno(novy);
    // The new user's password is what is typed next.
    if (!novy.isEmpty() && m_edHeslo->isEnabled())
        m_edHeslo->setFocus();
}

void TFrmPrihlaseni::BtnUpravClick()
{
    const QString jmeno = m_edLogin->currentText();
    const TUzivatele* uzivatel = m_seznam.Najdi(jmeno);
    if (!uzivatel)
        return;
    const QString soucasneHeslo = UlozeneHeslo(*uzivatel, m_instalace);
    TFrmNovyUzivatel dialog(this);
    dialog.NastavUpravu(jmeno, soucasneHeslo, uzivatel->vychozi);
    if (m_spusteniDialogu(dialog) == QDialog::Accepted) {
        ProvedPrikaz(this, [&] {
            TVysledekZmenyHesla ulozeno;
            const bool noveHeslo = dialog.Heslo().normalized(QString::NormalizationForm_C) !=
                                   soucasneHeslo.normalized(QString::NormalizationForm_C);
            // A new password re-enciphers every day of every diary: the window stays live and says
            // how far it is, and the change is never cut short (it is all or nothing anyway).
            qint64 dnu = 0;
            const QString heslo = dialog.Heslo();
            const QString vychozi = dialog.Vychozi();
            ProvedDlouhouPraci(this,
                               {QStringLiteral("Změna hesla"), QStringLiteral("Převádím den %1 z %2"), false},
                               [&](TPrubehPrace& prubeh) {
                                   ulozeno = UlozUpravuUzivatele(
                                       m_koren, jmeno, soucasneHeslo, heslo, vychozi, m_instalace,
                                       [&](qint64 hotovo, qint64 celkem) { prubeh.Nastav(hotovo, celkem); });
                                   dnu = prubeh.Celkem();
                               });
            if (ulozeno) {
                // The window says what was done, without a message to click away.
                if (noveHeslo) {
                    m_lblZmenaHesla->setText(
                        QStringLiteral("Heslo uživatele %1 bylo změněno, na nové heslo bylo převedeno %2.")
                            .arg(jmeno,
                                 CisloPrubehu(dnu) + QLatin1Char(' ') +
                                     TvarCisla(int(std::min<qint64>(dnu, 1000000)), QStringLiteral("den"),
                                               QStringLiteral("dny"), QStringLiteral("dnů"))));
                    m_lblZmenaHesla->show();
                }
                return;
            }
            // Only a change that could not even be taken back leaves its journal behind.
            const bool nedokoncena = QFileInfo::exists(SlozkaProfilu(m_koren, jmeno) + kDenikZmenyHesla);
            Zprava(QStringLiteral("Změna hesla"),
                   nedokoncena
                       ? QStringLiteral("Chyba při změně hesla! Změnu se nepodařilo dokončit ani vrátit, "
                                        "program ji dokončí nebo vrátí při příštím spuštění.")
                       : QStringLiteral("Chyba při změně hesla! Heslo nebylo změněno."),
                   ulozeno.chyba->text);
        });
    }
    NactiSeznam();
    VyberJmeno(jmeno);
}
