#!/usr/bin/env bash
# Builds the native programs as Debian builds them and packs what `cmake --install` puts under
# /usr, with the package's documents, into dist/kinora_<version>_<architecture>.deb.
#   build_deb.sh <version> <build dir, made afresh> <dist dir> [<architecture>]
# The architecture is this machine's unless given; another is cross-built with the toolchain file
# cmake/<its GNU type>.cmake (arm64: cmake/aarch64-linux-gnu.cmake).
# Depends comes from the programs' shared libraries (dpkg-shlibdeps); the other fields from
# control, the version from the changelog, which must agree with the one version.
set -euo pipefail
version=$1 build=$2 dist=$3 architecture=${4:-$(dpkg --print-architecture)}
here="$(cd "$(dirname "$0")" && pwd)"
source_dir="$(cd "$here/../.." && pwd)"
cd "$source_dir"

changelog_version=$(dpkg-parsechangelog -l "$here/changelog" -S Version)
if [ "$changelog_version" != "$version" ]; then
  echo "build_deb.sh: packaging/debian/changelog is at $changelog_version, the project at $version" >&2
  exit 1
fi

# The architecture's names (DEB_HOST_*), which dpkg-buildflags, dpkg-shlibdeps and dpkg-gencontrol
# read; its compiler is named so that dpkg-architecture finds the system type it expects.
gnu_type=$(dpkg-architecture -a "$architecture" -q DEB_HOST_GNU_TYPE 2>/dev/null)
eval "$(CC=$gnu_type-gcc dpkg-architecture -a "$architecture" -s)"
toolchain=()
if [ "$architecture" != "$(dpkg --print-architecture)" ]; then
  toolchain=(--toolchain "$source_dir/cmake/$gnu_type.cmake")
  [ -f "${toolchain[1]}" ] || { echo "build_deb.sh: no toolchain file for $architecture: ${toolchain[1]}" >&2; exit 1; }
fi

# Debian's hardening and path mapping (-ffile-prefix-map of this folder); no debugging
# information, since the package ships stripped programs.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
# CMake reads no CPPFLAGS, so they go with the compiler flags.
CFLAGS="$CPPFLAGS ${CFLAGS//-g /}" CXXFLAGS="$CPPFLAGS ${CXXFLAGS//-g /}"
export CFLAGS CXXFLAGS
cmake -S . -B "$build/programs" -G Ninja "${toolchain[@]}" -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_TESTING=OFF -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$build/programs"

stage=$build/stage
DESTDIR=$stage cmake --install "$build/programs" --strip >/dev/null
"$gnu_type-strip" --remove-section=.comment --remove-section=.note "$stage"/usr/bin/* \
  "$stage"/usr/libexec/kinora/*  # as dh_strip does
doc=$stage/usr/share/doc/kinora
install -d "$doc"
install -m 644 "$here/copyright" "$doc/copyright"
gzip -9n <"$here/changelog" >"$doc/changelog.gz"

# dpkg-shlibdeps and dpkg-gencontrol read a debian/ folder beside the stage.
work=$build/debian-tools
mkdir -p "$work/debian"
cp "$here/control" "$here/changelog" "$work/debian/"
# The description's list of the programs, which the build wrote from the program table.
cp "$build/programs/packaging/debian/programs.substvars" "$work/debian/substvars"
mkdir -p "$stage/DEBIAN"
(
  cd "$work"
  dpkg-shlibdeps -Tdebian/substvars "$stage"/usr/bin/* "$stage"/usr/libexec/kinora/*
  dpkg-gencontrol -Tdebian/substvars -fdebian/files -P"$stage"
)
(cd "$stage" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) >"$stage/DEBIAN/md5sums"
chmod 644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"

# Every file carries the commit's time; dpkg-deb sorts the members and stamps the archive with
# SOURCE_DATE_EPOCH.
find "$stage" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +
dpkg-deb --root-owner-group --threads-max=1 -Zxz --build "$stage" \
  "$dist/kinora_${version}_${architecture}.deb" >/dev/null
