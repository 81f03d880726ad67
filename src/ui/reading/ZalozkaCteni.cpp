#include "ui/reading/ZalozkaCteni.h"

#include "analysis/VypisDen.h"
#include "rendering/DokumentQt.h"
#include "shell/Sezeni.h"
#include "storage/DenniSoubor.h"
#include "ui/common/Dialogy.h"
#include "ui/common/DlouhaPrace.h"
#include "ui/common/ProvedPrikaz.h"
#include "ui/common/SnarMenu.h"
#include "ui/common/ZpravaHlaseni.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <array>
#include <memory>
#include <utility>

namespace {
// The three roles on column 0 store the whole identity of a node, so an item can be turned back
// into a TUzelDnu without parsing its caption. Levels below the node are 0: 24 December 2009 is
// 2009, 12, 24, while its month node is 2009, 12, 0.
constexpr int kRoleRok = Qt::UserRole;
constexpr int kRoleMesic = Qt::UserRole + 1;
constexpr int kRoleDen = Qt::UserRole + 2;

TUzelDnu UzelPolozky(const QTreeWidgetItem* polozka)
{
    return {polozka->data(0, kRoleRok).toInt(), polozka->data(0, kRoleMesic).toInt(),
            polozka->data(0, kRoleDen).toInt()};
}

// Position of a node among its siblings: years by number, months in calendar order, days by number.
int Klic(const TUzelDnu& uzel)
{
    // The key compares siblings alone, as it ignores the levels above: the day nodes 5 January and
    // 5 March both give 5.
    return uzel.Uroven() == 0 ? uzel.rok : (uzel.Uroven() == 1 ? uzel.mesic : uzel.den);
}

// The state images of the three levels: a bound book for a year, a calendar leaf for a month,
// a dot for a day.
QIcon IkonaUrovne(int uroven)
{
    // The pixmap starts transparent so that the row's background, including the selection colour,
    // shows around the drawing.
    QPixmap obraz(16, 16);
    obraz.fill(Qt::transparent);
    QPainter kresba(&obraz);
    kresba.setRenderHint(QPainter::Antialiasing);
    switch (uroven) {
    case 0:
        kresba.setPen(QColor(60, 40, 20));
        kresba.setBrush(QColor(150, 90, 40));
        kresba.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 1.5, 1.5);
        kresba.setPen(QColor(240, 220, 170));
        kresba.drawLine(QPointF(5, 3), QPointF(5, 13));
        break;
    case 1:
        kresba.setPen(QColor(70, 70, 90));
        kresba.setBrush(Qt::white);
        kresba.drawRect(QRectF(2.5, 3.5, 11, 10));
        kresba.fillRect(QRectF(3, 4, 10, 3), QColor(200, 60, 50));
        break;
    default:
        kresba.setPen(Qt::NoPen);
        kresba.setBrush(QColor(60, 110, 180));
        // A 7 pixel circle starting at 4.5 has its centre at 8, the middle of the 16 pixel image.
        kresba.drawEllipse(QRectF(4.5, 4.5, 7, 7));
        break;
    }
    return QIcon(obraz);
}

// Drawn once a fill and shared: a picture per item would be drawn and kept ten thousand times.
std::array<QIcon, 3> IkonyUrovni()
{
    return {IkonaUrovne(0), IkonaUrovne(1), IkonaUrovne(2)};
}

// Items made apart from any view; what is left of them is freed with them.
struct PolozkyStromu
{
    QList<QTreeWidgetItem*> polozky;
    PolozkyStromu(QList<QTreeWidgetItem*> p = {}) : polozky(std::move(p)) {}
    PolozkyStromu(PolozkyStromu&& jine) noexcept : polozky(std::exchange(jine.polozky, {})) {}
    PolozkyStromu& operator=(PolozkyStromu&&) = delete;
    ~PolozkyStromu() { qDeleteAll(polozky); }
};

