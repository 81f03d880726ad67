#include "ui/login/UnitNovyUzivatel.h"
#include "storage/IniSoubor.h"

#include "shell/Prihlaseni.h"
#include "ui/common/Dialogy.h"
#include "ui/common/PanelSkupiny.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char16_t* const kDeniky[] = {u"Astrální deník", u"Běžný deník", u"Magický deník", u"Lunaret"};
// Zero-based position of Lunaret in kDeniky; it has to move with the entry when the array is
// reordered.
constexpr int kLunaret = 3;
const QString kHint = QStringLiteral("Vaše heslo pro přihlášení");

QLineEdit* PoleHesla(QWidget* rodic, const char* nazev)
{
    auto* pole = new QLineEdit(rodic);
    pole->setObjectName(QLatin1String(nazev));
    pole->setEchoMode(QLineEdit::Password);
    // The password field of the login window has the same limit of 16, so what fits here can also
    // be typed there.
    pole->setMaxLength(16);
    pole->setToolTip(kHint);
    return pole;
}

} // namespace

TFrmNovyUzivatel::TFrmNovyUzivatel(QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("FrmNovyUzivatel"));
    setWindowTitle(QStringLiteral("Vesnor - Nový uživatel"));
    // Every password field of the dialog shows "*".
    setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));

    m_grpUdaje = new QGroupBox(QStringLiteral(" Registrační údaje "), this);
    m_grpUdaje->setObjectName(QStringLiteral("GrpUdaje"));

    m_edlogin = new QLineEdit(m_grpUdaje);
    m_edlogin->setObjectName(QStringLiteral("edlogin"));
    m_edlogin->setMaxLength(20);
    m_edlogin->setToolTip(QStringLiteral("Vaše přezdívka s kterou se budete přihlašovat"));
    m_edheslo = PoleHesla(m_grpUdaje, "edheslo");
    m_edHeslo2 = PoleHesla(m_grpUdaje, "edHeslo2");
    m_cbvychozi = new QComboBox(m_grpUdaje);
    m_cbvychozi->setObjectName(QStringLiteral("cbvychozi"));
    for (const char16_t* denik : kDeniky)
        m_cbvychozi->addItem(QString::fromUtf16(denik));
    m_cbvychozi->setCurrentIndex(kLunaret);

    m_lblLogin = new QLabel(QStringLiteral("Přezdívka: "), m_grpUdaje);
    m_lblHeslo = new QLabel(QStringLiteral("Heslo: "), m_grpUdaje);
    auto* lblHeslo2 = new QLabel(QStringLiteral("Ověření hesla: "), m_grpUdaje);
    auto* lblVychozi = new QLabel(QStringLiteral("Výchozí deník:"), m_grpUdaje);
    const std::pair<QLabel*, QWidget*> radky[] = {
        {m_lblLogin, m_edlogin}, {m_lblHeslo, m_edheslo}, {lblHeslo2, m_edHeslo2}, {lblVychozi, m_cbvychozi}};
    auto* formular = new QFormLayout(PanelSkupiny(m_grpUdaje));
    for (const auto& [popisek, pole] : radky) {
        popisek->setBuddy(pole);
        formular->addRow(popisek, pole);
    }
    m_label1 = new QLabel(QStringLiteral("Pozn.: Heslo můžete nechat prázdné."), m_grpUdaje);
    m_label1->setObjectName(QStringLiteral("Label1"));
    formular->addRow(m_label1);

    m_btnRegistrace = new QPushButton(QStringLiteral("Vytvořit"), this);
    m_btnRegistrace->setObjectName(QStringLiteral("BtnRegistrace"));
    m_btnRegistrace->setDefault(true);
    auto* btnZrusit = new QPushButton(QStringLiteral("Zrušit"), this);
    btnZrusit->setObjectName(QStringLiteral("BtnZrusit"));
    connect(m_btnRegistrace, &QPushButton::clicked, this, &TFrmNovyUzivatel::BtnRegistraceClick);
    connect(btnZrusit, &QPushButton::clicked, this, &QDialog::reject);

    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    tlacitka->addWidget(m_btnRegistrace);
    tlacitka->addWidget(btnZrusit);
    auto* hlavni = new QVBoxLayout(this);
    hlavni->addWidget(m_grpUdaje);
    hlavni->addLayout(tlacitka);

    setFixedSize(QSize(241, 196).expandedTo(sizeHint()));
}

