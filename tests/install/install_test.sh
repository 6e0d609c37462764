#!/bin/bash
# The installed program and the portable game folder, each started the way a
# player starts them: from a folder of their own, with their own data folder.
# Usage: install_test.sh BUILD_DIR GAME_DIR SOURCE_DIR
#   - a game played to a new best score in the build's game folder, then
#     `cmake --install --strip` into a temporary prefix: the installed high
#     scores are the shipped ones, and the desktop entry, the AppStream data
#     and the manual pass their validators;
#   - the installed, stripped program passes its self-check, plays from an
#     empty folder and writes its configuration to $XDG_DATA_HOME/torveld3;
#   - one changed byte of its code is refused;
#   - a missing data file is named with the folders searched;
#   - the portable game folder, started from elsewhere, keeps its files.
set -u
build=$(realpath "$1")
game_dir=$(realpath "$2")
source_dir=$(realpath "$3")
here=$(dirname "$(realpath "$0")")
script=$here/first_start.script
source "$here/checks.sh"
# The game folder's own files come back as they were (ctest runs this test
# alone, so no other test sees them changed meanwhile).
mkdir "$work/game-files"
cp -p "$game_dir"/TORVELD3.* "$work/game-files/"
restore() {
    rm -f "$game_dir"/TORVELD3.*
    cp -p "$work/game-files"/* "$game_dir/"
    rm -rf "$work"
}
trap restore EXIT
# Runs the program $1 headless from the folder $2 with XDG_DATA_HOME=$3 and
# the script $4; the status in $status, the streams in $work/out, $work/err.
run() {
    (cd "$2" && XDG_DATA_HOME=$3 "$1" --headless --script "$4" >"$work/out" 2>"$work/err")
    status=$?
}
expect_config() {
    if [ "$(cat "$1" 2>/dev/null)" != $'CGA NONE\r' ]; then fail "$2: no configuration written to $1"; fi
}
expect_empty() {
    if [ -n "$(ls -A "$1")" ]; then fail "$2: files left in $1: $(ls -A "$1")"; fi
}

# A player's game in the build's game folder: pieces dropped until the well
# is full, then a name for the new best score.
{
    printf 'wait 1\nkey n\nwait 2\nkey x\nkey Space\nwait 1\n'
    for _ in $(seq 150); do printf 'key Right\nwait 0.3\n'; done
    printf 'key Enter\nwait 2\ntype Played\nkey Enter\nwait 1\nquit\n'
} >"$work/play.script"
printf 'VGA NONE\r\n' >"$game_dir/TORVELD3.CFG"
run "$game_dir/torveld3" "$game_dir" "$work/xdg-play" "$work/play.script"
[ $status -eq 0 ] || fail "the game in the game folder ended with status $status: $(cat "$work/err")"
grep -q "^Played" "$game_dir/TORVELD3.HSC" || fail "the game in the game folder set no best score"

prefix=$work/prefix
if ! cmake --install "$build" --prefix "$prefix" --strip >"$work/install.log" 2>&1; then
    cat "$work/install.log"
    echo "FAIL: cmake --install"
    exit 1
fi
for file in bin/torveld3 share/torveld3/SHAPES.DAT share/torveld3/VGA.DAT share/torveld3/TORVELD3.HLP share/torveld3/SETTINGS.HLP \
    share/man/man6/torveld3.6.gz share/doc/torveld3/copyright share/doc/torveld3/changelog.gz; do
    [ -f "$prefix/$file" ] || fail "not installed: $file"
done
# The shipped table: the source's lines with DOS line ends.
LC_ALL=C sed 's/\r*$/\r/' "$source_dir/data/TORVELD3.HSC" >"$work/shipped.hsc"
cmp -s "$work/shipped.hsc" "$prefix/share/torveld3/TORVELD3.HSC" ||
    fail "the installed high scores are not the shipped ones: $(head -c 40 "$prefix/share/torveld3/TORVELD3.HSC")"
for size in 16 24 32 48 64 128 192 256 512; do
    [ -f "$prefix/share/icons/hicolor/${size}x${size}/apps/torveld3.png" ] || fail "no ${size}x${size} icon"
done
desktop-file-validate "$prefix"/share/applications/*.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml >"$work/appstream" 2>&1 ||
    { cat "$work/appstream"; fail "appstreamcli validate"; }
lint=$(mandoc -Tlint "$prefix/share/man/man6/torveld3.6.gz" 2>&1) || fail "mandoc -Tlint: $lint"
if readelf -S "$prefix/bin/torveld3" | grep -q '\.symtab'; then fail "the installed program is not stripped"; fi

# The installed program from an empty folder.
mkdir "$work/empty" "$work/xdg"
run "$prefix/bin/torveld3" "$work/empty" "$work/xdg" "$script"
[ $status -eq 0 ] || fail "installed run ended with status $status: $(cat "$work/err")"
expect_config "$work/xdg/torveld3/TORVELD3.CFG" "installed run"
expect_empty "$work/empty" "installed run"
[ ! -e "$prefix/share/torveld3/TORVELD3.CFG" ] || fail "installed run wrote into the data folder"

# The desktop entry's "Settings" action: the installed settings screen, its
# help found beside the game's, and OK writing the one setting changed.
action=$(sed -n '/^\[Desktop Action Settings\]/,/^\[/s/^Exec=//p' "$prefix"/share/applications/*.desktop)
[ "${action%% *}" = torveld3 ] || fail "the Settings action runs '$action', not torveld3"
mkdir "$work/settings-home"
printf 'wait 1\nkey F1\nwait 1\ntext %s\nkey Esc\nwait 1\nkey Tab\nkey Tab\nkey Tab\nkey Tab\nkey Space\nkey Enter\nwait 1\n' \
    "$work/settings-help.txt" >"$work/settings.script"
# shellcheck disable=SC2086 # the action's words
(cd "$work/empty" && XDG_CONFIG_HOME=$work/settings-home XDG_DATA_HOME=$work/xdg \
    "$prefix/bin/"$action --headless --script "$work/settings.script" >"$work/out" 2>"$work/err")
status=$?
[ $status -eq 0 ] || fail "the Settings action ended with status $status: $(cat "$work/err")"
grep -q "HELP: SCALE" "$work/settings-help.txt" || fail "the Settings action's F1 showed no help on the scale"
grep -qx "muted = true" "$work/settings-home/torveld3/torveld3.ini" ||
    fail "the Settings action's OK did not save the mute: $(cat "$work/settings-home/torveld3/torveld3.ini")"
expect_empty "$work/empty" "Settings action"

# One changed byte in the middle of the code is refused.
cp "$prefix/bin/torveld3" "$prefix/bin/torveld3-changed"
read -r offset size < <(readelf -SW "$prefix/bin/torveld3-changed" | awk '$2 == ".text" { print $5, $6 }')
at=$((16#$offset + 16#$size / 2))
byte=$(od -An -tu1 -j "$at" -N1 "$prefix/bin/torveld3-changed" | tr -d ' ')
printf "$(printf '\\%03o' $(((byte + 1) % 256)))" |
    dd of="$prefix/bin/torveld3-changed" bs=1 seek="$at" conv=notrunc status=none
printf 'wait 1\ntext %s\n' "$work/refused.txt" >"$work/refused.script"
run "$prefix/bin/torveld3-changed" "$work/empty" "$work/xdg" "$work/refused.script"
[ $status -ne 0 ] || fail "a changed program ran"
grep -q "altered" "$work/refused.txt" 2>/dev/null || fail "a changed program was not refused as altered"

# A missing data file: its name, and both folders on stderr.
cp -a "$prefix" "$work/broken"
rm "$work/broken/share/torveld3/SHAPES.DAT"
run "$work/broken/bin/torveld3" "$work/empty" "$work/xdg" "$script"
[ $status -eq 1 ] || fail "a missing SHAPES.DAT ended with status $status"
for word in "SHAPES.DAT" "File not found" "$work/xdg/torveld3" "$work/broken/share/torveld3"; do
    grep -qF "$word" "$work/err" || fail "the message for a missing file lacks '$word': $(cat "$work/err")"
done

# The portable game folder started from another folder keeps its files.
cp -R "$game_dir" "$work/game"
rm -f "$work/game/TORVELD3.CFG"
mkdir "$work/elsewhere" "$work/xdg2"
run "$work/game/torveld3" "$work/elsewhere" "$work/xdg2" "$script"
[ $status -eq 0 ] || fail "portable run ended with status $status: $(cat "$work/err")"
expect_config "$work/game/TORVELD3.CFG" "portable run"
expect_empty "$work/elsewhere" "portable run"
expect_empty "$work/xdg2" "portable run"

passed "install and start-up checks passed"
