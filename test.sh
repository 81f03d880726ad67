#!/usr/bin/env bash
# Installs what the build needs, builds and runs every test; non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/priprava.sh
instaluj_balicky
sestav
QT_QPA_PLATFORM=offscreen ctest --test-dir "$SLOZKA_SESTAVENI" --output-on-failure -j2
