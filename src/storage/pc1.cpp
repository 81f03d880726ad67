#include "pc1.h"

#include "Text1250.h"
#include "VesnorChyba.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

QByteArrayView DoPrvniNuly(const QByteArray& bajty)
{
    const qsizetype nula = bajty.indexOf('\0');
    return nula < 0 ? QByteArrayView(bajty) : QByteArrayView(bajty).first(nula);
}

// Working state of one call; all arithmetic on 16-bit words. The key words live in an array,
// the two words carried from byte to byte (x, s) in locals of their own: kept in the same struct
// as the array, the compiler may leave them in memory, and every byte then waits on a store and
// a reload on the serial chain of multiplications.
struct TKlicPc1
{
    uint16_t slova[8];
};

TKlicPc1 KlicZBajtu(QByteArrayView klic)
{
    uint8_t bajty[16] = {};
    const auto delka = std::min<qsizetype>(klic.size(), qsizetype(sizeof bajty));
    for (qsizetype n = 0; n < delka; ++n)
        bajty[n] = uint8_t(klic[n]);
    TKlicPc1 vysledek{};
    for (size_t n = 0; n < 8; ++n)
        vysledek.slova[n] = uint16_t(bajty[2 * n] << 8 | bajty[2 * n + 1]);
    return vysledek;
}

// One key step: eight rounds of the mixing function over the key words.
inline uint8_t Maska(const uint16_t (&klic)[8], uint16_t& x, uint16_t& s)
{
    constexpr uint16_t kNasobekA = 0x015A;
    constexpr uint16_t kNasobekB = 0x4E35;
    uint16_t w = 0;
    uint16_t soucet = 0;
#pragma GCC unroll 8
    for (uint16_t i = 0; i < 8; ++i) {
        const uint16_t slovo = i == 0 ? klic[0] : uint16_t(w ^ klic[i]);
        const auto d = uint16_t(slovo * kNasobekA + uint16_t(x + i) * kNasobekB + s);
        s = uint16_t(slovo * kNasobekA);
        w = uint16_t(slovo * kNasobekB + 1);
        x = d;
        soucet ^= uint16_t(w ^ d);
    }
    return uint8_t((soucet >> 8) ^ (soucet & 0xFF));
}

inline void PromichejKlic(uint16_t (&klic)[8], uint8_t otevrenyBajt)
{
    const auto dvojice = uint16_t(otevrenyBajt << 8 | otevrenyBajt);
    for (auto& k : klic)
        k ^= dvojice;
}

char Pismeno(uint8_t ctverice)
{
    return char('a' + ctverice);
}
char16_t KodZnaku(char znak)
{
    return uchar(znak);
}
char16_t KodZnaku(QChar znak)
{
    return znak.unicode();
}

// The cipher byte of two letters (char or QChar); a character above 255 counts as "?", as
// toLatin1() gives it.
template <typename TZnak> uint8_t SifrovanyBajt(const TZnak* dvojice)
{
    const auto hodnota = [](TZnak znak) {
        const char16_t kod = KodZnaku(znak);
        return uint8_t((kod < 256 ? char(kod) : '?') - 'a') & 0x0F;
    };
    return uint8_t(hodnota(dvojice[0]) << 4 | hodnota(dvojice[1]));
}

// Deciphers the letters of `sifra`, handing each plain byte to `zapis(pozice, bajt)`; returns
// the bytes given.
template <typename TZnak, typename TZapis>
qsizetype Desifruj(const TKlicPc1& klicPc1, const TZnak* sifra, qsizetype delka, TZapis zapis)
{
    uint16_t klic[8];
    std::copy(std::begin(klicPc1.slova), std::end(klicPc1.slova), klic);
    uint16_t x = 0;
    uint16_t s = 0;
    qsizetype n = 0;
    for (qsizetype i = 0; i + 1 < delka; i += 2) {
        const auto bajt = uint8_t(SifrovanyBajt(sifra + i) ^ Maska(klic, x, s));
        PromichejKlic(klic, bajt);
        if (bajt == 0)
            break; // the result ends at its first zero byte
        zapis(n++, bajt);
    }
    return n;
}

