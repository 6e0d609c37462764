#!/usr/bin/env bash
# Installs what is missing, checks the code's layout and names, then builds
# and runs every test three times: in the normal build (warnings are
# errors), under AddressSanitizer and UndefinedBehaviorSanitizer, and built
# by clang; then fuzzes every input
# file for a short while (bench/fuzz.sh); then builds the browser page and
# runs the browser tests against the normal build's headless game, in a
# headless Chromium and then in a headless Firefox ESR.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh all
jobs="$(nproc)"

echo "=== layout: clang-format"
bash scripts/check-format.sh

echo "=== names: clang-tidy"
bash scripts/check-names.sh

# Without the window the platform must configure and build with no SDL2.
echo "=== build: platform without the window"
cmake -S . -B build-nowin -DTORVELD_WINDOW=OFF -DTORVELD_TESTS=OFF -DTORVELD_WERROR=ON >/dev/null
cmake --build build-nowin -j"$jobs" --target platform_start check_private_headers

for preset in ci asan clang; do
  echo "=== build: $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
  echo "=== tests: $preset"
  ctest --preset "$preset" -j"$jobs" --timeout 900 --output-on-failure
done

echo "=== fuzzing: each reader for 10 s, each input through the whole game for 15 s"
FUZZ_PARALLEL="$jobs" FUZZ_GAME_SECONDS=15 bash bench/fuzz.sh 10

echo "=== browser: build the page and test it in a headless Chromium"
bash scripts/web.sh build build-web/site build-web/test-site
/usr/bin/python3 tests/web/page_test.py build-web/site build-web/test-site build-ci/game/torveld3
echo "=== browser: the page as a player meets it, in a headless Chromium"
/usr/bin/python3 tests/web/player_test.py build-web/site build-web/test-site build-ci/game/torveld3
echo "=== browser: the page in a headless Firefox ESR"
/usr/bin/python3 tests/web/firefox_test.py build-web/site build-web/test-site build-ci/game/torveld3
