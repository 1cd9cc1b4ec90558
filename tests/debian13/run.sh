#!/usr/bin/env bash
# The test command's levels again on Debian 13, in a root of its own made with debootstrap, then
# the Debian package made on this machine installed and used in a clean copy of that root. There
# SDL 2.32 and Weston 14 take the Wayland paths that Debian 12's releases never reach: the window
# made anew at each toggle, the borderless full-screen window; the e2e-linux level's sanitized run
# runs them under the sanitizers too.
#   run.sh <the Debian package made here>
# The roots live outside the checkout and are kept between runs: the clean one (debootstrap's, with
# the sources of this machine's mirror) is made again when missing or older than a week, and the
# one the levels run in is a copy of it that keeps what their set-up installs. Every mount made is
# undone on every exit, also on a failure or a signal.
set -euo pipefail
cd "$(dirname "$0")/../.."
source_dir=$PWD
[ $# -eq 1 ] || { echo "usage: $0 <the Debian package made here>" >&2; exit 2; }
deb=$(readlink -f "$1")

. /etc/os-release
if [ "${ID:-}" = debian ] && [ "${VERSION_ID:-}" = 13 ]; then
  echo "debian13: this machine is Debian 13, so the levels before this one ran there"
  exit 0
fi
[ "$(id -u)" -eq 0 ] || { echo "debian13: making and entering a root needs root" >&2; exit 1; }
[ -f "$deb" ] || { echo "debian13: no package $deb" >&2; exit 1; }
started=$(date +%s)
state=/var/cache/kinora/debian13
base=$state/base    # debootstrap's root and its sources, never used itself
root=$state/root    # the levels' root: base with what their set-up installs
clean=$state/clean  # base again for the package, made afresh every run
programs=$(sed -n 's/^set(KINORA_PROGRAMS \(.*\))$/\1/p' CMakeLists.txt)

# One run at a time: another would unmount and replace this one's roots.
mkdir -p "$state"
exec 9>"$state/lock"
flock -n 9 || { echo "debian13: another run holds $state/lock" >&2; exit 1; }

mounts=()
# Whatever an earlier run left mounted (it was killed) goes first.
while read -r target; do
  umount -l "$target" || true
done < <(awk -v s="$state/" 'index($2, s) == 1 { print $2 }' /proc/mounts | sort -r)
unmount_all() {
  local i target pid
  # Whatever still runs in a root (a server a test left) would hold its mounts.
  for pid in $(ls /proc | grep -E '^[0-9]+$'); do
    target=$(readlink "/proc/$pid/root" 2>/dev/null) || continue
    case "$target" in "$state"/*) kill -KILL "$pid" 2>/dev/null || true ;; esac
  done
  trap '' HUP INT QUIT TERM  # a second signal must not leave mounts behind
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    umount "${mounts[i]}" 2>/dev/null || umount -l "${mounts[i]}" || true
  done
  mounts=()
}
trap unmount_all EXIT
for signal in HUP INT QUIT TERM; do
  trap "echo 'debian13: stopped by SIG$signal' >&2; exit 1" "$signal"
done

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
  # The network as this machine reaches it: its name servers, and the certificates it trusts
  # (a network that inspects TLS signs with its own).
  cp -L /etc/resolv.conf "$target/etc/resolv.conf"
  cp -L /etc/hosts "$target/etc/hosts"
  cp -L /etc/ssl/certs/ca-certificates.crt "$target/etc/kinora-host-certificates.crt"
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
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    NODE_EXTRA_CA_CERTS=/etc/kinora-host-certificates.crt "${passed[@]}" /bin/bash -c "$1" &
  wait $!
}

# Debian 13 from this machine's own mirrors: each of its Debian suites, renamed for trixie.
make_base() {
  local sources site suite component
  sources=$(apt-get indextargets --no-release-info --format '$(SITE) $(RELEASE) $(COMPONENT)' \
    'Created-By: Packages' | sort -u)
  local mirror
  mirror=$(awk -v s="$VERSION_CODENAME" '$2 == s && $3 == "main" { print $1; exit }' <<<"$sources")
  [ -n "$mirror" ] || { echo "debian13: this machine's apt has no $VERSION_CODENAME main to follow" >&2; return 1; }
  command -v debootstrap >/dev/null || { echo "debian13: debootstrap is not installed" >&2; return 1; }
  rm -rf --one-file-system "$base" "$base.new"
  debootstrap --variant=minbase --include=ca-certificates trixie "$base.new" "$mirror" \
    >"$state/debootstrap.log" 2>&1 ||
    { tail -n 20 "$state/debootstrap.log" >&2; echo "debian13: debootstrap failed" >&2; return 1; }
  rm -f "$base.new/etc/apt/sources.list"
  while read -r site suite component; do
    case "$suite" in
      "$VERSION_CODENAME") suite=trixie ;;
      "$VERSION_CODENAME"-*) suite=trixie-${suite#*-} ;;
      *) continue ;;
    esac
    printf 'Types: deb\nURIs: %s\nSuites: %s\nComponents: %s\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\n' \
      "$site" "$suite" "$component"
  done <<<"$sources" >"$base.new/etc/apt/sources.list.d/debian.sources"
  mv "$base.new" "$base"
}

# Nothing is mounted in the roots now, so no removal below reaches the host's files; the removals
# stay on the roots' own file system all the same.
if [ ! -d "$base" ] || [ -n "$(find "$base" -maxdepth 0 -mmin +10080)" ]; then
  echo "debian13: making a Debian 13 root in $base"
  rm -rf --one-file-system "$root"
  make_base
fi
if [ ! -d "$root" ]; then
  rm -rf --one-file-system "$root.new"
  cp -a "$base" "$root.new"
  mv "$root.new" "$root"
fi

# The levels, on a copy of this working tree as it is (without its build trees).
mount_in "$root"
rm -rf --one-file-system "$root/src/kinora" "$root/tmp"/* "$root/tmp"/.[!.]* 2>/dev/null || true
# What a run stopped by a signal may have left half done: an install, the package of its test.
in_root "$root" 'dpkg --configure -a && { ! dpkg-query -W kinora >/dev/null 2>&1 ||
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq kinora >/dev/null; }'
mkdir -p "$root/src/kinora"
tar -C "$source_dir" --exclude=./build --exclude=./dist --exclude=node_modules -cf - . |
  tar -C "$root/src/kinora" -xf -
echo "debian13: the test command in $root"
in_root "$root" 'cd /src/kinora && bash scripts/test.sh'
levels_done=$(date +%s)

# The package made here, as Debian 13's lintian reads it.
cp "$deb" "$root/tmp/"
in_root "$root" "out=\$(lintian --fail-on error,warning /tmp/$(basename "$deb") 2>&1) ||
  { echo \"\$out\" >&2; echo 'debian13: lintian finds faults in the package' >&2; exit 1; }"

# The package made here, as a Debian 13 user installs it: apt brings what it needs from Debian 13.
# The installed-package test's own tools come first, so that apt's plan for the package is what a
# person's apt would plan, and its programs are the ones the levels built in Debian 13.
echo "debian13: $(basename "$deb") installed in a clean Debian 13 root"
rm -rf --one-file-system "$clean"
cp -a "$base" "$clean"
mount_in "$clean"
in_root "$clean" "apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
  --no-install-recommends xvfb dbus-daemon at-spi2-core python3-pyatspi libxtst6 \
  libxfixes3 >/dev/null"
mkdir -p "$clean/src/kinora" "$clean/dist"
tar -C "$root/src/kinora" --exclude=./build -cf - . | tar -C "$clean/src/kinora" -xf -
tester=/src/kinora/build/release/tests/release/installed_programs_tests
install -D "$root$tester" "$clean$tester"
cp "$deb" "$clean/dist/"
in_root "$clean" "bash /src/kinora/tests/release/installed_package_test.sh \
  /dist/$(basename "$deb") $tester /src/kinora $programs"
unmount_all
rm -rf --one-file-system "$clean"

now=$(date +%s)
echo "debian13: passed in $((now - started)) s (the levels $((levels_done - started)) s," \
  "the package $((now - levels_done)) s)"
