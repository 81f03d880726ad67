#include "DialogySkriptovane.h"
#include "ProgramovaSlozka.h"
#include "SelhaniDisku.h"
#include "storage/DenniSoubor.h"
#include "storage/ObrazekSoubor.h"
#include "storage/VesnorChyba.h"
#include "TestAplikace.h"
#include "ui/writing/Obrazky.h"
#include "ui/writing/UnitObrazek.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QtEndian>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <zlib.h>

// QTest::addColumn and QFETCH keep values by meta type, so the enum has to be declared here before
// it can be a data column. The macro must stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(TOdpoved)

namespace {

const TDatumDne kDen = RozeberDatum(QStringLiteral("2010-02-13"));
const QString kZaznam = QStringLiteral("Let nad lesem");
// qRgb sets alpha to 255, so these compare equal to QImage::pixel() only for fully opaque pixels.
const QRgb kBila = qRgb(255, 255, 255);
const QRgb kCerna = qRgb(0, 0, 0);

// Joins the errors one per line, so that a failed QVERIFY2 prints them all.
QString Vypis(const QStringList& chyby)
{
    return chyby.join(QLatin1Char('\n'));
}

// QImage equality also compares the pixel format, so a decoded PNG could differ from a drawn
// picture with the same colours. Converting both sides to RGB32 leaves only size and colour to
// compare.
QImage Rgb(const QImage& obrazek)
{
    return obrazek.convertToFormat(QImage::Format_RGB32);
}

// A stroke with the left button held, as a user drags the mouse.
void Tah(QWidget* platno, const QList<QPoint>& body)
{
    // The list must hold at least one point, as first() and last() are taken without a check. With
    // a single point the stroke is a press and a release in the same place.
    QTest::mousePress(platno, Qt::LeftButton, {}, body.first());
    for (const QPoint& bod : body.mid(1)) {
        // The move is built by hand so that it reports the left button as held. The button
        // argument is NoButton, because no button caused the move itself.
        QMouseEvent pohyb(QEvent::MouseMove, bod, platno->mapToGlobal(bod), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
        // sendEvent delivers at once, so every move is handled before the release below ends the
        // stroke.
        QApplication::sendEvent(platno, &pohyb);
    }
    QTest::mouseRelease(platno, Qt::LeftButton, {}, body.last());
}

// Builds one PNG chunk: length, type, data, checksum. An empty IEND therefore comes to 12 bytes,
// with a length of 0.
QByteArray Chunk(const QByteArray& typ, const QByteArray& data)
{
    QByteArray chunk(4, '\0');
    // The length counts the data alone, while the checksum below covers the type and the data
    // together. Mixing these up would make the chunk invalid, and a test could then fail for the
    // wrong reason.
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    const QByteArray telo = typ + data;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(
        quint32(crc32(0, reinterpret_cast<const Bytef*>(telo.constData()), uInt(telo.size()))), crc.data());
    return chunk + telo + crc;
}

// A well-formed PNG header that declares a huge picture, followed by a few bytes of data:
// decoding it would need gigabytes.
QByteArray ObrovskePng(quint32 strana)
{
    // Bytes 10 to 12 (compression, filter, interlace) stay zero, which is valid for PNG. A side of
    // 60000 is written big-endian as 00 00 EA 60, once for the width and once for the height.
    QByteArray ihdr(13, '\0');
    qToBigEndian<quint32>(strana, ihdr.data());
    qToBigEndian<quint32>(strana, ihdr.data() + 4);
    ihdr[8] = 8; // bit depth
    ihdr[9] = 2; // RGB
    // The explicit length 4 of the IDAT data keeps its final zero byte, which would be lost if the
    // literal were read as a C string.
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + Chunk("IHDR", ihdr) +
           Chunk("IDAT", QByteArray("\x78\x9C\x03\x00", 4)) + Chunk("IEND", {});
}

// The two rectangles are placed unevenly, so mirrored(), which flips top to bottom, gives a
// different picture: the first one moves from rows 5-14 to rows 25-34. The 60 × 40 size also
// differs from the blank canvas.
QImage Vzorek()
{
    QImage obrazek(60, 40, QImage::Format_RGB32);
    obrazek.fill(Qt::white);
    QPainter malir(&obrazek);
    malir.fillRect(10, 5, 20, 10, QColor(200, 30, 30));
    malir.fillRect(35, 20, 15, 15, QColor(20, 40, 220));
    return obrazek;
}

// The picture window in place of the modal one: records what it was given and answers.
struct TZaznamOkna
{
    int spusteno = 0;
    QString nazev;
    QImage puvodni;
};

// The record is captured by reference and must outlive the returned function, while the answer is
// copied and returned on each call. An answer of std::nullopt means that there is no picture to
// save.
TOknoObrazku Okno(TZaznamOkna& zaznam, std::optional<QImage> odpoved)
{
    return [&zaznam, odpoved](QWidget*, const QString& nazev, const QImage& obrazek) {
        ++zaznam.spusteno;
        zaznam.nazev = nazev;
        zaznam.puvodni = obrazek;
        return odpoved;
    };
}

} // namespace

// Each slot is a separate test, and one with a partner named with _data runs once per row of it.
// Tests share no members, so each builds its own window, folder and script. As the class has
// Q_OBJECT and lives in a .cpp file, the .moc include at the end is required.
class TestObrazky : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oknoMaTitulekVelikostAPrazdnyObrazek();
    void kresleniMysiGumaVymazaniAZpet();
    void historieZpetMaMez();
    void zavreniSeZepta_data();
    void zavreniSeZepta();
    void nacteniObrazkuDoPlatna();

