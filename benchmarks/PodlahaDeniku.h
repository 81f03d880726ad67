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

// Calls `hodnota` with every enciphered text of a day file: section names but the header's, and
// the values of the experience sections.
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
                hodnota(nazev, true);
        } else if (!vHlavicce) {
            const size_t rovnitko = radek.find('=');
            hodnota(radek.substr(rovnitko + 1), false);
        }
    }
}

struct TPrecteno
{
    size_t bajtu = 0; // plain bytes
    size_t hodnot = 0;
};

// Read every day and decipher every name and value once.
inline TPrecteno PodlahaCteni(const std::string& slozka, const TKlic& klic)
{
    TPrecteno precteno;
    std::string obsah;
    std::vector<uint8_t> otevreny(40000);
    for (const std::string& nazev : NazvyDnu(slozka)) {
        PrectiC(slozka + nazev, obsah);
        ProjdiSifry(obsah, [&](std::string_view sifra, bool) {
            precteno.bajtu += PodlahaDesifruj(klic, sifra.data(), sifra.size(), otevreny.data());
            ++precteno.hodnot;
        });
    }
    return precteno;
}

} // namespace podlaha
