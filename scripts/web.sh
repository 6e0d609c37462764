#!/usr/bin/env bash
# The game in a browser page.
#   bash scripts/web.sh            installs what is missing, builds, and serves
#                                  the page at http://127.0.0.1:8080/ (PORT=... to change)
#   bash scripts/web.sh build DIR [TEST_DIR]
#                                  only builds, and leaves in DIR the page's
#                                  index.html and everything it loads (each
#                                  file with its compressed FILE.gz); with
#                                  TEST_DIR, also the tests' page there: the
#                                  same with the hook through which the
#                                  browser tests script the game (?script=)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"

# copy_page FROM TO: the built page's files, with their times (the server
# tells a browser by them whether a file it has changed).
copy_page() {
  cp -p "$1"/* "$2"/
}

build() {
  local out="$1" test_out="${2:-}"
  bash scripts/install-deps.sh all  # emscripten among the rest
  # The native generators and data files first; then only the game is
  # cross-compiled (see platform/web/CMakeLists.txt).
  cmake -S . -B build-web-native -DCMAKE_BUILD_TYPE=Release -DTORVELD_TESTS=OFF >/dev/null
  cmake --build build-web-native -j4 --target psf_to_cpp make_tile_codes stamp_program game_text_data game_binary_data \
    torveld3_window_icon
  export NODE_PATH=/usr/share/nodejs
  cmake --preset web >/dev/null
  cmake --build --preset web -j4
  copy_page build-web/page "$out"
  echo "The page is in $out"
  if [ -n "$test_out" ]; then
    cmake --build --preset web -j4 --target torveld3_test_page_site
    copy_page build-web/test-page "$test_out"
    echo "The tests' page is in $test_out"
  fi
}

case "${1:-serve}" in
  build)
    [ $# -eq 2 ] || [ $# -eq 3 ] || { echo "usage: bash scripts/web.sh [build DIR [TEST_DIR]]" >&2; exit 2; }
    mkdir -p "$2" ${3:+"$3"}
    build "$(cd "$2" && pwd)" "${3:+$(cd "$3" && pwd)}"
    ;;
  serve)
    mkdir -p "$root/build-web/site"
    build "$root/build-web/site"
    exec python3 scripts/serve_page.py --port "${PORT:-8080}" "$root/build-web/site"
    ;;
  *)
    echo "usage: bash scripts/web.sh [build DIR [TEST_DIR]]" >&2
    exit 2
    ;;
esac