// A key's Windows-1250 bytes and its words, kept for the next call with the same key (a session
// deciphers thousands of values with one password).
struct TPripravenyKlic
{
    QString text;
    QByteArray bajty; // up to the first zero byte
    TKlicPc1 slova{};
};

const TPripravenyKlic& PripravenyKlic(const QString& klic)
{
    thread_local TPripravenyKlic posledni;
    if (klic != posledni.text) {
        posledni.bajty = DoPrvniNuly(KodujText1250(klic)).toByteArray();
        posledni.slova = KlicZBajtu(posledni.bajty);
        posledni.text = klic;
    }
    return posledni;
}

// Refused, never cut.
void OverDelku(QByteArrayView otevreny)
{
    if (otevreny.size() > kPc1MaxOtevrenyText)
        throw VesnorChyba(QStringLiteral("Text je příliš dlouhý: má %1 bajtů, jedna hodnota jich může mít "
                                         "nejvýše %2. Rozdělte jej prosím do více zážitků.")
                              .arg(otevreny.size())
                              .arg(kPc1MaxOtevrenyText),
                          TDruhChyby::Odmitnuto);
}

// Several values deciphered side by side, one in each lane of a vector of 16-bit words: within a
// value every byte waits for the one before it (the key takes in each plain byte), so a single
// value leaves the processor idle most of the time, while independent values fill the lanes.
constexpr int kPruhu = 8;
using TPruhy = uint16_t __attribute__((vector_size(2 * kPruhu)));

inline TPruhy MaskaPruhu(const TPruhy (&klic)[8], TPruhy& x, TPruhy& s)
{
    const TPruhy nasobekA = TPruhy{} + 0x015A;
    const TPruhy nasobekB = TPruhy{} + 0x4E35;
    TPruhy w{};
    TPruhy soucet{};
#pragma GCC unroll 8
    for (uint16_t i = 0; i < 8; ++i) {
        const TPruhy slovo = i == 0 ? klic[0] : (w ^ klic[i]);
        const TPruhy d = slovo * nasobekA + (x + i) * nasobekB + s;
        s = slovo * nasobekA;
        w = slovo * nasobekB + 1;
        x = d;
        soucet ^= w ^ d;
    }
    return (soucet >> 8) ^ (soucet & 0xFF);
}

// One value in a lane: where its input is, how many steps (bytes) it takes, where its result goes.
struct TPruh
{
    const void* vstup = nullptr;
    qsizetype kroku = 0;
    qsizetype krok = 0;
    QString* vysledek = nullptr;
    QChar* vystup = nullptr;
    TSifraDoZnaku* doZnaku = nullptr;
};

// Runs every value of `hodnoty` through the cipher, eight at a time. `nacti(pruh)` gives the
// lane's input byte of this step; `zapis(pruh, bajt)` takes the output byte and tells whether the
// value goes on (it advances the step). Deciphering feeds the key with the output byte,
// enciphering with the input byte. The longest values go first, so the short ones fill the lanes
// beside them instead of the long ones running alone at the end.
template <bool kDesifrovani, typename TNacti, typename TZapis>
void PrevedVPruzich(const TKlicPc1& klicPc1, std::vector<TPruh>& hodnoty, TNacti nacti, TZapis zapis)
{
    std::sort(hodnoty.begin(), hodnoty.end(),
              [](const TPruh& a, const TPruh& b) { return a.kroku > b.kroku; });
    TPruhy klic[8];
    TPruhy x{};
    TPruhy s{};
    TPruh pruhy[kPruhu];
    size_t dalsi = 0;
    int aktivnich = 0;
    const auto zacni = [&](int j) {
        if (dalsi == hodnoty.size()) {
            pruhy[j] = TPruh{};
            return;
        }
        pruhy[j] = hodnoty[dalsi++];
        ++aktivnich;
        for (int k = 0; k < 8; ++k)
            klic[k][j] = klicPc1.slova[k];
        x[j] = 0;
        s[j] = 0;
    };
    for (int j = 0; j < kPruhu; ++j)
        zacni(j);
    while (aktivnich > 0) {
        TPruhy vstupy{};
        for (int j = 0; j < kPruhu; ++j)
            if (pruhy[j].vstup)
                vstupy[j] = nacti(pruhy[j]);
        const TPruhy vystupy = (vstupy ^ MaskaPruhu(klic, x, s)) & 0xFF;
        const TPruhy otevrene = kDesifrovani ? vystupy : vstupy;
        const TPruhy dvojice = otevrene << 8 | otevrene;
        for (TPruhy& k : klic)
            k ^= dvojice;
        for (int j = 0; j < kPruhu; ++j) {
            if (!pruhy[j].vstup || zapis(pruhy[j], uint8_t(vystupy[j])))
                continue;
            --aktivnich;
            zacni(j);
        }
    }
}

