#include "Text1250.h"

#include "VesnorChyba.h"

#include <QList>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {
constexpr auto kKodovani = "windows-1250";

// The code page as two tables, made once from the system's converter: every byte has its
// character, and every character of the code page its byte. A converter opened by name for each
// value would cost far more than the conversion itself.
struct TTabulky1250
{
    std::array<char16_t, 256> znaky{};
    std::vector<qint16> bajty = std::vector<qint16>(0x10000, -1); // -1: not in the code page
    bool asciiSamo = true;                                        // bytes below 128 are the same characters

    TTabulky1250()
    {
        QStringDecoder dekoder(kKodovani);
        for (int bajt = 0; bajt < 256; ++bajt) {
            const QString znak = dekoder.decode(QByteArray(1, char(bajt)));
            Q_ASSERT(znak.size() == 1);
            znaky[size_t(bajt)] = znak.at(0).unicode();
            bajty[znak.at(0).unicode()] = qint16(bajt);
            asciiSamo = asciiSamo && (bajt >= 128 || znaky[size_t(bajt)] == char16_t(bajt));
        }
    }
};

const TTabulky1250& Tabulky()
{
    static const TTabulky1250 tabulky;
    return tabulky;
}

QString PopisZnaku(char32_t znak)
{
    const QString zobrazeny = QString::fromUcs4(&znak, 1);
    const QString kod = QStringLiteral("%1").arg(uint(znak), 4, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("„%1“ (U+%2)").arg(zobrazeny, kod);
}

char32_t PrvniNekodovatelny(const QString& text)
{
    for (const char32_t znak : text.toUcs4())
        if (znak > 0xFFFF || Tabulky().bajty[znak] < 0)
            return znak;
    return 0;
}

// Below U+0300 no character decomposes and none combines with its neighbour, so such a text is
// already in NFC.
bool JeNfcBezZmeny(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar znak) { return znak.unicode() < 0x300; });
}
} // namespace

const std::array<char16_t, 256>& ZnakyText1250()
{
    return Tabulky().znaky;
}

bool JeVNfc(const QString& text)
{
    return JeNfcBezZmeny(text) || text == text.normalized(QString::NormalizationForm_C);
}

QByteArray KodujText1250(const QString& text)
{
    const QString nfc = JeNfcBezZmeny(text) ? text : text.normalized(QString::NormalizationForm_C);
    const std::vector<qint16>& tabulka = Tabulky().bajty;
    QByteArray bajty(nfc.size(), Qt::Uninitialized);
    char* vystup = bajty.data();
    for (const QChar znak : nfc) {
        const qint16 bajt = tabulka[znak.unicode()];
        if (bajt < 0) {
            const QString popis = PopisZnaku(PrvniNekodovatelny(nfc));
            throw VesnorChyba(
                QStringLiteral("Znak %1 nelze uložit. Deník ukládá text v kódování Windows-1250 "
                               "(čeština a další středoevropské jazyky); znak prosím odstraňte "
                               "nebo nahraďte.")
                    .arg(popis),
                TDruhChyby::Kodovani);
        }
        *vystup++ = char(bajt);
    }
    return bajty;
}

QString DekodujText1250(const QByteArray& bajty)
{
    return DekodujText1250(QByteArrayView(bajty));
}

QString DekodujText1250(QByteArrayView bajty)
{
    const std::array<char16_t, 256>& tabulka = ZnakyText1250();
    QString text(bajty.size(), Qt::Uninitialized);
    auto* vystup = reinterpret_cast<char16_t*>(text.data());
    const auto* vstup = reinterpret_cast<const uchar*>(bajty.data());
    const qsizetype delka = bajty.size();
    // ASCII is its own character in the code page, and nearly all of a day file is ASCII (cipher
    // letters, keys): sixteen such bytes are widened at once, a block with any other byte goes
    // through the table.
    using TBajty = uchar __attribute__((vector_size(16)));
    using TZnaky = char16_t __attribute__((vector_size(32)));
    qsizetype n = 0;
    for (; n + 16 <= delka; n += 16) {
        quint64 polovina[2];
        std::memcpy(polovina, vstup + n, sizeof polovina);
        if (((polovina[0] | polovina[1]) & 0x8080808080808080ULL) == 0 && Tabulky().asciiSamo) {
            TBajty blok;
            std::memcpy(&blok, vstup + n, sizeof blok);
            const TZnaky znaky = __builtin_convertvector(blok, TZnaky);
            std::memcpy(vystup + n, &znaky, sizeof znaky);
            continue;
        }
        for (qsizetype i = n; i < n + 16; ++i)
            vystup[i] = tabulka[vstup[i]];
    }
    for (; n < delka; ++n)
        vystup[n] = tabulka[vstup[n]];
    return text;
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
