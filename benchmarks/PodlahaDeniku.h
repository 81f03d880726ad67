#pragma once

// The floors of the benchmarks that read a whole diary: the least work the task needs, written
// as plain C++ with system calls on the same bytes, no Qt and no code of the program.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace podlaha {

struct TKlic
{
    uint16_t slova[8] = {};
    explicit TKlic(std::string_view klic)
    {
        uint8_t bajty[16] = {};
        for (size_t n = 0; n < klic.size() && n < 16 && klic[n] != '\0'; ++n)
            bajty[n] = uint8_t(klic[n]);
        for (int n = 0; n < 8; ++n)
            slova[n] = uint16_t(bajty[2 * n] << 8 | bajty[2 * n + 1]);
    }
};

// One PC1 key step in its closed form: the least arithmetic the cipher allows.
inline uint8_t Maska(uint16_t (&klic)[8], uint16_t& x, uint16_t& s)
{
    uint16_t w = 0;
    uint16_t soucet = 0;
    for (uint16_t i = 0; i < 8; ++i) {
        const uint16_t slovo = i == 0 ? klic[0] : uint16_t(w ^ klic[i]);
        const auto d = uint16_t(slovo * 0x015A + uint16_t(x + i) * 0x4E35 + s);
        s = uint16_t(slovo * 0x015A);
        w = uint16_t(slovo * 0x4E35 + 1);
        x = d;
        soucet ^= uint16_t(w ^ d);
    }
    return uint8_t((soucet >> 8) ^ (soucet & 0xFF));
}

// Letters "a" to "p" into `vystup`; returns the number written.
inline size_t PodlahaSifruj(const TKlic& k, const uint8_t* text, size_t delka, char* vystup)
{
    uint16_t klic[8];
    std::memcpy(klic, k.slova, sizeof klic);
    uint16_t x = 0;
    uint16_t s = 0;
    for (size_t n = 0; n < delka && text[n]; ++n) {
        const uint8_t maska = Maska(klic, x, s);
        const uint8_t bajt = text[n];
        for (auto& slovo : klic)
            slovo ^= uint16_t(bajt << 8 | bajt);
        const auto c = uint8_t(bajt ^ maska);
        *vystup++ = char('a' + (c >> 4));
        *vystup++ = char('a' + (c & 0x0F));
    }
    return delka * 2;
}

inline size_t PodlahaDesifruj(const TKlic& k, const char* sifra, size_t delka, uint8_t* vystup)
{
    uint16_t klic[8];
    std::memcpy(klic, k.slova, sizeof klic);
    uint16_t x = 0;
    uint16_t s = 0;
    size_t n = 0;
    for (size_t i = 0; i + 1 < delka; i += 2) {
        const auto c = uint8_t(((sifra[i] - 'a') & 0x0F) << 4 | ((sifra[i + 1] - 'a') & 0x0F));
        const auto bajt = uint8_t(c ^ Maska(klic, x, s));
        for (auto& slovo : klic)
            slovo ^= uint16_t(bajt << 8 | bajt);
        if (bajt == 0)
            break;
        vystup[n++] = bajt;
    }
    return n;
}

inline std::vector<std::string> NazvyDnu(const std::string& slozka)
{
    std::vector<std::string> nazvy;
    if (DIR* adresar = ::opendir(slozka.c_str())) {
        while (const dirent* polozka = ::readdir(adresar)) {
            const std::string_view nazev = polozka->d_name;
            if (nazev.size() == 14 && nazev.substr(10) == ".sdn")
                nazvy.emplace_back(nazev);
        }
        ::closedir(adresar);
    }
    std::sort(nazvy.begin(), nazvy.end());
    return nazvy;
}

inline void PrectiC(const std::string& cesta, std::string& obsah)
{
    obsah.clear();
    const int soubor = ::open(cesta.c_str(), O_RDONLY | O_CLOEXEC);
    if (soubor < 0)
        return;
    char blok[65536];
    for (ssize_t precteno; (precteno = ::read(soubor, blok, sizeof blok)) > 0;)
        obsah.append(blok, size_t(precteno));
    ::close(soubor);
}

// Calls `hodnota(sifra, klic)` with every enciphered text of a day file: section names but the
// header's (with an empty key), and the values of the experience sections with their keys.
template <typename F> void ProjdiSifry(const std::string& obsah, F hodnota)
{
    size_t pozice = 0;
    bool vHlavicce = false;
    while (pozice < obsah.size()) {
        size_t konec = obsah.find('\r', pozice);
        if (konec == std::string::npos)
            konec = obsah.size();
        const std::string_view radek(obsah.data() + pozice, konec - pozice);
        pozice = konec + 2;
        if (radek.empty())
            continue;
        if (radek.front() == '[') {
            const std::string_view nazev = radek.substr(1, radek.size() - 2);
            vHlavicce = nazev == "DEN";
            if (!vHlavicce)
                hodnota(nazev, std::string_view());
        } else if (!vHlavicce) {
            const size_t rovnitko = radek.find('=');
            hodnota(radek.substr(rovnitko + 1), radek.substr(0, rovnitko));
        }
    }
}

// ---- eight values side by side ------------------------------------------------------------------
// The same lanes as the program: eight 16-bit words of one vector register, one value in each,
// a lane refilled as soon as its value ends, the longest values first.

using TPruhy = uint16_t __attribute__((vector_size(16)));
constexpr int kPruhu = 8;

// One value for the lanes: its input (letters to decipher, plain bytes to encipher), its length
// in plain bytes and where its output goes.
struct THodnota
{
    const char* vstup = nullptr;
    uint32_t bajtu = 0;
    char* cil = nullptr;
};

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