// Nothing resets m_uprava, so creating a user afterwards needs a new dialog object.
void TFrmNovyUzivatel::NastavUpravu(const QString& jmeno, const QString& soucasneHeslo,
                                    const QString& vychozi)
{
    m_uprava = true;
    m_soucasneHeslo = soucasneHeslo;
    setWindowTitle(QStringLiteral("Deník - Úprava uživatele"));
    m_grpUdaje->setTitle(QStringLiteral("Uživatel: ") + jmeno);
    m_lblLogin->setText(QStringLiteral("Staré heslo: "));
    m_lblHeslo->setText(QStringLiteral("Nové heslo: "));
    m_edlogin->clear();
    m_edlogin->setEchoMode(QLineEdit::Password);
    m_edlogin->setMaxLength(20);
    // A user without a password has nothing to prove: the disabled field stays empty and so equals
    // the empty m_soucasneHeslo when BtnRegistraceClick compares them.
    m_edlogin->setEnabled(!soucasneHeslo.isEmpty());
    m_label1->setText(QStringLiteral("Pro zrušení hesla nechte nové prázdné"));
    m_btnRegistrace->setText(QStringLiteral("Změnit"));
    // An unknown type gives index -1, which leaves the box without a choice; Vychozi() then
    // returns empty and confirming is refused until a type is picked.
    m_cbvychozi->setCurrentIndex(m_cbvychozi->findText(vychozi, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

QString TFrmNovyUzivatel::Prezdivka() const
{
    // The same field holds the old password in edit mode, so it must not be handed out as a
    // nickname.
    return m_uprava ? QString() : m_edlogin->text();
}

QString TFrmNovyUzivatel::StareHeslo() const
{
    return m_uprava ? m_edlogin->text() : QString();
}

QString TFrmNovyUzivatel::Heslo() const
{
    return m_edheslo->text();
}

QString TFrmNovyUzivatel::Vychozi() const
{
    return m_cbvychozi->currentIndex() < 0 ? QString() : m_cbvychozi->currentText();
}

void TFrmNovyUzivatel::Chyba(const QString& text, QWidget* pole)
{
    TDialogy::Aktualni().Zobraz(this, {windowTitle(), text, TIkona::Chyba, TTlacitka::Ok, {}});
    pole->setFocus();
}

void TFrmNovyUzivatel::BtnRegistraceClick()
{
    if (!m_uprava) {
        // The folder name is the composed form, whatever the keyboard sent.
        m_edlogin->setText(Orizni(m_edlogin->text()).normalized(QString::NormalizationForm_C));
        // The tidied text was written back to the field, so these checks and Prezdivka() work on
        // the same value; a nickname of spaces alone is empty by now.
        if (m_edlogin->text().isEmpty())
            return Chyba(QStringLiteral("Zadejte přezdívku!"), m_edlogin);
        if (const auto chyba = ChybaPrezdivky(m_edlogin->text()))
            return Chyba(*chyba, m_edlogin);
    } else if (m_edlogin->text() != m_soucasneHeslo) {
        return Chyba(QStringLiteral("Nebylo zadáno správné staré heslo!"), m_edlogin);
    }
    // Two empty fields match, so leaving out the password passes this step. Both are equal
    // afterwards, so ChybaHesla needs to look at just one.
    if (m_edheslo->text() != m_edHeslo2->text())
        return Chyba(QStringLiteral("Hesla se neshodují!"), m_edheslo);
    if (const auto chyba = ChybaHesla(m_edheslo->text()))
        return Chyba(*chyba, m_edheslo);
    if (m_cbvychozi->currentIndex() < 0)
        return Chyba(QStringLiteral("Zvolte typ deníku, který bude použit po spuštění!"), m_cbvychozi);
    accept();
}
