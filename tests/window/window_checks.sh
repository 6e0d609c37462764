# Sourced by the window's shell tests: the tools a test needs (exit 77,
# skipped, without one), the leak suppressions for SDL's X libraries, and a
# fresh copy of the game folder in $work (removed at exit).
# Usage: source window_checks.sh "TEST NAME" GAME_DIR TOOL...
what=$1
game_dir=$(realpath "$2")
shift 2
for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool not found: skipping the $what test"
        exit 77
    fi
done
LSAN_OPTIONS="suppressions=$(dirname "$(realpath "${BASH_SOURCE[0]:-$0}")")/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -R "$game_dir"/. "$work/game"