    void pridaniAnoZapiseStejneBodyPresSkutecneOkno();
    void pridaniNeNicNezapise();
    void pridaniSHeslemMaVNazvuJenPismenaSifry();
    // The rows come from the shared helper and supply the bool column skutecne that the test
    // fetches.
    void nezapsanyObrazekHlasiChybuANepridaSe_data() { PridejZpusobyZamku(); }
    void nezapsanyObrazekHlasiChybuANepridaSe();
    void upravaNacteUlozenyObrazekAUlozi();
    void upravaChybejicihoObrazkuZacinaPrazdnym();
    void poskozenySouborSeOtevrePrazdnySeZpravou_data();
    void poskozenySouborSeOtevrePrazdnySeZpravou();
};

void TestObrazky::oknoMaTitulekVelikostAPrazdnyObrazek()
{
    TFrmObrazek okno(QStringLiteral("Strom"), PrazdnyObrazek());
    okno.show();
    QVERIFY(QTest::qWaitForWindowExposed(&okno));
    QCOMPARE(okno.windowTitle(), QStringLiteral("Obrázek: Strom"));
    QCOMPARE(okno.size(), QSize(550, 430));

    // The canvas is looked up by its object name, so renaming the object in the window makes this
    // test fail.
    auto* platno = okno.findChild<TPlatno*>(QStringLiteral("OLE"));
    QVERIFY(platno);
    QCOMPARE(platno->size(), QSize(278, 199));
    QImage bila(278, 199, QImage::Format_RGB32);
    bila.fill(Qt::white);
    QCOMPARE(Rgb(okno.Obrazek()), bila);
    QVERIFY(platno->isVisible());
}

