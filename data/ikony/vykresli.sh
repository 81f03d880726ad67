#!/usr/bin/env bash
# Renders the PNG sizes of the application icon from vesnor.svg (the logo of the program:
# the moon and the stars of KresliLogo without the word). Run after changing the SVG.
set -euo pipefail
cd "$(dirname "$0")"
for velikost in 16 22 24 32 48 64 128 256 512; do
    rsvg-convert -w "$velikost" -h "$velikost" vesnor.svg -o "vesnor-$velikost.png"
done
