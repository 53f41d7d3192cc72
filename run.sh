#!/usr/bin/env bash
# Installs what is missing, builds the program (Release) and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")"
scripts/bootstrap.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target pondrel
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "run.sh: no display found (set DISPLAY, or run under xvfb-run)." >&2
  exit 1
fi
exec build/pondrel "$@"
