#include "Text1250.h"

#include "VesnorChyba.h"

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {
constexpr auto kKodovani = "windows-1250";

QString PopisZnaku(char32_t znak)
{
    const QString zobrazeny = QString::fromUcs4(&znak, 1);
    const QString kod = QStringLiteral("%1").arg(uint(znak), 4, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("„%1“ (U+%2)").arg(zobrazeny, kod);
}

char32_t PrvniNekodovatelny(const QString& text)
{
    for (const char32_t znak : text.toUcs4()) {
        QStringEncoder koder(kKodovani);
        // Encoding is lazy: only the conversion to bytes runs it.
        const QByteArray bajty = koder.encode(QString::fromUcs4(&znak, 1));
        if (koder.hasError())
            return znak;
    }
    return 0;
}
} // namespace

QByteArray KodujText1250(const QString& text)
{
    const QString nfc = text.normalized(QString::NormalizationForm_C);
    QStringEncoder koder(kKodovani);
    QByteArray bajty = koder.encode(nfc);
    if (koder.hasError()) {
        const QString znak = PopisZnaku(PrvniNekodovatelny(nfc));
        throw VesnorChyba(QStringLiteral("Znak %1 nelze uložit. Deník ukládá text v kódování Windows-1250 "
                                         "(čeština a další středoevropské jazyky); znak prosím odstraňte "
                                         "nebo nahraďte.")
                              .arg(znak),
                          TDruhChyby::Kodovani);
    }
    return bajty;
}

QString DekodujText1250(const QByteArray& bajty)
{
    QStringDecoder dekoder(kKodovani);
    return dekoder.decode(bajty);
}

QString DekodujSoubor(const QByteArray& bajty)
{
    static const QByteArray kBomUtf8("\xEF\xBB\xBF");
    if (bajty.startsWith(kBomUtf8)) {
        QStringDecoder utf8(QStringConverter::Utf8);
        QString text = utf8.decode(bajty.mid(kBomUtf8.size()));
        if (!utf8.hasError())
            return text;
    }
    return DekodujText1250(bajty);
}
