// Screenshots of every window and tab over a small generated diary, for looking at the program
// in light and dark themes and at large scale (scripts/snimky.sh), and for the AppStream data.
// Usage: snimky_oken OUTPUT_FOLDER [--tmave] [--zustan]
//   --tmave: a dark Fusion palette, as qt6ct gives
//   --zustan: only the main window, left open on the writing tab until the program is ended, for a
//             screen reader's view of it from outside (scripts/pristupnost-atspi.sh)

#include "../analysis/DenikAnalyzy.h"
#include "DialogySkriptovane.h"
#include "NazvySkriptovane.h"

#include "storage/Hodiny.h"
#include "ui/common/Aplikace.h"
#include "ui/common/SeznamSZaskrtnutim.h"
#include "ui/login/UnitNovyUzivatel.h"
#include "ui/login/UnitPrihlaseni.h"
#include "ui/main/UnitHlavni.h"
#include "ui/main/UnitOProgramu.h"
#include "ui/web/UnitNahlasit.h"
#include "ui/writing/UnitObrazek.h"
#include "ui/writing/UnitPridat.h"

#include <QComboBox>
#include <QDir>
#include <QPalette>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

QPalette TmavaPaleta()
{
    QPalette p;
    const QColor okno(0x2b, 0x2b, 0x2b), zaklad(0x1e, 0x1e, 0x1e), text(0xe6, 0xe6, 0xe6);
    p.setColor(QPalette::Window, okno);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, zaklad);
    p.setColor(QPalette::AlternateBase, okno);
    p.setColor(QPalette::ToolTipBase, QColor(0x3c, 0x3c, 0x3c));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Link, QColor(0x5e, 0xa8, 0xff));
    p.setColor(QPalette::Highlight, QColor(0x35, 0x84, 0xe4));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    return p;
}

void Uloz(QWidget* okno, const QString& slozka, const QString& nazev)
{
    okno->show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    const QString cesta = slozka + QLatin1Char('/') + nazev + QStringLiteral(".png");
    if (!okno->grab().save(cesta))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(cesta));
}

// Three years of dreams with every lucidity, persons and a text.
void NaplnDenik(const TRelace& relace)
{
    const QStringList osoby{QStringLiteral("Eva"),     QStringLiteral("Adam"),
                            QStringLiteral("Babička"), QStringLiteral("Pan učitel"),
                            QStringLiteral("Soused"),  QStringLiteral("Kamarád")};
    QDate den(2008, 1, 3);
    int n = 0;
    while (den < QDate(2010, 12, 24)) {
        UlozDen(relace, den.toString(QStringLiteral("yyyy-MM-dd")),
                {Zazitek(QStringLiteral("Let nad lesem %1").arg(n), n % 5, {osoby[n % 6], osoby[(n * 7) % 6]},
                         {QStringLiteral("Letěl jsem nad tmavým lesem a pod sebou viděl řeku."),
                          QStringLiteral("Pak jsem se probudil.")})});
        den = den.addDays(1 + (n * 13) % 5);
        ++n;
    }
}

} // namespace

int main(int argc, char** argv)
{
    TAplikace aplikace(argc, argv);
    const QStringList argumenty = QCoreApplication::arguments();
    if (argumenty.size() < 2) {
        std::fprintf(stderr, "usage: snimky_oken OUTPUT_FOLDER [--tmave] [--zustan]\n");
        return 2;
    }
    const QString slozka = argumenty[1];
    QDir().mkpath(slozka);
    if (argumenty.contains(QStringLiteral("--tmave"))) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(TmavaPaleta());
    }
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
    THodiny::Zastav(QDateTime(QDate(2010, 12, 24), QTime(18, 30)));
    TDialogySkriptovane::Nainstaluj();
    TNazvySkriptovane::Nainstaluj();

    QTemporaryDir program;
    TRelace relace = TRelace::ProProfil(program.path(), QStringLiteral("Jana"));
    relace.aktivniDenik = QStringLiteral("Lunaret");
    relace.slozkaDeniku = QStringLiteral("szarun/");
    QDir().mkpath(relace.CestaDeniku());
    NaplnDenik(relace);

    if (argumenty.contains(QStringLiteral("--zustan"))) {
        TFrmHlavni hlavni(relace, TNastaveniInstalace{});
        hlavni.show();
        return aplikace.exec();
    }
    {
        TFrmHlavni hlavni(relace, TNastaveniInstalace{});
        hlavni.show();
        auto* stranky = hlavni.findChild<QTabWidget*>(QStringLiteral("PageHlavni"));
        for (int i = 0; i < stranky->count(); ++i) {
            stranky->setCurrentIndex(i);
            QWidget* stranka = stranky->widget(i);
            if (auto* obdobi = stranka->findChild<QComboBox*>(QStringLiteral("CmBoxStatObdobi")))
                obdobi->setCurrentIndex(1); // days of the month: the most rows
            if (auto* druh = stranka->findChild<QComboBox*>(QStringLiteral("CmboxGraf")))
                druh->setCurrentIndex(1);
            Uloz(&hlavni, slozka, QStringLiteral("hlavni-") + stranka->objectName());
            if (auto* grafy = stranka->findChild<QTabWidget*>(QStringLiteral("PageGrafy"))) {
                grafy->setCurrentIndex(1);
                Uloz(&hlavni, slozka,
                     QStringLiteral("hlavni-") + stranka->objectName() + QStringLiteral("-2"));
            }
        }
    }
    TFrmPrihlaseni prihlaseni(program.path() + QLatin1Char('/'), TNastaveniInstalace{});
    Uloz(&prihlaseni, slozka, QStringLiteral("prihlaseni"));
    TFrmNovyUzivatel novy;
    Uloz(&novy, slozka, QStringLiteral("novy-uzivatel"));
    TFrmPridat pridat;
    Uloz(&pridat, slozka, QStringLiteral("nazev"));
    QImage obrazek(320, 240, QImage::Format_RGB32);
    obrazek.fill(Qt::white);
    TFrmObrazek kresleni(QStringLiteral("Obrázek 1"), obrazek);
    Uloz(&kresleni, slozka, QStringLiteral("kresleni"));
    TFrmNahlasit nahlasit(QStringLiteral("http://127.0.0.1:1"));
    Uloz(&nahlasit, slozka, QStringLiteral("nahlasit"));
    TFrmOProgramu oProgramu(QStringLiteral("http://127.0.0.1:1"));
    Uloz(&oProgramu, slozka, QStringLiteral("o-programu"));
    THodiny::Zastav(std::nullopt);
    return 0;
}
