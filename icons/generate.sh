#!/usr/bin/env bash
# Renders the application icons from icon.svg: PNGs of 32, 128 and 256 (128@2x) pixels and the
# Windows icon file. Needs rsvg-convert (librsvg2-bin) and python3.
set -euo pipefail
cd "$(dirname "$0")"
rsvg-convert -w 32 -h 32 icon.svg -o 32x32.png
rsvg-convert -w 128 -h 128 icon.svg -o 128x128.png
rsvg-convert -w 256 -h 256 icon.svg -o 128x128@2x.png
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for size in 16 24 48 64; do rsvg-convert -w "$size" -h "$size" icon.svg -o "$tmp/$size.png"; done
python3 write_ico.py icon.ico "$tmp/16.png" "$tmp/24.png" 32x32.png "$tmp/48.png" "$tmp/64.png" 128x128@2x.png
