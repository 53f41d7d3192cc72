#!/usr/bin/env bash
# What an install gives the desktop, checked as the desktop checks it: the build is installed with
# DESTDIR into a staging folder; the desktop entry passes desktop-file-validate with nothing to say,
# the AppStream file passes appstreamcli (no network, strict) and names the entry; each icon is a PNG
# of its folder's size, at the window's sizes and a large one for menus; the main screen's
# screenshot and the Debian documentation are there.
# Usage: desktop_files.sh <build dir>
set -euo pipefail

BUILD=${1:?build dir}

fail() { echo "desktop_files: $*" >&2; exit 1; }

for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/bootstrap.sh installs it)"
done
STAGE=$(mktemp -d)
trap 'rm -rf "$STAGE"' EXIT
DESTDIR="$STAGE" cmake --install "$BUILD" --prefix /usr >"$STAGE/install.log" 2>&1 ||
  { cat "$STAGE/install.log" >&2; fail "the install failed"; }
SHARE="$STAGE/usr/share"

# Width x height of a PNG, from its header.
png_size() {
  local b
  read -r -a b < <(od -An -tu1 -j16 -N8 "$1")
  echo "$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))x$(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]))"
}

# --- the desktop entry ---
mapfile -t ENTRIES < <(find "$SHARE/applications" -name '*.desktop')
[ "${#ENTRIES[@]}" -eq 1 ] || fail "${#ENTRIES[@]} desktop entries installed, not one"
ENTRY=${ENTRIES[0]}
ID=$(basename "$ENTRY" .desktop)
[[ $ID =~ ^[a-z]+\.[a-z]+\.[A-Za-z]+$ ]] || fail "the entry's id $ID is not reverse DNS"
SAID=$(desktop-file-validate "$ENTRY" 2>&1) || fail "desktop-file-validate refuses the entry: $SAID"
[ -z "$SAID" ] || fail "desktop-file-validate has something to say: $SAID"
key() { sed -n "s/^$1=//p" "$ENTRY" | head -n 1; }
[[ $(key Categories) == Education\;Math\;* ]] || fail "the entry's categories are $(key Categories)"
[ -n "$(key StartupWMClass)" ] || fail "the entry names no window class"
[ "$(key Icon)" = "$ID" ] || fail "the entry's icon is $(key Icon), not $ID"

# --- the icons: each of its folder's size, the window's three and one for large menus ---
SIZES=()
for icon in "$SHARE"/icons/hicolor/*/apps/"$ID".png; do
  [ -f "$icon" ] || fail "no icon named $ID in the hicolor theme"
  folder=$(basename "$(dirname "$(dirname "$icon")")")
  [ "$(png_size "$icon")" = "$folder" ] || fail "the icon in $folder is $(png_size "$icon")"
  SIZES+=("${folder%x*}")
done
for side in 16 32 48; do
  [[ " ${SIZES[*]} " == *" $side "* ]] || fail "no ${side}x${side} icon"
done
LARGEST=$(printf '%s\n' "${SIZES[@]}" | sort -n | tail -n 1)
[ "$LARGEST" -ge 128 ] || fail "the largest icon is ${LARGEST}x$LARGEST, too small for a menu's grid"

# --- the AppStream data ---
META="$SHARE/metainfo/$ID.metainfo.xml"
[ -f "$META" ] || fail "no AppStream file $ID.metainfo.xml"
SAID=$(appstreamcli validate --no-net --strict "$META" 2>&1) || fail "appstreamcli refuses the AppStream file: $SAID"
grep -q "<id>$ID</id>" "$META" || fail "the AppStream id is not $ID"
grep -q "<launchable type=\"desktop-id\">$ID.desktop</launchable>" "$META" || fail "the AppStream file does not name the entry"

# --- the screenshot and the documentation ---
[ "$(png_size "$SHARE/pondrel/screenshots/main.png")" = 1280x800 ] || fail "no 1280 x 800 screenshot of the main screen"
[ -s "$SHARE/doc/pondrel/copyright" ] || fail "no copyright file"
gzip -t "$SHARE/doc/pondrel/changelog.gz" || fail "the changelog is not compressed whole"

SORTED=$(printf '%s\n' "${SIZES[@]}" | sort -n | paste -sd ' ')
echo "desktop_files: entry $ID valid, icons $SORTED, AppStream valid, screenshot and documentation installed"