// Diaries up to this many days get their tree at once; larger ones a moment later from a worker.
constexpr qsizetype kDnuHned = 2000;

TStromDnu StromZDnu(const QStringList& kmeny)
{
    TStromDnu strom;
    for (const QString& kmen : kmeny)
        strom.PridejDenDoSeznamu(RozeberDatum(kmen));
    strom.SeradSeznamDnu();
    return strom;
}

// The items of the tree's nodes (depth-first), the years on top. No view is involved, so this
// runs on any thread.
QList<QTreeWidgetItem*> PostavPolozky(const std::vector<TUzelDnu>& uzly, const std::array<QIcon, 3>& ikony)
{
    QList<QTreeWidgetItem*> roky;
    QTreeWidgetItem* rok = nullptr;
    QTreeWidgetItem* mesic = nullptr;
    for (const TUzelDnu& uzel : uzly) {
        auto* polozka = new QTreeWidgetItem;
        if (uzel.Uroven() == 0)
            roky.append(polozka);
        else
            (uzel.Uroven() == 1 ? rok : mesic)->addChild(polozka);
        polozka->setText(0, uzel.Text());
        polozka->setIcon(0, ikony[size_t(uzel.Uroven())]);
        polozka->setData(0, kRoleRok, uzel.rok);
        polozka->setData(0, kRoleMesic, uzel.mesic);
        polozka->setData(0, kRoleDen, uzel.den);
        if (uzel.Uroven() == 0)
            rok = polozka;
        else if (uzel.Uroven() == 1)
            mesic = polozka;
    }
    return roky;
}

// "\r>\r>\r>" on a button: one arrow a line.
QString PopisekTlacitka(QString popisek)
{
    // The leading break is dropped first, otherwise the label would begin with an empty line:
    // "\r>\r>" becomes ">", a line feed and ">".
    if (popisek.startsWith(QLatin1Char('\r')))
        popisek.remove(0, 1);
    return popisek.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}
} // namespace

TZalozkaCteni::TZalozkaCteni(TProstrediZalozky& prostredi, QWidget* rodic)
    : TZalozkaOkna(rodic), m_sezeni(prostredi.sezeni), m_navigace(prostredi.navigace)
{
    Vytvor();
    connect(&m_sezeni, &TSezeni::DenikPrepnut, this, &TZalozkaCteni::NactiStrom);
    connect(&m_sezeni, &TSezeni::DenZapsan, this, &TZalozkaCteni::NaDenZapsan);
    connect(&m_sezeni, &TSezeni::DenSmazan, this, &TZalozkaCteni::NaDenSmazan);
    NactiStrom();
}

