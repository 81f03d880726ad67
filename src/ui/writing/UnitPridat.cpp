/*
 * Asks for a name through one exchangeable object shared by the whole program. ZadejNazev puts the
 * favourites into the question, passes it to the installed object and remembers the confirmed
 * answer. The Qt variant builds a new dialog for each question, fills it with Priprav and runs it
 * modally. It is created on the first request if nothing else was installed.
 */
#include "ui/writing/UnitPridat.h"

#include "storage/Relace.h"
#include "ui/common/Dialogy.h"
#include "writing/Oblibene.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

#include <utility>

namespace {

// The static inside the function is created on first use, so it does not depend on the start-up
// order of other global objects. The reference lets callers replace the content.
std::unique_ptr<TZadavaniNazvu>& Instalovane()
{
    static std::unique_ptr<TZadavaniNazvu> zadavani;
    return zadavani;
}

// Picture names never hold "-" (it separates the parts of a picture file's name): a minus
// sign typed or pasted into a picture name becomes a space.
class TBezMinusu : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& vstup, int&) const override
    {
        // The text is changed in place and keeps its length, so the cursor position stays valid:
        // "a-b" becomes "a b". Nothing is ever rejected, not even empty text.
        vstup.replace(QLatin1Char('-'), QLatin1Char(' '));
        return Acceptable;
    }
};

} // namespace

TFrmPridat::TFrmPridat(QWidget* rodic) : QDialog(rodic)
{
    setObjectName(QStringLiteral("FrmPridat"));
    setWindowTitle(QStringLiteral("Přidat"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_lblPopis = new QLabel(QStringLiteral("Název:"), this);
    m_lblPopis->setObjectName(QStringLiteral("LblPopis"));
    m_cmbox = new QComboBox(this);
    m_cmbox->setObjectName(QStringLiteral("cmbox"));
    m_cmbox->setEditable(true);
    // Otherwise Enter would add the typed text to the list.
    m_cmbox->setInsertPolicy(QComboBox::NoInsert);
    m_cmbox->setMaxVisibleItems(10);
    m_cmbox->setMinimumContentsLength(28);
    m_lblPopis->setBuddy(m_cmbox);

    m_btnPridat = new QPushButton(QStringLiteral("Přidat"), this);
    m_btnPridat->setObjectName(QStringLiteral("BtnPridat"));
    m_btnPridat->setDefault(true);
    m_btnZrusit = new QPushButton(QStringLiteral("Zrušit"), this);
    m_btnZrusit->setObjectName(QStringLiteral("BtnZrusit"));
    connect(m_btnPridat, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnZrusit, &QPushButton::clicked, this, &QDialog::reject);

    auto* tlacitka = new QHBoxLayout;
    tlacitka->addStretch();
    tlacitka->addWidget(m_btnPridat);
    tlacitka->addWidget(m_btnZrusit);
    auto* rozvrzeni = new QVBoxLayout(this);
    rozvrzeni->addWidget(m_lblPopis);
    rozvrzeni->addWidget(m_cmbox);
    rozvrzeni->addLayout(tlacitka);
    // The dialog follows its contents, so it fits again after Priprav changes the texts.
    rozvrzeni->setSizeConstraint(QLayout::SetFixedSize);
}

void TFrmPridat::Priprav(const TDotazNaNazev& dotaz)
{
    setWindowTitle(dotaz.titulek);
    m_lblPopis->setText(dotaz.popisek + QLatin1Char(':'));
    m_btnPridat->setText(dotaz.tlacitko);

    m_cmbox->clear();
    m_cmbox->addItems(dotaz.nabidka);
    // Filling an empty box selects its first item; the selection is removed before the proposed
    // name is put in.
    m_cmbox->setCurrentIndex(-1);
    m_cmbox->setEditText(dotaz.navrh);
    // The null pointer removes a validator left by an earlier picture question.
    m_cmbox->setValidator(dotaz.obrazek ? new TBezMinusu(m_cmbox) : nullptr);
    m_cmbox->lineEdit()->selectAll();
    m_cmbox->setFocus();
}

QString TFrmPridat::Nazev() const
{
    return m_cmbox->currentText();
}

std::unique_ptr<TZadavaniNazvu> TZadavaniNazvu::Nastav(std::unique_ptr<TZadavaniNazvu> zadavani)
{
    // The slot takes ownership of the new object and the caller gets the old one. Installing null
    // empties the slot, so the next Aktualni creates the Qt dialog again.
    return std::exchange(Instalovane(), std::move(zadavani));
}

TZadavaniNazvu& TZadavaniNazvu::Aktualni()
{
    if (!Instalovane())
        Instalovane() = std::make_unique<TZadavaniNazvuQt>();
    return *Instalovane();
}

std::optional<QString> TZadavaniNazvuQt::Zadej(QWidget* rodic, const TDotazNaNazev& dotaz)
{
    TFrmPridat dialog(rodic);
    dialog.Priprav(dotaz);
    if (TDialogy::Aktualni().SpustDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.Nazev();
}

std::optional<QString> ZadejNazev(QWidget* rodic, const TRelace& relace, const TZarunTyp& typ,
                                  TDotazNaNazev dotaz, const QString& seznam, int velikost)
{
    TOblibene oblibene(CestaNastaveni(relace.slozkaProfilu), typ, seznam, velikost);
    // Replaces whatever offer the caller put into the question.
    dotaz.nabidka = oblibene.Nabidka();
    const std::optional<QString> nazev = TZadavaniNazvu::Aktualni().Zadej(rodic, dotaz);
    // Cancelling leaves the favourites alone. The name is remembered before the caller checks it,
    // so one refused later has already been passed on.
    if (nazev)
        oblibene.Zapamatuj(*nazev);
    return nazev;
}
