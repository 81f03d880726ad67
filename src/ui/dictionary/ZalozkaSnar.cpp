#include "ui/dictionary/ZalozkaSnar.h"

#include "analysis/RtfZapis.h"
#include "dictionary/ZobrazeniHesla.h"
#include "rendering/DokumentQt.h"
#include "shell/Sezeni.h"
#include "storage/ZapisSouboru.h"
#include "ui/common/Dialogy.h"
#include "ui/common/ProvedPrikaz.h"
#include "ui/common/SnarMenu.h"
#include "ui/common/ZpravaHlaseni.h"
#include "ui/dictionary/UnitVyhledavaniSny.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QStringListModel>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
const QString kTitulekTisku = QStringLiteral("- Snář -");

// The entry name proposed for saving comes from the dictionary files: it may name a file, but
// not lead the dialog into another folder.
QString NazevSouboru(QString nazev)
{
    // "A/B\C" becomes "A-B-C". The names "." and "..", even with spaces around them, give an empty
    // name; other names keep their outer spaces.
    nazev.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char('\\'), QLatin1Char('-'));
    if (nazev.trimmed() == QStringLiteral(".") || nazev.trimmed() == QStringLiteral(".."))
        return {};
    return nazev;
}
} // namespace

// The widgets have to exist before ObnovDny runs, because it reads and fills the day box. The
// three signals refill that box when the diary is switched or a day is written or deleted; the
// last call does the first filling.
TZalozkaSnar::TZalozkaSnar(TProstrediZalozky& prostredi, QWidget* rodic)
    : TZalozkaOkna(rodic), m_sezeni(prostredi.sezeni), m_navigace(prostredi.navigace)
{
    Vytvor();
    connect(&m_sezeni, &TSezeni::DenikPrepnut, this, &TZalozkaSnar::ObnovDny);
    connect(&m_sezeni, &TSezeni::DenZapsan, this, &TZalozkaSnar::ObnovDny);
    connect(&m_sezeni, &TSezeni::DenSmazan, this, &TZalozkaSnar::ObnovDny);
    ObnovDny();
}

