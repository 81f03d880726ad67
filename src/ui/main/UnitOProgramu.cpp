#include "ui/main/UnitOProgramu.h"

#include "online/Verze.h"
#include "ui/common/Dialogy.h"

#include "ui/common/Logo.h"
#include "ui/common/OtevreniAdresy.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>

const QString TFrmOProgramu::kVerze = kVerzeProgramu;

TFrmOProgramu::TFrmOProgramu(const QString& webovaSluzba, QWidget* rodic)
    : QDialog(rodic, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmOProgramu"));
    setWindowTitle(QStringLiteral("O programu"));

    QPixmap obrazek(96, 106);
    obrazek.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is handed to the label; a pixmap
        // should not be copied or shown while a painter is still active on it.
        QPainter malir(&obrazek);
        KresliLogo(malir, QRectF(obrazek.rect()), true);
    }
    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("ImgLogo"));
    logo->setPixmap(obrazek);

    auto* nazev = new QLabel(QStringLiteral("Vesnor"), this);
    nazev->setObjectName(QStringLiteral("LblNazev"));
    QFont pismo = nazev->font();
    // The size is relative to the inherited font, so it follows the system setting: 10 points
    // become 18.
    pismo.setPointSizeF(pismo.pointSizeF() * 1.8);
    pismo.setBold(true);
    nazev->setFont(pismo);

    auto* verzePopisek = new QLabel(QStringLiteral("Verze:"), this);
    verzePopisek->setObjectName(QStringLiteral("LblVerzePopisek"));
    auto* verze = new QLabel(kVerze, this);
    verze->setObjectName(QStringLiteral("LblVerze"));
    verze->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* web = new QLabel(this);
    web->setObjectName(QStringLiteral("LblWeb"));
    web->setTextFormat(Qt::RichText);
    // One arg call fills both %1 places. The address is escaped first because the label parses its
    // text as HTML, where a bare & or quote would break the link.
    web->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(webovaSluzba.toHtmlEscaped()));
    web->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The address is captured by value, since the constructor's reference parameter is gone by the
    // time a link is clicked.
    connect(web, &QLabel::linkActivated, this, [webovaSluzba] { OtevriAdresu(QUrl(webovaSluzba)); });

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BtnOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* rozlozeni = new QGridLayout(this);
    rozlozeni->addWidget(logo, 0, 0, 3, 1, Qt::AlignTop);
    rozlozeni->addWidget(nazev, 0, 1, 1, 2);
    rozlozeni->addWidget(verzePopisek, 1, 1);
    rozlozeni->addWidget(verze, 1, 2);
    rozlozeni->addWidget(web, 2, 1, 1, 2);
    rozlozeni->addWidget(ok, 3, 0, 1, 3, Qt::AlignRight);
    rozlozeni->setSizeConstraint(QLayout::SetFixedSize);
}

void OtevriOProgramu(QWidget* rodic, const QString& webovaSluzba)
{
    // The dialog lives on the stack, so it has to be finished with when SpustDialog returns.
    TFrmOProgramu oProgramu(webovaSluzba, rodic);
    TDialogy::Aktualni().SpustDialog(oProgramu);
}
