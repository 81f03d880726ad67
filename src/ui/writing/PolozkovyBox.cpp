#include "ui/writing/PolozkovyBox.h"

#include "storage/Relace.h"
#include "ui/common/Dialogy.h"
#include "ui/common/ZpravaHlaseni.h"
#include "ui/writing/ObsluhaObrazku.h"
#include "ui/writing/UnitPridat.h"
#include "writing/Editor.h"
#include "writing/Oblibene.h"
#include "writing/ZarunTyp.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Souhrn starts with this text and UkazujeSouhrn recognises the summary by it, so both must go on
// sharing it.
const QString kZacatekSouhrnu = QStringLiteral(" > Počet položek:");

} // namespace

QToolButton* TlacitkoSNapovedou(QWidget* rodic, const QString& nazev, const QString& text,
                                const QString& napoveda)
{
    auto* tlacitko = new QToolButton(rodic);
    tlacitko->setObjectName(nazev);
    tlacitko->setText(text);
    tlacitko->setAccessibleName(napoveda);
    tlacitko->setToolTip(napoveda);
    tlacitko->setFixedSize(22, 22); // the fields get the width
    return tlacitko;
}

TPolozkovyBox::TPolozkovyBox(QWidget* rodic) : QComboBox(rodic)
{
    // Has to come first, since lineEdit() is null until the box is editable.
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    // The field shows a summary or the picked item; it never takes typing.
    lineEdit()->setReadOnly(true);
    // Catches keys delivered to the inner field; those delivered to the box itself arrive in
    // keyPressEvent.
    lineEdit()->installEventFilter(this);
    // activated comes from a choice by the user, even of the item already current, so picking the
    // same item again replaces the summary with it.
    connect(this, &QComboBox::activated, this, &TPolozkovyBox::UkazPolozku);
    UkazSouhrn();
}

// Souhrn(3) gives " > Počet položek: 3 < ".
QString TPolozkovyBox::Souhrn(int pocet)
{
    return kZacatekSouhrnu + QLatin1Char(' ') + QString::number(pocet) + QStringLiteral(" < ");
}

void TPolozkovyBox::NastavPolozky(const QStringList& polozky)
{
    // Refilling changes the current index several times, and listeners should not see that. The
    // blocker inside UkazSouhrn restores the state it found, so signals stay blocked until this
    // one ends.
    const QSignalBlocker blokace(this);
    clear();
    addItems(polozky);
    UkazSouhrn();
}

QStringList TPolozkovyBox::Polozky() const
{
    QStringList polozky;
    for (int i = 0; i < count(); ++i)
        polozky << itemText(i);
    return polozky;
}

void TPolozkovyBox::UkazSouhrn()
{
    const QSignalBlocker blokace(this);
    setCurrentIndex(-1);
    setEditText(Souhrn(count()));
    lineEdit()->home(false); // a narrow box shows where the text begins
    ObnovNapovedu();
}

void TPolozkovyBox::ObnovNapovedu()
{
    // The summary counts the items; the hint lists them, so they can be read without opening.
    QStringList radky;
    for (const QString& polozka : Polozky())
        radky << polozka.toHtmlEscaped();
    setToolTip(
        radky.isEmpty()
            ? QString()
            : QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(radky.join(QStringLiteral("<br>"))));
}

void TPolozkovyBox::UkazPolozku(int index)
{
    if (index < 0 || index >= count()) {
        UkazSouhrn();
        return;
    }
    const QSignalBlocker blokace(this);
    setCurrentIndex(index);
    setEditText(itemText(index));
    lineEdit()->home(false);
    ObnovNapovedu();
}

bool TPolozkovyBox::UkazujeSouhrn() const
{
    return currentText().startsWith(kZacatekSouhrnu);
}

// The result comes from what the field shows, not from the index alone. The handlers of
// TSeznamPolozek use it directly as an index into the editor's list.
int TPolozkovyBox::VybranaPolozka() const
{
    return UkazujeSouhrn() ? -1 : currentIndex();
}

