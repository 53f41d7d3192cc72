#!/usr/bin/env bash
# The real program in an X window under Xvfb. First run: the main screen comes up and Escape on it
# quits (the platform's default for the back key) with status 0, leaving program_main.png. Second
# run: a click on the first task-type button opens the task screen, a stroke drawn with xdotool shows
# as white ink on the board, and the program, ended by SIGTERM, leaves program_task.png. Third run:
# a click on that button and Escape at once open the task screen, which drops the key in its
# fade-in instead of the main screen quitting (program_tap_escape.png). The screenshots are written
# under <build dir>/screenshots/.
# Usage: program_main_task.sh <path of pondrel> <build dir>
set -euo pipefail

PONDREL=${1:?path of pondrel}
BUILD=${2:?build dir}

fail() { echo "program_main_task: $*" >&2; exit 1; }

[ -x "$PONDREL" ] || fail "$PONDREL is not built"
command -v perl >/dev/null || fail "perl is not installed (build-essential brings it)"
source "$(dirname "${BASH_SOURCE[0]}")/xvfb-session.bash"


# Prints "r g b" of each pixel x,y given, read from an 8-bit RGB or RGBA PNG.
pixels() {  # png x,y ...
  perl -MCompress::Zlib -e '
    open(my $f, "<:raw", shift @ARGV) or die "cannot read png\n";
    local $/; my $d = <$f>; close $f;
    my $pos = 8; my ($w, $h, $type, $idat) = (0, 0, 0, "");
    while ($pos < length $d) {
      my ($len, $tag) = unpack("Na4", substr($d, $pos, 8));
      my $body = substr($d, $pos + 8, $len);
      if ($tag eq "IHDR") { ($w, $h) = unpack("NN", $body); $type = ord(substr($body, 9, 1)); }
      $idat .= $body if $tag eq "IDAT";
      $pos += 12 + $len;
    }
    my $bpp = $type == 6 ? 4 : 3;
    my $raw = uncompress($idat) // die "bad png data\n";
    my $stride = $w * $bpp; my @prev = (0) x $stride; my @rows;
    for my $y (0 .. $h - 1) {
      my $filter = ord(substr($raw, $y * ($stride + 1), 1));
      my @cur = unpack("C*", substr($raw, $y * ($stride + 1) + 1, $stride));
      for my $i (0 .. $stride - 1) {
        my $a = $i >= $bpp ? $cur[$i - $bpp] : 0; my $b = $prev[$i]; my $c = $i >= $bpp ? $prev[$i - $bpp] : 0;
        my $p;
        if ($filter == 0) { $p = 0 } elsif ($filter == 1) { $p = $a } elsif ($filter == 2) { $p = $b }
        elsif ($filter == 3) { $p = int(($a + $b) / 2) }
        else { my $e = $a + $b - $c; my ($pa, $pb, $pc) = (abs($e - $a), abs($e - $b), abs($e - $c));
               $p = ($pa <= $pb && $pa <= $pc) ? $a : ($pb <= $pc ? $b : $c); }
        $cur[$i] = ($cur[$i] + $p) & 255;
      }
      push @rows, [@cur]; @prev = @cur;
    }
    for my $xy (@ARGV) {
      my ($x, $y) = split /,/, $xy; my $r = $rows[$y];
      print join(" ", @$r[$x * $bpp .. $x * $bpp + 2]), "\n";
    }' "$@"
}

# --- the main screen, and Escape on it ---
MAIN_SHOT="$SHOTS/program_main.png"
start_program "$MAIN_SHOT"
xdotool mousemove --window "$WID" 640 500
sleep 0.6  # the main screen drops the key while it fades in
# Without a window manager the keyboard follows the pointer, which is over the window.
xdotool key Escape
wait_for_exit "$MAIN_SHOT"
# The sky at the top left is blue.
read -r R G B < <(pixels "$MAIN_SHOT" 400,20)
[ "$B" -gt 200 ] && [ "$B" -gt "$R" ] || fail "no sky on the main screen (pixel $R $G $B)"

# --- the task screen with a stroke ---
TASK_SHOT="$SHOTS/program_task.png"
start_program "$TASK_SHOT"
# The first task-type button (plus, the result asked) spans x 10-310, y 180-310.
xdotool mousemove --window "$WID" 160 245
sleep 0.2
xdotool click 1
# The task screen's fade-in (4 ticks) and the equation's (12 ticks; writing from the fourth).
sleep 1.5
xdotool mousemove --window "$WID" 380 580
sleep 0.1
xdotool mousedown 1
for x in $(seq 390 10 720); do
  xdotool mousemove --window "$WID" "$x" 580
  sleep 0.02
done
xdotool mouseup 1
sleep 0.5
# Ended by SIGTERM: the last frame, with the ink, is the screenshot.
stop_program "$TASK_SHOT"
# Chalk is grainy: along the stroke every sample is much brighter than the board just below it.
INK=$(pixels "$TASK_SHOT" 450,580 500,580 550,580 600,580 650,580)
BOARD=$(pixels "$TASK_SHOT" 450,640 500,640 550,640 600,640 650,640)
paste <(echo "$INK") <(echo "$BOARD") | while read -r r g b r0 g0 b0; do
  [ $((r + g + b)) -gt $((r0 + g0 + b0 + 150)) ] || fail "no ink on the stroke (pixel $r $g $b, board $r0 $g0 $b0)"
done
read -r R G B < <(echo "$BOARD" | head -n 1)
[ "$R" -lt 150 ] || fail "the board is not dark beside the stroke (pixel $R $G $B)"

# --- a tap and Escape in one go ---
TAP_SHOT="$SHOTS/program_tap_escape.png"
start_program "$TAP_SHOT"
# The tap reaches the main screen before the key, whatever frame they fall in.
xdotool mousemove --window "$WID" 160 240 mousedown 1 mouseup 1 key Escape
sleep 1
stop_program "$TAP_SHOT"
# The task screen's board, not the main screen's sky, at the top.
read -r R G B < <(pixels "$TAP_SHOT" 400,20)
[ "$G" -gt "$B" ] && [ "$B" -lt 150 ] || fail "a tap and Escape did not leave the task screen open (pixel $R $G $B)"
echo "program_main_task: main screen, Escape, task screen, ink, and a tap with Escape work; screenshots $MAIN_SHOT, $TASK_SHOT and $TAP_SHOT"
