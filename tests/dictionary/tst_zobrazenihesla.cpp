/*
 * Checks how a dictionary entry is laid out as a document and that the layout survives conversion
 * to RTF. DokumentHesla turns an RSnar into paragraphs, which Popis shortens to strings for
 * comparison, and DoRtf turns the same document into bytes that are searched for the expected
 * control words.
 */
#include "analysis/RtfZapis.h"
#include "dictionary/ZobrazeniHesla.h"

#include <QTest>

namespace {
RSnar DveVyznamy()
{
    RSnar heslo;
    heslo.Nazev = QStringLiteral("Pes");
    heslo.PridejVyznam(QStringLiteral("vidět"), QStringLiteral("věrný přítel; pomoc"),
                       QStringLiteral("Sbírka Vesnor"));
    // The empty source shows that the source paragraph is still written, holding just its indent.
    heslo.PridejVyznam(QStringLiteral("být pokousán"), QStringLiteral("zrada"), QString());
    return heslo;
}

// One paragraph written short: alignment, size, then each run as text with "*" for bold and
// "~" for the silver colour.
QString Popis(const TOdstavec& o)
{
    QString popis = (o.zarovnani == TZarovnani::Nastred ? QStringLiteral("C") : QStringLiteral("L")) +
                    QString::number(o.velikost);
    for (const TUsek& u : o.useky) {
        popis += QLatin1Char('|');
        if (u.tucne)
            popis += QLatin1Char('*');
        // A colour of zero prints no mark; a colour other than the source one prints a text that
        // no expected line contains.
        if (u.barva)
            popis += u.barva == kBarvaZdroje ? QStringLiteral("~") : QStringLiteral("<jiná barva>");
        popis += u.text;
    }
    return popis;
}
} // namespace

class TestZobrazeniHesla : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hesloSeDvemaVyznamy()
    {
        const TDokument dokument = DokumentHesla(DveVyznamy());
        QStringList popis;
        for (const TOdstavec& o : dokument.odstavce)
            popis.append(Popis(o));
        // Four heading paragraphs come first, then three for each meaning. Two blank ones separate
        // the meanings and none follows the last, so two meanings give 4 + 3 + 2 + 3 = 12.
        const QStringList ocekavany{
            "L4",
            "C11|*Pes",
            "C5|" + QString(75, QLatin1Char('_')),
            "L8",
            "L8|*  vidět: ",
            "L8|   -- věrný přítel; pomoc",
            "L7|~    Sbírka Vesnor",
            "L8",
            "L8",
            "L8|*  být pokousán: ",
            "L8|   -- zrada",
            "L7|~    ",
        };
        QCOMPARE(popis, ocekavany);
    }

    void rtfNeseFormat()
    {
        const QByteArray rtf = DoRtf(DokumentHesla(DveVyznamy()));
        QVERIFY(rtf.startsWith("{\\rtf1"));
        QVERIFY2(rtf.contains("\\red192\\green192\\blue192"), rtf.constData());
        QVERIFY2(rtf.contains("\\qc"), rtf.constData());
        // RTF gives font sizes in half-points, hence twice the paragraph's size.
        QVERIFY2(rtf.contains("\\fs22"), rtf.constData()); // 11 points
        QVERIFY2(rtf.contains("\\fs14"), rtf.constData()); // 7 points
        QVERIFY2(rtf.contains(QByteArray(75, '_')), rtf.constData());
    }

    void hesloBezVyznamuMaJenHlavicku()
    {
        RSnar heslo;
        heslo.Nazev = QStringLiteral("Nic");
        // Just the four heading paragraphs, with the rule and the blank line after it.
        QCOMPARE(DokumentHesla(heslo).odstavce.size(), std::size_t(4));
    }
};

QTEST_GUILESS_MAIN(TestZobrazeniHesla)
#include "tst_zobrazenihesla.moc"
