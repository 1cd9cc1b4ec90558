#!/usr/bin/env bash
# The Depends matcher of debian_package_test.sh on fields made for the purpose: a name counts
# only whole, by the package's own name or one it provides, in any alternative, whatever its
# version.
set -uo pipefail
. "$(dirname "$0")/depends_names.sh"
faults=0
# package; its Provides; Depends; whether it is depended on
while IFS=';' read -r package provides depends expected; do
  if depended_on "$package" "$provides" "$(depends_names "$depends")"; then found=yes; else found=no; fi
  [ "$found" = "$expected" ] || {
    echo "FAULT: $package (provides '$provides') against Depends '$depends': $found, not $expected" >&2
    faults=$((faults + 1))
  }
done <<'CASES'
libgl1;;libc6 (>= 2.34), libgl1-mesa-dri;no
libgl1-mesa-dri;;libc6 (>= 2.34), libgl1;no
libgl1;;libc6 (>= 2.34), libgl1 (>= 1.0);yes
libgl1;;libsdl2-2.0-0, libopengl0 | libgl1;yes
libgtk-3-0t64;libgtk-3-0 (= 3.24.43-3), gir1.2-gtk-3.0;libgtk-3-0 (>= 3.0);yes
libgtk-3-0t64;libgtk-3-0-dev;libgtk-3-0 (>= 3.0);no
libgtk-3-0t64;libgtk-3;libgtk-3-0 (>= 3.0);no
libc6;;libc6;yes
CASES
[ "$faults" -eq 0 ] || exit 1
echo "the Depends matcher takes each name whole"