void TestObrazky::kresleniMysiGumaVymazaniAZpet()
{
    TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
    TFrmObrazek okno(QStringLiteral("Strom"), PrazdnyObrazek());
    okno.show();
    QVERIFY(QTest::qWaitForWindowActive(&okno)); // for the Ctrl+Z shortcut
    auto* platno = okno.findChild<TPlatno*>(QStringLiteral("OLE"));
    auto* zpet = okno.findChild<QAbstractButton*>(QStringLiteral("BtnZpet"));
    QVERIFY(platno && zpet);
    QVERIFY(!zpet->isEnabled());

    // The pixel at x = 150 lies between the points 120 and 200, so it is black only if the canvas
    // joins successive moves with a line and does not just dot the points.
    Tah(platno, {{20, 50}, {120, 50}, {200, 50}});
    QCOMPARE(okno.Obrazek().pixel(20, 50), kCerna);
    QCOMPARE(okno.Obrazek().pixel(150, 50), kCerna); // between two move events
    QCOMPARE(okno.Obrazek().pixel(150, 60), kBila);
    QVERIFY(zpet->isEnabled());
    // Kept as the state after one stroke, to be compared with the third undo below.
    const QImage cara = okno.Obrazek();

    // Another colour and thickness.
    QTest::mouseClick(okno.findChild<QAbstractButton*>(QStringLiteral("BtnBarva2")), Qt::LeftButton);
    okno.findChild<QComboBox*>(QStringLiteral("CmBoxTloustka"))->setCurrentIndex(3);
    // The stroke runs along x = 100 and the check is at x = 104, so it passes only if the chosen
    // thickness reaches 4 pixels to the side.
    Tah(platno, {{100, 100}, {100, 180}});
    QCOMPARE(okno.Obrazek().pixel(104, 140), qRgb(0xD0, 0x10, 0x10));

    // The eraser takes the black line away where it passes.
    QTest::mouseClick(okno.findChild<QAbstractButton*>(QStringLiteral("BtnGuma")), Qt::LeftButton);
    // The eraser crosses the black line at x = 140 only, so the pixel at x = 60 shows that the
    // rest of the line survives.
    Tah(platno, {{140, 40}, {140, 60}});
    QCOMPARE(okno.Obrazek().pixel(140, 50), kBila);
    QCOMPARE(okno.Obrazek().pixel(60, 50), kCerna);

    QTest::mouseClick(okno.findChild<QAbstractButton*>(QStringLiteral("BtnVymazat")), Qt::LeftButton);
    QCOMPARE(okno.Obrazek(), PrazdnyObrazek());

    // Each step back in order, down to the blank picture.
    QTest::mouseClick(zpet, Qt::LeftButton);
    // Four actions changed the picture: black stroke, red stroke, eraser, clearing. Four undos
    // lead back to the blank one, so choosing a colour, a thickness or the eraser must not add a
    // step of its own.
    QCOMPARE(okno.Obrazek().pixel(140, 50), kBila);
    QTest::mouseClick(zpet, Qt::LeftButton);
    QCOMPARE(okno.Obrazek().pixel(140, 50), kCerna);
    QCOMPARE(okno.Obrazek().pixel(104, 140), qRgb(0xD0, 0x10, 0x10));
    QTest::keyClick(&okno, Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(okno.Obrazek(), cara); // a shortcut clicks its button after a short delay
    QTest::mouseClick(zpet, Qt::LeftButton);
    QCOMPARE(okno.Obrazek(), PrazdnyObrazek());
    QVERIFY(!zpet->isEnabled());
    QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(Vypis(dialogy.Chyby())));
    QVERIFY(dialogy.Zpravy().empty());
}

// Three ways of closing times three answers give nine rows. Only Storno leaves the window open,
// whichever way was used.
void TestObrazky::zavreniSeZepta_data()
{
    QTest::addColumn<QString>("zpusob");
    QTest::addColumn<TOdpoved>("odpoved");
    QTest::addColumn<bool>("zustaneOtevrene");

    for (const QString& zpusob :
         {QStringLiteral("tlačítko"), QStringLiteral("Escape"), QStringLiteral("okno")}) {
        QTest::addRow("%s Ano", qPrintable(zpusob)) << zpusob << TOdpoved::Ano << false;
        QTest::addRow("%s Ne", qPrintable(zpusob)) << zpusob << TOdpoved::Ne << false;
        QTest::addRow("%s Storno", qPrintable(zpusob)) << zpusob << TOdpoved::Zrusit << true;
    }
}

