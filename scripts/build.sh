#!/usr/bin/env bash
# Configures and builds into build/ (or $QV_BUILD_DIR) as an optimised Release build
# ($QV_BUILD_TYPE overrides). $QV_TARGET builds only the targets it names. Extra arguments go to CMake.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QV_BUILD_DIR:-$root/build}"
jobs="${QV_JOBS:-$(nproc)}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${QV_BUILD_TYPE:-Release}" "$@"
# shellcheck disable=SC2086
cmake --build "$build" -j "$jobs" ${QV_TARGET:+--target $QV_TARGET}
