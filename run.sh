#!/usr/bin/env bash
# Installs what the build needs, builds and starts Vesnor.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/priprava.sh
instaluj_balicky
sestav

program="$SLOZKA_SESTAVENI/bin/vesnor"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Není k dispozici žádný displej: spouštím Vesnor pod virtuálním X serverem (Xvfb)."
    exec xvfb-run -a "$program"
fi
exec "$program"
