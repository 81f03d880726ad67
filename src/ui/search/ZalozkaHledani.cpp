#include "ui/search/ZalozkaHledani.h"

#include "analysis/CtenarDeniku.h"
#include "analysis/Hledani.h"
#include "analysis/RejstrikHledani.h"
#include "shell/Sezeni.h"
#include "storage/DenniSoubor.h"
#include "storage/Hodiny.h"
#include "ui/common/Dialogy.h"
#include "ui/common/DlouhaPrace.h"
#include "ui/common/ProvedPrikaz.h"
#include "ui/common/SeznamSZaskrtnutim.h"
#include "ui/common/ZpravaHlaseni.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTextEdit>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const QString kTitulekHledani = QStringLiteral("Hledání");
// Rows put into the grid in one go; a part takes a few milliseconds.
constexpr int kRadkuNaJednou = 2000;

// The buddy links the caption to its control, which lets assistive tools name the control by the
// text beside it.
QLabel* Popisek(const QString& text, QWidget* pro, QWidget* rodic)
{
    auto* popisek = new QLabel(text, rodic);
    popisek->setBuddy(pro);
    return popisek;
}

void ZobrazChybu(QWidget* rodic, const THlaseni& hlaseni,
                 TTitulekHlaseni titulek = TTitulekHlaseni::PodleDruhu)
{
    TDialogy::Aktualni().Zobraz(rodic, ZpravaHlaseni(hlaseni, titulek));
}
} // namespace

