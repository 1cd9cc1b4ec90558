#!/usr/bin/env bash
# The native programs for 64-bit ARM, proven on this machine under qemu's user emulation: the
# arm64 preset's unit and pixel levels (their tests run through qemu), its e2e-linux level (the
# tests start the programs as a person does, so qemu is registered with binfmt_misc), the arm64
# package's checks, and that package installed and used in clean arm64 Debian 12 and 13 roots
# made with debootstrap.
#   run.sh <the arm64 Debian package made here>
# Where qemu cannot be registered (no binfmt_misc, not root, inside another system's root, whose
# kernel is the host's), this says so and runs what needs no registration.
# The roots live outside the checkout and are kept between runs: each is made again when missing
# or older than a week. Every mount made and the registration are undone on every exit, also on a
# failure or a signal.
set -euo pipefail
cd "$(dirname "$0")/../.."
source_dir=$PWD
[ $# -eq 1 ] || { echo "usage: $0 <the arm64 Debian package made here>" >&2; exit 2; }
deb=$(readlink -f "$1")
[ -f "$deb" ] || { echo "arm64: no package $deb" >&2; exit 1; }
started=$(date +%s)
state=/var/cache/kinora/arm64
programs=$(sed -n 's/^set(KINORA_PROGRAMS \(.*\))$/\1/p' CMakeLists.txt)
version=$(sed -n 's/^project(Kinora VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
# Under emulation a program's resident memory is mostly qemu's translation of its code, which grows
# with every path taken, and qemu's own threads and address space count against the limits a
# program is started under: those tests measure the emulator and run on amd64 alone. What the
# program itself allocates is counted at the unit level (frame_allocations_tests, run here too).
emulator_bound='FlatMemory|HundredTogglesEndWithZero|NoRoomForTheBoxProcess|TooTightALimit.*space_'
# The keeper and the box's program are found by their executables, which under emulation are
# qemu's; a request before the question is timed by the signals /proc shows the process catching,
# which under emulation are all qemu's from the start.
emulator_bound+='|WithItsKeeperKilled|EachBoxIsShownByAProgramOfItsOwn|RequestBeforeTheQuestion'

# One run at a time: another would unregister qemu and replace this one's roots.
if [ "$(id -u)" -eq 0 ]; then
  mkdir -p "$state"
  exec 9>"$state/lock"
  flock -n 9 || { echo "arm64: another run holds $state/lock" >&2; exit 1; }
fi

binfmt=/proc/sys/fs/binfmt_misc
entry=kinora-aarch64
mounts=()
registered=no
undo_all() {
  local i target pid
  # Whatever still runs in a root (a server a test left) would hold its mounts.
  for pid in $(ls /proc | grep -E '^[0-9]+$'); do
    target=$(readlink "/proc/$pid/root" 2>/dev/null) || continue
    case "$target" in "$state"/*) kill -KILL "$pid" 2>/dev/null || true ;; esac
  done
  trap '' HUP INT QUIT TERM  # a second signal must not leave mounts or the registration behind
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" || true
  done
  mounts=()
  if [ "$registered" = yes ] && [ -e "$binfmt/$entry" ]; then
    echo -1 >"$binfmt/$entry" || true
  fi
  registered=no
  if [ -n "${binfmt_mounted:-}" ]; then
    umount "$binfmt" 2>/dev/null || true
    binfmt_mounted=
  fi
}
trap undo_all EXIT
for signal in HUP INT QUIT TERM; do
  trap "echo 'arm64: stopped by SIG$signal' >&2; exit 1" "$signal"
done
# What an earlier run left (it was killed) goes first.
while read -r target; do
  umount -l "$target" || true
done < <(awk -v s="$state/" 'index($2, s) == 1 { print $2 }' /proc/mounts | sort -r)

# qemu for arm64 ELF executables, opened now (F) so that it runs them inside a root too, and
# given the program's own argv[0] (P) where its binfmt name says it takes one.
why=
register() {
  local qemu flags=F
  local magic='\x7fELF\x02\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\xb7\x00'
  local mask='\xff\xff\xff\xff\xff\xff\xff\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
  [ "$(id -u)" -eq 0 ] || { why="not root"; return 1; }
  ! ischroot || { why="inside another system's root, whose kernel is the host's"; return 1; }
  if [ ! -e "$binfmt/register" ]; then
    mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null || { why="binfmt_misc cannot be mounted"; return 1; }
    binfmt_mounted=yes
  fi
  [ ! -e "$binfmt/$entry" ] || echo -1 >"$binfmt/$entry"  # an earlier run's, killed
  qemu=/usr/libexec/qemu-binfmt/aarch64-binfmt-P
  if [ -x "$qemu" ]; then
    flags=PF
  else
    qemu=$(command -v qemu-aarch64-static || command -v qemu-aarch64) || { why="no qemu-aarch64"; return 1; }
  fi
  echo ":$entry:M::$magic:$mask:$qemu:$flags" 2>/dev/null >"$binfmt/register" ||
    { why="binfmt_misc refused the registration"; return 1; }
  registered=yes
}
if ! register; then
  echo "arm64: qemu is not registered with binfmt_misc ($why): e2e-linux and the installed" \
    "package are NOT RUN here; the build, the unit and pixel levels and the package's checks are" >&2
fi

# The levels: the programs and their tests built for arm64, run through qemu.
echo "arm64: the arm64 preset's build and levels"
cmake --preset arm64 >/dev/null
cmake --build --preset arm64
ctest --preset arm64 -L unit
ctest --preset arm64 -L pixel
if [ "$registered" = yes ]; then
  ctest --preset arm64 -L e2e-linux -E "$emulator_bound"
fi
levels_done=$(date +%s)

# The package as a file, as the release level checks the amd64 one.
bash tests/release/debian_package_test.sh "$(dirname "$deb")" "$version" arm64 $programs

[ "$registered" = yes ] || {
  echo "arm64: passed what needs no registration in $(($(date +%s) - started)) s; e2e-linux and" \
    "the installed package NOT RUN ($why)" >&2
  exit 0
}

mount_in() {  # <root>: what a system's programs expect to find mounted
  local target="$1"
  mount -t proc proc "$target/proc"
  mounts+=("$target/proc")
  mount -t sysfs sysfs "$target/sys"
  mounts+=("$target/sys")
  # The host's devices, but what is mounted under them here stays here.
  mount --bind /dev "$target/dev"
  mounts+=("$target/dev")
  mount --make-slave "$target/dev"
  mount --bind /dev/pts "$target/dev/pts"
  mounts+=("$target/dev/pts")
  mount -t tmpfs -o mode=1777 shm "$target/dev/shm"
  mounts+=("$target/dev/shm")
  mount -t tmpfs -o mode=755 run "$target/run"
  mounts+=("$target/run")
  mkdir -p "$target/run/lock"
  cp -L /etc/resolv.conf "$target/etc/resolv.conf"
  cp -L /etc/hosts "$target/etc/hosts"
}

# A command in a root, with a plain environment but for how this machine reaches the network.
# It runs in the background so that a signal is handled at once, not when the command ends.
in_root() {  # <root> <command>
  local target="$1" passed=() name
  shift
  for name in http_proxy https_proxy no_proxy HTTP_PROXY HTTPS_PROXY NO_PROXY CI; do
    [ -z "${!name:-}" ] || passed+=("$name=${!name}")
  done
  chroot "$target" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "${passed[@]}" \
    /bin/bash -c "$1" &
  wait $!
}

# An arm64 Debian <suite> from this machine's own mirrors: each of its Debian suites, renamed.
make_base() {  # <suite> <base>
  local suite=$1 base=$2 sources mirror site from component
  sources=$(apt-get indextargets --no-release-info --format '$(SITE) $(RELEASE) $(COMPONENT)' \
    'Created-By: Packages' | sort -u)
  . /etc/os-release
  mirror=$(awk -v s="$VERSION_CODENAME" '$2 == s && $3 == "main" { print $1; exit }' <<<"$sources")
  [ -n "$mirror" ] || { echo "arm64: this machine's apt has no $VERSION_CODENAME main to follow" >&2; return 1; }
  command -v debootstrap >/dev/null || { echo "arm64: debootstrap is not installed" >&2; return 1; }
  rm -rf --one-file-system "$base" "$base.new"
  debootstrap --arch=arm64 --variant=minbase --include=ca-certificates "$suite" "$base.new" \
    "$mirror" >"$state/debootstrap-$suite.log" 2>&1 ||
    { tail -n 20 "$state/debootstrap-$suite.log" >&2; echo "arm64: debootstrap of $suite failed" >&2; return 1; }
  rm -f "$base.new/etc/apt/sources.list"
  while read -r site from component; do
    case "$from" in
      "$VERSION_CODENAME") from=$suite ;;
      "$VERSION_CODENAME"-*) from=$suite-${from#*-} ;;
      *) continue ;;
    esac
    printf 'Types: deb\nURIs: %s\nSuites: %s\nComponents: %s\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\n' \
      "$site" "$from" "$component"
  done <<<"$sources" >"$base.new/etc/apt/sources.list.d/debian.sources"
  mv "$base.new" "$base"
}

# The package, as a Debian 12 and a Debian 13 arm64 user install it: apt brings what it needs from
# that release. The installed-package test's own tools come first, so that apt's plan for the
# package is what a person's apt would plan; its programs are the arm64 preset's.
tester=build/arm64/tests/release/installed_programs_tests
for suite in bookworm trixie; do
  base=$state/$suite  # debootstrap's root, never used itself
  clean=$state/$suite-clean  # base again for the package, made afresh every run
  # Nothing is mounted in the roots now, so no removal reaches the host's files; the removals stay
  # on the roots' own file system all the same.
  if [ ! -d "$base" ] || [ -n "$(find "$base" -maxdepth 0 -mmin +10080)" ]; then
    echo "arm64: making an arm64 Debian $suite root in $base"
    make_base "$suite" "$base"
  fi
  echo "arm64: $(basename "$deb") installed in a clean arm64 Debian $suite root"
  rm -rf --one-file-system "$clean"
  cp -a "$base" "$clean"
  mount_in "$clean"
  in_root "$clean" "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
    --no-install-recommends xvfb dbus-daemon at-spi2-core python3-pyatspi libxtst6 \
    libxfixes3 >/dev/null"
  # The sources where the tester was built, since it names its helpers' paths there.
  mkdir -p "$clean$source_dir" "$clean/dist"
  tar -C "$source_dir" --exclude=./build --exclude=./dist --exclude=node_modules -cf - . |
    tar -C "$clean$source_dir" -xf -
  install -D "$tester" "$clean$source_dir/$tester"
  cp "$deb" "$clean/dist/"
  in_root "$clean" "bash $source_dir/tests/release/installed_package_test.sh \
    /dist/$(basename "$deb") $source_dir/$tester $source_dir $programs"
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}"
  done
  mounts=()
  rm -rf --one-file-system "$clean"
done
undo_all

now=$(date +%s)
echo "arm64: passed in $((now - started)) s (the levels $((levels_done - started)) s," \
  "the package $((now - levels_done)) s)"
