#!/usr/bin/env bash
# The installed program, not the build's: the build is installed with DESTDIR into a staging folder
# (so the install lies away from its prefix, as a moved one does), and the game is played from there
# as program_game.sh plays it. The window must carry the installed desktop entry's name and class,
# and the answer must be read by the installed worker module, which is the only one that the staged
# program can reach and the one it has mapped.
# Usage: program_installed.sh <path of the build's pondrel, unused> <build dir>
set -euo pipefail

BUILD=${2:?build dir}

fail() { echo "program_installed: $*" >&2; exit 1; }

command -v cmake >/dev/null || fail "cmake is not installed"
STAGE=$(mktemp -d)
trap 'rm -rf "$STAGE"' EXIT
DESTDIR="$STAGE" cmake --install "$BUILD" --prefix /usr --strip >"$STAGE.log" 2>&1 ||
  { cat "$STAGE.log" >&2; rm -f "$STAGE.log"; fail "the install failed"; }
rm -f "$STAGE.log"

PROGRAM="$STAGE/usr/bin/pondrel"
[ -x "$PROGRAM" ] || fail "no program at usr/bin/pondrel"
mapfile -t MODULES < <(find "$STAGE" -name VectorCollector.so)
[ "${#MODULES[@]}" -eq 1 ] || fail "the install holds ${#MODULES[@]} worker modules, not one"
MODULE=$(realpath "${MODULES[0]}")
case "$MODULE" in
  "$STAGE"/usr/lib*/pondrel/zorvel/workers/VectorCollector.so) ;;
  *) fail "the worker module is at ${MODULE#"$STAGE"}, not in the library folder" ;;
esac

ENTRY=$(find "$STAGE/usr/share/applications" -name '*.desktop')
[ -f "$ENTRY" ] || fail "no desktop entry installed"
key() { sed -n "s/^$1=//p" "$ENTRY" | head -n 1; }
[ "$(key Exec)" = pondrel ] || fail "the entry starts '$(key Exec)', not pondrel"

WINDOW_NAME=$(key Name) WINDOW_CLASS=$(key StartupWMClass) EXPECT_MODULE="$MODULE" SHOT_NAME=program_installed \
  bash "$(dirname "${BASH_SOURCE[0]}")/program_game.sh" "$PROGRAM" "$BUILD" >/dev/null
echo "program_installed: the staged install played the game, read by ${MODULE#"$STAGE"}, in a window named and classed as its entry"
