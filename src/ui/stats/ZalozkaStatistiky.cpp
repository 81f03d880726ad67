#include "ui/stats/ZalozkaStatistiky.h"

#include "analysis/CtenarDeniku.h"
#include "analysis/SnovaZnameni.h"
#include "analysis/StatistikaDeniku.h"
#include "shell/Sezeni.h"
#include "storage/Hodiny.h"
#include "ui/common/DlouhaPrace.h"
#include "ui/common/PanelSkupiny.h"
#include "ui/common/ProvedPrikaz.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString kTitulekStatistiky = QStringLiteral("Statistika");
constexpr int kCisloSnu = 3; // the dream diary's type number

// The ratio shown with a decimal comma and sorted by its value.
class TBunkaPomeru : public QTableWidgetItem
{
public:
    TBunkaPomeru(const QString& text, double hodnota) : QTableWidgetItem(text)
    {
        setData(Qt::UserRole, hodnota);
    }
    bool operator<(const QTableWidgetItem& jina) const override
    {
        return data(Qt::UserRole).toDouble() < jina.data(Qt::UserRole).toDouble();
    }
};

// A caption label and the label with the value, the caption being the value's buddy.
std::pair<QLabel*, QLabel*> PridejRadek(QFormLayout* formular, const QString& popisek,
                                        const QString& nazevPopisku, const QString& nazevHodnoty)
{
    // The form was created on its group box, so parentWidget() is that box and it owns both
    // labels.
    auto* hodnota = new QLabel(formular->parentWidget());
    hodnota->setObjectName(nazevHodnoty);
    hodnota->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* titulek = new QLabel(popisek, formular->parentWidget());
    titulek->setObjectName(nazevPopisku);
    titulek->setBuddy(hodnota);
    formular->addRow(titulek, hodnota);
    return {titulek, hodnota};
}
} // namespace

