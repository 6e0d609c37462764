#!/usr/bin/env bash
# Runs every benchmark of a build (best a Release build) and prints each
# figure beside the floor's (bench_floor: a minimal SDL2 program that opens a
# window and presents through the window surface, as the game does without a
# GPU, once an 18.2 Hz tick; and, for a waiting dialog, one that presents
# only a text cell every other tick, as a cursor blinks), measured in the
# same run:
#   bash bench/run_benchmarks.sh [BUILD_DIR] [SECONDS_PER_WINDOW_PHASE] [LAUNCHES]
# The window figures run on a private virtual display (xvfb-run). The
# headless figures come with their instruction counts (valgrind's callgrind),
# which do not depend on the machine's load.
set -euo pipefail

# Median and worst of the numbers on stdin, one a line.
median_worst() {
    sort -n | awk '{ v[NR] = $1 } END { printf "median %.1f ms, worst %.1f ms (%d launches)", v[int((NR + 1) / 2)], v[NR], NR }'
}

# Waits $1 seconds without starting a process: a read that times out on a
# pipe of our own that nobody writes to.
exec {idle_fd}<> <(:)
pause() { read -r -t "$1" -u "$idle_fd" || true; }

# Whether the file $1 has a line with "first frame at", by builtins alone.
has_first_frame() {
    local line
    while IFS= read -r line; do [[ $line == *"first frame at"* ]] && return 0; done <"$1"
    return 1
}

# Launches a program LAUNCHES times and prints the milliseconds from its start
# to the first frame it reports on stderr ("first frame at EPOCH_SECONDS");
# the peak resident size of the last launch, a second after that frame, goes
# to the file named by $3. The start is bash's own clock just before the
# launch (no process is started to read it), and the wait for the frame
# starts no process while the program starts up either.
first_frames() {
    local launches=$1 rss_file=$2
    shift 2
    for _ in $(seq "$launches"); do
        local start pid frame
        : >err.txt
        start=$EPOCHREALTIME
        TORVELD_BENCH_FIRST_FRAME=1 "$@" >/dev/null 2>err.txt &
        pid=$!
        pause 0.3
        for _ in {1..200}; do has_first_frame err.txt && break; pause 0.02; done
        sleep 1
        awk '/VmHWM/ { print $2 / 1024 }' "/proc/$pid/status" >"$rss_file"
        kill "$pid"
        wait "$pid" 2>/dev/null || true
        frame=$(sed -n 's/.*first frame at \([0-9.]*\).*/\1/p' err.txt)
        awk -v a="$start" -v b="$frame" 'BEGIN { printf "%.1f\n", (b - a) * 1000 }'
    done
}

# Plays the game (the program itself) in its window for about $1 seconds
# with keys typed through the X server (xdotool): the diskette question, the
# dialog, the title, then a game with a turn and a hard drop every half
# second (a landing sound each time) and, after GAME OVER, the next ones.
# Prints the peak resident size of the whole session. The X server's pointer
# rests on the window, so that it has the keyboard.
played_session() {
    local seconds=$1 pid
    rm -f TORVELD3.CFG
    ./torveld3 >/dev/null 2>&1 &
    pid=$!
    pause 1.5
    xdotool mousemove 100 100
    xdotool key n; pause 1; xdotool key Return; pause 1.5; xdotool key space; pause 0.5; xdotool key space
    for _ in $(seq "$seconds"); do
        xdotool key Up; pause 0.25; xdotool key Right; pause 0.25
        xdotool key Return; pause 0.25; xdotool key space; pause 0.25
    done
    awk '/VmHWM/ { printf "%.1f MB", $2 / 1024 }' "/proc/$pid/status"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
}

