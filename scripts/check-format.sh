#!/usr/bin/env bash
# Fails when a C++ file differs from what clang-format makes of it, and says
# which. `bash scripts/check-format.sh --fix` rewrites them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
format=clang-format-16
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  "$format" -i "${files[@]}"
  exit 0
fi
"$format" --dry-run -Werror "${files[@]}"
# A merge's conflict markers left in any tracked file.
if git grep -n -E '^(<<<<<<<|>>>>>>>) ' -- . ':!*.png'; then
  echo "conflict markers left in the files above" >&2
  exit 1
fi
