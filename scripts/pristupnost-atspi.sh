#!/bin/bash
# By hand: starts Vesnor under Xvfb on an accessibility bus of its own, with a fresh data folder
# (the login window), and lists its fields as AT-SPI gives them to a screen reader
# (scripts/pristupnost-atspi.py). The fields of every window are also checked in-process by the
# tests (tests/support/PojmenovaniPoli.h). Usage: scripts/pristupnost-atspi.sh [BUILD_FOLDER]
set -euo pipefail
SESTAVENI=${1:-build}
SKRIPTY=$(cd "$(dirname "$0")" && pwd)
DATA=$(mktemp -d)
trap 'rm -rf "$DATA"' EXIT
export XDG_DATA_HOME="$DATA" XDG_CONFIG_HOME="$DATA" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
xvfb-run -a dbus-run-session -- bash -c '
    /usr/libexec/at-spi-bus-launcher --launch-immediately &
    sleep 1
    "$0/bin/vesnor" &
    PROGRAM=$!
    sleep 4
    /usr/bin/python3 "$1/pristupnost-atspi.py" vesnor || true
    kill $PROGRAM' "$SESTAVENI" "$SKRIPTY"
