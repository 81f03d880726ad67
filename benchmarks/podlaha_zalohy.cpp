// The floor of `vesnor-data zaloha pack SLOZKA SOUBOR` as a process of its own, for timing the two
// whole processes side by side: the same arguments, every file read and compressed with
// compress2, the archive written once and flushed, and nothing else (no Qt, no checks).

#include "PodlahaZalohy.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "Použití: podlaha_zalohy SLOŽKA SOUBOR\n");
        return 2;
    }
    std::string slozka = argv[1];
    if (slozka.empty() || slozka.back() != '/')
        slozka += '/';
    return podlaha::PodlahaZalohy(slozka, argv[2]) > 0 ? 0 : 1;
}