void TZalozkaSnar::Vytvor()
{
    m_pismena = new QListWidget(this);
    m_pismena->setObjectName(QStringLiteral("ListBoxPismena"));
    for (const QChar pismeno : PismenaSnare())
        m_pismena->addItem(QStringLiteral("  ") + pismeno + QStringLiteral("  "));
    m_pismena->setFixedWidth(m_pismena->fontMetrics().horizontalAdvance(QStringLiteral("  W  ")) + 40);
    m_pismena->setAccessibleName(QStringLiteral("Písmena"));

    m_nazvy = new QListWidget(this);
    m_nazvy->setObjectName(QStringLiteral("ListBoxNazvy"));
    m_nazvy->setAccessibleName(QStringLiteral("Názvy"));
    m_pocet = new QLabel(QStringLiteral("Počet zážitků"), this);
    m_pocet->setObjectName(QStringLiteral("LblPocetNalezenych"));
    m_pocet->setBuddy(m_nazvy);

    m_richSnar = new QTextEdit(this);
    m_richSnar->setObjectName(QStringLiteral("RichSnar"));
    m_richSnar->setReadOnly(true);
    m_richSnar->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_richSnar->setAccessibleName(QStringLiteral("Význam snu"));
    m_menu =
        new TSnarMenu(m_richSnar, [this](const QString& vzor, bool pridat) { HledejZNabidky(vzor, pridat); });
    m_richSnar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_richSnar, &QWidget::customContextMenuRequested, m_menu,
            [this](const QPoint& kde) { m_menu->popup(m_richSnar->viewport()->mapToGlobal(kde)); });

    const auto tlacitko = [this](const QString& text, const char* nazev, const QString& napoveda) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(nazev));
        b->setToolTip(napoveda);
        return b;
    };
    m_btnHledej = tlacitko(QStringLiteral("Hledej"), "BtnSnarHledej", QStringLiteral("Hledat význam snu"));
    m_btnTisk =
        tlacitko(QStringLiteral("Tisk"), "BtnSnarTisk", QStringLiteral("Vytisknout zobrazený zážitek"));
    m_btnUlozit = tlacitko(QStringLiteral("Uložit"), "BtnSnarUlozit",
                           QStringLiteral("Uložit zobrazený zážitek do souboru"));
    m_btnVylozit = tlacitko(QStringLiteral("Vyložit den:"), "BtnSnarVylozit",
                            QStringLiteral("Vyhledá ve snáři klíčové slova zvoleného dne"));
    m_dny = new QComboBox(this);
    m_dny->setObjectName(QStringLiteral("CmboxSnarDny"));
    m_dny->setAccessibleName(QStringLiteral("Den k výkladu"));
    m_dny->setMinimumContentsLength(10);

    auto* seznam = new QVBoxLayout;
    seznam->addWidget(m_nazvy, 1);
    seznam->addWidget(m_pocet);
    auto* horni = new QHBoxLayout;
    horni->addWidget(m_pismena);
    horni->addLayout(seznam, 1);
    horni->addWidget(m_richSnar, 2);
    auto* dolni = new QHBoxLayout;
    dolni->addWidget(m_btnHledej);
    dolni->addWidget(m_btnUlozit);
    dolni->addWidget(m_btnTisk);
    dolni->addStretch();
    dolni->addWidget(m_btnVylozit);
    dolni->addWidget(m_dny);
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->addLayout(horni, 1);
    rozlozeni->addLayout(dolni);

    // A click on the item already chosen reads it again, as a new choice does.
    const auto pismeno = [this](int radek) {
        if (radek >= 0)
            ProvedPrikaz(this, [this, radek] { NactiPismeno(PismenaSnare().at(radek)); });
    };
    connect(m_pismena, &QListWidget::currentRowChanged, this, pismeno);
    connect(m_pismena, &QListWidget::itemClicked, this,
            [this, pismeno](QListWidgetItem* polozka) { pismeno(m_pismena->row(polozka)); });
    const auto heslo = [this](int radek) {
        if (radek >= 0)
            ZobrazHeslo(radek);
    };
    // A row that becomes current without being selected was not chosen: the list took the focus
    // after a search and Qt made its first row current. The view stays until the user chooses.
    connect(m_nazvy, &QListWidget::currentRowChanged, this, [this, heslo](int radek) {
        if (radek >= 0 && m_nazvy->item(radek)->isSelected())
            heslo(radek);
    });
    connect(m_nazvy, &QListWidget::itemClicked, this,
            [this, heslo](QListWidgetItem* polozka) { heslo(m_nazvy->row(polozka)); });
    connect(m_btnUlozit, &QPushButton::clicked, this,
            [this] { ProvedPrikaz(this, [this] { BtnSnarUlozitClick(); }); });
    connect(m_btnTisk, &QPushButton::clicked, this,
            [this] { ProvedPrikaz(this, [this] { BtnSnarTiskClick(); }); });
    connect(m_btnHledej, &QPushButton::clicked, this,
            [this] { ProvedPrikaz(this, [this] { BtnSnarHledejClick(); }); });
    connect(m_btnVylozit, &QPushButton::clicked, this,
            [this] { ProvedPrikaz(this, [this] { BtnSnarVylozitClick(); }); });
}

void TZalozkaSnar::ObnovDny()
{
    const QString vybrany = m_dny->currentText();
    // A model over the index's own list, shared and not copied: an item per day of a large
    // diary would stall the diary switch. The box frees its former model.
    m_dny->setModel(new QStringListModel(m_sezeni.Index().DnySKlicovymi(), m_dny));
    m_dny->setCurrentIndex(m_dny->findText(vybrany));
}

// Must follow each change of m_seznam. The signals are blocked so that clearing and refilling do
// not run the row handlers and render an entry nobody chose.
void TZalozkaSnar::ZobrazSeznam()
{
    const QSignalBlocker blok(m_nazvy);
    m_nazvy->clear();
    m_nazvy->addItems(m_seznam.Nazvy());
    m_pocet->setText(TextPoctuSnare(m_seznam.Pocet()));
}

void TZalozkaSnar::UkazZpravy(const TVysledekSnare& vysledek)
{
    for (const TZpravaSnare& zprava : vysledek.zpravy) {
        if (!zprava.popisek.isEmpty())
            m_pocet->setText(zprava.popisek);
        TDialogy::Aktualni().Zobraz(this, ZpravaHlaseni(zprava.hlaseni, TTitulekHlaseni::HledaniVeSnari));
    }
}

// Replaces the whole list, including results of an earlier search. The new list is read into a
// local value first, so a failed read cannot damage the old one.
void TZalozkaSnar::NactiPismeno(QChar pismeno)
{
    std::optional<TSnarSeznam> seznam = ::NactiPismeno(m_sezeni.Relace().slozkaProgramu, pismeno);
    if (!seznam)
        return; // a letter without its file leaves the page as it is
    m_seznam = std::move(*seznam);
    ZobrazSeznam();
}

