#include "ui/main/UnitHeslo.h"

#include "ui/common/Dialogy.h"
#include "ui/common/ZpravaHlaseni.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFrmHeslo::TFrmHeslo(QString heslo, QWidget* rodic)
    : QDialog(rodic, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::WindowStaysOnTopHint),
      m_heslo(std::move(heslo))
{
    setObjectName(QStringLiteral("FrmHeslo"));
    setWindowTitle(QStringLiteral("Lunaret - zadejte heslo"));

    auto* text = new QLabel(QStringLiteral("Pro zobrazení programu je vyžadováno heslo..."), this);
    text->setObjectName(QStringLiteral("LblText"));
    auto* popisek = new QLabel(QStringLiteral("Heslo:"), this);
    popisek->setObjectName(QStringLiteral("LblHeslo"));
    m_edHeslo = new QLineEdit(this);
    m_edHeslo->setObjectName(QStringLiteral("EdHeslo"));
    m_edHeslo->setMaxLength(16);
    m_edHeslo->setEchoMode(QLineEdit::Password);
    // The style property takes a character code: 42 is the asterisk, drawn in place of the style's
    // own mask character.
    m_edHeslo->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    popisek->setBuddy(m_edHeslo);
    auto* spustit = new QPushButton(QStringLiteral("OK"), this);
    spustit->setObjectName(QStringLiteral("BtnSpustit"));
    spustit->setToolTip(QStringLiteral("Spustit program"));
    spustit->setDefault(true);
    spustit->setAutoDefault(true);
    connect(spustit, &QPushButton::clicked, this, &TFrmHeslo::BtnSpustitClick);

    auto* rozlozeni = new QGridLayout(this);
    rozlozeni->addWidget(text, 0, 0, 1, 3);
    rozlozeni->addWidget(popisek, 1, 0);
    rozlozeni->addWidget(m_edHeslo, 1, 1);
    rozlozeni->addWidget(spustit, 1, 2);
    // The size of the form; larger only where the system font would cut its text.
    setFixedSize(rozlozeni->sizeHint().expandedTo(QSize(260, 83)));
    m_edHeslo->setFocus();
}

void TFrmHeslo::BtnSpustitClick()
{
    if (m_edHeslo->text() == m_heslo) {
        accept();
        return;
    }
    if (++m_spatnych >= kPokusu) {
        reject();
        return;
    }
    m_edHeslo->clear();
    TDialogy::Aktualni().Zobraz(
        this, ZpravaHlaseni({TDruhHlaseni::Heslo, QStringLiteral("Zadali jste špatné heslo!"), {}},
                            TTitulekHlaseni::OdemceniOkna));
    m_edHeslo->setFocus();
}
