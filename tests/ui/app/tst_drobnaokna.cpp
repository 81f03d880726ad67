#include "DialogySkriptovane.h"
#include "PojmenovaniPoli.h"
#include "ProgramovaSlozka.h"
#include "SelhaniDisku.h"
#include "shell/PresunProfilu.h"
#include "TestAplikace.h"
#include "ui/app/UnitSplash.h"
#include "ui/app/VolbaUmisteni.h"
#include "ui/common/Aplikace.h"
#include "ui/common/OtevreniAdresy.h"
#include "ui/login/UnitNovyUzivatel.h"
#include "ui/login/UnitPrihlaseni.h"
#include "ui/main/UnitHeslo.h"
#include "ui/main/UnitOProgramu.h"
#include "ui/web/UnitNahlasit.h"
#include "ui/web/UnitVesnor.h"
#include "ui/writing/UnitObrazek.h"
#include "ui/writing/UnitPridat.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

namespace {

// The offscreen platform cannot fade windows and says so at every step of a fade.
QtMessageHandler g_puvodni = nullptr;
// Drops a message by its text and hands the rest to the handler that was there before, so real
// warnings still reach the test log.
void BezHlaseniOPruhlednosti(QtMsgType typ, const QMessageLogContext& kontext, const QString& zprava)
{
    if (!zprava.contains(QLatin1String("does not support setting window opacity")))
        g_puvodni(typ, kontext, zprava);
}

} // namespace

