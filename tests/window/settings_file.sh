#!/bin/sh
# The settings file in a real window run: a bad line is named on stderr and
# the other lines hold; the volume the player changes (Ctrl+Minus) is merged
# into the file as it is at the end, with an edit made meanwhile, its
# comment and its line ends kept; a hang-up ends the program as closing the
# window does.
# Usage: settings_file.sh GAME_DIR. Exit 77 (skipped) without xvfb-run or
# xdotool.
set -u
game_dir=$(realpath "$1")
what="settings file"
. "$(dirname "$(realpath "$0")")/driven_window.sh"
ini=$work/config/torveld3/torveld3.ini
mkdir -p "$work/config/torveld3" "$work/home"
printf '; mine\r\n[sound]\r\nvolume = 300\r\nlow_pass = false\r\n[keys]\r\nW = Up\r\n' >"$ini"

cat >"$work/run.sh" <<RUN
#!/bin/sh
XDG_CONFIG_HOME="$work/config" "$game_dir/torveld3" --home "$work/home" >"$work/out" 2>"$work/err" &
pid=\$!
window=\$(timeout 30 xdotool search --sync --name "Torveld III" | head -1)
if [ -z "\$window" ]; then echo "no window"; kill "\$pid"; exit 1; fi
xdotool windowfocus --sync "\$window"
sleep 0.5
xdotool key ctrl+minus
sleep 0.5
# Edited while the game runs: the edit stays.
printf 'Q = Down\r\n' >>"$ini"
kill -HUP "\$pid"
wait "\$pid"
echo \$? >"$work/status"
RUN
chmod +x "$work/run.sh"
if ! xvfb-run -a -s "-screen 0 1024x768x24" "$work/run.sh"; then
    echo "the window run failed"; cat "$work/err"; exit 1
fi

failed=0
status=$(cat "$work/status")
if [ "$status" != 0 ]; then echo "the hang-up ended the run with status $status, not 0"; failed=1; fi
named="torveld3: the settings file $ini, line 3 (volume = 300): it wants a whole number 0..100; skipped"
if ! grep -qxF "$named" "$work/err"; then echo "the bad line is not named as '$named'"; failed=1; fi
printf '; mine\r\n[sound]\r\nvolume = 90\r\nlow_pass = false\r\n[keys]\r\nW = Up\r\nQ = Down\r\n' >"$work/expected"
if ! cmp -s "$work/expected" "$ini"; then
    echo "the settings file is not as expected:"; od -c "$ini"; failed=1
fi
[ $failed -eq 0 ] || { echo "stderr:"; cat "$work/err"; exit 1; }
echo "the settings file keeps its lines and takes the run's change"
