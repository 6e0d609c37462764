#!/bin/sh
# Without a display the program says so and ends with status 1 at once
# (instead of waiting on an invisible window), and it starts no other
# program (no session bus launched) on a display either.
# Usage: no_display.sh GAME_DIR
set -u
game_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$game_dir" "$work/game"
cd "$work/game" || exit 1
failed=0

# Each case: the environment, then what stderr must say. The time limit only
# keeps a hanging run from hanging the test.
check() {
    label=$1
    shift
    env "$@" timeout 20 ./torveld3 >/dev/null 2>"$work/err"
    status=$?
    if [ "$status" -ne 1 ] || ! grep -q "torveld3: .*display" "$work/err"; then
        echo "FAIL ($label): status $status, stderr:"
        cat "$work/err"
        failed=1
    fi
}
check "nothing set" -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER
check "the display refuses" -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:97531
check "the offscreen driver" SDL_VIDEODRIVER=offscreen
check "the dummy driver" SDL_VIDEODRIVER=dummy

# On a display: the only program started is the game itself.
if command -v strace >/dev/null 2>&1 && command -v xvfb-run >/dev/null 2>&1; then
    env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR xvfb-run -a \
        strace -f -e trace=execve -o "$work/trace" timeout 3 ./torveld3 >/dev/null 2>&1
    others=$(grep 'execve(' "$work/trace" | grep -v -e '"./torveld3"' -e 'timeout')
    if [ -n "$others" ]; then
        echo "FAIL: other programs started:"
        echo "$others"
        failed=1
    fi
else
    echo "strace or xvfb-run missing: the check for started programs is skipped"
fi
exit $failed
