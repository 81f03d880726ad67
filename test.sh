#!/usr/bin/env bash
# Installs what the build and the tests need, builds everything and runs every test; non-zero on
# any failure.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/priprava.sh
instaluj_balicky "${BALICKY_PROGRAM[@]}" "${BALICKY_TESTY[@]}"
sestav
QT_QPA_PLATFORM=offscreen ctest --test-dir "$SLOZKA_SESTAVENI" --output-on-failure -j"$ULOHY"
