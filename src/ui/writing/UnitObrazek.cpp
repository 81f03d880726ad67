#include "ui/writing/UnitObrazek.h"

#include "storage/ObrazekSoubor.h"
#include "storage/VesnorChyba.h"
#include "ui/common/Dialogy.h"
#include "ui/common/ZpravaHlaseni.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr QSize kVelikostPrazdneho(278, 199);
constexpr QSize kVelikostOkna(550, 430);
// Steps back: at most 50, and at most 64 MiB of pictures (a big picture keeps fewer steps; the
// last one always stays).
constexpr std::size_t kKrokuZpet = 50;
constexpr qsizetype kBajtuZpet = qsizetype(64) * 1024 * 1024;

struct TBarva
{
    const char16_t* nazev;
    // Written without an alpha byte; it is read through QColor::fromRgb, which ignores alpha and
    // gives an opaque colour.
    QRgb rgb;
};

// The position in this table is the id of the colour button. Entry 0 is the one checked at the
// start, so it has to match the initial pen colour of TPlatno.
constexpr TBarva kBarvy[] = {
    {u"Černá", 0x000000},    {u"Šedá", 0x808080},    {u"Červená", 0xD01010},
    {u"Oranžová", 0xF08000}, {u"Žlutá", 0xF0E000},   {u"Zelená", 0x10A010},
    {u"Modrá", 0x1040D0},    {u"Fialová", 0x8020A0}, {u"Hnědá", 0x804010},
};

constexpr int kTloustky[] = {1, 3, 6, 12};
// Gives 3, the same as the initial thickness in TPlatno.
constexpr int kVychoziTloustka = 1; // index into kTloustky

// Pictures are opaque: transparent parts of an imported image lie on white paper.
QImage NaBilemPapire(const QImage& obrazek)
{
    // RGB32 carries no alpha, so whatever is painted later stays opaque. The white fill has to
    // come before drawImage, which blends the transparent parts with what lies below.
    QImage vysledek(obrazek.size(), QImage::Format_RGB32);
    vysledek.fill(Qt::white);
    QPainter malir(&vysledek);
    malir.drawImage(0, 0, obrazek);
    return vysledek;
}

// Reads the size from the header first and decodes only a picture of sensible size.
QImage Dekoduj(QImageReader& ctecka)
{
    const QSize velikost = ctecka.size();
    // A header that cannot be read, or a format that does not report its size in advance, ends
    // here as damaged, because the limit below could not be checked.
    if (!velikost.isValid() || velikost.isEmpty())
        throw VesnorChyba(QStringLiteral("Obrázek je poškozený: %1").arg(ctecka.errorString()),
                          TDruhChyby::Data);
    // Each side is checked on its own and the limit itself is allowed: 4096 × 4096 passes, 4097 ×
    // 1 is refused.
    if (velikost.width() > kNejvetsiStranaObrazku || velikost.height() > kNejvetsiStranaObrazku)
        throw VesnorChyba(
            QStringLiteral("Obrázek má rozměr %1 × %2 bodů, otevřít lze obrázky nejvýše %3 × %3 "
                           "bodů.")
                .arg(velikost.width())
                .arg(velikost.height())
                .arg(kNejvetsiStranaObrazku),
            TDruhChyby::Odmitnuto);
    // A good header does not promise good pixels: a file cut short passes the size check and fails
    // only here.
    const QImage obrazek = ctecka.read();
    if (obrazek.isNull())
        throw VesnorChyba(QStringLiteral("Obrázek je poškozený: %1").arg(ctecka.errorString()),
                          TDruhChyby::Data);
    return NaBilemPapire(obrazek);
}

// The parent owns the button; the caller still has to place it in a layout. The object name
// matters, since the colour handler looks the pen button up by it.
QToolButton* Tlacitko(QWidget* rodic, const QString& nazev, const QString& text, const QString& napoveda)
{
    auto* tlacitko = new QToolButton(rodic);
    tlacitko->setObjectName(nazev);
    tlacitko->setText(text);
    tlacitko->setToolTip(napoveda);
    tlacitko->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return tlacitko;
}

} // namespace

