#!/usr/bin/env bash
# The game in the real program, in an X window under Xvfb, driven from outside: a click on the
# level-0 slot opens the game; the task is read off the screen (the glyphs matched against their
# shapes), its answer written as strokes loads a bird into the sling (seen in the window's pixels),
# a drag launches it; Escape returns to the main screen and a second Escape quits with status 0,
# leaving program_game.png under <build dir>/screenshots/. With EXPECT_MODULE set to a module file's
# real path, the answer must have been read by that module (the program has it mapped); SHOT_NAME
# names the screenshot instead.
# Usage: program_game.sh <path of pondrel> <build dir>
set -euo pipefail

PONDREL=${1:?path of pondrel}
BUILD=${2:?build dir}
HELPER="$BUILD/tests/zorvel_window_helper"

fail() { echo "program_game: $*" >&2; exit 1; }

[ -x "$PONDREL" ] || fail "$PONDREL is not built"
[ -x "$HELPER" ] || fail "$HELPER is not built"
command -v perl >/dev/null || fail "perl is not installed (build-essential brings it)"
XVFB_FRAMEBUFFER=1
source "$(dirname "${BASH_SOURCE[0]}")/xvfb-session.bash"

"$HELPER" masks >"$TMP/masks"

# Reads the window's pixels from the server's frame buffer (XWD, 32 bits a pixel). Modes:
#   task       prints the task line as read ("23+4=") by matching the glyphs from x 200, y 150;
#   violet x y w h   prints how many pixels of the box are the birds' violet.
screen() {  # mode args...
  read -r WX WY < <(xdotool getwindowgeometry --shell "$WID" | awk -F= '/^X=/{x=$2} /^Y=/{y=$2} END{print x, y}')
  perl -e '
    my ($fb, $masks, $wx, $wy, $mode, @args) = @ARGV;
    open(my $f, "<:raw", $fb) or die "no frame buffer\n"; my $d = do { local $/; <$f> }; close $f;
    my @h = unpack("N25", $d);
    my ($hsize, $order, $bpp, $bpl, $ncolors) = ($h[0], $h[7], $h[11], $h[12], $h[19]);
    die "not 32 bits a pixel\n" unless $bpp == 32;
    my $base = $hsize + 12 * $ncolors;
    sub rgb { my ($x, $y) = @_; my $o = $base + ($y + $wy) * $bpl + ($x + $wx) * 4;
              my @b = unpack("C4", substr($d, $o, 4)); return $order == 0 ? @b[2, 1, 0] : @b[1, 2, 3]; }
    if ($mode eq "violet") {
      my ($x0, $y0, $w, $hh) = @args; my $n = 0;
      for my $y ($y0 .. $y0 + $hh - 1) { for my $x ($x0 .. $x0 + $w - 1) {
        my ($r, $g, $b) = rgb($x, $y); $n++ if $b > 150 && $r > 100 && $g < $r - 20 && $b > $r; } }
      print "$n\n"; exit 0;
    }
    # Glyph shapes: white fill or dark outline on the light sky.
    open(my $m, "<", $masks) or die "no masks\n"; my (%mask, %size, $name, @rows);
    while (my $l = <$m>) { chomp $l;
      if ($l =~ /^(Img\w+) (\d+) (\d+)$/) { $name = $1; $size{$name} = [$2, $3]; $mask{$name} = []; next; }
      push @{$mask{$name}}, $l; }
    my %char = map { ("Img$_" => $_) } 0 .. 9; $char{ImgPlus} = "+"; $char{ImgEquals} = "=";
    my ($x, $out) = (200, "");
    for my $cell (1 .. 8) {
      my ($best, $bestScore) = ("", -1);
      for my $g (keys %mask) {
        my ($w, $hh) = @{$size{$g}}; my $score = 0;
        for my $y (0 .. $hh - 1) { my $row = $mask{$g}[$y];
          for (my $i = 0; $i < $w; $i += 2) {
            my ($r, $gg, $b) = rgb($x + $i, 150 + $y);
            my $ink = ($r > 225 && $gg > 225) || $r < 100 ? 1 : 0;
            $score++ if $ink == (substr($row, $i, 1) eq "#" ? 1 : 0); } }
        ($best, $bestScore) = ($g, $score) if $score > $bestScore; }
      $out .= $char{$best};
      last if $best eq "ImgEquals";
      $x += $size{$best}[0];
    }
    print "$out\n";' "$FRAMEBUFFER" "$TMP/masks" "$WX" "$WY" "$@"
}

