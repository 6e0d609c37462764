# What the install tests share: a temporary folder $work, removed at the
# end, and failures counted and named rather than ending at the first one.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
# The end of a test: status 1 after any failure, else it says "$*".
passed() {
    [ $failures -eq 0 ] || exit 1
    echo "$*"
}
