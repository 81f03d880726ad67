// The dictionary that ships with the program: every file reads completely and as intended.

#include "dictionary/SnarSoubory.h"
#include "storage/Text1250.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTest>

namespace {
// The data folder of the sources holds "snar" as a program folder does.
QString Data()
{
    return QStringLiteral(VESNOR_DATA);
}
QString ZdrojSnare()
{
    return Data() + QStringLiteral("/snar");
}

// A file that cannot be opened gives an empty array, the same as an empty file, so soubor()
// rejects empty content before it looks at anything else.
QByteArray Precti(const QString& cesta)
{
    QFile soubor(cesta);
    return soubor.open(QIODevice::ReadOnly) ? soubor.readAll() : QByteArray();
}

// The pattern allows one character between "snar" and ".txt", so the "verze" file is not listed.
// The tests rely on this shape when they take the letter from position 4 of the name.
QStringList SouboryPismen()
{
    return QDir(ZdrojSnare()).entryList({QStringLiteral("snar?.txt")}, QDir::Files, QDir::Name);
}
} // namespace

class TestDodanySnar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void soubor_data()
    {
        QTest::addColumn<QString>("nazev");
        // One row per file, so a failure names the letter file it comes from.
        for (const QString& nazev : SouboryPismen())
            QTest::newRow(qPrintable(nazev)) << nazev;
    }

    // Each line is a whole meaning: four fields, each ended by its ";", none of them cut.
    void soubor()
    {
        QFETCH(QString, nazev);
        const QChar pismeno = nazev.at(4);
        const QByteArray bajty = Precti(ZdrojSnare() + QLatin1Char('/') + nazev);
        QVERIFY(!bajty.isEmpty());
        QVERIFY2(bajty.endsWith("\r\n"), "the last line has no CR LF");
        // Equal counts mean that no LF or CR stands outside a CR LF pair.
        QCOMPARE(bajty.count("\r\n"), bajty.count('\n'));
        QCOMPARE(bajty.count("\r\n"), bajty.count('\r'));
        QStringDecoder utf8(QStringConverter::Utf8);
        // The decoder works lazily: the conversion to QString runs it, and only then does
        // hasError() tell anything. The check needs at least one accented letter in every file,
        // because pure ASCII is valid UTF-8 too.
        const QString jakoUtf8 = utf8.decode(bajty);
        QVERIFY2(utf8.hasError(), "the file looks like UTF-8, not Windows-1250");

        const QString text = DekodujText1250(bajty);
        // Encoding the decoded text again must give the same bytes, so no byte was replaced by a
        // substitute character on the way.
        QCOMPARE(KodujText1250(text), bajty);
        int radku = 0;
        for (const QStringView radek : RadkySnare(text)) {
            ++radku;
            const QByteArray popis = radek.toUtf8();
            QVERIFY2(radek.count(QLatin1Char(';')) == 4 && radek.endsWith(QLatin1Char(';')),
                     popis.constData());
            const TRadekSnare r = RozdelRadekSnare(radek);
            QVERIFY2(!r.celyNazev.isEmpty() && !r.upresneni.isEmpty() && !r.vyznam.isEmpty() &&
                         !r.zdroj.isEmpty(),
                     popis.constData());
            QVERIFY2(r.celyNazev == r.nazev, popis.constData());
            // The split gives five parts, the last one empty after the closing ";". The meaning,
            // pole[2], is not compared because a ",," in the file is read as ";" and the two texts
            // may differ.
            const QStringList pole = radek.toString().split(QLatin1Char(';'));
            QVERIFY2(pole[1] == r.upresneni && pole[3] == r.zdroj, popis.constData());
            // Form D splits an accented letter into its base letter and the accent, so "Čert"
            // starts with "C" and belongs to snarC.txt. The name was checked above not to be
            // empty, which at(0) needs.
            QVERIFY2(r.celyNazev.normalized(QString::NormalizationForm_D).at(0).toUpper() == pismeno,
                     popis.constData());
        }

        const std::optional<TSnarSeznam> seznam = NactiPismeno(Data(), pismeno);
        QVERIFY(seznam);
        // Loading joins neighbouring lines of one name into one entry with several meanings. The
        // sum of the meanings must therefore equal the number of lines, or a line was lost.
        int vyznamu = 0;
        for (const RSnar& heslo : seznam->Hesla())
            vyznamu += heslo.Pocet;
        QCOMPARE(vyznamu, radku);
        // The meanings of one name stand together, so the name is listed once.
        QStringList jmena = seznam->Nazvy();
        jmena.removeDuplicates();
        QCOMPARE(jmena.size(), seznam->Pocet());
    }

    void celySnar()
    {
        int hesel = 0;
        int viceVyznamu = 0;
        int stredniku = 0;
        QSet<QString> upresneni;
        QSet<QString> zdroje;
        const QStringList soubory = SouboryPismen();
        for (const QString& nazev : soubory) {
            const std::optional<TSnarSeznam> seznam = NactiPismeno(Data(), nazev.at(4));
            QVERIFY(seznam);
            hesel += int(seznam->Pocet());
            for (const RSnar& heslo : seznam->Hesla()) {
                // The comparison adds 1 for an entry with more than one meaning and 0 otherwise.
                viceVyznamu += heslo.Pocet > 1;
                for (int i = 0; i < heslo.Pocet; ++i) {
                    stredniku += heslo.Vyznam[i].contains(QLatin1Char(';'));
                    upresneni.insert(heslo.Upresneni[i]);
                    zdroje.insert(heslo.Zdroj[i]);
                }
            }
        }
        // These are lower bounds, not exact counts, so the dictionary may grow without a change
        // here.
        QVERIFY2(hesel >= 400, qPrintable(QString::number(hesel)));
        QVERIFY(soubory.size() >= 20);
        QVERIFY(viceVyznamu >= 20);
        QVERIFY(stredniku >= 3);
        for (const char* slovo : {"vidět", "být", "mít"})
            QVERIFY2(upresneni.contains(QString::fromUtf8(slovo)), slovo);
        for (const QString& zdroj : zdroje)
            QVERIFY2(zdroj.startsWith(QStringLiteral("Sbírka Vesnor")), qPrintable(zdroj));
    }

    void verze()
    {
        const TVerzeSnare verze = NactiVerziSnare(Data());
        QVERIFY(verze.SnarVerzeCislo > 0);
        QVERIFY(!verze.SnarVerzeNazev.isEmpty());
        QVERIFY(!verze.SnarVerzeDatum.isEmpty());
    }

    // The build places the same files beside the program.
    void vedleProgramu()
    {
        const QString cil = QCoreApplication::applicationDirPath() + QStringLiteral("/snar/");
        QStringList soubory = SouboryPismen();
        // The version file does not match the letter pattern and has to be added by hand.
        soubory.append(QStringLiteral("verze"));
        for (const QString& nazev : soubory)
            QVERIFY2(Precti(cil + nazev) == Precti(ZdrojSnare() + QLatin1Char('/') + nazev),
                     qPrintable(nazev));
    }
};

QTEST_GUILESS_MAIN(TestDodanySnar)
#include "tst_dodanysnar.moc"
