#pragma once

// The floor of packing a backup: every file of the folder read and compressed with zlib's
// compress2, the archive written once and flushed. Plain C++ with system calls, no Qt.

#include "PodlahaDeniku.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

namespace podlaha {

// Every file read and compressed with compress2, the archive written once.
inline size_t PodlahaZalohy(const std::string& slozka, const std::string& archiv)
{
    std::string obsah;
    std::string vystup;
    std::vector<Bytef> data;
    std::vector<std::string> nazvy;
    if (DIR* adresar = ::opendir(slozka.c_str())) {
        while (const dirent* polozka = ::readdir(adresar))
            if (polozka->d_name[0] != '.')
                nazvy.emplace_back(polozka->d_name);
        ::closedir(adresar);
    }
    std::sort(nazvy.begin(), nazvy.end());
    for (const std::string& nazev : nazvy) {
        PrectiC(slozka + nazev, obsah);
        uLongf delka = compressBound(uLong(obsah.size()));
        data.resize(delka);
        compress2(data.data(), &delka, reinterpret_cast<const Bytef*>(obsah.data()), uLong(obsah.size()),
                  Z_DEFAULT_COMPRESSION);
        vystup += char(0);
        vystup += char(nazev.size());
        vystup += nazev;
        const uint32_t velikosti[2] = {uint32_t(obsah.size()), uint32_t(delka)};
        vystup.append(reinterpret_cast<const char*>(velikosti), sizeof velikosti);
        vystup.append(reinterpret_cast<const char*>(data.data()), delka);
    }
    const int soubor = ::open(archiv.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const size_t zapsano = size_t(::write(soubor, vystup.data(), vystup.size()));
    ::fsync(soubor);
    ::close(soubor);
    return zapsano;
}

} // namespace podlaha