window_figures() {
    local build=$1 phase=$2 launches=$3 dir
    dir=$(mktemp -d)
    cp -r "$build/game/." "$dir"
    cd "$dir"
    echo "== first frame (software path: the window surface)"
    echo "game:  $(first_frames "$launches" rss.txt ./torveld3 | median_worst), peak resident size a second after it $(cat rss.txt) MB"
    echo "floor: $(first_frames "$launches" rss.txt "$build/bench/bench_floor" 3600 | median_worst), peak resident size a second after it $(cat rss.txt) MB"
    echo "== peak memory over a played session of $((phase * 3)) s (the program itself, keys through the X server)"
    echo "SDL's own choice of audio driver: $(played_session "$((phase * 3))")"
    echo "SDL_AUDIODRIVER=alsa:             $(SDL_AUDIODRIVER=alsa played_session "$((phase * 3))")"
    echo "SDL_AUDIODRIVER=dummy:            $(SDL_AUDIODRIVER=dummy played_session "$((phase * 3))")"
    cd /
    rm -rf "$dir"
    echo "== the floors: CPU over $phase s each"
    "$build/bench/bench_floor" "$phase"
    "$build/bench/bench_floor" "$phase" blink
    echo
    echo "== the game in the window, software path, with an audio device (SDL's dummy driver)"
    SDL_AUDIODRIVER=dummy "$build/bench/bench_window" "$phase" 2>/dev/null
    echo "== the same without an audio device"
    SDL_AUDIODRIVER=none "$build/bench/bench_window" "$phase" 2>/dev/null
    echo "== the game in the window, OpenGL renderer (software rasteriser here), with an audio device"
    SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=opengl "$build/bench/bench_window" "$phase" 2>/dev/null
}

# Instructions per virtual second of each headless scenario over one virtual
# hour, of the run alone (platform::RunHeadlessIn: the script's reading, the
# program's start-up and its play), beside the wall figures.
instruction_counts() {
    local build=$1 scenario out
    { "$build/bench/bench_headless" 1 "no such scenario" 2>&1 || true; } | tr '"' '\n' | sed -n '4~2p' |
        while read -r scenario; do
            out=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null --toggle-collect='platform::RunHeadlessIn*' \
                "$build/bench/bench_headless" 3600 "$scenario" 1 2>&1)
            echo "$out" | grep -q "FAILED" && echo "  ($scenario: its probes did not show it)"
            echo "$out" | awk -v s="$scenario" '/virtual s per wall s/ { split($0, a, "("); seconds = a[2] + 0 }
                /Collected :/ { printf "%-34s %6.3f M instructions per virtual s\n", "game, " s, $4 / seconds / 1e6 }'
        done
}

if [ "${1:-}" = "--window" ]; then
    window_figures "$2" "$3" "$4"
    exit 0
fi

build=$(realpath "${1:-build}")
phase=${2:-20}
launches=${3:-30}
echo "== load: $(uptime)"
# bench_headless runs each scenario five times and prints the median with the
# range. Each run saves its dumps and the high-score table durably (flushed to
# the disk), as every file the program writes: on a disk other processes keep
# busy that is most of the wall time, so the same runs go once more with the
# game's folder in memory, where a flush costs nothing.
# One CPU for all runs: a run that moves between CPUs starts cold each time,
# and its figure moves by a third.
pin=()
command -v taskset >/dev/null 2>&1 && pin=(taskset -c "$(($(nproc) - 1))")
echo "== headless speed: virtual s per wall s over 1 virtual hour, the game's folder in $(dirname "$(mktemp -u)")"
"${pin[@]}" "$build/bench/bench_headless" 3600 all || echo "SOME RUNS DID NOT END AS SCRIPTED OR DID NOT SHOW THEIR SCENARIO"
if [ -d /dev/shm ]; then
    echo "== the same, the game's folder in memory (/dev/shm)"
    TMPDIR=/dev/shm "${pin[@]}" "$build/bench/bench_headless" 3600 all ||
        echo "SOME RUNS DID NOT END AS SCRIPTED OR DID NOT SHOW THEIR SCENARIO"
fi
if command -v valgrind >/dev/null 2>&1; then
    echo "== headless instructions (callgrind), one virtual hour"
    instruction_counts "$build"
else
    echo "valgrind not found: no instruction counts"
fi
echo "== load: $(uptime)"
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run not found (package xvfb): no window figures"
    exit 0
fi
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$(realpath "$0")" --window "$build" "$phase" "$launches"
echo "== load: $(uptime)"