// Values of two letters or more; each result is made at its full length, cut at the end.
void DesifrujVPruzich(const TKlicPc1& klic, std::span<const QStringView> sifry, QStringList& vysledky)
{
    std::vector<TPruh> hodnoty;
    hodnoty.reserve(sifry.size());
    for (size_t i = 0; i < sifry.size(); ++i) {
        const qsizetype nula = sifry[i].indexOf(QChar(0));
        const qsizetype delka = nula < 0 ? sifry[i].size() : nula;
        if (delka < 2)
            continue;
        TPruh pruh;
        pruh.vstup = sifry[i].constData();
        pruh.kroku = delka / 2;
        pruh.vysledek = &vysledky[qsizetype(i)];
        *pruh.vysledek = QString(pruh.kroku, Qt::Uninitialized);
        pruh.vystup = pruh.vysledek->data();
        hodnoty.push_back(pruh);
    }
    const std::array<char16_t, 256>& znaky = ZnakyText1250();
    PrevedVPruzich<true>(
        klic, hodnoty,
        [](const TPruh& pruh) {
            return uint16_t(SifrovanyBajt(static_cast<const QChar*>(pruh.vstup) + 2 * pruh.krok));
        },
        [&](TPruh& pruh, uint8_t bajt) {
            // The result ends at its first zero byte.
            if (bajt != 0) {
                pruh.vystup[pruh.krok] = QChar(znaky[bajt]);
                if (++pruh.krok < pruh.kroku)
                    return true;
            }
            pruh.vysledek->truncate(pruh.krok);
            return false;
        });
}

// Plain bytes (already cut at their first zero) into their letters.
void SifrujVPruzich(const TKlicPc1& klic, const std::vector<QByteArray>& otevrene, QStringList& vysledky)
{
    std::vector<TPruh> hodnoty;
    hodnoty.reserve(otevrene.size());
    for (size_t i = 0; i < otevrene.size(); ++i) {
        if (otevrene[i].isEmpty())
            continue;
        TPruh pruh;
        pruh.vstup = otevrene[i].constData();
        pruh.kroku = otevrene[i].size();
        pruh.vysledek = &vysledky[qsizetype(i)];
        *pruh.vysledek = QString(2 * pruh.kroku, Qt::Uninitialized);
        pruh.vystup = pruh.vysledek->data();
        hodnoty.push_back(pruh);
    }
    PrevedVPruzich<false>(
        klic, hodnoty,
        [](const TPruh& pruh) { return uint16_t(static_cast<const uint8_t*>(pruh.vstup)[pruh.krok]); },
        [](TPruh& pruh, uint8_t bajt) {
            pruh.vystup[2 * pruh.krok] = QLatin1Char(Pismeno(bajt >> 4));
            pruh.vystup[2 * pruh.krok + 1] = QLatin1Char(Pismeno(bajt & 0x0F));
            return ++pruh.krok < pruh.kroku;
        });
}

