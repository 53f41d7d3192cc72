#!/usr/bin/env bash
# The SDL platform in a real X window under Xvfb: the window appears, its loop sleeps at rest, a
# click from xdotool reaches a listener, Escape quits with exit status 0, the last frame is written
# as a PNG under the build folder, and a window of 16-bit colour shows what is drawn. Runs the
# platform's smoke program (tests/sdl_smoke in the build folder).
# Usage: platform_window.sh <path of pondrel> <build dir>
set -euo pipefail

PONDREL=${1:?path of pondrel}
BUILD=${2:?build dir}

fail() { echo "platform_window: $*" >&2; exit 1; }

PROGRAM=""
for candidate in "$(dirname "$PONDREL")/tests/sdl_smoke" "$BUILD/tests/sdl_smoke"; do
  if [ -x "$candidate" ]; then PROGRAM=$candidate; break; fi
done
[ -n "$PROGRAM" ] || PROGRAM=$(find "$BUILD" -name sdl_smoke -type f -perm -u+x 2>/dev/null | head -n 1)
[ -n "$PROGRAM" ] || fail "sdl_smoke is not built in $BUILD"
source "$(dirname "${BASH_SOURCE[0]}")/xvfb-session.bash"
SHOT="$SHOTS/platform_window.png"
rm -f "$SHOT"

# The test environment asks for the dummy video driver; this test needs the real window. In a
# sanitizer build the X11 and D-Bus libraries leak on their own, so leaks are not checked here.
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy PONDREL_SCREENSHOT="$SHOT" XDG_DATA_HOME="$TMP/data" \
  "$PROGRAM" >"$TMP/out" 2>"$TMP/err" &
APP_PID=$!

wait_for_line() {  # pattern, seconds
  for _ in $(seq $(( $2 * 10 ))); do
    grep -q "$1" "$TMP/out" 2>/dev/null && return 0
    kill -0 "$APP_PID" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

wait_for_line '^ready$' 20 || { cat "$TMP/err" >&2; fail "the program did not start"; }
WID=$(timeout 20 xdotool search --sync --onlyvisible --name '^Pondrel$' | head -n 1) || true
[ -n "$WID" ] || { cat "$TMP/err" >&2; fail "no visible window named Pondrel"; }
read -r WIDTH HEIGHT < <(xdotool getwindowgeometry --shell "$WID" | awk -F= '/^WIDTH/{w=$2} /^HEIGHT/{h=$2} END{print w, h}')
[ "$WIDTH" = 1280 ] && [ "$HEIGHT" = 800 ] || fail "window is ${WIDTH}x${HEIGHT}, not 1280x800"

# At rest (nothing listens for frames, no timer runs) the loop sleeps until an event comes.
sleep 1
WAKEUPS=$(loop_wakeups "$APP_PID" 2)
[ "$WAKEUPS" -le 4 ] || fail "the loop woke $WAKEUPS times in 2 s at rest"

# The button lies at (100, 100) in the window; a click at (160, 150) is (60, 50) on it.
xdotool mousemove --window "$WID" 160 150
sleep 0.3
xdotool click 1
wait_for_line '^click 60 50$' 10 || { cat "$TMP/out" "$TMP/err" >&2; fail "the click did not reach the listener"; }

# Without a window manager the keyboard follows the pointer, which is over the window.
xdotool key Escape
STATUS=0
for _ in $(seq 100); do
  kill -0 "$APP_PID" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$APP_PID" 2>/dev/null; then fail "Escape did not quit the program"; fi
wait "$APP_PID" || STATUS=$?
APP_PID=""
[ "$STATUS" -eq 0 ] || { cat "$TMP/err" >&2; fail "the program exited with status $STATUS"; }
grep -q '^quit$' "$TMP/out" || fail "the program did not end its loop"

[ -s "$SHOT" ] || { cat "$TMP/err" >&2; fail "no screenshot at $SHOT"; }
[ "$(head -c 8 "$SHOT" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "$SHOT is not a PNG"
# A window surface of another format (16-bit colour): the drawer draws a frame of its own, which
# SDL converts into the window's surface as it is shown. Read off the server's frame buffer.
Xvfb -displayfd 4 -screen 0 1600x1000x16 -fbdir "$TMP" -nolisten tcp 4>"$TMP/display16" 2>"$TMP/xvfb16.log" &
XVFB16_PID=$!
trap 'kill "$XVFB16_PID" 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 100); do
  [ -s "$TMP/display16" ] && break
  sleep 0.1
done
[ -s "$TMP/display16" ] || fail "the 16-bit Xvfb gave no display number"
DISPLAY16=":$(head -n 1 "$TMP/display16")"
DISPLAY=$DISPLAY16 ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
  XDG_DATA_HOME="$TMP/data16" "$PROGRAM" >"$TMP/out" 2>"$TMP/err" &
APP_PID=$!
wait_for_line '^ready$' 20 || { cat "$TMP/err" >&2; fail "the program did not start on the 16-bit display"; }
WID16=$(DISPLAY=$DISPLAY16 timeout 20 xdotool search --sync --onlyvisible --name '^Pondrel$' | head -n 1) || true
[ -n "$WID16" ] || fail "no window on the 16-bit display"
sleep 1
read -r WX WY < <(DISPLAY=$DISPLAY16 xdotool getwindowgeometry --shell "$WID16" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}')
# The button's yellow middle (0xFFC93C) at (160, 150) of the window, as 5-6-5 bits.
read -r R G B < <(perl -e '
  my ($fb, $x, $y) = @ARGV;
  open(my $f, "<:raw", $fb) or die "no frame buffer\n"; my $d = do { local $/; <$f> }; close $f;
  my @h = unpack("N25", $d);
  die "not 16 bits a pixel\n" unless $h[11] == 16;
  my $v = unpack($h[7] == 0 ? "v" : "n", substr($d, $h[0] + 12 * $h[19] + $y * $h[12] + $x * 2, 2));
  print join(" ", $v >> 11, ($v >> 5) & 63, $v & 31), "\n";' "$TMP/Xvfb_screen0" $((WX + 160)) $((WY + 150)))
[ "$R" = 31 ] && [ "$G" = 50 ] && [ "$B" = 7 ] || fail "the 16-bit window shows $R $G $B at (160, 150), not 31 50 7"
kill -TERM "$APP_PID"
wait "$APP_PID" || fail "the program on the 16-bit display did not quit cleanly"
APP_PID=""

echo "platform_window: window, rest ($WAKEUPS wake-ups in 2 s), click and Escape work, a 16-bit window shows what is drawn; screenshot at $SHOT"
