#include "ui/common/Dialogy.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QtGlobal>

#include <utility>

namespace {

std::unique_ptr<TDialogy>& Instalovane()
{
    // Built on the first call, so the slot exists even when a static initialiser elsewhere asks
    // for it.
    static std::unique_ptr<TDialogy> dialogy;
    return dialogy;
}

QMessageBox::Icon IkonaQt(TIkona ikona)
{
    switch (ikona) {
    case TIkona::Informace:
        return QMessageBox::Information;
    case TIkona::Varovani:
        return QMessageBox::Warning;
    case TIkona::Chyba:
        return QMessageBox::Critical;
    case TIkona::Otazka:
        return QMessageBox::Question;
    case TIkona::Zadna:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons TlacitkaQt(TTlacitka tlacitka)
{
    switch (tlacitka) {
    case TTlacitka::AnoNe:
    case TTlacitka::AnoNeVychoziNe:
        return QMessageBox::Yes | QMessageBox::No;
    case TTlacitka::AnoNeZrusit:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case TTlacitka::Ok:
        break;
    }
    return QMessageBox::Ok;
}

} // namespace

TOdpoved OdpovedZavreni(TTlacitka tlacitka)
{
    switch (tlacitka) {
    case TTlacitka::AnoNe:
    case TTlacitka::AnoNeVychoziNe:
        return TOdpoved::Ne;
    case TTlacitka::AnoNeZrusit:
        return TOdpoved::Zrusit;
    case TTlacitka::Ok:
        break;
    }
    return TOdpoved::Ok;
}

bool OdpovedPatri(TOdpoved odpoved, TTlacitka tlacitka)
{
    switch (tlacitka) {
    case TTlacitka::Ok:
        return odpoved == TOdpoved::Ok;
    case TTlacitka::AnoNe:
    case TTlacitka::AnoNeVychoziNe:
        return odpoved == TOdpoved::Ano || odpoved == TOdpoved::Ne;
    case TTlacitka::AnoNeZrusit:
        return odpoved != TOdpoved::Ok;
    }
    return false;
}

std::unique_ptr<TDialogy> TDialogy::Nastav(std::unique_ptr<TDialogy> dialogy)
{
    // The caller becomes owner of the previous layer, which is null if none was installed or used
    // yet. Passing null empties the slot, and the next Aktualni() then creates the Qt layer.
    return std::exchange(Instalovane(), std::move(dialogy));
}

TDialogy& TDialogy::Aktualni()
{
    if (!Instalovane())
        Instalovane() = std::make_unique<TDialogyQt>();
    // The reference is valid only while this layer lives, so do not keep it across a call to
    // Nastav().
    return *Instalovane();
}

TOdpoved TDialogyQt::Zobraz(QWidget* rodic, const TZprava& zprava)
{
    QMessageBox box(IkonaQt(zprava.ikona), zprava.titulek, zprava.text, TlacitkaQt(zprava.tlacitka), rodic);
    // Names typed by the user may contain "<"; they must never be read as markup.
    box.setTextFormat(Qt::PlainText);
    if (!zprava.podrobnosti.isEmpty())
        box.setDetailedText(zprava.podrobnosti);
    if (zprava.tlacitka == TTlacitka::AnoNeVychoziNe)
        box.setDefaultButton(QMessageBox::No);
    switch (box.exec()) {
    case QMessageBox::Ok:
        return TOdpoved::Ok;
    case QMessageBox::Yes:
        return TOdpoved::Ano;
    case QMessageBox::No:
        return TOdpoved::Ne;
    case QMessageBox::Cancel:
        return TOdpoved::Zrusit;
    default:
        return OdpovedZavreni(zprava.tlacitka);
    }
}

QString TDialogyQt::OtevriSoubor(QWidget* rodic, const TSouborovyDialog& dialog)
{
    return QFileDialog::getOpenFileName(rodic, dialog.titulek, dialog.slozka, dialog.filtr);
}

QString TDialogyQt::UlozSoubor(QWidget* rodic, const TSouborovyDialog& dialog)
{
    QFileDialog okno(rodic, dialog.titulek, dialog.slozka, dialog.filtr);
    okno.setAcceptMode(QFileDialog::AcceptSave);
    okno.setFileMode(QFileDialog::AnyFile);
    // With the suffix "rtf", a typed name "sen" comes back as "sen.rtf".
    if (!dialog.pripona.isEmpty())
        okno.setDefaultSuffix(dialog.pripona);
    if (okno.exec() != QDialog::Accepted)
        return {};
    // value(0) yields an empty path for an empty selection, the same answer as a cancelled dialog.
    return okno.selectedFiles().value(0);
}

QString TDialogyQt::VyberSlozku(QWidget* rodic, const QString& titulek, const QString& slozka)
{
    return QFileDialog::getExistingDirectory(rodic, titulek, slozka);
}

bool TDialogyQt::VyberTiskarnu(QWidget* rodic, QPrinter& tiskarna)
{
    QPrintDialog okno(&tiskarna, rodic);
    return okno.exec() == QDialog::Accepted;
}

int TDialogyQt::SpustDialog(QDialog& dialog)
{
    return dialog.exec();
}
