#!/usr/bin/env bash
# The CPU share of one core taken by the real program in an X window under Xvfb at 1280 x 800, and
# by the X server while it shows it, over SECONDS seconds of each scene: the main screen at rest,
# the info screen, and a game run with its carts rolling in. When the peer arithmetic game for
# children (Debian's tuxmath) is installed, its menu and its demonstration game are measured in the
# same run, under the same server, for comparison. Not part of CI: it takes a few minutes and
# reads a busy machine's noise; run it on a quiet one.
# Usage: bench/cpu_share.sh [build dir] [seconds]      (defaults: build, 20)
set -euo pipefail

BUILD=${1:-build}
SECONDS_EACH=${2:-20}
PONDREL="$BUILD/pondrel"
PEER=$(command -v tuxmath || true)
[ -z "$PEER" ] && [ -x /usr/games/tuxmath ] && PEER=/usr/games/tuxmath

fail() { echo "cpu_share: $*" >&2; exit 1; }
[ -x "$PONDREL" ] || fail "$PONDREL is not built"
command -v Xvfb >/dev/null || fail "Xvfb is not installed"
command -v xdotool >/dev/null || fail "xdotool is not installed"

TMP=$(mktemp -d)
XVFB_PID=""
APP_PID=""
cleanup() {
  if [ -n "$APP_PID" ] && kill -0 "$APP_PID" 2>/dev/null; then kill "$APP_PID" 2>/dev/null || true; fi
  if [ -n "$XVFB_PID" ] && kill -0 "$XVFB_PID" 2>/dev/null; then kill "$XVFB_PID" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$TMP"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$TMP/display" 2>"$TMP/xvfb.log" &
XVFB_PID=$!
for _ in $(seq 100); do
  [ -s "$TMP/display" ] && break
  sleep 0.1
done
[ -s "$TMP/display" ] || fail "Xvfb gave no display number"
export DISPLAY=":$(head -n 1 "$TMP/display")"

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
    'BEGIN { printf "%-28s %6.1f %% of a core   X server %5.1f %%\n", s, 100 * a / hz / t, 100 * x / hz / t }'
}

start_pondrel() {
  local data="$TMP/data-$RANDOM"
  SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$data" "$PONDREL" >"$TMP/out" 2>"$TMP/err" &
  APP_PID=$!
  WID=$(timeout 30 xdotool search --sync --onlyvisible --name '^Pondrel$' | head -n 1) || true
  [ -n "$WID" ] || { cat "$TMP/err" >&2; fail "no window named Pondrel"; }
  # The fade-in, the music starting, the caches filled.
  sleep 3
}
stop() {
  kill -TERM "$APP_PID" 2>/dev/null || true
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=""
}
# A click at design coordinates (the window is 1280 x 800: one pixel per design unit).
click() {  # x y
  xdotool mousemove --window "$WID" "$1" "$2"
  sleep 0.2
  xdotool click 1
  # Away from every control, so that no hover look stays; then the next screen's fade-in.
  xdotool mousemove --window "$WID" 640 10
  sleep 2
}

echo "CPU share over $SECONDS_EACH s each, Xvfb 1280 x 800, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"

start_pondrel
xdotool mousemove --window "$WID" 640 10
sleep 1
measure "pondrel: main screen at rest"
stop

start_pondrel
click 1215 735  # the info button
measure "pondrel: info screen"
stop

start_pondrel
click 1165 230  # the level-0 slot
sleep 8         # the carts roll into the screen
measure "pondrel: game run, carts rolling"
stop

if [ -n "$PEER" ]; then
  HOME="$TMP/peer-home" "$PEER" --windowed --nosound >/dev/null 2>&1 &
  APP_PID=$!
  sleep 5
  measure "peer: menu"
  stop
  HOME="$TMP/peer-home" "$PEER" --windowed --nosound --demo >/dev/null 2>&1 &
  APP_PID=$!
  sleep 5
  measure "peer: demonstration game"
  stop
else
  echo "peer (tuxmath) not installed: apt-get install tuxmath to compare"
fi
