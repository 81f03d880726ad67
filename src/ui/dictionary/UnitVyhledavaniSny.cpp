#include "ui/dictionary/UnitVyhledavaniSny.h"

#include "storage/IniSoubor.h"
#include "ui/common/ProvedPrikaz.h"
#include "ui/common/SeznamSZaskrtnutim.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// The order is fixed: Oblasti() reads the ticks by index 0 to 3, so moving a caption here without
// changing it there would search another field than the one shown.
const QStringList kOblasti = {QStringLiteral("Název"), QStringLiteral("Upřesnění"), QStringLiteral("Význam"),
                              QStringLiteral("Zdroj")};
}

TFrmVyhledavaniSny::TFrmVyhledavaniSny(THledej hledej, QWidget* rodic)
    : QDialog(rodic), m_hledej(std::move(hledej))
{
    setObjectName(QStringLiteral("FrmVyhledavaniSny"));
    setWindowTitle(QStringLiteral("Vesnor :: Vyhledávání ve snáři"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(true);

    m_edit1 = new QLineEdit(this);
    m_edit1->setObjectName(QStringLiteral("Edit1"));
    m_oblast = new TSeznamSZaskrtnutim(this);
    m_oblast->setObjectName(QStringLiteral("CmboxOblast"));
    m_oblast->NastavPolozky(kOblasti);
    // Every area is searched until the user leaves some out.
    m_oblast->ZaskrtniVse();
    const auto prikaz = [this](const QString& text, const char* nazev, auto obsluha) {
        auto* akce = new QAction(text, m_oblast);
        akce->setObjectName(QLatin1String(nazev));
        connect(akce, &QAction::triggered, m_oblast, obsluha);
        m_oblast->addAction(akce);
    };
    prikaz(QStringLiteral("&Označit vše"), "OznacitVse", [this] { m_oblast->ZaskrtniVse(true); });
    prikaz(QStringLiteral("&Zrušit vše"), "ZrusitVse", [this] { m_oblast->ZaskrtniVse(false); });
    prikaz(QStringLiteral("&Invert all"), "InvertAll", [this] {
        QList<bool> zaskrtnuti = m_oblast->Zaskrtnuti();
        for (bool& z : zaskrtnuti)
            z = !z;
        m_oblast->NastavZaskrtnuti(zaskrtnuti);
    });
    m_oblast->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_presny = new QCheckBox(QStringLiteral("Hledat přesný text"), this);
    m_presny->setObjectName(QStringLiteral("CheckBox1"));
    m_rozlisovat = new QCheckBox(QStringLiteral("Rozlišovat velké/malé písmena"), this);
    m_rozlisovat->setObjectName(QStringLiteral("CheckBox2"));
    m_btnHledani = new QPushButton(QStringLiteral("Hledej"), this);
    m_btnHledani->setObjectName(QStringLiteral("BtnHledani"));
    m_btnHledani->setToolTip(QStringLiteral("Zahájit hledání"));
    m_btnHledani->setDefault(true);
    m_btnHledani->setAutoDefault(true);

    auto* formular = new QFormLayout;
    auto* popisekTextu = new QLabel(QStringLiteral("Hledaný text:"), this);
    popisekTextu->setBuddy(m_edit1);
    formular->addRow(popisekTextu, m_edit1);
    auto* popisekOblasti = new QLabel(QStringLiteral("Hledat v:"), this);
    popisekOblasti->setBuddy(m_oblast);
    formular->addRow(popisekOblasti, m_oblast);
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addLayout(formular);
    rozlozeni->addWidget(m_presny);
    rozlozeni->addWidget(m_rozlisovat);
    rozlozeni->addWidget(m_btnHledani, 0, Qt::AlignRight);

    connect(m_btnHledani, &QPushButton::clicked, this,
            [this] { ProvedPrikaz(this, [this] { BtnHledaniClick(); }); });
}

TOblastiSnare TFrmVyhledavaniSny::Oblasti() const
{
    return {m_oblast->JeZaskrtnuta(0), m_oblast->JeZaskrtnuta(1), m_oblast->JeZaskrtnuta(2),
            m_oblast->JeZaskrtnuta(3)};
}

void TFrmVyhledavaniSny::BtnHledaniClick()
{
    TZadaniHledaniSnare zadani;
    zadani.text = Orizni(m_edit1->text());
    m_edit1->setText(zadani.text);
    zadani.oblasti = Oblasti();
    zadani.presny = m_presny->isChecked();
    zadani.rozlisovat = m_rozlisovat->isChecked();
    m_hledej(zadani);
}

void TFrmVyhledavaniSny::showEvent(QShowEvent* udalost)
{
    // Centring waits for the show event because the size is settled by then. On a free area of
    // 1920 × 1040 at the origin, a window of 400 × 200 gets its corner at 760, 420.
    QDialog::showEvent(udalost);
    if (const QScreen* obrazovka = screen())
        move(obrazovka->availableGeometry().center() - rect().center());
}
