/*
 * Drives the tray logic of TSystray without a real window and checks the exact order of its
 * requests. TSystray gets a TOkno, which writes the requests into `kroky` and keeps the icon's
 * state apart, and then receives events: Minimalizovano and Obnoveno for what the window reports,
 * SkrytZobrazit and Vyvolej for what the user asks. A test calls Nastav first, queues prompt
 * answers in `odpovedi` before a restore that will ask, and empties `kroky` through Vezmi so that
 * the next comparison sees only new steps.
 */
#include "shell/Systray.h"

#include <QStringList>
#include <QTest>

#include <deque>
#include <functional>

namespace {

// Records what the logic asks of the window. The prompt answers from a queue; `behemHesla`
// runs while it shows, as a user acting meanwhile would.
class TOkno : public TOknoSystray
{
public:
    QStringList kroky;
    std::deque<bool> odpovedi;
    std::function<void()> behemHesla;
    bool maHeslo = true;
    bool ikona = false;
    bool ulozitelne = true;

    bool UlozDen() override
    {
        kroky << QString::fromUtf8(ulozitelne ? "uložit" : "uložit selhalo");
        return ulozitelne;
    }
    void ZobrazObsah(bool zobrazit) override
    {
        kroky << QString::fromUtf8(zobrazit ? "obsah zobrazit" : "obsah skrýt");
    }
    void SchovejDoListy() override { kroky << QStringLiteral("do lišty"); }
    void Minimalizuj() override { kroky << QStringLiteral("minimalizovat"); }
    void ZobrazOkno() override { kroky << QStringLiteral("zobrazit okno"); }
    bool ZadejHeslo() override
    {
        kroky << QStringLiteral("heslo");
        // A cancellation belongs to one prompt; without this reset, one cancelled prompt would
        // make the later ones fail too.
        m_zruseno = false;
        // The hook is taken out before it is called, so it runs for one prompt only, even if it
        // leads back into this method.
        if (behemHesla)
            std::exchange(behemHesla, nullptr)();
        // A cancelled prompt returns before the queue is read, so its prepared answer stays there.
        if (m_zruseno)
            return false;
        // Calling front() on an empty deque is undefined. The extra step also makes a comparison
        // of the whole list fail when a prompt appears that the test did not prepare for.
        if (odpovedi.empty()) {
            kroky << QStringLiteral("NEČEKANÁ VÝZVA");
            return false;
        }
        const bool odpoved = odpovedi.front();
        odpovedi.pop_front();
        return odpoved;
    }
    void ZrusHeslo() override
    {
        kroky << QStringLiteral("zrušit heslo");
        // Cancelling only sets a flag, because the prompt is still running further up the stack;
        // ZadejHeslo turns the flag into false once `behemHesla` returns. That is why "zrušit
        // heslo" comes before "do lišty" in the expected steps.
        m_zruseno = true;
    }
    void ZobrazIkonu(bool zobrazit) override { ikona = zobrazit; }
    bool ProfilMaHeslo() const override { return maHeslo; }

    QStringList Vezmi() { return std::exchange(kroky, {}); }

private:
    bool m_zruseno = false;
};

} // namespace

