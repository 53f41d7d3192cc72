#!/usr/bin/env bash
# The real program in an X window under Xvfb with a recognition worker that never comes back: a copy
# of the program whose game worker module is the tests' stuck module. In each run the info screen's
# layout toggle is changed, which reaches the store only when the program ends; the first run is
# then ended by Escape (back to the main screen, Escape again to quit), the second by SIGTERM. Each
# time the program must end by itself with status 0 and the changed layout in its store, although
# its worker never ends.
# Usage: program_quit_stuck_worker.sh <path of pondrel> <build dir>
set -euo pipefail

PONDREL=${1:?path of pondrel}
BUILD=${2:?build dir}

fail() { echo "program_quit_stuck_worker: $*" >&2; exit 1; }

[ -x "$PONDREL" ] || fail "$PONDREL is not built"
STUCK="$BUILD/test_modules/StuckWorkerModule.so"
[ -f "$STUCK" ] || fail "$STUCK is not built"
source "$(dirname "${BASH_SOURCE[0]}")/xvfb-session.bash"

# The program looks for its worker module beside itself.
mkdir -p "$TMP/bin/zorvel/workers"
cp "$PONDREL" "$TMP/bin/pondrel"
cp "$STUCK" "$TMP/bin/zorvel/workers/VectorCollector.so"
PONDREL="$TMP/bin/pondrel"

# The traces tell that the worker was stuck and left behind.
export PONDREL_TRACE=1

INFO_BUTTON="1215 735"
LAYOUT_TOGGLE="775 580"

# The store of a run, as the program left it, holds layout 2.
expect_layout_written() {  # screenshot path
  local store="$TMP/data-$(basename "$1" .png)/Pondrel/PondrelFree/appData.json"
  [ -f "$store" ] || fail "no store at $store"
  grep -Eq '"taskViewButtonLayout": *2' "$store" || { cat "$store" >&2; fail "the changed layout was not written"; }
}
# The worker was stuck, and the program went without it.
expect_worker_left() {
  grep -q "stuck module stuck" "$TMP/err" || { cat "$TMP/err" >&2; fail "the worker never got stuck"; }
  grep -q "left running" "$TMP/err" || { cat "$TMP/err" >&2; fail "the program did not leave its worker"; }
}

ESCAPE_SHOT="$SHOTS/program_quit_stuck_escape.png"
start_program "$ESCAPE_SHOT"
click $INFO_BUTTON
click $LAYOUT_TOGGLE
xdotool key Escape
sleep 1
xdotool key Escape
wait_for_exit "$ESCAPE_SHOT"
expect_layout_written "$ESCAPE_SHOT"
expect_worker_left

TERM_SHOT="$SHOTS/program_quit_stuck_term.png"
start_program "$TERM_SHOT"
click $INFO_BUTTON
click $LAYOUT_TOGGLE
stop_program "$TERM_SHOT"
expect_layout_written "$TERM_SHOT"
expect_worker_left

echo "program_quit_stuck_worker: Escape and SIGTERM end the program with a stuck worker, the store written"
