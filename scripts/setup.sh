#!/usr/bin/env bash
# Installs what building and testing Kinora needs on Debian 12, as root.
#   setup.sh run    what building and running the native programs needs
#   setup.sh test   everything every test level needs
set -euo pipefail

run_packages=(cmake ninja-build g++ pkg-config libsdl2-dev libgl1-mesa-dev libglu1-mesa-dev
  libgl1-mesa-dri xfonts-base)
test_packages=("${run_packages[@]}" libgtest-dev libbenchmark-dev libpng-dev libosmesa6-dev
  xvfb libx11-dev libxtst-dev libxfixes-dev)

case "${1:-test}" in
  run) wanted=("${run_packages[@]}") ;;
  test) wanted=("${test_packages[@]}") ;;
  *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac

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
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
