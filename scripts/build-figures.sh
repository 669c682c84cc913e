#!/usr/bin/env bash
# Measures the build figures on a restricted machine:
#   1. a clean clone with an empty ccache: the README's run command until the client starts
#      (client only), then the README's test command in the same clone (install, configure,
#      build the rest, all tests); the two together are the clean test command's work;
#   2. a second clean clone with the ccache warm from the first: build time and hit rate;
#   3. touching one .cpp of an area: time to a runnable client;
#   4. the test suite alone (CTest, every entry): CTest's own total from figure 1's run.
# Usage: scripts/build-figures.sh [REV] — REV (default HEAD) of this repository is measured.
# $QV_CORES (default 0,1) are the cores used; the build and the tests get one job per core.
# $QV_FIGURES (default "1 2 3 4") picks figures; without 1, $QV_WARM_CCACHE names a ccache
# folder that is copied as the warm cache of figure 2 (and 4 then runs CTest in figure 2's clone).
# Everything is written below $QV_FIGURES_DIR (default a new temporary folder); the user's own
# ccache is never touched.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
rev="${1:-HEAD}"
cores="${QV_CORES:-0,1}"
figures=" ${QV_FIGURES:-1 2 3 4} "
jobs=$(( $(tr ',' '\n' <<<"$cores" | wc -l) ))
work="${QV_FIGURES_DIR:-$(mktemp -d /tmp/qv-figures.XXXXXX)}"
mkdir -p "$work"
export CCACHE_DIR="$work/ccache"
export CCACHE_MAXSIZE=20G
export QV_JOBS="$jobs"
pin=(taskset -c "$cores")
report="$work/figures.txt"
: >"$report"

say() { printf '%s\n' "$*" | tee -a "$report"; }
now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", b - a }'; }
load() { cut -d' ' -f1-3 /proc/loadavg; }
wants() { [[ $figures == *" $1 "* ]]; }

clone() {
  rm -rf "$1"
  git clone -q --no-local "$root" "$1"
  git -C "$1" checkout -q "$rev"
}

say "revision $(git -C "$root" rev-parse --short "$rev"), cores $cores, $jobs jobs, $(nproc) cores on the machine, $(date -u +%H:%M) UTC"

if wants 1; then
  rm -rf "$CCACHE_DIR"
  clone "$work/a"
  # The run command: builds the client alone, then starts it (offscreen, a fresh data folder);
  # timed until the client has been up for a few seconds, then ended.
  data=$(mktemp -d)
  say "load before 1: $(load)"
  t0=$(now)
  QT_QPA_PLATFORM=offscreen QUORVEX_DATA_DIR="$data" QUORVEX_ADMIN_PASSWORD=Admin#12345 \
    QUORVEX_DEMO_PASSWORD=Demo#12345 "${pin[@]}" bash "$work/a/scripts/run.sh" >"$work/run-a.out" 2>"$work/run-a.err" &
  client=$!
  while kill -0 "$client" 2>/dev/null && ! grep -q "Build done" "$work/run-a.err"; do sleep 1; done
  t1=$(now)
  started=no
  sleep 5
  if kill -0 "$client" 2>/dev/null; then started=yes; kill -TERM "$client"; fi
  wait "$client" || true
  say "1a. clean clone, empty ccache, run command (client only) until the client starts: $(elapsed "$t0" "$t1") s (client up after 5 s: $started; load: $(load))"
  t2=$(now)
  if "${pin[@]}" bash "$work/a/scripts/test.sh" >"$work/test-a.log" 2>&1; then ok=passed; else ok=FAILED; fi
  t3=$(now)
  say "1b. then the test command in the same clone: $(elapsed "$t2" "$t3") s ($ok; load: $(load))"
  say "1.  clean clone, empty ccache: run command + test command $(elapsed "$t0" "$t3") s in all (the clean test command's work)"
  grep -E "tests passed|tests failed" "$work/test-a.log" | tee -a "$report" || true
  ctest_s=$(sed -n 's/^Total Test time (real) = *\([0-9.]*\) sec.*/\1/p' "$work/test-a.log" | tail -n 1)
  ccache -s | grep -E "Hits|Misses" | sed 's/^/   /' | tee -a "$report" || true
else
  # Warm cache given from outside (e.g. a copy of a ccache warm for REV).
  rm -rf "$CCACHE_DIR"
  cp -a "${QV_WARM_CCACHE:?figures without 1 need QV_WARM_CCACHE}" "$CCACHE_DIR"
fi

if wants 2 || wants 3 || { wants 4 && [ -z "${ctest_s:-}" ]; }; then
  # 2. A second clean clone with the cache warm.
  clone "$work/b"
  ccache -z >/dev/null
  say "load before 2: $(load)"
  t0=$(now)
  "${pin[@]}" bash "$work/b/scripts/build.sh" >"$work/build-b.log" 2>&1
  t1=$(now)
  say "2. second clean clone, warm ccache, full build: $(elapsed "$t0" "$t1") s (load: $(load))"
  ccache -s | grep -E "Hits|Misses" | sed 's/^/   /' | tee -a "$report"
fi

if wants 3; then
  src="$work/b/code/UI/playback/playback_form.cpp"
  for round in 1 2 3; do
    # A change of code (a comment alone would be a cache hit): the object is compiled again.
    echo "namespace { [[maybe_unused]] const int qvTouched$round = $round; }" >>"$src"
    t0=$(now)
    QV_TARGET=QuorvexClient "${pin[@]}" bash "$work/b/scripts/build.sh" >"$work/build-touch.log" 2>&1
    t1=$(now)
    say "3. one .cpp touched ($(basename "$src")), client rebuilt, round $round: $(elapsed "$t0" "$t1") s (load: $(load))"
  done
  git -C "$work/b" checkout -q -- "$src"
fi

if wants 4; then
  if [ -n "${ctest_s:-}" ]; then
    say "4. test suite (CTest, every entry, $jobs jobs) within figure 1: $ctest_s s"
  else
    cd "$work/b/build"
    t0=$(now)
    if "${pin[@]}" ctest -j "$jobs" --timeout 600 >"$work/ctest-b.log" 2>&1; then ok=passed; else ok=FAILED; fi
    t1=$(now)
    say "4. test suite (CTest, every entry), $jobs jobs: $(elapsed "$t0" "$t1") s ($ok; load: $(load))"
    grep -E "tests passed|tests failed" "$work/ctest-b.log" | tee -a "$report" || true
  fi
fi
say "load at the end: $(load), $(date -u +%H:%M) UTC"
say "figures in $report"
