/*
 * Checks that NapisText puts Czech letters of both cases, quotation marks and a line break
 * unchanged into a one-line and a multi-line field.
 */
#include "PsaniTextu.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

#include <memory>

class TestPsaniTextu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void NapiseCeskyTextZnakPoZnaku_data();
    void NapiseCeskyTextZnakPoZnaku();
};

void TestPsaniTextu::NapiseCeskyTextZnakPoZnaku_data()
{
    QTest::addColumn<bool>("viceradkove");
    QTest::addColumn<QString>("text");

    QTest::newRow("line edit") << false << QStringLiteral("Příliš žluťoučký kůň úpěl ďábelské ódy");
    // Only this row holds a line break, because a QLineEdit takes Return as a confirmation and not
    // as text.
    QTest::newRow("plain text edit, two lines")
        << true << QStringLiteral("ěščřžýáíéúůťďňó\nĚŠČŘŽÝÁÍÉÚŮŤĎŇÓ, \"Snář\" 1.");
}

void TestPsaniTextu::NapiseCeskyTextZnakPoZnaku()
{
    QFETCH(bool, viceradkove);
    QFETCH(QString, text);

    std::unique_ptr<QWidget> pole;
    if (viceradkove)
        pole = std::make_unique<QPlainTextEdit>();
    else
        pole = std::make_unique<QLineEdit>();
    pole->show();
    QVERIFY(QTest::qWaitForWindowExposed(pole.get()));

    NapisText(pole.get(), text);

    // The same flag chose the class of the widget above, so each static_cast matches the real
    // object.
    if (viceradkove)
        QCOMPARE(static_cast<QPlainTextEdit*>(pole.get())->toPlainText(), text);
    else
        QCOMPARE(static_cast<QLineEdit*>(pole.get())->text(), text);
}

QTEST_MAIN(TestPsaniTextu)
#include "tst_psanitextu.moc"
