#!/bin/sh
# Installs what is missing, builds with warnings as errors, and runs every test: the whole suite
# (the tests on a real display among them, on Xvfb under openbox), the style check
# (tools/check-style.sh), then the whole suite again under AddressSanitizer and UBSan, the parallel
# runs under ThreadSanitizer, and each fuzz harness for a short time when clang is there
# (KELMORA_SKIP_SANITIZERS=1 leaves those three out while iterating).
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KELMORA_BUILD_DIR:-$top/build}
"$top/tools/build.sh" -DKELMORA_WERROR=ON
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error -j "$(nproc)"
# The tests on a real display skip themselves only where Xvfb or openbox is missing; say so.
grep -m1 -o "No X server for the tests on a real display: .*" Testing/Temporary/LastTest.log || true
KELMORA_BUILD_DIR="$build" "$top/tools/check-style.sh"
if [ "${KELMORA_SKIP_SANITIZERS:-0}" != 1 ]; then
  "$top/tools/test-asan.sh"
  "$top/tools/test-tsan.sh"
  "$top/tools/fuzz.sh"
fi
