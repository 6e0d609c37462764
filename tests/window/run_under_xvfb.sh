#!/bin/sh
# Runs a program on a virtual X display; exit 77 (skipped) without xvfb-run.
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run not found (package xvfb): skipping the window smoke test"
    exit 77
fi
here=$(dirname "$(realpath "$0")")
LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS
exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
