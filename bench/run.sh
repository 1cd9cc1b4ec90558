#!/usr/bin/env bash
# Builds the release tree and runs the benchmark programs, one after the other.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
cmake --preset release >/dev/null
cmake --build --preset release --target frame_bench mesa_bench dialog_bench
build/release/bench/frame_bench "$@"
build/release/bench/mesa_bench "$@"
build/release/bench/dialog_bench "$@"
