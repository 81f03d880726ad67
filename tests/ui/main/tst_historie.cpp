#include "DialogySkriptovane.h"
#include "ProgramovaSlozka.h"
#include "TestAplikace.h"
#include "ui/main/UnitHistorie.h"
#include "ui/main/UnitHlavni.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void Zapis(const QString& cesta, const QByteArray& obsah)
{
    QVERIFY(QDir().mkpath(QFileInfo(cesta).path()));
    QFile soubor(cesta);
    QVERIFY(soubor.open(QIODevice::WriteOnly));
    QCOMPARE(soubor.write(obsah), obsah.size());
}

QString TextOkna(QDialog& okno)
{
    return okno.findChild<QPlainTextEdit*>(QStringLiteral("MemoHistorie"))->toPlainText();
}

} // namespace

class TestHistorie : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void CestaVSestaveniAVInstalaci_data();
    void CestaVSestaveniAVInstalaci();
    void OknoUkazeSouborNeboReknePrazdnotu();
    void MenuNapovedaOtevreHistoriiProgramu();
};

void TestHistorie::CestaVSestaveniAVInstalaci_data()
{
    QTest::addColumn<QStringList>("soubory"); // relative to a prefix; the executable is in bin/
    QTest::addColumn<QString>("nalezena");

    QTest::newRow("sestaveni") << QStringList{"bin/NEWS"} << "bin/NEWS";
    QTest::newRow("instalace") << QStringList{"share/doc/vesnor/NEWS"} << "share/doc/vesnor/NEWS";
    QTest::newRow("vedle programu ma prednost")
        << QStringList{"bin/NEWS", "share/doc/vesnor/NEWS"} << "bin/NEWS";
    QTest::newRow("zadna") << QStringList{"share/vesnor/NEWS", "bin/NEWS.txt"} << "";
    QTest::newRow("slozka se jmenem NEWS") << QStringList{"bin/NEWS/x"} << "";
}

void TestHistorie::CestaVSestaveniAVInstalaci()
{
    QFETCH(QStringList, soubory);
    QFETCH(QString, nalezena);
    QTemporaryDir predpona;
    QVERIFY(predpona.isValid());
    QVERIFY(QDir(predpona.path()).mkpath(QStringLiteral("bin")));
    for (const QString& soubor : soubory)
        Zapis(predpona.filePath(soubor), "x");
    QCOMPARE(CestaHistorie(predpona.filePath(QStringLiteral("bin"))),
             nalezena.isEmpty() ? QString() : predpona.filePath(nalezena));
}

void TestHistorie::OknoUkazeSouborNeboReknePrazdnotu()
{
    QTemporaryDir slozka;
    const QString cesta = slozka.filePath(QStringLiteral("NEWS"));
    Zapis(cesta, QStringLiteral("Verze 1\n- Čeština: žluťoučký kůň\n").toUtf8());
    TFrmHistorie okno(cesta);
    QCOMPARE(okno.windowTitle(), QStringLiteral("Historie změn"));
    QCOMPARE(TextOkna(okno), QStringLiteral("Verze 1\n- Čeština: žluťoučký kůň\n"));
    QVERIFY(okno.findChild<QPlainTextEdit*>(QStringLiteral("MemoHistorie"))->isReadOnly());

    for (const QString& chybi : {QString(), slozka.filePath(QStringLiteral("chybi"))}) {
        TFrmHistorie prazdne(chybi);
        QCOMPARE(TextOkna(prazdne),
                 QStringLiteral("Historie změn není k dispozici: soubor NEWS nebyl nalezen u programu."));
    }
}

// The build copies the repository's NEWS beside the programs, and the menu shows it.
void TestHistorie::MenuNapovedaOtevreHistoriiProgramu()
{
    TProgramovaSlozka slozka;
    TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
    TFrmHlavni hlavni(slozka.Relace(), {});
    auto* napoveda = hlavni.menuBar()->findChild<QMenu*>(QStringLiteral("Npovda1"));
    QVERIFY(napoveda);
    auto* historie = hlavni.findChild<QAction*>(QStringLiteral("Historie1"));
    QVERIFY(historie);
    QCOMPARE(historie->text(), QStringLiteral("Historie změn"));
    const QList<QAction*> polozky = napoveda->actions();
    const qsizetype poradi = polozky.indexOf(historie);
    QVERIFY(poradi >= 0 && poradi + 1 < polozky.size());
    QCOMPARE(polozky[poradi + 1]->objectName(), QStringLiteral("Oprogramu1"));

    QString zobrazeno;
    dialogy.OcekavejOkno([&](QDialog& okno) {
        zobrazeno = TextOkna(okno);
        QTest::mouseClick(okno.findChild<QPushButton*>(QStringLiteral("BtnOK")), Qt::LeftButton);
        return okno.result();
    });
    historie->trigger();
    QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(dialogy.Chyby().join(QLatin1Char('\n'))));
    QCOMPARE(dialogy.Zobrazene().size(), std::size_t(1));
    QCOMPARE(dialogy.Zobrazene().front().soubor.titulek, QStringLiteral("Historie změn"));
    QFile novinky(QStringLiteral(SOUBOR_NEWS));
    QVERIFY(novinky.open(QIODevice::ReadOnly));
    QCOMPARE(zobrazeno, QString::fromUtf8(novinky.readAll()));
    QVERIFY(zobrazeno.startsWith(QStringLiteral("Vesnor – historie změn")));
}

VESNOR_UI_TEST_MAIN(TestHistorie)
#include "tst_historie.moc"
