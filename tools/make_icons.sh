#!/usr/bin/env bash
# Renders each program's picture with the real renderer at the icon sizes and packs them:
# app/icons/<program>-<size>.png for the Linux desktop, app/icons/<program>.ico for Windows.
#   tools/make_icons.sh <build dir with tools/render_picture>
set -euo pipefail
cd "$(dirname "$0")/.."
tool="${1:-build/release}/tools/render_picture"
for program in kinora kinora-o2-373 kinora-he-300; do
  for size in 16 32 48 256; do
    "$tool" "$program" "app/icons/$program-$size.png" "$size" "$size"
  done
  python3 tools/pack_ico.py "app/icons/$program.ico" app/icons/"$program"-{16,32,48,256}.png
done
