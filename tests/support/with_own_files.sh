#!/bin/sh
# Runs a test with a directory of its own for the files that it and the programs it starts write
# wherever the system tells them to: TMPDIR, HOME and the XDG base directories point into it (a
# desktop's caches, sockets and settings, a GL driver's shader cache, Wine's server). Removed when
# the test passes; kept, and named, when it fails.
#   with_own_files.sh <command> [<argument>...]
dir=$(mktemp -d "${TMPDIR:-/tmp}/kinora-test.XXXXXX") || exit 1
mkdir -p "$dir/tmp" "$dir/home/.cache" "$dir/home/.config" "$dir/home/.local/share" \
  "$dir/home/.local/state" || exit 1
TMPDIR="$dir/tmp" HOME="$dir/home" XDG_CACHE_HOME="$dir/home/.cache" \
  XDG_CONFIG_HOME="$dir/home/.config" XDG_DATA_HOME="$dir/home/.local/share" \
  XDG_STATE_HOME="$dir/home/.local/state" "$@"
status=$?
if [ "$status" -eq 0 ]; then
  rm -rf "$dir"
else
  echo "the test's own files are kept in $dir" >&2
fi
exit "$status"