void TestObrazky::zavreniSeZepta()
{
    QFETCH(QString, zpusob);
    QFETCH(TOdpoved, odpoved);
    QFETCH(bool, zustaneOtevrene);

    TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
    // The answer has to be queued before closing, because the question is raised while the click,
    // key or close() is being handled.
    dialogy.OcekavejZpravu(odpoved);
    TFrmObrazek okno(QStringLiteral("Strom"), PrazdnyObrazek());
    okno.show();
    QVERIFY(QTest::qWaitForWindowExposed(&okno));

    // The third way, "okno", falls through to close().
    if (zpusob == QLatin1String("tlačítko"))
        QTest::mouseClick(okno.findChild<QAbstractButton*>(QStringLiteral("BtnZavrit")), Qt::LeftButton);
    else if (zpusob == QLatin1String("Escape"))
        QTest::keyClick(&okno, Qt::Key_Escape);
    else
        okno.close();

    QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(Vypis(dialogy.Chyby())));
    // Nothing was drawn, yet exactly one question is expected: the window asks even about an
    // unchanged picture.
    QCOMPARE(dialogy.Zpravy().size(), std::size_t(1));
    const TZprava otazka{QStringLiteral("Uložit obrázek?"),
                         QStringLiteral("Přejete si obrázek uložit?"),
                         TIkona::Otazka,
                         TTlacitka::AnoNeZrusit,
                         {}};
    QVERIFY2(dialogy.Zpravy()[0] == otazka, qPrintable(PopisZpravy(dialogy.Zpravy()[0])));
    // Vysledek() must match all three answers, including the one that keeps the window open. The
    // dialog's result() is compared only once it has closed, where Ano gives Accepted and Ne gives
    // Rejected.
    QCOMPARE(okno.isVisible(), zustaneOtevrene);
    QCOMPARE(okno.Vysledek(), odpoved);
    if (!zustaneOtevrene)
        QCOMPARE(okno.result(), odpoved == TOdpoved::Ano ? int(QDialog::Accepted) : int(QDialog::Rejected));
}

void TestObrazky::nacteniObrazkuDoPlatna()
{
    QTemporaryDir slozka;
    const QString png = slozka.filePath(QStringLiteral("vzor.png"));
    QVERIFY(Vzorek().save(png));
    const QString obr = slozka.filePath(QStringLiteral("vzor.obr"));
    UlozSouborObrazku(obr, KodujPng(Vzorek().mirrored()));
    const QString obrovsky = slozka.filePath(QStringLiteral("obrovsky.png"));
    TProgramovaSlozka::Zapis(obrovsky, ObrovskePng(60000));

    TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
    dialogy.OcekavejOtevreni(png);
    dialogy.OcekavejOtevreni(obr);
    dialogy.OcekavejOtevreni(obrovsky);
    dialogy.OcekavejZpravu(TOdpoved::Ok);
    dialogy.OcekavejOtevreni(QString());

    TFrmObrazek okno(QStringLiteral("Strom"), PrazdnyObrazek());
    okno.show();
    QVERIFY(QTest::qWaitForWindowActive(&okno));
    auto* nacist = okno.findChild<QAbstractButton*>(QStringLiteral("BtnNacist"));
    auto* platno = okno.findChild<TPlatno*>(QStringLiteral("OLE"));

    QTest::mouseClick(nacist, Qt::LeftButton);
    QCOMPARE(Rgb(okno.Obrazek()), Vzorek());
    QCOMPARE(platno->size(), QSize(60, 40));
    QTest::mouseClick(nacist, Qt::LeftButton);
    QCOMPARE(Rgb(okno.Obrazek()), Vzorek().mirrored());
    // Refused with a message; a cancelled dialog changes nothing either.
    QTest::mouseClick(nacist, Qt::LeftButton);
    QTest::mouseClick(nacist, Qt::LeftButton);
    QCOMPARE(Rgb(okno.Obrazek()), Vzorek().mirrored());

    QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(Vypis(dialogy.Chyby())));
    const TZprava chyba = dialogy.Zpravy().at(0);
    QCOMPARE(chyba.titulek, QStringLiteral("Problém"));
    QCOMPARE(chyba.ikona, TIkona::Chyba);
    QVERIFY2(chyba.text.contains(QStringLiteral("60000 × 60000")), qPrintable(chyba.text));
    QCOMPARE(dialogy.Zobrazene().front().soubor.filtr.contains(QStringLiteral("*.png")), true);

    QTest::keyClick(&okno, Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(Rgb(okno.Obrazek()), Vzorek());
    QTest::keyClick(&okno, Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(okno.Obrazek(), PrazdnyObrazek());
    QCOMPARE(platno->size(), QSize(278, 199));
}

void TestObrazky::pridaniAnoZapiseStejneBodyPresSkutecneOkno()
{
    TProgramovaSlozka slozka;
    TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
    QImage nakresleno;
    QString titulek;
    // The function runs inside Pridej below, while the real window is open, and writes to the
    // local variables by reference. They must therefore live until Pridej returns.
    dialogy.OcekavejOkno([&](QDialog& dialog) {
        auto* okno = qobject_cast<TFrmObrazek*>(&dialog);
        titulek = okno->windowTitle();
        auto* platno = okno->findChild<TPlatno*>(QStringLiteral("OLE"));
        Tah(platno, {{10, 10}, {250, 180}});
        QTest::mouseClick(okno->findChild<QAbstractButton*>(QStringLiteral("BtnBarva6")), Qt::LeftButton);
        Tah(platno, {{30, 150}, {200, 20}});
        // The picture is taken before the window closes, to be compared later with what was
        // written to disk.
        nakresleno = okno->Obrazek();
        // This click raises the save question, which gets the Ano queued below. The message is
        // queued after the window but still before Pridej starts, so it is ready in time.
        QTest::mouseClick(okno->findChild<QAbstractButton*>(QStringLiteral("BtnZavrit")), Qt::LeftButton);
        return okno->result();
    });
    dialogy.OcekavejZpravu(TOdpoved::Ano);
    TObsluhaObrazkuOkno obsluha;
    QVERIFY(obsluha.Pridej(nullptr, slozka.Relace(), kDen, kZaznam, QStringLiteral("Strom")));
    QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(Vypis(dialogy.Chyby())));
    QCOMPARE(titulek, QStringLiteral("Obrázek: Strom"));

    // Without this check two blank pictures would also match below, and strokes that drew nothing
    // would go unnoticed.
    QVERIFY(nakresleno != PrazdnyObrazek());
    const QString cesta = CestaObrazku(slozka.Relace(), kDen, kZaznam, QStringLiteral("Strom"));
    QCOMPARE(Rgb(DekodujPng(CtiSouborObrazku(cesta))), Rgb(nakresleno));
}

