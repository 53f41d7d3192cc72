#!/usr/bin/env bash
# What the real program costs while it shows a scene, side by side with the peer arithmetic game for
# children (Debian's tuxmath) in one run: the share of one core taken by the program and by its X
# server, the program's wake-ups a second and its threads, over SECONDS seconds of each scene, in
# ROUNDS rounds, then the medians of the rounds.
#
# Our scenes, in the program's 1280 x 800 window under Xvfb: the main screen at rest, the info
# screen, the report screen, a task screen at rest, a game run with its carts rolling in, and the
# game's panel once the carts have won. The peer runs in its only windowed size, 640 x 480, on an X
# server of its own, with its sound on the same dummy driver as ours (PEER_NOSOUND=1 runs it with
# --nosound): its main menu, and its real game (Play Alone, the training academy, the first lesson,
# reached with three Return presses).
#
# Wake-ups are the voluntary context switches of all the program's threads (each time a thread
# sleeps, one wake-up ends the sleep), from /proc/<pid>/task/*/status; preemptions (nonvoluntary
# switches) are left out, as a loaded machine adds them. CPU is the time the threads ran, from
# /proc/<pid>/task/*/schedstat (nanoseconds), for the X server the same way. The threads are sampled
# every fifth of a second, and a thread that ends keeps its last sample, so a thread that lives less
# than that goes uncounted. Threads are the most the program had at once in the scene.
#
# The program draws with the software drawer here (no GPU render node); SDL_RENDER_DRIVER=opengl or
# opengles2 in the environment measures its GPU drawer on Mesa's GL instead.
#
# Not part of CI: a round takes about 6 x SECONDS + 120 seconds a build and 2 x SECONDS + 20 for the
# peer, and it reads a busy machine's noise; run it on a quiet one. The peer: apt-get install tuxmath.
# Usage: bench/cpu_share.sh [build dir[,build dir...]] [seconds] [rounds]      (defaults: build, 20, 3)
# Several build dirs (a before and an after) are measured in turn within each round.
set -euo pipefail

IFS=, read -ra BUILDS <<<"${1:-build}"
BUILD=${BUILDS[0]}
SECONDS_EACH=${2:-20}
ROUNDS=${3:-3}
PONDREL=""
PEER=$(command -v tuxmath || true)
[ -z "$PEER" ] && [ -x /usr/games/tuxmath ] && PEER=/usr/games/tuxmath

fail() { echo "cpu_share: $*" >&2; exit 1; }
for b in "${BUILDS[@]}"; do [ -x "$b/pondrel" ] || fail "$b/pondrel is not built"; done
command -v perl >/dev/null || fail "perl is not installed (build-essential brings it)"
# The window tests' X server, program start, click and stop (it sets DISPLAY, TMP, XVFB_PID, APP_PID).
# Its frame buffer (kept in memory, not on disk) shows when the game's panel is up.
XVFB_FRAMEBUFFER=1
export TMPDIR=${TMPDIR:-/dev/shm}
[ -d "$TMPDIR" ] || export TMPDIR=/tmp
source "$(dirname "${BASH_SOURCE[0]}")/../tests/window/xvfb-session.bash"
OUR_DISPLAY=$DISPLAY
OUR_XVFB=$XVFB_PID

# The peer's own X server, stopped with ours.
PEER_XVFB=""
PEER_DISPLAY=""
trap '[ -n "$PEER_XVFB" ] && kill "$PEER_XVFB" 2>/dev/null; cleanup' EXIT
if [ -n "$PEER" ]; then
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$TMP/peer-display" 2>"$TMP/peer-xvfb.log" &
  PEER_XVFB=$!
  for _ in $(seq 100); do
    [ -s "$TMP/peer-display" ] && break
    sleep 0.1
  done
  [ -s "$TMP/peer-display" ] || fail "the peer's Xvfb gave no display number"
  PEER_DISPLAY=":$(head -n 1 "$TMP/peer-display")"
fi