TZalozkaHledani::TZalozkaHledani(TProstrediZalozky& prostredi, QWidget* rodic)
    : TZalozkaOkna(rodic), m_prostredi(prostredi)
{
    m_doplneni = new QTimer(this);
    m_doplneni->setSingleShot(true);
    m_doplneni->setInterval(0);
    connect(m_doplneni, &QTimer::timeout, this, [this] { PridejRadky(kRadkuNaJednou); });

    m_kde = new TSeznamSZaskrtnutim(this);
    m_kde->setObjectName(QStringLiteral("CmboxHledaniCo"));
    m_kde->setAccessibleName(QStringLiteral("Kde hledat"));
    m_kde->NastavPolozky(MistaHledani());
    m_lucidita = new TSeznamSZaskrtnutim(this);
    m_lucidita->setObjectName(QStringLiteral("CmboxHledaniLucidita"));
    m_lucidita->setAccessibleName(QStringLiteral("Lucidita"));
    m_lucidita->NastavPolozky(PolozkyLucidity());

    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("EditHledat"));
    m_hledat = new QPushButton(QStringLiteral("Hledat"), this);
    m_hledat->setObjectName(QStringLiteral("BtnHledani"));
    m_hledat->setToolTip(QStringLiteral("Zahájit hledání"));
    m_hledat->setDefault(true);

    m_pismena = new QCheckBox(QStringLiteral("Rozlišovat velké/malé písmena"), this);
    m_pismena->setObjectName(QStringLiteral("ChkHledaniPismena"));
    m_obdobi = new QCheckBox(QStringLiteral("Hledat pouze v období:"), this);
    m_obdobi->setObjectName(QStringLiteral("ChkHledaniObdobi"));
    auto datum = [this](const char* nazev) {
        auto* pole = new QDateEdit(THodiny::Dnes(), this);
        pole->setObjectName(QLatin1String(nazev));
        pole->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        pole->setCalendarPopup(true);
        pole->setEnabled(false);
        return pole;
    };
    m_od = datum("DateHledaniOd");
    m_do = datum("DateHledaniDo");

    auto* horni = new QGridLayout;
    horni->addWidget(Popisek(QStringLiteral("Kde hledat:"), m_kde, this), 0, 0);
    horni->addWidget(m_kde, 0, 1);
    horni->addWidget(Popisek(QStringLiteral("Lucidita:"), m_lucidita, this), 0, 2);
    horni->addWidget(m_lucidita, 0, 3);
    horni->addWidget(Popisek(QStringLiteral("Hledaný text:"), m_text, this), 1, 0);
    horni->addWidget(m_text, 1, 1, 1, 3);
    horni->addWidget(m_hledat, 1, 4);
    horni->addWidget(m_pismena, 2, 0, 1, 2);
    m_diakritika = new QCheckBox(QStringLiteral("Bez ohledu na diakritiku"), this);
    m_diakritika->setObjectName(QStringLiteral("ChkHledaniDiakritika"));
    m_diakritika->setToolTip(QStringLiteral("Písmena s háčkem či čárkou najde i text napsaný bez nich"));
    m_slova = new QCheckBox(QStringLiteral("Všechna slova"), this);
    m_slova->setObjectName(QStringLiteral("ChkHledaniSlova"));
    m_slova->setToolTip(QStringLiteral(
        "Každé slovo kdekoli v zážitku, v libovolném pořadí; text v uvozovkách je jedno slovo"));
    auto* volby = new QHBoxLayout;
    volby->addWidget(m_diakritika);
    volby->addWidget(m_slova);
    volby->addStretch();
    horni->addLayout(volby, 2, 2, 1, 3);
    auto* obdobi = new QHBoxLayout;
    obdobi->addWidget(m_obdobi);
    obdobi->addWidget(Popisek(QStringLiteral("od"), m_od, this));
    obdobi->addWidget(m_od);
    obdobi->addWidget(Popisek(QStringLiteral("do"), m_do, this));
    obdobi->addWidget(m_do);
    obdobi->addStretch();
    horni->addLayout(obdobi, 3, 0, 1, 5);
    horni->setColumnStretch(1, 1);
    horni->setColumnStretch(3, 1);

    m_vysledky = new QGroupBox(kPopisekVysledkuHledani, this);
    m_vysledky->setObjectName(QStringLiteral("GrpBoxHledaniVysledky"));
    m_mrizka = new QTableWidget(0, 6, m_vysledky);
    m_mrizka->setObjectName(QStringLiteral("GridHledani"));
    m_mrizka->setAccessibleName(QStringLiteral("Výsledky hledání"));
    m_mrizka->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_mrizka->setSelectionMode(QAbstractItemView::SingleSelection);
    m_mrizka->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_mrizka->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_mrizka->verticalHeader()->hide();
    m_mrizka->verticalHeader()->setDefaultSectionSize(20);
    m_mrizka->setColumnHidden(0, true); // the day's stem, for opening a result
    m_mrizka->horizontalHeader()->setStretchLastSection(true);
    auto* vysledky = new QVBoxLayout(m_vysledky);
    vysledky->addWidget(m_mrizka);

    auto* upravit = new QPushButton(QStringLiteral(" Otevřít pro úpravy "), this);
    upravit->setObjectName(QStringLiteral("BtnHledaniUpravit"));
    upravit->setToolTip(QStringLiteral("Přepnout na záložku psaní a otevřít zvolený sen"));
    auto* precist = new QPushButton(QStringLiteral(" Otevřít pro čtení "), this);
    precist->setObjectName(QStringLiteral("BtnHledaniPrecist"));
    precist->setToolTip(QStringLiteral("Přepnout na záložku čtení a otevřít zvolený sen"));
    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    tlacitka->addWidget(upravit);
    tlacitka->addWidget(precist);

    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addLayout(horni);
    rozlozeni->addWidget(m_vysledky, 1);
    rozlozeni->addLayout(tlacitka);
    VyprazdniVysledky();

    auto hledat = [this] { ProvedPrikaz(this, [this] { BtnHledaniClick(); }); };
    connect(m_hledat, &QPushButton::clicked, this, hledat);
    connect(upravit, &QPushButton::clicked, this,
            [this] { ProvedPrikaz(this, [this] { BtnHledaniUpravitClick(); }); });
    connect(precist, &QPushButton::clicked, this,
            [this] { ProvedPrikaz(this, [this] { BtnHledaniPrecistClick(); }); });
    m_mrizka->installEventFilter(this);
    connect(m_mrizka, &QTableWidget::doubleClicked, this,
            [this] { ProvedPrikaz(this, [this] { BtnHledaniPrecistClick(); }); });
    connect(m_obdobi, &QCheckBox::clicked, this, &TZalozkaHledani::ChkHledaniObdobiClick);
    connect(&m_prostredi.sezeni, &TSezeni::DenikPrepnut, this, &TZalozkaHledani::NaDenikPrepnut);

    m_hlidac = new QFutureWatcher<TVysledekRychlehoHledani>(this);
    connect(m_hlidac, &QFutureWatcherBase::finished, this, [this] {
        if (m_hlidac->future().resultCount() > 0)
            ZobrazRychlyVysledek(m_hlidac->future().takeResult());
    });
    auto priPsani = [this] { ProvedPrikaz(this, [this] { HledejPriPsani(); }); };
    connect(m_text, &QLineEdit::textEdited, this, priPsani);
    connect(m_diakritika, &QCheckBox::toggled, this, priPsani);
    connect(m_slova, &QCheckBox::toggled, this, priPsani);
    // The kept texts must never outlive what they were read for.
    connect(&m_prostredi.sezeni, &TSezeni::DenZapsan, this,
            [this](const QDate& den) { m_zmeneneDny.insert(den.toString(QStringLiteral("yyyy-MM-dd"))); });
    connect(&m_prostredi.sezeni, &TSezeni::DenSmazan, this,
            [this](const QDate& den) { m_zmeneneDny.insert(den.toString(QStringLiteral("yyyy-MM-dd"))); });
    connect(&m_prostredi.sezeni, &TSezeni::Zamceno, this, &TZalozkaHledani::ZapomenRejstrik);
    NaDenikPrepnut();
}

