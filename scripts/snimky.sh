#!/bin/bash
# Screenshots of every window and tab over a generated diary: light, dark (a dark Fusion palette
# as qt6ct gives, and Qt's GTK3 theme with Adwaita:dark where a display is at hand), the Adwaita
# style light and dark (package adwaita-qt6) and at 200 % on a screen of 1920 × 1200.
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
if [ "$QT_QPA_PLATFORM" = offscreen ]; then
    QT_QPA_PLATFORM="offscreen:configfile=$(dirname "$0")/../tests/ui/velka-obrazovka.json" \
        QT_SCALE_FACTOR=2 "$PROGRAM" "$VYSTUP/200"
else
    QT_SCALE_FACTOR=2 "$PROGRAM" "$VYSTUP/200"
fi
if ls /usr/lib/*/qt6/plugins/styles/adwaita.so >/dev/null 2>&1; then
    QT_STYLE_OVERRIDE=Adwaita "$PROGRAM" "$VYSTUP/adwaita"
    QT_STYLE_OVERRIDE=Adwaita-Dark "$PROGRAM" "$VYSTUP/adwaita-tmave"
fi
if command -v xvfb-run >/dev/null; then
    QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=gtk3 \
        xvfb-run -a -s "-screen 0 1600x1200x24" "$PROGRAM" "$VYSTUP/gtk3" || true
    QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark \
        xvfb-run -a -s "-screen 0 1600x1200x24" "$PROGRAM" "$VYSTUP/gtk3-tmave" || true
fi
echo "Snímky jsou ve složce $VYSTUP"
