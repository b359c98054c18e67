#!/bin/sh
# Installs what is missing, builds, and runs every test: the whole suite, then the damaged-file
# tests under AddressSanitizer and the parallel runs under ThreadSanitizer
# (KELMORA_SKIP_SANITIZERS=1 leaves those out while iterating).
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KELMORA_BUILD_DIR:-$top/build}
"$top/tools/build.sh"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error -j "$(nproc)"
if [ "${KELMORA_SKIP_SANITIZERS:-0}" != 1 ]; then
  "$top/tools/test-asan.sh"
  "$top/tools/test-tsan.sh"
fi
