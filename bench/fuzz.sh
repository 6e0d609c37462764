#!/usr/bin/env bash
# Builds the fuzzing programs (the `fuzz` preset) and runs each for SECONDS,
# starting from its seeds; exits non-zero when any run finds something (a
# crash, a sanitizer report, a hang longer than 10 s, more than 2 GB).
# Usage: bash bench/fuzz.sh SECONDS [TARGET ...]   (default: every target)
# FUZZ_PARALLEL=N runs N programs at once (default 2; it also sets the
# build's jobs). FUZZ_WORK=DIR holds the corpora, logs and findings
# (default build-fuzz/fuzzing). Extra libFuzzer options: FUZZ_OPTIONS.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:?usage: bash bench/fuzz.sh SECONDS [TARGET ...]}"
shift
parallel="${FUZZ_PARALLEL:-2}"
all_targets=(shapes cga_tiles ega_tiles vga_tiles high_scores config help document music script poke)
targets=("${@:-${all_targets[@]}}")

build=build-fuzz
game="$build/game"
work="$(realpath -m "${FUZZ_WORK:-$build/fuzzing}")"
mkdir -p "$work"
if ! { cmake --preset fuzz && cmake --build --preset fuzz -j"$parallel"; } >"$work/build.log" 2>&1; then
    tail -40 "$work/build.log"
    echo "fuzz.sh: the fuzz preset did not build (the whole output: $work/build.log)"
    exit 1
fi
seeds_in_tree=tests/fuzz/corpus

# The seeds of a target: the shipped file it reads, and the small inputs
# kept in the tree. The help viewer's and the pager's inputs start with a
# count of event bytes (tests/fuzz/fuzz_game.h): none, or a few keys and a
# click.
seed() {
    local target="$1" dir="$2"
    case "$target" in
        shapes) cp "$game/SHAPES.DAT" "$dir/" ;;
        cga_tiles) cp "$game/CGA.DAT" "$dir/" ;;
        ega_tiles) cp "$game/EGA.DAT" "$dir/" ;;
        vga_tiles) cp "$game/VGA.DAT" "$dir/" ;;
        high_scores) cp "$game/TORVELD3.HSC" "$dir/" ;;
        help | document)
            local file="$game/TORVELD3.HLP"
            [ "$target" = document ] && file="$game/TORVELD3.DOC"
            { printf '\x00'; cat "$file"; } >"$dir/no_events"
            # Down, PgDn, End, Tab, Enter, a click at (41, 13), Esc.
            { printf '\x09\x01\x03\x05\x06\x08\xc0\x28\x0c\x09'; cat "$file"; } >"$dir/keys_and_click"
            ;;
    esac
    if [ -d "$seeds_in_tree/$target" ]; then cp "$seeds_in_tree/$target"/* "$dir/"; fi
}

run() {
    local target="$1" dir="$work/$1"
    rm -rf "$dir"
    mkdir -p "$dir/seeds" "$dir/corpus" "$dir/findings" "$dir/tmp"
    seed "$target" "$dir/seeds"
    # TMPDIR: each process's copy of the game folder lands in the target's folder.
    # shellcheck disable=SC2086
    TMPDIR="$dir/tmp" "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -artifact_prefix="$dir/findings/" -print_final_stats=1 ${FUZZ_OPTIONS:-} \
        "$dir/corpus" "$dir/seeds" >"$dir/log" 2>&1
}

summary() {
    local target="$1" status="$2" dir="$work/$1" runs findings
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$dir/log" | grep -o '[0-9]*$' | tail -1)"
    findings="$(find "$dir/findings" -type f | wc -l)"
    printf '%-12s %10s runs in %ss  exit %s  findings: %s in %s\n' "$target" "${runs:-?}" "$seconds" \
        "$status" "$findings" "$dir/findings"
    if [ "$status" -ne 0 ] || [ "$findings" -ne 0 ]; then
        echo "--- $target: the end of $dir/log"
        tail -40 "$dir/log"
        return 1
    fi
}

# Stack traces with function names and lines.
symbolizer=/usr/lib/llvm-16/bin/llvm-symbolizer
[ -x "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH="$symbolizer"

declare -A pid_of
failed=0
finish() {
    local target="$1" status=0
    wait "${pid_of[$target]}" || status=$?
    summary "$target" "$status" || failed=1
}
running=()
for target in "${targets[@]}"; do
    run "$target" &
    pid_of[$target]=$!
    running+=("$target")
    if [ ${#running[@]} -ge "$parallel" ]; then
        finish "${running[0]}"
        running=("${running[@]:1}")
    fi
done
for target in "${running[@]}"; do finish "$target"; done
exit "$failed"
