#!/usr/bin/env bash
# Builds the Windows installer from the mingw build's programs and the kinora.wxs and
# LICENSE.txt it wrote (packaging/windows/CMakeLists.txt, LICENSE.txt beside kinora.wxs), repeatably: file times from SOURCE_DATE_EPOCH, the product
# code named by the version, the summary fixed afterwards.
#   make_msi.sh <folder of the .exe> <kinora.wxs> <version> <output.msi> <program>...
set -euo pipefail
programs="$1" wxs="$(realpath "$2")" version="$3" output="$4"
shift 4
here="$(cd "$(dirname "$0")" && pwd)"
root="$here/../.."
: "${SOURCE_DATE_EPOCH:?set SOURCE_DATE_EPOCH (the commit time, in seconds)}"

stage=$(mktemp -d /tmp/kinora-msi.XXXXXX)
trap 'rm -rf "$stage"' EXIT
for program in "$@"; do
  install -m 644 "$programs/$program.exe" "$stage/$program.exe"
done
install -m 644 "$(dirname "$wxs")/LICENSE.txt" "$stage/LICENSE.txt"
mkdir "$stage/icons"
install -m 644 "$root"/app/icons/*.ico "$stage/icons/"
touch -d "@$SOURCE_DATE_EPOCH" "$stage"/*.exe "$stage/LICENSE.txt"
output="$(realpath "$output")"

# Each version is a product of its own (a major upgrade replaces it); the same version always
# gets the same code, a UUID named by the version in the namespace of the upgrade code.
upgrade_code=$(sed -n 's/.* UpgradeCode="\([^"]*\)".*/\1/p' "$wxs")
product_code=$(/usr/bin/python3 -c 'import sys, uuid
print(str(uuid.uuid5(uuid.UUID(sys.argv[1]), "Kinora " + sys.argv[2])).upper())' \
  "$upgrade_code" "$version")
# wixl reads its sources by paths relative to where it runs.
(cd "$stage" && wixl -a x86 -D Version="$version" -D ProductCode="$product_code" -D Programs=. \
  -D Icons=icons -o "$output" "$wxs")
/usr/bin/python3 "$here/repeatable_summary.py" "$output" "$SOURCE_DATE_EPOCH"
