#!/usr/bin/env bash
# Fails when a Windows executable imports a DLL other than the system's own, lacks a function
# the program needs, or lacks its icon and version information.
#   check_imports.sh <objdump> <program.exe>
set -euo pipefail
objdump="$1"
exe="$2"
allowed='^(KERNEL32|USER32|GDI32|OPENGL32|GLU32|MSVCRT)\.DLL$'
status=0
headers=$("$objdump" -p "$exe")
imports=$(echo "$headers" | sed -n 's/^[[:space:]]*DLL Name: //p')
[ -n "$imports" ] || { echo "no import table in $exe"; exit 1; }
for dll in $imports; do
  if ! echo "$dll" | tr '[:lower:]' '[:upper:]' | grep -Eq "$allowed"; then
    echo "$exe imports $dll"
    status=1
  fi
done
for needed in OPENGL32 GLU32 USER32 GDI32; do
  echo "$imports" | tr '[:lower:]' '[:upper:]' | grep -q "^$needed.DLL$" ||
    { echo "$exe does not import $needed.DLL"; status=1; }
done
# The question is shown on every ANSI code page: as GBK bytes where it is 936, converted and
# through the wide box elsewhere.
functions=$(echo "$headers" | awk '
  /DLL Name:/ { dll = toupper($3) }
  /^[[:space:]]+[0-9a-f]+[[:space:]]+[0-9]+[[:space:]]+[A-Za-z_]/ && dll { print dll "!" $3 }')
for needed in KERNEL32.DLL!GetACP KERNEL32.DLL!MultiByteToWideChar USER32.DLL!MessageBoxA \
  USER32.DLL!MessageBoxW; do
  echo "$functions" | grep -qx "$needed" || { echo "$exe does not import $needed"; status=1; }
done
# A GUI program, with its resources (icon group, version, manifest).
echo "$headers" | grep -q 'Subsystem[[:space:]]*00000002' ||
  { echo "$exe is not a Windows GUI program"; status=1; }
resources=$("$objdump" -s -j .rsrc "$exe" | wc -l)
[ "$resources" -gt 20 ] || { echo "$exe has no resources"; status=1; }
echo "$exe imports: $(echo $imports)"
exit $status
