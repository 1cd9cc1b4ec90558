#!/usr/bin/env bash
# The programs and the README.txt and LICENSE.txt the mingw build wrote
# (packaging/windows/CMakeLists.txt, the two in one folder), for people who cannot run installers.
#   make_zip.sh <folder of the .exe> <README.txt> <output.zip> <program>...
set -euo pipefail
programs="$1" readme="$2" output="$3"
shift 3
here="$(cd "$(dirname "$0")" && pwd)"
stage=$(mktemp -d /tmp/kinora-windows-zip.XXXXXX)
trap 'rm -rf "$stage"' EXIT
for program in "$@"; do
  cp "$programs/$program.exe" "$stage/"
done
cp "$readme" "$stage/README.txt"
cp "$(dirname "$readme")/LICENSE.txt" "$stage/LICENSE.txt"
bash "$here/../repeatable_zip.sh" "$output" "$stage"
