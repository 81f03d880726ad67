#include "../../analysis/DenikAnalyzy.h"
#include "HlavniOknoTestu.h"
#include "TestAplikace.h"
#include "ui/writing/PolozkovyBox.h"

#include <QCalendarWidget>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QStyleFactory>
#include <QTabBar>
#include <QTableView>
#include <QTabWidget>
#include <QToolButton>

// The writing tab at the window's default size in each style at hand: nothing cut, squeezed or
// scrolled away.
class TestRozvrzeniPsani : public QObject, private THlavniOknoTestu
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void NicNeniOrezano_data();
    void NicNeniOrezano();
};

namespace {

QString Popis(const QWidget* w)
{
    return QStringLiteral("%1 (%2)").arg(w->objectName(), QLatin1String(w->metaObject()->className()));
}

bool VPohledu(const QWidget* w, const QWidget* koren)
{
    for (const QWidget* rodic = w->parentWidget(); rodic && rodic != koren; rodic = rodic->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(rodic->parentWidget()) &&
            rodic == static_cast<const QAbstractScrollArea*>(rodic->parentWidget())->viewport())
            return true;
    return false;
}

// What of the window is cut: widgets outside their parent, labels and buttons smaller than their
// text, item boxes narrower than their summary, calendar rows or tabs out of sight.
QStringList Orezane(QWidget* okno)
{
    QStringList chyby;
    QList<QWidget*> prvky;
    for (QWidget* w : okno->findChildren<QWidget*>())
        if (w->isVisibleTo(okno) && !w->isWindow() && !VPohledu(w, okno))
            prvky << w;
    for (QWidget* w : prvky) {
        if (!w->parentWidget()->rect().contains(w->geometry()))
            chyby << Popis(w) + QStringLiteral(" leží mimo rodiče");
        if (w->width() < w->minimumWidth() || w->height() < w->minimumHeight())
            chyby << Popis(w) + QStringLiteral(" je menší než své minimum");
        for (QWidget* soused : prvky)
            if (soused != w && soused->parentWidget() == w->parentWidget() && w < soused &&
                w->geometry().intersects(soused->geometry()))
                chyby << Popis(w) + QStringLiteral(" překrývá ") + Popis(soused);
        if (auto* popisek = qobject_cast<QLabel*>(w); popisek && !popisek->wordWrap() &&
                                                      !popisek->text().isEmpty() &&
                                                      popisek->width() < popisek->sizeHint().width())
            chyby << Popis(w) + QStringLiteral(" %1 < %2").arg(w->width()).arg(w->sizeHint().width());
        if (auto* tlacitko = qobject_cast<QAbstractButton*>(w);
            tlacitko && !qobject_cast<QTabBar*>(w->parentWidget()) &&
            w->fontMetrics().horizontalAdvance(tlacitko->text()) > w->width() - 4)
            chyby << Popis(w) + QStringLiteral(" má text širší než sebe");
        if (auto* box = qobject_cast<TPolozkovyBox*>(w)) {
            const QLineEdit* pole = box->lineEdit();
            if (pole->fontMetrics().horizontalAdvance(pole->text()) > pole->contentsRect().width() - 4)
                chyby << Popis(w) + QStringLiteral(" nezobrazí celé '%1'").arg(pole->text());
        }
        if (auto* lista = qobject_cast<QTabBar*>(w)) {
            for (QToolButton* sipka : lista->findChildren<QToolButton*>())
                if (sipka->isVisible())
                    chyby << Popis(w) + QStringLiteral(" posouvá záložky");
            // The bar's size hint holds every tab at its full width.
            if (lista->width() < lista->sizeHint().width())
                chyby << Popis(w) + QStringLiteral(" zkracuje záložky: %1 < %2")
                                        .arg(lista->width())
                                        .arg(lista->sizeHint().width());
        }
        if (auto* kalendar = qobject_cast<QCalendarWidget*>(w)) {
            const auto* mrizka = kalendar->findChild<QTableView*>();
            if (mrizka->viewport()->height() < mrizka->verticalHeader()->length())
                chyby << Popis(w) + QStringLiteral(" neukáže všechny řádky");
        }
        if (auto* seznam = qobject_cast<QListWidget*>(w);
            seznam && seznam->count() > 0 && seznam->viewport()->height() < 2 * seznam->sizeHintForRow(0))
            chyby << Popis(w) + QStringLiteral(" neukáže ani dva řádky");
    }
    return chyby;
}

} // namespace

