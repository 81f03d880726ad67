#include "ProgramovaSlozka.h"
#include "SelhaniDisku.h"
#include "shell/PresunProfilu.h"
#include "storage/PresunDat.h"
#include "storage/RozlozeniDat.h"
#include "storage/VesnorChyba.h"
#include "storage/ZapisSady.h"

#include <QDirIterator>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

namespace {

// Every folder ("/" at the end) and file with its content below `slozka`, links left out.
QMap<QString, QByteArray> Otisk(const QString& slozka)
{
    QMap<QString, QByteArray> otisk;
    QDirIterator it(slozka, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString cesta = it.next();
        const QFileInfo info(cesta);
        if (info.isSymLink())
            continue;
        const QString relativni = QDir(slozka).relativeFilePath(cesta);
        if (info.isDir())
            otisk.insert(relativni + QLatin1Char('/'), {});
        else
            otisk.insert(relativni, TProgramovaSlozka::Precti(cesta));
    }
    return otisk;
}

// A program folder of a build that kept its profiles beside the executable.
struct TStaraInstalace
{
    QTemporaryDir program;
    QTemporaryDir domov;
    QString data;

    TStaraInstalace() : data(domov.filePath(QStringLiteral("share/vesnor/")))
    {
        const auto zapis = [this](const char* cesta, const QByteArray& obsah) {
            TProgramovaSlozka::Zapis(program.filePath(QString::fromUtf8(cesta)), obsah);
        };
        zapis("profily/posledni.ini", "[]\r\nposledni=Jana\r\n\r\n");
        zapis("profily/Jana/zarun.ini", "[Profil]\r\nsifra=\r\n\r\n");
        zapis("profily/Jana/szarun/2024-01-01.sdn", "[DEN]\r\nPOCET=1\r\n\r\n[Sen]\r\nOBSAH=let\r\n\r\n");
        zapis("profily/Jana/zalohy/szaloha1.sdz", QByteArray("\x00\x05", 2));
        zapis("profily/Petr Novák/azarun/2023-12-31 - a - b.obr", QByteArray("\x89PNG\r\n\x1a\n", 8));
        QDir().mkpath(program.filePath(QStringLiteral("profily/Jana/mzarun")));
        QFile::link(program.filePath(QStringLiteral("profily/Jana")),
                    program.filePath(QStringLiteral("profily/odkaz")));
        puvodni = Otisk(program.filePath(kSlozkaProfily));
    }

    TUmisteniDat Umisteni() const { return UrciUmisteniDat(program.path(), data); }

    // All or nothing: either the whole diary in the data folder, or none of it; the program
    // folder's copy whole in every case.
    void OverCelistvost(bool presunuto) const
    {
        const QString stara =
            program.filePath(presunuto && QFileInfo::exists(program.filePath(kSlozkaPresunuteProfily))
                                 ? kSlozkaPresunuteProfily
                                 : kSlozkaProfily);
        QCOMPARE(Otisk(stara), puvodni);
        QVERIFY(!QFileInfo::exists(CestaDenikuSady(data)));
        if (presunuto)
            QCOMPARE(Otisk(data + kSlozkaProfily), puvodni);
        else
            QVERIFY(!QFileInfo::exists(data + kSlozkaProfily));
    }

    QMap<QString, QByteArray> puvodni;
};

} // namespace

