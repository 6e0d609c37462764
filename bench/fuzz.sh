#!/usr/bin/env bash
# Builds the fuzzing programs (the `fuzz` preset) and runs each for SECONDS,
# starting from its seeds; exits non-zero when any run finds something (a
# crash, a failed check, a sanitizer report, a hang longer than 10 s, more
# than 2 GB).
# Usage: bash bench/fuzz.sh SECONDS [TARGET ...]   (default: both tiers)
# The fast tier (read_*) calls each reader straight on its input; the
# second tier runs the whole game for each input. FUZZ_TIERS=fast or
# FUZZ_TIERS=game runs one tier only; FUZZ_GAME_SECONDS=N gives the second
# tier N seconds a target instead of SECONDS.
# FUZZ_PARALLEL=N runs N programs at once (default 2; it also sets the
# build's jobs). FUZZ_WORK=DIR holds the corpora, logs and findings
# (default build-fuzz/fuzzing). Extra libFuzzer options: FUZZ_OPTIONS.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:?usage: bash bench/fuzz.sh SECONDS [TARGET ...]}"
shift
parallel="${FUZZ_PARALLEL:-2}"
fast_targets=(read_shapes read_cga_tiles read_ega_tiles read_vga_tiles read_high_scores read_config read_help
    read_document read_music read_script read_poke read_settings read_web_keys)
game_targets=(shapes cga_tiles ega_tiles vga_tiles high_scores config help document music script poke)
case "${FUZZ_TIERS:-both}" in
    fast) all_targets=("${fast_targets[@]}") ;;
    game) all_targets=("${game_targets[@]}") ;;
    both) all_targets=("${fast_targets[@]}" "${game_targets[@]}") ;;
    *)
        echo "fuzz.sh: FUZZ_TIERS is fast, game or both"
        exit 2
        ;;
esac
targets=("${@:-${all_targets[@]}}")
game_seconds="${FUZZ_GAME_SECONDS:-$seconds}"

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
# kept in the tree (a fast target shares its reader's). The whole-game help
# viewer's and pager's inputs start with a count of event bytes
# (tests/fuzz/fuzz_game.h): none, or a few keys and a click.
seed() {
    local target="$1" dir="$2"
    case "$target" in
        shapes | read_shapes) cp "$game/SHAPES.DAT" "$dir/" ;;
        cga_tiles | read_cga_tiles) cp "$game/CGA.DAT" "$dir/" ;;
        ega_tiles | read_ega_tiles) cp "$game/EGA.DAT" "$dir/" ;;
        vga_tiles | read_vga_tiles) cp "$game/VGA.DAT" "$dir/" ;;
        high_scores | read_high_scores) cp "$game/TORVELD3.HSC" "$dir/" ;;
        read_help) cp "$game/TORVELD3.HLP" "$dir/" ;;
        read_document) cp "$game/TORVELD3.DOC" "$dir/" ;;
        help | document)
            local file="$game/TORVELD3.HLP"
            [ "$target" = document ] && file="$game/TORVELD3.DOC"
            { printf '\x00'; cat "$file"; } >"$dir/no_events"
            # Down, PgDn, End, Tab, Enter, a click at (41, 13), Esc.
            { printf '\x09\x01\x03\x05\x06\x08\xc0\x28\x0c\x09'; cat "$file"; } >"$dir/keys_and_click"
            ;;
    esac
    local kept="$seeds_in_tree/${target#read_}"
    if [ -d "$kept" ]; then cp "$kept"/* "$dir/"; fi
}

run() {
    local target="$1" dir="$work/$1"
    rm -rf "$dir"
    mkdir -p "$dir/seeds" "$dir/corpus" "$dir/findings" "$dir/tmp"
    seed "$target" "$dir/seeds"
    local time="$game_seconds" fast=() asan="${ASAN_OPTIONS:-}"
    if [[ "$target" == read_* ]]; then
        time="$seconds"
        # The readers' own messages (a damaged file's) would fill the log
        # thousands of times a second; the fuzzer's report and a failed
        # check's message still come through.
        fast=(-close_fd_mask=2)
        # A damaged file ends its reader by an exception, after which the
        # check for stack use after return scans its whole spare stack: a
        # third of a reader's time. The second tier keeps that check. A
        # smaller quarantine still holds many inputs' freed memory.
        asan="detect_stack_use_after_return=0:quarantine_size_mb=16${asan:+:$asan}"
        # The pager works a page at a time: 2 KB (ten pages) reach all it
        # does, in half the time the whole shipped file takes.
        if [ "$target" = read_document ]; then fast+=(-max_len=2048); fi
    fi
    # TMPDIR: each process's copy of the game folder lands in the target's folder.
    # shellcheck disable=SC2086
    ASAN_OPTIONS="$asan" TMPDIR="$dir/tmp" "$build/tests/fuzz/fuzz_$target" -max_total_time="$time" -timeout=10 \
        -rss_limit_mb=2048 -artifact_prefix="$dir/findings/" -print_final_stats=1 "${fast[@]}" ${FUZZ_OPTIONS:-} \
        "$dir/corpus" "$dir/seeds" >"$dir/log" 2>&1
}

figure() { grep -o "stat::$1: *[0-9]*" "$2" | grep -o '[0-9]*$' | tail -1; }

summary() {
    local target="$1" status="$2" dir="$work/$1" runs rate cov findings
    runs="$(figure number_of_executed_units "$dir/log")"
    rate="$(figure average_exec_per_sec "$dir/log")"
    cov="$(grep -o 'cov: [0-9]*' "$dir/log" | tail -1 | grep -o '[0-9]*')"
    findings="$(find "$dir/findings" -type f | wc -l)"
    printf '%-17s %10s runs %7s/s  cov %5s  exit %s  findings: %s in %s\n' "$target" "${runs:-?}" \
        "${rate:-?}" "${cov:-?}" "$status" "$findings" "$dir/findings"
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
