#include "ui/main/UnitHistorie.h"

#include "ui/common/Dialogy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString TextHistorie(const QString& cesta)
{
    QFile soubor(cesta);
    if (cesta.isEmpty() || !soubor.open(QIODevice::ReadOnly))
        return QStringLiteral("Historie změn není k dispozici: soubor NEWS nebyl nalezen u programu.");
    return QString::fromUtf8(soubor.readAll());
}

} // namespace

TFrmHistorie::TFrmHistorie(const QString& cesta, QWidget* rodic)
    : QDialog(rodic, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmHistorie"));
    setWindowTitle(QStringLiteral("Historie změn"));

    auto* text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("MemoHistorie"));
    text->setReadOnly(true);
    // The change log is laid out in columns of plain text.
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setPlainText(TextHistorie(cesta));
    text->setAccessibleName(windowTitle());

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BtnOK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addWidget(text);
    rozlozeni->addWidget(ok, 0, Qt::AlignRight);
    const int sirka = text->fontMetrics().horizontalAdvance(QString(96, QLatin1Char('m')));
    resize(std::min(sirka, 900), 520);
}

QString CestaHistorie(const QString& slozkaSpustitelneho)
{
    const QDir slozka(slozkaSpustitelneho);
    for (const QString& relativni : {QStringLiteral("NEWS"), QStringLiteral("../share/doc/vesnor/NEWS")}) {
        const QString cesta = QDir::cleanPath(slozka.filePath(relativni));
        if (QFileInfo(cesta).isFile())
            return cesta;
    }
    return {};
}

void OtevriHistorii(QWidget* rodic)
{
    TFrmHistorie historie(CestaHistorie(QCoreApplication::applicationDirPath()), rodic);
    TDialogy::Aktualni().SpustDialog(historie);
}
