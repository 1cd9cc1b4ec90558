#!/usr/bin/env bash
# The Windows installer as an administrator uses it, under Wine in a fresh 32-bit prefix on an
# Xvfb of its own: an older package (the same programs, built at a lower version) installed
# silently, then this one over it; the files, the Start-menu shortcuts (named as the menus of
# Linux name the programs) and the "Apps and features" entry read back; the installed kinora.exe started through its shortcut's target; the
# older package refused; a silent uninstall leaves nothing. Stops what it started by PID.
#   msi_test.sh <kinora-<version>.msi> <version> <driver.exe> <installer_probe.exe> <kinora.wxs>
#     <program>=<menu name>...   (the build's kinora.wxs, KINORA_PROGRAMS and their menu names)
set -euo pipefail
msi="$(realpath -m "$1")" version="$2" driver="$(realpath "$3")" probe="$(realpath "$4")" wxs="$5"
shift 5
programs=() shortcuts=()
for pair in "$@"; do
  programs+=("${pair%%=*}")
  shortcuts+=("${pair#*=}")
done
# Kinora's upgrade code, the same in every version: a package with another is another product,
# and would stand beside the older one in Apps and features.
upgrade_code='{6B0E5C3A-7D41-4F2E-9A55-2C8E1F4B7D10}'
root="$(cd "$(dirname "$0")/../../.." && pwd)"
[ -f "$msi" ] || { echo "FAIL: no $1: make it with scripts/release.sh"; exit 1; }
# The programs' files, as "ls" lists them here: "<a><suffix> <b><suffix> ".
sorted() { printf "%s$1\n" "${programs[@]}" | LC_ALL=C sort | tr '\n' ' '; }
sorted_shortcuts() { printf "%s.lnk\n" "${shortcuts[@]}" | LC_ALL=C sort | tr '\n' ' '; }
# winemenubuilder would copy the shortcuts into this machine's own menus.
export WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset DISPLAY
# Debian 13's Wine aborts at start where TMPDIR points elsewhere than /tmp.
unset TMPDIR

work=$(mktemp -d /tmp/kinora-msi-test.XXXXXX)
export WINEPREFIX="$work/prefix"
xpid=
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null && wait "$xpid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
expect() {  # expect <what> <actual> <expected>
  if [ "$2" = "$3" ]; then echo "ok: $1: $2"; else fail "$1: '$2', expected '$3'"; fi
}

wineboot -i >/dev/null 2>&1
# A virtual desktop of 1024 x 768 offers the program its 640 x 480 mode.
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
wineserver -w
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" \
  2>"$work/xvfb.log" &
xpid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"

windows_path() { echo "Z:$(echo "$1" | tr / '\\')"; }
unix_path() { winepath -u "$1" 2>/dev/null; }
run() { wine "$probe" run "$@" 2>/dev/null | tr -d '\r'; }
# The value of one line "key=value" of the probe's output.
field() { sed -n "s/^$1=//p" <<<"$2" | head -n 1; }
# "Apps and features" lists every uninstall entry with a display name.
entries() {
  wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null |
    tr -d '\r' | awk '/^HKEY/ { key = $0 } /^ +DisplayName +REG_SZ +Kinora$/ { print key }'
}
entry_value() {  # entry_value <key> <name>
  wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

# The programs this package holds, and the same programs each one byte longer, packed at a
# lower version: the files the upgrade must replace.
msiextract -C "$work/new" "$msi" >/dev/null
new_files="$work/new/Program Files/Kinora"
mkdir "$work/old"
for program in "${programs[@]}"; do
  cp "$new_files/$program.exe" "$work/old/"
  printf '\0' >>"$work/old/$program.exe"
done
SOURCE_DATE_EPOCH=0 bash "$root/packaging/windows/make_msi.sh" "$work/old" "$wxs" 0.0.1 \
  "$work/old.msi" "${programs[@]}"

# Per-machine: for every user of the machine, whoever runs the installer.
expect "the package's ALLUSERS" "$(msiinfo export "$msi" Property | tr -d '\r' |
  sed -n 's/^ALLUSERS\t//p')" 1
for package in "$msi" "$work/old.msi"; do
  expect "$(basename "$package")'s UpgradeCode" "$(msiinfo export "$package" Property |
    tr -d '\r' | sed -n 's/^UpgradeCode\t//p')" "$upgrade_code"
done
# Each program's shortcut, as the package names it (its long name, after the short one).
for i in "${!programs[@]}"; do
  expect "${programs[i]}'s shortcut in the package" "$(msiinfo export "$msi" Shortcut |
    tr -d '\r' | awk -F '\t' -v target="[INSTALLDIR]${programs[i]}.exe" \
      '$5 == target { sub(/^[^|]*\|/, "", $3); print $3 }')" "${shortcuts[i]}"
done

out=$(run msiexec /i "$(windows_path "$work/old.msi")" /qn)
expect "silent install of 0.0.1" "$(field 'exit code' "$out")" 0
out=$(run msiexec /i "$(windows_path "$msi")" /qn)
expect "silent install of $version over 0.0.1" "$(field 'exit code' "$out")" 0

