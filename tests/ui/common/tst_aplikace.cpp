/*
 * Checks that an exception leaving an event handler is shown as one message while the event loop
 * goes on, and that tool tips come quickly with the text of their control.
 */
#include "DialogySkriptovane.h"
#include "storage/VesnorChyba.h"
#include "TestAplikace.h"

#include <QHelpEvent>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolTip>

// An exception that a handler lets through: in the program it is shown and the program goes on.
class TestAplikace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void vyjimkaVeSmyckceSeUkazeAProgramPokracuje()
    {
        TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
        dialogy.OcekavejZpravu(TOdpoved::Ok);
        // Strict mode is off just while the exception is handled. It is back on before the checks,
        // since a failed check leaves the method at once.
        TAplikace::NastavPrisne(false);
        bool dalsi = false;
        QTimer::singleShot(0, [] { throw VesnorChyba(QStringLiteral("Soubor nelze zapsat.")); });
        // Queued behind the throwing timer, so it can set the flag only if the loop survived the
        // exception.
        QTimer::singleShot(0, [&] { dalsi = true; });
        QTRY_VERIFY(dalsi);
        TAplikace::NastavPrisne(true);

        QCOMPARE(dialogy.Zpravy().size(), size_t(1));
        QCOMPARE(dialogy.Zpravy().front().text, QStringLiteral("Soubor nelze zapsat."));
        QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(dialogy.Chyby().join(QLatin1Char('\n'))));
    }

    // Hints come at once and are not hidden by a timer.
    void napovedyHnedABezSchovani()
    {
        PripravAplikaci(*qApp);
        QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 10);

        QPushButton tlacitko(QStringLiteral("Uložit"));
        tlacitko.setToolTip(QStringLiteral("Uložit zážitek"));
        tlacitko.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tlacitko));
        // The event is sent by hand, so the test needs no mouse resting over the button.
        QHelpEvent udalost(QEvent::ToolTip, QPoint(5, 5), tlacitko.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&tlacitko, &udalost);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("Uložit zážitek"));
        QToolTip::hideText();
    }
};

VESNOR_UI_TEST_MAIN(TestAplikace)
#include "tst_aplikace.moc"
