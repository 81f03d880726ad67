#include "DialogySkriptovane.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPrinter>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

QString NazevDruhu(TDruhDialogu druh)
{
    switch (druh) {
    case TDruhDialogu::Zprava:
        return QStringLiteral("message box");
    case TDruhDialogu::OtevreniSouboru:
        return QStringLiteral("open file dialog");
    case TDruhDialogu::UlozeniSouboru:
        return QStringLiteral("save file dialog");
    case TDruhDialogu::Slozka:
        return QStringLiteral("folder dialog");
    case TDruhDialogu::Tisk:
        return QStringLiteral("print dialog");
    case TDruhDialogu::Okno:
        return QStringLiteral("window");
    }
    // Reached only by a value outside the enumerators. With no default case, the compiler can warn
    // when a new kind has no name.
    return {};
}

QString NazevOdpovedi(TOdpoved odpoved)
{
    switch (odpoved) {
    case TOdpoved::Ok:
        return QStringLiteral("Ok");
    case TOdpoved::Ano:
        return QStringLiteral("Ano");
    case TOdpoved::Ne:
        return QStringLiteral("Ne");
    case TOdpoved::Zrusit:
        return QStringLiteral("Zrusit");
    }
    return {};
}

// Dialogs and widgets belong to the user-interface thread: a worker that reaches one ends the
// test at once, whatever the test checks.
void HlidejVlakno(const char* co)
{
    if (QThread::currentThread() != QCoreApplication::instance()->thread())
        qFatal("%s called outside the user-interface thread", co);
}

// Qt's own warnings of a widget, timer or object used from another thread end the test too.
QtMessageHandler g_predchozi = nullptr;
void HlidejZpravyQt(QtMsgType druh, const QMessageLogContext& kontext, const QString& zprava)
{
    static const char* const cizeVlakno[] = {
        "different thread",        "another thread",        "outside the GUI thread",
        "outside the main thread", "not in the GUI thread",
    };
    if (druh == QtWarningMsg || druh == QtCriticalMsg)
        for (const char* znak : cizeVlakno)
            if (zprava.contains(QLatin1String(znak), Qt::CaseInsensitive)) {
                std::fprintf(stderr, "FATAL (thread check): %s\n", qPrintable(zprava));
                std::abort();
            }
    if (g_predchozi)
        g_predchozi(druh, kontext, zprava);
    else
        std::fprintf(stderr, "%s\n", qPrintable(zprava));
}

} // namespace

void HlidejVlaknaOken()
{
    static const bool nainstalovano = [] {
        g_predchozi = qInstallMessageHandler(HlidejZpravyQt);
        return true;
    }();
    Q_UNUSED(nainstalovano);
}

QString PopisZpravy(const TZprava& zprava)
{
    static const char* const ikony[] = {"none", "information", "warning", "error", "question"};
    // One name for every TTlacitka, in its order.
    static const char* const tlacitka[] = {"Ok", "Yes|No", "Yes|No|Cancel", "Yes|No (default No)"};
    static_assert(std::size(tlacitka) == static_cast<size_t>(TTlacitka::AnoNeVychoziNe) + 1);
    QString popis =
        QStringLiteral("[%1] \"%2\" (icon %3, buttons %4)")
            .arg(zprava.titulek, zprava.text, QLatin1String(ikony[static_cast<int>(zprava.ikona)]),
                 QLatin1String(tlacitka[static_cast<int>(zprava.tlacitka)]));
    if (!zprava.podrobnosti.isEmpty())
        popis += QStringLiteral(" details \"%1\"").arg(zprava.podrobnosti);
    return popis;
}

TDialogySkriptovane& TDialogySkriptovane::Nainstaluj()
{
    HlidejVlaknaOken();
    auto dialogy = std::make_unique<TDialogySkriptovane>();
    TDialogySkriptovane& odkaz = *dialogy;
    TDialogy::Nastav(std::move(dialogy));
    return odkaz;
}

void TDialogySkriptovane::OcekavejZpravu(TOdpoved odpoved, std::function<void()> priZobrazeni)
{
    // Filled by position: kind, answer, path, window handler, message callback. Reordering the
    // fields of TOdpovedSkriptu would break each of these calls.
    m_fronta.push_back({TDruhDialogu::Zprava, odpoved, {}, {}, std::move(priZobrazeni)});
}

void TDialogySkriptovane::OcekavejOtevreni(const QString& cesta)
{
    // Ok is only a filler here; for file, folder and print dialogs the path alone decides the
    // answer.
    m_fronta.push_back({TDruhDialogu::OtevreniSouboru, TOdpoved::Ok, cesta, {}, {}});
}

void TDialogySkriptovane::OcekavejUlozeni(const QString& cesta)
{
    m_fronta.push_back({TDruhDialogu::UlozeniSouboru, TOdpoved::Ok, cesta, {}, {}});
}

void TDialogySkriptovane::OcekavejSlozku(const QString& cesta)
{
    m_fronta.push_back({TDruhDialogu::Slozka, TOdpoved::Ok, cesta, {}, {}});
}

void TDialogySkriptovane::OcekavejTisk(const QString& cesta)
{
    m_fronta.push_back({TDruhDialogu::Tisk, TOdpoved::Ok, cesta, {}, {}});
}

// obsluha must not be empty: SpustDialog calls it without a check, and an empty std::function
// throws.
void TDialogySkriptovane::OcekavejOkno(std::function<int(QDialog&)> obsluha)
{
    m_fronta.push_back({TDruhDialogu::Okno, TOdpoved::Ok, {}, std::move(obsluha), {}});
}

