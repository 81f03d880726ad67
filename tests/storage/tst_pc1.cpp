/*
 * Checks the text cipher from several sides: fixed known results, round trips, the treatment of
 * keys and zero bytes, and the length limit. Enciphering turns a byte into two letters from "a" to
 * "p", and an empty key leaves text as it is. The functions that take many values at once are held
 * to the results of the ones that take a single value, so a change to either must keep both the
 * same.
 */
#include "storage/pc1.h"
#include "storage/Relace.h"
#include "storage/Text1250.h"
#include "storage/VesnorChyba.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

class TestPc1 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void znameHodnoty_data()
    {
        QTest::addColumn<QString>("klic");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sifra");
        // Computed by an independent implementation of the same word arithmetic.
        QTest::newRow("kontrolni heslo") << "tumbak"
                                         << "heslo"
                                         << "fillgibafp";
        QTest::newRow("pamatovane heslo") << "krovita"
                                          << "Tajne123"
                                          << "pnebmhpejhpgegom";
        QTest::newRow("ceska pismena") << "heslo"
                                       << "Noční můra"
                                       << "lcajcofdgckbpdjbbbjb";
        // The key has 19 characters, of which the first 16 count; klicSeOrezavaADoplnujeNulami
        // checks that rule by itself.
        QTest::newRow("klic delsi nez 16") << "0123456789abcdefXYZ"
                                           << "#pamatovat"
                                           << "lngoopkfdedohmcaopki";
        QTest::newRow("jeden bajt") << "x"
                                    << "A"
                                    << "ff";
    }
    void znameHodnoty()
    {
        QFETCH(QString, klic);
        QFETCH(QString, text);
        QFETCH(QString, sifra);
        // Both directions are compared with fixed values, since a round trip alone would also pass
        // if the two directions changed together and old data became unreadable.
        QCOMPARE(Pc1Sifruj(klic, text), sifra);
        QCOMPARE(Pc1Desifruj(klic, sifra), text);
    }

    void prazdnyKlicNeboTextProchaziBezeZmeny()
    {
        QCOMPARE(Pc1Sifruj(QString(), QStringLiteral("Zážitek")), QStringLiteral("Zážitek"));
        QCOMPARE(Pc1Desifruj(QString(), QStringLiteral("Zážitek")), QStringLiteral("Zážitek"));
        QCOMPARE(Pc1Sifruj(QStringLiteral("heslo"), QString()), QString());
        QCOMPARE(Pc1Desifruj(QStringLiteral("heslo"), QString()), QString());
        // A TRelace with no password set behaves like an empty key: text is stored and read
        // unchanged.
        TRelace bezHesla;
        QCOMPARE(Sifruj(bezHesla, QStringLiteral("Let nad lesem")), QStringLiteral("Let nad lesem"));
        QCOMPARE(Desifruj(bezHesla, QStringLiteral("Let nad lesem")), QStringLiteral("Let nad lesem"));
    }

    void sifraJeDvojnasobnaAJenPismenaAazP()
    {
        QByteArray vsechnyBajty;
        // Starts at 1 because a zero byte ends the plain text, see lichaDelkaANulovyBajt. The 255
        // bytes give 510 letters.
        for (int b = 1; b < 256; ++b)
            vsechnyBajty.append(char(b));
        const QByteArray sifra = Pc1Sifruj(QByteArray("klic"), vsechnyBajty);
        QCOMPARE(sifra.size(), vsechnyBajty.size() * 2);
        QVERIFY(QRegularExpression(QStringLiteral("^[a-p]+$")).match(QString::fromLatin1(sifra)).hasMatch());
        QCOMPARE(Pc1Desifruj(QByteArray("klic"), sifra), vsechnyBajty);
        QCOMPARE(Pc1Sifruj(QByteArray("klic"), vsechnyBajty), sifra); // no state carries over
    }

    // The letters for the first n bytes depend on the key and those n bytes alone, not on what
    // follows or on the total length. For n = 3, the six letters equal the first six of the whole
    // cipher.
    void predponaSifrujeStejne()
    {
        const QByteArray text("Dnes se mi zdalo o letu nad lesem.");
        const QByteArray cela = Pc1Sifruj(QByteArray("heslo"), text);
        for (int n = 1; n < text.size(); ++n)
            QCOMPARE(Pc1Sifruj(QByteArray("heslo"), text.left(n)), cela.left(2 * n));
    }

    void klicSeOrezavaADoplnujeNulami()
    {
        const QByteArray text("obsah");
        // The keys differ in their 17th byte, which is past the 16 that count.
        QCOMPARE(Pc1Sifruj(QByteArray("0123456789abcdefA"), text),
                 Pc1Sifruj(QByteArray("0123456789abcdefB"), text));
        // A short key is filled up with zeros, so "abc" and "abc" with three zero bytes are the
        // same key.
        QCOMPARE(Pc1Sifruj(QByteArray("abc"), text), Pc1Sifruj(QByteArray("abc\0\0\0", 6), text));
        QVERIFY(Pc1Sifruj(QByteArray("abc"), text) != Pc1Sifruj(QByteArray("abd"), text));
    }

    void lichaDelkaANulovyBajt()
    {
        const QByteArray sifra = Pc1Sifruj(QByteArray("heslo"), QByteArray("abc"));
        // Six letters make three bytes; the seventh has no partner and is dropped without an
        // error.
        QCOMPARE(Pc1Desifruj(QByteArray("heslo"), sifra + 'k'), QByteArray("abc"));
        // The plain text ends at its first zero byte, so "cd" is lost. The next check shows the
        // same cut without a key.
        QCOMPARE(Pc1Sifruj(QByteArray("heslo"), QByteArray("ab\0cd", 5)),
                 Pc1Sifruj(QByteArray("heslo"), QByteArray("ab")));
        QCOMPARE(Pc1Sifruj(QByteArray(), QByteArray("ab\0cd", 5)), QByteArray("ab"));
    }

    void delkaNaHraniciAPrekroceni()
    {
        const QByteArray nejdelsi(kPc1MaxOtevrenyText, 'x');
        const QByteArray sifra = Pc1Sifruj(QByteArray("heslo"), nejdelsi);
        // Two letters per byte, so this also fixes kPc1MaxOtevrenyText at 16500. The longest text
        // itself is still accepted; one byte more is refused below.
        QCOMPARE(sifra.size(), 33000);
        QCOMPARE(Pc1Desifruj(QByteArray("heslo"), sifra), nejdelsi);
        // Refused, never cut: with and without a key, so both kinds of profile behave alike.
        QVERIFY_THROWS_EXCEPTION(VesnorChyba, Pc1Sifruj(QByteArray("heslo"), nejdelsi + 'x'));
        QVERIFY_THROWS_EXCEPTION(VesnorChyba, Pc1Sifruj(QByteArray(), nejdelsi + 'x'));
    }

    // Enciphering and deciphering many values at once gives what one by one gives: values of every length,
    // more and fewer than run side by side, letters outside "a" to "p", text cut by a zero, and keys that
    // decipher to noise (with zero bytes in it).
    void viceHodnotNaJednou_data()
    {
        QTest::addColumn<QString>("klic");
        QTest::addColumn<int>("pocet");
        QTest::newRow("jedna") << "heslo" << 1;
        QTest::newRow("par") << "heslo" << 5;
        QTest::newRow("mnoho") << "Tajné heslo" << 300;
        QTest::newRow("bez klice") << "" << 40;
    }
    void viceHodnotNaJednou()
    {
        QFETCH(QString, klic);
        QFETCH(int, pocet);
        // Seeded with the row's count, so a failing row fails with the same texts on the next run.
        QRandomGenerator nahoda(pocet);
        QStringList sifry;
        for (int i = 0; i < pocet; ++i) {
            QString text;
            // Rounds 0, 17, 34 and so on may reach 1999 characters, the others stay under 40. Very
            // uneven lengths make values in one batch end at different times, and a length of zero
            // can occur too.
            const int delka = i % 17 == 0 ? nahoda.bounded(2000) : nahoda.bounded(40);
            // The literal has 31 characters; bounded(31) gives 0 to 30, so the terminating zero is
            // never picked. Keep the two in step when letters are added.
            for (int n = 0; n < delka; ++n)
                text += QChar(u"abcčdeéfghijklmnřsštuvwxyzž ,\"Ř"[nahoda.bounded(31)]);
            sifry.append(Pc1Sifruj(QStringLiteral("jiné heslo"), text)); // noise under `klic`
            sifry.append(Pc1Sifruj(klic, text));
        }
        // Hand-made edge cases: empty, odd length, letters outside the cipher's alphabet or beyond
        // Latin-1, and a zero in the middle. They bring the row "par" to 16 values.
        sifry << QString() << QStringLiteral("a") << QStringLiteral("abc") << QStringLiteral("xyzXYZ")
              << QStringLiteral("ab\u0100\u20acqpaa")
              << QStringLiteral("abab") + QChar(0) + QStringLiteral("cdcd");
        // The views do not own their text, so sifry must stay unchanged until the call below
        // returns.
        const QList<QStringView> pohledy(sifry.cbegin(), sifry.cend());
        const QStringList vysledky = Pc1DesifrujVice(klic, pohledy);
        QCOMPARE(vysledky.size(), sifry.size());
        for (qsizetype i = 0; i < sifry.size(); ++i)
            QCOMPARE(vysledky[i], Pc1Desifruj(klic, sifry[i]));

        // And back: the plain texts (cut by a zero too) encipher as one by one. Without a key the
        // "plain text" of the letters beyond Latin-1 is no text a day can hold.
        QStringList texty = vysledky;
        texty.removeIf([](const QString& text) { return text.contains(QChar(0x100)); });
        texty << QStringLiteral("před") + QChar(0) + QStringLiteral("po") << QStringLiteral("€ a Ř");
        const QStringList sifrovane = Pc1SifrujVice(klic, texty);
        QCOMPARE(sifrovane.size(), texty.size());
        for (qsizetype i = 0; i < texty.size(); ++i)
            QCOMPARE(sifrovane[i], Pc1Sifruj(klic, texty[i]));
        // One value that is too long makes the whole call fail, even with a good one before it,
        // and also in the row without a key.
        QVERIFY_THROWS_EXCEPTION(VesnorChyba, Pc1SifrujVice(klic, {QStringLiteral("krátký"),
                                                                   QString(kPc1MaxOtevrenyText + 1, u'x')}));
    }

    void spatnyKlicDavaJinyText()
    {
        // A wrong key raises no error here, it just gives different text. Code that must tell a
        // right key from a wrong one needs something known to compare with.
        const QString sifra = Pc1Sifruj(QStringLiteral("správné"), QStringLiteral("tajemství"));
        QVERIFY(Pc1Desifruj(QStringLiteral("jiné"), sifra) != QStringLiteral("tajemství"));
    }
};

QTEST_GUILESS_MAIN(TestPc1)
#include "tst_pc1.moc"
