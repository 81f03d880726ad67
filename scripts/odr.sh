#!/usr/bin/env bash
# What only a whole-program link shows: every program linked with link-time optimisation and
# -Wodr as an error, so two different types of one name in one program fail the build (a plain
# build links them silently and copies one with the other's code). Then the window test of the
# online functions, which once crashed from such a clash, built and run without optimisation.
# Without optimisation the link-time step only merges and checks types, which keeps it quick.
# By hand:  scripts/odr.sh   (folders build-lto and build-debug, or VESNOR_LTO_DIR, VESNOR_DEBUG_DIR)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/priprava.sh
instaluj_balicky

spoustec=()
command -v ccache >/dev/null && spoustec=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
lto=${VESNOR_LTO_DIR:-build-lto}
priznaky="-O0 -flto=2 -Wodr -Werror=odr -Werror=lto-type-mismatch"
zacatek=$SECONDS
cmake -S . -B "$lto" -G Ninja -DCMAKE_BUILD_TYPE=None "${spoustec[@]}" \
      -DCMAKE_CXX_COMPILER=g++ -DCMAKE_AR="$(command -v gcc-ar)" -DCMAKE_RANLIB="$(command -v gcc-ranlib)" \
      -DCMAKE_CXX_FLAGS="$priznaky" -DCMAKE_EXE_LINKER_FLAGS="$priznaky" \
      -DCMAKE_SHARED_LINKER_FLAGS="$priznaky" -DVESNOR_BENCHMARKY=OFF >/dev/null
cmake --build "$lto" -j2
echo "Sestavení s optimalizací při linkování: $((SECONDS - zacatek)) s"

debug=${VESNOR_DEBUG_DIR:-build-debug}
zacatek=$SECONDS
cmake -S . -B "$debug" -G Ninja -DCMAKE_BUILD_TYPE=Debug "${spoustec[@]}" -DVESNOR_BENCHMARKY=OFF >/dev/null
cmake --build "$debug" -j2 --target tst_online_okna
QT_QPA_PLATFORM=offscreen ctest --test-dir "$debug" -R '^tst_online_okna$' --output-on-failure
echo "Okna online bez optimalizace: $((SECONDS - zacatek)) s"
