#!/usr/bin/env bash
# The Debian package as a file: its name, fields and contents, what lintian, appstreamcli and
# desktop-file-validate say of it, and Depends covering every library the programs load.
#   debian_package_test.sh <dist dir> <version> <architecture> <program>...
set -uo pipefail
dist=$1 version=$2 architecture=$3
shift 3
programs=("$@")
. "$(dirname "$0")/package_files.sh"
. "$(dirname "$0")/depends_names.sh"
deb=$dist/kinora_${version}_${architecture}.deb
# The architecture's libraries, installed beside this machine's when it is another (multiarch).
multiarch=$(dpkg-architecture -a "$architecture" -q DEB_HOST_MULTIARCH 2>/dev/null)
faults=0
fault() { echo "FAULT: $*" >&2; faults=$((faults + 1)); }

[ -f "$deb" ] || { echo "FAULT: no $deb" >&2; exit 1; }
for field in Package=kinora Version="$version" Architecture="$architecture" Section=science Priority=optional; do
  value=$(dpkg-deb -f "$deb" "${field%%=*}")
  [ "$value" = "${field#*=}" ] || fault "${field%%=*} is '$value', not '${field#*=}'"
done
# The fonts by their role: the dialog's Chinese outline font is needed, the X core fonts of the
# fallback box only recommended, as is the plugin that draws a window's frame on Wayland.
depends=$(dpkg-deb -f "$deb" Depends)
[[ ", $depends, " == *", fonts-wqy-microhei | "* ]] || fault "Depends '$depends' lacks the dialog's font"
recommends=$(dpkg-deb -f "$deb" Recommends)
for package in xfonts-base libdecor-0-plugin-1-cairo; do
  [[ ", $recommends, " == *", $package, "* ]] || fault "Recommends '$recommends' lacks $package"
done

contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
dpkg-deb -x "$deb" "$contents"
listed=$(cd "$contents" && find . ! -type d | sed 's/^\.//' | LC_ALL=C sort)
expected=$(package_files "${programs[@]}")
[ "$listed" = "$expected" ] || fault "the package holds other files than it should:
$(diff <(echo "$expected") <(echo "$listed"))"

# The description names every program.
description=$(dpkg-deb -f "$deb" Description)
for program in "${programs[@]}"; do
  grep -q "^ *- $program: .*[0-9] K[;.]\$" <<<"$description" ||
    fault "the description does not say what $program shows"
done

# The licence: the copyright file gives every file the MIT licence, with the text of LICENSE
# (a blank line there is a lone dot here).
copyright=$contents/usr/share/doc/kinora/copyright
files_licence=$(sed -n '/^Files: \*$/,/^$/s/^License: //p' "$copyright")
[ "$files_licence" = MIT ] || fault "copyright gives the files the licence '$files_licence', not MIT"
licence_text=$(awk 'BEGIN { RS = "" } /^License: MIT\n/' "$copyright" | sed '1d; s/^ //; s/^\.$//')
[ "$licence_text" = "$(sed -n '/^Permission/,$p' "$(dirname "$0")/../../LICENSE")" ] ||
  fault "copyright's MIT text is not LICENSE's"

# Every library a program needs, and the OpenGL that SDL opens at run time, comes from a
# package named in Depends (each alternative of the field counts), or from one that provides a
# name in Depends: Debian 13's libgtk-3-0t64 provides libgtk-3-0, which a package made on
# Debian 12 depends on.
depends=$(depends_names "$depends")
for program in "${programs[@]}"; do
  for library in $(readelf -d "$contents/usr/bin/$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p') \
      libGL.so.1 libEGL.so.1; do
    path=$(ls -d "/lib/$multiarch/$library" "/usr/lib/$multiarch/$library" 2>/dev/null | head -n 1)
    owner=$( { dpkg -S "$path" || dpkg -S "$(readlink -f "$path")"; } 2>/dev/null |
      sed -n '1s/:.*//p')
    if [ -z "$owner" ]; then
      fault "$program: no installed package holds $library"
      continue
    fi
    depended_on "$owner" "$(dpkg-query -W -f='${Provides}' "$owner")" "$depends" ||
      fault "$program needs $library from $owner, which neither is in Depends nor provides a name in it"
  done
done

out=$(lintian --fail-on error,warning "$deb" 2>&1)
status=$?
out=$(grep -v '^running with root privileges' <<<"$out")  # its own remark, not a finding
[ "$status" -eq 0 ] && [ -z "$out" ] || fault "lintian ($status):
$out"
for entry in "$contents"/usr/share/applications/*.desktop; do
  out=$(desktop-file-validate "$entry" 2>&1) && [ -z "$out" ] || fault "desktop-file-validate $entry:
$out"
done
out=$(appstreamcli validate --no-net --pedantic --no-color \
  "$contents/usr/share/metainfo/org.example.kinora.metainfo.xml" 2>&1)
[ $? -eq 0 ] && [ "$out" = "✔ Validation was successful." ] || fault "appstreamcli validate:
$out"
# The metadata's launchables and binaries are the package's entries and programs, every one.
metainfo=$contents/usr/share/metainfo/org.example.kinora.metainfo.xml
named=$( { sed -n 's|.*<launchable type="desktop-id">\(.*\)</launchable>.*|usr/share/applications/\1|p' "$metainfo"
  sed -n 's|.*<binary>\(.*\)</binary>.*|usr/bin/\1|p' "$metainfo"; } | LC_ALL=C sort)
packed=$(cd "$contents" && ls -d usr/share/applications/*.desktop usr/bin/* | LC_ALL=C sort)
[ "$named" = "$packed" ] || fault "the metadata's launchables and binaries are not the package's:
$(diff <(echo "$packed") <(echo "$named"))"

[ "$faults" -eq 0 ] || { echo "$faults fault(s) in $deb" >&2; exit 1; }
echo "$deb: fields, contents, Depends, lintian, appstreamcli and desktop-file-validate all right"
