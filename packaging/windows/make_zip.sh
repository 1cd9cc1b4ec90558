#!/usr/bin/env bash
# The three .exe and README.txt, for people who cannot run installers.
#   make_zip.sh <folder of the three .exe> <version> <output.zip>
set -euo pipefail
programs="$1" version="$2" output="$3"
here="$(cd "$(dirname "$0")" && pwd)"
stage=$(mktemp -d /tmp/kinora-windows-zip.XXXXXX)
trap 'rm -rf "$stage"' EXIT
for program in kinora kinora-o2-373 kinora-he-300; do
  cp "$programs/$program.exe" "$stage/"
done
# Windows line ends, for every editor there.
sed -e "s/@PROJECT_VERSION@/$version/" -e 's/$/\r/' "$here/README.txt" >"$stage/README.txt"
bash "$here/../repeatable_zip.sh" "$output" "$stage"
