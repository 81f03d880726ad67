# Shared set-up of run.sh and test.sh: Debian packages, configure, build with every core.
# Sourced, not run.

# What building and running the programs needs (run.sh).
BALICKY_PROGRAM=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-charts-dev qt6-translations-l10n libxkbcommon-dev
    zlib1g-dev libssl-dev libsodium-dev
    libcpp-httplib-dev libqt6sql6-sqlite libyaml-dev
    xvfb xauth
    libhunspell-dev hunspell-cs
)
# What only the tests, benchmarks, sanitizers, fuzzing and packaging checks need (test.sh).
BALICKY_TESTY=(
    libbenchmark-dev e2fsprogs
    libreoffice-writer-nogui poppler-utils qpdf
    libqt6sql6-psql postgresql-15 chromium wrk sqlite3 haproxy
    clang-14 libclang-rt-14-dev
    clang-format python3 desktop-file-utils appstream dpkg-dev lintian
    adwaita-qt6
)
SLOZKA_SESTAVENI=${VESNOR_BUILD_DIR:-build}
# Every core by default; VESNOR_JOBS caps it on a shared machine.
ULOHY=${VESNOR_JOBS:-$(nproc)}

# Installs the Debian packages given that are missing; as an ordinary user prints the command.
instaluj_balicky() {
    local chybi=()
    for balicek in "$@"; do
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

# run.sh and test.sh configure the one build folder alike, so switching between them never
# rebuilds what is already built; run.sh only builds fewer targets.
nastav() {
    # A compiler cache, where one is installed, shares objects between build folders.
    local spoustec=()
    command -v ccache >/dev/null && spoustec=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S . -B "$SLOZKA_SESTAVENI" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESNOR_WERROR=ON \
        "${spoustec[@]}"
}

# With targets, builds only those; without, everything.
sestav() {
    nastav
    local cile=()
    for cil in "$@"; do cile+=(--target "$cil"); done
    cmake --build "$SLOZKA_SESTAVENI" -j"$ULOHY" "${cile[@]}"
}
