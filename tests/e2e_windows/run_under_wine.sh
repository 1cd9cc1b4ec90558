#!/usr/bin/env bash
# Runs one scenario of the Win32 driver against a Kinora program under Wine, on an Xvfb of its
# own, in a Wine prefix of its own (a copy of a prepared one); stops what it started by PID.
#   run_under_wine.sh --prepare <template dir>
#   run_under_wine.sh <template dir> <driver.exe> <program.exe> <scenario> <program name>
#                     [--desktop] [--locale <locale> <ANSI code page it gives>]
set -euo pipefail
export WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY
# Wine is started without TMPDIR (Debian 13's Wine aborts at start where it points elsewhere than
# /tmp), so its server keeps a prefix's socket in /tmp, in a folder named for the prefix's device
# and inode, which it leaves behind: each run removes the folders of the prefixes it made.
work_files=${TMPDIR:-/tmp}
unset TMPDIR
forget_server() {  # <prefix>
  local name
  name=$(printf 'server-%x-%x' "$(stat -c %d "$1")" "$(stat -c %i "$1")") || return 0
  rm -rf /tmp/wine-*/"$name" "/tmp/.wine-$(id -u)/$name"
}

if [ "$1" = --prepare ]; then
  template="$2"
  trap 'for p in "$template.new"/* "$template"/*; do [ -d "$p" ] && forget_server "$p"; done' EXIT
  rm -rf "$template" "$template.new"
  mkdir -p "$template.new"
  WINEPREFIX="$template.new/plain" wineboot -i >/dev/null 2>&1
  WINEPREFIX="$template.new/plain" wineserver -w
  cp -a "$template.new/plain" "$template.new/desktop"
  # A virtual desktop of 1024 x 768 offers 640 x 480 at 32 and 16 bits.
  WINEPREFIX="$template.new/desktop" wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop \
    /d Default /f >/dev/null 2>&1
  WINEPREFIX="$template.new/desktop" wine reg add 'HKCU\Software\Wine\Explorer\Desktops' \
    /v Default /d 1024x768 /f >/dev/null 2>&1
  WINEPREFIX="$template.new/desktop" wineserver -w
  mv "$template.new" "$template"
  exit 0
fi

template="$1" driver="$2" exe="$3" scenario="$4" program="$5"
shift 5
variant=plain
locale=C.UTF-8
code_page=1252
while [ $# -gt 0 ]; do
  case "$1" in
    --desktop) variant=desktop ;;
    --locale) locale="$2" code_page="$3"; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

work=$(mktemp -d "$work_files/kinora-wine.XXXXXX")
xpid=
cleanup() {
  WINEPREFIX="$work/prefix" wineserver -k >/dev/null 2>&1 || true
  [ -d "$work/prefix" ] && forget_server "$work/prefix"
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

cp -a "$template/$variant" "$work/prefix"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" \
  2>"$work/xvfb.log" &
xpid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }

export DISPLAY=":$(head -n 1 "$work/display")" WINEPREFIX="$work/prefix" LC_ALL="$locale"
windows_exe="Z:$(echo "$exe" | tr / '\\')"
status=0
timeout 150 wine "$driver" "$scenario" "$program" "$windows_exe" \
  2>"$work/wine.log" | tr -d '\r' | tee "$work/driver.out" || status=$?
# The locale must have given the code page the test is about, or it proves nothing.
if ! grep -q "(code page $code_page)\$" "$work/driver.out"; then
  echo "FAIL: the driver did not run under code page $code_page"
  status=1
fi
[ $status -eq 0 ] || tail -n 20 "$work/wine.log"
exit $status
