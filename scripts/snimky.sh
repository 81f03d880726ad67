#!/bin/bash
# Screenshots of every window and tab over a generated diary: light, dark (a dark Fusion palette
# as qt6ct gives, and Qt's GTK3 theme with Adwaita:dark where a display is at hand) and at 200 %.
# Usage: scripts/snimky.sh [BUILD_FOLDER] [OUTPUT_FOLDER]   (build first: cmake --build build)
set -euo pipefail
SESTAVENI=${1:-build}
VYSTUP=${2:-snimky}
PROGRAM="$SESTAVENI/bin/snimky_oken"
[ -x "$PROGRAM" ] || { echo "Chybí $PROGRAM: nejdřív sestavte projekt." >&2; exit 1; }
mkdir -p "$VYSTUP"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
"$PROGRAM" "$VYSTUP/svetle"
"$PROGRAM" "$VYSTUP/tmave" --tmave
QT_SCALE_FACTOR=2 "$PROGRAM" "$VYSTUP/200"
if command -v xvfb-run >/dev/null; then
    QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark \
        xvfb-run -a -s "-screen 0 1600x1200x24" "$PROGRAM" "$VYSTUP/gtk3-tmave" || true
fi
echo "Snímky jsou ve složce $VYSTUP"
