#!/usr/bin/env bash
# Builds the sanitizer configuration (AddressSanitizer with leak checks, UndefinedBehaviorSanitizer;
# every report is fatal) into build-asan/ (or $QV_BUILD_DIR) and runs every suite under it.
# $QV_JOBS bounds the build and the tests (default 3). Extra arguments go to CTest (e.g. -R shell).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QV_BUILD_DIR:-$root/build-asan}"
jobs="${QV_JOBS:-3}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_C_FLAGS_DEBUG="-O1 -g1" -DQV_SANITIZE=address,undefined
cmake --build "$build" -j "$jobs"
cd "$build"
# The tests set the sanitizer options themselves (suppressions: tests/lsan.supp).
ctest --output-on-failure -j "$jobs" --timeout 1800 "$@"
