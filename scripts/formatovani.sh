#!/usr/bin/env bash
# Fails when a tracked C++ source differs from what the repository's .clang-format makes of it.
# By hand:  scripts/formatovani.sh        (lists the files and the places)
#           git ls-files '*.cpp' '*.h' | xargs clang-format -i    (formats them)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/priprava.sh
instaluj_balicky clang-format
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
echo "Formátování: v pořádku"
