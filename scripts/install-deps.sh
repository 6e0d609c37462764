#!/usr/bin/env bash
# Installs, from Debian's archive, whatever the build and the tests need and
# this machine lacks. Safe to run again: it installs nothing that is there.
set -euo pipefail

packages=(
  g++ cmake make pkg-config     # compiler and build
  libsdl2-dev                   # window, keyboard, mouse and audio
  libpng-dev zlib1g-dev         # screenshots and contact sheets; reading the console fonts
  libinih-dev                   # the port's settings file
  libgtest-dev libgmock-dev     # tests
  console-data                  # the 8x16 code page 437 glyphs (default8x16.psf.gz)
  console-setup-linux           # the 8x8 glyphs (Uni2-VGA8.psf.gz)
  xvfb xauth                    # the window test on a machine without a display
  strace                        # the window test: no other program started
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
  emscripten                    # the browser build (WebAssembly)
  terser                        # the page's scripts minified
  chromium chromium-driver python3-selenium  # the browser tests in a headless Chromium
)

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
