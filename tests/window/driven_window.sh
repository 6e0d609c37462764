# What the scripts that drive a real window share (sourced): they are
# skipped (exit 77) without one of $tools (by default xvfb-run and xdotool),
# the leak checker knows the display libraries' own leaks, and $work is a
# temporary folder removed at the end. $what names the test in the skip
# message.
for tool in ${tools:-xvfb-run xdotool}; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool not found: skipping the $what test"
        exit 77
    fi
done
LSAN_OPTIONS="suppressions=$(dirname "$(realpath "$0")")/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
