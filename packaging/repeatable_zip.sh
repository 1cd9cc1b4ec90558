#!/usr/bin/env bash
# Packs a folder into a zip file that is the same, byte for byte, wherever and whenever it is
# made: every file's time is SOURCE_DATE_EPOCH, its mode 644, the order sorted, no folder
# entries and no extra fields (owners, exact times).
#   repeatable_zip.sh <output.zip> <folder>
set -euo pipefail
output="$(realpath "$1")" folder="$2"
: "${SOURCE_DATE_EPOCH:?set SOURCE_DATE_EPOCH (the commit time, in seconds)}"
stage=$(mktemp -d /tmp/kinora-zip-stage.XXXXXX)
trap 'rm -rf "$stage"' EXIT
cp -r "$folder/." "$stage"
find "$stage" -type f -exec chmod 644 {} + -exec touch -d "@$SOURCE_DATE_EPOCH" {} +
rm -f "$output"
# Zip keeps local times: UTC, so that the time zone of the machine does not show.
(cd "$stage" && find . -type f -printf '%P\n' | LC_ALL=C sort |
  TZ=UTC zip -X -D -q -9 "$output" -@)