class TestSystray : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // What could not be saved stays in front of the user, by either road into the tray.
    void neulozeneZustaneVOkne()
    {
        TOkno okno;
        // The second argument tells whether there is a system tray to hide in; the arguments of
        // Nastav are: icon always shown, minimise to tray, ask for the password.
        TSystray lista(okno, true);
        lista.Nastav(false, true, false);
        okno.ulozitelne = false;

        lista.Minimalizovano();
        // The window was already minimised when the save failed, so it has to be brought back.
        QCOMPARE(okno.Vezmi(), (QStringList{"uložit selhalo", "zobrazit okno"}));
        QCOMPARE(lista.Stav(), TStavOkna::Normalni);
        QVERIFY(!okno.ikona);

        lista.SkrytZobrazit();
        // Here the window is still shown when the save fails, so no request follows the failed
        // save.
        QCOMPARE(okno.Vezmi(), QStringList{"uložit selhalo"});
        QCOMPARE(lista.Stav(), TStavOkna::Normalni);

        okno.ulozitelne = true;
        lista.SkrytZobrazit();
        QCOMPARE(okno.Vezmi(), (QStringList{"uložit", "obsah skrýt", "do lišty"}));
        QCOMPARE(lista.Stav(), TStavOkna::VListe);
    }

    void zamceneSchovaniDoListyAObnoveni()
    {
        TOkno okno;
        TSystray lista(okno, true);
        lista.Nastav(false, true, true);
        QVERIFY(!okno.ikona);

        lista.Minimalizovano();
        QCOMPARE(okno.Vezmi(), (QStringList{"uložit", "obsah skrýt", "do lišty"}));
        QCOMPARE(lista.Stav(), TStavOkna::VListe);
        QVERIFY(okno.ikona);
        lista.Minimalizovano(); // the window reports our own hiding back
        QVERIFY(okno.Vezmi().isEmpty());

        // Three wrong passwords: the prompt ends as cancelled and the program goes back.
        okno.odpovedi = {false};
        lista.SkrytZobrazit();
        // The content is hidden again after the window appears and before the prompt, so the diary
        // cannot be seen behind it.
        QCOMPARE(okno.Vezmi(), (QStringList{"zobrazit okno", "obsah skrýt", "heslo", "do lišty"}));
        QCOMPARE(lista.Stav(), TStavOkna::VListe);
        QVERIFY(okno.ikona);
        QVERIFY(!lista.HesloOtevreno());

        // The icon stays through the next prompt, so the tray menu can cancel it.
        okno.odpovedi = {true};
        okno.behemHesla = [&] {
            QVERIFY(lista.HesloOtevreno());
            QVERIFY(okno.ikona);
        };
        lista.SkrytZobrazit();
        QCOMPARE(okno.Vezmi(), (QStringList{"zobrazit okno", "obsah skrýt", "heslo", "obsah zobrazit"}));
        QCOMPARE(lista.Stav(), TStavOkna::Normalni);
        QVERIFY(!okno.ikona);

        lista.Obnoveno(); // the window reports the restore it was asked for
        QVERIFY(okno.Vezmi().isEmpty());
    }

    void vyzvaJenSeVsemiPodminkami_data()
    {
        QTest::addColumn<bool>("minimalizovat");
        QTest::addColumn<bool>("heslo");
        QTest::addColumn<bool>("profilMaHeslo");

        // The three bits of `i` give all eight combinations: 3 means minimise to tray and ask, but
        // a profile without a password, so no prompt; only 7 brings one.
        for (int i = 0; i < 8; ++i)
            QTest::addRow("min %d heslo %d profil %d", i & 1, (i >> 1) & 1, (i >> 2) & 1)
                << bool(i & 1) << bool(i & 2) << bool(i & 4);
    }

    void vyzvaJenSeVsemiPodminkami()
    {
        QFETCH(bool, minimalizovat);
        QFETCH(bool, heslo);
        QFETCH(bool, profilMaHeslo);

        TOkno okno;
        okno.maHeslo = profilMaHeslo;
        okno.odpovedi = {true};
        TSystray lista(okno, true);
        lista.Nastav(false, minimalizovat, heslo);
        lista.Minimalizovano();
        // Vezmi also clears the list here, so the check for "heslo" below sees only what Obnoveno
        // caused. contains() compares whole items, so "uložit selhalo" would not pass as "uložit".
        QCOMPARE(okno.Vezmi().contains(QStringLiteral("uložit")), minimalizovat);
        lista.Obnoveno();

        const bool vyzva = minimalizovat && heslo && profilMaHeslo;
        QCOMPARE(okno.Vezmi().contains(QStringLiteral("heslo")), vyzva);
        QCOMPARE(lista.Stav(), TStavOkna::Normalni);
    }

    void minimalizaceBezListyJenNaHlavniPanel()
    {
        TOkno okno;
        TSystray lista(okno, true);
        // The password is asked for here and the profile has one, yet no prompt comes, because the
        // lock goes with minimising to the tray.
        lista.Nastav(false, false, true);
        lista.Minimalizovano();
        QVERIFY(okno.Vezmi().isEmpty()); // nothing saved, nothing hidden
        QCOMPARE(lista.Stav(), TStavOkna::Minimalizovane);
        QVERIFY(!okno.ikona);
        lista.Obnoveno();
        QCOMPARE(okno.Vezmi(), QStringList{"obsah zobrazit"});
    }

    void skrytZobrazit_data()
    {
        QTest::addColumn<bool>("minimalizovat");
        QTest::addColumn<int>("predtim"); // 0 shown, 1 minimised, 2 hidden, 3 prompt showing
        QTest::addColumn<QStringList>("kroky");

        QTest::newRow("skryté: obnovit")
            << true << 2 << QStringList{"zobrazit okno", "obsah skrýt", "heslo", "obsah zobrazit"};
        QTest::newRow("minimalizované: obnovit")
            << false << 1 << QStringList{"zobrazit okno", "obsah zobrazit"};
        QTest::newRow("výzva: zrušit ji") << true << 3 << QStringList{"zrušit heslo", "do lišty"};
        QTest::newRow("bez systray: minimalizovat") << false << 0 << QStringList{"minimalizovat"};
        QTest::newRow("se systray: do lišty")
            << true << 0 << QStringList{"uložit", "obsah skrýt", "do lišty"};
    }

    void skrytZobrazit()
    {
        QFETCH(bool, minimalizovat);
        QFETCH(int, predtim);
        QFETCH(QStringList, kroky);

        TOkno okno;
        TSystray lista(okno, true);
        lista.Nastav(false, minimalizovat, true);
        // The same call leads to both states: with `minimalizovat` false the window ends minimised
        // (1), with true it ends hidden in the tray (2).
        if (predtim == 1 || predtim == 2)
            lista.Minimalizovano();
        okno.odpovedi = {true};
        if (predtim == 3) {
            lista.Minimalizovano();
            okno.behemHesla = [&] {
                // Drops the steps that led to the prompt, so the row compares only the
                // cancellation and the return to the tray.
                okno.Vezmi();
                lista.SkrytZobrazit(); // the menu item while the prompt shows
            };
            // The prompt opens inside this call and the hook runs within it, so the hook must be
            // set beforehand. The queued answer is not used, since the prompt is cancelled.
            lista.Obnoveno();
        } else {
            okno.Vezmi();
            lista.SkrytZobrazit();
        }
        QCOMPARE(okno.Vezmi(), kroky);
    }

    void viditelnostIkony_data()
    {
        QTest::addColumn<bool>("vzdy");
        QTest::addColumn<bool>("minimalizovat");
        QTest::addColumn<bool>("zobrazene");
        QTest::addColumn<bool>("minimalizovane");

        // Without "always" the icon shows only while the program is hidden in the tray.
        QTest::newRow("jen ve skrytí") << false << true << false << true;
        QTest::newRow("jen ve skrytí, do panelu") << false << false << false << false;
        QTest::newRow("vždy") << true << true << true << true;
        QTest::newRow("vždy, do panelu") << true << false << true << true;
    }

    void viditelnostIkony()
    {
        QFETCH(bool, vzdy);
        QFETCH(bool, minimalizovat);
        QFETCH(bool, zobrazene);
        QFETCH(bool, minimalizovane);

        TOkno okno;
        TSystray lista(okno, true);
        // The password is off, so Obnoveno returns to the shown state without a prompt and the
        // icon can be checked right after it.
        lista.Nastav(vzdy, minimalizovat, false);
        QCOMPARE(okno.ikona, zobrazene);
        QCOMPARE(lista.IkonaViditelna(), zobrazene);
        lista.Minimalizovano();
        QCOMPARE(okno.ikona, minimalizovane);
        lista.Obnoveno();
        QCOMPARE(okno.ikona, zobrazene);

        lista.Nastav(!vzdy, minimalizovat, false); // applied at once
        // The window is shown at this point, so the icon depends on the "always" setting alone.
        QCOMPARE(okno.ikona, !vzdy);
    }

    void minimalizaceBehemVyzvyJiZrusi()
    {
        TOkno okno;
        TSystray lista(okno, true);
        lista.Nastav(true, true, true);
        lista.Minimalizovano();
        okno.odpovedi = {true};
        okno.behemHesla = [&] { lista.Minimalizovano(); };
        lista.Obnoveno();
        // No "zobrazit okno" stands before the second "obsah skrýt": Obnoveno reports a window
        // that is already back. The minimising inside the prompt adds only the cancellation, with
        // no second save, and the outer call then returns to the tray.
        QCOMPARE(okno.Vezmi(), (QStringList{"uložit", "obsah skrýt", "do lišty", "obsah skrýt", "heslo",
                                            "zrušit heslo", "do lišty"}));
        QCOMPARE(lista.Stav(), TStavOkna::VListe);
    }

    void bezSystemoveListyZamekPlatiDal()
    {
        // Nowhere to hide: the window stays minimised, but the diary is saved, hidden and locked.
        TOkno okno;
        TSystray lista(okno, false);
        lista.Nastav(false, true, true);
        lista.Minimalizovano();
        QCOMPARE(okno.Vezmi(), (QStringList{"uložit", "obsah skrýt", "minimalizovat"}));
        QCOMPARE(lista.Stav(), TStavOkna::Minimalizovane);

        okno.odpovedi = {false};
        lista.Obnoveno();
        // After a refused password the window goes back to being minimised, the place it came
        // from, and not to the tray.
        QCOMPARE(okno.Vezmi(), (QStringList{"obsah skrýt", "heslo", "minimalizovat"}));
        QCOMPARE(lista.Stav(), TStavOkna::Minimalizovane);

        // The refusal did not lift the lock, so the next restore asks again.
        okno.odpovedi = {true};
        lista.Obnoveno();
        QCOMPARE(okno.Vezmi(), (QStringList{"obsah skrýt", "heslo", "obsah zobrazit"}));
    }

    void druheSpusteni()
    {
        TOkno okno;
        TSystray lista(okno, true);
        lista.Nastav(false, true, true);
        lista.Vyvolej(); // shown already: only to the front
        QCOMPARE(okno.Vezmi(), QStringList{"zobrazit okno"});

        lista.Minimalizovano();
        okno.Vezmi();
        // The program is hidden and locked now, so a second launch must pass the same prompt as a
        // restore from the tray; it does not get round the password.
        okno.odpovedi = {true};
        lista.Vyvolej();
        QCOMPARE(okno.Vezmi(), (QStringList{"zobrazit okno", "obsah skrýt", "heslo", "obsah zobrazit"}));
    }
};

QTEST_GUILESS_MAIN(TestSystray)
#include "tst_systray.moc"
