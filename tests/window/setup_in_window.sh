#!/bin/sh
# torveld3 --setup in the window: a key already bound to another game key is
# taken as the key itself, OK writes it and ends the program with status 0,
# and the window writes nothing over it at the end.
# Usage: setup_in_window.sh GAME_DIR. Exit 77 (skipped) without xvfb-run or
# xdotool.
set -u
game_dir=$(realpath "$1")
what="settings screen in the window"
. "$(dirname "$(realpath "$0")")/driven_window.sh"
mkdir -p "$work/config/torveld3"
printf '[keys]\nW = Up\n' >"$work/config/torveld3/torveld3.ini"
export XDG_CONFIG_HOME="$work/config" GAME_DIR="$game_dir" WORK="$work"

# The Keys group is the eighth field, BIND KEY the ninth; Left is its first key.
cat >"$work/play.sh" <<'PLAY'
#!/bin/sh
"$GAME_DIR/torveld3" --setup >"$WORK/out" 2>"$WORK/err" &
pid=$!
window=$(timeout 30 xdotool search --sync --name "Torveld III" | head -1)
if [ -z "$window" ]; then echo "no window"; kill "$pid"; exit 1; fi
xdotool windowfocus --sync "$window"
sleep 1
# A window key first: the window's own change must not be written over
# what the screen saves.
for key in ctrl+minus Tab Tab Tab Tab Tab Tab Tab Tab space w Return; do xdotool key "$key"; sleep 0.3; done
# OK ends the program; a window still open after it is a failure.
i=0
while kill -0 "$pid" 2>/dev/null && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
if kill -0 "$pid" 2>/dev/null; then echo "the settings screen did not end at OK"; kill "$pid"; exit 1; fi
wait "$pid"
PLAY
chmod +x "$work/play.sh"
if ! (cd "$work" && xvfb-run -a -s "-screen 0 1024x768x24" "$work/play.sh"); then
    echo "the settings screen in the window failed"; cat "$work/err"; exit 1
fi
if ! grep -qx "W = Left" "$work/config/torveld3/torveld3.ini"; then
    echo "W was not bound to Left:"; cat "$work/config/torveld3/torveld3.ini"; exit 1
fi
if grep -q "Up = Left" "$work/config/torveld3/torveld3.ini"; then
    echo "the screen took W's binding, not W"; exit 1
fi
exit 0
