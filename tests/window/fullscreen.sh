#!/bin/bash
# Fullscreen on an X display that no window manager runs on (Xvfb at
# 1920 x 1080): --fullscreen covers the screen and the picture's 4:3
# rectangle (1440 x 1080, from x = 240) fills its height, as the screen shows
# it; Alt+Enter gives the window its own size back, and takes it to
# fullscreen again. The run must still be going at the end, ended by the test.
# Usage: fullscreen.sh GAME_DIR. Exit 77 (skipped) without xvfb-run, xdotool
# or ImageMagick.
set -u
source "$(dirname "$(realpath "$0")")/window_checks.sh" fullscreen "$1" xvfb-run xdotool xwininfo import convert
rm -f "$work/game/TORVELD3.CFG"  # the configuration dialog: blue down to the bottom row
mkdir -p "$work/config"

cat >"$work/run.sh" <<'RUN'
#!/bin/bash
set -u
fail() { echo "$*"; cat game.err; kill "$pid" 2>/dev/null; exit 1; }
geometry() {
    xwininfo -id "$window" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}'
}
# The screen's pixel colours at the points, as "RRGGBB ...".
pixels() {
    import -window root shot.png
    for p in "$@"; do convert shot.png -format "%[hex:p{$p}] " info:; done
}
# Blue on both sides of the bottom row's edges, black beyond them.
filled() {
    local seen
    seen=$(pixels 250,1075 230,1075 1670,1075 1690,1075 960,1079)
    [ "$seen" = "0000AA 000000 0000AA 000000 0000AA " ] ||
        fail "$1: the 4:3 picture does not fill the screen's height (bottom row: $seen)"
}

./torveld3 --fullscreen >game.out 2>game.err &
pid=$!
window=$(timeout 30 xdotool search --sync --name "Torveld III" | head -1)
[ -n "$window" ] || fail "no window"
sleep 1
xdotool key n
sleep 1
[ "$(geometry)" = "0 0 1920 1080" ] || fail "--fullscreen: the window is $(geometry)"
filled "--fullscreen"
xdotool key alt+Return
sleep 1
read -r _ _ w h <<<"$(geometry)"
[ "$w $h" = "1067 800" ] || fail "Alt+Enter: the window is ${w}x$h, not its own 1067 x 800"
xdotool key alt+Return
sleep 1
[ "$(geometry)" = "0 0 1920 1080" ] || fail "Alt+Enter again: the window is $(geometry)"
filled "Alt+Enter again"
kill -0 "$pid" 2>/dev/null || fail "the run ended early"
kill "$pid"
wait "$pid"
exit 0
RUN
chmod +x "$work/run.sh"

cd "$work/game" || exit 1
XDG_CONFIG_HOME=$work/config xvfb-run -a -s "-screen 0 1920x1080x24" "$work/run.sh"
