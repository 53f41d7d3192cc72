#!/usr/bin/env bash
# The GPU drawer's tests (the test_gpu program of the build) under Xvfb with Mesa's GL, once with
# each of SDL's GL render drivers: the program's screens against the software path, every change of
# the region table, the frame with no change drawing and presenting nothing, and what a failed SDL
# call leads to.
# Usage: gpu_drawer.sh <path of pondrel> <build dir>
set -euo pipefail

PONDREL=${1:?path of pondrel}
BUILD=${2:?build dir}

fail() { echo "gpu_drawer: $*" >&2; exit 1; }

PROGRAM="$BUILD/tests/test_gpu"
[ -x "$PROGRAM" ] || fail "test_gpu is not built in $BUILD"
source "$(dirname "${BASH_SOURCE[0]}")/xvfb-session.bash"

for driver in opengl opengles2; do
  # The test environment asks for the dummy video driver; these tests need X and its GL. In a
  # sanitizer build the X11, D-Bus and GL libraries leak on their own, so leaks are not checked here.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    SDL_RENDER_DRIVER=$driver XDG_DATA_HOME="$TMP/data" "$PROGRAM" --gtest_brief=1 ||
    fail "the GPU drawer's tests failed with SDL_RENDER_DRIVER=$driver"
done
echo "gpu_drawer: the GPU drawer's tests passed with opengl and opengles2"