void TZalozkaCteni::Vytvor()
{
    m_cmBoxSen = new QComboBox(this);
    m_cmBoxSen->setObjectName(QStringLiteral("CmBoxCteniSen"));
    m_cmBoxSen->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_cmBoxSen->setMinimumContentsLength(24);
    m_cmBoxSen->setAccessibleName(QStringLiteral("Zobrazený zážitek"));
    m_btnPredchozi = new QPushButton(QStringLiteral("Předchozí"), this);
    m_btnPredchozi->setObjectName(QStringLiteral("BtnCteniPredchozi"));
    m_btnPredchozi->setToolTip(QStringLiteral("Zobrazit předcházející zážitek/den"));
    m_btnDalsi = new QPushButton(QStringLiteral("Následující"), this);
    m_btnDalsi->setObjectName(QStringLiteral("BtnCteniDalsi"));
    m_btnDalsi->setToolTip(QStringLiteral("Zobrazit následující zážitek/den"));
    m_btnUpravit = new QPushButton(QStringLiteral("Upravit"), this);
    m_btnUpravit->setObjectName(QStringLiteral("BtnZaznamUpravit"));
    m_btnUpravit->setToolTip(QStringLiteral("Upravit vybraný den"));

    m_richCteni = new QTextEdit(this);
    m_richCteni->setObjectName(QStringLiteral("RichCteni"));
    m_richCteni->setReadOnly(true);
    m_richCteni->setAccessibleName(QStringLiteral("Přečtený den"));
    m_richCteni->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_richCteni->setFont(QFont(QStringLiteral("Tahoma"), 8));
    // A word of the day can be looked up in the dream dictionary from here.
    PripojSnarMenu(m_richCteni, m_navigace);

    m_btnSipka = new QPushButton(this);
    m_btnSipka->setObjectName(QStringLiteral("BtnCteniSipka"));
    m_btnSipka->setToolTip(QStringLiteral("Skrýt / zobrazit seznam dnů"));
    m_btnSipka->setText(PopisekTlacitka(PrepniSeznamDnu(false).popisekSipky));
    m_btnSipka->setFixedWidth(16);
    m_btnSipka->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

    m_seznam = new QTreeWidget(this);
    m_seznam->setObjectName(QStringLiteral("CteniSeznam"));
    m_seznam->setHeaderHidden(true);
    m_seznam->setIndentation(16);
    m_seznam->setRootIsDecorated(false);
    m_seznam->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_seznam->setMouseTracking(true); // hot tracking
    m_seznam->setFixedWidth(117);

    auto* horni = new QHBoxLayout;
    horni->addWidget(m_cmBoxSen);
    horni->addWidget(m_btnPredchozi);
    horni->addWidget(m_btnDalsi);
    horni->addWidget(m_btnUpravit);
    horni->addStretch();
    auto* dolni = new QHBoxLayout;
    dolni->setSpacing(4);
    dolni->addWidget(m_richCteni, 1);
    dolni->addWidget(m_btnSipka);
    dolni->addWidget(m_seznam);
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addLayout(horni);
    rozlozeni->addLayout(dolni, 1);

    ZobrazPolozky();
    connect(m_seznam, &QTreeWidget::currentItemChanged, this, [this] { CteniSeznamChange(); });
    connect(m_cmBoxSen, &QComboBox::activated, this, &TZalozkaCteni::CmBoxCteniSenChange);
    connect(m_btnDalsi, &QPushButton::clicked, this, &TZalozkaCteni::BtnCteniDalsiClick);
    connect(m_btnPredchozi, &QPushButton::clicked, this, &TZalozkaCteni::BtnCteniPredchoziClick);
    connect(m_btnUpravit, &QPushButton::clicked, this, &TZalozkaCteni::BtnZaznamUpravitClick);
    connect(m_btnSipka, &QPushButton::clicked, this, &TZalozkaCteni::BtnCteniSipkaClick);
}

void TZalozkaCteni::NactiStrom()
{
    {
        const QSignalBlocker blokace(m_seznam);
        // The old items leave the view in one step and are freed on a worker: tens of thousands
        // of them take longer to free than the window may stand still.
        UvolniNaPozadi(PolozkyStromu(m_seznam->invisibleRootItem()->takeChildren()));
        m_seznam->setCurrentItem(nullptr);
        m_strom.Vycisti();
        ++m_plneni;
        m_cekaPlneni = false;
        const QStringList dny = m_sezeni.Index().ZapsaneDny();
        if (dny.size() <= kDnuHned) {
            m_strom = StromZDnu(dny);
            VlozRoky(PostavPolozky(m_strom.Uzly(), IkonyUrovni()));
        } else {
            // A large diary's tree and items are made on a worker and handed over whole; a
            // later switch or change makes what is still under way worthless, and it is freed.
            m_cekaPlneni = true;
            struct THotovo
            {
                TStromDnu strom;
                PolozkyStromu polozky;
            };
            auto hotove = std::make_shared<THotovo>();
            PracujNaPozadi(
                this,
                [dny, ikony = IkonyUrovni(), hotove] {
                    hotove->strom = StromZDnu(dny);
                    hotove->polozky.polozky = PostavPolozky(hotove->strom.Uzly(), ikony);
                },
                [this, hotove, plneni = m_plneni] {
                    if (plneni != m_plneni) {
                        UvolniNaPozadi(std::move(hotove->polozky));
                        return;
                    }
                    m_cekaPlneni = false;
                    m_strom = std::move(hotove->strom);
                    const QSignalBlocker blokace(m_seznam);
                    VlozRoky(std::exchange(hotove->polozky.polozky, {}));
                });
        }
    }
    m_stav.ZmenaDeniku();
    m_richCteni->clear();
}