# One entry, this package's.
mapfile -t keys < <(entries)
expect "uninstall entries named Kinora" "${#keys[@]}" 1
key="${keys[0]:-none}"
expect "entry's name" "$(entry_value "$key" DisplayName)" Kinora
expect "entry's version" "$(entry_value "$key" DisplayVersion)" "$version"
expect "entry's publisher" "$(entry_value "$key" Publisher)" Kinora
# Windows Installer keeps the product's icon for the entry with the product's registration.
product_code="${key##*\\}"
packed=$(/usr/bin/python3 -c 'import sys
g = sys.argv[1].strip("{}").split("-")
r = lambda s: s[::-1]
print(r(g[0]) + r(g[1]) + r(g[2]) + "".join(r(g[3][i:i + 2]) for i in (0, 2)) +
      "".join(r(g[4][i:i + 2]) for i in range(0, 12, 2)))' "$product_code")
icon=$(entry_value "HKLM\\Software\\Classes\\Installer\\Products\\$packed" ProductIcon)
if cmp -s "$(unix_path "$icon")" "$root/app/icons/kinora.ico"; then echo "ok: entry's icon: $icon"
else fail "entry's icon '$icon' is not kinora.ico"; fi

installed="$(unix_path 'C:\Program Files\Kinora')"
expect "files in Program Files\\Kinora" "$(LC_ALL=C ls "$installed" | tr '\n' ' ')" \
  "$(printf '%s\n' LICENSE.txt "${programs[@]/%/.exe}" | LC_ALL=C sort | tr '\n' ' ')"
cmp -s "$installed/LICENSE.txt" <(sed 's/$/\r/' "$root/LICENSE") ||
  fail "the installed LICENSE.txt is not the project's LICENSE with Windows line ends"
for program in "${programs[@]}"; do
  cmp -s "$installed/$program.exe" "$new_files/$program.exe" ||
    fail "$program.exe is not this package's"
done

# The package is per-machine; Wine's installer resolves the Start menu to the user's own
# Programs folder even then, so the folder is looked for in both.
menus=()
for menu in 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Kinora' \
    'C:\users\'"$(id -un)"'\AppData\Roaming\Microsoft\Windows\Start Menu\Programs\Kinora'; do
  [ -d "$(unix_path "$menu")" ] && menus+=("$menu")
done
expect "Start-menu folders Kinora" "${#menus[@]}" 1
menu="${menus[0]:-none}"
expect "shortcuts in the folder" \
  "$(LC_ALL=C ls "$(unix_path "$menu")" 2>/dev/null | tr '\n' ' ')" "$(sorted_shortcuts)"
for i in "${!programs[@]}"; do
  program=${programs[i]}
  out=$(wine "$probe" shortcut "$menu\\${shortcuts[i]}.lnk" 2>/dev/null | tr -d '\r') || true
  expect "$program.lnk's target" "$(field target "$out")" "C:\\Program Files\\Kinora\\$program.exe"
  expect "$program.lnk's folder" "$(field folder "$out")" 'C:\Program Files\Kinora\'
  shortcut_icon=$(field icon "$out")
  if [ -n "$shortcut_icon" ] &&
    cmp -s "$(unix_path "$shortcut_icon")" "$root/app/icons/$program.ico"; then echo "ok: $program.lnk's icon: $shortcut_icon"
  else fail "$program.lnk's icon '$shortcut_icon' is not $program.ico"; fi
done

# The installed program, started as its shortcut starts it: the question, the chart, F1, ESC.
for i in "${!programs[@]}"; do
  [ "${programs[i]}" = kinora ] && kinora_shortcut=${shortcuts[i]}
done
out=$(wine "$probe" shortcut "$menu\\${kinora_shortcut:-kinora}.lnk" 2>/dev/null | tr -d '\r') || true
target=$(field target "$out")
status=0
LC_ALL=C.UTF-8 timeout 150 wine "$driver" window kinora "$target" 2>/dev/null | tr -d '\r' ||
  status=$?
[ $status -eq 0 ] || fail "kinora.exe started from its shortcut's target ($target)"

# The older package refuses to replace this one, and says why.
out=$(run msiexec /i "$(windows_path "$work/old.msi")" /qb)
expect "0.0.1 over $version" "$(field 'exit code' "$out")" 1603
expect "its message" "$(field 'box text' "$out")" "A newer version of Kinora is already \
installed. To install this one, uninstall Kinora first in Apps and features."
mapfile -t keys < <(entries)
expect "entries after the refused downgrade" "${#keys[@]}" 1
expect "version after the refused downgrade" "$(entry_value "${keys[0]:-none}" DisplayVersion)" \
  "$version"

# Windows leaves the emptied Start-menu folder unless the package removes it; Wine's installer
# removes it anyway, so the package's own row is read.
expect "the package removes its Start-menu folder at uninstall" \
  "$(msiinfo export "$msi" RemoveFile | tr -d '\r' |
    awk -F '\t' '$4 == "MenuFolder" && $3 == "" { print $5 }')" 2
out=$(run msiexec /x "$(windows_path "$msi")" /qn)
expect "silent uninstall" "$(field 'exit code' "$out")" 0
wineserver -w
left=$(find "$WINEPREFIX/drive_c" -iname '*kinora*' -o -ipath "*$product_code*")
[ -z "$left" ] || fail "left after uninstalling: $left"
names=(-e kinora -e "${product_code//[\{\}]/}" -e "$packed")
keys_left=$(grep -i -n "${names[@]}" "$WINEPREFIX"/*.reg | head || true)
[ -z "$keys_left" ] || fail "the registry still names Kinora: $keys_left"

[ $failures -eq 0 ] && echo "PASS: the installer" || echo "FAIL: $failures checks"
[ $failures -eq 0 ]
