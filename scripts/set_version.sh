#!/usr/bin/env bash
# Sets Kinora's version everywhere a release states it, in one step, for a release of today
# (UTC) or of the date given:
#   set_version.sh VERSION [YYYY-MM-DD]
# CMakeLists.txt's project() (which the programs, installer, page and manual page take it from),
# a new entry at the top of the Debian changelog, a new release at the top of the AppStream
# metadata's list (whose date the manual page carries) and the names of the release files in
# README.md. Then it checks that every place agrees; commit the result before scripts/release.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
usage() { echo "usage: $0 MAJOR.MINOR.PATCH [YYYY-MM-DD]" >&2; exit 2; }
[ $# -ge 1 ] && [ $# -le 2 ] || usage
version=$1
[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || usage
day=${2:-$(date -u +%F)}
[[ $day =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}$ ]] && date -u -d "$day" >/dev/null 2>&1 || usage
old=$(sed -n 's/^project(Kinora VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
[ -n "$old" ] || { echo "set_version.sh: no version in CMakeLists.txt's project()" >&2; exit 1; }
[ "$old" != "$version" ] || { echo "set_version.sh: Kinora is at $version already" >&2; exit 1; }

sed -i "s/^project(Kinora VERSION $old /project(Kinora VERSION $version /" CMakeLists.txt

changelog=packaging/debian/changelog
trailer=$(grep -m1 '^ -- ' "$changelog")
maintainer=${trailer#' -- '}
maintainer=${maintainer%%>*}'>'
{
  printf 'kinora (%s) unstable; urgency=medium\n\n  * Kinora %s.\n\n -- %s  %s\n\n' \
    "$version" "$version" "$maintainer" "$(LC_ALL=C date -u -R -d "$day 12:00")"
  cat "$changelog"
} >"$changelog.new"
mv "$changelog.new" "$changelog"

metainfo=packaging/linux/org.example.kinora.metainfo.xml.in
sed -i "0,/^\( *\)<release version=/s//\1<release version=\"$version\" date=\"$day\"\/>\n&/" \
  "$metainfo"

# The files a person downloads, named in README.md.
sed -i -E "s/(kinora[-_])${old//./\\.}([-_.])/\1$version\2/g" README.md

cmake -DSOURCE_DIR="$PWD" -P tests/unit/version_agreement_test.cmake
echo "set_version.sh: Kinora $version of $day; say what changed in $changelog's new entry, commit, then run scripts/release.sh"
