#!/usr/bin/env bash
# A version bump as a release is made, in a scratch clone of this commit: the version changed in
# CMakeLists.txt alone stops scripts/release.sh before it builds, naming what disagrees; the bump
# made with scripts/set_version.sh is refused until it is committed, then released whole (the
# package's AppStream release, manual page date and README, and the web bundle's page at the new
# version), and its web bundle runs under the same policy line as this release's.
#   version_bump_test.sh <source dir> <its dist>
set -uo pipefail
source_dir=$(readlink -f "$1")
dist=$(readlink -f "$2")
fail() { echo "FAULT: $*" >&2; exit 1; }
old=$(sed -n 's/^project(Kinora VERSION \([0-9.]*\) .*/\1/p' "$source_dir/CMakeLists.txt")
next=${old%.*}.$((${old##*.} + 1))
day=2031-02-28  # a day no release has
[ -f "$dist/kinora-$old-web.zip" ] || fail "no $dist/kinora-$old-web.zip: run scripts/release.sh first"
scratch=$(mktemp -d /tmp/kinora-version-bump.XXXXXX)
trap 'rm -rf "$scratch"' EXIT
clone=$scratch/kinora
git clone -q "$source_dir" "$clone" || fail "cannot clone $source_dir"
commit() { git -C "$clone" -c user.name=Kinora -c user.email=kinora@example.org commit -qam "$1"; }
unset SOURCE_DATE_EPOCH

# The version alone.
sed -i "s/^project(Kinora VERSION $old /project(Kinora VERSION $next /" "$clone/CMakeLists.txt"
commit "version $next alone"
if bash "$clone/scripts/release.sh" >"$scratch/alone.log" 2>&1; then
  fail "release.sh made a release with the version changed in CMakeLists.txt alone"
fi
for place in packaging/debian/changelog packaging/linux/org.example.kinora.metainfo.xml.in README.md; do
  grep -q "^ *$place: " "$scratch/alone.log" ||
    { cat "$scratch/alone.log" >&2; fail "release.sh does not say that $place disagrees"; }
done
[ ! -e "$clone/build/dist" ] || fail "release.sh built before it found the version disagreeing"
git -C "$clone" reset -q --hard HEAD~1

# The bump in one step, not yet committed, then committed.
bash "$clone/scripts/set_version.sh" "$next" "$day" >"$scratch/set.log" 2>&1 ||
  { cat "$scratch/set.log" >&2; fail "set_version.sh $next $day failed"; }
echo "more" >>"$clone/docs/internals.md"
if bash "$clone/scripts/release.sh" >"$scratch/dirty.log" 2>&1; then
  fail "release.sh made a release from a checkout with changes that are not committed"
fi
grep -q "docs/internals.md" "$scratch/dirty.log" || fail "release.sh does not name the change"
[ ! -e "$clone/dist" ] || fail "release.sh left a dist/ from a checkout with changes"
git -C "$clone" checkout -q -- docs/internals.md
commit "Kinora $next"
bash "$clone/scripts/release.sh" >"$scratch/release.log" 2>&1 ||
  { tail -30 "$scratch/release.log" >&2; fail "release.sh failed on the committed bump to $next"; }

made=$clone/dist
for file in "kinora_${next}_amd64.deb" "kinora_${next}_arm64.deb" "kinora-$next.msi" "kinora-$next-windows.zip" \
    "kinora-$next-web.zip"; do
  [ -f "$made/$file" ] || fail "no $file in the bumped release"
done
package=$scratch/package
dpkg-deb -x "$made/kinora_${next}_amd64.deb" "$package"
newest=$(grep -m1 -o '<release [^>]*>' "$package/usr/share/metainfo/org.example.kinora.metainfo.xml")
[ "$newest" = "<release version=\"$next\" date=\"$day\"/>" ] ||
  fail "the package's newest AppStream release is $newest"
th=$(zcat "$package/usr/share/man/man1/kinora.1.gz" | grep -m1 '^\.TH ')
[ "$th" = ".TH KINORA 1 $day \"Kinora $next\" \"User Commands\"" ] || fail "the manual page's $th"
readme=$package/usr/share/doc/kinora/README.md
for architecture in amd64 arm64; do
  grep -q "kinora_${next}_$architecture.deb" "$readme" ||
    fail "the package's README names no kinora_${next}_$architecture.deb"
done
! grep -n "kinora[-_]${old//./\\.}[-_.]" "$readme" || fail "the package's README names $old's files"
page=$(unzip -p "$made/kinora-$next-web.zip" index.html)
grep -q "<meta name=\"kinora\" content=\"$next " <<<"$page" ||
  fail "the bumped page is not at $next"
policy() { unzip -p "$1" README.txt | grep -m1 '^  Content-Security-Policy: '; }
[ "$(policy "$made/kinora-$next-web.zip")" = "$(policy "$dist/kinora-$old-web.zip")" ] ||
  fail "the policy line of $next differs from $old's"
echo "Kinora $next of $day released whole from a scratch clone; $old's policy line serves it"
