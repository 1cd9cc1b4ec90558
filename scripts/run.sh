#!/usr/bin/env bash
# Installs what is missing, builds the native programs and starts one of them.
#   run.sh [kinora|kinora-o2-373|kinora-he-300]
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-kinora}"
case "$program" in
  kinora | kinora-o2-373 | kinora-he-300) ;;
  *) echo "usage: $0 [kinora|kinora-o2-373|kinora-he-300]" >&2; exit 2 ;;
esac
bash scripts/setup.sh run
cmake --preset programs >/dev/null
cmake --build --preset programs --target "$program"
exec "build/programs/$program"
