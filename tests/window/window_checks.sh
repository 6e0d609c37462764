# Sourced by the window's shell tests that play from a copy of the game
# folder: driven_window.sh with the tools the test needs, then a fresh copy
# of the game folder in $work/game.
# Usage: source window_checks.sh "TEST NAME" GAME_DIR TOOL...
what=$1
game_dir=$(realpath "$2")
shift 2
tools="$*"
. "$(dirname "$(realpath "${BASH_SOURCE[0]:-$0}")")/driven_window.sh"
cp -R "$game_dir"/. "$work/game"
