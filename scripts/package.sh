#!/usr/bin/env bash
# Builds the Debian package of the program: installs what is missing, builds the Release build
# (BUILD_DIR, default build) and makes <build>/package/pondrel_<version>_<arch>.deb with CPack, whose
# library dependencies come from dpkg-shlibdeps. Then checks it: its files are exactly those of an
# install of the build under /usr, its dependencies were found, and lintian reports no error (its
# warnings are shown).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap.sh
BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc)}

fail() { echo "package: $*" >&2; exit 1; }

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS" >/dev/null
rm -f "$BUILD_DIR"/package/*.deb
cpack --config "$BUILD_DIR/CPackConfig.cmake" -G DEB >"$BUILD_DIR/package.log" 2>&1 ||
  { cat "$BUILD_DIR/package.log" >&2; fail "cpack failed"; }
shopt -s nullglob
DEBS=("$BUILD_DIR"/package/*.deb)
[ "${#DEBS[@]}" -eq 1 ] || fail "cpack made ${#DEBS[@]} packages, not one"
DEB=${DEBS[0]}

# The package's files against an install of the same build (stripped, as the package's are).
STAGE=$(mktemp -d)
trap 'rm -rf "$STAGE"' EXIT
DESTDIR="$STAGE/tree" cmake --install "$BUILD_DIR" --prefix /usr --strip >/dev/null
(cd "$STAGE/tree" && find . ! -type d | sort) >"$STAGE/installed"
dpkg-deb --fsys-tarfile "$DEB" | tar -t | grep -v '/$' | sort >"$STAGE/packaged"
diff -u "$STAGE/installed" "$STAGE/packaged" >"$STAGE/diff" ||
  { cat "$STAGE/diff" >&2; fail "the package's files (+) differ from the install's (-)"; }

DEPENDS=$(dpkg-deb -f "$DEB" Depends)
for lib in libc6 libsdl2-2.0-0 libcairo2; do
  [[ ", $DEPENDS," == *", $lib "* ]] || fail "no dependency on $lib (Depends: $DEPENDS)"
done

LINT=$(lintian --fail-on error "$DEB" 2>/dev/null) || { echo "$LINT" >&2; fail "lintian reports errors"; }
[ -z "$LINT" ] || echo "$LINT"
echo "package: $DEB holds the $(wc -l <"$STAGE/installed") installed files, depends on $DEPENDS; lintian has no errors"