std::vector<TZprava> TDialogySkriptovane::Zpravy() const
{
    std::vector<TZprava> zpravy;
    for (const TZobrazenyDialog& dialog : m_zobrazene)
        if (dialog.druh == TDruhDialogu::Zprava)
            zpravy.push_back(dialog.zprava);
    return zpravy;
}

QStringList TDialogySkriptovane::Nevyuzite() const
{
    QStringList nevyuzite;
    for (const TOdpovedSkriptu& odpoved : m_fronta)
        nevyuzite << QStringLiteral("Expected %1 never appeared (answer %2)")
                         .arg(NazevDruhu(odpoved.druh),
                              odpoved.druh == TDruhDialogu::Zprava
                                  ? NazevOdpovedi(odpoved.odpoved)
                                  : QLatin1Char('"') + odpoved.cesta + QLatin1Char('"'));
    return nevyuzite;
}

// Answers still waiting count as errors, so a call before the scenario has finished reports
// dialogs that may yet appear.
QStringList TDialogySkriptovane::Chyby() const
{
    return m_selhani + Nevyuzite();
}

// Removes and returns the front answer if it is of the wanted kind; otherwise it notes a failure
// and returns nothing. With a save answer queued, a surprise message box is noted, and the save
// dialog after it still gets its path.
std::optional<TDialogySkriptovane::TOdpovedSkriptu> TDialogySkriptovane::Vezmi(TDruhDialogu druh,
                                                                               const QString& popis)
{
    if (m_fronta.empty()) {
        m_selhani << QStringLiteral("Unexpected %1: %2").arg(NazevDruhu(druh), popis);
        return std::nullopt;
    }
    // A dialog of another kind stays unanswered and leaves the script as it is, so one extra
    // dialog does not shift every later answer.
    if (m_fronta.front().druh != druh) {
        m_selhani << QStringLiteral("Unexpected %1 while the script expects a %2: %3")
                         .arg(NazevDruhu(druh), NazevDruhu(m_fronta.front().druh), popis);
        return std::nullopt;
    }
    // Copied before the pop, which destroys the queued entry.
    TOdpovedSkriptu odpoved = m_fronta.front();
    m_fronta.pop_front();
    return odpoved;
}

TOdpoved TDialogySkriptovane::Zobraz(QWidget*, const TZprava& zprava)
{
    HlidejVlakno("A message box");
    m_zobrazene.push_back({TDruhDialogu::Zprava, zprava, {}});
    const QString popis = PopisZpravy(zprava);
    const std::optional<TOdpovedSkriptu> odpoved = Vezmi(TDruhDialogu::Zprava, popis);
    if (!odpoved)
        return OdpovedZavreni(zprava.tlacitka);
    if (odpoved->priZobrazeni)
        odpoved->priZobrazeni();
    if (!OdpovedPatri(odpoved->odpoved, zprava.tlacitka)) {
        m_selhani << QStringLiteral("Answer %1 does not fit %2").arg(NazevOdpovedi(odpoved->odpoved), popis);
        return OdpovedZavreni(zprava.tlacitka);
    }
    return odpoved->odpoved;
}

QString TDialogySkriptovane::Cesta(TDruhDialogu druh, const TSouborovyDialog& dialog)
{
    HlidejVlakno("A file or folder dialog");
    m_zobrazene.push_back({druh, {}, dialog});
    const std::optional<TOdpovedSkriptu> odpoved =
        Vezmi(druh, QStringLiteral("[%1] at \"%2\"").arg(dialog.titulek, dialog.slozka));
    return odpoved ? odpoved->cesta : QString();
}

QString TDialogySkriptovane::OtevriSoubor(QWidget*, const TSouborovyDialog& dialog)
{
    return Cesta(TDruhDialogu::OtevreniSouboru, dialog);
}

QString TDialogySkriptovane::UlozSoubor(QWidget*, const TSouborovyDialog& dialog)
{
    return Cesta(TDruhDialogu::UlozeniSouboru, dialog);
}

QString TDialogySkriptovane::VyberSlozku(QWidget*, const QString& titulek, const QString& slozka)
{
    return Cesta(TDruhDialogu::Slozka, {titulek, slozka, {}, {}});
}

bool TDialogySkriptovane::VyberTiskarnu(QWidget*, QPrinter& tiskarna)
{
    HlidejVlakno("The print dialog");
    m_zobrazene.push_back({TDruhDialogu::Tisk, {}, {tiskarna.docName(), {}, {}, {}}});
    const std::optional<TOdpovedSkriptu> odpoved =
        Vezmi(TDruhDialogu::Tisk, QStringLiteral("[%1]").arg(tiskarna.docName()));
    if (!odpoved || odpoved->cesta.isEmpty())
        return false;
    tiskarna.setOutputFormat(QPrinter::PdfFormat);
    tiskarna.setOutputFileName(odpoved->cesta);
    return true;
}

int TDialogySkriptovane::SpustDialog(QDialog& dialog)
{
    HlidejVlakno("A window");
    m_zobrazene.push_back({TDruhDialogu::Okno, {}, {dialog.windowTitle(), {}, {}, {}}});
    const std::optional<TOdpovedSkriptu> odpoved =
        Vezmi(TDruhDialogu::Okno, QStringLiteral("[%1]").arg(dialog.windowTitle()));
    if (!odpoved)
        return QDialog::Rejected;
    dialog.show();
    const int vysledek = odpoved->okno(dialog);
    dialog.hide();
    return vysledek;
}
