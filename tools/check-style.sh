#!/bin/sh
# Checks the code's habits; any finding fails.
#  1. Layout: clang-format (.clang-format) over the C++ lines changed since the commit in
#     tools/style-base, so files nobody touched keep their layout. Without the git history it
#     says so and leaves this out.
#  2. clang-tidy (.clang-tidy) over the standard-library-only libraries (platform/base,
#     language, model, engine), using the build's compile_commands.json (run tools/build.sh
#     first), one file per core.
# KELMORA_BUILD_DIR names the build folder (build/).
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KELMORA_BUILD_DIR:-$top/build}
cd "$top"
failed=0

base=$(cat tools/style-base)
if ! git rev-parse --git-dir >/dev/null 2>&1; then
  echo "check-style.sh: no git history, layout check left out"
elif ! git cat-file -e "$base^{commit}" 2>/dev/null; then
  echo "check-style.sh: base commit $base not in the history (shallow clone?), layout check left out"
else
  # git clang-format 14 exits 0 even when it prints a diff: its output tells.
  out=$(git clang-format --extensions cpp,h --diff "$base" 2>&1) || out="git clang-format failed: $out"
  case "$out" in
  "no modified files to format" | "clang-format did not modify any files") ;;
  *)
    echo "check-style.sh: lines changed since $base are not laid out as .clang-format says."
    echo "$out"
    echo "check-style.sh: 'git clang-format $base' lays them out."
    failed=1
    ;;
  esac
fi

if [ ! -f "$build/compile_commands.json" ]; then
  echo "check-style.sh: $build/compile_commands.json missing; run tools/build.sh first"
  exit 1
fi
files=$(ls platform/base/*.cpp language/*.cpp model/*.cpp engine/*.cpp)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# --warnings-as-errors makes clang-tidy fail on any finding; xargs then fails too.
if ! printf '%s\n' $files | xargs -P "$(nproc)" -n 1 clang-tidy -p "$build" --quiet --warnings-as-errors='*' \
    >"$log" 2>&1; then
  # A header's finding comes once per file that includes it: each is shown once.
  grep -E ': (warning|error):' "$log" | sed 's/,-warnings-as-errors\]/]/' | sort -u | grep . || cat "$log"
  echo "check-style.sh: clang-tidy found the above"
  failed=1
fi
[ "$failed" = 0 ] && echo "check-style.sh: layout and clang-tidy clean"
exit "$failed"
