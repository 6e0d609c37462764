#!/bin/bash
# The window's place and size kept across starts under a window manager
# (openbox on a virtual X display of 1280 x 1024):
#   - moved once, the window opens where it was left at each of five starts,
#     and the settings file keeps that place (no creep by the frame's size);
#   - a --scale too large for the desktop opens whole on it, and its size is
#     not what a plain start opens at next;
#   - the window cannot be made smaller than 320 x 240, and is not kept so.
# Every run is closed as a player closes the window and must end with 0.
# Usage: window_memory.sh GAME_DIR. Exit 77 (skipped) without xvfb-run,
# xdotool or openbox.
set -u
source "$(dirname "$(realpath "$0")")/window_checks.sh" "window memory" "$1" xvfb-run xdotool openbox xprop xwininfo
printf 'VGA SPEAKER\r\n' >"$work/game/TORVELD3.CFG"
mkdir -p "$work/config/torveld3"
printf '[window]\nx = 100\ny = 80\nwidth = 640\nheight = 480\n' >"$work/config/torveld3/torveld3.ini"

cat >"$work/runs.sh" <<'RUNS'
#!/bin/bash
set -u
ini=$XDG_CONFIG_HOME/torveld3/torveld3.ini
fail() { echo "$*"; cat game.err; exit 1; }
openbox >/dev/null 2>&1 &
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
# Starts the program with the arguments; sets $pid and $window.
start() {
    ./torveld3 "$@" >game.out 2>game.err &
    pid=$!
    window=$(timeout 30 xdotool search --sync --name "Torveld III" | head -1)
    [ -n "$window" ] || { kill "$pid"; fail "no window for: $*"; }
    settle
}
# Waits until the window manager has done with the window: the same place
# and size for half a second (at most ten).
settle() {
    local last="" now
    for _ in $(seq 20); do
        sleep 0.5
        now=$(geometry)
        [ "$now" = "$last" ] && return
        last=$now
    done
}
# The window's inside on the screen as "X Y W H".
geometry() {
    xwininfo -id "$window" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
        /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}'
}
# Closes the window as a player does (the window manager's Alt+F4).
finish() {
    xdotool windowfocus --sync "$window"
    xdotool key alt+F4
    wait "$pid"
    local status=$?
    [ $status -eq 0 ] || fail "the run ended with $status, not 0"
}
place() { grep -E '^(x|y|width|height) =' "$ini" | tr '\n' ' '; }

start
xdotool windowmove --sync "$window" 300 200
settle
moved=$(geometry)
finish
kept=$(place)
for n in 2 3 4 5; do
    start
    now=$(geometry)
    finish
    [ "$now" = "$moved" ] || fail "start $n opened at $now, not where it was left ($moved)"
    [ "$(place)" = "$kept" ] || fail "start $n saved $(place), not $kept"
done

start --scale 16
read -r x y w h <<<"$(geometry)"
finish
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1280 ] && [ $((y + h)) -le 1024 ] ||
    fail "--scale 16 opened at $x,$y ${w}x$h, not on the 1280 x 1024 desktop"
grep -q '^width = 640$' "$ini" || fail "--scale 16 was saved as the window's size: $(place)"

start
xdotool windowsize "$window" 100 60
settle
read -r x y w h <<<"$(geometry)"
finish
[ "$w" -ge 320 ] && [ "$h" -ge 240 ] || fail "the window was made ${w}x$h, smaller than 320 x 240"
saved_w=$(sed -n 's/^width = //p' "$ini")
saved_h=$(sed -n 's/^height = //p' "$ini")
[ "${saved_w:-0}" -ge 320 ] && [ "${saved_h:-0}" -ge 240 ] || fail "saved below 320 x 240: $(place)"
exit 0
RUNS
chmod +x "$work/runs.sh"

cd "$work/game" || exit 1
XDG_CONFIG_HOME=$work/config xvfb-run -a -s "-screen 0 1280x1024x24" "$work/runs.sh"
