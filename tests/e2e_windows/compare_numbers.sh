#!/usr/bin/env bash
# Runs the numbers probe under Wine and natively and fails unless every line is the same.
#   compare_numbers.sh <template dir> <probe.exe> <native probe>
set -euo pipefail
export WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
# Debian 13's Wine aborts at start where TMPDIR points elsewhere than /tmp.
unset TMPDIR
template="$1" exe="$2" native="$3"

work=$(mktemp -d /tmp/kinora-numbers.XXXXXX)
cleanup() {
  WINEPREFIX="$work/prefix" wineserver -k >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
cp -a "$template/plain" "$work/prefix"

WINEPREFIX="$work/prefix" timeout 60 wine "$exe" 2>"$work/wine.log" | tr -d '\r' >"$work/windows.txt"
"$native" >"$work/native.txt"

lines=$(wc -l <"$work/native.txt")
[ "$lines" -gt 0 ] || { echo "the native probe printed nothing"; exit 1; }
# Per kind of line: how many there are and how many differ under Wine.
paste "$work/native.txt" "$work/windows.txt" | awk -F'\t' '
  { split($1, word, " "); total[word[1]]++; if ($1 != $2) differ[word[1]]++ }
  END { for (kind in total) printf "%s: %d of %d lines differ\n", kind, differ[kind], total[kind] }'
if ! cmp -s "$work/native.txt" "$work/windows.txt"; then
  diff "$work/native.txt" "$work/windows.txt" | head -n 10
  exit 1
fi
