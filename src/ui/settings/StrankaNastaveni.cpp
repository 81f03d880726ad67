#include "ui/settings/StrankaNastaveni.h"

#include "storage/Relace.h"
#include "ui/common/OtevreniAdresy.h"
#include "ui/common/PanelSkupiny.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QValidator>
#include <QVBoxLayout>

namespace {

constexpr int kMaxDelkaUctu = 20;

// Drops what the account fields do not accept, typed or pasted; the rest stays where it was.
class TFiltrUctu : public QValidator
{
public:
    using QValidator::QValidator;

    // Returns Acceptable for any input, since it corrects the text instead of refusing the edit;
    // an empty field passes too. Refusing would throw away a whole paste because of one character.
    State validate(QString& text, int& pozice) const override
    {
        const QString cisty = OdfiltrujZnakyUctu(text);
        if (cisty.size() != text.size()) {
            // The cursor is placed by filtering just the part to its left, and this must happen
            // before text is overwritten. If the third of four characters is dropped with the
            // cursor at the end, the four to its left shrink to three and the cursor moves from 4
            // to 3.
            pozice = int(OdfiltrujZnakyUctu(text.left(pozice)).size());
            text = cisty;
        }
        return Acceptable;
    }
};

QGroupBox* Skupina(QWidget* rodic, const char* nazev, const QString& titulek)
{
    auto* skupina = new QGroupBox(titulek, rodic);
    skupina->setObjectName(QLatin1String(nazev));
    return skupina;
}

QLineEdit* PoleUctu(QWidget* rodic, const char* nazev, QValidator* filtr)
{
    auto* pole = new QLineEdit(rodic);
    pole->setObjectName(QLatin1String(nazev));
    pole->setMaxLength(kMaxDelkaUctu);
    pole->setValidator(filtr);
    return pole;
}

void NastavText(QLineEdit* pole, const QString& text)
{
    // A stored value is shown as it is; only what the user enters is filtered.
    const QValidator* filtr = pole->validator();
    // The validator is taken off for the assignment and put back afterwards, so later typing is
    // filtered again. The length limit is not lifted: a stored value longer than kMaxDelkaUctu is
    // still cut.
    pole->setValidator(nullptr);
    pole->setText(text);
    pole->setValidator(filtr);
}

} // namespace

