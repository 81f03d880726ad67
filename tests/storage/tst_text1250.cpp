#include "storage/Text1250.h"
#include "storage/VesnorChyba.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

class TestText1250 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void vsech256BajtuProjdeTamIZpet()
    {
        QByteArray vse;
        // Windows-1250 leaves a few byte values unassigned; they too must decode to one character
        // each and come back.
        for (int b = 0; b < 256; ++b)
            vse.append(char(b));
        const QString text = DekodujText1250(vse);
        QCOMPARE(text.size(), 256);
        QCOMPARE(KodujText1250(text), vse);
    }

    // The tables give exactly what the system's converter gives, for every character of the
    // basic plane: the same byte, or a refusal.
    void tabulkyOdpovidajiPrevodniku()
    {
        for (char32_t kod = 1; kod <= 0xFFFF; ++kod) {
            // Half of a surrogate pair is not a character by itself.
            if (QChar::isSurrogate(kod))
                continue;
            // KodujText1250 composes its input, so the converter must get the composed form too.
            // For example, U+212A becomes a plain "K", which has a byte.
            const QString znak = QString(QChar(char16_t(kod))).normalized(QString::NormalizationForm_C);
            // A new encoder for each character, so an earlier error cannot show up in hasError.
            QStringEncoder koder("windows-1250");
            const QByteArray ocekavane = koder.encode(znak);
            try {
                QCOMPARE(KodujText1250(znak), ocekavane);
                QVERIFY2(!koder.hasError(), qPrintable(QString::number(uint(kod), 16)));
            } catch (const VesnorChyba&) {
                QVERIFY2(koder.hasError(), qPrintable(QString::number(uint(kod), 16)));
            }
        }
        QStringDecoder dekoder("windows-1250");
        for (int bajt = 0; bajt < 256; ++bajt)
            QCOMPARE(DekodujText1250(QByteArray(1, char(bajt))), dekoder.decode(QByteArray(1, char(bajt))));
    }

    // Long texts are decoded in blocks: a byte above 127 anywhere in a block, at any length and
    // start, still gets its own character, the same as from the system's converter.
    void dlouhyTextJakoPrevodnik()
    {
        QByteArray text;
        for (int n = 0; n < 600; ++n)
            text.append(n % 37 == 0 ? char(0x80 + n % 128) : char('a' + n % 26));
        text.append("\x8E\x9A\xE8\xF8"
                    "abcdefghijklmnopqrstuvwxyz0123456789[DEN]\r\n");
        QStringDecoder dekoder("windows-1250");
        for (qsizetype od = 0; od < 20; ++od)
            for (const qsizetype delka : {0, 1, 15, 16, 17, 31, 32, 33, 100, int(text.size() - 20)}) {
                const QByteArray cast = text.mid(od, delka);
                QCOMPARE(DekodujText1250(cast), dekoder.decode(cast));
            }
    }

    void ceskaPismenaMajiSveBajty()
    {
        QCOMPARE(KodujText1250(QStringLiteral("Žluťoučký kůň")),
                 QByteArray("\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2"));
        // A combining accent is composed first, so it still saves.
        QCOMPARE(KodujText1250(QStringLiteral("c\u030C")), QByteArray("\xE8"));
    }

    void nepodporovanyZnakJeOdmitnutSeJmenem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("vZprave");
        // Stored as two UTF-16 units, yet the message must name the one whole code point.
        QTest::newRow("emoji") << QStringLiteral("sen \U0001F600 konec") << QStringLiteral("U+1F600");
        QTest::newRow("azbuka") << QStringLiteral("Жена") << QStringLiteral("„Ж“ (U+0416)");
    }
    void nepodporovanyZnakJeOdmitnutSeJmenem()
    {
        QFETCH(QString, text);
        QFETCH(QString, vZprave);
        try {
            KodujText1250(text);
            QFAIL("the text was encoded");
        } catch (const VesnorChyba& chyba) {
            QVERIFY2(chyba.text().contains(vZprave), qPrintable(chyba.text()));
        }
    }

    void souborSBomJeUtf8()
    {
        // C5 BD is "Ž" in UTF-8, 8E is "Ž" in Windows-1250. The mark itself does not appear in the
        // text.
        QCOMPARE(DekodujSoubor(QByteArray("\xEF\xBB\xBF[DEN]\r\n\xC5\xBD")), QStringLiteral("[DEN]\r\nŽ"));
        QCOMPARE(DekodujSoubor(QByteArray("\x8E")), QStringLiteral("Ž"));
        // Not valid UTF-8 after all: read as Windows-1250 as every other file.
        QCOMPARE(DekodujSoubor(QByteArray("\xEF\xBB\xBF\x8E")).right(1), QStringLiteral("Ž"));
    }
};

QTEST_GUILESS_MAIN(TestText1250)
#include "tst_text1250.moc"