QImage PrazdnyObrazek()
{
    QImage obrazek(kVelikostPrazdneho, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the fill is what makes it blank.
    obrazek.fill(Qt::white);
    return obrazek;
}

QImage DekodujPng(const QByteArray& png)
{
    QBuffer buffer;
    // QBuffer does not accept new data while it is open, so they are set before open().
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader ctecka(&buffer, "png");
    // Keeps the given PNG format in force; with true the reader would ignore it and choose a
    // decoder from the bytes alone.
    ctecka.setDecideFormatFromContent(false);
    return Dekoduj(ctecka);
}

QByteArray KodujPng(const QImage& obrazek)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter zapisovac(&buffer, "png");
    // The picture is encoded in memory, so a failure throws before any bytes are handed to the
    // caller.
    if (!zapisovac.write(obrazek))
        throw VesnorChyba(QStringLiteral("Obrázek nelze uložit: %1").arg(zapisovac.errorString()));
    return png;
}

QImage NactiObrazekZeSouboru(const QString& cesta)
{
    QFile soubor(cesta);
    if (!soubor.open(QIODevice::ReadOnly))
        throw VesnorChyba(QStringLiteral("Soubor „%1“ nelze přečíst: %2")
                              .arg(QDir::toNativeSeparators(cesta), soubor.errorString()),
                          TDruhChyby::Cteni);
    // The first four bytes decide, not the file extension. peek() does not move the position, so
    // the reader below still starts at byte 0. A file shorter than four bytes does not match and
    // is left to Qt.
    if (soubor.peek(4) == "BDOC")
        return DekodujPng(CtiSouborObrazku(cesta));
    // No format is given, so Qt finds the decoder. The reader works on the open file, which has to
    // outlive it.
    QImageReader ctecka(&soubor);
    return Dekoduj(ctecka);
}

QImage NactiObrazekNeboPrazdny(QWidget* rodic, const QString& cesta)
{
    try {
        return DekodujPng(CtiSouborObrazku(cesta));
    } catch (const VesnorChyba& chyba) {
        TDialogy::Aktualni().Zobraz(
            rodic,
            {TitulekHlaseni(DruhHlaseni(chyba.druh()), TTitulekHlaseni::Obrazek),
             chyba.text() + QStringLiteral("\nOtevře se prázdný obrázek; jeho uložením se soubor přepíše."),
             TIkona::Varovani, TTlacitka::Ok, QDir::toNativeSeparators(cesta)});
    }
    return PrazdnyObrazek();
}

// ---- the drawing area ------------------------------------------------------------------------

TPlatno::TPlatno(const QImage& obrazek, QWidget* rodic) : QWidget(rodic)
{
    setObjectName(QStringLiteral("OLE"));
    setAccessibleName(QStringLiteral("Obrázek"));
    setCursor(Qt::CrossCursor);
    // Qt then leaves out clearing the background before painting. This holds because the widget is
    // exactly as big as the picture and paintEvent covers all of it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    NastavObrazek(obrazek.isNull() ? PrazdnyObrazek() : NaBilemPapire(obrazek));
}

void TPlatno::NastavObrazek(QImage obrazek)
{
    m_obrazek = std::move(obrazek);
    // The widget keeps the size of the picture, so mouse positions are picture pixels without
    // conversion and the scroll area knows when to show its bars. The history is not touched here;
    // callers that want an undo step store it first.
    setFixedSize(m_obrazek.size());
    update();
}

void TPlatno::ZapamatujProZpet()
{
    // Has to run before the picture changes. The copy shares its pixels with m_obrazek until the
    // next write to it, yet it is counted in full.
    m_historie.push_back(m_obrazek);
    m_bajtuHistorie += m_obrazek.sizeInBytes();
    // The oldest steps go first. After the 51st step the first one is dropped; the size test stops
    // at one entry, so even the biggest picture can be taken back once. m_bajtuHistorie has to
    // stay the sum of the stored sizes.
    while (m_historie.size() > kKrokuZpet || (m_bajtuHistorie > kBajtuZpet && m_historie.size() > 1)) {
        m_bajtuHistorie -= m_historie.front().sizeInBytes();
        m_historie.erase(m_historie.begin());
    }
    Q_EMIT ZmenilaSeHistorie(true);
}