TZalozkaHledani::~TZalozkaHledani()
{
    ZrusBeziciHledani();
}

bool TZalozkaHledani::RychleHledani() const
{
    return m_diakritika->isChecked() || m_slova->isChecked();
}

TZadaniRychlehoHledani TZalozkaHledani::Zadani() const
{
    TZadaniRychlehoHledani zadani;
    TZadaniHledani& z = zadani.zaklad;
    z.text = m_text->text();
    for (int i = 0; i < kPocetMistHledani; ++i)
        z.kde[size_t(i)] = m_kde->JeZaskrtnuta(i);
    for (int i = 0; i < kPocetPolozekLucidity; ++i)
        z.lucidita[size_t(i)] = m_lucidita->JeZaskrtnuta(i);
    z.rozlisovatVelikost = m_pismena->isChecked();
    if (m_obdobi->isChecked())
        z.obdobi = {m_od->date(), m_do->date()};
    zadani.bezDiakritiky = m_diakritika->isChecked();
    zadani.vsechnaSlova = m_slova->isChecked();
    return zadani;
}

std::shared_ptr<const TRejstrikHledani> TZalozkaHledani::Rejstrik()
{
    std::shared_ptr<const TRejstrikHledani> rejstrik = m_rejstrik;
    bool hotovo = true;
    if (!rejstrik)
        hotovo = ProjdiDenikNaPozadi(
            this, kTitulekHledani, m_prostredi.sezeni.Relace(),
            [&](const TCtenarDeniku& ctenar) { rejstrik = TRejstrikHledani::Nacti(ctenar); });
    else if (!m_zmeneneDny.isEmpty())
        hotovo = ProjdiDenikNaPozadi(this, kTitulekHledani, m_prostredi.sezeni.Relace(),
                                     [&, zmenene = m_zmeneneDny](const TCtenarDeniku& ctenar) {
                                         rejstrik = rejstrik->SeZmenenymiDny(ctenar, zmenene);
                                     });
    // A cancelled reading keeps what was kept before.
    if (!hotovo)
        return {};
    m_rejstrik = rejstrik;
    m_zmeneneDny.clear();
    return m_rejstrik;
}