TZalozkaStatistiky::TZalozkaStatistiky(const TSezeni& sezeni, QWidget* rodic)
    : TZalozkaOkna(rodic), m_sezeni(sezeni)
{
    auto pridej = [this](QFormLayout* formular, const QString& popisek, const QString& nazevPopisku,
                         const QString& nazevHodnoty) {
        const auto [titulek, hodnota] = PridejRadek(formular, popisek, nazevPopisku, nazevHodnoty);
        if (!nazevPopisku.isEmpty())
            m_popisky.insert(nazevPopisku, titulek);
        m_popisky.insert(nazevHodnoty, hodnota);
    };

    auto* program = new QGroupBox(QStringLiteral(" Statistika programu "), this);
    program->setObjectName(QStringLiteral("GrpStatProgram"));
    auto* formular = new QFormLayout(program);
    pridej(formular, QStringLiteral("Účet založen:"), {}, QStringLiteral("LblStatUcetX"));
    pridej(formular, QStringLiteral("První spuštění:"), {}, QStringLiteral("LblStatPrvniX"));
    pridej(formular, QStringLiteral("Poslední spuštění:"), {}, QStringLiteral("LblStatPosledniX"));
    pridej(formular, QStringLiteral("Program spuštěn od:"), {}, QStringLiteral("LblStatOdX"));
    pridej(formular, QStringLiteral("Počet spuštění:"), {}, QStringLiteral("LblStatSpusteniX"));
    pridej(formular, QStringLiteral("Počet dnů:"), {}, QStringLiteral("LblStatPocetDnuX"));
    pridej(formular, QStringLiteral("Celkem zážitků:"), {}, QStringLiteral("LblStatPocetSnuX"));
    pridej(formular, QStringLiteral("Nejstarší zážitek:"), {}, QStringLiteral("LblStatNejstarsiX"));
    pridej(formular, QStringLiteral("Nejnovější zážitek:"), {}, QStringLiteral("LblStatNejnovejsiX"));

    auto* rozsirena = new QGroupBox(QStringLiteral(" Rozšířená statistika "), this);
    rozsirena->setObjectName(QStringLiteral("GrpStatRozsirena"));
    auto* rozsirenyFormular = new QFormLayout(rozsirena);
    const std::pair<const char*, const char*> radky[] = {
        {"LblStatNejvicSnu", "Nejvíce zážitků (x):"},
        {"LblStatNejvicOsob", "Nejvíce osob (x):"},
        {"LblStatNejvicOblasti", "Nejvíce oblastí (x):"},
        {"LblStatNejvicSlov", "Nejvíce kl. slov (x):"},
        {"LblStatNejvicObrazku", "Nejvíce obrázků (x):"},
        {"LblStatCelkemSnu", "Celkem zážitků:"},
        {"LblStatCelkemOsob", "Celkem osob:"},
        {"LblStatCelkemOblasti", "Celkem oblastí:"},
        {"LblStatCelkemSlov", "Celkem kl. slov:"},
        {"LblStatCelkemObrazku", "Celkem obrázků:"},
    };
    for (const auto& [nazev, popisek] : radky)
        pridej(rozsirenyFormular, QString::fromUtf8(popisek), QLatin1String(nazev),
               QLatin1String(nazev) + QLatin1Char('X'));

    m_znameni = new QGroupBox(QStringLiteral(" Snová znamení "), this);
    m_znameni->setObjectName(QStringLiteral("GrpStatZnameni"));
    m_znameni->setToolTip(QStringLiteral("Osoby, oblasti, žánry a klíčová slova, které se v lucidních snech "
                                         "(Částečná, Úplná) objevují zřetelně častěji než ve snech vůbec"));
    // The fields sit on a panel inside the group, so only their row labels name them.
    QWidget* panel = PanelSkupiny(m_znameni);
    m_znameniObdobi = new QCheckBox(QStringLiteral("Jen v období:"), panel);
    m_znameniObdobi->setObjectName(QStringLiteral("ChkZnameniObdobi"));
    auto datum = [panel](const char* nazev, const QDate& den) {
        auto* pole = new QDateEdit(den, panel);
        pole->setObjectName(QLatin1String(nazev));
        pole->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        pole->setCalendarPopup(true);
        pole->setEnabled(false);
        return pole;
    };
    m_znameniOd = datum("DateZnameniOd", THodiny::Dnes().addYears(-1));
    m_znameniDo = datum("DateZnameniDo", THodiny::Dnes());
    connect(m_znameniObdobi, &QCheckBox::toggled, m_znameniOd, &QWidget::setEnabled);
    connect(m_znameniObdobi, &QCheckBox::toggled, m_znameniDo, &QWidget::setEnabled);
    m_znameniMinimum = new QSpinBox(panel);
    m_znameniMinimum->setObjectName(QStringLiteral("SpinZnameniMinimum"));
    m_znameniMinimum->setRange(1, 1000);
    m_znameniMinimum->setValue(3);
    auto* lblMinimum = new QLabel(QStringLiteral("Nejméně v lucidních:"), panel);
    lblMinimum->setBuddy(m_znameniMinimum);
    auto* najit = new QPushButton(QStringLiteral("Najít znamení"), panel);
    najit->setObjectName(QStringLiteral("BtnZnameni"));
    m_znameniPopisek = new QLabel(panel);
    m_znameniPopisek->setObjectName(QStringLiteral("LblZnameni"));
    m_znameniMrizka = new QTableWidget(0, 5, panel);
    m_znameniMrizka->setObjectName(QStringLiteral("GridZnameni"));
    m_znameniMrizka->setAccessibleName(QStringLiteral("Snová znamení"));
    m_znameniMrizka->setHorizontalHeaderLabels(ZahlaviZnameni());
    m_znameniMrizka->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_znameniMrizka->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_znameniMrizka->verticalHeader()->hide();
    m_znameniMrizka->horizontalHeader()->setStretchLastSection(true);
    m_znameniMrizka->setSortingEnabled(true);
    m_znameniMrizka->setMinimumHeight(80);
    auto* volby = new QHBoxLayout;
    volby->addWidget(m_znameniObdobi);
    auto* od = new QLabel(QStringLiteral("od"), panel);
    od->setBuddy(m_znameniOd);
    auto* az = new QLabel(QStringLiteral("do"), panel);
    az->setBuddy(m_znameniDo);
    volby->addWidget(od);
    volby->addWidget(m_znameniOd);
    volby->addWidget(az);
    volby->addWidget(m_znameniDo);
    volby->addWidget(lblMinimum);
    volby->addWidget(m_znameniMinimum);
    volby->addWidget(najit);
    volby->addStretch();
    auto* znameni = new QVBoxLayout(panel);
    znameni->addLayout(volby);
    znameni->addWidget(m_znameniPopisek);
    znameni->addWidget(m_znameniMrizka, 1);
    connect(najit, &QPushButton::clicked, this,
            [this] { ProvedPrikaz(this, [this] { BtnZnameniClick(); }); });

    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addWidget(program);
    rozlozeni->addWidget(rozsirena);
    rozlozeni->addWidget(m_znameni, 1);
    rozlozeni->addStretch();

    connect(&sezeni, &TSezeni::SpusteniZapocitano, this, &TZalozkaStatistiky::ZobrazSpusteni);
    // The type's captions follow every diary switch; the figures wait for the tab to be shown.
    connect(&sezeni, &TSezeni::DenikPrepnut, this, [this] {
        NastavPopisky(PopiskyTypuStatistiky(m_sezeni.Typ()));
        ZobrazZnameni();
    });
    ZobrazSpusteni();
    NastavPopisky(PopiskyTypuStatistiky(m_sezeni.Typ()));
    ZobrazZnameni();
}