class TestPresunProfilu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void presunVseANicNeSmaze()
    {
        TStaraInstalace stara;
        QVERIFY(stara.Umisteni().nabidnoutPresun);
        QVERIFY(stara.puvodni.contains(QStringLiteral("Jana/mzarun/")));
        PresunProfily(stara.program.path(), stara.data);
        stara.OverCelistvost(true);
        // The old copy stays under its new name, and the next start finds the new place.
        QVERIFY(!QFileInfo::exists(stara.program.filePath(kSlozkaProfily)));
        const TUmisteniDat potom = stara.Umisteni();
        QVERIFY(!potom.nabidnoutPresun);
        QCOMPARE(potom.koren, stara.data);
        QCOMPARE(SeznamProfilu(potom.koren),
                 (QStringList{QStringLiteral("Jana"), QStringLiteral("Petr Novák")}));
    }

    void cilSProfilyOdmitne()
    {
        TStaraInstalace stara;
        QVERIFY(QDir().mkpath(stara.data + QStringLiteral("profily/Eva")));
        try {
            PresunProfily(stara.program.path(), stara.data);
            QFAIL("the move went ahead over existing profiles");
        } catch (const VesnorChyba& chyba) {
            QVERIFY(chyba.podrobnosti().contains(QStringLiteral("už existuje")));
        }
        QCOMPARE(Otisk(stara.program.filePath(kSlozkaProfily)), stara.puvodni);
        QCOMPARE(Otisk(stara.data + kSlozkaProfily),
                 (QMap<QString, QByteArray>{{QStringLiteral("Eva/"), {}}}));
    }

    // Every step of the move fails once (a full disk), or from that step on (a disk turned
    // read-only, so even taking back fails and only the next start settles it).
    void selhaniKazdehoKroku_data()
    {
        QTest::addColumn<bool>("trvale");
        QTest::newRow("jednou") << false;
        QTest::newRow("od kroku dál") << true;
    }

    void selhaniKazdehoKroku()
    {
        QFETCH(bool, trvale);
        int kroku = 0;
        {
            TStaraInstalace stara;
            NastavHakZapisu([&](TKrokZapisu, const QString&) { return ++kroku, 0; });
            PresunProfily(stara.program.path(), stara.data);
            NastavHakZapisu({});
        }
        QVERIFY(kroku > 10);
        int nahlaseno = 0;
        for (int n = 1; n <= kroku; ++n) {
            TStaraInstalace stara;
            int krok = 0;
            NastavHakZapisu([&](TKrokZapisu, const QString&) {
                ++krok;
                return (trvale ? krok >= n : krok == n) ? (trvale ? EROFS : ENOSPC) : 0;
            });
            bool uspech = true;
            try {
                PresunProfily(stara.program.path(), stara.data);
            } catch (const VesnorChyba& chyba) {
                uspech = false;
                ++nahlaseno;
                QVERIFY2(chyba.text().contains(QDir::toNativeSeparators(stara.data)),
                         qPrintable(chyba.text()));
            }
            NastavHakZapisu({});
            // What the next start does first.
            QVERIFY(DokonciPresun(stara.data));
            const bool presunuto = QFileInfo::exists(stara.data + kSlozkaProfily);
            QVERIFY2(uspech || !presunuto || trvale, qPrintable(QStringLiteral("step %1").arg(n)));
            if (uspech)
                QVERIFY2(presunuto, qPrintable(QStringLiteral("success reported at step %1").arg(n)));
            stara.OverCelistvost(presunuto);
            // The next start then either asks again or uses the new place.
            QCOMPARE(stara.Umisteni().nabidnoutPresun, !presunuto);
        }
        QVERIFY(nahlaseno > 0);
    }

    void volbaNeDelaKopiiPrenosnou()
    {
        TStaraInstalace stara;
        const TVysledekPresunu vysledek = ProvedVolbuPresunu(stara.Umisteni(), TVolbaPresunu::Ponechat);
        QVERIFY(!vysledek.chyba);
        QCOMPARE(vysledek.umisteni.koren, stara.program.path() + QLatin1Char('/'));
        QVERIFY(QFileInfo::exists(stara.program.filePath(kSouborPrenosny)));
        const TUmisteniDat potom = stara.Umisteni();
        QVERIFY(potom.prenosne);
        QVERIFY(!potom.nabidnoutPresun);
        QVERIFY(!QFileInfo::exists(stara.data));
        QCOMPARE(Otisk(stara.program.filePath(kSlozkaProfily)), stara.puvodni);
    }

    void volbaBezOdpovediNeboSeSelhanim_data()
    {
        QTest::addColumn<int>("volba");
        QTest::addColumn<bool>("selhani");
        QTest::newRow("bez odpovědi") << int(TVolbaPresunu::Odlozit) << false;
        QTest::newRow("ano, zápis selže") << int(TVolbaPresunu::Presunout) << true;
        QTest::newRow("ne, zápis selže") << int(TVolbaPresunu::Ponechat) << true;
    }

    void volbaBezOdpovediNeboSeSelhanim()
    {
        QFETCH(int, volba);
        QFETCH(bool, selhani);
        TStaraInstalace stara;
        TVysledekPresunu vysledek;
        {
            TSelhaniZapisu hak({TKrokZapisu::Vytvoreni, TKrokZapisu::Slozka}, QString(), EACCES);
            vysledek = ProvedVolbuPresunu(stara.Umisteni(), TVolbaPresunu(volba));
        }
        QCOMPARE(!vysledek.chyba, !selhani);
        if (selhani)
            QVERIFY2(vysledek.chyba->text.contains(QStringLiteral("zeptá")),
                     qPrintable(vysledek.chyba->text));
        // This run uses the program folder; the next one asks again.
        QCOMPARE(vysledek.umisteni.koren, stara.program.path() + QLatin1Char('/'));
        QVERIFY(!vysledek.umisteni.prenosne);
        QVERIFY(stara.Umisteni().nabidnoutPresun);
        stara.OverCelistvost(false);
    }

    void volbaAnoPresune()
    {
        TStaraInstalace stara;
        const THlaseni otazka = OtazkaPresunu(stara.Umisteni());
        QVERIFY(otazka.text.contains(QDir::toNativeSeparators(stara.program.filePath(kSlozkaProfily))));
        QVERIFY(otazka.text.contains(QDir::toNativeSeparators(stara.data + kSlozkaProfily)));
        const TVysledekPresunu vysledek = ProvedVolbuPresunu(stara.Umisteni(), TVolbaPresunu::Presunout);
        QVERIFY2(!vysledek.chyba, qPrintable(vysledek.chyba.value_or(THlaseni{}).text));
        QCOMPARE(vysledek.umisteni.koren, stara.data);
        stara.OverCelistvost(true);
    }
};

QTEST_GUILESS_MAIN(TestPresunProfilu)
#include "tst_presunprofilu.moc"
