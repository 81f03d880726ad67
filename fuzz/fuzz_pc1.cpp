// The cipher and its a-p letters: any cipher text deciphers without harm, and every text
// enciphered deciphers to itself under the same key.
#include "Fuzz.h"

#include "storage/pc1.h"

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