// Returns true when the key was one of the three, which tells both callers not to pass it on.
bool TPolozkovyBox::ObsluzKlavesu(int klavesa)
{
    switch (klavesa) {
    case Qt::Key_Insert:
        Q_EMIT Pridat();
        return true;
    case Qt::Key_Delete:
        Q_EMIT Smazat();
        return true;
    case Qt::Key_F2:
        Q_EMIT Prejmenovat();
        return true;
    default:
        return false;
    }
}

bool TPolozkovyBox::eventFilter(QObject* objekt, QEvent* udalost)
{
    if (objekt == lineEdit() && udalost->type() == QEvent::KeyPress &&
        ObsluzKlavesu(static_cast<QKeyEvent*>(udalost)->key()))
        return true;
    return QComboBox::eventFilter(objekt, udalost);
}

void TPolozkovyBox::keyPressEvent(QKeyEvent* udalost)
{
    if (!ObsluzKlavesu(udalost->key()))
        QComboBox::keyPressEvent(udalost);
}

TSeznamPolozek::TSeznamPolozek(int seznam, const TPopisSeznamu& popis, QWidget* rodic, TProstredi prostredi)
    : m_seznam(seznam), m_prostredi(std::move(prostredi))
{
    m_box = new TPolozkovyBox(rodic);
    m_box->setObjectName(popis.box);
    m_pridat = TlacitkoSNapovedou(rodic, popis.pridat, QStringLiteral("+"), popis.napovedaPridat);
    m_smazat = TlacitkoSNapovedou(rodic, popis.smazat, QStringLiteral("−"), popis.napovedaSmazat);
    m_prejmenovat = TlacitkoSNapovedou(rodic, popis.prejmenovat, QStringLiteral("F2"), {});
    m_prejmenovat->hide(); // renaming is reached with F2 only

    // The keys click the buttons, so key and mouse share one path and a disabled button also
    // disables its key. The hidden rename button can still be clicked this way.
    QObject::connect(m_box, &TPolozkovyBox::Pridat, m_pridat, &QToolButton::click);
    QObject::connect(m_box, &TPolozkovyBox::Smazat, m_smazat, &QToolButton::click);
    QObject::connect(m_box, &TPolozkovyBox::Prejmenovat, m_prejmenovat, &QToolButton::click);
}

bool TSeznamPolozek::JeObrazky() const
{
    return m_seznam == kSeznamObrazku;
}

QString TSeznamPolozek::Slovo() const
{
    return m_prostredi.typ().slova[m_seznam];
}

// Returns the editor's own list, not a copy, so the handlers see its state after each operation.
QStringList& TSeznamPolozek::Polozky()
{
    return SeznamZaznamu(m_prostredi.editor->Pole(), m_seznam);
}

void TSeznamPolozek::Zobraz()
{
    m_box->NastavPolozky(Polozky());
}

void TSeznamPolozek::Chyba(const QString& titulek, const QString& text, bool varovani) const
{
    TDialogy::Aktualni().Zobraz(
        m_prostredi.okno, {titulek, text, varovani ? TIkona::Varovani : TIkona::Chyba, TTlacitka::Ok, {}});
}