void TZalozkaCteni::DokonciPlneni()
{
    if (!m_cekaPlneni)
        return;
    // Needed now (a day to select, a change to show): made here, and the worker's come too late.
    m_cekaPlneni = false;
    ++m_plneni;
    m_strom = StromZDnu(m_sezeni.Index().ZapsaneDny());
    const QSignalBlocker blokace(m_seznam);
    VlozRoky(PostavPolozky(m_strom.Uzly(), IkonyUrovni()));
}

void TZalozkaCteni::VlozRoky(QList<QTreeWidgetItem*> roky)
{
    // Built apart from the view and handed over at once: inserted one by one, every item
    // would tell the view, and ten thousand days would stall the diary switch.
    m_seznam->addTopLevelItems(roky);
    for (QTreeWidgetItem* polozka : roky)
        polozka->setExpanded(true);
}

// Finds the item of a node by walking down from the year, one level at a time, and stops at the
// node's own level: {2010, 2, 0} ends at the February item. A level without a match gives null,
// which skips the remaining steps and is returned.
QTreeWidgetItem* TZalozkaCteni::Polozka(const TUzelDnu& uzel) const
{
    // The lambda gets the child count and a child getter because top-level items are reached
    // through the tree widget and deeper ones through their parent item.
    auto najdi = [](auto pocet, auto dite, int hodnota, int role) -> QTreeWidgetItem* {
        for (int i = 0; i < pocet; ++i)
            if (dite(i)->data(0, role).toInt() == hodnota)
                return dite(i);
        return nullptr;
    };
    QTreeWidgetItem* polozka = najdi(
        m_seznam->topLevelItemCount(), [this](int i) { return m_seznam->topLevelItem(i); }, uzel.rok,
        kRoleRok);
    if (polozka && uzel.Uroven() >= 1)
        polozka = najdi(
            polozka->childCount(), [polozka](int i) { return polozka->child(i); }, uzel.mesic, kRoleMesic);
    if (polozka && uzel.Uroven() == 2)
        polozka = najdi(
            polozka->childCount(), [polozka](int i) { return polozka->child(i); }, uzel.den, kRoleDen);
    return polozka;
}

// Inserts one node at its sorted place without rebuilding the tree, which keeps the other items
// and the current selection. The parent item must already be there; if it is not, nothing is
// inserted and the result is null.
QTreeWidgetItem* TZalozkaCteni::PridejPolozku(const TUzelDnu& uzel)
{
    QTreeWidgetItem* rodic =
        uzel.Uroven() == 0
            ? m_seznam->invisibleRootItem()
            : Polozka(uzel.Uroven() == 1 ? TUzelDnu{uzel.rok, 0, 0} : TUzelDnu{uzel.rok, uzel.mesic, 0});
    if (!rodic)
        return nullptr;
    // Skips the siblings with a smaller key. With days 3, 10 and 20 present, day 12 passes two of
    // them and goes in at position 2.
    int misto = 0;
    while (misto < rodic->childCount() && Klic(UzelPolozky(rodic->child(misto))) < Klic(uzel))
        ++misto;
    auto* polozka = new QTreeWidgetItem;
    polozka->setText(0, uzel.Text());
    polozka->setIcon(0, IkonaUrovne(uzel.Uroven()));
    polozka->setData(0, kRoleRok, uzel.rok);
    polozka->setData(0, kRoleMesic, uzel.mesic);
    polozka->setData(0, kRoleDen, uzel.den);
    // From here the tree owns the item and deletes it along with its parent.
    rodic->insertChild(misto, polozka);
    return polozka;
}