# One line per thread of a process: "<tid> <voluntary switches> <nanoseconds run>". A thread that
# ends while it is read is left out of this sample.
sample() {  # pid
  { grep -H '^voluntary_ctxt_switches' /proc/"$1"/task/*/status; grep -H '' /proc/"$1"/task/*/schedstat; } 2>/dev/null |
    awk -F'[/: \t]+' '$6 == "status" { v[$5] = $8 } $6 == "schedstat" { r[$5] = $7 }
      END { for (t in v) if (t in r) print t, v[t], r[t] }'
}
# Keeps each thread's latest line in $TMP/last-<pid>, those of threads that ended too.
keep() {  # pid
  sample "$1" >"$TMP/now"
  awk 'NR == FNR { c[$1] = $0; next } { c[$1] = $0 } END { for (t in c) print c[t] }' \
    "$TMP/last-$1" "$TMP/now" >"$TMP/merged"
  mv "$TMP/merged" "$TMP/last-$1"
}
# Sums "<wake-ups> <nanoseconds>" of the threads since the first sample of the process.
since_first() {  # pid
  awk 'NR == FNR { v[$1] = $2; r[$1] = $3; next }
    { w += $2 - ($1 in v ? v[$1] : 0); n += $3 - ($1 in r ? r[$1] : 0) } END { printf "%.0f %.0f\n", w, n }' \
    "$TMP/first-$1" "$TMP/last-$1"
}

# Measures the running process $2 and its X server $3 over SECONDS_EACH seconds, sampled every fifth
# of a second; appends "<scene>|<CPU %>|<X %>|<wake-ups/s>|<threads>" to $TMP/rows and prints it.
measure() {  # scene pid xserver-pid
  local scene=$1 pid=$2 xpid=$3 t0 t1 end threads=0 n w ns xns
  for p in "$pid" "$xpid"; do
    sample "$p" >"$TMP/first-$p"
    cp "$TMP/first-$p" "$TMP/last-$p"
  done
  t0=$(date +%s%N)
  end=$((t0 + SECONDS_EACH * 1000000000))
  while [ "$(date +%s%N)" -lt "$end" ]; do
    sleep 0.2
    keep "$pid"
    keep "$xpid"
    n=$(ls /proc/"$pid"/task | wc -l)
    [ "$n" -gt "$threads" ] && threads=$n
  done
  t1=$(date +%s%N)
  read -r w ns < <(since_first "$pid")
  read -r _ xns < <(since_first "$xpid")
  awk -v s="$scene" -v w="$w" -v ns="$ns" -v xns="$xns" -v t=$((t1 - t0)) -v th="$threads" \
    'BEGIN { printf "%s|%.2f|%.2f|%.0f|%d\n", s, 100 * ns / t, 100 * xns / t, w / (t / 1e9), th }' |
    tee -a "$TMP/rows" |
    awk -F'|' '{ printf "  %-44s %6s %% of a core, X server %5s %%, %4s wake-ups/s, %2s threads\n", $1, $2, $3, $4, $5 }'
}
# The pointer away from every control, so that no hover look stays.
park() { xdotool mousemove --window "$WID" 640 10; sleep 1; }

# The red, green and blue of a point of our window (design coordinates), from the frame buffer.
pixel() {  # x y
  local wx wy
  read -r wx wy < <(xdotool getwindowgeometry --shell "$WID" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}')
  perl -e '
    my ($fb, $x, $y) = @ARGV;
    open(my $f, "<:raw", $fb) or die "no frame buffer\n"; my $d = do { local $/; <$f> }; close $f;
    my @h = unpack("N25", $d);
    my $o = $h[0] + 12 * $h[19] + $y * $h[12] + $x * 4;
    my @b = unpack("C4", substr($d, $o, 4));
    print join(" ", $h[7] == 0 ? @b[2, 1, 0] : @b[1, 2, 3]), "\n";' "$FRAMEBUFFER" $((wx + $1)) $((wy + $2))
}
# Waits (at most two minutes) until the game's won or lost panel covers the sky left of its middle.
wait_for_panel() {
  local r g b
  for _ in $(seq 240); do
    read -r r g b < <(pixel 360 520)
    [ "$r" -gt 200 ] && [ "$g" -gt 200 ] && return 0
    sleep 0.5
  done
  fail "no game panel within two minutes"
}

