#include "ui/writing/RozvrzeniPsani.h"

#include "ui/common/PanelSkupiny.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyleOption>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The first of the four columns of small buttons in the day's grid.
constexpr int kSloupecTlacitek = 2;

const TPopisSeznamu kPopisySeznamu[kPocetSeznamu] = {
    {QStringLiteral("CmboxZanr"), QStringLiteral("BtnZanrPridat"), QStringLiteral("Přidat žánr"),
     QStringLiteral("BtnZanrSmazat"), QStringLiteral("Smazat vybraný žánr"), QStringLiteral("BtnZanrPrej")},
    {QStringLiteral("CmboxOsoby"), QStringLiteral("BtnOsobaPridat"), QStringLiteral("Přidat osobu"),
     QStringLiteral("BtnOsobaSmazat"), QStringLiteral("Smazat vybranou osobu"),
     QStringLiteral("BtnOsobaPrej")},
    {QStringLiteral("CmBoxOblasti"), QStringLiteral("BtnOblastPridat"), QStringLiteral("Přidat oblast snu"),
     QStringLiteral("BtnOblastSmazat"), QStringLiteral("Smazat vybranou oblast"),
     QStringLiteral("BtnOblastPrej")},
    {QStringLiteral("CmBoxSlova"), QStringLiteral("BtnKlicovePridat"), QStringLiteral("Přidat klíčové slovo"),
     QStringLiteral("BtnKlicoveSmazat"), QStringLiteral("Smazat vybrané slovo"),
     QStringLiteral("BtnKlicovePrej")},
    {QStringLiteral("CmboxObrazky"), QStringLiteral("BtnObrazekPridat"), QStringLiteral("Přidat obrázek"),
     QStringLiteral("BtnObrazekSmazat"), QStringLiteral("Smazat vybraný obrázek"),
     QStringLiteral("BtnObrazekPrej")},
};

QLabel* Popisek(const QString& nazev, const QString& text, QWidget* rodic)
{
    auto* popisek = new QLabel(text, rodic);
    popisek->setObjectName(nazev);
    return popisek;
}

// The summary " > Počet položek: 99 < " whole in the box's field, whatever the style's frame.
int SirkaSouhrnu(const TPolozkovyBox* box)
{
    QStyleOptionComboBox volby;
    volby.initFrom(box);
    volby.editable = true;
    volby.frame = true;
    volby.rect = QRect(0, 0, 1000, box->sizeHint().height());
    const QRect pole =
        box->style()->subControlRect(QStyle::CC_ComboBox, &volby, QStyle::SC_ComboBoxEditField, box);
    // The field's own margins, as QLineEdit keeps them.
    constexpr int kOkrajePole = 2 * 2 + 2;
    return box->fontMetrics().horizontalAdvance(TPolozkovyBox::Souhrn(99)) + kOkrajePole +
           (volby.rect.width() - pole.width());
}

