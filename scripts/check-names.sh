#!/usr/bin/env bash
# Fails when a name in the C++ code breaks the naming rules of .clang-tidy
# (or a /*name=*/ argument comment does not give the parameter's name), and
# says which. `bash scripts/check-names.sh --fix` renames them first, the
# declaration and every use, lays the code out again, and then checks: what
# it names then needs a rename by hand.
#
# Every .cpp of platform/, general/, cua/, torveld3/, tools/, tests/ and
# bench/ is read with the flags its build gives it: those of a clang-16
# build in build-names/ with the tests and the fuzzers, the starter's for
# the window's stand-in (platform/start/no_window.cpp), em++'s for the browser's
# own files. JOBS=N reads N files at once (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
build="$root/build-names"
jobs="${JOBS:-$(nproc)}"
case "${1:-}" in
  --fix | "") ;;
  *) echo "usage: bash scripts/check-names.sh [--fix]" >&2; exit 2 ;;
esac

cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++-16 -DCMAKE_BUILD_TYPE=Debug \
  -DTORVELD_FUZZ=ON -DTORVELD_SANITIZE=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
# The one generated header that sources include.
cmake --build "$build" -j"$jobs" --target tile_codes >/dev/null

mkdir -p "$build/names"
/usr/bin/python3 - "$root" "$build" "$(em++ --cflags)" <<'EOF'
import json, shlex, sys
root, build, em_flags = sys.argv[1:]
commands = json.load(open(f"{build}/compile_commands.json"))
def like(source, model):
    entry = next(e for e in commands if e["file"] == f"{root}/{model}")
    return {**entry, "file": f"{root}/{source}",
            "command": entry["command"].replace(f"{root}/{model}", f"{root}/{source}")}
extra = [like("platform/start/no_window.cpp", "platform/start/harness.cpp")]
# -mllvm hands an option to the code generator, which clang-tidy never runs.
flags = shlex.split(em_flags)
flags = [f for i, f in enumerate(flags) if f != "-mllvm" and (i == 0 or flags[i - 1] != "-mllvm")]
for name in ["web/web_backend", "web/web_host", "web/web_screenshot", "host/no_settings_file"]:
    source = f"{root}/platform/{name}.cpp"
    extra.append({"directory": root, "file": source, "command": shlex.join(
        ["clang++-16", *flags, "-std=c++20", "-fexceptions", f"-I{root}",
         "-isystem", f"{root}/platform/web/compat", "-c", source])})
json.dump(commands + extra, open(f"{build}/names/compile_commands.json", "w"), indent=1)
EOF

# Only the project's own files and headers, none generated into a build.
dirs="(platform|general|cua|torveld3|tools|tests|bench)"
log="$build/names/findings.txt"
tidy() {
  status=0
  run-clang-tidy-16 -quiet -j "$jobs" -p "$build/names" -header-filter="^$root/$dirs/" "$@" \
    "^$root/$dirs/.*\\.cpp\$" >"$log" 2>&1 || status=$?
}

if [ "${1:-}" = "--fix" ]; then
  fixes="$build/names/fixes"
  # Renames that touch the same spot (two names declared together, or
  # captured by the same [&]) overlap, and a pass makes only one of them:
  # pass again while any was held back.
  for _ in 1 2 3; do
    rm -rf "$fixes" && mkdir "$fixes"
    tidy -export-fixes "$fixes/all.yaml"
    # clang-tidy 16 also "renames" the capture default ([&] or [=]) of a
    # lambda that captures a renamed variable through it: drop those.
    /usr/bin/python3 - "$fixes/all.yaml" <<'EOF'
import sys, yaml
path = sys.argv[1]
fixes = yaml.safe_load(open(path))
if not fixes:  # nothing to rename
    sys.exit()
def kept(replacement):
    with open(replacement["FilePath"], "rb") as f:
        f.seek(replacement["Offset"])
        return f.read(replacement["Length"]) not in (b"&", b"=")
for diagnostic in fixes.get("Diagnostics") or []:
    for message in [diagnostic["DiagnosticMessage"], *(diagnostic.get("Notes") or [])]:
        message["Replacements"] = [r for r in message.get("Replacements") or [] if kept(r)]
yaml.safe_dump(fixes, open(path, "w"))
EOF
    clang-apply-replacements-16 "$fixes"
    grep -q "fix will not be applied because it overlaps" "$log" || break
  done
  bash scripts/check-format.sh --fix
fi

tidy
# Each finding once (a header's come once per file that includes it).
grep -E '^[^ ]+:[0-9]+:[0-9]+: (warning|error):' "$log" | sort -u || true
if [ "$status" -ne 0 ]; then
  grep -q -E ': (warning|error):' "$log" || cat "$log" >&2
  echo "names off the rules of .clang-tidy above (bash scripts/check-names.sh --fix renames them)" >&2
  exit 1
fi