// An index outside the list keeps the text, the document and the file name, but the view still
// scrolls to its start and the focus still moves.
void TZalozkaSnar::ZobrazHeslo(int k)
{
    m_richSnar->setUpdatesEnabled(false);
    if (k >= 0 && k < m_seznam.Pocet()) {
        const RSnar& heslo = m_seznam.Heslo(k);
        // The document is kept beside the rendered copy because saving writes from it, not from
        // the view.
        m_dokument = DokumentHesla(heslo);
        PrevedDokument(m_dokument, *m_richSnar->document());
        m_ulozenyNazev = heslo.Nazev;
    }
    QTextCursor kurzor = m_richSnar->textCursor();
    kurzor.movePosition(QTextCursor::Start);
    m_richSnar->setTextCursor(kurzor);
    m_richSnar->ensureCursorVisible();
    m_richSnar->setUpdatesEnabled(true);
    m_richSnar->setFocus();
    // The focus ends in the name list, so the arrow keys go on moving between entries.
    m_nazvy->setFocus();
}

// The messages come first and the list after them. When the search did not run, the displayed list
// stays as it was.
void TZalozkaSnar::HledejText(TZadaniHledaniSnare& zadani)
{
    const TVysledekSnare vysledek = ::HledejText(m_sezeni.Relace().slozkaProgramu, zadani, m_seznam);
    UkazZpravy(vysledek);
    if (vysledek.hledano)
        ZobrazSeznam();
}

void TZalozkaSnar::HledejZNabidky(const QString& vzor, bool pridat)
{
    const TVysledekSnare vysledek =
        ::HledejZNabidky(m_sezeni.Relace().slozkaProgramu, vzor, pridat, m_seznam);
    // The limit is told while collecting, "nothing found" once the list is shown.
    TVysledekSnare behem = vysledek;
    // The result is split by label: messages with one are shown before ZobrazSeznam, which
    // overwrites the label with the count, and the rest after it. Two copies are used because
    // erase_if changes the list it works on.
    std::erase_if(behem.zpravy, [](const TZpravaSnare& z) { return z.popisek.isEmpty(); });
    UkazZpravy(behem);
    ZobrazSeznam();
    // New finds bring the tab forward and end here, so messages without a label are not shown in
    // that case.
    if (vysledek.nalezenoNove) {
        m_navigace.UkazZalozku(TZalozka::Snar);
        m_nazvy->setFocus();
        return;
    }
    TVysledekSnare potom = vysledek;
    std::erase_if(potom.zpravy, [](const TZpravaSnare& z) { return !z.popisek.isEmpty(); });
    UkazZpravy(potom);
}

void TZalozkaSnar::BtnSnarVylozitClick()
{
    if (m_dny->currentIndex() < 0)
        return;
    const TVysledekSnare vysledek = VylozDen(m_sezeni.Relace(), m_dny->currentText(), m_seznam);
    UkazZpravy(vysledek);
    ZobrazSeznam();
}

void TZalozkaSnar::BtnSnarUlozitClick()
{
    // The document is empty until an entry has been rendered, so there is nothing to save before
    // that.
    if (m_dokument.JePrazdny())
        return;
    TSouborovyDialog dialog;
    dialog.titulek = QStringLiteral("Uložit jako");
    // This field carries the folder and the proposed file name in one path. An empty name leaves
    // just the documents folder.
    dialog.slozka = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                        .filePath(NazevSouboru(m_ulozenyNazev));
    dialog.filtr = QStringLiteral("*.rtf (*.rtf)");
    dialog.pripona = QStringLiteral("rtf");
    const QString cesta = TDialogy::Aktualni().UlozSoubor(this, dialog);
    if (cesta.isEmpty())
        return;
    ZapisSouboru(cesta, DoRtf(m_dokument));
}

void TZalozkaSnar::BtnSnarTiskClick()
{
    // The kept document only decides whether there is something to print; the view's own copy,
    // filled from it by ZobrazHeslo, is what goes to the printer.
    if (m_dokument.JePrazdny())
        return;
    QPrinter tiskarna;
    tiskarna.setDocName(kTitulekTisku);
    if (TDialogy::Aktualni().VyberTiskarnu(this, tiskarna))
        m_richSnar->document()->print(&tiskarna);
}

void TZalozkaSnar::BtnSnarHledejClick()
{
    TFrmVyhledavaniSny okno([this](TZadaniHledaniSnare& zadani) { HledejText(zadani); }, this);
    TDialogy::Aktualni().SpustDialog(okno);
}