void TestObrazky::pridaniNeNicNezapise()
{
    TProgramovaSlozka slozka;
    TZaznamOkna okno;
    TObsluhaObrazkuOkno obsluha(Okno(okno, std::nullopt));
    // With no picture returned, Pridej must report false, and the diary folder must stay empty.
    // Hidden files are counted too, so a leftover temporary file would be found; the entries . and
    // .. have to be left out or the folder would never look empty.
    QVERIFY(!obsluha.Pridej(nullptr, slozka.Relace(), kDen, kZaznam, QStringLiteral("Strom")));
    QCOMPARE(okno.spusteno, 1);
    QCOMPARE(okno.puvodni, PrazdnyObrazek());
    QVERIFY(
        QDir(slozka.Relace().CestaDeniku()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void TestObrazky::pridaniSHeslemMaVNazvuJenPismenaSifry()
{
    TProgramovaSlozka slozka(QStringLiteral("Jana"), QStringLiteral("tajné"));
    TDialogySkriptovane::Nainstaluj();
    TZaznamOkna okno;
    TObsluhaObrazkuOkno obsluha(Okno(okno, Vzorek()));
    QVERIFY(obsluha.Pridej(nullptr, slozka.Relace(), kDen, kZaznam, QStringLiteral("Strom u cesty")));
    // The window gets the readable name, while the file name must not show it.
    QCOMPARE(okno.nazev, QStringLiteral("Strom u cesty"));

    const QStringList soubory = QDir(slozka.Relace().CestaDeniku()).entryList(QDir::Files | QDir::Hidden);
    // One file exactly, which also makes soubory[0] valid below.
    QCOMPARE(soubory.size(), 1);
    // The date stays readable, but the record and the picture name must consist only of the
    // letters a to p. A plain "Strom u cesty" would fail on its spaces and on letters such as S
    // and r.
    static const QRegularExpression tvar(QStringLiteral("^2010-02-13 - [a-p]+ - [a-p]+\\.obr$"));
    QVERIFY2(tvar.match(soubory[0]).hasMatch(), qPrintable(soubory[0]));
    QCOMPARE(Rgb(DekodujPng(CtiSouborObrazku(slozka.Relace().CestaDeniku() + soubory[0]))), Vzorek());
}

void TestObrazky::nezapsanyObrazekHlasiChybuANepridaSe()
{
    QFETCH(bool, skutecne);
    TProgramovaSlozka slozka;
    // Declared after the folder, so it is destroyed first, while the folder still exists.
    TZamek zamek(skutecne, slozka.Relace().CestaDeniku());
    if (!zamek.Pripraven())
        QSKIP("needs root and chattr");
    TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
    dialogy.OcekavejZpravu(TOdpoved::Ok);
    TZaznamOkna okno;
    TObsluhaObrazkuOkno obsluha(Okno(okno, Vzorek()));

    // The window did return a picture, so false here comes from the failed write. The caller
    // relies on it not to add a picture that has no file, and the last check confirms that none
    // was left at the path.
    QVERIFY(!obsluha.Pridej(nullptr, slozka.Relace(), kDen, kZaznam, QStringLiteral("Strom")));
    QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(Vypis(dialogy.Chyby())));
    const TZprava chyba = dialogy.Zpravy().at(0);
    QCOMPARE(chyba.ikona, TIkona::Chyba);
    QVERIFY2(chyba.text.contains(QStringLiteral("nepodařilo uložit")), qPrintable(chyba.text));
    QVERIFY(!QFile::exists(CestaObrazku(slozka.Relace(), kDen, kZaznam, QStringLiteral("Strom"))));
}

void TestObrazky::upravaNacteUlozenyObrazekAUlozi()
{
    TProgramovaSlozka slozka;
    TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
    const QString cesta = CestaObrazku(slozka.Relace(), kDen, kZaznam, QStringLiteral("Strom"));
    UlozSouborObrazku(cesta, KodujPng(Vzorek()));
    // Raw bytes are kept rather than pixels, so that a file encoded again with the same picture
    // but different bytes would also be noticed.
    const QByteArray puvodniBajty = TProgramovaSlozka::Precti(cesta);

    TZaznamOkna okno;
    // The first edit returns no picture and must leave the file alone; the second returns the
    // flipped sample and must overwrite it. The same record serves both calls.
    TObsluhaObrazkuOkno(Okno(okno, std::nullopt))
        .Uprav(nullptr, slozka.Relace(), kDen, kZaznam, QStringLiteral("Strom"));
    QCOMPARE(okno.nazev, QStringLiteral("Strom"));
    QCOMPARE(Rgb(okno.puvodni), Vzorek());
    QCOMPARE(TProgramovaSlozka::Precti(cesta), puvodniBajty);

    TObsluhaObrazkuOkno(Okno(okno, Vzorek().mirrored()))
        .Uprav(nullptr, slozka.Relace(), kDen, kZaznam, QStringLiteral("Strom"));
    QCOMPARE(Rgb(DekodujPng(CtiSouborObrazku(cesta))), Vzorek().mirrored());
    QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(Vypis(dialogy.Chyby())));
    QVERIFY(dialogy.Zpravy().empty());
}

// A missing file is not an error: the window opens with a blank picture and no message, and saving
// creates the file.
void TestObrazky::upravaChybejicihoObrazkuZacinaPrazdnym()
{
    TProgramovaSlozka slozka;
    TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
    TZaznamOkna okno;
    TObsluhaObrazkuOkno(Okno(okno, Vzorek()))
        .Uprav(nullptr, slozka.Relace(), kDen, kZaznam, QStringLiteral("Strom"));
    QCOMPARE(okno.puvodni, PrazdnyObrazek());
    const QString cesta = CestaObrazku(slozka.Relace(), kDen, kZaznam, QStringLiteral("Strom"));
    QCOMPARE(Rgb(DekodujPng(CtiSouborObrazku(cesta))), Vzorek());
    QVERIFY(dialogy.Zpravy().empty());
}

void TestObrazky::poskozenySouborSeOtevrePrazdnySeZpravou_data()
{
    QTest::addColumn<QByteArray>("obsah");
    // Holds a part of the expected message. QTest stores the string literals of the rows as
    // QString, which matches this column.
    QTest::addColumn<QString>("duvod");

    const QByteArray png = KodujPng(Vzorek());
    QTest::newRow("not ours") << QByteArray("GIF89a, nothing of ours") << "chybí podpis BDOC";
    // The content is wrapped correctly and only the inner data begins with the signature of a
    // compound document, so the message must name the old format and not a missing BDOC signature.
    QTest::newRow("old compound document")
        << ZabalObrazek(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(1024, '\0'))
        << "ve starém formátu";
    // Ten bytes are cut from the wrapped file, not from the PNG before wrapping, so the outer
    // layer no longer matches its content.
    QTest::newRow("truncated") << ZabalObrazek(png).chopped(10) << "neúplný";
    // The first 40 bytes cover the PNG signature (8) and the whole IHDR chunk (25), plus 7 bytes
    // of what follows. The size stays readable and the total length is unchanged, so the damage
    // shows up in the picture data and not as truncation.
    QTest::newRow("damaged PNG data")
        << ZabalObrazek(png.left(40) + QByteArray(png.size() - 40, 'x')) << "poškozený";
    // The wrapper is whole here, and the file must be refused for the size it declares.
    QTest::newRow("huge declared size") << ZabalObrazek(ObrovskePng(60000)) << "60000 × 60000";
}

void TestObrazky::poskozenySouborSeOtevrePrazdnySeZpravou()
{
    QFETCH(QByteArray, obsah);
    QFETCH(QString, duvod);

    TProgramovaSlozka slozka;
    const QString cesta = CestaObrazku(slozka.Relace(), kDen, kZaznam, QStringLiteral("Strom"));
    TProgramovaSlozka::Zapis(cesta, obsah);
    TDialogySkriptovane& dialogy = TDialogySkriptovane::Nainstaluj();
    dialogy.OcekavejZpravu(TOdpoved::Ok);

    TZaznamOkna okno;
    TObsluhaObrazkuOkno(Okno(okno, std::nullopt))
        .Uprav(nullptr, slozka.Relace(), kDen, kZaznam, QStringLiteral("Strom"));

    QVERIFY2(dialogy.Chyby().isEmpty(), qPrintable(Vypis(dialogy.Chyby())));
    QCOMPARE(okno.spusteno, 1);
    QCOMPARE(okno.puvodni, PrazdnyObrazek());
    const TZprava zprava = dialogy.Zpravy().at(0);
    QCOMPARE(zprava.titulek, QStringLiteral("Problém"));
    QCOMPARE(zprava.ikona, TIkona::Varovani);
    QVERIFY2(zprava.text.contains(duvod) && zprava.text.contains(QStringLiteral("prázdný obrázek")),
             qPrintable(zprava.text));
    // No keeps the file as it was.
    QCOMPARE(TProgramovaSlozka::Precti(cesta), obsah);
}

// Undo keeps 50 steps of a small drawing, but never gigabytes of a big one.
void TestObrazky::historieZpetMaMez()
{
    TPlatno male(PrazdnyObrazek());
    // Clearing a canvas that is already blank still counts as a step. Of the 60 steps only 50 may
    // remain.
    for (int i = 0; i < 60; ++i)
        male.Vymaz();
    QCOMPARE(male.KrokuZpet(), std::size_t(50));

    // One copy at 4 bytes per pixel takes 4096 × 4096 × 4 bytes, or 64 MiB, against about 220 kB
    // for the blank 278 × 199 picture. Five clearings may leave just one step, so the limit
    // depends on size as well as on count.
    QImage velky(4096, 4096, QImage::Format_RGB32);
    velky.fill(Qt::white);
    TPlatno platno(velky);
    for (int i = 0; i < 5; ++i)
        platno.Vymaz();
    QCOMPARE(platno.KrokuZpet(), std::size_t(1));
    // Even a big picture can be taken back once, and after that the history is empty.
    platno.Zpet();
    QVERIFY(!platno.LzeVratit());
}

VESNOR_UI_TEST_MAIN(TestObrazky)
#include "tst_obrazky.moc"
