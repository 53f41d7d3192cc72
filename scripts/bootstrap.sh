#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the window tests need (Mesa's GL for the
# GPU drawer's tests under Xvfb among them), and the validators
# and tools of the install and the Debian package.
# Idempotent: asks dpkg first and touches apt only when something is missing. Each step prints one
# line; apt's own output goes to a log file, whose last lines are shown only when a step fails.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-mixer-dev
  libcairo2-dev fonts-dejavu-core fonts-dejavu-extra
  libbox2d-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool xauth x11-utils
  libgl1-mesa-dri libglx-mesa0 libegl-mesa0 libgles2
  desktop-file-utils appstream dpkg-dev lintian
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
    echo "bootstrap: need root or sudo to install: ${missing[*]}" >&2; exit 1
  fi
fi
export DEBIAN_FRONTEND=noninteractive
LOG=$(mktemp "${TMPDIR:-/tmp}/pondrel-bootstrap.XXXXXX.log")

# Runs one step with its output in the log; on failure shows the log's tail and stops.
step() {  # description, command...
  local what=$1
  shift
  echo "bootstrap: $what"
  local status=0
  "$@" >>"$LOG" 2>&1 </dev/null || status=$?
  if [ "$status" -ne 0 ]; then
    echo "bootstrap: that failed (exit status $status); the last lines of $LOG:" >&2
    tail -n 25 "$LOG" >&2
    exit "$status"
  fi
}

step "updating the package lists (apt's output in $LOG)" $SUDO apt-get update
count="${#missing[@]} packages"
[ ${#missing[@]} -eq 1 ] && count="1 package"
step "installing $count: ${missing[*]}" $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