# A report of two entries, so that the info screen's report button is live.
prepare_data() {  # data folder
  mkdir -p "$1/Pondrel/PondrelFree"
  cat >"$1/Pondrel/PondrelFree/appData.json" <<'JSON'
{"gameProgress": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],
 "reportPlus": [[7, 8, 15, 0, 0, 4], [46, 7, 53, 1, 1, 3]], "reportMinus": [], "reportMultiply": [],
 "reportDivide": [], "taskViewButtonLayout": 1, "mathLocalization": 1}
JSON
}

run_ours() {  # build dir
  local me="pondrel"
  [ "${#BUILDS[@]}" -gt 1 ] && me="pondrel $1"
  PONDREL="$1/pondrel"
  export DISPLAY=$OUR_DISPLAY
  start_program "$TMP/main.png"
  park
  measure "$me: main screen at rest" "$APP_PID" "$OUR_XVFB"
  click 1215 735  # the info button
  park
  measure "$me: info screen" "$APP_PID" "$OUR_XVFB"
  click 505 580   # the report button
  park
  measure "$me: report screen" "$APP_PID" "$OUR_XVFB"
  stop_program "$TMP/main.png"

  start_program "$TMP/task.png"
  click 160 245   # the first task-type button
  park
  sleep 1         # the equation comes in
  measure "$me: task screen at rest" "$APP_PID" "$OUR_XVFB"
  stop_program "$TMP/task.png"

  start_program "$TMP/game.png"
  click 1165 230  # the level-0 slot
  park
  sleep 7         # the carts roll into the screen
  measure "$me: game run, carts rolling" "$APP_PID" "$OUR_XVFB"
  wait_for_panel  # the carts reach the house
  sleep 2
  measure "$me: game panel" "$APP_PID" "$OUR_XVFB"
  stop_program "$TMP/game.png"
}

run_peer() {  # round
  local args=(--windowed) pid wid
  [ "${PEER_NOSOUND:-0}" = 1 ] && args+=(--nosound)
  export DISPLAY=$PEER_DISPLAY
  # A fresh home each round: no progress or options kept from an earlier one.
  HOME="$TMP/peer-home-$1" SDL_AUDIODRIVER=dummy "$PEER" "${args[@]}" >/dev/null 2>&1 &
  pid=$!
  APP_PID=$pid
  wid=$(timeout 30 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1) || true
  [ -n "$wid" ] || fail "no window of the peer"
  xdotool mousemove 1000 900  # off its window
  sleep 6                     # its title animation ends in the menu
  measure "peer: menu" "$pid" "$PEER_XVFB"
  # Play Alone, Math Command Training Academy, the first lesson.
  for _ in 1 2 3; do
    xdotool key --window "$wid" Return 2>/dev/null
    sleep 1.5
  done
  sleep 3                     # the first comets fall
  measure "peer: game (academy, first lesson)" "$pid" "$PEER_XVFB"
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  APP_PID=""
}

echo "$SECONDS_EACH s a scene, $ROUNDS rounds, $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
: >"$TMP/rows"
for round in $(seq "$ROUNDS"); do
  echo "round $round"
  for b in "${BUILDS[@]}"; do run_ours "$b"; done
  if [ -n "$PEER" ]; then run_peer "$round"; fi
done
[ -n "$PEER" ] || echo "peer (tuxmath) not installed: apt-get install tuxmath to compare"

echo "medians of $ROUNDS rounds, load $(cut -d' ' -f1-3 /proc/loadavg)"
printf "  %-44s %8s %8s %10s %8s\n" scene "CPU %" "X %" "wake-ups/s" threads
awk -F'|' '
  function median(list,   v, n, i, j, t) {
    n = split(list, v, " ")
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (v[j] + 0 < v[i] + 0) { t = v[i]; v[i] = v[j]; v[j] = t }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
  }
  !($1 in seen) { seen[$1] = 1; order[++n] = $1 }
  { cpu[$1] = cpu[$1] " " $2; x[$1] = x[$1] " " $3; w[$1] = w[$1] " " $4; th[$1] = th[$1] " " $5 }
  END {
    for (i = 1; i <= n; i++) {
      s = order[i]
      printf "  %-44s %8.2f %8.2f %10.0f %8d   (CPU:%s)\n", s, median(cpu[s]), median(x[s]), median(w[s]), median(th[s]), cpu[s]
    }
  }' "$TMP/rows"