SHOT="$SHOTS/${SHOT_NAME:-program_game}.png"
start_program "$SHOT"

# --- the level-0 slot (x 1070 to 1260, y 180 to 280) opens the game ---
click 1165 230
# The screen fades in on the program's own time, which a busy machine stretches: the task counts
# once two reads in a row agree on it.
TASK=""
for _ in $(seq 50); do
  READ=$(screen task)
  [[ "$READ" =~ ^([0-9]+)\+([0-9]+)=$ ]] && [ "$READ" = "$TASK" ] && break
  TASK=$READ
  sleep 0.2
done
[[ "$TASK" =~ ^([0-9]+)\+([0-9]+)=$ ]] || fail "no addition read on the game screen (read '$TASK')"
ANSWER=$((BASH_REMATCH[1] + BASH_REMATCH[2]))

# --- the answer, written by hand, loads a bird into the sling ---
EMPTY=$(screen violet 141 641 19 19)
while read -r STROKE; do
  read -ra POINTS <<<"$STROKE"
  xdotool mousemove --window "$WID" "${POINTS[0]%,*}" "${POINTS[0]#*,}"
  xdotool mousedown 1
  for P in "${POINTS[@]:1}"; do
    xdotool mousemove --window "$WID" "${P%,*}" "${P#*,}"
    sleep 0.01
  done
  xdotool mouseup 1
  sleep 0.1
done < <("$HELPER" strokes "$ANSWER")
LOADED=0
for _ in $(seq 100); do
  sleep 0.1
  LOADED=$(screen violet 141 641 19 19)
  [ "$LOADED" -gt $((EMPTY + 15)) ] && break
done
[ "$LOADED" -gt $((EMPTY + 15)) ] || fail "no bird in the sling after writing $ANSWER for $TASK ($EMPTY, then $LOADED violet pixels)"
if [ -n "${EXPECT_MODULE:-}" ]; then
  MAPPED=$(awk '$6 ~ /VectorCollector/ {print $6}' "/proc/$APP_PID/maps" | sort -u | tr '\n' ' ')
  [ "$MAPPED" = "$EXPECT_MODULE " ] || fail "the answer was read by '$MAPPED', not by $EXPECT_MODULE"
fi

# --- a drag launches it: the sling is empty again ---
xdotool mousemove --window "$WID" 150 650
xdotool mousedown 1
for S in $(seq 1 10); do
  xdotool mousemove --window "$WID" $((150 - 7 * S)) $((650 + 6 * S))
  sleep 0.02
done
xdotool mouseup 1
AFTER=$LOADED
for _ in $(seq 100); do
  sleep 0.1
  AFTER=$(screen violet 141 641 19 19)
  [ "$AFTER" -lt $((EMPTY + 10)) ] && break
done
[ "$AFTER" -lt $((EMPTY + 10)) ] || fail "the bird did not leave the sling ($AFTER violet pixels)"

# --- Escape: the main screen (no back button at the top left); Escape again quits ---
BACK=$(screen violet 20 20 40 40)
[ "$BACK" -gt 500 ] || fail "no back button on the game screen ($BACK violet pixels)"
xdotool key Escape
for _ in $(seq 100); do
  sleep 0.1
  kill -0 "$APP_PID" 2>/dev/null || { cat "$TMP/err" >&2; fail "the first Escape ended the program"; }
  BACK=$(screen violet 20 20 40 40)
  [ "$BACK" -lt 100 ] && break
done
sleep 0.5
kill -0 "$APP_PID" 2>/dev/null || { cat "$TMP/err" >&2; fail "the first Escape ended the program"; }
[ "$BACK" -lt 100 ] || fail "the game screen is still shown after Escape ($BACK violet pixels)"
xdotool key Escape
for _ in $(seq 100); do
  kill -0 "$APP_PID" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$APP_PID" 2>/dev/null && fail "the program did not quit"
STATUS=0
wait "$APP_PID" || STATUS=$?
APP_PID=""
[ "$STATUS" -eq 0 ] || { cat "$TMP/err" >&2; fail "the program exited with status $STATUS"; }
[ -s "$SHOT" ] || fail "no screenshot at $SHOT"
echo "program_game: slot, task $TASK answered by hand, bird loaded and launched, Escape twice; screenshot $SHOT"
