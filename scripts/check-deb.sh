#!/usr/bin/env bash
# Builds the Debian package in BUILD_DIR (default build-ci) with cpack,
# shows its dependencies and lintian's report (an error or a warning fails),
# installs it with apt, plays the installed program headless from an empty
# folder, and removes the package again. Needs root (or sudo) and changes
# the machine's /usr while it runs, so CI leaves it out.
set -euo pipefail
build=$(realpath "${1:-build-ci}")
here=$(dirname "$(realpath "$0")")
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/torveld3_*.deb | head -1)
dpkg-deb -I "$deb" | grep -E "Package|Version|Depends"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "lintian $(basename "$deb"):"
lintian -I --fail-on none "$deb" 2>&1 | grep -v "^running with root privileges" | tee "$work/lintian"
if grep -qE '^(E|W): ' "$work/lintian"; then
    echo "FAIL: lintian reports errors or warnings"
    exit 1
fi
cp "$deb" "$work/"
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$work/$(basename "$deb")" >/dev/null
mkdir "$work/empty" "$work/xdg"
status=0
(cd "$work/empty" && XDG_DATA_HOME=$work/xdg /usr/games/torveld3 --headless \
    --script "$here/../tests/install/first_start.script") || status=$?
DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -qq torveld3 >/dev/null
if [ $status -ne 0 ] || [ ! -f "$work/xdg/torveld3/TORVELD3.CFG" ] || [ -n "$(ls -A "$work/empty")" ]; then
    echo "FAIL: the installed package did not play as expected (status $status)"
    exit 1
fi
echo "the package passes lintian, installs, plays from an empty folder and is removed again"
