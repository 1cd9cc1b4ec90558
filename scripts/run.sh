#!/usr/bin/env bash
# Installs what is missing, builds the native programs and starts one of them.
#   run.sh [PROGRAM]   (a name of KINORA_PROGRAMS in CMakeLists.txt; kinora when none is given)
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-kinora}"
programs=$(sed -n 's/^set(KINORA_PROGRAMS \(.*\))$/\1/p' CMakeLists.txt)  # the one list
case " $programs " in
  *" $program "*) ;;
  *) echo "usage: $0 [${programs// /|}]" >&2; exit 2 ;;
esac
bash scripts/setup.sh run
cmake --preset programs >/dev/null
cmake --build --preset programs --target "$program"
exec "build/programs/$program"