class TestDrobnaOkna : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { g_puvodni = qInstallMessageHandler(BezHlaseniOPruhlednosti); }
    void cleanupTestCase() { qInstallMessageHandler(g_puvodni); }

    // The question where the profiles go, and a failed answer: both under the move's caption.
    void volbaUmisteniDat()
    {
        QTemporaryDir program;
        QTemporaryDir data;
        const TUmisteniDat umisteni{program.path() + QLatin1Char('/'), program.path() + QLatin1Char('/'),
                                    false, true, data.path() + QLatin1Char('/')};
        TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
        dialogy.OcekavejZpravu(TOdpoved::Ne);
        dialogy.OcekavejZpravu(TOdpoved::Ok);
        TUmisteniDat zvolene;
        {
            TSelhaniZapisu hak({TKrokZapisu::Vytvoreni, TKrokZapisu::Slozka}, QString(), EACCES);
            zvolene = ZvolUmisteniDat(umisteni);
        }
        QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(dialogy.Chyby().join(QLatin1Char('\n'))));
        const std::vector<TZprava> zpravy = dialogy.Zpravy();
        QCOMPARE(zpravy.size(), std::size_t(2));
        const QString titulek = QStringLiteral("Vesnor - Umístění deníku");
        QCOMPARE(zpravy[0],
                 (TZprava{titulek, OtazkaPresunu(umisteni).text, TIkona::Otazka, TTlacitka::AnoNe, {}}));
        QCOMPARE(zpravy[1].titulek, titulek);
        QCOMPARE(zpravy[1].ikona, TIkona::Chyba);
        QCOMPARE(zpravy[1].tlacitka, TTlacitka::Ok);
        QVERIFY2(zpravy[1].text.contains(QStringLiteral("zeptá při příštím spuštění")),
                 qPrintable(zpravy[1].text));
        QCOMPARE(zvolene.koren, umisteni.slozkaProgramu);
        QVERIFY(!zvolene.prenosne);
    }

    void uvodniLogo()
    {
        TFrmSplash splash;
        QCOMPARE(splash.size(), QSize(292, 321));
        QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(splash.testAttribute(Qt::WA_TranslucentBackground));
        // Opacity is counted in 255ths: the window starts at about 0.196, before any fade.
        QCOMPARE(splash.windowOpacity(), 50 / 255.0);

        QElapsedTimer cas;
        cas.start();
        splash.Zobraz();
        QVERIFY(splash.isVisible());
        // Full opacity right after the call means that Zobraz returns when the fade in is over.
        QCOMPARE(splash.windowOpacity(), 1.0);
        // A width of 292 has no middle pixel, so whole-number centres may differ by one.
        QVERIFY((splash.frameGeometry().center() - splash.screen()->availableGeometry().center())
                    .manhattanLength() <= 1);

        // The picture: see-through corners, the sky opaque.
        const QImage obrazek = splash.grab().toImage();
        QCOMPARE(qAlpha(obrazek.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(obrazek.pixel(obrazek.width() - 1, obrazek.height() - 1)), 0);
        QCOMPARE(qAlpha(obrazek.pixel(obrazek.width() / 2, obrazek.height() / 2)), 255);
        QCOMPARE(qAlpha(obrazek.pixel(obrazek.width() / 2, 12)), 255);

        QVERIFY(splash.close());
        QVERIFY(!splash.isVisible());
        // The fade out ends at 10/255, about 0.04, and close() returns after it.
        QCOMPARE(splash.windowOpacity(), 10 / 255.0);
        QVERIFY2(cas.elapsed() < 1000, qPrintable(QString::number(cas.elapsed())));
    }

    void oProgramu()
    {
        QList<QUrl> otevrene;
        // The opener replaces the real one, so the click lands in the list and no browser starts.
        // The earlier opener comes back as the result.
        const TOtevirac predchozi = NastavOtevirac([&](const QUrl& adresa) {
            otevrene.append(adresa);
            return true;
        });

        TFrmOProgramu okno(QStringLiteral("https://denik.example"));
        QCOMPARE(okno.windowTitle(), QStringLiteral("O programu"));
        QCOMPARE(okno.findChild<QLabel*>(QStringLiteral("LblNazev"))->text(), QStringLiteral("Vesnor"));
        QCOMPARE(okno.findChild<QLabel*>(QStringLiteral("LblVerze"))->text(),
                 QStringLiteral("0.5.0 beta 8 (13.2.2010)"));
        auto* web = okno.findChild<QLabel*>(QStringLiteral("LblWeb"));
        QVERIFY(web->text().contains(QStringLiteral("https://denik.example")));
        // Sending the label's own signal tests its connection without having to hit the link text
        // with the mouse.
        Q_EMIT web->linkActivated(QStringLiteral("https://denik.example"));
        QCOMPARE(otevrene, QList<QUrl>{QUrl(QStringLiteral("https://denik.example"))});
        // The lambda refers to a local list, so it has to be out of use before the test ends.
        NastavOtevirac(predchozi);

        // A window of its own, and OK closes it.
        TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
        // The script is set before the window opens, because the checks after the call need it
        // already closed.
        dialogy.OcekavejOkno([](QDialog& okno) {
            QTest::mouseClick(okno.findChild<QPushButton*>(QStringLiteral("BtnOK")), Qt::LeftButton);
            return okno.result();
        });
        OtevriOProgramu(nullptr, QStringLiteral("https://denik.example"));
        QCOMPARE(dialogy.Zobrazene().size(), std::size_t(1));
        QCOMPARE(dialogy.Zobrazene().front().soubor.titulek, QStringLiteral("O programu"));
        QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(dialogy.Chyby().join(QLatin1Char('\n'))));
    }

    void barvyNapovedPodlePalety()
    {
        const QPalette puvodni = QApplication::palette();
        const QPalette napovedy = QToolTip::palette();
        QPalette tmava = puvodni;
        tmava.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        tmava.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        tmava.setColor(QPalette::ToolTipBase, QColor(0x30, 0x30, 0x30));
        tmava.setColor(QPalette::ToolTipText, QColor(0xee, 0xee, 0xee));
        QApplication::setPalette(tmava);
        QToolTip::setPalette(tmava);
        NastavBarvyNapoved();
        QCOMPARE(QToolTip::palette().color(QPalette::ToolTipBase), QColor(0x30, 0x30, 0x30));

        QApplication::setPalette(puvodni);
        NastavBarvyNapoved();
        QCOMPARE(QToolTip::palette().color(QPalette::ToolTipBase), QColor(255, 251, 240));
        QCOMPARE(QToolTip::palette().color(QPalette::ToolTipText), QColor(Qt::black));
        QToolTip::setPalette(napovedy);
    }

    // What a screen reader hears for the fields of every dialog.
    void poleOkenMajiJmena()
    {
        TProgramovaSlozka program;
        QDir().mkpath(program.Relace().slozkaProfilu);
        const std::vector<std::function<std::unique_ptr<QWidget>()>> okna = {
            [] { return std::make_unique<TFrmNovyUzivatel>(); },
            [&] {
                return std::make_unique<TFrmPrihlaseni>(program.Relace().slozkaProgramu,
                                                        TNastaveniInstalace{});
            },
            [] { return std::make_unique<TFrmHeslo>(QStringLiteral("heslo")); },
            [] { return std::make_unique<TFrmPridat>(); },
            [] { return std::make_unique<TFrmNahlasit>(QStringLiteral("http://127.0.0.1:1")); },
            [] { return std::make_unique<TFrmVesnor>(TDataNahrani{}, [](int) {}); },
            [] {
                QImage obrazek(40, 30, QImage::Format_RGB32);
                obrazek.fill(Qt::white);
                return std::make_unique<TFrmObrazek>(QStringLiteral("Obrázek"), obrazek);
            },
        };
        QStringList chyby;
        for (const auto& vytvor : okna) {
            const std::unique_ptr<QWidget> okno = vytvor();
            for (const QString& chyba : ChybyPojmenovaniPoli(okno.get()))
                chyby << okno->metaObject()->className() + QStringLiteral(": ") + chyba;
        }
        QVERIFY2(chyby.isEmpty(), qPrintable(chyby.join(QLatin1Char('\n'))));
    }
};

VESNOR_UI_TEST_MAIN(TestDrobnaOkna)
#include "tst_drobnaokna.moc"
