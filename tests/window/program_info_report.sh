#!/usr/bin/env bash
# The real program in an X window under Xvfb, from a store seeded with progress and with report
# entries under plus and divide: the info button leads to the info screen (whose loop sleeps at
# rest), its report button to the report, and the divide mode button to the divide list. Each run
# ends on the screen it shows, and the program writes its last frame as a PNG under
# <build dir>/screenshots/: program_info.png, program_report_plus.png and program_report_divide.png.
# Usage: program_info_report.sh <path of pondrel> <build dir>
set -euo pipefail

PONDREL=${1:?path of pondrel}
BUILD=${2:?build dir}

fail() { echo "program_info_report: $*" >&2; exit 1; }

[ -x "$PONDREL" ] || fail "$PONDREL is not built"
source "$(dirname "${BASH_SOURCE[0]}")/xvfb-session.bash"

# The trainer's store as an earlier run left it: a passed series, fourteen plus entries (more than
# the frame shows) and two divide entries; layout 1, notation 1. SDL's data folder for the program
# lies under XDG_DATA_HOME. Every run starts on a freshly seeded store.
prepare_data() {  # data folder
  local dir="$1/Pondrel/PondrelFree"
  mkdir -p "$dir"
  {
    echo '{'
    echo ' "gameProgress": [3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],'
    echo ' "reportPlus": ['
    echo '  [7, 8, 15, 0, 0, 4], [46, 7, 53, 1, 1, 3], [12, 30, 42, 2, 0, 3], [9, 9, 18, 0, 2, 2],'
    echo '  [55, 45, 100, 1, 0, 2], [3, 4, 7, 2, 1, 2], [28, 14, 42, 0, 0, 1], [61, 19, 80, 1, 2, 1],'
    echo '  [5, 6, 11, 2, 0, 1], [33, 33, 66, 0, 1, 1], [8, 17, 25, 1, 0, 1], [40, 9, 49, 2, 3, 1],'
    echo '  [16, 16, 32, 0, 0, 1], [99, 1, 100, 1, 1, 1]'
    echo ' ],'
    echo ' "reportMinus": [],'
    echo ' "reportMultiply": [],'
    echo ' "reportDivide": [[100, 10, 10, 11, 0, 2], [56, 7, 8, 10, 1, 1]],'
    echo ' "taskViewButtonLayout": 1,'
    echo ' "mathLocalization": 1'
    echo '}'
  } >"$dir/appData.json"
}


# Places on the 1280 x 800 design space: the main screen's info button fills the bottom-right
# corner (130 x 130); the info screen's report button spans x 405-605, y 520-640; with two
# non-empty lists the report's mode column holds plus at y 212-322 and divide at y 328-438, x
# 1115-1265.
INFO_BUTTON="1215 735"
REPORT_BUTTON="505 580"
DIVIDE_MODE_BUTTON="1190 383"

INFO_SHOT="$SHOTS/program_info.png"
start_program "$INFO_SHOT"
click $INFO_BUTTON
# A still screen wakes nobody: its loop sleeps (the music's thread is SDL's, not counted here).
WAKEUPS=$(loop_wakeups "$APP_PID" 2)
[ "$WAKEUPS" -le 4 ] || fail "the info screen's loop woke $WAKEUPS times in 2 s at rest"
stop_program "$INFO_SHOT"

PLUS_SHOT="$SHOTS/program_report_plus.png"
start_program "$PLUS_SHOT"
click $INFO_BUTTON
click $REPORT_BUTTON
stop_program "$PLUS_SHOT"

DIVIDE_SHOT="$SHOTS/program_report_divide.png"
start_program "$DIVIDE_SHOT"
click $INFO_BUTTON
click $REPORT_BUTTON
click $DIVIDE_MODE_BUTTON
stop_program "$DIVIDE_SHOT"

# Each run must have ended on its own screen: a few pixels tell the screens apart (the report's
# white list window, the info screen's orange report button, the rows of the plus list against
# the two rows of the divide list).
if command -v python3 >/dev/null; then
  python3 - "$INFO_SHOT" "$PLUS_SHOT" "$DIVIDE_SHOT" <<'PY' || fail "a screenshot does not show the expected screen"
import struct, sys, zlib

def load(path):
    data = open(path, "rb").read()
    pos, chunks = 8, {}
    idat = b""
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    bpp = {6: 4, 2: 3}[ctype]
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1: line[i] = (line[i] + a) & 255
            elif f == 2: line[i] = (line[i] + b) & 255
            elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pr = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pr) & 255
        rows.append(bytes(line))
        prev = line
    def px(x, y):
        o = x * bpp
        r, g, b = rows[y][o:o + 3]
        # Cairo writes BGRA-ordered bytes only in memory; PNG rows are RGB(A).
        return r, g, b
    return w, h, px

def white(p): return min(p) > 235
def orange(p): return p[0] > 200 and 110 < p[1] < 210 and p[2] < 120

ok = True
w, h, info = load(sys.argv[1])
if (w, h) != (1280, 800): print("info shot is", w, h); ok = False
if not orange(info(440, 600)): print("info: no live report button at (440, 600):", info(440, 600)); ok = False
for name in (sys.argv[2], sys.argv[3]):
    w, h, shot = load(name)
    if not white(shot(1000, 500)): print(name, ": no list window at (1000, 500):", shot(1000, 500)); ok = False
_, _, plus = load(sys.argv[2])
_, _, divide = load(sys.argv[3])
def ink(shot, y0, y1):  # dark text pixels in the rows' first columns
    return sum(1 for y in range(y0, y1, 2) for x in range(232, 650, 2) if max(shot(x, y)) < 90)
if ink(plus, 300, 590) < 200: print("plus report: no rows below the second"); ok = False
if ink(divide, 300, 590) > 20: print("divide report: rows below the second"); ok = False
if ink(divide, 105, 200) < 100: print("divide report: no rows"); ok = False
sys.exit(0 if ok else 1)
PY
fi
echo "program_info_report: info screen, plus report and divide report; screenshots in $SHOTS"
