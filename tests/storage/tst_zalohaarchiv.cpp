#include "ProgramovaSlozka.h"
#include "SelhaniDisku.h"
#include "storage/VesnorChyba.h"
#include "storage/ZalohaArchiv.h"

#include <QDirIterator>
#include <QMap>
#include <QRandomGenerator>
#include <QtEndian>
#include <QTest>

#include <functional>
#include <zlib.h>

namespace {
// "abc" compressed at the default level: the zlib header 78 9C fixes window and level.
const QByteArray kAbcProud = QByteArray::fromHex("789c4b4c4a0600024d0127");

constexpr auto Precti = &TProgramovaSlozka::Precti;
// Also creates missing parent folders; the tests rely on that when they write into paths nobody
// made.
constexpr auto Zapis = &TProgramovaSlozka::Zapis;

// The target need not exist, which odkazVCiliNeniSledovan uses for a dangling link. A failed
// QVERIFY leaves this helper only; the calling test is marked as failed but runs on.
void Odkaz(const QString& cil, const QString& cesta)
{
    QVERIFY(QDir().mkpath(QFileInfo(cesta).path()));
    QVERIFY(QFile::link(cil, cesta));
}

// Four bytes, lowest first. The cast wraps negative numbers on purpose: -1 becomes FF FF FF FF,
// which the tests of negative sizes need.
QByteArray Le32(qint64 cislo)
{
    QByteArray bajty(4, '\0');
    qToLittleEndian<quint32>(quint32(cislo), bajty.data());
    return bajty;
}

// One entry exactly as the format lays it out, with a stream of our own choosing.
QByteArray SurovaPolozka(const QByteArray& adresar, const QByteArray& nazev, qint64 velikost,
                         const QByteArray& data)
{
    return char(adresar.size()) + adresar + char(nazev.size()) + nazev + Le32(velikost) + Le32(data.size()) +
           data;
}

QByteArray Polozka(const QByteArray& adresar, const QByteArray& nazev, const QByteArray& obsah)
{
    QByteArray data;
    // An empty file has no stream at all, not a compressed empty one: both sizes are 0.
    if (!obsah.isEmpty()) {
        // The upper limit for the buffer; compress2 then sets delka to the real length, and the
        // rest is cut off below.
        uLongf delka = compressBound(uLong(obsah.size()));
        data.resize(qsizetype(delka));
        const int vysledek = compress2(reinterpret_cast<Bytef*>(data.data()), &delka,
                                       reinterpret_cast<const Bytef*>(obsah.constData()), uLong(obsah.size()),
                                       Z_DEFAULT_COMPRESSION);
        // QVERIFY returns without a value, so it cannot be used in a function that returns one.
        if (vysledek != Z_OK)
            qFatal("compress2 failed");
        data.truncate(qsizetype(delka));
    }
    return SurovaPolozka(adresar, nazev, obsah.size(), data);
}

// Everything under a folder without following links: files with their bytes, folders and
// links marked, so any change anywhere shows.
QMap<QString, QByteArray> Strom(const QString& slozka)
{
    QMap<QString, QByteArray> strom;
    // Hidden shows files starting with a dot, such as leftovers of an unfinished write, and System
    // shows dangling links. Without these flags a change could go unseen.
    QDirIterator it(slozka, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir koren(slozka);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // Relative to the folder, so that trees in two different places can be compared.
        const QString cesta = koren.relativeFilePath(info.filePath());
        // Must come before isDir, which follows links and would report a link to a folder as a
        // folder.
        if (info.isSymLink())
            strom[cesta] = "<odkaz> " + QFile::encodeName(info.symLinkTarget());
        else if (info.isDir())
            strom[cesta] = "<složka>";
        else
            strom[cesta] = Precti(info.filePath());
    }
    return strom;
}

// Returns the text of the error, or a marker when the action succeeds, so a missing error fails
// the comparison with the marker in view. Exceptions of other types pass through.
QString Zprava(const std::function<void()>& akce)
{
    try {
        akce();
    } catch (const VesnorChyba& chyba) {
        return chyba.text();
    }
    return QStringLiteral("<bez chyby>");
}

const QString kCesky = QStringLiteral("žluťoučký.sdn");
// The same name as kCesky in Windows-1250, the encoding of names in the archive. Change both
// together.
const QByteArray kCesky1250("\x9Elu\x9Dou\xE8k\xFD.sdn");

// A diary folder with a subfolder between files, names differing only in case, a hidden file,
// an empty file, a Czech name, binary content, and links and a leftover temporary file that
// must stay out of the archive.
void VytvorDenik(const QString& denik, const QString& venku)
{
    Zapis(denik + QStringLiteral("/a.sdn"), "[DEN]\r\nPOCET=1\r\n");
    Zapis(denik + QStringLiteral("/B/x.obr"), QByteArray("\x00\x01\xFF\r\n\x00", 6));
    Zapis(denik + QStringLiteral("/B/.skryty"), "h");
    // This name and the next are two files on a case-sensitive file system only; elsewhere the
    // second would overwrite the first.
    Zapis(denik + QStringLiteral("/C.sdn"), "abc");
    Zapis(denik + QStringLiteral("/c.sdn"), "");
    Zapis(denik + QLatin1Char('/') + kCesky, "kůň");
    Zapis(venku + QStringLiteral("/tajne.sdn"), "cizí");
    Zapis(denik + QStringLiteral("/B/.vesnor-zapis-x.obr.Ab12Cd"), "zbytek přerušeného zápisu");
    // One link to a file inside the diary and one to a folder outside; neither may be packed or
    // followed.
    Odkaz(denik + QStringLiteral("/a.sdn"), denik + QStringLiteral("/d.sdn"));
    Odkaz(venku, denik + QStringLiteral("/E"));
}

QByteArray OcekavanyDenik()
{
    // Entries are sorted without regard to case, with a folder's content in the folder's place: a,
    // B, C, c, then the accented name. Two entries are spelled out as raw bytes to check the
    // layout independently of the helpers. Their literals are split after \x05 because C and c are
    // hexadecimal digits and would otherwise become part of the escape.
    return Polozka("", "a.sdn", "[DEN]\r\nPOCET=1\r\n") + Polozka("B\\", ".skryty", "h") +
           Polozka("B\\", "x.obr", QByteArray("\x00\x01\xFF\r\n\x00", 6)) +
           QByteArray("\x00\x05"
                      "C.sdn\x03\x00\x00\x00\x0B\x00\x00\x00",
                      15) +
           kAbcProud +
           QByteArray("\x00\x05"
                      "c.sdn\x00\x00\x00\x00\x00\x00\x00\x00",
                      15) +
           Polozka("", kCesky1250, "kůň");
}
} // namespace

