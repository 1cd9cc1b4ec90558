#!/usr/bin/env bash
# Makes Kinora's releases from this commit, in dist/:
#   kinora_<version>_amd64.deb     the Debian package of the three native programs
#   kinora-<version>.msi           the Windows installer
#   kinora-<version>-windows.zip   the three .exe, for people who cannot run installers
#   kinora-<version>-web.zip       the site, for any static host
#   SHA256SUMS                     of those four
# The same commit gives the same bytes in any folder at any time: every time stamp is the
# commit's (SOURCE_DATE_EPOCH, when not given), no path of the build reaches an artifact and the
# archives list their files in one order.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
dist=$source_dir/dist
builds=$source_dir/build/dist  # made afresh by every run

version=$(sed -n 's/^project(Kinora VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)  # the one version
[ -n "$version" ] || { echo "release.sh: no version in CMakeLists.txt's project()" >&2; exit 1; }
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
export TZ=UTC LC_ALL=C.UTF-8
umask 022

rm -rf "$builds" "$dist"
mkdir -p "$builds" "$dist"
artifacts=()

# The Debian package.
bash packaging/debian/build_deb.sh "$version" "$builds/linux" "$dist"
artifacts+=("kinora_${version}_amd64.deb")

# The Windows installer and the zip of the three .exe (packaging/windows/, to come):
#   kinora-$version.msi and kinora-$version-windows.zip into "$dist", then into artifacts.

# The web bundle (to come): kinora-$version-web.zip into "$dist", then into artifacts.

(cd "$dist" && sha256sum -- "${artifacts[@]}" >SHA256SUMS)
echo "release.sh: Kinora $version in $dist:"
(cd "$dist" && ls -l -- "${artifacts[@]}" SHA256SUMS)