void TZalozkaStatistiky::ZobrazZnameni()
{
    // Lucidity is the category of the dream diary only; a table of another diary's is stale.
    m_znameni->setVisible(m_sezeni.Typ().cislo == kCisloSnu);
    m_znameniMrizka->setRowCount(0);
    m_znameniPopisek->clear();
}

void TZalozkaStatistiky::BtnZnameniClick()
{
    TZadaniZnameni zadani;
    zadani.minimum = m_znameniMinimum->value();
    if (m_znameniObdobi->isChecked())
        zadani.obdobi = {{m_znameniOd->date(), m_znameniDo->date()}};
    TVysledekZnameni vysledek;
    if (!ProjdiDenikNaPozadi(this, kTitulekStatistiky, m_sezeni.Relace(),
                             [&](const TCtenarDeniku& ctenar) { vysledek = SnovaZnameni(ctenar, zadani); }))
        return;
    m_znameniMrizka->setSortingEnabled(false);
    m_znameniMrizka->setRowCount(int(vysledek.znameni.size()));
    for (int radek = 0; radek < int(vysledek.znameni.size()); ++radek) {
        const TZnameni& z = vysledek.znameni[size_t(radek)];
        m_znameniMrizka->setItem(radek, 0, new QTableWidgetItem(z.druh));
        m_znameniMrizka->setItem(radek, 1, new QTableWidgetItem(z.polozka));
        // Numbers as numbers, so a click on the header sorts them by value.
        int sloupec = 2;
        for (const QVariant& cislo : {QVariant(z.vLucidnich), QVariant(z.celkem)}) {
            auto* bunka = new QTableWidgetItem;
            bunka->setData(Qt::DisplayRole, cislo);
            bunka->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_znameniMrizka->setItem(radek, sloupec++, bunka);
        }
        auto* pomer = new TBunkaPomeru(TextPomeru(z.pomer), z.pomer);
        pomer->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_znameniMrizka->setItem(radek, 4, pomer);
    }
    m_znameniMrizka->setSortingEnabled(true);
    m_znameniMrizka->sortItems(4, Qt::DescendingOrder);
    m_znameniPopisek->setText(PopisekZnameni(vysledek));
}

void TZalozkaStatistiky::Zobrazena()
{
    ProvedPrikaz(this, [this] { SpocitejStatistiku(); });
}

void TZalozkaStatistiky::SpocitejStatistiku()
{
    // Cancelled, the figures shown before stay.
    TStatistikaDeniku statistika;
    if (!ProjdiDenikNaPozadi(this, kTitulekStatistiky, m_sezeni.Relace(),
                             [&](const TCtenarDeniku& ctenar) { statistika = ::SpocitejStatistiku(ctenar); }))
        return;
    NastavPopisky(PopiskyStatistiky(statistika, m_sezeni.Typ(), QLocale()));
}

void TZalozkaStatistiky::ZobrazSpusteni()
{
    NastavPopisky(PopiskySpusteni(m_sezeni.Spusteni()));
}

void TZalozkaStatistiky::NastavPopisky(const std::vector<std::pair<QString, QString>>& popisky)
{
    // A name that is not in the map gives a null pointer and is skipped, and labels that are not
    // named keep their text.
    for (const auto& [nazev, text] : popisky)
        if (QLabel* popisek = m_popisky.value(nazev))
            popisek->setText(text);
}