void TPlatno::Vymaz()
{
    ZapamatujProZpet();
    m_obrazek.fill(Qt::white);
    update();
}

void TPlatno::VlozObrazek(const QImage& obrazek)
{
    // History entries are whole pictures, so undoing an import brings back the former size as well
    // as the content.
    ZapamatujProZpet();
    NastavObrazek(NaBilemPapire(obrazek));
}

void TPlatno::Zpet()
{
    if (m_historie.empty())
        return;
    // Undo can come from the keyboard while the left button is still held. Without ending the
    // stroke, the next mouse move would draw into the restored picture with no step stored for it.
    m_kresli = false;
    // The size is subtracted before the move, because a moved-from image no longer reports it.
    m_bajtuHistorie -= m_historie.back().sizeInBytes();
    NastavObrazek(std::move(m_historie.back()));
    m_historie.pop_back();
    Q_EMIT ZmenilaSeHistorie(!m_historie.empty());
}

void TPlatno::Kresli(const QPoint& od, const QPoint& kam)
{
    QPainter malir(&m_obrazek);
    // Hard edges keep each pixel in the pure pen colour, so the eraser leaves pure white without a
    // grey fringe.
    malir.setRenderHint(QPainter::Antialiasing, false);
    // The eraser is a broader white pen, so it covers what the same size of pen drew.
    const int tloustka = m_guma ? m_tloustka * 2 + 2 : m_tloustka;
    // At thickness 3 the pen is 3 wide and the eraser 3 * 2 + 2 = 8; at 12 the eraser is 26.
    malir.setPen(
        QPen(m_guma ? QColor(Qt::white) : m_barva, tloustka, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // A press without movement gives equal points; drawPoint then leaves a round dot of the pen's
    // width.
    if (od == kam)
        malir.drawPoint(kam);
    else
        malir.drawLine(od, kam);
    update();
}

void TPlatno::paintEvent(QPaintEvent*)
{
    QPainter malir(this);
    malir.drawImage(0, 0, m_obrazek);
}

void TPlatno::mousePressEvent(QMouseEvent* udalost)
{
    if (udalost->button() != Qt::LeftButton)
        return;
    // Stored once per press and not per move, so one undo takes back the whole stroke.
    ZapamatujProZpet();
    m_kresli = true;
    m_posledni = udalost->position().toPoint();
    Kresli(m_posledni, m_posledni);
}

void TPlatno::mouseMoveEvent(QMouseEvent* udalost)
{
    // m_kresli is false after an undo in the middle of a stroke, so the held button alone is not
    // enough to go on drawing.
    if (!m_kresli || !(udalost->buttons() & Qt::LeftButton))
        return;
    const QPoint bod = udalost->position().toPoint();
    Kresli(m_posledni, bod);
    // The next segment starts where this one ended, so a fast stroke has no gaps.
    m_posledni = bod;
}

void TPlatno::mouseReleaseEvent(QMouseEvent* udalost)
{
    if (udalost->button() == Qt::LeftButton)
        m_kresli = false;
}

// ---- the window ------------------------------------------------------------------------------

TFrmObrazek::TFrmObrazek(const QString& nazev, const QImage& obrazek, QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("FrmObrazek"));
    setWindowTitle(QStringLiteral("Obrázek: ") + nazev);
    setFixedSize(kVelikostOkna);

    // Created first, because the controls below connect to it.
    m_platno = new TPlatno(obrazek, this);

    auto* pero =
        Tlacitko(this, QStringLiteral("BtnPero"), QStringLiteral("Pero"), QStringLiteral("Kreslit perem"));
    auto* guma = Tlacitko(this, QStringLiteral("BtnGuma"), QStringLiteral("Guma"),
                          QStringLiteral("Gumovat (kreslit bílou)"));
    pero->setCheckable(true);
    guma->setCheckable(true);
    pero->setChecked(true);
    // A button group is exclusive by default: checking the pen unchecks the eraser. The eraser's
    // toggled signal alone therefore tells the canvas about both directions.
    auto* nastroje = new QButtonGroup(this);
    nastroje->addButton(pero);
    nastroje->addButton(guma);
    connect(guma, &QToolButton::toggled, m_platno, &TPlatno::NastavGumu);

    m_tloustka = new QComboBox(this);
    m_tloustka->setObjectName(QStringLiteral("CmBoxTloustka"));
    m_tloustka->setToolTip(QStringLiteral("Tloušťka pera a gumy"));
    for (const int tloustka : kTloustky)
        m_tloustka->addItem(QStringLiteral("%1 b.").arg(tloustka), tloustka);
    auto* lblTloustka = new QLabel(QStringLiteral("&Tloušťka:"), this);
    lblTloustka->setBuddy(m_tloustka);
    connect(m_tloustka, &QComboBox::currentIndexChanged, this,
            [this] { m_platno->NastavTloustku(m_tloustka->currentData().toInt()); });
    m_tloustka->setCurrentIndex(kVychoziTloustka);
    // Set directly as well, since setCurrentIndex emits nothing when the index does not change, as
    // it would be with a starting index of 0.
    m_platno->NastavTloustku(m_tloustka->currentData().toInt());

    m_btnZpet = new QPushButton(QStringLiteral("&Zpět"), this);
    m_btnZpet->setObjectName(QStringLiteral("BtnZpet"));
    m_btnZpet->setToolTip(QStringLiteral("Vrátit poslední změnu (Ctrl+Z)"));
    m_btnZpet->setShortcut(QKeySequence::Undo);
    // The history starts empty; from here on ZmenilaSeHistorie switches the button.
    m_btnZpet->setEnabled(false);
    // Buttons in a QDialog are autoDefault, so Enter could otherwise trigger one of them. The
    // other push buttons here turn it off too.
    m_btnZpet->setAutoDefault(false);
    connect(m_btnZpet, &QPushButton::clicked, m_platno, &TPlatno::Zpet);
    connect(m_platno, &TPlatno::ZmenilaSeHistorie, m_btnZpet, &QPushButton::setEnabled);

    auto* btnVymazat = new QPushButton(QStringLiteral("&Vymazat"), this);
    btnVymazat->setObjectName(QStringLiteral("BtnVymazat"));
    btnVymazat->setToolTip(QStringLiteral("Vymazat celý obrázek do bílé"));
    btnVymazat->setAutoDefault(false);
    connect(btnVymazat, &QPushButton::clicked, m_platno, &TPlatno::Vymaz);

    auto* btnNacist = new QPushButton(QStringLiteral("&Načíst…"), this);
    btnNacist->setObjectName(QStringLiteral("BtnNacist"));
    btnNacist->setToolTip(QStringLiteral("Načíst obrázek ze souboru"));
    btnNacist->setAutoDefault(false);
    connect(btnNacist, &QPushButton::clicked, this, &TFrmObrazek::NactiZeSouboru);

    auto* radekNastroju = new QHBoxLayout;
    radekNastroju->addWidget(pero);
    radekNastroju->addWidget(guma);
    radekNastroju->addSpacing(8);
    radekNastroju->addWidget(lblTloustka);
    radekNastroju->addWidget(m_tloustka);
    radekNastroju->addStretch();
    radekNastroju->addWidget(m_btnZpet);
    radekNastroju->addWidget(btnVymazat);
    radekNastroju->addWidget(btnNacist);

    m_barvy = new QButtonGroup(this);
    auto* radekBarev = new QHBoxLayout;
    radekBarev->addWidget(new QLabel(QStringLiteral("Barva:"), this));
    int cislo = 0;
    for (const TBarva& barva : kBarvy) {
        auto* tlacitko = new QToolButton(this);
        const QString nazevBarvy = QString::fromUtf16(barva.nazev);
        tlacitko->setObjectName(QStringLiteral("BtnBarva%1").arg(cislo));
        tlacitko->setToolTip(nazevBarvy);
        tlacitko->setAccessibleName(nazevBarvy);
        tlacitko->setCheckable(true);
        tlacitko->setFixedSize(24, 24);
        QPixmap vzorek(14, 14);
        vzorek.fill(QColor::fromRgb(barva.rgb));
        tlacitko->setIcon(QIcon(vzorek));
        m_barvy->addButton(tlacitko, cislo++);
        radekBarev->addWidget(tlacitko);
    }
    radekBarev->addStretch();
    // setChecked does not emit idClicked, so the canvas is not told; its own initial black already
    // fits button 0.
    m_barvy->button(0)->setChecked(true);
    connect(m_barvy, &QButtonGroup::idClicked, this, [this](int id) {
        m_platno->NastavBarvu(QColor::fromRgb(kBarvy[id].rgb));
        // Choosing a colour means drawing with it.
        if (auto* pero = findChild<QToolButton*>(QStringLiteral("BtnPero")))
            pero->setChecked(true);
    });

    auto* posuvnik = new QScrollArea(this);
    posuvnik->setObjectName(QStringLiteral("ScrollObrazek"));
    // The scroll area takes over ownership of the canvas and becomes its new ancestor.
    posuvnik->setWidget(m_platno);
    posuvnik->setAlignment(Qt::AlignCenter);
    posuvnik->setBackgroundRole(QPalette::Dark);

    auto* btnZavrit = new QPushButton(QStringLiteral("Za&vřít"), this);
    btnZavrit->setObjectName(QStringLiteral("BtnZavrit"));
    btnZavrit->setToolTip(QStringLiteral("Zavřít okno; zeptá se, zda obrázek uložit"));
    btnZavrit->setAutoDefault(false);
    connect(btnZavrit, &QPushButton::clicked, this, &QWidget::close);
    auto* radekTlacitek = new QHBoxLayout;
    radekTlacitek->addStretch();
    radekTlacitek->addWidget(btnZavrit);

    auto* rozvrzeni = new QVBoxLayout(this);
    rozvrzeni->addLayout(radekNastroju);
    rozvrzeni->addLayout(radekBarev);
    rozvrzeni->addWidget(posuvnik, 1);
    rozvrzeni->addLayout(radekTlacitek);

    m_platno->setFocus();
}

QImage TFrmObrazek::Obrazek() const
{
    return m_platno->Obrazek();
}

void TFrmObrazek::NactiZeSouboru()
{
    const QString cesta = TDialogy::Aktualni().OtevriSoubor(
        this,
        {QStringLiteral("Načíst obrázek"), QString(),
         QStringLiteral("Obrázky (*.png *.jpg *.jpeg *.bmp *.gif *.obr);;Všechny soubory (*)"), QString()});
    if (cesta.isEmpty())
        return;
    try {
        m_platno->VlozObrazek(NactiObrazekZeSouboru(cesta));
    } catch (const VesnorChyba& chyba) {
        TDialogy::Aktualni().Zobraz(
            this, ZpravaHlaseni({DruhHlaseni(chyba.druh()), chyba.text(), {}}, TTitulekHlaseni::Obrazek));
    }
}

void TFrmObrazek::reject()
{
    // QDialog::reject would end the dialog without the question; close() leads to closeEvent.
    close();
}

void TFrmObrazek::closeEvent(QCloseEvent* udalost)
{
    const TOdpoved odpoved = TDialogy::Aktualni().Zobraz(this, {QStringLiteral("Uložit obrázek?"),
                                                                QStringLiteral("Přejete si obrázek uložit?"),
                                                                TIkona::Otazka,
                                                                TTlacitka::AnoNeZrusit,
                                                                {}});
    // Any answer other than Yes or No counts as Cancel, and m_vysledek stays as it was.
    if (odpoved != TOdpoved::Ano && odpoved != TOdpoved::Ne) {
        udalost->ignore();
        return;
    }
    // Stored before done() ends the modal run, so the caller can read it as soon as the run
    // returns.
    m_vysledek = odpoved;
    udalost->accept();
    done(odpoved == TOdpoved::Ano ? QDialog::Accepted : QDialog::Rejected);
}

std::optional<QImage> SpustOknoObrazku(QWidget* rodic, const QString& nazev, const QImage& obrazek)
{
    TFrmObrazek okno(nazev, obrazek, rodic);
    TDialogy::Aktualni().SpustDialog(okno);
    // A window that ended without an answer still holds Zrusit and gives nothing, the same as No.
    // The picture is taken while the window still exists.
    if (okno.Vysledek() == TOdpoved::Ano)
        return okno.Obrazek();
    return std::nullopt;
}
