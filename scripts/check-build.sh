#!/usr/bin/env bash
# Checks of the build itself (CI runs them after the tests):
#   1. configuring and building again with nothing changed has no work to do, so a second
#      ./run.sh starts at once;
#   2. the benchmarks build and run with the tests switched off (they need no test framework).
# BUILD_DIR is the build to check (default build), BENCH_DIR the tests-off build (default
# build-bench-only).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
BENCH_DIR=${BENCH_DIR:-build-bench-only}
JOBS=${JOBS:-$(nproc)}

configure() { cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Release "${@:2}" >/dev/null; }

configure "$BUILD_DIR"
cmake --build "$BUILD_DIR" -j "$JOBS" >/dev/null
configure "$BUILD_DIR"
second=$(cmake --build "$BUILD_DIR" -j "$JOBS" -- -d explain 2>&1)
if ! grep -q '^ninja: no work to do\.$' <<<"$second"; then
  echo "check-build: the second build had work to do:" >&2
  echo "$second" >&2
  exit 1
fi
echo "check-build: a second configure and build has no work to do"

configure "$BENCH_DIR" -DPONDREL_TESTS=OFF -DPONDREL_BENCH=ON
cmake --build "$BENCH_DIR" -j "$JOBS" >/dev/null
if [ -e "$BENCH_DIR/tests" ] && find "$BENCH_DIR/tests" -name 'libtest_support.a' | grep -q .; then
  echo "check-build: the tests were built although switched off" >&2
  exit 1
fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Each benchmark only has to run here: the memory soak plays one minute of its clock, not twenty,
# the pointer storm lasts two seconds, with one of rest, and the worker's flood two seconds.
export PONDREL_SOAK_MINUTES=${PONDREL_SOAK_MINUTES:-1} PONDREL_FLOOD_SECONDS=${PONDREL_FLOOD_SECONDS:-2}
export PONDREL_STORM_SECONDS=${PONDREL_STORM_SECONDS:-2} PONDREL_STORM_REST_SECONDS=${PONDREL_STORM_REST_SECONDS:-1}
count=0
for bench in "$BENCH_DIR"/bench/bench_*; do
  [ -x "$bench" ] || continue
  # A benchmark that hangs fails the check instead of holding CI (the memory soak takes the longest).
  if ! timeout 900 "$bench" --benchmark_min_time=0.01 >/dev/null 2>"$BENCH_DIR/bench-stderr.txt"; then
    echo "check-build: $bench failed:" >&2
    cat "$BENCH_DIR/bench-stderr.txt" >&2
    exit 1
  fi
  count=$((count + 1))
done
if [ "$count" -eq 0 ]; then
  echo "check-build: no benchmark was built" >&2
  exit 1
fi
echo "check-build: $count benchmark programs built and ran with the tests switched off"
