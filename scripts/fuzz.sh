#!/usr/bin/env bash
# Fuzz targets of the readers of outside bytes (fuzz/), built with Clang, libFuzzer and the
# sanitizers in a folder of their own (build-fuzz, or VESNOR_FUZZ_DIR).
#   scripts/fuzz.sh prehraj               builds and runs every target once over its seed corpus (CI)
#   scripts/fuzz.sh [SEKUND] [CIL...]     fuzzes each target (all by default) for SEKUND seconds
#                                         (default 60), one after another
# New inputs go to <build>/korpus/<target> (seeded from fuzz/korpus/<target>), crashes to
# <build>/nalezy/<target>/; copy an input worth keeping into fuzz/korpus/<target>.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/priprava.sh
instaluj_balicky "${BALICKY_PROGRAM[@]}" "${BALICKY_TESTY[@]}"

slozka=${VESNOR_FUZZ_DIR:-build-fuzz}
priznaky="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g -O1"
spoustec=()
command -v ccache >/dev/null && spoustec=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$slozka" -G Ninja -DCMAKE_BUILD_TYPE=None "${spoustec[@]}" \
      -DCMAKE_CXX_COMPILER=clang++-14 \
      -DCMAKE_CXX_FLAGS="$priznaky" \
      -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
      -DVESNOR_BENCHMARKY=OFF -DVESNOR_FUZZ=ON >/dev/null
cmake --build "$slozka" --target fuzz_vse -j"$ULOHY"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

if [ "${1:-}" = prehraj ]; then
    ctest --test-dir "$slozka" -L fuzz --output-on-failure
    exit 0
fi

sekund=${1:-60}
shift || true
cile=("$@")
if [ ${#cile[@]} -eq 0 ]; then
    for zdroj in fuzz/fuzz_*.cpp; do cile+=("$(basename "$zdroj" .cpp)"); done
fi
for cil in "${cile[@]}"; do
    korpus="$slozka/korpus/$cil"
    nalezy="$slozka/nalezy/$cil"
    mkdir -p "$korpus" "$nalezy"
    echo "== $cil: $sekund s"
    "$slozka/bin/$cil" -max_total_time="$sekund" -print_final_stats=1 -max_len=65536 \
        -artifact_prefix="$nalezy/" "$korpus" "fuzz/korpus/$cil" || echo "!! $cil: nález v $nalezy"
done
