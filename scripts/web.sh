#!/usr/bin/env bash
# The game in a browser page.
#   bash scripts/web.sh            installs what is missing, builds, and serves
#                                  the page at http://127.0.0.1:8080/ (PORT=... to change)
#   bash scripts/web.sh build DIR  only builds, and leaves in DIR the page's
#                                  index.html and everything it loads
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"

build() {
  local out="$1"
  bash scripts/install-deps.sh  # emscripten among the rest
  # The native generators and data files first; then only the game is
  # cross-compiled (see platform/web/CMakeLists.txt).
  cmake -S . -B build-web-native -DCMAKE_BUILD_TYPE=Release -DTORVELD_TESTS=OFF >/dev/null
  cmake --build build-web-native -j4 --target psf_to_cpp make_tile_codes stamp_program game_text_data game_binary_data \
    torveld3_window_icon
  export NODE_PATH=/usr/share/nodejs
  cmake --preset web >/dev/null
  cmake --build --preset web -j4
  mkdir -p "$out"
  cp build-web/page/index.html build-web/page/page.css build-web/page/loading.js build-web/page/page.js \
     build-web/page/touch.js build-web/page/gamepad.js build-web/page/torveld3.js \
     build-web/page/torveld3.wasm build-web/page/torveld3.data "$out"/
  echo "The page is in $out"
}

case "${1:-serve}" in
  build)
    [ $# -eq 2 ] || { echo "usage: bash scripts/web.sh [build DIR]" >&2; exit 2; }
    mkdir -p "$2"
    build "$(cd "$2" && pwd)"
    ;;
  serve)
    build "$root/build-web/site"
    port="${PORT:-8080}"
    echo "Serving the game at http://127.0.0.1:$port/ (Ctrl+C stops)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/build-web/site"
    ;;
  *)
    echo "usage: bash scripts/web.sh [build DIR]" >&2
    exit 2
    ;;
esac
