#!/bin/bash
# The window's notices as the screen shows them (Xvfb at 1280 x 1024, no
# window manager; the window 1067 x 800 in the middle, the diskette question
# black below its third line):
#   - the first start shows a hint for a moment, and a later start does not;
#   - a volume key and a screenshot show one, the screenshot file holds none;
#   - "Paused" stands while the focus is away, and goes when it comes back;
#   - a damaged settings file shows one at the start.
# A notice is the only thing drawn in the window's bottom band there. Runs
# end with the game's own "leave at once" and must end with 0.
# Usage: notices.sh GAME_DIR. Exit 77 (skipped) without xvfb-run, xdotool or
# ImageMagick.
set -u
source "$(dirname "$(realpath "$0")")/window_checks.sh" notices "$1" xvfb-run xdotool import convert
printf 'VGA SPEAKER\r\n' >"$work/game/TORVELD3.CFG"
mkdir -p "$work/config"

cat >"$work/runs.sh" <<'RUNS'
#!/bin/bash
set -u
ini=$XDG_CONFIG_HOME/torveld3/torveld3.ini
fail() { echo "$*"; cat game.err; kill "$pid" 2>/dev/null; exit 1; }
start() {
    ./torveld3 >game.out 2>game.err &
    pid=$!
    window=$(timeout 30 xdotool search --sync --name "Torveld III" | head -1)
    [ -n "$window" ] || fail "no window"
    xdotool windowfocus --sync "$window"
    sleep 0.5
}
# Leaves as the game lets a player: into a game, then "x".
finish() {
    xdotool key n
    sleep 2
    xdotool key x
    sleep 0.3
    xdotool key space
    sleep 1
    xdotool key x
    wait "$pid"
    local status=$?
    [ $status -eq 0 ] || fail "the run ended with $status, not 0"
}
# The number of colours in the window's bottom band: 1 when it is black.
band() {
    import -window root shot.png
    convert shot.png -crop 1067x100+106+812 +repage -format %k info:
}
expect_notice() { [ "$(band)" -gt 1 ] || fail "$1: no notice shown"; }
expect_none() { [ "$(band)" -eq 1 ] || fail "$1: a notice is shown"; }

start
expect_notice "the first start"
sleep 2
expect_none "two seconds later"
xdotool key ctrl+minus
sleep 0.3
expect_notice "Ctrl+Minus"
sleep 2
xdotool key F12
sleep 0.3
expect_notice "F12"
[ -f SHOT0001.png ] || fail "F12 saved no SHOT0001.png"
[ "$(convert SHOT0001.png -crop 720x100+0+300 +repage -format %k info:)" -eq 1 ] ||
    fail "the screenshot holds the notice"
sleep 2
expect_none "after the screenshot's notice"
xdotool windowfocus --sync "$(xdotool search --maxdepth 0 --name '' | head -1)"
sleep 2
expect_notice "the focus away"
xdotool windowfocus --sync "$window"
sleep 0.5
expect_none "the focus back"
finish
[ -f "$ini" ] || fail "no settings file written after the first start"

start
expect_none "the second start"
finish

printf '[sound]\nvolume = 300\n' >"$ini"
start
expect_notice "a damaged settings file"
finish
exit 0
RUNS
chmod +x "$work/runs.sh"

cd "$work/game" || exit 1
XDG_CONFIG_HOME=$work/config xvfb-run -a -s "-screen 0 1280x1024x24" "$work/runs.sh"
