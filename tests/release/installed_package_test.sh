#!/usr/bin/env bash
# The Debian package installed as a person installs it, on this machine: apt-get install of the
# file resolves its dependencies from Debian, dpkg -L lists what it should, the installed
# programs run from their desktop entries (installed_programs_tests), and apt-get purge leaves
# no file of it. The machine is left as it was found: what the install brought is purged too.
#   installed_package_test.sh <deb> <installed_programs_tests> <source dir> <program>...
set -uo pipefail
deb=$(readlink -f "$1") programs_test=$2 source_dir=$3
shift 3
programs=("$@")
. "$(dirname "$0")/package_files.sh"
[ "$(id -u)" -eq 0 ] || { echo "installing a package needs root" >&2; exit 1; }
[ -f "$deb" ] || { echo "FAULT: no $deb" >&2; exit 1; }
export DEBIAN_FRONTEND=noninteractive
apt_get() { apt-get -y -q -o DPkg::Lock::Timeout=600 "$@"; }
# Known to dpkg in any state but not-installed (installed, half-installed, config files left).
present() { dpkg-query -W -f='${db:Status-Abbrev}' "$1" 2>/dev/null | grep -q '^.[^n]'; }

# One run at a time on the machine: another run's package is not "found installed".
lock_dir=/run/lock; [ -d "$lock_dir" ] || lock_dir=/tmp
exec 9>"$lock_dir/kinora-package-test.lock"
flock -w 1800 9 || { echo "another package test holds the lock" >&2; exit 1; }
if present kinora; then
  echo "A kinora package is already on this machine ($(dpkg-query -W kinora)), and this test did" \
    "not install it: it will not replace or remove it. Remove it first (apt-get purge kinora)." >&2
  exit 1
fi

faults=0
fault() { echo "FAULT: $*" >&2; faults=$((faults + 1)); }
# What the install will bring besides kinora, as apt plans it: only that is purged afterwards
# (other work on the machine may install packages meanwhile).
brings=$(apt-get -s -o DPkg::Lock::Timeout=600 install "$deb" 2>/dev/null |
  sed -n 's/^Inst \([^ ]*\) .*/\1/p' | grep -vx kinora)
restore() {
  if present kinora; then apt_get purge kinora >/dev/null; fi
  [ -z "$brings" ] || apt_get purge $brings >/dev/null
}
trap restore EXIT

apt_get install "$deb" >"${TMPDIR:-/tmp}/kinora-apt-install.log" 2>&1 ||
  { cat "${TMPDIR:-/tmp}/kinora-apt-install.log" >&2; echo "FAULT: apt-get install $deb failed" >&2; exit 1; }

listed=$(dpkg -L kinora | grep -vx /.)  # the root, which dpkg lists first
files=$(while read -r path; do [ -d "$path" ] || echo "$path"; done <<<"$listed" | LC_ALL=C sort)
expected=$(package_files "${programs[@]}")
[ "$files" = "$expected" ] || fault "dpkg -L kinora lists other files than it should:
$(diff <(echo "$expected") <(echo "$files"))"
while read -r path; do
  [ -e "$path" ] || fault "dpkg -L lists $path, which is not there"
  case "$path" in "$source_dir"* | *build/*) fault "dpkg -L lists a path of the build: $path" ;; esac
done <<<"$listed"
# No path of the build tree inside any installed file.
leaks=$(grep -l -F -- "$source_dir" $files 2>/dev/null)
[ -z "$leaks" ] || fault "installed files name the build folder $source_dir: $leaks"

"$programs_test" || fault "an installed program did not run as its desktop entry starts it"

apt_get purge kinora >/dev/null || fault "apt-get purge kinora failed"
present kinora && fault "kinora is still known to dpkg after the purge"
while read -r path; do
  if [ -L "$path" ] || [ -f "$path" ]; then
    fault "left after the purge: $path"
  elif [ -d "$path" ] && ! dpkg -S "$path" >/dev/null 2>&1; then
    fault "left after the purge, and no other package's: $path/"
  fi
done <<<"$listed"

trap - EXIT
restore
for package in kinora $brings; do
  present "$package" && fault "$package is still installed, which was not before the test"
done
[ "$faults" -eq 0 ] || { echo "$faults fault(s)" >&2; exit 1; }
echo "installed, run from the desktop entries and purged without a trace: $deb"
