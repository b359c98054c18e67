#!/bin/sh
# Checks the code's habits; any finding fails.
#  1. Layout: clang-format (.clang-format) over every C++ file of the tree (the tracked ones
#     where there is a git history); tables laid out by hand sit between clang-format off and on.
#  2. clang-tidy (.clang-tidy) over the standard-library-only libraries (base,
#     language, model, engine), using the build's compile_commands.json (run tools/build.sh
#     first), one file per core.
# KELMORA_BUILD_DIR names the build folder (build/).
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KELMORA_BUILD_DIR:-$top/build}
cd "$top"
failed=0

if git rev-parse --git-dir >/dev/null 2>&1; then
  sources=$(git ls-files '*.cpp' '*.h')
else
  sources=$(find . -path ./build -prune -o -path './build-*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
unlaid=$(printf '%s\n' $sources | xargs -P "$(nproc)" -n 32 sh -c \
  'for f; do clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || echo "$f"; done' sh)
if [ -n "$unlaid" ]; then
  echo "check-style.sh: these files are not laid out as .clang-format says:"
  echo "$unlaid"
  echo "check-style.sh: 'clang-format -i FILE' lays one out."
  failed=1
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
