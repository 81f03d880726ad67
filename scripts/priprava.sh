# Shared set-up of run.sh and test.sh: Debian packages, configure, build with both cores.
# Sourced, not run.

BALICKY=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-charts-dev qt6-translations-l10n
         zlib1g-dev libssl-dev libbenchmark-dev libxkbcommon-dev xvfb xauth e2fsprogs
         libreoffice-writer-nogui poppler-utils
         libcpp-httplib-dev libqt6sql6-sqlite libqt6sql6-psql postgresql-15 chromium wrk sqlite3
         clang-14 libclang-rt-14-dev)
BALICKY+=(libhunspell-dev hunspell-cs) # spell check of the writing tab
SLOZKA_SESTAVENI=${VESNOR_BUILD_DIR:-build}

instaluj_balicky() {
    local chybi=()
    for balicek in "${BALICKY[@]}"; do
        dpkg-query -W -f='${Status}' "$balicek" 2>/dev/null | grep -q "install ok installed" || chybi+=("$balicek")
    done
    [ ${#chybi[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Chybí balíčky: ${chybi[*]}" >&2
        echo "Nainstalujte je příkazem: sudo apt-get install -y ${chybi[*]}" >&2
        exit 1
    fi
    echo "Instaluji balíčky: ${chybi[*]}"
    DEBIAN_FRONTEND=noninteractive apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${chybi[@]}"
}

sestav() {
    # A compiler cache, where one is installed, shares objects between build folders.
    local spoustec=()
    command -v ccache >/dev/null && spoustec=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S . -B "$SLOZKA_SESTAVENI" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${spoustec[@]}"
    cmake --build "$SLOZKA_SESTAVENI" -j2
}
