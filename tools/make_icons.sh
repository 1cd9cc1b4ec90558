#!/usr/bin/env bash
# Renders each program's icon at the icon sizes and packs them: app/icons/<program>-<size>.png
# for the Linux desktop and its windows, app/icons/<program>.ico (the same pictures) for Windows.
# It builds the icon tool first: a program whose icons do not exist yet stops the rest of the
# build, not the tool.
#   tools/make_icons.sh <configured build dir, build/release when none is given>
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
cmake --build "$build" --target render_icon >/dev/null
tool="$build/tools/render_icon"
for program in $(sed -n 's/^set(KINORA_PROGRAMS \(.*\))$/\1/p' CMakeLists.txt); do
  for size in 16 32 48 256; do
    "$tool" "$program" "app/icons/$program-$size.png" "$size"
  done
  python3 tools/pack_ico.py "app/icons/$program.ico" app/icons/"$program"-{16,32,48,256}.png
done
