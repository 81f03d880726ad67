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

// Working state of one call; all arithmetic on 16-bit words.
class Pc1Stav
{
public:
    explicit Pc1Stav(QByteArrayView klic)
    {
        const auto delka = std::min<qsizetype>(klic.size(), qsizetype(m_klic.size()));
        for (qsizetype n = 0; n < delka; ++n)
            m_klic[size_t(n)] = uint8_t(klic[n]);
    }

    uint8_t Maska()
    {
        KlicovyKrok();
        return uint8_t((m_a >> 8) ^ (m_a & 0xFF));
    }

    void PromichejKlic(uint8_t otevrenyBajt)
    {
        for (auto& k : m_klic)
            k ^= otevrenyBajt;
    }

private:
    void Michani()
    {
        uint16_t d = uint16_t(m_x + m_i);
        uint16_t a = m_w[m_i];
        uint16_t c = 0x015A;
        const uint16_t b = 0x4E35;
        std::swap(a, m_s);
        std::swap(a, d);
        if (a != 0)
            a = uint16_t(a * b);
        std::swap(a, c);
        if (a != 0) {
            a = uint16_t(a * m_s);
            c = uint16_t(a + c);
        }
        std::swap(a, m_s);
        a = uint16_t(a * b);
        d = uint16_t(c + d);
        a = uint16_t(a + 1);
        m_x = d;
        m_w[m_i] = a;
        m_r = uint16_t(a ^ d);
        ++m_i;
    }

    uint16_t SlovoKlice(size_t n) const { return uint16_t(m_klic[2 * n] << 8 | m_klic[2 * n + 1]); }

    void KlicovyKrok()
    {
        m_w[0] = SlovoKlice(0);
        Michani();
        m_a = m_r;
        for (size_t n = 1; n < m_w.size(); ++n) {
            m_w[n] = uint16_t(m_w[n - 1] ^ SlovoKlice(n));
            Michani();
            m_a ^= m_r;
        }
        m_i = 0;
    }

    std::array<uint8_t, 16> m_klic{};
    std::array<uint16_t, 8> m_w{};
    uint16_t m_x = 0;
    uint16_t m_s = 0;
    uint16_t m_a = 0;
    uint16_t m_r = 0;
    size_t m_i = 0;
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
