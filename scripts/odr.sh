#!/usr/bin/env bash
# What only a whole-program link shows: the programs, and the test that links the service together
# with the windows, linked with link-time optimisation and -Wodr as an error, so two different
# types of one name in one program fail the build (a plain build links them silently and copies
# one with the other's code). Without optimisation the link-time step only merges and checks types,
# which keeps it quick; the window test of the online functions, which once crashed from such a
# clash, then runs from this unoptimised build.
# By hand:  scripts/odr.sh   (folder build-lto, or VESNOR_LTO_DIR)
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
cmake --build "$lto" -j2 --target vesnor vesnor-data vesnor-web tst_online tst_online_okna
echo "Sestavení s optimalizací při linkování: $((SECONDS - zacatek)) s"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$lto" -R '^tst_online_okna$' --output-on-failure
