#!/bin/bash
# By hand: starts Vesnor under Xvfb on an accessibility bus of its own and lists the fields of its
# windows as AT-SPI gives them to a screen reader (scripts/pristupnost-atspi.py): the login window
# of a fresh data folder, then the main window logged in over a small generated diary (the
# screenshot program of the tests, so build the tests first). The fields of every window are
# also checked in-process by the tests (tests/support/PojmenovaniPoli.h).
# Usage: scripts/pristupnost-atspi.sh [BUILD_FOLDER]
set -euo pipefail
SESTAVENI=${1:-build}
SKRIPTY=$(cd "$(dirname "$0")" && pwd)
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT
export XDG_DATA_HOME="$DATA" XDG_CONFIG_HOME="$DATA" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
xvfb-run -a dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    sleep 1
    echo "== Přihlášení"
    "$0/bin/vesnor" &
    PROGRAM=$!
    sleep 4
    /usr/bin/python3 "$1/pristupnost-atspi.py" vesnor || true
    kill $PROGRAM
    wait $PROGRAM 2>/dev/null || true
    if [ -x "$0/bin/snimky_oken" ]; then
        echo "== Hlavní okno, záložka Psaní"
        SNIMKY=$(mktemp -d)
        "$0/bin/snimky_oken" "$SNIMKY" --zustan &
        PROGRAM=$!
        sleep 5
        /usr/bin/python3 "$1/pristupnost-atspi.py" snimky_oken || true
        kill $PROGRAM
        rm -rf "$SNIMKY"
    else
        echo "$0/bin/snimky_oken chybí: hlavní okno vynecháno (sestavte testy)"
    fi' "$SESTAVENI" "$SKRIPTY"
