#include "ui/stats/ZalozkaStatistiky.h"

#include "shell/Sezeni.h"
#include "storage/IniSoubor.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QLabel* PridejRadek(QFormLayout* formular, const QString& popisek, const char* nazevHodnoty)
{
    auto* hodnota = new QLabel(formular->parentWidget());
    hodnota->setObjectName(QLatin1String(nazevHodnoty));
    hodnota->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* titulek = new QLabel(popisek, formular->parentWidget());
    titulek->setBuddy(hodnota);
    formular->addRow(titulek, hodnota);
    return hodnota;
}

} // namespace

TZalozkaStatistiky::TZalozkaStatistiky(const TSezeni& sezeni, QWidget* rodic)
    : TZalozkaOkna(rodic), m_sezeni(sezeni)
{
    auto* program = new QGroupBox(QStringLiteral(" Statistika programu "), this);
    program->setObjectName(QStringLiteral("GrpStatProgram"));
    auto* formular = new QFormLayout(program);
    m_ucet = PridejRadek(formular, QStringLiteral("Účet založen:"), "LblStatUcetX");
    m_prvni = PridejRadek(formular, QStringLiteral("První spuštění:"), "LblStatPrvniX");
    m_posledni = PridejRadek(formular, QStringLiteral("Poslední spuštění:"), "LblStatPosledniX");
    m_od = PridejRadek(formular, QStringLiteral("Program spuštěn od:"), "LblStatOdX");
    m_spusteni = PridejRadek(formular, QStringLiteral("Počet spuštění:"), "LblStatSpusteniX");

    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addWidget(program);
    rozlozeni->addStretch();

    connect(&sezeni, &TSezeni::SpusteniZapocitano, this, &TZalozkaStatistiky::ZobrazSpusteni);
    ZobrazSpusteni();
}

void TZalozkaStatistiky::ZobrazSpusteni()
{
    const TStatistikaSpusteni& statistika = m_sezeni.Spusteni();
    m_ucet->setText(TIniSoubor::DatumCasNaText(statistika.ucetZalozen));
    m_prvni->setText(TIniSoubor::DatumCasNaText(statistika.prvniSpusteni));
    m_posledni->setText(TIniSoubor::DatumCasNaText(statistika.posledniSpusteni));
    m_od->setText(TIniSoubor::DatumCasNaText(statistika.spustenoOd));
    m_spusteni->setText(QString::number(statistika.pocetSpusteni) + QLatin1Char('x'));
}