void TSeznamPolozek::BtnPolozkaPridatClick()
{
    TEditor& editor = *m_prostredi.editor;
    const QString slovo = Slovo();
    const std::optional<QString> nazev =
        ZadejNazev(m_prostredi.okno, *m_prostredi.relace, m_prostredi.typ(),
                   {QStringLiteral("Nová položka (") + slovo.toLower() + QLatin1Char(')'),
                    slovo,
                    slovo + QLatin1Char(' ') + QString::number(Polozky().size() + 1),
                    {},
                    QStringLiteral("Nová"),
                    JeObrazky()},
                   OblibenePolozky(slovo), m_prostredi.velikostOblibenych());
    if (!nazev || nazev->isEmpty())
        return;

    if (JeObrazky()) {
        if (editor.ObrazekExistuje(*nazev)) {
            Chyba(TitulekHlaseni(TDruhHlaseni::Odmitnuto),
                  QStringLiteral("Obrázek již existuje, zadejte jiný název!"));
            return;
        }
        TObsluhaObrazku* obsluha = m_prostredi.obsluhaObrazku();
        if (!obsluha ||
            !obsluha->Pridej(m_prostredi.okno, *m_prostredi.relace, RozeberDatum(editor.AktualniDen()),
                             editor.NazevOtevreneho(), *nazev))
            return;
    }
    editor.PridejPolozku(m_seznam, *nazev);
    Zobraz();
    m_box->UkazPolozku(m_box->count() - 1);
}

void TSeznamPolozek::BtnPolozkaSmazatClick()
{
    auto otazka = [&](const QString& text) {
        return TDialogy::Aktualni().Zobraz(
                   m_prostredi.okno,
                   {QStringLiteral("Jste si jistí?"), text, TIkona::Otazka, TTlacitka::AnoNe, {}}) ==
               TOdpoved::Ano;
    };
    // With nothing to delete, no question is asked.
    if (Polozky().isEmpty())
        return;
    const int vybrana = m_box->VybranaPolozka();
    if (vybrana >= 0) {
        if (!otazka(QStringLiteral("Smazat: ") + Polozky()[vybrana] + QLatin1Char('?')))
            return;
        m_prostredi.editor->SmazPolozku(m_seznam, vybrana);
        Zobraz();
        // After the last item is gone this passes -1, and the box shows the summary with 0.
        m_box->UkazPolozku(m_box->count() - 1);
    } else if (otazka(QStringLiteral("Smazat vše z: ") + Slovo() +
                      QStringLiteral("?\n\nPro smazání jen jedné položky si ji nejdřiv označte."))) {
        // Here -1 means the whole list, as the question said; Zobraz then leaves the summary
        // showing.
        m_prostredi.editor->SmazPolozku(m_seznam, -1);
        Zobraz();
    }
}

// Needs an item shown in the box; while the summary is up, F2 does nothing. The index is read
// before the dialog opens and used again afterwards to show the renamed item.
void TSeznamPolozek::BtnPolozkaPrejmenovatClick()
{
    const int vybrana = m_box->VybranaPolozka();
    if (vybrana < 0)
        return;
    const QString slovo = Slovo();
    const std::optional<QString> nazev =
        ZadejNazev(m_prostredi.okno, *m_prostredi.relace, m_prostredi.typ(),
                   {QStringLiteral("Přejmenovat položku (") + slovo.toLower() + QLatin1Char(')'),
                    slovo + QStringLiteral(" - nový název"),
                    Polozky()[vybrana],
                    {},
                    QStringLiteral("Přejmenovat"),
                    JeObrazky()},
                   OblibenePolozky(slovo), m_prostredi.velikostOblibenych());
    if (!nazev)
        return;
    m_prostredi.editor->PrejmenujPolozku(m_seznam, vybrana, *nazev);
    Zobraz();
    m_box->UkazPolozku(vybrana);
}

void TSeznamPolozek::BtnObrazekUpravitClick()
{
    TEditor& editor = *m_prostredi.editor;
    const int vybrana = m_box->VybranaPolozka();
    if (vybrana < 0) {
        Chyba(TitulekHlaseni(TDruhHlaseni::Odmitnuto, TTitulekHlaseni::Obrazek),
              QStringLiteral("Musíte zvolit obrázek k úpravám!"), true);
        return;
    }
    if (TObsluhaObrazku* obsluha = m_prostredi.obsluhaObrazku())
        obsluha->Uprav(m_prostredi.okno, *m_prostredi.relace, RozeberDatum(editor.AktualniDen()),
                       editor.NazevOtevreneho(), Polozky()[vybrana]);
}