// Runs every value of `hodnoty` through the cipher, eight at a time: deciphering writes a byte
// per two letters and ends a value at its first zero byte, enciphering writes two letters per
// byte. Returns the plain bytes.
template <bool kDesifrovani> size_t PrevedVPruzich(const TKlic& k, std::vector<THodnota>& hodnoty)
{
    std::sort(hodnoty.begin(), hodnoty.end(),
              [](const THodnota& a, const THodnota& b) { return a.bajtu > b.bajtu; });
    THodnota pruhy[kPruhu];
    TPruhy klic[8];
    TPruhy x{};
    TPruhy s{};
    size_t dalsi = 0;
    size_t bajtu = 0;
    int aktivnich = 0;
    const auto zacni = [&](int j) {
        if (dalsi == hodnoty.size() || hodnoty[dalsi].bajtu == 0) {
            pruhy[j] = THodnota{};
            return;
        }
        pruhy[j] = hodnoty[dalsi++];
        ++aktivnich;
        for (int n = 0; n < 8; ++n)
            klic[n][j] = k.slova[n];
        x[j] = 0;
        s[j] = 0;
    };
    for (int j = 0; j < kPruhu; ++j)
        zacni(j);
    while (aktivnich > 0) {
        TPruhy vstupy{};
        for (int j = 0; j < kPruhu; ++j) {
            const char* v = pruhy[j].vstup;
            if (!pruhy[j].bajtu)
                continue;
            if constexpr (kDesifrovani)
                vstupy[j] = uint16_t(((v[0] - 'a') & 0x0F) << 4 | ((v[1] - 'a') & 0x0F));
            else
                vstupy[j] = uint8_t(v[0]);
        }
        const TPruhy vystupy = (vstupy ^ MaskaPruhu(klic, x, s)) & 0xFF;
        const TPruhy otevrene = kDesifrovani ? vystupy : vstupy;
        const TPruhy dvojice = otevrene << 8 | otevrene;
        for (TPruhy& slovo : klic)
            slovo ^= dvojice;
        for (int j = 0; j < kPruhu; ++j) {
            THodnota& pruh = pruhy[j];
            if (!pruh.bajtu)
                continue;
            const auto bajt = uint8_t(vystupy[j]);
            if constexpr (kDesifrovani) {
                if (bajt != 0) {
                    *pruh.cil++ = char(bajt);
                    ++bajtu;
                    pruh.vstup += 2;
                    if (--pruh.bajtu)
                        continue;
                }
            } else {
                *pruh.cil++ = char('a' + (bajt >> 4));
                *pruh.cil++ = char('a' + (bajt & 0x0F));
                ++bajtu;
                ++pruh.vstup;
                if (--pruh.bajtu)
                    continue;
            }
            --aktivnich;
            zacni(j);
        }
    }
    return bajtu;
}

struct TPrecteno
{
    size_t bajtu = 0; // plain bytes
    size_t hodnot = 0;
};

// Keys whose values a task reads; `nazvy` for the experiences' names.
struct TVyber
{
    bool nazvy = true;
    std::vector<std::string_view> klice; // empty: every key
    bool Bere(std::string_view klic) const
    {
        if (klic.empty())
            return nazvy;
        return klice.empty() || std::find(klice.begin(), klice.end(), klic) != klice.end();
    }
};

// Read every day and decipher, eight at a time, every name and value that `vyber` takes. Days
// are taken in blocks so that the lanes seldom wait for the last long value of a block.
inline TPrecteno PodlahaCteni(const std::string& slozka, const TKlic& klic, const TVyber& vyber = {})
{
    constexpr size_t kDnuNaJednou = 64;
    TPrecteno precteno;
    const std::vector<std::string> nazvy = NazvyDnu(slozka);
    std::vector<std::string> obsahy(kDnuNaJednou);
    std::vector<THodnota> sifry;
    std::vector<char> otevreny;
    for (size_t prvni = 0; prvni < nazvy.size(); prvni += kDnuNaJednou) {
        sifry.clear();
        size_t bajtu = 0;
        const size_t dnu = std::min(kDnuNaJednou, nazvy.size() - prvni);
        for (size_t d = 0; d < dnu; ++d) {
            PrectiC(slozka + nazvy[prvni + d], obsahy[d]);
            ProjdiSifry(obsahy[d], [&](std::string_view sifra, std::string_view klicHodnoty) {
                if (!vyber.Bere(klicHodnoty))
                    return;
                sifry.push_back({sifra.data(), uint32_t(sifra.size() / 2), nullptr});
                bajtu += sifra.size() / 2;
            });
        }
        precteno.hodnot += sifry.size();
        if (otevreny.size() < bajtu)
            otevreny.resize(bajtu);
        char* cil = otevreny.data();
        for (THodnota& sifra : sifry) {
            sifra.cil = cil;
            cil += sifra.bajtu;
        }
        precteno.bajtu += PrevedVPruzich<true>(klic, sifry);
    }
    return precteno;
}

// The former floor: the same reading, every value deciphered one after another.
inline TPrecteno PodlahaCteniPoJedne(const std::string& slozka, const TKlic& klic)
{
    TPrecteno precteno;
    std::string obsah;
    std::vector<uint8_t> otevreny(40000);
    for (const std::string& nazev : NazvyDnu(slozka)) {
        PrectiC(slozka + nazev, obsah);
        ProjdiSifry(obsah, [&](std::string_view sifra, std::string_view) {
            precteno.bajtu += PodlahaDesifruj(klic, sifra.data(), sifra.size(), otevreny.data());
            ++precteno.hodnot;
        });
    }
    return precteno;
}

} // namespace podlaha
