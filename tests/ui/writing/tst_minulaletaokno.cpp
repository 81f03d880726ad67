// "Tento den v minulých letech" on the writing tab of the real main window.

#include "../../analysis/DenikAnalyzy.h"
#include "HlavniOknoTestu.h"

#include "ui/writing/ZalozkaPsani.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QtTest>

#include <memory>

class TestMinulaLetaOkno : public QObject, private THlavniOknoTestu
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void jedenKlikOtevreZazitek();
    void sledujeOtevrenyDenAUlozeni();

private:
    QStringList Polozky() const
    {
        auto* seznam = Prvek<QListWidget>("ListMinulaLeta");
        QStringList texty;
        for (int i = 0; i < seznam->count(); ++i)
            texty.append(seznam->item(i)->text());
        return texty;
    }
};

void TestMinulaLetaOkno::init()
{
    Priprav(QDateTime(QDate(2010, 3, 10), QTime(12, 0)));
    const TRelace& relace = m_slozka->Relace();
    UlozDen(relace, QStringLiteral("2008-03-10"),
            {Zazitek(QStringLiteral("Hory"), 1, {}, {QStringLiteral("Sníh všude.")}),
             Zazitek(QStringLiteral("Moře"), 2, {}, {QStringLiteral("Vlny.")})});
    UlozDen(relace, QStringLiteral("2009-03-10"), {Zazitek(QStringLiteral("Les"))});
    UlozDen(relace, QStringLiteral("2009-03-11"), {Zazitek(QStringLiteral("Jindy"))});
    QVERIFY(Otevri());
}

void TestMinulaLetaOkno::cleanup()
{
    const QStringList chyby = Uklid();
    QVERIFY2(chyby.isEmpty(), qPrintable(chyby.join(QLatin1Char('\n'))));
}

void TestMinulaLetaOkno::jedenKlikOtevreZazitek()
{
    QCOMPARE(Prvek<QLabel>("LblMinulaLeta")->buddy(), Prvek<QListWidget>("ListMinulaLeta"));
    QCOMPARE(Polozky(), (QStringList{QStringLiteral("2009: Les"), QStringLiteral("2008: Hory – Sníh všude."),
                                     QStringLiteral("2008: Moře – Vlny.")}));
    auto* seznam = Prvek<QListWidget>("ListMinulaLeta");
    // The list fits the window without making the tab taller and still shows a whole row.
    QVERIFY(seznam->viewport()->height() >= seznam->visualItemRect(seznam->item(0)).height());
    const QRect misto = seznam->visualItemRect(seznam->item(2));
    QTest::mouseClick(seznam->viewport(), Qt::LeftButton, {}, misto.center());
    QCOMPARE(m_hlavni->ZalozkaPsani()->Editor().AktualniDen(), QDate(2008, 3, 10));
    QCOMPARE(Prvek<QComboBox>("CmBoxZaznam")->currentText(), QStringLiteral("Moře"));
    QCOMPARE(Prvek<QCalendarWidget>("Kalendar")->selectedDate(), QDate(2008, 3, 10));
    // The day opened is 2008's: nothing earlier is written.
    QCOMPARE(Polozky(), QStringList{});
}

void TestMinulaLetaOkno::sledujeOtevrenyDenAUlozeni()
{
    TZalozkaPsani* psani = m_hlavni->ZalozkaPsani();
    psani->OtevriZazitek(QDate(2011, 3, 11), QString());
    QCOMPARE(Polozky(), QStringList{QStringLiteral("2009: Jindy")});
    // A new experience written on an earlier 11 March shows as soon as it is saved.
    psani->OtevriZazitek(QDate(2010, 3, 11), QString());
    m_nazvy->Ocekavej(QStringLiteral("Nový"));
    QTest::mouseClick(Prvek<QAbstractButton>("BtnNovyZaznam"), Qt::LeftButton);
    psani->UlozDen();
    psani->OtevriZazitek(QDate(2011, 3, 11), QString());
    QCOMPARE(Polozky(), (QStringList{QStringLiteral("2010: Nový"), QStringLiteral("2009: Jindy")}));
}

QTEST_MAIN(TestMinulaLetaOkno)
#include "tst_minulaletaokno.moc"
