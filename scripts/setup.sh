#!/usr/bin/env bash
# Installs what building and testing Kinora needs on Debian 12 or 13, as root.
#   setup.sh run    what building and running the native programs needs
#   setup.sh test   everything every test level needs
set -euo pipefail

# The message boxes are GTK 3's dialogs (libgtk-3-dev builds them, and brings libgtk-3-0), whose
# buttons are in GTK's own translations (libgtk-3-common, which libgtk-3-0 depends on). On
# Wayland the program asks the compositor for its seat (libwayland-dev) and its window's frame is
# drawn by libdecor's plugin, which SDL loads. The keeper that gives an X display its mode back
# speaks RandR (libxrandr-dev).
run_packages=(cmake ninja-build g++ pkg-config libsdl2-dev libgtk-3-dev libgl1-mesa-dev
  libgtk-3-common libglu1-mesa-dev libgl1-mesa-dri libpng-dev xfonts-base fonts-wqy-microhei
  libwayland-dev libdecor-0-plugin-1-cairo libxrandr-dev)
# The dialogs are read on a private session bus (dbus-run-session) through the accessibility
# bus (at-spi2-core) with python3-pyatspi, on X11 and on Weston (Wayland), and so is the page in
# Firefox and WebKitGTK. The README's remedy for a display left in another mode is xrandr's
# (x11-xserver-utils). A dialog's font check is tried with fonts made of a few characters by
# fonttools' subsetter (fonttools).
test_packages=("${run_packages[@]}" libgtest-dev libbenchmark-dev libosmesa6-dev
  desktop-file-utils xvfb libx11-dev libxtst-dev libxfixes-dev libpixman-1-dev locales clang libclang-rt-dev
  python3 googletest dbus-daemon at-spi2-core python3-pyatspi weston x11-xserver-utils fonttools
  g++-mingw-w64-i686-win32 wine wine32:i386 libgl1:i386 libgl1-mesa-dri:i386
  emscripten terser cleancss optipng chromium firefox-esr webkit2gtk-driver
  wixl msitools python3-olefile zip unzip
  dpkg-dev lintian appstream man-db binutils python3-pefile git nginx apache2)
# The arm64 package and level: Debian's cross compilers, the arm64 libraries beside the machine's
# own (the same version of each, so apt may upgrade a few of the machine's to match) and qemu's
# user emulation, which runs the arm64 build's tools and tests and, registered with binfmt_misc,
# an arm64 root (debootstrap's).
test_packages+=(crossbuild-essential-arm64 debootstrap libsdl2-dev:arm64 libgtk-3-dev:arm64
  libgl1-mesa-dev:arm64 libglu1-mesa-dev:arm64 libgl1-mesa-dri:arm64 libpng-dev:arm64
  libwayland-dev:arm64 libdecor-0-plugin-1-cairo:arm64 libxrandr-dev:arm64 libx11-dev:arm64
  libgtest-dev:arm64 libbenchmark-dev:arm64 libosmesa6-dev:arm64 libxtst-dev:arm64
  libxfixes-dev:arm64 libpixman-1-dev:arm64)
# The release this runs on: the package names are the same in 12 and 13 but for qemu's (13's
# qemu-user is static, and its qemu-user-static only a transitional name), and only Debian 12
# makes a Debian 13 root for the tests to run in again.
. /etc/os-release
case "${ID:-}:${VERSION_ID:-}" in
  debian:12) test_packages+=(qemu-user-static) ;;
  debian:13) test_packages+=(qemu-user) ;;
  *) echo "setup.sh: this is ${PRETTY_NAME:-an unknown system}; Kinora is built and tested on Debian 12 and 13" >&2 ;;
esac

case "${1:-test}" in
  run) wanted=("${run_packages[@]}") ;;
  test) wanted=("${test_packages[@]}") ;;
  *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac

for architecture in i386 arm64; do
  if [ "${1:-test}" = test ] && ! dpkg --print-foreign-architectures | grep -qx $architecture; then
    [ "$(id -u)" -eq 0 ] || { echo "run this as root to add the $architecture architecture" >&2; exit 1; }
    dpkg --add-architecture $architecture
  fi
done

missing=()
for package in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
    missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "missing packages: ${missing[*]}; run this as root to install them" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing[@]}"
fi

# The web bundle is served by Debian's nginx and Apache in the release level, each a private
# instance its test starts on a free port: the services their packages start here would hold
# port 80 for nothing, so those just installed are stopped and kept from starting at boot.
for service in nginx apache2; do
  case " ${missing[*]} " in
    *" $service "*)
      if [ -d /run/systemd/system ]; then
        systemctl disable --now "$service" >/dev/null 2>&1 || true
      else
        service "$service" stop >/dev/null 2>&1 || true
        update-rc.d "$service" disable >/dev/null 2>&1 || true
      fi ;;
  esac
done

# The Windows programs' question is read back under the Chinese ANSI code page too, and the
# native question box is compared under a GBK locale; the desktop's dialogs are read in English,
# German and Chinese.
has_locale() { locale -a 2>/dev/null | grep -qix "$1"; }
if [ "${1:-test}" = test ] && ! { has_locale zh_CN.utf8 && has_locale zh_CN.gbk &&
    has_locale en_US.utf8 && has_locale de_DE.utf8; }; then
  [ "$(id -u)" -eq 0 ] || { echo "run this as root to generate the test locales" >&2; exit 1; }
  for wanted_locale in 'zh_CN.UTF-8 UTF-8' 'zh_CN.GBK GBK' 'en_US.UTF-8 UTF-8' 'de_DE.UTF-8 UTF-8'; do
    grep -qx "$wanted_locale" /etc/locale.gen 2>/dev/null || echo "$wanted_locale" >>/etc/locale.gen
  done
  locale-gen >/dev/null
fi

# The web level's driver (puppeteer-core, pointed at Debian's Chromium) from the npm registry,
# with the machine's Node.js and npm (Debian's when there are none).
if [ "${1:-test}" = test ]; then
  if ! command -v npm >/dev/null; then
    [ "$(id -u)" -eq 0 ] || { echo "run this as root to install Node.js and npm" >&2; exit 1; }
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=600 nodejs npm
  fi
  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --prefix "$(dirname "$0")/../tests/e2e_web" --no-audit \
    --no-fund --loglevel=error >/dev/null
fi
