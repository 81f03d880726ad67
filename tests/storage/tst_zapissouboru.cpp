#include "SelhaniDisku.h"
#include "storage/VesnorChyba.h"
#include "storage/ZapisSouboru.h"

#include <QTest>

namespace {
QByteArray Obsah(const QString& cesta)
{
    QFile soubor(cesta);
    return soubor.open(QIODevice::ReadOnly) ? soubor.readAll() : QByteArray();
}

void Zapis(const QString& cesta, const QByteArray& obsah)
{
    QFile soubor(cesta);
    QVERIFY(soubor.open(QIODevice::WriteOnly));
    QCOMPARE(soubor.write(obsah), obsah.size());
}

QStringList SouboryVe(const QString& slozka)
{
    return QDir(slozka).entryList(QDir::Files | QDir::Hidden);
}
} // namespace

class TestZapisSouboru : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void zapiseANahradiCelySoubor()
    {
        QTemporaryDir slozka;
        const QString cesta = slozka.filePath(QStringLiteral("2010-02-13.sdn"));
        ZapisSouboru(cesta, QByteArray("dlouhý původní obsah souboru"));
        QFile::setPermissions(cesta, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ZapisSouboru(cesta, QByteArray("nový"));
        QCOMPARE(Obsah(cesta), QByteArray("nový"));
        QCOMPARE(QFile::permissions(cesta) &
                     ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(SouboryVe(slozka.path()), QStringList{QStringLiteral("2010-02-13.sdn")});
    }

    void plnyDiskNechaPuvodniSouborBezeZmeny()
    {
        TMalyDisk disk(16);
        if (!disk.Pripojen())
            QSKIP("needs root to mount a small tmpfs");
        const QString cesta = disk.Cesta(QStringLiteral("2010-02-13.sdn"));
        const QByteArray puvodni(4000, 'p');
        Zapis(cesta, puvodni);
        QVERIFY_THROWS_EXCEPTION(VesnorChyba, ZapisSouboru(cesta, QByteArray(64 * 1024, 'n')));
        QCOMPARE(Obsah(cesta), puvodni);
        QCOMPARE(SouboryVe(QFileInfo(cesta).path()), QStringList{QStringLiteral("2010-02-13.sdn")});
    }

    void nemennySouborJeHlasenANezmenen()
    {
        QTemporaryDir slozka;
        const QString cesta = slozka.filePath(QStringLiteral("zarun.ini"));
        Zapis(cesta, QByteArray("[Profil]\r\n"));
        TNemenny zamek(cesta);
        if (!zamek.Nastaveno())
            QSKIP("needs root and chattr");
        try {
            ZapisSouboru(cesta, QByteArray("[Jiny]\r\n"));
            QFAIL("an immutable file was replaced");
        } catch (const VesnorChyba& chyba) {
            QVERIFY(chyba.text().contains(QStringLiteral("zarun.ini")));
        }
        QCOMPARE(Obsah(cesta), QByteArray("[Profil]\r\n"));
        QCOMPARE(SouboryVe(slozka.path()), QStringList{QStringLiteral("zarun.ini")});
    }

    void chybejiciSlozkaJeChyba()
    {
        QTemporaryDir slozka;
        QVERIFY_THROWS_EXCEPTION(VesnorChyba,
                                 ZapisSouboru(slozka.filePath(QStringLiteral("neni/soubor.ini")), "x"));
    }
};

QTEST_GUILESS_MAIN(TestZapisSouboru)
#include "tst_zapissouboru.moc"
