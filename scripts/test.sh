#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test level.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh test
cmake --preset release
cmake --build --preset release
ctest --preset release -L unit
ctest --preset release -L pixel
ctest --preset release -L e2e-linux

# The programs on a web page: built with Emscripten, driven in headless Chromium; the pictures
# are checked by the release tree's tools/check_picture.
cmake --preset web
cmake --build --preset web
ctest --preset web -L e2e-web

# The unit and pixel levels again under AddressSanitizer and UndefinedBehaviorSanitizer.
cmake --preset sanitize
cmake --build --preset sanitize
ctest --preset sanitize -L 'unit|pixel'
# The programs driven on Xvfb and Weston under the sanitizers too, with their behaviour checked as
# in the release tree; there the leak check at each program's end stands in for the budgets of
# resident memory, and the limits on address space, below the sanitizer's own reservation, are
# the release tree's alone.
ctest --preset sanitize -L e2e-linux

# A bounded run of the message-stream fuzzer (about a minute).
cmake --preset fuzz
cmake --build --preset fuzz
ctest --preset fuzz -L fuzz

# The 32-bit Windows programs, cross-built and proven under Wine.
cmake --preset mingw
cmake --build --preset mingw
ctest --preset mingw -L e2e-windows

# The releases: scripts/release.sh makes dist/ again; the Debian package is checked, installed,
# run from its desktop entries and purged; a second build elsewhere gives the same bytes. Then
# the installer and the Windows zip under Wine, and the web bundle in headless Chromium.
ctest --preset release -L release
ctest --preset mingw -L release
ctest --preset web -L release

# The levels again on Debian 13, in a root of its own; then the package made above, installed and
# used on a clean Debian 13.
version=$(sed -n 's/^project(Kinora VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
bash tests/debian13/run.sh "dist/kinora_${version}_amd64.deb"

# The programs for 64-bit ARM under qemu's user emulation: the arm64 preset's unit, pixel and
# e2e-linux levels, the arm64 package's checks, and that package installed and used in clean
# arm64 Debian 12 and 13 roots.
bash tests/arm64/run.sh "dist/kinora_${version}_arm64.deb"
