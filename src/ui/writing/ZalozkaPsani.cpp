#include "ui/writing/ZalozkaPsani.h"

#include "shell/Sezeni.h"
#include "storage/Hodiny.h"
#include "storage/OddelenySeznam.h"
#include "storage/Relace.h"
#include "ui/common/Dialogy.h"
#include "ui/common/ProvedPrikaz.h"
#include "ui/common/ZpravaHlaseni.h"
#include "ui/writing/ObsluhaObrazku.h"
#include "ui/writing/RozvrzeniPsani.h"
#include "ui/writing/UnitPridat.h"
#include "ui/writing/ZvyrazneniPravopisu.h"
#include "writing/InfoDne.h"
#include "writing/KontrolaPravopisu.h"
#include "writing/MinulaLeta.h"
#include "writing/Oblibene.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCharFormat>
#include <QToolButton>

namespace {

// Used until NastavVelikostOblibenych supplies a function.
constexpr int kVychoziVelikostOblibenych = 10;

// A text box's text without the rich-text conversions (non-breaking spaces stay).
QString TextPole(const QPlainTextEdit* memo)
{
    // toPlainText would turn non-breaking spaces into ordinary ones. The raw text keeps them but
    // separates paragraphs with a Unicode separator, so both kinds of separator become "\n" below.
    QString text = memo->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

} // namespace

TZalozkaPsani::TZalozkaPsani(TProstrediZalozky& prostredi, QWidget* rodic)
    : TZalozkaOkna(rodic), m_prostredi(prostredi), m_sezeni(prostredi.sezeni), m_typ(m_sezeni.Typ()),
      m_editor(m_sezeni, THodiny::Dnes()),
      m_pravopis(TKontrolaPravopisu::Vychozi(m_sezeni.Relace().slozkaProfilu))
{
    m_editor.NastavPrepocitavani(
        [this] { return !m_prostredi.nastaveni || m_prostredi.nastaveni().obnovStavRadek; });
    // A day written or deleted may be one of the earlier years shown.
    for (auto signal : {&TSezeni::DenZapsan, &TSezeni::DenSmazan})
        connect(&m_sezeni, signal, this, [this](const QDate& den) {
            if (den.year() < m_minulaLetaDen.year() && den.month() == m_minulaLetaDen.month() &&
                den.day() == m_minulaLetaDen.day())
                m_minulaLetaZastarala = true;
        });
    connect(&m_sezeni, &TSezeni::DenikPrepnut, this, [this] { m_minulaLetaZastarala = true; });
    connect(&m_sezeni, &TSezeni::DenikPrepnut, this, &TZalozkaPsani::NaDenikPrepnut);
    Vytvor();
    ZobrazTyp();
    m_ui.seznamy[kSeznamObrazku]->BtnPridat()->setVisible(m_prostredi.obrazky != nullptr);
    m_ui.btnObrazekUpravit->setVisible(m_prostredi.obrazky != nullptr);
    ObnovZobrazeni();
}

TZalozkaPsani::~TZalozkaPsani() = default;

void TZalozkaPsani::Vytvor()
{
    TSeznamPolozek::TProstredi prostredi;
    prostredi.okno = this;
    prostredi.relace = &m_sezeni.Relace();
    prostredi.editor = &m_editor;
    prostredi.typ = [this]() -> const TZarunTyp& { return m_typ; };
    prostredi.velikostOblibenych = [this] { return VelikostOblibenych(); };
    prostredi.obsluhaObrazku = [this] { return m_prostredi.obrazky; };
    VytvorRozvrzeniPsani(this, prostredi, m_ui);
    m_ui.cmBoxZaznam->installEventFilter(this);

    for (const auto& seznam : m_ui.seznamy) {
        TSeznamPolozek* s = seznam.get();
        connect(s->BtnPridat(), &QToolButton::clicked, this,
                [this, s] { Prikaz([s] { s->BtnPolozkaPridatClick(); }); });
        connect(s->BtnSmazat(), &QToolButton::clicked, this,
                [this, s] { Prikaz([s] { s->BtnPolozkaSmazatClick(); }); });
        connect(s->BtnPrejmenovat(), &QToolButton::clicked, this,
                [this, s] { Prikaz([s] { s->BtnPolozkaPrejmenovatClick(); }, false); });
    }
    TSeznamPolozek* obrazky = m_ui.seznamy[kSeznamObrazku].get();
    connect(m_ui.btnObrazekUpravit, &QToolButton::clicked, this,
            [this, obrazky] { Prikaz([obrazky] { obrazky->BtnObrazekUpravitClick(); }, false); });

    connect(m_ui.cmBoxZaznam, &QComboBox::activated, this,
            [this](int index) { Prikaz([this, index] { m_editor.VyberZaznam(index); }); });
    connect(m_ui.btnNovyZaznam, &QToolButton::clicked, this, [this] {
        bool pridan = false;
        Prikaz([this, &pridan] { pridan = BtnNovyZaznamClick(); });
        // The new experience's text is what is typed next.
        if (pridan && m_ui.memoObsah->isEnabled()) {
            m_ui.stranky->setCurrentWidget(m_ui.memoObsah);
            m_ui.memoObsah->setFocus();
        }
    });
    connect(m_ui.btnSmazZaznam, &QToolButton::clicked, this,
            [this] { Prikaz([this] { BtnSmazZaznamClick(); }); });
    connect(m_ui.btnPrejZaznam, &QToolButton::clicked, this,
            [this] { Prikaz([this] { BtnPrejZaznamClick(); }); });
    connect(m_ui.btnSmazDen, &QToolButton::clicked, this, [this] { Prikaz([this] { BtnSmazDenClick(); }); });
    connect(m_ui.cmboxVeci, &QComboBox::activated, this, [this](int index) {
        m_editor.Pole().kategorie = index;
        m_editor.OznacZmenu();
        OznamZmenu();
    });

    connect(m_ui.kalendar, &QCalendarWidget::selectionChanged, this, &TZalozkaPsani::KalendarSelect);
    const TIndexDnu& index = m_editor.Index();
    const std::array<std::function<std::optional<QDate>()>, 5> cile = {
        [&index] { return index.Prvni(); },
        [this, &index] { return index.Predchozi(m_editor.AktualniDen()); },
        [] { return std::optional<QDate>(THodiny::Dnes()); },
        [this, &index] { return index.Dalsi(m_editor.AktualniDen()); },
        [&index] { return index.Posledni(); },
    };
    for (std::size_t i = 0; i < cile.size(); ++i)
        connect(m_ui.navigace[i], &QToolButton::clicked, this, [this, cil = cile[i]] { PrejdiNa(cil); });
    auto otevri = [this](QListWidgetItem* polozka) {
        if (polozka)
            OtevriZazitek(polozka->data(Qt::UserRole).toDate(), polozka->data(Qt::UserRole + 1).toString());
    };
    connect(m_ui.minulaLeta, &QListWidget::itemClicked, this, otevri);
    connect(m_ui.minulaLeta, &QListWidget::itemActivated, this, otevri);

    for (QPlainTextEdit* memo : {m_ui.memoObsah, m_ui.memoPoznamky})
        new TZvyrazneniPravopisu(memo, *m_pravopis);
    connect(m_ui.memoObsah, &QPlainTextEdit::textChanged, this,
            [this] { TextZmenen(m_ui.memoObsah, m_editor.Pole().obsah); });
    connect(m_ui.memoPoznamky, &QPlainTextEdit::textChanged, this,
            [this] { TextZmenen(m_ui.memoPoznamky, m_editor.Pole().poznamky); });
    // The web commands go out as signals; their states follow the web id.
    connect(m_ui.webTlacitka[0], &QPushButton::clicked, this, &TZalozkaPsani::UlozitNaWeb);
    connect(m_ui.webTlacitka[1], &QPushButton::clicked, this, &TZalozkaPsani::OtevritNaWebu);
    connect(m_ui.webTlacitka[2], &QPushButton::clicked, this, &TZalozkaPsani::SmazatWebInfo);
}

void TZalozkaPsani::TextZmenen(QPlainTextEdit* memo, QStringList& radky)
{
    if (m_nacitani)
        return;
    radky = RozdelNaRadky(TextPole(memo));
    m_editor.OznacZmenu();
    OznamZmenu();
}

int TZalozkaPsani::VelikostOblibenych() const
{
    return m_prostredi.nastaveni ? m_prostredi.nastaveni().oblibenychPolozek : kVychoziVelikostOblibenych;
}

bool TZalozkaPsani::Prikaz(const std::function<void()>& prikaz, bool souhrny)
{
    const bool dokonceno = ProvedPrikaz(this, prikaz);
    // Runs even when the command did not finish. The widgets then return to what the editor really
    // holds, for example a record box where the user picked an entry that was not opened.
    ObnovZobrazeni(souhrny);
    return dokonceno;
}

// Tells the window whether the open experience has unsaved changes, whenever that changed.
void TZalozkaPsani::OznamZmenu()
{
    const bool zmeneno = m_editor.Zmeneno();
    if (m_oznamenaZmena == zmeneno)
        return;
    m_oznamenaZmena = zmeneno;
    Q_EMIT ZmenaOznacena(zmeneno);
}

void TZalozkaPsani::ObnovZobrazeni(bool souhrny)
{
    OznamZmenu();
    if (m_editor.VerzePoli() != m_zobrazenaVerze)
        ZobrazPole();
    {
        const QSignalBlocker blokace(m_ui.cmBoxZaznam);
        QStringList zobrazene;
        for (int i = 0; i < m_ui.cmBoxZaznam->count(); ++i)
            zobrazene << m_ui.cmBoxZaznam->itemText(i);
        if (zobrazene != m_editor.Zaznamy()) {
            m_ui.cmBoxZaznam->clear();
            m_ui.cmBoxZaznam->addItems(m_editor.Zaznamy());
        }
        m_ui.cmBoxZaznam->setCurrentIndex(m_editor.AktualniIndex());
    }
    ObnovOvladani(souhrny);
    ZobrazStav();
    ZobrazKalendar();
    if (m_denOtevren) {
        m_ui.lblFaze->setText(FazeMesice(m_editor.AktualniDen()));
        ZobrazMinulaLeta();
    }
}

void TZalozkaPsani::ZobrazMinulaLeta()
{
    const QDate den = m_editor.AktualniDen();
    if (den == m_minulaLetaDen && !m_minulaLetaZastarala)
        return;
    m_minulaLetaDen = den;
    m_minulaLetaZastarala = false;
    m_ui.minulaLeta->clear();
    for (const TZazitekMinulehoRoku& zazitek :
         TentoDenVMinulychLetech(m_sezeni.Relace(), m_sezeni.Index(), den)) {
        auto* polozka = new QListWidgetItem(zazitek.Popisek(), m_ui.minulaLeta);
        polozka->setData(Qt::UserRole, zazitek.den);
        polozka->setData(Qt::UserRole + 1, zazitek.nazev);
    }
}

void TZalozkaPsani::ZobrazPole()
{
    m_nacitani = true;
    const TZaznam& pole = m_editor.Pole();
    m_ui.cmboxVeci->setCurrentIndex(pole.kategorie < m_ui.cmboxVeci->count() ? pole.kategorie : -1);
    for (const auto& seznam : m_ui.seznamy)
        seznam->Zobraz();
    for (auto [memo, radky] :
         {std::pair{m_ui.memoObsah, &pole.obsah}, std::pair{m_ui.memoPoznamky, &pole.poznamky}}) {
        memo->setPlainText(TextZRadku(*radky));
        memo->document()->setModified(false);
    }
    ZobrazWebId();
    m_nacitani = false;
    m_zobrazenaVerze = m_editor.VerzePoli();
}

void TZalozkaPsani::ZobrazTyp()
{
    {
        const QSignalBlocker blokace(m_ui.cmboxVeci);
        m_ui.cmboxVeci->clear();
        m_ui.cmboxVeci->addItems(m_typ.kategorie);
        m_ui.cmboxVeci->setCurrentIndex(-1);
    }
    m_ui.popisky[0]->setText(m_typ.popisekKategorie);
    for (int i = 0; i < 4; ++i)
        m_ui.popisky[i + 1]->setText(m_typ.popiskySeznamu[i]);
    m_zobrazenaVerze = -1; // the category shown must be set again against the new list
}

void TZalozkaPsani::ObnovOvladani(bool souhrny)
{
    const TStavOvladani stav = m_editor.ObnovOvladani();
    m_ui.cmboxVeci->setEnabled(stav.kategorie);
    for (int i = 0; i < kPocetSeznamu; ++i) {
        m_ui.seznamy[i]->Box()->setEnabled(stav.boxy[i]);
        m_ui.seznamy[i]->BtnPridat()->setEnabled(stav.tlacitkaSeznamu);
        m_ui.seznamy[i]->BtnSmazat()->setEnabled(stav.tlacitkaSeznamu);
        if (souhrny)
            m_ui.seznamy[i]->Box()->UkazSouhrn();
    }
    m_ui.btnObrazekUpravit->setEnabled(stav.upravaObrazku);
    m_ui.btnSmazDen->setEnabled(stav.smazaniDne);
    m_ui.memoObsah->setEnabled(stav.texty);
    m_ui.memoPoznamky->setEnabled(stav.texty);
    m_ui.btnSmazZaznam->setEnabled(stav.smazaniZaznamu);
    m_ui.btnPrejZaznam->setEnabled(stav.prejmenovaniZaznamu);
    ZobrazWebId();
    for (const auto& [tlacitko, napoveda] : m_ui.napovedy)
        tlacitko->setToolTip(tlacitko->isEnabled() ? napoveda : QString());
    Q_EMIT UlozeniPovoleno(stav.ulozeni);
}

void TZalozkaPsani::ZobrazStav()
{
    m_ui.grpBoxDen->setTitle(TextStavuDne(m_editor.AktualniDen(), m_editor.Pocet()));
}

void TZalozkaPsani::ZobrazKalendar()
{
    {
        const QSignalBlocker blokace(m_ui.kalendar);
        m_ui.kalendar->setSelectedDate(m_editor.AktualniDen());
    }
    const QSet<QDate>& oznacene = m_editor.Index().Oznacene();
    if (oznacene == m_tucneDny)
        return;
    QTextCharFormat tucne;
    tucne.setFontWeight(QFont::Bold);
    for (const QDate& den : std::as_const(m_tucneDny))
        if (!oznacene.contains(den))
            m_ui.kalendar->setDateTextFormat(den, QTextCharFormat());
    for (const QDate& den : oznacene)
        if (!m_tucneDny.contains(den))
            m_ui.kalendar->setDateTextFormat(den, tucne);
    m_tucneDny = oznacene;
}

void TZalozkaPsani::OtevriDen(const QDate& den)
{
    {
        const QSignalBlocker blokace(m_ui.kalendar);
        m_ui.kalendar->setSelectedDate(den);
    }
    m_editor.JdiNaDen(m_ui.kalendar->selectedDate());
    m_denOtevren = true;
}

void TZalozkaPsani::NaDenikPrepnut()
{
    m_typ = m_sezeni.Typ();
    m_editor.VycistiEditor(true);
    ZobrazTyp();
    Prikaz([this] { OtevriDen(m_editor.AktualniDen()); });
}

void TZalozkaPsani::UlozDen()
{
    // Called without Prikaz, so an exception from saving goes on to the caller and the refresh
    // below is left out.
    m_editor.UlozDen();
    ObnovZobrazeni(false);
}

void TZalozkaPsani::ZobrazWebId()
{
    const std::optional<int>& id = m_editor.Pole().webId;
    const bool otevreny = m_editor.JeOtevreny();
    m_ui.webid->setText(id ? QString::number(*id) : QString());
    m_ui.webTlacitka[0]->setEnabled(otevreny && !id);
    m_ui.webTlacitka[1]->setEnabled(otevreny && id.has_value());
    m_ui.webTlacitka[2]->setEnabled(otevreny && id.has_value());
}

void TZalozkaPsani::NastavNazevWebu(const QString& nazev)
{
    for (QWidget* rodic = m_ui.webStranka->parentWidget(); rodic; rodic = rodic->parentWidget()) {
        if (auto* stranky = qobject_cast<QTabWidget*>(rodic)) {
            stranky->setTabText(stranky->indexOf(m_ui.webStranka), nazev);
            return;
        }
    }
}

void TZalozkaPsani::NastavWebId(std::optional<int> id)
{
    m_editor.Pole().webId = id;
    m_editor.OznacZmenu();
    OznamZmenu();
    ZobrazWebId();
    UlozDen();
}

void TZalozkaPsani::JdiNaDen(const QDate& den)
{
    Prikaz([this, den] { OtevriDen(den); });
}

void TZalozkaPsani::OtevriZazitek(const QDate& den, const QString& nazev)
{
    Prikaz([this, den, nazev] {
        OtevriDen(den);
        const int index = m_editor.Zaznamy().indexOf(nazev);
        // A missing name gives -1 and the first record gives 0; in both cases the day stays as
        // OtevriDen left it. With the records "A" and "B", looking for "B" gives 1 and switches to
        // it.
        if (index > 0)
            m_editor.VyberZaznam(index);
    });
}

void TZalozkaPsani::ZobrazAktualniDen()
{
    Prikaz([this] {
        // Reads the day again without moving to another date; the refresh after the command sets
        // the calendar.
        m_editor.NactiDenZnovu();
        m_denOtevren = true;
    });
}

void TZalozkaPsani::UlozProJistotu()
{
    TDialogy::Aktualni().Zobraz(
        this, {m_typ.nazev + QStringLiteral(" - Info!"),
               QStringLiteral("Btw toto nemusíte používat, zážitky se ukládají automaticky!\n"
                              "(při přidání nového, přepnutí dne, vypnutí programu...)"),
               TIkona::Informace,
               TTlacitka::Ok,
               {}});
    // The save runs after the message is closed, and as a command, so the display is refreshed
    // even if saving does not finish.
    Prikaz([this] { m_editor.UlozDen(); }, false);
}

bool TZalozkaPsani::BtnNovyZaznamClick()
{
    m_editor.UlozDen();
    TDotazNaNazev dotaz{QStringLiteral("Přidat nový zážitek"),
                        QStringLiteral("Název zážitku"),
                        QStringLiteral("Zážitek ") + QString::number(m_editor.Pocet() + 1),
                        {},
                        QStringLiteral("Přidat")};
    const std::optional<QString> nazev =
        ZadejNazev(this, m_sezeni.Relace(), m_typ, dotaz, kOblibeneZazitky, VelikostOblibenych());
    if (!nazev || nazev->isEmpty())
        return false;
    const TKontrolaNazvu kontrola = m_editor.PridejZaznam(*nazev);
    if (kontrola != TKontrolaNazvu::Prijat)
        TDialogy::Aktualni().Zobraz(this, ZpravaHlaseni(HlaseniKontrolyNazvu(kontrola)));
    return kontrola == TKontrolaNazvu::Prijat;
}

void TZalozkaPsani::BtnPrejZaznamClick()
{
    if (!m_editor.JeOtevreny())
        return;
    for (;;) {
        const std::optional<QString> nazev = ZadejNazev(this, m_sezeni.Relace(), m_typ,
                                                        {QStringLiteral("Přejmenovat zážitek"),
                                                         QStringLiteral("Nový název"),
                                                         m_editor.NazevOtevreneho(),
                                                         {},
                                                         QStringLiteral("Přejmenovat")},
                                                        kOblibeneZazitky, VelikostOblibenych());
        if (!nazev)
            return;
        const TKontrolaNazvu kontrola = m_editor.PrejmenujZaznam(*nazev);
        if (kontrola != TKontrolaNazvu::Prijat)
            TDialogy::Aktualni().Zobraz(this, ZpravaHlaseni(HlaseniKontrolyNazvu(kontrola)));
        if (kontrola != TKontrolaNazvu::Existuje)
            return;
    }
}

void TZalozkaPsani::BtnSmazZaznamClick()
{
    if (!m_editor.JeOtevreny())
        return;
    // Anything but a clear Yes leaves the record in place.
    if (TDialogy::Aktualni().Zobraz(
            this, {QStringLiteral("Jste si jistí?"),
                   QStringLiteral("Smazat zážitek: ") + m_editor.NazevOtevreneho() + QLatin1Char('?'),
                   TIkona::Otazka,
                   TTlacitka::AnoNe,
                   {}}) == TOdpoved::Ano)
        m_editor.SmazZaznam();
}

void TZalozkaPsani::BtnSmazDenClick()
{
    // Needs no check for an open record, since this deletes the day as a whole; the button is
    // enabled by its own state, smazaniDne.
    if (TDialogy::Aktualni().Zobraz(this, {QStringLiteral("Jste si jistí?"),
                                           QStringLiteral("Určitě smazat celý den?"),
                                           TIkona::Otazka,
                                           TTlacitka::AnoNe,
                                           {}}) == TOdpoved::Ano)
        m_editor.SmazDen();
}

void TZalozkaPsani::KalendarSelect()
{
    const QDate den = m_ui.kalendar->selectedDate();
    Prikaz([this, den] { OtevriDen(den); });
}

void TZalozkaPsani::PrejdiNa(const std::function<std::optional<QDate>()>& cil)
{
    Prikaz([this, &cil] {
        // The current day is saved before the target is looked up, so the search works with an
        // index that already reflects the save.
        m_editor.UlozDen();
        // With no day in that direction the tab stays where it is.
        if (const std::optional<QDate> den = cil())
            OtevriDen(*den);
    });
}

bool TZalozkaPsani::eventFilter(QObject* objekt, QEvent* udalost)
{
    if (objekt == m_ui.cmBoxZaznam && udalost->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(udalost)->key()) {
        case Qt::Key_Insert:
            m_ui.btnNovyZaznam->click();
            return true;
        case Qt::Key_Delete:
            m_ui.btnSmazZaznam->click();
            return true;
        case Qt::Key_F2:
            m_ui.btnPrejZaznam->click();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(objekt, udalost);
}
