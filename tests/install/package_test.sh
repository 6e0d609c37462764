#!/bin/bash
# The Debian package as Debian's own checker and a player see it.
# Usage: package_test.sh BUILD_DIR SOURCE_DIR VERSION
#   - cpack builds it (in a folder of its own); lintian finds no error and
#     no warning in it;
#   - it holds the program in /usr/games, the shipped high scores, and the
#     build's version in its control data, changelog and AppStream data;
#   - unpacked, its program finds its data files from /usr/games and plays
#     from an empty folder.
# Exits 77 (skipped) where lintian or dpkg-dev is not installed.
set -u
build=$(realpath "$1")
source_dir=$(realpath "$2")
version=$3
for tool in lintian dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 77; }
done
source "$(dirname "$(realpath "$0")")/checks.sh"

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    echo "FAIL: cpack -G DEB"
    exit 1
fi
deb=$(ls "$work"/out/torveld3_*.deb)

lintian -I --fail-on none "$deb" 2>&1 | grep -v "^running with root privileges" >"$work/lintian"
echo "lintian $(basename "$deb"):"
cat "$work/lintian"
grep -E '^(E|W): ' "$work/lintian" >/dev/null && fail "lintian reports errors or warnings"

[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
dpkg-deb -x "$deb" "$work/root"
root=$work/root/usr
[ -x "$root/games/torveld3" ] || fail "no program /usr/games/torveld3"
[ ! -e "$root/bin" ] || fail "the package has /usr/bin: $(ls "$root/bin")"
LC_ALL=C sed 's/\r*$/\r/' "$source_dir/data/TORVELD3.HSC" | cmp -s - "$root/share/torveld3/TORVELD3.HSC" ||
    fail "the packaged high scores are not the shipped ones"
zcat "$root/share/doc/torveld3/changelog.gz" | head -1 | grep -qF "torveld3 ($version)" ||
    fail "the changelog's last entry is not $version"
grep -qF "<release version=\"$version\"" "$root"/share/metainfo/*.metainfo.xml ||
    fail "the AppStream data's last release is not $version"

mkdir "$work/empty" "$work/xdg"
(cd "$work/empty" && XDG_DATA_HOME=$work/xdg "$root/games/torveld3" --headless \
    --script "$source_dir/tests/install/first_start.script" >"$work/err" 2>&1) ||
    fail "the packaged program ended with status $?: $(cat "$work/err")"
[ -f "$work/xdg/torveld3/TORVELD3.CFG" ] || fail "the packaged program wrote no configuration"
[ -z "$(ls -A "$work/empty")" ] || fail "the packaged program wrote into the current folder"

passed "the package passes lintian and plays"
