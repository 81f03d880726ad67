#!/usr/bin/env bash
# Builds the Debian package of Vesnor in a folder of its own (build-balicek, or
# VESNOR_BALICEK_DIR) with Debian's compiler flags and the prefix /usr, and checks it with
# lintian where that is installed. The package lands in that folder: vesnor_<version>_<arch>.deb.
#   sudo dpkg -i build-balicek/vesnor_*.deb     installs it (sudo apt-get install -f for missing
#                                                dependencies)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/priprava.sh
instaluj_balicky "${BALICKY_PROGRAM[@]}" dpkg-dev file

slozka=${VESNOR_BALICEK_DIR:-build-balicek}
spoustec=()
command -v ccache >/dev/null && spoustec=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# Debian's hardening flags, all of them (stack protector, fortify, relro, bind now).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake -S . -B "$slozka" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
      -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS) -DNDEBUG" \
      -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
      -DVESNOR_TESTY=OFF -DVESNOR_BENCHMARKY=OFF -DVESNOR_DEBIAN=ON "${spoustec[@]}"
cmake --build "$slozka" -j"$ULOHY"
rm -f "$slozka"/vesnor_*.deb
(cd "$slozka" && cpack -G DEB)
balicek=$(ls "$slozka"/vesnor_*.deb)
echo "Balíček: $balicek ($(du -h "$balicek" | cut -f1))"
if command -v lintian >/dev/null; then
    lintian --fail-on error "$balicek"
fi
