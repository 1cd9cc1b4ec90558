#!/usr/bin/env bash
# Builds the Windows installer from the three .exe of the mingw build, repeatably: file times
# from SOURCE_DATE_EPOCH, the product code named by the version, the summary fixed afterwards.
#   make_msi.sh <folder of the three .exe> <version> <output.msi>
set -euo pipefail
programs="$1" version="$2" output="$3"
here="$(cd "$(dirname "$0")" && pwd)"
root="$here/../.."
: "${SOURCE_DATE_EPOCH:?set SOURCE_DATE_EPOCH (the commit time, in seconds)}"

stage=$(mktemp -d /tmp/kinora-msi.XXXXXX)
trap 'rm -rf "$stage"' EXIT
for program in kinora kinora-o2-373 kinora-he-300; do
  install -m 644 "$programs/$program.exe" "$stage/$program.exe"
done
mkdir "$stage/icons"
install -m 644 "$root"/app/icons/*.ico "$stage/icons/"
touch -d "@$SOURCE_DATE_EPOCH" "$stage"/*.exe
output="$(realpath "$output")"

# Each version is a product of its own (a major upgrade replaces it); the same version always
# gets the same code, a UUID named by the version in the namespace of the upgrade code.
product_code=$(/usr/bin/python3 -c 'import sys, uuid
upgrade_code = uuid.UUID("6b0e5c3a-7d41-4f2e-9a55-2c8e1f4b7d10")
print(str(uuid.uuid5(upgrade_code, "Kinora " + sys.argv[1])).upper())' "$version")
# wixl reads its sources by paths relative to where it runs.
(cd "$stage" && wixl -a x86 -D Version="$version" -D ProductCode="$product_code" -D Programs=. \
  -D Icons=icons -o "$output" "$here/kinora.wxs")
/usr/bin/python3 "$here/repeatable_summary.py" "$output" "$SOURCE_DATE_EPOCH"
