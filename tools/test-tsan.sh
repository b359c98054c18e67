#!/bin/sh
# Builds the engine and model-file tests with ThreadSanitizer into build-tsan/ (or
# $KELMORA_TSAN_BUILD_DIR) and runs the runs that calculate realisations and plume points side by
# side, and the model files read side by side.
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KELMORA_TSAN_BUILD_DIR:-$top/build-tsan}
"$top/tools/install-deps.sh"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELMORA_TSAN=ON >/dev/null
cmake --build "$build" --target test_engine test_tools
[ "${KELMORA_BUILD_ONLY:-0}" = 1 ] && exit 0
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
# The start-up model's run is left to the ordinary build: under the sanitizer it takes minutes.
"$build/tests/test_engine" --gtest_brief=1 --gtest_filter='ParallelRun.*:PlumeRun.ThreadsGiveTheSerialGrid:WorkerThreads.*'
"$build/tests/test_tools" --gtest_brief=1 --gtest_filter='ModelFileTest.FilesOfTwoVersionsReadSideBySideReadAsAlone'
