/*
 * Checks how TLista hides a window, locks it behind the password prompt and brings it back. TOkno
 * supplies a small window with callbacks for saving, for showing the contents and for the
 * password, so a test can count saves, make them fail and see whether the contents are hidden. The
 * prompt is answered by a handler that OcekavejHeslo queues before the window is restored. Some
 * state changes arrive with window events, so the tests wait for those with the QTRY macros.
 */
#include "DialogySkriptovane.h"
#include "PsaniTextu.h"
#include "storage/VesnorChyba.h"
#include "TestAplikace.h"
#include "ui/main/Lista.h"
#include "ui/main/UnitHeslo.h"

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <deque>

namespace {

const QString kHeslo = QStringLiteral("tajné");

// Answers the password prompt through the scripted dialog layer: `misto` is done while it shows,
// then each attempt is typed and confirmed while the prompt stays open.
void OcekavejHeslo(TDialogySkriptovane& dialogy, QStringList pokusy, std::function<void()> misto = {})
{
    // Copies are captured because the handler runs when the prompt opens, after this function has
    // returned.
    dialogy.OcekavejOkno([pokusy, misto](QDialog& okno) {
        if (!qobject_cast<TFrmHeslo*>(&okno)) {
            QTest::qFail("the password prompt was expected", __FILE__, __LINE__);
            return int(QDialog::Rejected);
        }
        if (misto)
            misto();
        for (const QString& pokus : pokusy) {
            // The right password or the third wrong one closes the prompt; attempts left over are
            // then not typed.
            if (!okno.isVisible())
                break;
            NapisText(okno.findChild<QLineEdit*>(QStringLiteral("EdHeslo")), pokus);
            okno.findChild<QPushButton*>(QStringLiteral("BtnSpustit"))->click();
        }
        return okno.result();
    });
}

// How many times the prompt was shown.
int Vyzvy(const TDialogySkriptovane& dialogy)
{
    // Counts by kind, so the messages about wrong passwords do not add to the number.
    return int(std::count_if(dialogy.Zobrazene().begin(), dialogy.Zobrazene().end(),
                             [](const TZobrazenyDialog& d) { return d.druh == TDruhDialogu::Okno; }));
}

// The order of the members matters: lista takes &okno and its callbacks capture this, so it is
// built last and destroyed first. The contents belong to okno once the constructor makes them its
// central widget.
struct TOkno
{
    QMainWindow okno;
    QWidget* obsah = new QWidget;
    int ulozeni = 0;
    bool ulozitelne = true;
    TLista lista{&okno,
                 [this] {
                     // The throw comes before the count, so ulozeni holds successful saves only.
                     if (!ulozitelne)
                         throw VesnorChyba(QStringLiteral("Nelze uložit."));
                     ++ulozeni;
                 },
                 [this](bool zobrazit) { obsah->setVisible(zobrazit); }, [] { return kHeslo; }};

    TOkno()
    {
        okno.setCentralWidget(obsah);
        okno.show();
    }
};

} // namespace

