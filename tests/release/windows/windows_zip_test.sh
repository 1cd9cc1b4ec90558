#!/usr/bin/env bash
# The zip for people who cannot run installers holds the programs and the licence the installer
# installs, and README.txt, which names each of them and the keys, and nothing else.
#   windows_zip_test.sh <kinora-<version>-windows.zip> <version> <kinora-<version>.msi> <program>...
set -euo pipefail
zip="$1" version="$2" msi="$3"
shift 3
names=("$@")
for file in "$zip" "$msi"; do
  [ -f "$file" ] || { echo "FAIL: no $file: make it with scripts/release.sh"; exit 1; }
done
work=$(mktemp -d /tmp/kinora-zip-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
msiextract -C "$work/installed" "$msi" >/dev/null
programs="$work/installed/Program Files/Kinora"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

listed=$(unzip -Z1 "$zip" | LC_ALL=C sort | tr '\n' ' ')
expected=$(printf '%s\n' README.txt LICENSE.txt "${names[@]/%/.exe}" | LC_ALL=C sort | tr '\n' ' ')
[ "$listed" = "$expected" ] || fail "the zip holds: $listed, not $expected"
unzip -q "$zip" -d "$work/zip"
for program in "${names[@]}"; do
  cmp -s "$work/zip/$program.exe" "$programs/$program.exe" ||
    fail "$program.exe is not the installer's"
  grep -q "^  $program\.exe  .*[0-9] K"$'\r'"\$" "$work/zip/README.txt" ||
    fail "README.txt does not say what $program.exe is"
done
# The licence is the project's, with Windows line ends.
root="$(cd "$(dirname "$0")/../../.." && pwd)"
cmp -s "$work/zip/LICENSE.txt" <(sed 's/$/\r/' "$root/LICENSE") ||
  fail "LICENSE.txt is not the project's LICENSE with Windows line ends"
cmp -s "$work/zip/LICENSE.txt" "$programs/LICENSE.txt" || fail "LICENSE.txt is not the installer's"
for line in "Kinora $version" "  F1    switches between full screen and a window" \
    "  ESC   ends the program"; do
  grep -qF -- "$line" "$work/zip/README.txt" || fail "README.txt lacks \"$line\""
done
grep -q $'[^\r]$' "$work/zip/README.txt" && fail "README.txt has lines without Windows line ends"
[ $failures -eq 0 ] && echo "PASS: the zip holds $listed"
[ $failures -eq 0 ]