class TestZalohaArchiv : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void zabaleniDavaPresneBajty()
    {
        QTemporaryDir tmp;
        VytvorDenik(tmp.filePath(QStringLiteral("szarun")), tmp.filePath(QStringLiteral("venku")));
        const QString archiv = tmp.filePath(QStringLiteral("szaloha1.sdz"));
        // Longer leftovers of the old archive would show in the comparison if the file were not
        // replaced as a whole.
        Zapis(archiv, "starý obsah, který se celý nahradí");

        ZabalSlozku(tmp.filePath(QStringLiteral("szarun")), archiv);
        QCOMPARE(Precti(archiv), OcekavanyDenik());
    }

    void nejdelsiPoleSeVejde()
    {
        QTemporaryDir tmp;
        // 126 + 1 + 127 characters plus the closing backslash make 255, the most that one length
        // byte can hold. Two levels are needed because a single name on common file systems ends
        // at 255 bytes. The file name is 255 bytes long as well.
        const QString adresar =
            QString(126, QLatin1Char('x')) + QLatin1Char('/') + QString(127, QLatin1Char('y'));
        const QString nazev = QString(251, QLatin1Char('n')) + QStringLiteral(".sdn");
        Zapis(tmp.filePath(QStringLiteral("denik/") + adresar + QLatin1Char('/') + nazev), "obsah");

        ZabalSlozku(tmp.filePath(QStringLiteral("denik")), tmp.filePath(QStringLiteral("z.sdz")));
        const QByteArray ocekavany =
            Polozka(QByteArray(126, 'x') + '\\' + QByteArray(127, 'y') + '\\', nazev.toLatin1(), "obsah");
        QCOMPARE(Precti(tmp.filePath(QStringLiteral("z.sdz"))), ocekavany);
        // Proves that the test really reaches the limit. The cast is needed because 255 in a
        // signed char reads as -1.
        QCOMPARE(uchar(ocekavany.at(0)), uchar(255));
    }

    void zabaleniOdmitneCoFormatNepojme_data()
    {
        QTest::addColumn<QString>("soubor");
        QTest::addColumn<qint64>("velikost");
        QTest::addColumn<QString>("zprava");
        // One character more than in nejdelsiPoleSeVejde: 126 + 1 + 128 and the closing backslash
        // make 256.
        QTest::newRow("složka o 256 bajtech")
            << QString(126, QLatin1Char('x')) + QLatin1Char('/') + QString(128, QLatin1Char('y')) +
                   QStringLiteral("/f.sdn")
            << qint64(1) << QStringLiteral("Cesta ke složce má v záloze 256 B");
        QTest::newRow("znak mimo Windows-1250")
            << QStringLiteral("日記.sdn") << qint64(1) << QStringLiteral("U+65E5");
        // A legal file name on Unix, but in the archive the backslash separates folders, so it
        // would come back as a different path.
        QTest::newRow("zpětné lomítko v názvu")
            << QStringLiteral("a\\b.sdn") << qint64(1) << QStringLiteral("„\\“");
        QTest::newRow("dvojtečka v názvu")
            << QStringLiteral("12:00.obr") << qint64(1) << QStringLiteral("„:“");
        // One byte over the limit.
        QTest::newRow("soubor nad limit")
            << QStringLiteral("velky.obr") << kNejvetsiSouborZalohy + 1 << QStringLiteral("nejvýše do");
    }

    void zabaleniOdmitneCoFormatNepojme()
    {
        QFETCH(QString, soubor);
        QFETCH(qint64, velikost);
        QFETCH(QString, zprava);
        QTemporaryDir tmp;
        const QString denik = tmp.filePath(QStringLiteral("denik"));
        Zapis(denik + QStringLiteral("/2010-01-01.sdn"), "dobrý");
        Zapis(denik + QLatin1Char('/') + soubor, "");
        QVERIFY(QFile::resize(denik + QLatin1Char('/') + soubor, velikost)); // sparse, costs no disk
        const QString archiv = tmp.filePath(QStringLiteral("zalohy/azaloha1.sdz"));
        Zapis(archiv, "stará záloha");

        const QString text = Zprava([&] { ZabalSlozku(denik, archiv); });
        // The message must name the reason and the file, so the user can find what to rename or
        // remove.
        QVERIFY2(text.contains(zprava) && text.contains(QFileInfo(soubor).fileName()), qPrintable(text));
        // The previous backup survives, and no unfinished file stays beside it.
        QCOMPARE(Strom(tmp.filePath(QStringLiteral("zalohy"))),
                 (QMap<QString, QByteArray>{{QStringLiteral("azaloha1.sdz"), "stará záloha"}}));
    }

    void obnoveniVraciStejnyStrom()
    {
        QTemporaryDir tmp;
        const QString denik = tmp.filePath(QStringLiteral("szarun"));
        VytvorDenik(denik, tmp.filePath(QStringLiteral("venku")));
        QByteArray velky(300 * 1024, Qt::Uninitialized); // several inflate rounds
        // A fixed seed gives the same content in every run.
        QRandomGenerator nahoda(42);
        // Four possible values carry two bits per byte, so the stream stays near a quarter of the
        // 307200 bytes: too big for one small buffer, yet truly compressed.
        for (char& bajt : velky)
            bajt = char(nahoda.bounded(4));
        Zapis(denik + QStringLiteral("/B/velky.obr"), velky);
        const QString archiv = tmp.filePath(QStringLiteral("z.sdz"));
        ZabalSlozku(denik, archiv);

        QStringList polozky;
        for (const TPolozkaArchivu& p : OverArchiv(archiv))
            polozky << QStringLiteral("%1|%2|%3|%4")
                           .arg(p.adresar, p.nazev)
                           .arg(p.velikost)
                           .arg(p.komprimovano > 0);
        // Sizes are in bytes of content, so "kůň" counts 5 in UTF-8. The last field tells whether
        // the entry has a stream; for the empty c.sdn it is 0.
        QCOMPARE(polozky,
                 (QStringList{QStringLiteral("|a.sdn|16|1"), QStringLiteral("B\\|.skryty|1|1"),
                              QStringLiteral("B\\|velky.obr|307200|1"), QStringLiteral("B\\|x.obr|6|1"),
                              QStringLiteral("|C.sdn|3|1"), QStringLiteral("|c.sdn|0|0"),
                              QStringLiteral("|") + kCesky + QStringLiteral("|5|1")}));

        auto ocekavany = Strom(denik);
        // The links and the leftover temporary file were not packed, so they cannot come back. The
        // link E is a single entry because Strom does not go into it.
        ocekavany.remove(QStringLiteral("d.sdn"));
        ocekavany.remove(QStringLiteral("E"));
        ocekavany.remove(QStringLiteral("B/.vesnor-zapis-x.obr.Ab12Cd"));

        const QString nova = tmp.filePath(QStringLiteral("nova/slozka"));
        RozbalArchiv(archiv, nova);
        QCOMPARE(Strom(nova), ocekavany);

        // Restoring over an existing folder merges: files in the archive replace their namesakes,
        // others stay. The old a.sdn is longer than the new one, so a file overwritten without
        // being shortened would show its old tail.
        const QString existujici = tmp.filePath(QStringLiteral("existujici"));
        Zapis(existujici + QStringLiteral("/a.sdn"), "starý den, delší než nový obsah souboru");
        Zapis(existujici + QStringLiteral("/jiny.sdn"), "zůstane");
        Zapis(existujici + QStringLiteral("/B/stary.obr"), "zůstane také");
        RozbalArchiv(archiv, existujici);
        ocekavany[QStringLiteral("jiny.sdn")] = "zůstane";
        ocekavany[QStringLiteral("B/stary.obr")] = "zůstane také";
        QCOMPARE(Strom(existujici), ocekavany);
    }

    // A missing diary folder is not an error. It gives an archive of zero bytes, which is valid,
    // has no entries, and creates not even the target folder when restored.
    void prazdnyArchivNicNevytvori()
    {
        QTemporaryDir tmp;
        const QString archiv = tmp.filePath(QStringLiteral("z.sdz"));
        ZabalSlozku(tmp.filePath(QStringLiteral("chybi")), archiv);
        QCOMPARE(Precti(archiv), QByteArray());
        QVERIFY(OverArchiv(archiv).empty());
        RozbalArchiv(archiv, tmp.filePath(QStringLiteral("cil")));
        QVERIFY(!QFileInfo::exists(tmp.filePath(QStringLiteral("cil"))));
    }

    // Each row is a faulty entry that the test puts behind a sound one, which is why the messages
    // speak of entry 2. The rows cover cut-off fields, false sizes, damaged streams, forbidden
    // paths and conflicts with the first entry.
    void spatnyArchivNicNezapise_data()
    {
        QTest::addColumn<QByteArray>("vadna");
        QTest::addColumn<QString>("zprava");
        const QByteArray abc = kAbcProud;
        // Size and stream are right here, so just the path can be the reason for a refusal.
        const auto cesta = [&](const QByteArray& adresar, const QByteArray& nazev) {
            return SurovaPolozka(adresar, nazev, 3, abc);
        };
        QByteArray spatnySoucet = abc;
        // A zlib stream ends with a checksum. Flipping the lowest bit turns its last byte from 27
        // to 26: the data still unpack to "abc", but the sum no longer fits.
        spatnySoucet[spatnySoucet.size() - 1] = char(spatnySoucet.back() ^ 1);

        QTest::newRow("jen délka adresáře") << QByteArray(1, '\0') << QStringLiteral("položka 2 je neúplná");
        // Announces five bytes of folder, and three follow.
        QTest::newRow("useknutý adresář") << QByteArray("\x05sub") << QStringLiteral("položka 2 je neúplná");
        // Three of the four size bytes are there. The name has been read by then, so the message
        // can give it.
        QTest::newRow("useknuté velikosti")
            << QByteArray("\x00\x05x.sdn\x03\x00\x00", 10) << QStringLiteral("položka 2 (x.sdn) je neúplná");
        QTest::newRow("useknutá data") << SurovaPolozka("", "x.sdn", 3, abc).chopped(4)
                                       << QStringLiteral("položka 2 (x.sdn) je neúplná");
        // States 2147483647 bytes of stream where 11 follow. The stated length must be checked
        // against what is left of the file.
        QTest::newRow("uvedená data za koncem souboru")
            << QByteArray("\x00\x05x.sdn\x03\x00\x00\x00\xFF\xFF\xFF\x7F", 15) + abc
            << QStringLiteral("položka 2 (x.sdn) je neúplná");
        // FF FF FF FF counts as -1, because sizes in the archive are signed.
        QTest::newRow("záporná komprimovaná velikost")
            << QByteArray("\x00\x05x.sdn\x03\x00\x00\x00\xFF\xFF\xFF\xFF", 15)
            << QStringLiteral("zápornou velikost");
        QTest::newRow("záporná velikost")
            << SurovaPolozka("", "x.sdn", -1, abc) << QStringLiteral("zápornou velikost");
        QTest::newRow("poškozený zlib")
            << SurovaPolozka("", "x.sdn", 3, QByteArray("\x78\x9C\xFF\xFF\xFF\xFF"))
            << QStringLiteral("poškozená komprimovaná data");
        QTest::newRow("chybný kontrolní součet")
            << SurovaPolozka("", "x.sdn", 3, spatnySoucet) << QStringLiteral("poškozená komprimovaná data");
        // The stream itself is complete, but the entry claims two bytes more. They must not be
        // skipped silently.
        QTest::newRow("proud končí před koncem položky")
            << SurovaPolozka("", "x.sdn", 3, abc + QByteArray(2, '\0'))
            << QStringLiteral("nadbytečné bajty (2 B)");
        // The last byte of the checksum is missing, so the stream never reaches its end.
        QTest::newRow("proud končí až za položkou")
            << SurovaPolozka("", "x.sdn", 3, abc.chopped(1)) << QStringLiteral("neúplná komprimovaná data");
        QTest::newRow("uvedená velikost větší")
            << SurovaPolozka("", "x.sdn", 4, abc) << QStringLiteral("velikost 3 B místo uvedené 4 B");
        QTest::newRow("uvedená velikost menší")
            << SurovaPolozka("", "x.sdn", 2, abc) << QStringLiteral("větší než uvedená velikost 2 B");
        // Refused by the size limit, not by a comparison with the three bytes that really unpack.
        QTest::newRow("obří velikost, drobná data")
            << SurovaPolozka("", "x.sdn", 0x7FFFFFFF, abc) << QStringLiteral("nejvýše do");
        // No stream is allowed for an empty file only.
        QTest::newRow("velikost bez dat")
            << SurovaPolozka("", "x.sdn", 5, {}) << QStringLiteral("uvádí velikost 5 B");
        QTest::newRow("..\\") << cesta("..\\", "x.sdn") << QStringLiteral("„..“");
        QTest::newRow("sub\\..\\") << cesta("sub\\..\\", "x.sdn") << QStringLiteral("„..“");
        QTest::newRow(".\\") << cesta(".\\", "x.sdn") << QStringLiteral("„.“");
        QTest::newRow("/etc/") << cesta("/etc/", "passwd") << QStringLiteral("nepřípustnou cestu");
        QTest::newRow("C:\\") << cesta("C:\\", "x.sdn") << QStringLiteral("„:“");
        QTest::newRow("\\\\server\\") << cesta("\\\\server\\", "x.sdn") << QStringLiteral("absolutní cesta");
        QTest::newRow("\\") << cesta("\\", "x.sdn") << QStringLiteral("absolutní cesta");
        QTest::newRow("sub\\\\") << cesta("sub\\\\", "x.sdn") << QStringLiteral("prázdná část cesty");
        // A folder field is either empty or ends with a backslash.
        QTest::newRow("adresář bez lomítka") << cesta("sub", "x.sdn") << QStringLiteral("nekončí znakem");
        QTest::newRow("prázdný název") << cesta("sub\\", "") << QStringLiteral("chybí název souboru");
        QTest::newRow("název ..") << cesta("", "..") << QStringLiteral("„..“");
        QTest::newRow("název s /") << cesta("", "../x.sdn") << QStringLiteral("„/“");
        QTest::newRow("název s \\") << cesta("", "..\\x.sdn") << QStringLiteral("„\\“");
        QTest::newRow("název s NUL") << cesta("", QByteArray("x\0.sdn", 6)) << QStringLiteral("znak NUL");
        QTest::newRow("název s diskem") << cesta("", "C:x.sdn") << QStringLiteral("„:“");
        // The first entry already has this path; the message must point to both.
        QTest::newRow("týž soubor dvakrát")
            << cesta("", "dobry.sdn") << QStringLiteral("poprvé jako položka 1");
        // The same name would have to be a file for entry 1 and a folder for entry 2.
        QTest::newRow("soubor jako složka")
            << cesta("dobry.sdn\\", "x.sdn") << QStringLiteral("kterou položka 1 ukládá jako soubor");
    }

    // The first entry is sound and would overwrite a file: nothing at all may be written.
    void spatnyArchivNicNezapise()
    {
        QFETCH(QByteArray, vadna);
        QFETCH(QString, zprava);
        QTemporaryDir tmp;
        const QString archiv = tmp.filePath(QStringLiteral("z.sdz"));
        Zapis(archiv, Polozka("", "dobry.sdn", "nový") + vadna);
        const QString cil = tmp.filePath(QStringLiteral("cil/szarun"));
        Zapis(cil + QStringLiteral("/dobry.sdn"), "starý");
        Zapis(cil + QStringLiteral("/jiny.sdn"), "jiný");
        // Taken over the whole temporary folder, so the archive, the target and anything new
        // beside them are covered.
        const auto pred = Strom(tmp.path());

        const QString text = Zprava([&] { OverArchiv(archiv); });
        QVERIFY2(text.startsWith(QStringLiteral("Záloha je poškozená: položka 2")) && text.contains(zprava),
                 qPrintable(text));
        // Restoring must refuse with the same message as verifying. The second call aims at a
        // folder that does not exist, and the final comparison shows it was not created.
        QCOMPARE(Zprava([&] { RozbalArchiv(archiv, cil); }), text);
        QCOMPARE(Zprava([&] { RozbalArchiv(archiv, tmp.filePath(QStringLiteral("nova"))); }), text);
        QCOMPARE(Strom(tmp.path()), pred);
    }

    // Each row puts an obstacle in the target where the sound archive wants to write. Links lead
    // to the folder "venku" outside the target, where nothing may be changed or created.
    void odkazVCiliNeniSledovan_data()
    {
        QTest::addColumn<QString>("cesta");
        QTest::addColumn<QString>("odkazNa"); // empty: a plain folder or file instead
        QTest::addColumn<bool>("slozka");
        QTest::addColumn<QString>("zprava");
        QTest::newRow("složka je odkaz ven")
            << QStringLiteral("B") << QStringLiteral("venku") << false << QStringLiteral("přes odkaz");
        // Nothing exists at venku/nic. A plain existence check reports such a link as absent, and
        // creating the folder or file could then go through it.
        QTest::newRow("složka je prázdný odkaz")
            << QStringLiteral("B") << QStringLiteral("venku/nic") << false << QStringLiteral("přes odkaz");
        QTest::newRow("soubor je odkaz ven") << QStringLiteral("B/x.obr") << QStringLiteral("venku/tajne.sdn")
                                             << false << QStringLiteral("přes odkaz");
        QTest::newRow("soubor místo složky")
            << QStringLiteral("B") << QString() << false << QStringLiteral("ta je však souborem");
        QTest::newRow("složka místo souboru")
            << QStringLiteral("a.sdn") << QString() << true << QStringLiteral("by přepsala složku");
    }

    void odkazVCiliNeniSledovan()
    {
        QFETCH(QString, cesta);
        QFETCH(QString, odkazNa);
        QFETCH(bool, slozka);
        QFETCH(QString, zprava);
        QTemporaryDir tmp;
        const QString archiv = tmp.filePath(QStringLiteral("z.sdz"));
        // In the rows about B the first entry, a.sdn, has a free way. It must not be written
        // either, so the target has to be checked for every entry before the first write.
        Zapis(archiv, Polozka("", "a.sdn", "nový") + Polozka("B\\", "x.obr", "nový"));
        Zapis(tmp.filePath(QStringLiteral("venku/tajne.sdn")), "cizí");
        const QString cil = tmp.filePath(QStringLiteral("cil"));
        QVERIFY(QDir().mkpath(cil));
        // For B/x.obr, Odkaz makes B a real folder, so the link is the file itself.
        const QString misto = cil + QLatin1Char('/') + cesta;
        if (!odkazNa.isEmpty())
            Odkaz(tmp.filePath(odkazNa), misto);
        else if (slozka)
            QVERIFY(QDir().mkpath(misto));
        else
            Zapis(misto, "soubor");
        const auto pred = Strom(tmp.path());

        const QString text = Zprava([&] { RozbalArchiv(archiv, cil); });
        QVERIFY2(text.startsWith(QStringLiteral("Zálohu nelze obnovit")) && text.contains(zprava),
                 qPrintable(text));
        QCOMPARE(Strom(tmp.path()), pred);
    }

    void prvniZalohaZalozeSlozkuACisloJedna()
    {
        QTemporaryDir tmp;
        Zapis(tmp.filePath(QStringLiteral("azarun/2010-01-02.sdn")), "astrální");
        Zapis(tmp.filePath(QStringLiteral("szarun/2010-01-03.sdn")), "sen");
        QVERIFY(QDir().mkpath(tmp.filePath(QStringLiteral("bzarun"))));
        quint8 cislo = 7; // remembered from a profile whose backups were deleted

        const QString vysledek = ProvedZalohu(tmp.path(), cislo);
        QCOMPARE(cislo, quint8(1));
        const QString zalohy = tmp.filePath(QStringLiteral("zalohy"));
        QCOMPARE(Strom(zalohy),
                 (QMap<QString, QByteArray>{
                     {QStringLiteral("azaloha1.sdz"), Polozka("", "2010-01-02.sdn", "astrální")},
                     {QStringLiteral("bzaloha1.sdz"), ""},
                     {QStringLiteral("mzaloha1.sdz"), ""},
                     {QStringLiteral("szaloha1.sdz"), Polozka("", "2010-01-03.sdn", "sen")},
                 }));
        QStringList cesty;
        for (const char* nazev : {"azaloha1.sdz", "bzaloha1.sdz", "mzaloha1.sdz", "szaloha1.sdz"})
            cesty << QDir::toNativeSeparators(QDir(zalohy).absoluteFilePath(QLatin1String(nazev)));
        QCOMPARE(vysledek, cesty.join(QLatin1Char('\n')));
    }

    // The number goes up by one, and 10 is followed by 1. Just the exact value 10 turns the
    // circle: 255 is increased like any other and wraps to 0 in its eight bits.
    void cisloZalohyObihaKruh_data()
    {
        QTest::addColumn<int>("puvodni");
        QTest::addColumn<int>("nove");
        QTest::newRow("0 -> 1") << 0 << 1;
        QTest::newRow("9 -> 10") << 9 << 10;
        QTest::newRow("10 -> 1, přepíše") << 10 << 1;
        QTest::newRow("255 -> 0") << 255 << 0;
    }

    void cisloZalohyObihaKruh()
    {
        QFETCH(int, puvodni);
        QFETCH(int, nove);
        QTemporaryDir tmp;
        Zapis(tmp.filePath(QStringLiteral("mzarun/2010-01-02.sdn")), "magický");
        const QString zalohy = tmp.filePath(QStringLiteral("zalohy"));
        // Since the backup folder exists, the number passed in is used and not reset. Some of
        // these files have the number a row arrives at and must be replaced, such as mzaloha10 in
        // "9 -> 10"; szaloha9 must survive every row.
        for (const QString& nazev : {QStringLiteral("azaloha1.sdz"), QStringLiteral("mzaloha1.sdz"),
                                     QStringLiteral("mzaloha10.sdz"), QStringLiteral("szaloha9.sdz")})
            Zapis(zalohy + QLatin1Char('/') + nazev, "stará záloha " + nazev.toLatin1());
        auto ocekavany = Strom(zalohy);

        quint8 cislo = quint8(puvodni);
        ProvedZalohu(tmp.path(), cislo);
        QCOMPARE(int(cislo), nove);
        // Just "mzarun" exists, so the other three archives come out empty, even where an older
        // one with content had the same name.
        for (const char pismeno : {'a', 'b', 's'})
            ocekavany[QLatin1Char(pismeno) + QStringLiteral("zaloha%1.sdz").arg(nove)] = "";
        ocekavany[QStringLiteral("mzaloha%1.sdz").arg(nove)] = Polozka("", "2010-01-02.sdn", "magický");
        QCOMPARE(Strom(zalohy), ocekavany);
    }

    void chybaBaleniZastaviZalohu()
    {
        QTemporaryDir tmp;
        Zapis(tmp.filePath(QStringLiteral("azarun/2010-01-02.sdn")), "astrální");
        // The backslash in the name makes the second of the four folders impossible to pack.
        Zapis(tmp.filePath(QStringLiteral("bzarun/den\\s lomítkem.sdn")), "nelze zabalit");
        Zapis(tmp.filePath(QStringLiteral("szarun/2010-01-03.sdn")), "sen");
        const QString zalohy = tmp.filePath(QStringLiteral("zalohy"));
        Zapis(zalohy + QStringLiteral("/bzaloha1.sdz"), "stará záloha");
        quint8 cislo = 10;

        QVERIFY_THROWS_EXCEPTION(VesnorChyba, ProvedZalohu(tmp.path(), cislo));
        // The number has moved from 10 to 1 although the backup failed, so it is changed before
        // packing starts.
        QCOMPARE(cislo, quint8(1));
        // The archive made before the failure stays, the old one at the failing place is
        // untouched, and the two after it are never started.
        QCOMPARE(Strom(zalohy),
                 (QMap<QString, QByteArray>{
                     {QStringLiteral("azaloha1.sdz"), Polozka("", "2010-01-02.sdn", "astrální")},
                     {QStringLiteral("bzaloha1.sdz"), "stará záloha"},
                 }));
    }

    void nevytvoritelnaSlozkaZaloh_data() { PridejZpusobyZamku(); }
    void nevytvoritelnaSlozkaZaloh()
    {
        QFETCH(bool, skutecne);
        QTemporaryDir tmp;
        // Declared after tmp and therefore destroyed first: the temporary folder is removed only
        // once the lock object is gone.
        TZamek zamek(skutecne, tmp.path());
        if (!zamek.Pripraven())
            QSKIP("needs root and chattr to make the profile folder immutable");
        quint8 cislo = 3;
        try {
            ProvedZalohu(tmp.path(), cislo);
            QFAIL("no error");
        } catch (const VesnorChyba& chyba) {
            // The whole text is compared, so any change of its wording has to be made here too.
            QCOMPARE(chyba.text(), QStringLiteral("Nelze vytvořit složka pro zálohy!"));
            // The kind lets callers tell this failure apart without reading the text.
            QCOMPARE(chyba.druh(), TDruhChyby::Slozka);
        }
        QVERIFY(!QFileInfo::exists(tmp.filePath(QStringLiteral("zalohy"))));
    }
};

QTEST_GUILESS_MAIN(TestZalohaArchiv)
#include "tst_zalohaarchiv.moc"
