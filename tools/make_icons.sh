#!/usr/bin/env bash
# Renders each program's icon at the icon sizes and packs them: app/icons/<program>-<size>.png
# for the Linux desktop and its windows, app/icons/<program>.ico (the same pictures) for Windows.
#   tools/make_icons.sh <build dir with tools/render_icon>
set -euo pipefail
cd "$(dirname "$0")/.."
tool="${1:-build/release}/tools/render_icon"
for program in $(sed -n 's/^set(KINORA_PROGRAMS \(.*\))$/\1/p' CMakeLists.txt); do
  for size in 16 32 48 256; do
    "$tool" "$program" "app/icons/$program-$size.png" "$size"
  done
  python3 tools/pack_ico.py "app/icons/$program.ico" app/icons/"$program"-{16,32,48,256}.png
done
