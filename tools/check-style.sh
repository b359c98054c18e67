#!/bin/sh
# Checks the code's habits; any finding fails.
#  1. Layout: clang-format (.clang-format) over the C++ lines changed since the commit in
#     tools/style-base, so files nobody touched keep their layout; a file moved to another folder
#     counts only its changed lines. Without the git history it says so and leaves this out.
#  2. clang-tidy (.clang-tidy) over the standard-library-only libraries (base,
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
  # git clang-format takes a moved file for a new one, so the lines come from a diff that follows
  # renames; clang-format-diff prints nothing when they are laid out.
  out=$(git diff -M -U0 --no-color "$base" -- '*.cpp' '*.h' | clang-format-diff -p1 2>&1) ||
    out="clang-format-diff failed: $out"
  if [ -n "$out" ]; then
    echo "check-style.sh: lines changed since $base are not laid out as .clang-format says."
    echo "$out"
    echo "check-style.sh: 'git diff -M -U0 $base | clang-format-diff -p1 -i' lays them out."
    failed=1
  fi
fi

if [ ! -f "$build/compile_commands.json" ]; then
  echo "check-style.sh: $build/compile_commands.json missing; run tools/build.sh first"
  exit 1
fi
files=$(ls base/*.cpp language/*.cpp model/*.cpp engine/*.cpp)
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
