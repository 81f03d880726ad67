/*
 * Drives the TFrmHeslo password prompt the way a user would and checks how it looks, how it judges
 * attempts and how it closes. Message boxes go through the scripted dialog layer, which is
 * installed and given its answers before the prompt can raise one. pokusy_data supplies lists of
 * attempts; pokusy replays a list against a new prompt and compares the dialog result and the
 * recorded messages.
 */
#include "DialogySkriptovane.h"
#include "PsaniTextu.h"
#include "TestAplikace.h"
#include "ui/main/UnitHeslo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// The accent and the lower case first letter both matter: the rows below offer "tajne" and "Tajné"
// as wrong passwords.
const QString kHeslo = QStringLiteral("tajné");

const TZprava kSpatneHeslo{QStringLiteral("Vesnor - Problém!"),
                           QStringLiteral("Zadali jste špatné heslo!"),
                           TIkona::Chyba,
                           TTlacitka::Ok,
                           {}};

} // namespace

class TestHeslo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void vzhled()
    {
        TDialogySkriptovane::Nainstaluj();
        TFrmHeslo prompt(kHeslo);
        prompt.show();
        QVERIFY(QTest::qWaitForWindowExposed(&prompt));

        QCOMPARE(prompt.windowTitle(), QStringLiteral("Lunaret - zadejte heslo"));
        // 260 × 83, or as much more as the font needs to show every text whole.
        QVERIFY(prompt.width() >= 260 && prompt.height() >= 83);
        QCOMPARE(prompt.minimumSize(), prompt.maximumSize());
        // Guards against clipped text: a font wider than the layout allows for would leave a label
        // narrower than its size hint.
        for (const QLabel* popisek : prompt.findChildren<QLabel*>())
            QVERIFY2(popisek->width() >= popisek->sizeHint().width(), qPrintable(popisek->text()));
        QVERIFY(prompt.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!(prompt.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

        auto* pole = prompt.findChild<QLineEdit*>(QStringLiteral("EdHeslo"));
        QVERIFY(pole);
        QCOMPARE(pole->maxLength(), 16);
        QCOMPARE(pole->echoMode(), QLineEdit::Password);
        QCOMPARE(QApplication::focusWidget(), pole);
        auto* ok = prompt.findChild<QPushButton*>(QStringLiteral("BtnSpustit"));
        QVERIFY(ok);
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QCOMPARE(ok->toolTip(), QStringLiteral("Spustit program"));
        // pokusy presses Return inside the field and relies on this button being the default one.
        QVERIFY(ok->isDefault());
        QStringList texty;
        for (const QLabel* popisek : prompt.findChildren<QLabel*>())
            texty << popisek->text();
        QVERIFY(texty.contains(QStringLiteral("Pro zobrazení programu je vyžadováno heslo...")));
        QVERIFY(texty.contains(QStringLiteral("Heslo:")));
    }

    void pokusy_data()
    {
        QTest::addColumn<QStringList>("pokusy");
        QTest::addColumn<int>("vysledek");
        // Number of wrong-password messages, which is also the number of answers queued
        // beforehand.
        QTest::addColumn<int>("zprav");

        QTest::newRow("hned správně") << QStringList{kHeslo} << int(QDialog::Accepted) << 0;
        QTest::newRow("napodruhé") << QStringList{"tajne", kHeslo} << int(QDialog::Accepted) << 1;
        QTest::newRow("napotřetí") << QStringList{"", "Tajné", kHeslo} << int(QDialog::Accepted) << 2;
        // The third wrong password ends the prompt without a message.
        QTest::newRow("třikrát špatně") << QStringList{"a", "tajné ", "b"} << int(QDialog::Rejected) << 2;
    }

    void pokusy()
    {
        QFETCH(QStringList, pokusy);
        QFETCH(int, vysledek);
        QFETCH(int, zprav);

        TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
        // A message opens and is answered while QTest::keyClick is still running, so the answers
        // have to be queued before the first attempt.
        for (int i = 0; i < zprav; ++i)
            dialogy.OcekavejZpravu(TOdpoved::Ok);

        TFrmHeslo prompt(kHeslo);
        QSignalSpy konec(&prompt, &QDialog::finished);
        prompt.show();
        auto* pole = prompt.findChild<QLineEdit*>(QStringLiteral("EdHeslo"));
        for (const QString& pokus : pokusy) {
            // For "a", "tajné ", "b" this holds before each of the three attempts, so two failures
            // leave the prompt open and the third closes it. The trailing space is not trimmed
            // away.
            QVERIFY(prompt.isVisible());
            QVERIFY(pole->text().isEmpty()); // a wrong attempt clears the field
            NapisText(pole, pokus);
            QTest::keyClick(pole, Qt::Key_Return); // the default button
        }

        // A wrong count returns from the test here, so at(0) below is not read from an empty spy.
        QCOMPARE(konec.count(), 1);
        QCOMPARE(konec.at(0).at(0).toInt(), vysledek);
        QVERIFY(!prompt.isVisible());
        QCOMPARE(int(dialogy.Zpravy().size()), zprav);
        for (const TZprava& zprava : dialogy.Zpravy())
            QCOMPARE(zprava, kSpatneHeslo);
        QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(dialogy.Chyby().join(QLatin1Char('\n'))));
    }

    void zavreniJeZruseni()
    {
        TDialogySkriptovane::Nainstaluj();
        TFrmHeslo prompt(kHeslo);
        QSignalSpy konec(&prompt, &QDialog::finished);
        prompt.show();
        NapisText(prompt.findChild<QLineEdit*>(QStringLiteral("EdHeslo")), kHeslo);
        // The right password is in the field but unconfirmed, so Escape must still reject.
        QTest::keyClick(&prompt, Qt::Key_Escape);
        QCOMPARE(konec.count(), 1);
        QCOMPARE(konec.at(0).at(0).toInt(), int(QDialog::Rejected));
    }
};

VESNOR_UI_TEST_MAIN(TestHeslo)
#include "tst_heslo.moc"
