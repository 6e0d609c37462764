#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game in a window.
# Any arguments go to the game (for example: --scale 3, or a DOS command tail).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)"
cd build/game
exec ./torveld3 "$@"
