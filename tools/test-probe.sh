#!/bin/sh
# Builds the program with one more result series (KELMORA_PROBE_SERIES) into build-probe/ (or
# $KELMORA_PROBE_BUILD_DIR) and runs the test that finds that series in every place that shows one.
# Only the test and what it links are built: the dialogs, the application and the other tests are
# left out. KELMORA_JOBS sets the build's parallel jobs (default: one per CPU).
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KELMORA_PROBE_BUILD_DIR:-$top/build-probe}
# -O1 without debug information: the build is most of this run, and the test checks the series
# against others of the same run, not against stored values.
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELMORA_WERROR=ON -DKELMORA_PROBE_SERIES=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
cmake --build "$build" --target test_probe -j "${KELMORA_JOBS:-$(nproc)}"
[ "${KELMORA_BUILD_ONLY:-0}" = 1 ] && exit 0
QT_QPA_PLATFORM=offscreen "$build/tests/test_probe"