TStrankaNastaveni::TStrankaNastaveni(TProstrediZalozky& prostredi, QWidget* rodic)
    : TZalozkaOkna(rodic), m_prostredi(prostredi)
{
    setObjectName(QStringLiteral("StrankaNastaveni"));
    // The page scrolls rather than widen the main window where fonts are large.
    auto* posuv = new QScrollArea(this);
    posuv->setObjectName(QStringLiteral("PosuvNastaveni"));
    posuv->setFrameShape(QFrame::NoFrame);
    posuv->setWidgetResizable(true);
    auto* obsah = new QWidget(posuv);
    obsah->setObjectName(QStringLiteral("ObsahNastaveni"));

    auto* hlavni = Skupina(obsah, "GrpHlavni", QStringLiteral(" Hlavní nastavení "));
    auto* hlavniRozlozeni = new QVBoxLayout(hlavni);
    m_chkNovaVerze =
        PridejVolbu(hlavni, "ChkNovaVerze", QStringLiteral("Kontrolovat po spuštění novou verzi"));
    m_chkObnovStavRad =
        PridejVolbu(hlavni, "ChkObnovStavRad", QStringLiteral("Aktualizovat stavový řádek při ukládání"));
    m_chkZalohovat =
        PridejVolbu(hlavni, "ChkZalohovat", QStringLiteral("Zálohovat deník automaticky při vypnutí"));
    m_chksplash = PridejVolbu(hlavni, "chksplash", QStringLiteral("Zobrazovat uvítací logo při spouštění"));
    m_chkpozice = PridejVolbu(hlavni, "chkpozice", QStringLiteral("Pamatovat si pozici a velikost okna"));
    m_chkvzdynavrchu = PridejVolbu(hlavni, "chkvzdynavrchu", QStringLiteral("Okno programu vždy navrchu"));
    m_chkposlednizarun =
        PridejVolbu(hlavni, "chkposlednizarun", QStringLiteral("Pamatovat si poslední aktivní deník"));
    for (QCheckBox* volba : hlavni->findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly))
        hlavniRozlozeni->addWidget(volba);

    auto* systray = Skupina(obsah, "GrpSystray", QStringLiteral(" Ikona v systémové liště (systray) "));
    auto* systrayRozlozeni = new QVBoxLayout(systray);
    m_chkSystrayVzdy =
        PridejVolbu(systray, "ChkSystrayVzdy", QStringLiteral("Vždy zobrazit ikonu v systray"));
    m_chkSystrayMinimalizovat =
        PridejVolbu(systray, "ChkSystrayMinimalizovat", QStringLiteral("Minimalizovat program do systray"));
    m_chkSystrayHeslo =
        PridejVolbu(systray, "ChkSystrayHeslo", QStringLiteral("Vyžadovat heslo při obnovení ze systray"));
    for (QCheckBox* volba : {m_chkSystrayVzdy, m_chkSystrayMinimalizovat, m_chkSystrayHeslo}) {
        systrayRozlozeni->addWidget(volba);
        connect(volba, &QCheckBox::clicked, this, &TStrankaNastaveni::SystrayZmeneno);
    }
    connect(m_chkvzdynavrchu, &QCheckBox::clicked, this, &TStrankaNastaveni::VzdyNavrchuZmeneno);

    auto* pruhlednost = Skupina(obsah, "GrpPruhlednost", QStringLiteral(" Průhlednost programu "));
    m_tbPruhlednost = new QSlider(Qt::Horizontal, pruhlednost);
    m_tbPruhlednost->setObjectName(QStringLiteral("TBPruhlednost"));
    m_tbPruhlednost->setRange(0, kMaxPozicePruhlednosti);
    m_tbPruhlednost->setTickInterval(kKrokPruhlednosti);
    m_tbPruhlednost->setTickPosition(QSlider::TicksBelow);
    m_tbPruhlednost->setPageStep(kKrokPruhlednosti);
    auto* zadna = new QLabel(QStringLiteral("Žádná"), pruhlednost);
    zadna->setObjectName(QStringLiteral("LblZadna"));
    auto* uplna = new QLabel(QStringLiteral("Úplná"), pruhlednost);
    uplna->setObjectName(QStringLiteral("LblUplna"));
    m_lbPruhlednost = new QLabel(pruhlednost);
    m_lbPruhlednost->setObjectName(QStringLiteral("lbPruhlednost"));
    m_lbPruhlednost->setAlignment(Qt::AlignCenter);
    auto* pruhlednostRozlozeni = new QGridLayout(pruhlednost);
    pruhlednostRozlozeni->addWidget(m_tbPruhlednost, 0, 0, 1, 3);
    pruhlednostRozlozeni->addWidget(zadna, 1, 0, Qt::AlignLeft);
    pruhlednostRozlozeni->addWidget(m_lbPruhlednost, 1, 1, Qt::AlignCenter);
    pruhlednostRozlozeni->addWidget(uplna, 1, 2, Qt::AlignRight);
    connect(m_tbPruhlednost, &QSlider::valueChanged, this, &TStrankaNastaveni::TBPruhlednostChange);

    auto* server = Skupina(obsah, "GrpServer", QStringLiteral(" Údaje pro ukládání na server "));
    auto* filtr = new TFiltrUctu(this);
    m_srvUzivatel = PoleUctu(server, "srvUzivatel", filtr);
    m_srvHeslo = PoleUctu(server, "srvHeslo", filtr);
    m_srvHeslo->setEchoMode(QLineEdit::Password);
    m_srvHeslo->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    auto* registrovat = new QPushButton(QStringLiteral("Registruj"), server);
    registrovat->setObjectName(QStringLiteral("btnregistrovat"));
    connect(registrovat, &QPushButton::clicked, this, &TStrankaNastaveni::btnregistrovatClick);
    auto* odkaz = new QLabel(server);
    odkaz->setObjectName(QStringLiteral("Label5"));
    odkaz->setTextFormat(Qt::RichText);
    odkaz->setText(
        QStringLiteral("<a href=\"%1\">%1</a>").arg(m_prostredi.instalace.webovaSluzba.toHtmlEscaped()));
    odkaz->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(odkaz, &QLabel::linkActivated, this, &TStrankaNastaveni::Label5Click);
    auto* serverRozlozeni = new QFormLayout(PanelSkupiny(server));
    serverRozlozeni->addRow(QStringLiteral("Uživatel:"), m_srvUzivatel);
    serverRozlozeni->addRow(QStringLiteral("Heslo:"), m_srvHeslo);
    serverRozlozeni->addRow(registrovat);
    serverRozlozeni->addRow(odkaz);
    serverRozlozeni->labelForField(m_srvUzivatel)->setObjectName(QStringLiteral("LblSrvUzivatel"));
    serverRozlozeni->labelForField(m_srvHeslo)->setObjectName(QStringLiteral("LblSrvHeslo"));

    auto* oblibene = Skupina(obsah, "GrpOblibene", QStringLiteral(" Oblíbené položky "));
    m_spinpamatovat = new QSpinBox(oblibene);
    m_spinpamatovat->setObjectName(QStringLiteral("spinpamatovat"));
    m_spinpamatovat->setRange(0, 100);
    m_spinpamatovat->setValue(TNastaveni{}.oblibenychPolozek);
    auto* oblibeneRozlozeni = new QFormLayout(PanelSkupiny(oblibene));
    oblibeneRozlozeni->setRowWrapPolicy(QFormLayout::WrapAllRows);
    oblibeneRozlozeni->addRow(QStringLiteral("Pamatovat si posledních položek:"), m_spinpamatovat);
    oblibeneRozlozeni->labelForField(m_spinpamatovat)->setObjectName(QStringLiteral("LblPamatovat"));

    auto* pravopis = Skupina(obsah, "GrpPravopis", QStringLiteral(" Kontrola pravopisu "));
    m_chkPravopis =
        PridejVolbu(pravopis, "ChkPravopis", QStringLiteral("Podtrhávat neznámá slova při psaní"));
    m_lblPravopis = new QLabel(pravopis);
    m_lblPravopis->setObjectName(QStringLiteral("LblPravopis"));
    m_lblPravopis->setWordWrap(true);
    m_lblPravopis->setVisible(false);
    auto* pravopisRozlozeni = new QVBoxLayout(pravopis);
    pravopisRozlozeni->addWidget(m_chkPravopis);
    pravopisRozlozeni->addWidget(m_lblPravopis);
    connect(m_chkPravopis, &QCheckBox::clicked, this, &TStrankaNastaveni::PravopisZmenen);

    // The groups with long captions share one column, the narrow ones the other.
    auto* vlevo = new QVBoxLayout;
    vlevo->addWidget(hlavni);
    vlevo->addWidget(systray);
    vlevo->addWidget(pravopis);
    vlevo->addStretch();
    auto* vpravo = new QVBoxLayout;
    vpravo->addWidget(pruhlednost);
    vpravo->addWidget(server);
    vpravo->addWidget(oblibene);
    vpravo->addStretch();
    auto* sloupce = new QHBoxLayout(obsah);
    sloupce->setContentsMargins(4, 4, 4, 4);
    sloupce->addLayout(vlevo);
    sloupce->addLayout(vpravo);
    posuv->setWidget(obsah);
    auto* rozlozeni = new QVBoxLayout(this);
    rozlozeni->setContentsMargins(0, 0, 0, 0);
    rozlozeni->addWidget(posuv);

    Nacti(TNastaveni{}, false);
}