void TZalozkaHledani::ZapomenRejstrik()
{
    ZrusBeziciHledani();
    m_rejstrik.reset();
    m_zmeneneDny.clear();
}

void TZalozkaHledani::ZrusBeziciHledani()
{
    if (m_zrusit)
        m_zrusit->store(true);
    m_zrusit.reset();
    // A result still on its way is not shown.
    m_hlidac->setFuture(QFuture<TVysledekRychlehoHledani>());
}

void TZalozkaHledani::HledejPriPsani()
{
    if (!RychleHledani())
        return;
    ZrusBeziciHledani();
    const TZadaniRychlehoHledani zadani = Zadani();
    if (Orizni(zadani.zaklad.text).isEmpty()) {
        VyprazdniVysledky();
        m_vysledky->setTitle(kPopisekVysledkuHledani);
        return;
    }
    const std::shared_ptr<const TRejstrikHledani> rejstrik = Rejstrik();
    if (!rejstrik)
        return;
    auto zrusit = std::make_shared<std::atomic<bool>>(false);
    m_zrusit = zrusit;
    auto slib = std::make_shared<QPromise<TVysledekRychlehoHledani>>();
    slib->start();
    m_hlidac->setFuture(slib->future());
    QThreadPool::globalInstance()->start([rejstrik, zadani, zrusit, slib] {
        if (std::optional<TVysledekRychlehoHledani> vysledek = rejstrik->Hledej(zadani, zrusit.get()))
            slib->addResult(std::move(*vysledek));
        slib->finish();
    });
}

void TZalozkaHledani::ZobrazRychlyVysledek(TVysledekRychlehoHledani vysledek)
{
    VyprazdniVysledky();
    ZobrazVysledek(vysledek.zaklad);
    if (vysledek.zaklad.zahlavi)
        m_mrizka->setHorizontalHeaderItem(5, new QTableWidgetItem(QStringLiteral("Ukázka")));
    for (int radek = 0; radek < int(vysledek.ukazky.size()) && radek < m_mrizka->rowCount(); ++radek)
        m_mrizka->item(radek, 5)->setText(vysledek.ukazky[size_t(radek)]);
    m_ukazkyDoplnit = std::make_shared<const std::vector<QString>>(std::move(vysledek.ukazky));
    m_zvyraznit = vysledek.slova;
    m_pravidloZvyrazneni = Zadani().Pravidlo();
}