// The cipher byte of two letters given as Windows-1250 bytes: each byte counts as the character
// it stands for, as SifrovanyBajt takes the text of the file.
uint8_t SifrovanyBajt1250(const char* dvojice)
{
    static const std::array<uint8_t, 256> ctverice = [] {
        std::array<uint8_t, 256> t{};
        for (int bajt = 0; bajt < 256; ++bajt) {
            const QChar dvojice[2] = {QChar(ZnakyText1250()[size_t(bajt)]), QChar(u'a')};
            t[size_t(bajt)] = SifrovanyBajt(dvojice) >> 4;
        }
        return t;
    }();
    return uint8_t(ctverice[uchar(dvojice[0])] << 4 | ctverice[uchar(dvojice[1])]);
}

} // namespace

QByteArray Pc1Sifruj(const QByteArray& klic, const QByteArray& text)
{
    const QByteArrayView otevreny = DoPrvniNuly(text);
    OverDelku(otevreny);
    const QByteArrayView klicKeSifre = DoPrvniNuly(klic);
    if (otevreny.isEmpty() || klicKeSifre.isEmpty())
        return otevreny.toByteArray();

    uint16_t slova[8];
    const TKlicPc1 klicPc1 = KlicZBajtu(klicKeSifre);
    std::copy(std::begin(klicPc1.slova), std::end(klicPc1.slova), slova);
    uint16_t x = 0;
    uint16_t s = 0;
    QByteArray sifra(otevreny.size() * 2, Qt::Uninitialized);
    char* vystup = sifra.data();
    for (const char znak : otevreny) {
        const auto bajt = uint8_t(znak);
        const uint8_t maska = Maska(slova, x, s);
        PromichejKlic(slova, bajt);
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
    QByteArray otevreny(vstup.size() / 2, Qt::Uninitialized);
    char* vystup = otevreny.data();
    otevreny.truncate(Desifruj(KlicZBajtu(klicKeSifre), vstup.data(), vstup.size(),
                               [vystup](qsizetype n, uint8_t bajt) { vystup[n] = char(bajt); }));
    return otevreny;
}

QString Pc1Sifruj(const QString& klic, const QString& text)
{
    const QByteArray& klicBajty = PripravenyKlic(klic).bajty;
    const QByteArray sifra = Pc1Sifruj(klicBajty, KodujText1250(text));
    // Without a key the "cipher text" is the plain text itself.
    return klicBajty.isEmpty() ? DekodujText1250(sifra) : QString::fromLatin1(sifra);
}

QString Pc1Desifruj(const QString& klic, QStringView sifra)
{
    const TPripravenyKlic& pripraveny = PripravenyKlic(klic);
    const qsizetype nula = sifra.indexOf(QChar(0));
    if (pripraveny.bajty.isEmpty())
        return (nula < 0 ? sifra : sifra.left(nula)).toString();
    // Cipher text is plain ASCII; anything else is no cipher text and deciphers to noise.
    // Each plain byte goes straight to its character.
    const qsizetype delka = nula < 0 ? sifra.size() : nula;
    QString otevreny(delka / 2, Qt::Uninitialized);
    QChar* vystup = otevreny.data();
    const std::array<char16_t, 256>& znaky = ZnakyText1250();
    otevreny.truncate(
        Desifruj(pripraveny.slova, sifra.constData(), delka,
                 [vystup, &znaky](qsizetype n, uint8_t bajt) { vystup[n] = QChar(znaky[bajt]); }));
    return otevreny;
}

QStringList Pc1SifrujVice(const QString& klic, const QStringList& texty)
{
    QStringList vysledky(texty.size());
    const TPripravenyKlic& pripraveny = PripravenyKlic(klic);
    if (pripraveny.bajty.isEmpty()) {
        for (qsizetype i = 0; i < texty.size(); ++i)
            vysledky[i] = Pc1Sifruj(klic, texty[i]);
        return vysledky;
    }
    std::vector<QByteArray> otevrene;
    otevrene.reserve(size_t(texty.size()));
    for (const QString& text : texty) {
        QByteArray bajty = KodujText1250(text);
        bajty.truncate(DoPrvniNuly(bajty).size());
        OverDelku(bajty);
        otevrene.push_back(std::move(bajty));
    }
    SifrujVPruzich(pripraveny.slova, otevrene, vysledky);
    return vysledky;
}

QStringList Pc1DesifrujVice(const QString& klic, std::span<const QStringView> sifry)
{
    QStringList vysledky(qsizetype(sifry.size()));
    const TPripravenyKlic& pripraveny = PripravenyKlic(klic);
    if (pripraveny.bajty.isEmpty()) {
        for (size_t i = 0; i < sifry.size(); ++i)
            vysledky[qsizetype(i)] = Pc1Desifruj(klic, sifry[i]);
        return vysledky;
    }
    DesifrujVPruzich(pripraveny.slova, sifry, vysledky);
    return vysledky;
}

void Pc1DesifrujDoZnaku(const QString& klic, std::span<TSifraDoZnaku> sifry)
{
    const TPripravenyKlic& pripraveny = PripravenyKlic(klic);
    const std::array<char16_t, 256>& znaky = ZnakyText1250();
    std::vector<TPruh> hodnoty;
    hodnoty.reserve(sifry.size());
    for (TSifraDoZnaku& sifra : sifry) {
        const void* nula = std::memchr(sifra.pismena, 0, size_t(sifra.delka));
        const qsizetype delka = nula ? static_cast<const char*>(nula) - sifra.pismena : sifra.delka;
        sifra.znaku = 0;
        if (pripraveny.bajty.isEmpty()) {
            // Without a key the stored text is the value itself.
            for (qsizetype i = 0; i < delka; ++i)
                sifra.vystup[i] = znaky[uchar(sifra.pismena[i])];
            sifra.znaku = delka;
            continue;
        }
        if (delka < 2)
            continue;
        TPruh pruh;
        pruh.vstup = sifra.pismena;
        pruh.kroku = delka / 2;
        pruh.doZnaku = &sifra;
        hodnoty.push_back(pruh);
    }
    PrevedVPruzich<true>(
        pripraveny.slova, hodnoty,
        [](const TPruh& pruh) {
            return uint16_t(SifrovanyBajt1250(static_cast<const char*>(pruh.vstup) + 2 * pruh.krok));
        },
        [&](TPruh& pruh, uint8_t bajt) {
            // The result ends at its first zero byte.
            if (bajt != 0) {
                pruh.doZnaku->vystup[pruh.krok] = znaky[bajt];
                if (++pruh.krok < pruh.kroku)
                    return true;
            }
            pruh.doZnaku->znaku = pruh.krok;
            return false;
        });
}

QString Pc1Desifruj1250(const QString& klic, QByteArrayView sifra)
{
    QString otevreny;
    QString* cil = &otevreny;
    Pc1DesifrujVice1250(klic, std::span(&sifra, 1), std::span(&cil, 1));
    return otevreny;
}

void Pc1DesifrujVice1250(const QString& klic, std::span<const QByteArrayView> sifry,
                         std::span<QString* const> cile)
{
    Q_ASSERT(sifry.size() == cile.size());
    const bool bezKlice = PripravenyKlic(klic).bajty.isEmpty();
    // Kept from call to call: a reader of a whole diary calls this for every few days.
    thread_local std::vector<TSifraDoZnaku> hodnoty;
    hodnoty.resize(sifry.size());
    for (size_t i = 0; i < sifry.size(); ++i) {
        const qsizetype delka = sifry[i].size();
        // Room for every character; the text is cut to what was written.
        *cile[i] = QString(bezKlice ? delka : delka / 2, Qt::Uninitialized);
        hodnoty[i] = {sifry[i].data(), delka, reinterpret_cast<char16_t*>(cile[i]->data()), 0};
    }
    Pc1DesifrujDoZnaku(klic, hodnoty);
    for (size_t i = 0; i < sifry.size(); ++i)
        cile[i]->truncate(hodnoty[i].znaku);
}
