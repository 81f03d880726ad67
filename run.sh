#!/usr/bin/env bash
# Installs what building and running the program needs, builds the programs and the dictionary
# beside them (no tests, no benchmarks) and starts Vesnor.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/priprava.sh
instaluj_balicky "${BALICKY_PROGRAM[@]}"
sestav vesnor_programy

program="$SLOZKA_SESTAVENI/bin/vesnor"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Není k dispozici žádný displej: spouštím Vesnor pod virtuálním X serverem (Xvfb)."
    exec xvfb-run -a "$program"
fi
exec "$program"
