#!/usr/bin/env bash
# The real program's window under Xvfb carries the program's own icon: the window property that task
# bars and window switchers read holds a 48 x 48 picture, and its middle is the bird's lilac. The
# icon's pictures at every size are looked at in <build dir>/art/program_icon.png (test_art).
# Usage: program_icon.sh <path of pondrel> <build dir>
set -euo pipefail

PONDREL=${1:?path of pondrel}
BUILD=${2:?build dir}

fail() { echo "program_icon: $*" >&2; exit 1; }

[ -x "$PONDREL" ] || fail "$PONDREL is not built"
command -v xprop >/dev/null || fail "xprop is not installed (scripts/bootstrap.sh installs it)"
source "$(dirname "${BASH_SOURCE[0]}")/xvfb-session.bash"

SHOT="$SHOTS/program_icon_window.png"
start_program "$SHOT"
# The property's numbers as they are (xprop would draw the icon): width, height, then width x
# height pixels, each 0xAARRGGBB.
ICON=$(xprop -id "$WID" -f _NET_WM_ICON 32c '=$0+\n' _NET_WM_ICON | sed -n 's/^_NET_WM_ICON(CARDINAL)=//p' | tr -d ' ')
[ -n "$ICON" ] || fail "the window has no icon of its own"
IFS=, read -r -a VALUES <<<"$ICON"
[ "${VALUES[0]}" = 48 ] && [ "${VALUES[1]}" = 48 ] || fail "the icon is ${VALUES[0]}x${VALUES[1]}, not 48x48"
[ "${#VALUES[@]}" -eq $((2 + 48 * 48)) ] || fail "the icon holds ${#VALUES[@]} numbers, not $((2 + 48 * 48))"
# The pixel left of and below the middle lies on the bird's body: opaque, blue and red over green.
PIXEL=$(( VALUES[2 + 30 * 48 + 18] ))
A=$(( (PIXEL >> 24) & 255 )) R=$(( (PIXEL >> 16) & 255 )) G=$(( (PIXEL >> 8) & 255 )) B=$(( PIXEL & 255 ))
[ "$A" -eq 255 ] && [ "$B" -gt $((G + 40)) ] && [ "$R" -gt "$G" ] ||
  fail "the icon's middle is not the lilac bird (a $A, r $R, g $G, b $B)"
stop_program "$SHOT"
echo "program_icon: the window shows the program's 48 x 48 icon"
