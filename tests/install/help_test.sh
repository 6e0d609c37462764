#!/bin/bash
# What --help and --version say, and what they leave alone.
# Usage: help_test.sh PROGRAM MANUAL README VERSION
#   - --version says "Torveld III VERSION", the build's version;
#   - every option of --help is in the manual's list of options, in its
#     synopsis and in the README's table of options, with a value where
#     --help gives it one, and neither has an option that --help lacks;
#   - --help and --version, with a damaged settings file in place, read and
#     write no file of the player's folders and say nothing on stderr.
set -u
program=$1
manual=$2
readme=$3
version=$4
source "$(dirname "$(realpath "$0")")/checks.sh"

said=$("$program" --version)
[ "$said" = "Torveld III $version" ] || fail "--version says '$said', not 'Torveld III $version'"

# One line per option, "--name" or "--name VALUE".
"$program" --help >"$work/help" || fail "--help ended with status $?"
sed -nE 's/^  (--[a-z]+)( [A-Z]+)?.*/\1\2/p' "$work/help" | sed -E 's/ [A-Z]+$/ VALUE/' | sort >"$work/from-help"
sed -nE 's/^\.It Fl \\(-[a-z-]+)( Ar [a-z]+)?.*/-\1\2/p' "$manual" | sed -E 's/ Ar [a-z]+$/ VALUE/' |
    sort >"$work/from-list"
# The synopsis: ".Op Fl \-name [Ar value]" lines and ".Fl \-help | \-version".
sed -n '/^\.Sh SYNOPSIS/,/^\.Sh /p' "$manual" | grep -oE 'Fl \\-[a-z]+( Ar [a-z]+)?|\| \\-[a-z]+' |
    sed -E 's/^(Fl |\| )\\-/--/; s/ Ar [a-z]+$/ VALUE/' | sort >"$work/from-synopsis"
# The README's rows "| `--name VALUE` |" and "| `--help`, `--version` |".
grep -E '^\| `--' "$readme" | cut -d'|' -f2 | grep -oE '`--[a-z]+( [A-Z]+)?`' | tr -d '`' |
    sed -E 's/ [A-Z]+$/ VALUE/' | sort >"$work/from-readme"
[ -s "$work/from-help" ] || fail "no options found in --help: $(cat "$work/help")"
for part in list synopsis readme; do
    if ! diff "$work/from-help" "$work/from-$part" >"$work/diff"; then
        fail "--help (<) and the $part (>) name other options: $(cat "$work/diff")"
    fi
done

# --help and --version touch nothing, not even a damaged settings file.
mkdir -p "$work/config/torveld3" "$work/data" "$work/home"
# A zero byte: a start would rename this file aside.
printf '[sound]\nvolume = 101\n\0\n' >"$work/config/torveld3/torveld3.ini"
(cd "$work" && find config data home -printf '%p %s %T@\n' | sort) >"$work/before"
for option in --help --version; do
    tracer=()
    command -v strace >/dev/null && tracer=(strace -f -qq -e trace=%file -o "$work/trace")
    # (A sanitizer build's leak check cannot run under strace.)
    XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data HOME=$work/home ASAN_OPTIONS=detect_leaks=0 \
        "${tracer[@]}" "$program" "$option" >/dev/null 2>"$work/err" || fail "$option ended with status $?"
    [ -s "$work/err" ] && fail "$option said on stderr: $(cat "$work/err")"
    if [ -f "$work/trace" ] && grep -F "$work/" "$work/trace" >"$work/touched"; then
        fail "$option looked at the player's files: $(cat "$work/touched")"
    fi
    rm -f "$work/trace"
done
(cd "$work" && find config data home -printf '%p %s %T@\n' | sort) >"$work/after"
diff "$work/before" "$work/after" >"$work/diff" || fail "--help or --version changed files: $(cat "$work/diff")"

passed "--help, --version and the manual agree"
