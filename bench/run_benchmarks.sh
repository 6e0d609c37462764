#!/usr/bin/env bash
# Runs every benchmark of a build (best a Release build):
#   bash bench/run_benchmarks.sh [BUILD_DIR] [SECONDS_PER_WINDOW_PHASE]
# The window figures run on a private virtual display (xvfb-run).
set -euo pipefail

window_figures() {
    local build=$1 phase=$2 dir
    echo "== the program: first frame and memory"
    dir=$(mktemp -d)
    cp -r "$build/game/." "$dir"
    cd "$dir"
    for run in 1 2 3; do
        local start pid frame rss
        start=$(date +%s.%N)
        TORVELD_BENCH_FIRST_FRAME=1 ./torveld3 >/dev/null 2>err.txt &
        pid=$!
        for _ in $(seq 100); do grep -q 'first frame at' err.txt && break; sleep 0.05; done
        sleep 1
        rss=$(awk '/VmHWM/ {print $2 / 1024}' "/proc/$pid/status")
        kill "$pid"
        wait "$pid" 2>/dev/null || true
        frame=$(sed -n 's/.*first frame at \([0-9.]*\).*/\1/p' err.txt)
        awk -v a="$start" -v b="$frame" -v r="$rss" -v n="$run" \
            'BEGIN { printf "run %s: first frame after %.1f ms, peak resident size %.1f MB\n", n, (b - a) * 1000, r }'
    done
    cd /
    rm -rf "$dir"
    echo "== the game in the window, software renderer"
    "$build/bench/bench_window" "$phase" 2>/dev/null
    echo "== the game in the window, OpenGL renderer (software rasteriser here)"
    SDL_RENDER_DRIVER=opengl "$build/bench/bench_window" "$phase" 2>/dev/null
}

if [ "${1:-}" = "--window" ]; then
    window_figures "$2" "$3"
    exit 0
fi

build=$(realpath "${1:-build}")
phase=${2:-20}
echo "== headless speed (1 virtual hour, three runs)"
for _ in 1 2 3; do "$build/bench/bench_headless" 3600; done
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run not found (package xvfb): no window figures"
    exit 0
fi
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$(realpath "$0")" --window "$build" "$phase"
