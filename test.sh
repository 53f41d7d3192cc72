#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through CTest.
# BUILD_DIR and CMAKE_ARGS may be set to build elsewhere (CI's sanitizer pass does).
set -euo pipefail
cd "$(dirname "$0")"
scripts/bootstrap.sh
BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc)}
# shellcheck disable=SC2086
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-Release} ${CMAKE_ARGS:-} >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
cd "$BUILD_DIR"
ctest --output-on-failure -j "$JOBS" --timeout 600