void TZalozkaCteni::NaDenZapsan(const QDate& den)
{
    DokonciPlneni();
    const TDatumDne datum = RozeberDatum(den);
    const std::vector<TUzelDnu> nove = m_strom.PridejDenDoSeznamu(datum);
    m_strom.SeradSeznamDnu();
    {
        const QSignalBlocker blokace(m_seznam);
        for (const TUzelDnu& uzel : nove)
            PridejPolozku(uzel);
        for (int i = 0; i < m_seznam->topLevelItemCount(); ++i)
            m_seznam->topLevelItem(i)->setExpanded(true);
    }
    // The day on view changed: its experiences are listed and rendered anew.
    if (datum.kmen == m_stav.CteniDen())
        CteniSeznamChange();
}

void TZalozkaCteni::NaDenSmazan(const QDate& den)
{
    DokonciPlneni();
    const TDatumDne datum = RozeberDatum(den);
    const std::optional<TUzelDnu> odebrany = m_strom.OdeberDenZeSeznamu(datum);
    if (!odebrany)
        return;
    const bool zobrazeny = datum.kmen == m_stav.CteniDen();
    {
        const QSignalBlocker blokace(m_seznam);
        delete Polozka(*odebrany);
        if (zobrazeny)
            m_seznam->setCurrentItem(nullptr);
    }
    if (zobrazeny) {
        m_stav.VyberUzel(std::nullopt, m_sezeni.Relace());
        m_richCteni->clear();
    }
}

std::optional<TUzelDnu> TZalozkaCteni::Vybrany() const
{
    const QTreeWidgetItem* polozka = m_seznam->currentItem();
    return polozka ? std::optional<TUzelDnu>(UzelPolozky(polozka)) : std::nullopt;
}

void TZalozkaCteni::CteniSeznamChange()
{
    // An empty result means there is nothing new to render, and both the box and the text stay as
    // they are.
    const std::optional<TVykresleniCteni> co = m_stav.VyberUzel(Vybrany(), m_sezeni.Relace());
    if (!co)
        return;
    ZobrazPolozky();
    Vykresli(co);
}

// Copies the entries and the chosen index from m_stav into the box. The state is the authority, so
// this has to be called after a change to either of them.
void TZalozkaCteni::ZobrazPolozky()
{
    const QSignalBlocker blokace(m_cmBoxSen);
    m_cmBoxSen->clear();
    m_cmBoxSen->addItems(m_stav.Polozky());
    m_cmBoxSen->setCurrentIndex(m_stav.Index());
}

void TZalozkaCteni::Vykresli(const std::optional<TVykresleniCteni>& co)
{
    if (!co)
        return;
    // Built whole before it is shown, so the text does not flicker paragraph by paragraph.
    m_richCteni->setUpdatesEnabled(false);
    TDokument dokument;
    const TVysledekVypisu vysledek = VypisDen(dokument, m_sezeni.Relace(), co->kmen, co->nazev, true);
    PrevedDokument(dokument, *m_richCteni->document());
    m_richCteni->moveCursor(QTextCursor::Start);
    m_richCteni->setUpdatesEnabled(true);
    if (vysledek.chyba)
        TDialogy::Aktualni().Zobraz(m_richCteni, ZpravaHlaseni(*vysledek.chyba, TTitulekHlaseni::CteniDne));
}

void TZalozkaCteni::ObnovCteni()
{
    if (const auto co = m_stav.ObnovCteni()) {
        m_richCteni->clear();
        Vykresli(co);
    }
    // Focus returns to the tree even if nothing was rendered, so the arrow keys go on moving
    // between days.
    m_seznam->setFocus();
}

void TZalozkaCteni::CmBoxCteniSenChange(int index)
{
    m_stav.ZvolPolozku(index);
    ObnovCteni();
}

