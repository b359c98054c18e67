#!/bin/sh
# Installs what is missing, builds with warnings as errors, and runs every test: the whole suite
# (the tests on a real display among them, on Xvfb under openbox), the style check
# (tools/check-style.sh), then the whole suite again under AddressSanitizer and UBSan, the parallel
# runs under ThreadSanitizer, each fuzz harness for a short time when clang is there, and the
# build with one more result series (tools/test-probe.sh); those four build beside the suite
# (KELMORA_SKIP_SANITIZERS=1 leaves them out while iterating).
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KELMORA_BUILD_DIR:-$top/build}
"$top/tools/build.sh" -DKELMORA_WERROR=ON
side=""
if [ "${KELMORA_SKIP_SANITIZERS:-0}" != 1 ]; then
  # The other builds go on beside the suite, whose display tests leave most of the machine idle.
  log="$build/side-builds.log"
  (KELMORA_BUILD_ONLY=1 "$top/tools/test-asan.sh" && KELMORA_BUILD_ONLY=1 "$top/tools/test-tsan.sh" &&
    KELMORA_BUILD_ONLY=1 "$top/tools/fuzz.sh" && KELMORA_BUILD_ONLY=1 "$top/tools/test-probe.sh") >"$log" 2>&1 &
  side=$!
  trap 'kill "$side" 2>/dev/null || true' EXIT
fi
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error -j "$(nproc)"
grep -m1 -o "No X server for the tests on a real display: .*" Testing/Temporary/LastTest.log || true
KELMORA_BUILD_DIR="$build" "$top/tools/check-style.sh"
if [ -n "$side" ]; then
  if ! wait "$side"; then
    cat "$log"
    echo "test.sh: a sanitizer, fuzz or probe build failed (above)"
    exit 1
  fi
  trap - EXIT
  "$top/tools/test-probe.sh"
  "$top/tools/test-asan.sh"
  "$top/tools/test-tsan.sh"
  "$top/tools/fuzz.sh"
fi