void TestRozvrzeniPsani::init()
{
    Priprav(QDateTime(QDate(2010, 12, 24), QTime(12, 0)));
    const QStringList osoby{QStringLiteral("Eva"),    QStringLiteral("Adam"),   QStringLiteral("Babička"),
                            QStringLiteral("Soused"), QStringLiteral("Teta"),   QStringLiteral("Strýc"),
                            QStringLiteral("Petr"),   QStringLiteral("Pavel"),  QStringLiteral("Jana"),
                            QStringLiteral("Marie"),  QStringLiteral("Učitel"), QStringLiteral("Kamarád")};
    for (int rok = 2005; rok <= 2010; ++rok)
        UlozDen(m_slozka->Relace(), QStringLiteral("%1-12-24").arg(rok),
                {Zazitek(QStringLiteral("Dlouhý let nad zasněženým lesem %1").arg(rok), 1, osoby)});
}

void TestRozvrzeniPsani::cleanup()
{
    const QStringList chyby = Uklid();
    QVERIFY2(chyby.isEmpty(), qPrintable(chyby.join(QLatin1Char('\n'))));
}

void TestRozvrzeniPsani::NicNeniOrezano_data()
{
    // A style of larger controls may widen the window, within the screen.
    QTest::addColumn<QString>("styl");
    QTest::addColumn<bool>("vychoziVelikost");
    QTest::newRow("Fusion") << QStringLiteral("Fusion") << true;
    QTest::newRow("Adwaita") << QStringLiteral("Adwaita") << false;
    QTest::newRow("Windows") << QStringLiteral("Windows") << false;
}

void TestRozvrzeniPsani::NicNeniOrezano()
{
    QFETCH(QString, styl);
    QFETCH(bool, vychoziVelikost);
    if (!QStyleFactory::keys().contains(styl, Qt::CaseInsensitive))
        QSKIP("style not installed");
    QApplication::setStyle(QStyleFactory::create(styl));
    QVERIFY(Otevri());
    if (vychoziVelikost)
        QCOMPARE(m_hlavni->size(), QSize(560, 540));
    QVERIFY(m_hlavni->width() >= 560 && m_hlavni->height() >= 540);
    // Grown only into room the screen has (a screen too small even for the usual size aside).
    const QRect obrazovka = m_hlavni->screen()->availableGeometry();
    if (obrazovka.width() >= 560 + 20 && obrazovka.height() >= 540 + 40)
        QVERIFY(obrazovka.contains(m_hlavni->frameGeometry()));
    QCOMPARE(m_hlavni->minimumSize(), m_hlavni->size());
    auto* stranky = Prvek<QTabWidget>("PageHlavni");
    stranky->setCurrentWidget(Prvek<QWidget>("TabPsani"));
    Prvek<TPolozkovyBox>("CmboxOsoby")->UkazSouhrn();
    QCoreApplication::processEvents();
    QCOMPARE(Prvek<TPolozkovyBox>("CmboxOsoby")->currentText(), TPolozkovyBox::Souhrn(12));

    const QStringList chyby = Orezane(m_hlavni.get());
    QVERIFY2(chyby.isEmpty(), qPrintable(chyby.join(QLatin1Char('\n'))));
}

VESNOR_UI_TEST_MAIN(TestRozvrzeniPsani)
#include "tst_rozvrzenipsani.moc"
