#include "analysis/SbalenyDokument.h"

#include <QTest>

namespace {
TOdstavec Barevny(const QString& text, TBarva barva, bool tucne)
{
    TOdstavec odstavec;
    odstavec.useky.push_back({text, tucne, barva});
    return odstavec;
}

QByteArray MalePng()
{
    // A 1 × 1 PNG header is all TObrazek needs for its size.
    return QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c489");
}
} // namespace

class TTestSbalenyDokument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Whatever goes in comes back the same, whole or in parts.
    void tamAZpet_data()
    {
        QTest::addColumn<TDokument>("dokument");
        QTest::newRow("prázdný") << TDokument{};
        TDokument odstavce;
        odstavce.odstavce = {Odstavec(QStringLiteral("Příliš žluťoučký kůň"), 10, true, TZarovnani::Nastred),
                             PrazdnyOdstavec(), Barevny(QStringLiteral("modrá"), {0, 0, 255}, false),
                             Barevny(QStringLiteral("červená"), {255, 0, 0}, true),
                             Barevny(QStringLiteral("zase modrá"), {0, 0, 255}, true)};
        TOdstavec vice = Odstavec(QStringLiteral("Žánry: "), 8, true);
        vice.useky.push_back({QStringLiteral("létání, 😀"), false, std::nullopt});
        vice.useky.push_back({QString(), false, std::nullopt});
        vice.odrazka = true;
        vice.odsazeni = -12;
        odstavce.odstavce.push_back(vice);
        QTest::newRow("odstavce a úseky") << odstavce;

        // Values past what a small record holds are kept too.
        TDokument mimo;
        TOdstavec velky = Odstavec(QStringLiteral("velký"), 300);
        velky.odsazeni = 70000;
        mimo.odstavce = {Odstavec(QStringLiteral("a")), velky,
                         Barevny(QStringLiteral("b"), {300, -1, 7}, false),
                         Odstavec(QStringLiteral("c"), -2)};
        QTest::newRow("mimo rozsah") << mimo;

        TDokument obrazky;
        TOdstavec sObrazkem = Odstavec(QStringLiteral("Obrázek:"));
        sObrazkem.obrazek = TObrazek::ZPng(MalePng());
        QVERIFY(sObrazkem.obrazek);
        obrazky.odstavce = {sObrazkem, Odstavec(QStringLiteral("mezi")), sObrazkem};
        QTest::newRow("obrázky") << obrazky;

        // Runs that cross the blocks of the byte stream, one of them longer than a block.
        TDokument dlouhy;
        dlouhy.odstavce = {Odstavec(QString(700000, QChar(u'ř'))), Odstavec(QString(1500000, QChar(u'x'))),
                           Odstavec(QStringLiteral("konec"))};
        QTest::newRow("přes bloky") << dlouhy;
    }
    void tamAZpet()
    {
        QFETCH(TDokument, dokument);
        TSbalenyDokument sbaleny;
        // Added in two pieces, as the days come.
        TDokument prvni;
        TDokument druhy;
        const size_t pul = dokument.odstavce.size() / 2;
        prvni.odstavce.assign(dokument.odstavce.begin(), dokument.odstavce.begin() + qsizetype(pul));
        druhy.odstavce.assign(dokument.odstavce.begin() + qsizetype(pul), dokument.odstavce.end());
        sbaleny.Pridej(prvni);
        sbaleny.Pridej(druhy);
        QCOMPARE(sbaleny.PocetOdstavcu(), dokument.odstavce.size());
        QVERIFY(sbaleny.Cely() == dokument);
        for (size_t od = 0; od < dokument.odstavce.size(); ++od) {
            TDokument cast;
            cast.odstavce.assign(dokument.odstavce.begin() + qsizetype(od), dokument.odstavce.end());
            QVERIFY2(sbaleny.Usek(od, dokument.odstavce.size()) == cast, qPrintable(QString::number(od)));
            QCOMPARE(sbaleny.TextOdstavce(od), dokument.odstavce[od].Text());
            QCOMPARE(sbaleny.MaObrazek(od), dokument.odstavce[od].obrazek.has_value());
        }
        QVERIFY(sbaleny.Usek(dokument.odstavce.size(), 5).JePrazdny());
    }

    // The point of it: a diary's worth of short paragraphs takes a small part of what the plain
    // model takes.
    void malyNaPameti()
    {
        TDokument den;
        for (int i = 0; i < 50; ++i)
            den.odstavce.push_back(Odstavec(QStringLiteral("Řádek textu číslo %1 toho dne").arg(i)));
        TSbalenyDokument sbaleny;
        for (int i = 0; i < 2000; ++i)
            sbaleny.Pridej(den);
        QCOMPARE(sbaleny.PocetOdstavcu(), size_t(100000));
        // Less than the plain model's paragraph records alone, before their runs and strings.
        QVERIFY2(sbaleny.Bajtu() < 100000 * sizeof(TOdstavec), qPrintable(QString::number(sbaleny.Bajtu())));
    }
};

QTEST_APPLESS_MAIN(TTestSbalenyDokument)
#include "tst_sbalenydokument.moc"