void TZalozkaCteni::ProvedKrok(const TKrokCteni& krok)
{
    DokonciPlneni();
    if (krok.druh == TKrokCteni::Obnov) {
        ZobrazPolozky();
        ObnovCteni();
    } else if (krok.druh == TKrokCteni::VyberUzel) {
        m_seznam->setCurrentItem(Polozka(krok.uzel));
    }
    m_seznam->setFocus();
}

void TZalozkaCteni::BtnCteniDalsiClick()
{
    ProvedKrok(m_stav.Dalsi(m_strom, Vybrany()));
}

void TZalozkaCteni::BtnCteniPredchoziClick()
{
    ProvedKrok(m_stav.Predchozi(m_strom, Vybrany()));
}

void TZalozkaCteni::BtnZaznamUpravitClick()
{
    const std::optional<QDate> den = m_stav.DenKUprave(Vybrany());
    if (!den) {
        TDialogy::Aktualni().Zobraz(this, ZpravaHlaseni({TDruhHlaseni::Odmitnuto, kTextNeniCoUpravovat, {}},
                                                        TTitulekHlaseni::CteniDne));
        return;
    }
    ProvedPrikaz(this, [&] { m_navigace.OtevriKUprave(*den); });
}

void TZalozkaCteni::BtnCteniSipkaClick()
{
    // isHidden reports whether the list itself was hidden. isVisible would also be false while the
    // whole tab is not on screen, and the toggle would then go the wrong way.
    const TRozlozeniCteni rozlozeni = PrepniSeznamDnu(!m_seznam->isHidden());
    m_seznam->setVisible(rozlozeni.seznamViditelny);
    m_btnSipka->setText(PopisekTlacitka(rozlozeni.popisekSipky));
}

void TZalozkaCteni::VyberDen(const QDate& den)
{
    DokonciPlneni();
    QTreeWidgetItem* polozka = Polozka(TUzelDnu{den.year(), den.month(), den.day()});
    if (!polozka)
        return;
    if (m_seznam->currentItem() == polozka)
        CteniSeznamChange();
    else
        m_seznam->setCurrentItem(polozka);
}

void TZalozkaCteni::OtevriZazitek(const QDate& den, const QString& nazev)
{
    // The mode is switched before the day is selected, so that the day is already listed one
    // experience at a time when its node is handled.
    m_stav.PoJednom();
    ZobrazPolozky();
    VyberDen(den);
    // The search starts at 1, so entry 0 is not matched even if its text equals the name. A
    // missing name gives -1 and the choice stays as the selection left it; a name in third place
    // gives 2.
    const int index = int(m_stav.Polozky().indexOf(nazev, 1));
    if (index > 0) {
        m_stav.ZvolPolozku(index);
        ZobrazPolozky();
        ObnovCteni();
    }
}

void TZalozkaCteni::Zvyrazni(const TNavigace::TZvyrazneni& zvyrazni)
{
    if (!zvyrazni)
        return;
    QList<QTextEdit::ExtraSelection> vyber;
    QTextCharFormat format;
    format.setBackground(QColor(255, 230, 0));
    format.setForeground(Qt::black);
    const QString obsah = m_richCteni->document()->toPlainText();
    for (const auto& [zacatek, delka] : zvyrazni(obsah)) {
        QTextCursor kurzor(m_richCteni->document());
        kurzor.setPosition(int(zacatek));
        kurzor.setPosition(int(zacatek + delka), QTextCursor::KeepAnchor);
        vyber.append({kurzor, format});
    }
    m_richCteni->setExtraSelections(vyber);
    // The marks belong to this rendering: the next day or experience shown drops them.
    auto spojeni = std::make_shared<QMetaObject::Connection>();
    *spojeni = connect(m_richCteni, &QTextEdit::textChanged, m_richCteni, [text = m_richCteni, spojeni] {
        text->setExtraSelections({});
        QObject::disconnect(*spojeni);
    });
}
