#!/usr/bin/env bash
# The layers' check (scripts/check-layers.sh) against includes planted in a scratch copy of the
# sources: the copy as it stands passes; each include that src/layers.txt forbids, planted alone
# into a file of each layer, fails the check and is the one reported; all that the table allows,
# planted together, passes. Then the ways round the table: relative paths, angle brackets, macros,
# a new file in src/utils that is the screens', a file in no layer, a stale name, the README's map.
# Usage: planted_includes.sh [repository]
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/scripts"
# The folders the table names files in.
for top in src tools cmake data; do
  [ -e "$root/$top" ] && cp -r "$root/$top" "$scratch/$top"
done
cp "$root/scripts/check-layers.sh" "$scratch/scripts/"
cp "$root/README.md" "$scratch/"
cd "$scratch"
# A header beside src/, for an include that reaches out of it.
mkdir -p tests/support
touch tests/support/Files.h

failures=0
fail() {
  echo "FAIL: $*"
  sed 's/^/    /' out
  failures=$((failures + 1))
}
# check: runs the check on the copy, its report in ./out; true when it passes.
check() { scripts/check-layers.sh >out 2>&1; }
# plant FILE TEXT: appends TEXT to FILE (kept aside first) and prints where its last line landed.
plant() {
  cp "$1" kept
  printf '%s\n' "$2" >>"$1"
  echo "$1:$(wc -l <"$1")"
}
restore() { mv kept "$1"; }

check || fail "the untouched copy does not pass"

# --- every kind of include the table forbids, one at a time ---
scripts/check-layers.sh --samples >samples
layers=$(grep -c '^layer' src/layers.txt)
libraries=$(grep -c '^library' src/layers.txt)
if [ "$(wc -l <samples)" -ne $((layers * (layers + libraries))) ]; then
  fail "the samples do not pair each of $layers layers with every layer and each of $libraries libraries"
fi
forbidden=0
while IFS=$'\t' read -r verdict file include; do
  [ "$verdict" = forbidden ] || continue
  forbidden=$((forbidden + 1))
  at=$(plant "$file" "$include")
  if check; then
    fail "$at: $include passed"
  elif ! grep -q "^check-layers: $at " out; then
    fail "$at: $include failed the check without being the one reported"
  fi
  restore "$file"
done <samples
[ "$forbidden" -gt 0 ] || fail "no include is forbidden"

# --- all that is allowed, together ---
cp -r src src.kept
while IFS=$'\t' read -r verdict file include; do
  [ "$verdict" = allowed ] && printf '%s\n' "$include" >>"$file"
done <samples
check || fail "the allowed includes did not pass"
rm -rf src
mv src.kept src

# --- the ways round the table, each alone: file | planted text | what must fail ---
while IFS='|' read -r file text what; do
  at=$(plant "$file" "$(printf '%b' "$text")")
  if check; then
    fail "$at: $what passed"
  elif ! grep -q "^check-layers: ${at%:*}:" out; then
    fail "$at: $what failed the check without being reported"
  fi
  restore "$file"
done <<'CASES'
src/utils/GameEngine.cpp|#include "zorvel/utils/ZV_GameEngine.h"|a game header in the trainer's core
src/platform/Timer.cpp|#include "art/Art.h"|the art in the platform
src/utils/VectorCollector.cpp|#include "utils/GameEngine.h"|the learning engine in the recognizer
src/zorvel/workers/VectorCollector.cpp|#include "utils/Board.h"|the trainer's board in the worker
src/zorvel/utils/ZV_Board.cpp|#include "../../views/MainView.h"|a screen reached by a relative path
src/utils/Board.cpp|#include <views/ScreenHost.h>|a screen's host in angle brackets
src/views/MainView.cpp|#include <box2d/b2_world.h>|Box2D outside the game
src/art/Canvas.cpp|#include <box2d/b2_world.h>|Box2D in a layer that names another library
src/platform/Timer.cpp|#include <SDL.h>|SDL in the platform's core
src/utils/VectorCollector.cpp|#include <cairo.h>|Cairo in the recognizer
src/utils/Operand.cpp|#define SCREEN "views/Screen.h"\n#include SCREEN|an include by a macro
src/utils/Operand.cpp|#include "utils/Nowhere.h"|a quoted include of no file
src/utils/Operand.cpp|#include "../tests/support/Files.h"|an include outside src/
tools/desktop_art/main.cpp|#include "zorvel/workers/VectorCollector.h"|the worker in the desktop tool
CASES

# --- a new file in src/utils that is a screens' widget ---
printf '#include "views/ScreenHost.h"\n' >src/utils/NewWidget.cpp
check && fail "a new screens' file in src/utils passed as the trainer's core"
grep -q '^check-layers: src/utils/NewWidget.cpp:1 (trainer.s core) includes views/ScreenHost.h (screens)' out ||
  fail "the new screens' file in the core was not the one reported"
cp src/layers.txt kept
cp README.md README.kept
sed -i 's#src/utils/BitmapSprite\.\*#& src/utils/NewWidget.cpp#' src/layers.txt
scripts/check-layers.sh --update-readme >out 2>&1 || fail "the README's map could not be written"
check || fail "the new screens' file, named in the screens' row, did not pass"
restore src/layers.txt
mv README.kept README.md
rm src/utils/NewWidget.cpp

# --- a file in no layer, a name that names no file, a map that is not the table ---
mkdir src/tools
printf '#include <vector>\n' >src/tools/Tool.cpp
check && fail "a file in a folder of no layer passed"
grep -q '^check-layers: src/tools/Tool.cpp belongs to no layer' out || fail "the file of no layer was not the one reported"
rm -r src/tools
cp src/layers.txt kept
sed -i 's#src/PondrelFree\.\*#& src/Gone.cpp#' src/layers.txt
check && fail "a row naming no file passed"
grep -q '"src/Gone.cpp" names no file' out || fail "the stale name was not the one reported"
restore src/layers.txt
cp README.md kept
sed -i 's#| `platform` | Cairo, nlohmann-json |#| `platform` | Cairo |#' README.md
cmp -s README.md kept && fail "the README's platform row was not found to edit"
check && fail "a README whose map is not the table passed"
restore README.md

if [ "$failures" -ne 0 ]; then
  echo "planted includes: $failures failed"
  exit 1
fi
echo "planted includes: each of $forbidden forbidden includes and every way round the table failed the check"
