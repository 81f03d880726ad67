#include "ui/app/VolbyPrikazu.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

class TestVolbyPrikazu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void TextPodleArgumentu_data();
    void TextPodleArgumentu();
    void ProgramVypiseTextBezDispleje_data();
    void ProgramVypiseTextBezDispleje();
};

void TestVolbyPrikazu::TextPodleArgumentu_data()
{
    QTest::addColumn<QStringList>("argumenty");
    QTest::addColumn<QString>("zacatek"); // empty: the program starts as usual

    QTest::newRow("bez argumentu") << QStringList{} << QString();
    QTest::newRow("neznamy argument") << QStringList{"--profil", "x"} << QString();
    QTest::newRow("volba Qt") << QStringList{"-style", "fusion"} << QString();
    QTest::newRow("--help") << QStringList{"--help"} << "Vesnor " VESNOR_VERZE " – osobní a snový deník\n";
    QTest::newRow("-h za jinym") << QStringList{"-style", "fusion", "-h"}
                                 << "Vesnor " VESNOR_VERZE " – osobní";
    QTest::newRow("--version") << QStringList{"--version"} << "Vesnor " VESNOR_VERZE "\n";
    QTest::newRow("-v") << QStringList{"-v"} << "Vesnor " VESNOR_VERZE "\n";
}

void TestVolbyPrikazu::TextPodleArgumentu()
{
    QFETCH(QStringList, argumenty);
    QFETCH(QString, zacatek);
    const std::optional<QString> text = TextVolby(argumenty);
    QCOMPARE(text.has_value(), !zacatek.isEmpty());
    if (text)
        QVERIFY2(text->startsWith(zacatek), qPrintable(*text));
}

void TestVolbyPrikazu::ProgramVypiseTextBezDispleje_data()
{
    QTest::addColumn<QString>("volba");
    QTest::addColumn<QString>("obsahuje");
    QTest::newRow("--help") << "--help"
                            << "Použití:\n  vesnor             spustí program\n";
    QTest::newRow("--version") << "--version"
                               << "Vesnor " VESNOR_VERZE "\n";
}

// The text comes before any window: with no display to connect to, Qt would end the program.
void TestVolbyPrikazu::ProgramVypiseTextBezDispleje()
{
    QFETCH(QString, volba);
    QFETCH(QString, obsahuje);
    QProcessEnvironment prostredi = QProcessEnvironment::systemEnvironment();
    prostredi.remove(QStringLiteral("DISPLAY"));
    prostredi.remove(QStringLiteral("WAYLAND_DISPLAY"));
    prostredi.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess program;
    program.setProcessEnvironment(prostredi);
    program.start(QStringLiteral(PROGRAM_VESNOR), {volba});
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    const QString vystup = QString::fromUtf8(program.readAllStandardOutput());
    QVERIFY2(vystup.contains(obsahuje), qPrintable(vystup));
    QCOMPARE(program.readAllStandardError(), QByteArray());
}

QTEST_GUILESS_MAIN(TestVolbyPrikazu)
#include "tst_volbyprikazu.moc"
