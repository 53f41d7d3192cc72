# Shared by the window tests: sourced after the script has defined fail(). Checks the tools, makes a
# temporary folder ($TMP), starts our own X server on a free display (Xvfb picks the number and
# tells it through the fd) and exports DISPLAY; on exit the program ($APP_PID), the server and the
# folder are cleaned up. Makes $SHOTS, the screenshot folder under the build dir ($BUILD).
command -v Xvfb >/dev/null || fail "Xvfb is not installed (scripts/bootstrap.sh installs it)"
command -v xdotool >/dev/null || fail "xdotool is not installed (scripts/bootstrap.sh installs it)"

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

Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$TMP/display" 2>"$TMP/xvfb.log" &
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
