#!/bin/sh
# A game played in the real window with --record, then replayed headless
# from the recorded script: the screenshots taken with PrintScreen during
# play must come out of the replay byte for byte.
# Usage: record_and_replay.sh GAME_DIR. Exit 77 (skipped) without xvfb-run
# or xdotool.
set -u
game_dir=$(realpath "$1")
what="record and replay"
. "$(dirname "$(realpath "$0")")/driven_window.sh"
# The player's own settings file stays out of it, and untouched.
export XDG_CONFIG_HOME="$work/config"
for side in played replayed; do
    mkdir "$work/$side"
    cp -R "$game_dir"/. "$work/$side"
    printf 'VGA SPEAKER\r\n' > "$work/$side/TORVELD3.CFG"
done

# Plays in the window: answers the diskette question, starts a game, then
# moves, turns and drops pieces quickly (keys a tick apart or within one
# tick), with a screenshot now and then and a focus loss halfway, and quits
# with "x" (a game that is over by then is closed). A third of the way the
# settings screen comes up over the game with F11 and mutes the sound: the
# replay knows nothing of that either, and the screenshot around it match.
cat > "$work/play.sh" <<'PLAY'
#!/bin/sh
./torveld3 --record rec.script > game.out 2> game.err &
pid=$!
window=$(timeout 30 xdotool search --sync --name "Torveld III" | head -1)
if [ -z "$window" ]; then echo "no window"; kill "$pid"; exit 1; fi
xdotool windowfocus --sync "$window"
sleep 0.5
root=$(xdotool search --maxdepth 0 --name "" | head -1)
press() { xdotool key "$1"; sleep "$2"; }
press n 2; press x 0.3; press space 1
i=0
while [ $i -lt 60 ]; do
    case $((i % 7)) in
        0) press Left 0.07;; 1) press Up 0.13;; 2|3) press Right 0.05;; 4) press space 0.11;;
        5) press Down 0.09;; 6) press Right 0.15;;
    esac
    [ $((i % 15)) -eq 14 ] && press Print 0.02
    if [ $i -eq 20 ]; then
        press F11 1
        for key in Tab Tab Tab Tab space; do press $key 0.2; done
        press Return 0.5
    fi
    # Halfway the window loses the focus for a while (the game pauses):
    # the replay knows nothing of it and must still come out the same.
    if [ $i -eq 30 ]; then
        xdotool windowfocus "$root"
        sleep 1.5
        xdotool windowfocus --sync "$window"
        sleep 0.2
    fi
    i=$((i + 1))
done
press Print 0.5
xdotool key x
sleep 1
kill "$pid" 2>/dev/null
wait "$pid"
exit 0
PLAY
chmod +x "$work/play.sh"

cd "$work/played" || exit 1
export XDG_CONFIG_HOME="$work/config"
if ! xvfb-run -a -s "-screen 0 1024x768x24" "$work/play.sh"; then
    echo "the window run failed"; cat game.err; exit 1
fi
if ! grep -qx "muted = true" "$work/config/torveld3/torveld3.ini" 2>/dev/null; then
    echo "the settings screen over the game did not save the mute"; cat game.err; exit 1
fi
shots=$(ls SHOT*.png 2>/dev/null)
if [ "$(echo "$shots" | wc -w)" -ne 5 ]; then
    echo "expected five screenshots from the window, found: $shots"; cat game.err; exit 1
fi

cd "$work/replayed" || exit 1
cp "$work/played/rec.script" .
if ! ./torveld3 --headless --script rec.script > /dev/null; then
    echo "the replay failed"; cat rec.script; exit 1
fi
status=0
for shot in $shots; do
    if ! cmp -s "$work/played/$shot" "$shot"; then
        echo "$shot differs between the window and the replay"
        status=1
    fi
done
[ $status -eq 0 ] || cat rec.script
exit $status
