#include "DialogySkriptovane.h"
#include "storage/VesnorChyba.h"
#include "TestAplikace.h"

#include <QTimer>

// An exception that a handler lets through: in the program it is shown and the program goes on.
class TestAplikace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void vyjimkaVeSmyckceSeUkazeAProgramPokracuje()
    {
        TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
        dialogy.OcekavejZpravu(TOdpoved::Ok);
        TAplikace::NastavPrisne(false);
        bool dalsi = false;
        QTimer::singleShot(0, [] { throw VesnorChyba(QStringLiteral("Soubor nelze zapsat.")); });
        QTimer::singleShot(0, [&] { dalsi = true; });
        QTRY_VERIFY(dalsi);
        TAplikace::NastavPrisne(true);

        QCOMPARE(dialogy.Zpravy().size(), size_t(1));
        QCOMPARE(dialogy.Zpravy().front().text, QStringLiteral("Soubor nelze zapsat."));
        QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(dialogy.Chyby().join(QLatin1Char('\n'))));
    }
};

VESNOR_UI_TEST_MAIN(TestAplikace)
#include "tst_aplikace.moc"
