#include "pc1.h"

#include "Relace.h"
#include "Text1250.h"
#include "VesnorChyba.h"

#include <array>
#include <cstdint>

namespace {

QByteArrayView DoPrvniNuly(const QByteArray& bajty)
{
    const qsizetype nula = bajty.indexOf('\0');
    return nula < 0 ? QByteArrayView(bajty) : QByteArrayView(bajty).first(nula);
}

// Working state of one call; all arithmetic on 16-bit words. Only the key words and the two
// words carried from byte to byte are state: everything else of a key step lives in locals, so
// the serial chain of multiplications never waits on memory.
class Pc1Stav
{
public:
    explicit Pc1Stav(QByteArrayView klic)
    {
        uint8_t bajty[16] = {};
        const auto delka = std::min<qsizetype>(klic.size(), qsizetype(sizeof bajty));
        for (qsizetype n = 0; n < delka; ++n)
            bajty[n] = uint8_t(klic[n]);
        for (size_t n = 0; n < m_klic.size(); ++n)
            m_klic[n] = uint16_t(bajty[2 * n] << 8 | bajty[2 * n + 1]);
    }

    // One key step: eight rounds of the mixing function over the key words.
    uint8_t Maska()
    {
        constexpr uint16_t kNasobekA = 0x015A;
        constexpr uint16_t kNasobekB = 0x4E35;
        uint16_t x = m_x;
        uint16_t s = m_s;
        uint16_t w = 0;
        uint16_t soucet = 0;
        for (uint16_t i = 0; i < 8; ++i) {
            const uint16_t slovo = i == 0 ? m_klic[0] : uint16_t(w ^ m_klic[i]);
            const auto d = uint16_t(slovo * kNasobekA + uint16_t(x + i) * kNasobekB + s);
            s = uint16_t(slovo * kNasobekA);
            w = uint16_t(slovo * kNasobekB + 1);
            x = d;
            soucet ^= uint16_t(w ^ d);
        }
        m_x = x;
        m_s = s;
        return uint8_t((soucet >> 8) ^ (soucet & 0xFF));
    }

    void PromichejKlic(uint8_t otevrenyBajt)
    {
        const auto dvojice = uint16_t(otevrenyBajt << 8 | otevrenyBajt);
        for (auto& k : m_klic)
            k ^= dvojice;
    }

private:
    std::array<uint16_t, 8> m_klic{};
    uint16_t m_x = 0;
    uint16_t m_s = 0;
};

char Pismeno(uint8_t ctverice)
{
    return char('a' + ctverice);
}
uint8_t HodnotaPismene(char pismeno)
{
    return uint8_t(pismeno - 'a') & 0x0F;
}

} // namespace

QByteArray Pc1Sifruj(const QByteArray& klic, const QByteArray& text)
{
    const QByteArrayView otevreny = DoPrvniNuly(text);
    if (otevreny.size() > kPc1MaxOtevrenyText)
        throw VesnorChyba(QStringLiteral("Text je příliš dlouhý: má %1 bajtů, jedna hodnota jich může mít "
                                         "nejvýše %2. Rozdělte jej prosím do více zážitků.")
                              .arg(otevreny.size())
                              .arg(kPc1MaxOtevrenyText),
                          TDruhChyby::Odmitnuto);
    const QByteArrayView klicKeSifre = DoPrvniNuly(klic);
    if (otevreny.isEmpty() || klicKeSifre.isEmpty())
        return otevreny.toByteArray();

    Pc1Stav stav(klicKeSifre);
    QByteArray sifra(otevreny.size() * 2, Qt::Uninitialized);
    char* vystup = sifra.data();
    for (const char znak : otevreny) {
        const auto bajt = uint8_t(znak);
        const uint8_t maska = stav.Maska();
        stav.PromichejKlic(bajt);
        const auto sifrovany = uint8_t(bajt ^ maska);
        *vystup++ = Pismeno(sifrovany >> 4);
        *vystup++ = Pismeno(sifrovany & 0x0F);
    }
    return sifra;
}

QByteArray Pc1Desifruj(const QByteArray& klic, const QByteArray& sifra)
{
    const QByteArrayView vstup = DoPrvniNuly(sifra);
    const QByteArrayView klicKeSifre = DoPrvniNuly(klic);
    if (vstup.isEmpty() || klicKeSifre.isEmpty())
        return vstup.toByteArray();

    Pc1Stav stav(klicKeSifre);
    QByteArray otevreny(vstup.size() / 2, Qt::Uninitialized);
    qsizetype delka = 0;
    for (qsizetype n = 0; n + 1 < vstup.size(); n += 2) {
        const auto sifrovany = uint8_t(HodnotaPismene(vstup[n]) << 4 | HodnotaPismene(vstup[n + 1]));
        const auto bajt = uint8_t(sifrovany ^ stav.Maska());
        stav.PromichejKlic(bajt);
        if (bajt == 0)
            break; // the result ends at its first zero byte
        otevreny[delka++] = char(bajt);
    }
    otevreny.truncate(delka);
    return otevreny;
}

QString Pc1Sifruj(const QString& klic, const QString& text)
{
    const QByteArray klicBajty = KodujText1250(klic);
    const QByteArray sifra = Pc1Sifruj(klicBajty, KodujText1250(text));
    // Without a key the "cipher text" is the plain text itself.
    return DoPrvniNuly(klicBajty).isEmpty() ? DekodujText1250(sifra) : QString::fromLatin1(sifra);
}

QString Pc1Desifruj(const QString& klic, const QString& sifra)
{
    const QByteArray klicBajty = KodujText1250(klic);
    if (DoPrvniNuly(klicBajty).isEmpty())
        return sifra.left(sifra.indexOf(QChar(0)));
    // Cipher text is plain ASCII; anything else is no cipher text and deciphers to noise.
    return DekodujText1250(Pc1Desifruj(klicBajty, sifra.toLatin1()));
}

QString Sifruj(const TRelace& relace, const QString& text)
{
    return Pc1Sifruj(relace.heslo, text);
}

QString Desifruj(const TRelace& relace, const QString& sifra)
{
    return Pc1Desifruj(relace.heslo, sifra);
}