void TZalozkaHledani::keyPressEvent(QKeyEvent* udalost)
{
    // Enter that no control of the tab took (the text box, the check boxes and the date pickers
    // pass it on) starts the search, as the default button of a window would. An open drop-down
    // list is a window of its own and keeps its Enter.
    const bool enter = udalost->key() == Qt::Key_Return || udalost->key() == Qt::Key_Enter;
    // Enter on the numeric keypad carries KeypadModifier, which is masked out so that both Enter
    // keys count as plain. Ctrl+Enter keeps its modifier after the mask and goes to the base
    // class.
    if (enter && (udalost->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        udalost->accept();
        ProvedPrikaz(this, [this] { BtnHledaniClick(); });
        return;
    }
    TZalozkaOkna::keyPressEvent(udalost);
}

bool TZalozkaHledani::eventFilter(QObject* objekt, QEvent* udalost)
{
    // Enter in the result grid opens the result for writing instead of searching again.
    if (objekt == m_mrizka && udalost->type() == QEvent::KeyPress) {
        const int klavesa = static_cast<QKeyEvent*>(udalost)->key();
        if (klavesa == Qt::Key_Return || klavesa == Qt::Key_Enter) {
            ProvedPrikaz(this, [this] { BtnHledaniUpravitClick(); });
            return true;
        }
    }
    return TZalozkaOkna::eventFilter(objekt, udalost);
}

void TZalozkaHledani::NaDenikPrepnut()
{
    if (m_prostredi.navigace.ZalozkaViditelna(TZalozka::Hledani)) {
        m_kde->ZaskrtniVse();
        m_lucidita->ZaskrtniVse();
    }
    // Results of another diary would open days that are not its own.
    ZapomenRejstrik();
    m_zvyraznit.clear();
    VyprazdniVysledky();
    m_vysledky->setTitle(kPopisekVysledkuHledani);
}

void TZalozkaHledani::PridejRadky(int kolik)
{
    if (!m_doplnit)
        return;
    const std::vector<TRadekHledani>& radky = *m_doplnit;
    const int od = m_mrizka->rowCount();
    const int az = int(std::min(radky.size(), size_t(od) + size_t(kolik)));
    m_mrizka->setRowCount(az);
    {
        // The rows exist already; the view hears of their cells once, not cell by cell.
        const QSignalBlocker ticho(m_mrizka->model());
        for (int radek = od; radek < az; ++radek) {
            const TRadekHledani& r = radky[size_t(radek)];
            const QString ukazka = m_ukazkyDoplnit && size_t(radek) < m_ukazkyDoplnit->size()
                                       ? (*m_ukazkyDoplnit)[size_t(radek)]
                                       : QString();
            const QString sloupce[] = {r.kmen, r.datum, r.nazev, r.lucidita, r.nalezenoV, ukazka};
            for (int sloupec = 0; sloupec < 6; ++sloupec)
                m_mrizka->setItem(radek, sloupec, new QTableWidgetItem(sloupce[sloupec]));
        }
    }
    if (az > od)
        Q_EMIT m_mrizka->model()->dataChanged(m_mrizka->model()->index(od, 0),
                                              m_mrizka->model()->index(az - 1, 5));
    if (size_t(az) < radky.size())
        m_doplneni->start();
    else
        UvolniNaPozadi(std::exchange(m_doplnit, {}));
}

void TZalozkaHledani::VyprazdniVysledky()
{
    m_doplneni->stop();
    UvolniNaPozadi(std::exchange(m_doplnit, {}));
    UvolniNaPozadi(std::exchange(m_ukazkyDoplnit, {}));
    m_mrizka->setRowCount(0);
    m_mrizka->setHorizontalHeaderLabels(QStringList(6, QString()));
    PrizpusobSloupce();
}

// Each column as wide as its header and cells need, at least its width in the layout of the
// grid, so a date keeps its year and a header is read whole.
void TZalozkaHledani::PrizpusobSloupce()
{
    constexpr int kNejmensiSirky[] = {60, 100, 60, 60};
    for (int sloupec = 1; sloupec <= 4; ++sloupec) {
        m_mrizka->resizeColumnToContents(sloupec);
        m_mrizka->setColumnWidth(sloupec,
                                 std::max(m_mrizka->columnWidth(sloupec), kNejmensiSirky[sloupec - 1]));
    }
}

void TZalozkaHledani::ChkHledaniObdobiClick()
{
    m_od->setEnabled(m_obdobi->isChecked());
    m_do->setEnabled(m_obdobi->isChecked());
}

void TZalozkaHledani::BtnHledaniClick()
{
    if (RychleHledani()) {
        ZrusBeziciHledani();
        const TZadaniRychlehoHledani zadani = Zadani();
        TVysledekRychlehoHledani vysledek;
        if (Orizni(zadani.zaklad.text).isEmpty()) {
            vysledek.zaklad =
                Hledej(TCtenarDeniku(m_prostredi.sezeni.Relace()), zadani.zaklad); // the message
        } else {
            const std::shared_ptr<const TRejstrikHledani> rejstrik = Rejstrik();
            if (!rejstrik)
                return;
            vysledek = *rejstrik->Hledej(zadani);
        }
        m_text->setText(vysledek.zaklad.hledanyText);
        const std::optional<THlaseni> chyba = vysledek.zaklad.chyba;
        ZobrazRychlyVysledek(std::move(vysledek));
        if (chyba)
            ZobrazChybu(this, *chyba, TTitulekHlaseni::PrazdneHledani);
        return;
    }
    TZadaniHledani zadani;
    zadani.text = m_text->text();
    for (int i = 0; i < kPocetMistHledani; ++i)
        zadani.kde[size_t(i)] = m_kde->JeZaskrtnuta(i);
    for (int i = 0; i < kPocetPolozekLucidity; ++i)
        zadani.lucidita[size_t(i)] = m_lucidita->JeZaskrtnuta(i);
    zadani.rozlisovatVelikost = m_pismena->isChecked();
    if (m_obdobi->isChecked())
        zadani.obdobi = {m_od->date(), m_do->date()};

    // A cancelled search leaves the tab as it was: the previous results, the text as typed.
    TVysledekHledani vysledek;
    if (!ProjdiDenikNaPozadi(this, kTitulekHledani, m_prostredi.sezeni.Relace(),
                             [&](const TCtenarDeniku& ctenar) { vysledek = Hledej(ctenar, zadani); }))
        return;
    m_zvyraznit.clear();
    VyprazdniVysledky();
    m_text->setText(vysledek.hledanyText);
    ZobrazVysledek(vysledek);
    if (vysledek.chyba)
        ZobrazChybu(this, *vysledek.chyba, TTitulekHlaseni::PrazdneHledani);
}

void TZalozkaHledani::ZobrazVysledek(TVysledekHledani& vysledek)
{
    if (vysledek.zahlavi)
        m_mrizka->setHorizontalHeaderLabels(QStringList{QString()} + ZahlaviHledani() +
                                            QStringList{QString()});
    m_vysledky->setTitle(vysledek.Popisek());
    // The first rows at once, the rest in parts from the event loop: tens of thousands of rows
    // at once would stall the window. The rows are taken over, not copied.
    const bool nalezeno = !vysledek.radky.empty();
    m_doplnit = std::make_shared<const std::vector<TRadekHledani>>(std::exchange(vysledek.radky, {}));
    m_ukazkyDoplnit = {};
    PridejRadky(kRadkuNaJednou);
    PrizpusobSloupce();
    // The first result is the current row, so the open buttons work without a click.
    if (nalezeno)
        m_mrizka->setCurrentCell(0, 1);
}

// Fills den and nazev from the current row. On false a message has already been shown and both
// arguments are unchanged, so callers just return.
bool TZalozkaHledani::VybranyRadek(QDate& den, QString& nazev)
{
    // currentRow is -1 when no cell is current. That is passed to the check as 0, while the first
    // row, 0, is passed as 1.
    const int radek = m_mrizka->currentRow();
    // The grid's header is no row of its own: result rows count from 1.
    if (const auto hlaseni = OverVyberHledani(radek < 0 ? 0 : radek + 1, m_mrizka->rowCount())) {
        ZobrazChybu(this, *hlaseni);
        return false;
    }
    // The date is parsed from the stored stem and not from the date column, which holds text meant
    // for display.
    den = RozeberDatum(m_mrizka->item(radek, 0)->text()).datum;
    nazev = m_mrizka->item(radek, 2)->text();
    return true;
}

void TZalozkaHledani::BtnHledaniUpravitClick()
{
    QDate den;
    QString nazev;
    if (!VybranyRadek(den, nazev))
        return;
    m_prostredi.navigace.OtevriKUprave(den, nazev);
}

void TZalozkaHledani::BtnHledaniPrecistClick()
{
    QDate den;
    QString nazev;
    if (!VybranyRadek(den, nazev))
        return;
    TNavigace::TZvyrazneni zvyrazni;
    if (!m_zvyraznit.isEmpty())
        zvyrazni = [pravidlo = m_pravidloZvyrazneni, slova = m_zvyraznit](QStringView text) {
            return pravidlo.Vyskyty(text, slova);
        };
    m_prostredi.navigace.OtevriKeCteni(den, nazev, zvyrazni);
}