QWidget* VytvorDen(QWidget* zalozka, const TSeznamPolozek::TProstredi& prostredi, TOvladaniPsani& o)
{
    o.grpBoxDen = new QGroupBox(zalozka);
    o.grpBoxDen->setObjectName(QStringLiteral("GrpBoxDen"));
    QWidget* radky = PanelSkupiny(o.grpBoxDen);
    radky->setObjectName(QStringLiteral("PanelDen"));
    auto* mrizka = new QGridLayout(radky);
    mrizka->setContentsMargins(4, 2, 4, 2);
    mrizka->setVerticalSpacing(3);
    mrizka->setHorizontalSpacing(2);
    mrizka->setColumnStretch(1, 1);

    auto* lblSen = Popisek(QStringLiteral("LblSen"), QStringLiteral("Zážitek:"), radky);
    o.cmBoxZaznam = new QComboBox(radky);
    o.cmBoxZaznam->setObjectName(QStringLiteral("CmBoxZaznam"));
    o.cmBoxZaznam->setMaxVisibleItems(10);
    o.cmBoxZaznam->setMinimumContentsLength(8);
    o.cmBoxZaznam->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lblSen->setBuddy(o.cmBoxZaznam);
    o.btnNovyZaznam = TlacitkoSNapovedou(zalozka, QStringLiteral("BtnNovyZaznam"), QStringLiteral("+"),
                                         QStringLiteral("Přidat nový zážitek"));
    o.btnSmazZaznam = TlacitkoSNapovedou(zalozka, QStringLiteral("BtnSmazZaznam"), QStringLiteral("−"),
                                         QStringLiteral("Smazat zvolený zážitek"));
    o.btnPrejZaznam = TlacitkoSNapovedou(zalozka, QStringLiteral("BtnPrejZaznam"), QStringLiteral("Aa"),
                                         QStringLiteral("Přejmenovat zvolený zážitek"));
    o.btnSmazDen = TlacitkoSNapovedou(zalozka, QStringLiteral("BtnSmazDen"), QStringLiteral("×"),
                                      QStringLiteral("Smazat celý den"));
    mrizka->addWidget(lblSen, 0, 0);
    mrizka->addWidget(o.cmBoxZaznam, 0, 1);
    int sloupec = kSloupecTlacitek;
    for (QToolButton* tlacitko : {o.btnNovyZaznam, o.btnSmazZaznam, o.btnPrejZaznam, o.btnSmazDen}) {
        mrizka->addWidget(tlacitko, 0, sloupec++);
        o.napovedy.emplace_back(tlacitko, tlacitko->toolTip());
    }

    o.popisky[0] = Popisek(QStringLiteral("Lbl0"), QStringLiteral("Lucidita:"), radky);
    o.cmboxVeci = new QComboBox(radky);
    o.cmboxVeci->setObjectName(QStringLiteral("CmboxVeci"));
    o.cmboxVeci->setMinimumContentsLength(8);
    o.cmboxVeci->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    o.popisky[0]->setBuddy(o.cmboxVeci);
    mrizka->addWidget(o.popisky[0], 1, 0);
    mrizka->addWidget(o.cmboxVeci, 1, 1, 1, 3);

    for (int i = 0; i < kPocetSeznamu; ++i) {
        auto seznam = std::make_unique<TSeznamPolozek>(i, kPopisySeznamu[i], radky, prostredi);
        seznam->Box()->setMinimumContentsLength(8);
        seznam->Box()->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        seznam->Box()->setMinimumWidth(SirkaSouhrnu(seznam->Box()));
        QLabel* popisek = i < 4 ? Popisek(QStringLiteral("Lbl%1").arg(i + 1), QString(), radky)
                                : Popisek(QStringLiteral("LblObrazky"), QStringLiteral("Obrázky:"), radky);
        if (i < 4)
            o.popisky[i + 1] = popisek;
        popisek->setBuddy(seznam->Box());
        // The buttons of a list keep to the last two columns, so its box takes the width of the
        // other ones; the pictures' box leaves one column to the edit button.
        mrizka->addWidget(popisek, i + 2, 0);
        mrizka->addWidget(seznam->Box(), i + 2, 1, 1, i == kSeznamObrazku ? 2 : 3);
        mrizka->addWidget(seznam->BtnPridat(), i + 2, kSloupecTlacitek + 2);
        mrizka->addWidget(seznam->BtnSmazat(), i + 2, kSloupecTlacitek + 3);
        o.napovedy.emplace_back(seznam->BtnPridat(), seznam->BtnPridat()->toolTip());
        o.napovedy.emplace_back(seznam->BtnSmazat(), seznam->BtnSmazat()->toolTip());
        o.seznamy[i] = std::move(seznam);
    }

    o.btnObrazekUpravit = TlacitkoSNapovedou(zalozka, QStringLiteral("BtnObrazekUpravit"),
                                             QStringLiteral("✎"), QStringLiteral("Upravit zvolený obrázek"));
    o.napovedy.emplace_back(o.btnObrazekUpravit, o.btnObrazekUpravit->toolTip());
    mrizka->addWidget(o.btnObrazekUpravit, kSeznamObrazku + 2, kSloupecTlacitek + 1);
    return o.grpBoxDen;
}