QCheckBox* TStrankaNastaveni::PridejVolbu(QWidget* skupina, const char* nazev, const QString& popisek)
{
    auto* volba = new QCheckBox(popisek, skupina);
    volba->setObjectName(QLatin1String(nazev));
    return volba;
}

// Shows the given settings without emitting the page's change signals; applying them to the window
// is left to the caller.
void TStrankaNastaveni::Nacti(const TNastaveni& nastaveni, bool profilMaHeslo)
{
    // Without a profile password the option cannot be clicked, yet its check mark is still set
    // below. The stored choice therefore comes back from Hodnoty unchanged.
    m_chkSystrayHeslo->setEnabled(profilMaHeslo);
    m_chkNovaVerze->setChecked(nastaveni.kontrolaVerze);
    m_chkObnovStavRad->setChecked(nastaveni.obnovStavRadek);
    m_chkZalohovat->setChecked(nastaveni.zalohovat);
    m_chksplash->setChecked(nastaveni.splashscreen);
    m_chkpozice->setChecked(nastaveni.pozice);
    m_chkvzdynavrchu->setChecked(nastaveni.vzdyNavrchu);
    m_chkSystrayHeslo->setChecked(nastaveni.systrayHeslo);
    m_chkSystrayMinimalizovat->setChecked(nastaveni.systrayMin);
    m_chkSystrayVzdy->setChecked(nastaveni.systrayVzdy);
    m_chkposlednizarun->setChecked(nastaveni.pamatovatDenik);

    NastavText(m_srvUzivatel, nastaveni.srvUzivatel);
    NastavText(m_srvHeslo, nastaveni.srvHeslo);

    {
        // A blocked slider does not call TBPruhlednostChange, so PruhlednostZmenena is not sent,
        // but the percentage label is not updated either and has to be set by hand afterwards. The
        // label reads the slider back, so it shows the position after clamping to the range.
        const QSignalBlocker ticho(m_tbPruhlednost);
        m_tbPruhlednost->setValue(PoziceZPruhlednosti(nastaveni.pruhlednost));
    }
    m_lbPruhlednost->setText(QStringLiteral("%1 %").arg(m_tbPruhlednost->value()));

    m_spinpamatovat->setValue(nastaveni.oblibenychPolozek);
    // The page has no control for the window position. It is kept here so that Hodnoty can return
    // it and saving the page does not lose it.
    m_poziceOkna = nastaveni.poziceOkna;
}

