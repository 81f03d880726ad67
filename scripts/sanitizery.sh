#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer in a folder of its own
# and runs them; the first finding ends the test that made it (no recovery), so ctest fails.
# By hand:  scripts/sanitizery.sh            (folder build-asan, or VESNOR_ASAN_DIR)
#           scripts/sanitizery.sh -R storage (arguments go to ctest)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/priprava.sh
instaluj_balicky "${BALICKY_PROGRAM[@]}" "${BALICKY_TESTY[@]}"

slozka=${VESNOR_ASAN_DIR:-build-asan}
# -O1 -g1: line numbers in every report at the least build time.
priznaky="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -O1 -g1"
spoustec=()
command -v ccache >/dev/null && spoustec=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

# Benchmarks measure speed; under the sanitizers they would only cost build time.
cmake -S . -B "$slozka" -G Ninja -DCMAKE_BUILD_TYPE=None "${spoustec[@]}" \
      -DCMAKE_CXX_FLAGS="$priznaky" \
      -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
      -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
      -DVESNOR_BENCHMARKY=OFF
zacatek=$SECONDS
cmake --build "$slozka" -j"$ULOHY"
echo "Sestavení se sanitizéry: $((SECONDS - zacatek)) s"

# Leaks are findings too. Stack traces name files and lines.
export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=0:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
if [ -f scripts/sanitizery.supp ]; then
    export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/scripts/sanitizery.supp:print_suppressions=0}
fi
zacatek=$SECONDS
QT_QPA_PLATFORM=offscreen ctest --test-dir "$slozka" --output-on-failure -j"$ULOHY" "$@"
echo "Testy se sanitizéry: $((SECONDS - zacatek)) s"
