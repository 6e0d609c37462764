#!/usr/bin/env bash
# Installs, from Debian's archive, what this machine lacks of one of two sets:
#   bash scripts/install-deps.sh play   what building and playing the game needs
#   bash scripts/install-deps.sh [all]  that and everything the tests, the
#                                       package and the browser build need
# Safe to run again: it installs nothing that is there.
set -euo pipefail

play=(
  g++ cmake make pkg-config     # compiler and build
  libsdl2-dev                   # window, keyboard, mouse and audio
  libpng-dev zlib1g-dev         # screenshots and icons; reading the console fonts
  console-data                  # the 8x16 code page 437 glyphs (default8x16.psf.gz)
  console-setup-linux           # the 8x8 glyphs (Uni2-VGA8.psf.gz)
)
rest=(
  libgtest-dev libgmock-dev     # tests
  xvfb xauth                    # the window test on a machine without a display
  openbox                       # the window tests under a window manager (window memory)
  imagemagick                   # the window tests read the screen (notices, fullscreen)
  x11-utils                     # xprop and xwininfo: where the window tests find the window
  strace                        # the window test: no other program started; --help reads no file
  xdotool                       # keys typed into that window by the record-and-replay test and the benchmark
  valgrind                      # the benchmarks' instruction counts (callgrind)
  clang-format-16               # the one code layout, checked by the tests
  clang-tidy-16 clang-tools-16 python3-yaml  # the naming check: run-clang-tidy, clang-apply-replacements
  clang-16 libclang-rt-16-dev   # the second compiler; its sanitizer and libFuzzer runtimes (bench/fuzz.sh)
  llvm-16                       # llvm-symbolizer: names and lines in the fuzzers' stack traces
  binutils                      # strip and readelf: the self-check of a stripped program
  desktop-file-utils appstream  # validators of the installed desktop entry and AppStream data
  mandoc                        # lint of the manual
  dpkg-dev                      # cpack -G DEB: the package's library dependencies
  lintian                       # Debian's checks of the package
  emscripten                    # the browser build (WebAssembly)
  terser                        # the page's scripts minified
  zopfli                        # the page's files compressed tighter than gzip -9 does
  chromium chromium-driver python3-selenium  # the browser tests in a headless Chromium
  firefox-esr                   # and in a headless Firefox ESR (tests/web/marionette.py drives it)
)

case "${1:-all}" in
  play) packages=("${play[@]}") ;;
  all) packages=("${play[@]}" "${rest[@]}") ;;
  *) echo "usage: bash scripts/install-deps.sh [play|all]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
