# Shared by the window tests: sourced after the script has defined fail(). Checks the tools, makes a
# temporary folder ($TMP), starts our own X server on a free display (Xvfb picks the number and
# tells it through the fd) and exports DISPLAY (and, when asked, keeps its frame buffer in a file);
# on exit the program ($APP_PID), the server and the folder are cleaned up. Makes $SHOTS, the
# screenshot folder under the build dir ($BUILD). Gives the steps the scripts share: start_program,
# click, stop_program, wait_for_exit and await_end.
command -v Xvfb >/dev/null || fail "Xvfb is not installed (scripts/bootstrap.sh installs it)"
command -v xdotool >/dev/null || fail "xdotool is not installed (scripts/bootstrap.sh installs it)"
command -v xprop >/dev/null || fail "xprop is not installed (scripts/bootstrap.sh installs it)"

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

# A script that sets XVFB_FRAMEBUFFER=1 before sourcing this one reads the screen while the program
# runs: the server keeps its frame buffer in $FRAMEBUFFER, an XWD file.
FRAMEBUFFER=""
FBDIR_ARGS=()
if [ "${XVFB_FRAMEBUFFER:-}" = 1 ]; then
  FBDIR_ARGS=(-fbdir "$TMP")
  FRAMEBUFFER="$TMP/Xvfb_screen0"
fi
Xvfb -displayfd 3 -screen 0 1600x1000x24 "${FBDIR_ARGS[@]}" -nolisten tcp 3>"$TMP/display" 2>"$TMP/xvfb.log" &
XVFB_PID=$!
for _ in $(seq 100); do
  [ -s "$TMP/display" ] && break
  kill -0 "$XVFB_PID" 2>/dev/null || { cat "$TMP/xvfb.log" >&2; fail "Xvfb did not start"; }
  sleep 0.1
done
[ -s "$TMP/display" ] || fail "Xvfb gave no display number"
export DISPLAY=":$(head -n 1 "$TMP/display")"

SHOTS="$BUILD/screenshots"
mkdir -p "$SHOTS"

# The window's title and class (X11's WM_CLASS), which the desktop entry names; a script may set
# them from an installed entry.
WINDOW_NAME=${WINDOW_NAME:-Pondrel}
WINDOW_CLASS=${WINDOW_CLASS:-Pondrel}

# Starts the program with its own data folder and the screenshot it writes at quit; sets APP_PID and
# WID (its window) and checks the window's title, class and size. A script that defines prepare_data
# gets the data folder handed to it first (to seed a store).
start_program() {  # screenshot path
  local data="$TMP/data-$(basename "$1" .png)"
  rm -rf "$data" "$1"
  if declare -F prepare_data >/dev/null; then prepare_data "$data"; fi
  # The test environment asks for the dummy video driver; this test needs the real window. In a
  # sanitizer build the X11 and D-Bus libraries leak on their own, so leaks are not checked here.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    PONDREL_SCREENSHOT="$1" XDG_DATA_HOME="$data" "$PONDREL" >"$TMP/out" 2>"$TMP/err" &
  APP_PID=$!
  WID=$(timeout 30 xdotool search --sync --onlyvisible --name "^$WINDOW_NAME\$" | head -n 1) || true
  [ -n "$WID" ] || { cat "$TMP/err" >&2; fail "no visible window named $WINDOW_NAME"; }
  # WM_CLASS holds the instance's name, then the class that task bars tie to the desktop entry.
  local class
  class=$(xprop -id "$WID" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\(.*\)"$/\1/p')
  [ "$class" = "$WINDOW_CLASS" ] || fail "the window's class is '$class', not '$WINDOW_CLASS'"
  read -r WIDTH HEIGHT < <(xdotool getwindowgeometry --shell "$WID" | awk -F= '/^WIDTH/{w=$2} /^HEIGHT/{h=$2} END{print w, h}')
  [ "$WIDTH" = 1280 ] && [ "$HEIGHT" = 800 ] || fail "window is ${WIDTH}x${HEIGHT}, not 1280x800"
  # The main screen fades in over 4 ticks (about 170 ms); give the first frames time as well.
  sleep 2
}

# Waits up to ten seconds for the program to end and sets STATUS to its exit status; fails when it
# runs on.
await_end() {  # what the program did not do, for the message
  for _ in $(seq 100); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$APP_PID" 2>/dev/null && fail "the program did not $1"
  STATUS=0
  wait "$APP_PID" || STATUS=$?
  APP_PID=""
}

# Waits for the program to end by itself and checks its status and screenshot.
wait_for_exit() {  # screenshot path
  await_end quit
  [ "$STATUS" -eq 0 ] || { cat "$TMP/err" >&2; fail "the program exited with status $STATUS"; }
  [ -s "$1" ] || { cat "$TMP/err" >&2; fail "no screenshot at $1"; }
  [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "$1 is not a PNG"
}

# Ends the program as the window system does (SIGTERM is a quit, as the back key): the last frame, with
# the screen reached, is written as the screenshot.
stop_program() {  # screenshot path
  kill -0 "$APP_PID" 2>/dev/null || { cat "$TMP/err" >&2; fail "the program ended by itself"; }
  kill -TERM "$APP_PID"
  wait_for_exit "$1"
}

# How often the program's loop (its main thread) woke over some seconds: its voluntary context
# switches, each the end of a sleep.
loop_wakeups() {  # pid seconds
  local before after
  before=$(awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$1/task/$1/status")
  sleep "$2"
  after=$(awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$1/task/$1/status")
  echo $((after - before))
}

# A click at design coordinates (the window is 1280 x 800: one pixel per design unit).
click() {  # x y
  xdotool mousemove --window "$WID" "$1" "$2"
  sleep 0.2
  xdotool click 1
  # The next screen's fade-in must end before it takes input.
  sleep 1
}
