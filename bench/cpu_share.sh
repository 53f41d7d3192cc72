#!/usr/bin/env bash
# The CPU share of one core taken by the real program in its 1280 x 800 X window under Xvfb, and by
# the X server while it shows it, over SECONDS seconds of each scene: the main screen at rest, the
# info screen, and a game run with its carts rolling in. When the peer arithmetic game for children
# (Debian's tuxmath) is installed, its menu and its demonstration game are measured in the same run,
# under the same server, for comparison. Not part of CI: it takes a few minutes and reads a busy
# machine's noise; run it on a quiet one.
# Usage: bench/cpu_share.sh [build dir] [seconds]      (defaults: build, 20)
set -euo pipefail

BUILD=${1:-build}
SECONDS_EACH=${2:-20}
PONDREL="$BUILD/pondrel"
PEER=$(command -v tuxmath || true)
[ -z "$PEER" ] && [ -x /usr/games/tuxmath ] && PEER=/usr/games/tuxmath

fail() { echo "cpu_share: $*" >&2; exit 1; }
[ -x "$PONDREL" ] || fail "$PONDREL is not built"
# The window tests' X server, program start, click and stop (it sets DISPLAY, TMP, XVFB_PID, APP_PID).
source "$(dirname "${BASH_SOURCE[0]}")/../tests/window/xvfb-session.bash"

HZ=$(getconf CLK_TCK)
# User and system clock ticks of a process (and its threads) so far.
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Prints "<scene> <program %> <X server %>" over SECONDS_EACH seconds of the running program.
measure() {  # scene
  local a0 x0 a1 x1
  a0=$(ticks "$APP_PID")
  x0=$(ticks "$XVFB_PID")
  sleep "$SECONDS_EACH"
  a1=$(ticks "$APP_PID")
  x1=$(ticks "$XVFB_PID")
  awk -v s="$1" -v a=$((a1 - a0)) -v x=$((x1 - x0)) -v hz="$HZ" -v t="$SECONDS_EACH" \
    'BEGIN { printf "%-34s %5.1f %% of a core   X server %4.1f %%\n", s, 100 * a / hz / t, 100 * x / hz / t }'
}
# The pointer away from every control, so that no hover look stays.
park() { xdotool mousemove --window "$WID" 640 10; sleep 1; }

echo "CPU share over $SECONDS_EACH s each, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"

start_program "$TMP/main.png"
park
measure "pondrel: main screen at rest"
stop_program "$TMP/main.png"

start_program "$TMP/info.png"
click 1215 735  # the info button
park
measure "pondrel: info screen"
stop_program "$TMP/info.png"

start_program "$TMP/game.png"
click 1165 230  # the level-0 slot
park
sleep 7         # the carts roll into the screen
measure "pondrel: game run, carts rolling"
stop_program "$TMP/game.png"

if [ -n "$PEER" ]; then
  for scene in menu demo; do
    args=(--windowed --nosound)
    [ "$scene" = demo ] && args+=(--demo)
    HOME="$TMP/peer-home" "$PEER" "${args[@]}" >/dev/null 2>&1 &
    APP_PID=$!
    sleep 5
    measure "peer: $([ "$scene" = demo ] && echo "demonstration game" || echo menu)"
    kill -TERM "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=""
  done
else
  echo "peer (tuxmath) not installed: apt-get install tuxmath to compare"
fi
