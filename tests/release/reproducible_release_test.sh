#!/usr/bin/env bash
# Builds the release again from a copy of the source tree in another folder (another path, fresh
# file times, another time zone, locale and umask) and compares its SHA256SUMS with the one
# scripts/release.sh made in the source tree: the same commit must give the same bytes. The
# builder's account would not show in that comparison, made by the same one: the zips must carry
# no extra field, where zip keeps the owner's uid and gid and the files' own times.
#   reproducible_release_test.sh <source dir>
set -uo pipefail
source_dir=$(readlink -f "$1")
first=$source_dir/dist/SHA256SUMS
[ -f "$first" ] || { echo "FAULT: no $first: run scripts/release.sh first" >&2; exit 1; }
extras=$(/usr/bin/python3 - "$source_dir"/dist/*.zip <<'PY'
import struct, sys, zipfile
for path in sys.argv[1:]:
    with open(path, "rb") as raw, zipfile.ZipFile(path) as archive:
        for entry in archive.infolist():
            raw.seek(entry.header_offset + 28)  # the local header's extra field length
            (local,) = struct.unpack("<H", raw.read(2))
            if entry.extra or local:
                print(f"{path}: {entry.filename}: {len(entry.extra)} bytes of extra fields in the "
                      f"central directory, {local} in its local header")
PY
) || { echo "FAULT: the zips in $source_dir/dist cannot be read" >&2; exit 1; }
[ -z "$extras" ] || { echo "FAULT: the zips carry the builder's details:
$extras" >&2; exit 1; }
scratch=$(mktemp -d /tmp/kinora-reproducible.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
copy=$scratch/another/place/kinora-copy
mkdir -p "$copy"
# The files git would check out (tracked, and new ones not ignored), with the time of copying.
(cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
  tar --null --files-from=- --create --file=-) | tar --extract --touch --directory="$copy" --file=-
export SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$source_dir" log -1 --format=%ct)}
if ! (umask 077 && cd / && TZ=Pacific/Kiritimati LC_ALL=zh_CN.UTF-8 \
    bash "$copy/scripts/release.sh" >"$scratch/release.log" 2>&1); then
  cat "$scratch/release.log" >&2
  echo "FAULT: the second release build failed" >&2
  exit 1
fi
second=$copy/dist/SHA256SUMS
if ! cmp -s "$first" "$second"; then
  echo "FAULT: two builds of the same sources differ" >&2
  diff "$first" "$second" >&2
  while read -r _ name; do
    cmp -s "$source_dir/dist/$name" "$copy/dist/$name" ||
      echo "$name: $(cmp -l "$source_dir/dist/$name" "$copy/dist/$name" 2>/dev/null | wc -l) bytes differ" >&2
  done <"$first"
  exit 1
fi
echo "the same bytes from $source_dir and $copy:"
cat "$first"