QWidget* VytvorKalendar(QWidget* zalozka, TOvladaniPsani& o)
{
    auto* skupina = new QGroupBox(zalozka);
    skupina->setObjectName(QStringLiteral("GrpBoxKalendar"));
    auto* rozvrzeni = new QVBoxLayout(skupina);
    rozvrzeni->setContentsMargins(2, 2, 2, 2);
    rozvrzeni->setSpacing(3);

    o.kalendar = new QCalendarWidget(skupina);
    o.kalendar->setObjectName(QStringLiteral("Kalendar"));
    o.kalendar->setLocale(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    o.kalendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    o.kalendar->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    o.kalendar->setGridVisible(false);
    rozvrzeni->addWidget(o.kalendar);

    struct TNavigace
    {
        const char* nazev;
        const char16_t* text;
        const char16_t* napoveda;
    };
    static constexpr TNavigace kNavigace[] = {
        {"BtnKalPrvni", u"«", u"Přejít na první zapsaný"},
        {"BtnKalPredchozi", u"‹", u"Přejít na předchozí zapsaný"},
        {"BtnKalDnes", u"Dnes", u"Přejít na dnešní den"},
        {"BtnKalDalsi", u"›", u"Přejít na další zapsaný"},
        {"BtnKalPosledni", u"»", u"Přejít na poslední zapsaný"},
    };
    auto* navigace = new QHBoxLayout;
    navigace->setSpacing(2);
    for (std::size_t i = 0; i < o.navigace.size(); ++i) {
        QToolButton* tlacitko = TlacitkoSNapovedou(zalozka, QLatin1String(kNavigace[i].nazev),
                                                   QString::fromUtf16(kNavigace[i].text),
                                                   QString::fromUtf16(kNavigace[i].napoveda));
        tlacitko->setMinimumWidth(0);
        tlacitko->setMaximumWidth(QWIDGETSIZE_MAX);
        tlacitko->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        navigace->addWidget(tlacitko);
        o.navigace[i] = tlacitko;
    }
    rozvrzeni->addLayout(navigace);

    auto* faze = new QHBoxLayout;
    faze->addWidget(Popisek(QStringLiteral("Label21"), QStringLiteral("Měsíc:"), skupina));
    o.lblFaze = Popisek(QStringLiteral("lblfaze"), QStringLiteral("-"), skupina);
    o.lblFaze->setToolTip(QStringLiteral("Výpočet má přesnost +-2 dny"));
    faze->addWidget(o.lblFaze, 1);
    rozvrzeni->addLayout(faze);

    // The same calendar day in earlier years; one click opens that day and experience.
    o.minulaLeta = new QListWidget(skupina);
    o.minulaLeta->setObjectName(QStringLiteral("ListMinulaLeta"));
    o.minulaLeta->setToolTip(QStringLiteral("Kliknutím otevřete zážitek v editoru"));
    // It takes the height the group has left over and never makes the tab taller.
    o.minulaLeta->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    // Long lines end in an ellipsis: a scroll bar would take one of the few rows.
    o.minulaLeta->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    o.minulaLeta->setTextElideMode(Qt::ElideRight);
    // Two rows at the least, as the view draws them.
    o.minulaLeta->setMinimumHeight(2 * (o.minulaLeta->fontMetrics().height() + 4) +
                                   2 * o.minulaLeta->frameWidth());
    auto* popisekMinulych = new QLabel(QStringLiteral("Tento den v minulých letech:"), skupina);
    popisekMinulych->setObjectName(QStringLiteral("LblMinulaLeta"));
    popisekMinulych->setBuddy(o.minulaLeta);
    rozvrzeni->addWidget(popisekMinulych);
    rozvrzeni->addWidget(o.minulaLeta, 1);
    return skupina;
}

QWidget* VytvorTexty(QWidget* zalozka, TOvladaniPsani& o)
{
    o.stranky = new QTabWidget(zalozka);
    o.stranky->setObjectName(QStringLiteral("PageZaznam"));

    auto memo = [&](const QString& nazev, const QString& stranka, const QString& popisek) {
        auto* text = new QPlainTextEdit(o.stranky);
        text->setObjectName(nazev);
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        text->setAccessibleName(popisek);
        text->setTabChangesFocus(true);
        o.stranky->addTab(text, stranka);
        return text;
    };
    o.memoObsah =
        memo(QStringLiteral("MemoObsah"), QStringLiteral("Obsah zážitku"), QStringLiteral("Obsah zážitku"));
    o.memoPoznamky = memo(QStringLiteral("MemoPoznamky"), QStringLiteral("Poznámky k zážitku"),
                          QStringLiteral("Poznámky k zážitku"));

    // The page scrolls rather than make the text boxes above the smallest window taller.
    auto* posuv = new QScrollArea(o.stranky);
    posuv->setObjectName(QStringLiteral("TabPsaniWeb"));
    posuv->setFrameShape(QFrame::NoFrame);
    posuv->setWidgetResizable(true);
    o.webStranka = posuv;
    auto* web = new QWidget(posuv);
    const std::pair<const char*, const char16_t*> tlacitka[] = {
        {"MDUlozit", u"Uložit na web"}, {"MDOtevrit", u"Otevřít na webu"}, {"MDSmazInfo", u"Smaž info"}};
    for (int i = 0; i < 3; ++i) {
        o.webTlacitka[i] = new QPushButton(QString::fromUtf16(tlacitka[i].second), web);
        o.webTlacitka[i]->setObjectName(QLatin1String(tlacitka[i].first));
        o.webTlacitka[i]->setEnabled(false);
    }
    o.webTlacitka[2]->setToolTip(QStringLiteral("Smaže informaci o tom že byl zážitek nahrán"));
    o.napovedy.emplace_back(o.webTlacitka[2], o.webTlacitka[2]->toolTip());
    auto* funkce = new QGroupBox(QStringLiteral(" Funkce "), web);
    funkce->setObjectName(QStringLiteral("GrpWebFunkce"));
    auto* radaFunkci = new QHBoxLayout(funkce);
    radaFunkci->addWidget(o.webTlacitka[0]);
    radaFunkci->addWidget(o.webTlacitka[1]);
    radaFunkci->addStretch(1);
    auto* informace = new QGroupBox(QStringLiteral(" Informace "), web);
    informace->setObjectName(QStringLiteral("GrpWebInformace"));
    auto* mrizka = new QGridLayout(informace);
    o.webid = Popisek(QStringLiteral("webid"), QString(), informace);
    o.webid->setTextInteractionFlags(Qt::TextSelectableByMouse);
    mrizka->addWidget(Popisek(QStringLiteral("LblWebId"), QStringLiteral("ID na webu:"), informace), 0, 0);
    mrizka->addWidget(o.webid, 0, 1);
    mrizka->addWidget(o.webTlacitka[2], 0, 2);
    auto* poznamka =
        Popisek(QStringLiteral("LblWebPoznamka"),
                QStringLiteral("Zatím pouze rozšířené nahrávání! -> Další funkce později."), informace);
    poznamka->setWordWrap(true);
    mrizka->addWidget(poznamka, 1, 0, 1, 3);
    mrizka->setColumnStretch(1, 1);
    auto* sloupec = new QVBoxLayout(web);
    sloupec->addWidget(funkce);
    sloupec->addWidget(informace);
    sloupec->addStretch(1);
    posuv->setWidget(web);
    web->setAutoFillBackground(false);
    posuv->viewport()->setAutoFillBackground(false);
    o.stranky->addTab(posuv, QStringLiteral("Web"));
    return o.stranky;
}

} // namespace

void VytvorRozvrzeniPsani(QWidget* zalozka, const TSeznamPolozek::TProstredi& prostredi,
                          TOvladaniPsani& ovladani)
{
    auto* horni = new QHBoxLayout;
    horni->setSpacing(4);
    horni->addWidget(VytvorDen(zalozka, prostredi, ovladani), 1);
    horni->addWidget(VytvorKalendar(zalozka, ovladani));
    auto* rozvrzeni = new QVBoxLayout(zalozka);
    rozvrzeni->setContentsMargins(4, 4, 4, 4);
    rozvrzeni->addLayout(horni);
    rozvrzeni->addWidget(VytvorTexty(zalozka, ovladani), 1);
}
