// The cipher and its a-p letters: any cipher text deciphers without harm, every text
// enciphered deciphers to itself under the same key, and deciphering many values at once gives
// what deciphering them one by one gives.
#include "Fuzz.h"

#include "storage/pc1.h"
#include "storage/Text1250.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t velikost)
{
    if (velikost < 1)
        return 0;
    // First byte: the key's length; then the key; the rest is the text.
    const size_t delkaKlice = std::min<size_t>(data[0] % 24, velikost - 1);
    const QByteArray klic = FuzzBajty(data + 1, delkaKlice);
    const QByteArray text = FuzzBajty(data + 1 + delkaKlice, velikost - 1 - delkaKlice);

    Pc1Desifruj(klic, text);
    {
        // The text cut at "|" into values of every length; the key as a password can be.
        const QString klicText = DekodujText1250(klic);
        const QStringList hodnoty = QString::fromLatin1(text).split(QLatin1Char('|'));
        const QList<QStringView> pohledy(hodnoty.cbegin(), hodnoty.cend());
        const QStringList naJednou = Pc1DesifrujVice(klicText, pohledy);
        FUZZ_OVER(naJednou.size() == hodnoty.size());
        for (qsizetype i = 0; i < hodnoty.size(); ++i)
            FUZZ_OVER(naJednou[i] == Pc1Desifruj(klicText, hodnoty[i]));
    }
    // A text counts up to its first zero byte.
    const QByteArray otevreny = text.left(text.indexOf('\0') < 0 ? text.size() : text.indexOf('\0'));
    QByteArray sifra;
    try {
        sifra = Pc1Sifruj(klic, otevreny);
    } catch (const VesnorChyba&) {
        FUZZ_OVER(otevreny.size() > kPc1MaxOtevrenyText);
        return 0;
    }
    const QByteArray klicDoNuly = klic.left(klic.indexOf('\0') < 0 ? klic.size() : klic.indexOf('\0'));
    if (klicDoNuly.isEmpty())
        FUZZ_OVER(sifra == otevreny);
    else
        for (const char znak : sifra)
            FUZZ_OVER(znak >= 'a' && znak <= 'p');
    FUZZ_OVER(Pc1Desifruj(klic, sifra) == otevreny);
    return 0;
}