class TestLista : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_dialogy = &TDialogySkriptovane::Nainstaluj(); }
    void cleanup()
    {
        QVERIFY2(m_dialogy->Chyby().isEmpty(), qPrintable(m_dialogy->Chyby().join(QLatin1Char('\n'))));
    }

    void nabidkaIkony()
    {
        TOkno o;
        QVERIFY(!o.lista.MaIkonu()); // no system tray on this platform
        QMenu* menu = o.lista.Menu();
        QCOMPARE(menu->objectName(), QStringLiteral("TrayMenu"));
        const QList<QAction*> polozky = menu->actions();
        QCOMPARE(polozky.size(), 4);
        QCOMPARE(polozky[0]->text(), QStringLiteral("Skrýt / Zobrazit"));
        QCOMPARE(menu->defaultAction(), polozky[0]);
        QVERIFY(polozky[1]->isSeparator());
        QCOMPARE(polozky[2]->text(), QStringLiteral("Konec (bez uložení)"));
        QCOMPARE(polozky[3]->text(), QStringLiteral("Konec (s uložením)"));

        QSignalSpy bez(&o.lista, &TLista::KonecBezUlozeni);
        QSignalSpy s(&o.lista, &TLista::KonecSUlozenim);
        // The menu just emits a signal; ending the program is left to the receiver.
        polozky[2]->trigger();
        QCOMPARE(bez.count(), 1);
        QCOMPARE(s.count(), 0);
        polozky[3]->trigger();
        QCOMPARE(s.count(), 1);
    }

    // A save that fails on the way into the tray is shown; the window with the typing stays, and
    // the tray still ends the program afterwards.
    void neulozitelnyDenNechaOknoOtevrene()
    {
        TOkno o;
        // With the second argument true, minimising saves and hides the contents;
        // bezMinimalizaceDoListyZadnyZamek passes false and sees neither.
        o.lista.Nastav(false, true, false);
        o.ulozitelne = false;

        m_dialogy->OcekavejZpravu(TOdpoved::Ok);
        o.lista.SkrytZobrazit();
        QCOMPARE(m_dialogy->Zpravy().back().text, QStringLiteral("Nelze uložit."));
        QCOMPARE(o.lista.Stav(), TStavOkna::Normalni);
        QVERIFY(o.obsah->isVisible());
        QVERIFY(!o.okno.isMinimized());

        // The same failure, now met when the window itself is minimised instead of through
        // SkrytZobrazit. The window is already down when the save fails, so it has to be brought
        // back, and the test waits for that.
        m_dialogy->OcekavejZpravu(TOdpoved::Ok);
        o.okno.showMinimized();
        QTRY_VERIFY(!o.okno.isMinimized());
        QCOMPARE(m_dialogy->Zpravy().size(), size_t(2));
        QCOMPARE(o.lista.Stav(), TStavOkna::Normalni);
        QVERIFY(o.obsah->isVisible());

        QSignalSpy konec(&o.lista, &TLista::KonecSUlozenim);
        o.lista.Menu()->actions().at(3)->trigger();
        QCOMPARE(konec.count(), 1);
    }

    void zamceneMinimalizovaniBezSystemoveListy()
    {
        TOkno o;
        o.lista.Nastav(false, true, true);
        o.okno.showMinimized();
        QTRY_COMPARE(o.lista.Stav(), TStavOkna::Minimalizovane);
        QCOMPARE(o.ulozeni, 1);
        QVERIFY(o.obsah->isHidden());
        QVERIFY(o.okno.isVisible()); // nowhere to hide it: it stays on the task bar
        QVERIFY(o.okno.isMinimized());

        // Three wrong passwords: two messages, then back to minimised with the diary hidden.
        OcekavejHeslo(*m_dialogy, {"a", "b", "c"});
        m_dialogy->OcekavejZpravu(TOdpoved::Ok);
        m_dialogy->OcekavejZpravu(TOdpoved::Ok);
        // Restoring the window directly, without going through TLista, must meet the lock as well.
        o.okno.showNormal();
        QTRY_VERIFY(o.okno.isMinimized());
        QCOMPARE(Vyzvy(*m_dialogy), 1);
        QVERIFY(o.obsah->isHidden());
        QCOMPARE(o.lista.Stav(), TStavOkna::Minimalizovane);

        // A second start brings it back through the same lock.
        OcekavejHeslo(*m_dialogy, {kHeslo});
        o.lista.Obnov();
        QCOMPARE(Vyzvy(*m_dialogy), 2);
        QCOMPARE(o.lista.Stav(), TStavOkna::Normalni);
        QVERIFY(!o.okno.isMinimized());
        QVERIFY(o.obsah->isVisible());
        // Going back to minimised after three wrong passwords did not save again: the count is
        // still the 1 from the first minimising.
        QCOMPARE(o.ulozeni, 1);
    }

    void bezMinimalizaceDoListyZadnyZamek()
    {
        TOkno o;
        // The third argument asks for the lock, but it has no effect while the second is false.
        o.lista.Nastav(false, false, true);
        QAction* skrytZobrazit = o.lista.Menu()->actions().at(0);
        skrytZobrazit->trigger();
        QVERIFY(o.okno.isMinimized());
        QTRY_COMPARE(o.lista.Stav(), TStavOkna::Minimalizovane);
        QCOMPARE(o.ulozeni, 0);
        QVERIFY(o.obsah->isVisible());

        skrytZobrazit->trigger();
        QVERIFY(!o.okno.isMinimized());
        QCOMPARE(o.lista.Stav(), TStavOkna::Normalni);
        QVERIFY(o.obsah->isVisible());
        // Gives a prompt that was merely delayed time to appear before the count of none is
        // trusted.
        QTest::qWait(50);
        QCOMPARE(Vyzvy(*m_dialogy), 0);
    }

    void konecZListyBehemVyzvy()
    {
        TOkno o;
        o.lista.Nastav(true, true, true);
        o.okno.showMinimized();
        QTRY_COMPARE(o.lista.Stav(), TStavOkna::Minimalizovane);

        QSignalSpy konec(&o.lista, &TLista::KonecSUlozenim);
        // Stays -1 if the handler does not reach its end, which the comparison with 0 below then
        // reports.
        int konecBehemVyzvy = -1;
        // No password is typed, so the contents must still be hidden at the end.
        OcekavejHeslo(*m_dialogy, {}, [&] {
            QVERIFY(o.lista.HesloOtevreno());
            o.lista.Menu()->actions().at(3)->trigger();
            konecBehemVyzvy = int(konec.count());
        });
        o.lista.Obnov();
        // The program ends only once the prompt is gone and the restore has unwound.
        QCOMPARE(konecBehemVyzvy, 0);
        QCOMPARE(konec.count(), 1);
        QVERIFY(!o.lista.HesloOtevreno());
        QVERIFY(o.obsah->isHidden());
    }

private:
    TDialogySkriptovane* m_dialogy = nullptr;
};

VESNOR_UI_TEST_MAIN(TestLista)
#include "tst_lista.moc"
