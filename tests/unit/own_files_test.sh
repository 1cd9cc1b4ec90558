#!/bin/sh
# The launcher every test runs through (tests/support/with_own_files.sh): what the command writes
# to TMPDIR, HOME and the XDG directories lands in one directory of its own under the TMPDIR it
# was started with; removed when the command succeeds, kept and named when it fails, whose exit
# status the launcher gives.
#   own_files_test.sh <launcher>
launcher=$1
root=$(mktemp -d) || exit 1
trap 'rm -rf "$root" "$root.out" "$root.err"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
write='for d in "$TMPDIR" "$HOME" "$XDG_CACHE_HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" \
  "$XDG_STATE_HOME"; do [ -n "$d" ] && touch "$d/written" || exit 9; echo "$d"; done; exit $0'

TMPDIR="$root" "$launcher" sh -c "$write" 0 >"$root.out" 2>"$root.err"
status=$?
[ $status -eq 0 ] || fail "a passing command gave $status: $(cat "$root.err")"
[ -z "$(ls -A "$root")" ] || fail "left after a pass: $(ls -A "$root")"
own=$(sed -n 1p "$root.out")
case "$own" in "$root"/kinora-test.*/*) ;; *) fail "TMPDIR was $own, not under $root" ;; esac
folder=${own%/*}
[ "$(grep -c "^$folder/" "$root.out")" -eq 6 ] || fail "not all in $folder: $(cat "$root.out")"
[ "$(sort -u "$root.out" | wc -l)" -eq 6 ] || fail "folders shared: $(cat "$root.out")"

TMPDIR="$root" "$launcher" sh -c "$write" 7 >"$root.out" 2>"$root.err"
status=$?
[ $status -eq 7 ] || fail "a command that failed with 7 gave $status"
kept=$(ls -A "$root")
[ "$(echo "$kept" | wc -l)" -eq 1 ] || fail "kept after a failure: $kept"
[ "$(find "$root/$kept" -name written | wc -l)" -eq 6 ] || fail "the files are not kept in $kept"
grep -q "$root/$kept" "$root.err" ||
  fail "the failure does not name $root/$kept: $(cat "$root.err")"
echo "PASS"
