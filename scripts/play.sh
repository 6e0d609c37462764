#!/usr/bin/env bash
# Installs what building and playing needs and is missing, builds only the
# game (no tests), and starts it in a window.
# Any arguments go to the game (for example: --scale 3, or a DOS command tail).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh play
cmake --preset play >/dev/null
cmake --build --preset play -j"$(nproc)"
cd build/game
exec ./torveld3 "$@"