// Starts from default settings and overwrites them from the controls. A new setting has to be
// added both here and in Nacti, or it falls back to its default when the page is read.
TNastaveni TStrankaNastaveni::Hodnoty() const
{
    TNastaveni n;
    n.kontrolaVerze = m_chkNovaVerze->isChecked();
    n.obnovStavRadek = m_chkObnovStavRad->isChecked();
    n.zalohovat = m_chkZalohovat->isChecked();
    n.splashscreen = m_chksplash->isChecked();
    n.pozice = m_chkpozice->isChecked();
    n.vzdyNavrchu = m_chkvzdynavrchu->isChecked();
    n.systrayHeslo = m_chkSystrayHeslo->isChecked();
    n.systrayMin = m_chkSystrayMinimalizovat->isChecked();
    n.systrayVzdy = m_chkSystrayVzdy->isChecked();
    n.pamatovatDenik = m_chkposlednizarun->isChecked();
    n.srvUzivatel = m_srvUzivatel->text();
    n.srvHeslo = m_srvHeslo->text();
    // The opacity is computed from the slider position, so a stored value that falls between two
    // positions can come back slightly different.
    n.pruhlednost = PruhlednostZPozice(m_tbPruhlednost->value());
    n.oblibenychPolozek = m_spinpamatovat->value();
    n.poziceOkna = m_poziceOkna;
    return n;
}

// Gives the number as it stands in the box now, without building a whole TNastaveni.
int TStrankaNastaveni::VelikostOblibenych() const
{
    return m_spinpamatovat->value();
}

void TStrankaNastaveni::NactiPravopis(bool zapnuto, const QString& duvod)
{
    m_chkPravopis->setEnabled(duvod.isEmpty());
    m_chkPravopis->setChecked(zapnuto && duvod.isEmpty());
    m_lblPravopis->setText(duvod);
    m_lblPravopis->setVisible(!duvod.isEmpty());
}

bool TStrankaNastaveni::Pravopis() const
{
    return m_chkPravopis->isChecked();
}

void TStrankaNastaveni::TBPruhlednostChange(int pozice)
{
    // The label shows the slider position as a percentage, while the signal carries the converted
    // opacity that PouzijPruhlednost takes.
    m_lbPruhlednost->setText(QStringLiteral("%1 %").arg(pozice));
    Q_EMIT PruhlednostZmenena(PruhlednostZPozice(pozice));
}

void TStrankaNastaveni::btnregistrovatClick()
{
    OtevriAdresu(
        AdresaRegistrace(m_prostredi.instalace.webovaSluzba, m_srvUzivatel->text(), m_srvHeslo->text()));
}

void TStrankaNastaveni::Label5Click()
{
    OtevriAdresu(QUrl(m_prostredi.instalace.webovaSluzba));
}

void PouzijPruhlednost(QWidget* okno, int pruhlednost)
{
    // Below the opaque limit the value is scaled from 0 to 255 down to the 0.0 to 1.0 that Qt
    // expects: 51 gives 0.2. From the limit up the window is set to exactly 1.0. The divisor is a
    // floating-point number because an integer division would yield 0.
    okno->setWindowOpacity(pruhlednost >= TNastaveni::kNeprusvitna ? 1.0 : pruhlednost / 255.0);
}

void PouzijVzdyNavrchu(QWidget* okno, bool vzdy)
{
    // Nothing is touched when the flag already has the wanted value, which spares a shown window
    // from being hidden and shown again for no reason.
    if (okno->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == vzdy)
        return;
    // Changing a window flag hides a shown window; it comes back where it was.
    const bool zobrazene = okno->isVisible();
    // Visibility is read before this call, since afterwards the window reports itself hidden in
    // any case. A window that was hidden before, such as one kept in the system tray, is not
    // brought up.
    okno->setWindowFlag(Qt::WindowStaysOnTopHint, vzdy);
    if (zobrazene)
        okno->show();
}
