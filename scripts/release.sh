#!/usr/bin/env bash
# Makes Kinora's releases from this commit, in dist/:
#   kinora_<version>_amd64.deb     the Debian package of the native programs for PCs: made on
#                                  Debian 12, it is for Debian 12 and 13 (13's t64 libraries
#                                  provide the names it depends on); made on Debian 13, for 13
#                                  alone
#   kinora_<version>_arm64.deb     the same for 64-bit ARM (Raspberry Pi OS's 64-bit edition,
#                                  ARM Chromebooks and laptops), cross-built from the same
#                                  sources with the same Depends
#   kinora-<version>.msi           the Windows installer
#   kinora-<version>-windows.zip   the .exe, for people who cannot run installers
#   kinora-<version>-web.zip       the site, for any static host, with a note for whoever
#                                  serves it
#   SHA256SUMS                     of those five
# The same commit gives the same bytes in any folder at any time: every time stamp is the
# commit's (SOURCE_DATE_EPOCH, when not given), no path of the build reaches an artifact and the
# archives list their files in one order. So it makes releases from a commit alone, never from a
# checkout with changes: those would carry the last commit's time stamps with other bytes, and a
# server that has the older files (the same time, often the same size) would go on answering
# "304 Not Modified" to them. A copy of the sources outside git needs SOURCE_DATE_EPOCH. A version
# is set everywhere by scripts/set_version.sh; this checks every place agrees before it builds.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  changes=$(git status --porcelain --untracked-files=normal)
  if [ -n "$changes" ]; then
    echo "release.sh: the checkout has changes that are not committed; commit them first:" >&2
    echo "$changes" >&2
    exit 1
  fi
elif [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  echo "release.sh: not a git checkout: give SOURCE_DATE_EPOCH, the sources' time" >&2
  exit 1
fi
cmake -DSOURCE_DIR="$source_dir" -P tests/unit/version_agreement_test.cmake
dist=$source_dir/dist
builds=$source_dir/build/dist  # made afresh by every run

version=$(sed -n 's/^project(Kinora VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)  # the one version
[ -n "$version" ] || { echo "release.sh: no version in CMakeLists.txt's project()" >&2; exit 1; }
programs=$(sed -n 's/^set(KINORA_PROGRAMS \(.*\))$/\1/p' CMakeLists.txt)  # the one list
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
export TZ=UTC LC_ALL=C.UTF-8
umask 022

rm -rf "$builds" "$dist"
mkdir -p "$builds" "$dist"
artifacts=()

# The Debian packages.
for architecture in amd64 arm64; do
  bash packaging/debian/build_deb.sh "$version" "$builds/linux-$architecture" "$dist" "$architecture"
  artifacts+=("kinora_${version}_$architecture.deb")
done

# The Windows installer and the zip of the .exe, from the mingw preset's programs and the
# installer source and README.txt its configuration writes from the program table.
windows=$builds/windows
cmake --preset mingw -B "$windows" -DBUILD_TESTING=OFF >/dev/null
cmake --build "$windows"
bash packaging/windows/make_msi.sh "$windows" "$windows/packaging/windows/kinora.wxs" "$version" \
  "$dist/kinora-$version.msi" $programs
bash packaging/windows/make_zip.sh "$windows" "$windows/packaging/windows/README.txt" \
  "$dist/kinora-$version-windows.zip" $programs
artifacts+=("kinora-$version.msi" "kinora-$version-windows.zip")

# The web bundle: the web preset's site.
cmake --preset web -B "$builds/web" -DBUILD_TESTING=OFF >/dev/null
# Emscripten's tools find their Node.js modules as the preset's build does.
NODE_PATH=/usr/share/nodejs cmake --build "$builds/web"
# The site, with its note for whoever serves it.
bash packaging/repeatable_zip.sh "$dist/kinora-$version-web.zip" "$builds/web/site"
artifacts+=("kinora-$version-web.zip")

(cd "$dist" && sha256sum -- "${artifacts[@]}" >SHA256SUMS)
. /etc/os-release
case "${ID:-}:${VERSION_ID:-}" in
  debian:12) systems="Debian 12 and 13" ;;
  *) systems="${PRETTY_NAME:-this system} alone" ;;
esac
echo "release.sh: Kinora $version in $dist (the Debian packages for $systems):"
(cd "$dist" && ls -l -- "${artifacts[@]}" SHA256SUMS)
