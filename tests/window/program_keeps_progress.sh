#!/usr/bin/env bash
# The real program in an X window under Xvfb, ended the ways a family's desktop ends it, keeps what
# the child earned or changed:
#   - a wrong answer in a series, then SIGHUP (a terminal or session closing): a quit with status 0,
#     the mistake in the store;
#   - a series left after a wrong answer (it failed), then kill -9: the mistake in the store;
#   - the button layout and the notation toggled, then kill -9: both in the stores;
#   - a wrong answer, then the X server killed under the program: it ends, the mistake in the store.
# Usage: program_keeps_progress.sh <path of pondrel> <build dir>
set -euo pipefail

PONDREL=${1:?path of pondrel}
BUILD=${2:?build dir}

fail() { echo "program_keeps_progress: $*" >&2; exit 1; }

[ -x "$PONDREL" ] || fail "$PONDREL is not built"
command -v perl >/dev/null || fail "perl is not installed (build-essential brings it)"
source "$(dirname "${BASH_SOURCE[0]}")/xvfb-session.bash"

# Places on the 1280 x 800 design space: the first task-type button (plus, the result asked), the
# task screen's back button and, in layout 1, its recognize button with accept in the same place;
# the main screen's info button; the info screen's layout and notation toggles.
TASK_BUTTON="160 245"
BACK_BUTTON="75 70"
READ_BUTTON="1195 720"
INFO_BUTTON="1215 735"
LAYOUT_TOGGLE="775 575"
NOTATION_TOGGLE="505 715"

# The data folder of the run started for a screenshot path (as start_program makes it).
stores_of() {  # screenshot path
  echo "$TMP/data-$(basename "$1" .png)/Pondrel/PondrelFree"
}

# One value of a store file, as perl's JSON reads it: "reportPlus" prints the entries' count and
# their wrong answers ("1 1": one entry, answered wrong once).
store_value() {  # store file, key
  perl -MJSON::PP -e '
    local $/; open(my $f, "<", $ARGV[0]) or die "no store file $ARGV[0]\n";
    my $v = decode_json(<$f>)->{$ARGV[1]};
    print ref $v eq "ARRAY" ? scalar(@$v) . " " . join(",", map { $_->[5] } @$v) : $v, "\n";' "$1" "$2"
}

# A wrong answer on the task screen: a straight stroke down reads 1, and every plus task of a first
# series has a result of 10 or more. Recognized, then accepted: the mistake is in the report, not
# yet on disk.
wrong_answer() {
  click $TASK_BUTTON
  sleep 0.5  # the equation's fade-in enables writing at its fourth tick
  xdotool mousemove --window "$WID" 200 450
  sleep 0.1
  xdotool mousedown 1
  for y in $(seq 460 10 700); do
    xdotool mousemove --window "$WID" 200 "$y"
    sleep 0.02
  done
  xdotool mouseup 1
  sleep 0.5
  click $READ_BUTTON
  click $READ_BUTTON
}

# Kills the program at once, as a crash or a power cut would end it.
kill_program() {
  kill -0 "$APP_PID" 2>/dev/null || { cat "$TMP/err" >&2; fail "the program ended by itself"; }
  kill -KILL "$APP_PID"
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=""
}

# --- SIGHUP in a series ---
HUP_SHOT="$SHOTS/program_keeps_hup.png"
start_program "$HUP_SHOT"
wrong_answer
kill -0 "$APP_PID" 2>/dev/null || { cat "$TMP/err" >&2; fail "the program ended by itself"; }
kill -HUP "$APP_PID"
wait_for_exit "$HUP_SHOT"
[ "$(store_value "$(stores_of "$HUP_SHOT")/appData.json" reportPlus)" = "1 1" ] ||
  fail "after SIGHUP the store has no mistake: $(store_value "$(stores_of "$HUP_SHOT")/appData.json" reportPlus)"

# --- kill -9 right after a failed series ---
FAILED_SHOT="$SHOTS/program_keeps_failed.png"
start_program "$FAILED_SHOT"
wrong_answer
click $BACK_BUTTON
kill_program
[ "$(store_value "$(stores_of "$FAILED_SHOT")/appData.json" reportPlus)" = "1 1" ] ||
  fail "a series left after a mistake and kill -9: the store has no mistake"

# --- kill -9 right after a setting change ---
SETTING_SHOT="$SHOTS/program_keeps_setting.png"
start_program "$SETTING_SHOT"
click $INFO_BUTTON
click $LAYOUT_TOGGLE
click $NOTATION_TOGGLE
kill_program
DIR=$(stores_of "$SETTING_SHOT")
[ "$(store_value "$DIR/appData.json" taskViewButtonLayout)" = 2 ] || fail "the layout change was lost to kill -9"
[ "$(store_value "$DIR/appData.json" mathLocalization)" = 2 ] || fail "the trainer's notation was lost to kill -9"
[ "$(store_value "$DIR/zorvelEmbedData.json" mathLocalization)" = 2 ] || fail "the game's notation was lost to kill -9"

# --- the X server killed under the program (last: the session has no display after it) ---
LOST_SHOT="$SHOTS/program_keeps_lost_display.png"
start_program "$LOST_SHOT"
wrong_answer
kill -KILL "$XVFB_PID"
await_end "end when the display went away"
# The display library ends the program with its own status; a signal (a crash) is no clean end.
[ "$STATUS" -lt 128 ] || { cat "$TMP/err" >&2; fail "the program died of a signal ($STATUS) when the display went away"; }
[ "$(store_value "$(stores_of "$LOST_SHOT")/appData.json" reportPlus)" = "1 1" ] ||
  { cat "$TMP/err" >&2; fail "the display went away: the store has no mistake"; }
echo "program_keeps_progress: SIGHUP, kill -9 after a failed series and after a setting change, and a lost display keep what the child did"
