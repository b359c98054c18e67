#!/bin/sh
# Builds the model-file tests with AddressSanitizer and UBSan into build-asan/ (or
# $KELMORA_ASAN_BUILD_DIR) and runs them: damaged model files must fail cleanly, never crash.
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KELMORA_ASAN_BUILD_DIR:-$top/build-asan}
"$top/tools/install-deps.sh"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELMORA_SANITIZE=ON >/dev/null
cmake --build "$build" --target test_tools test_model demo_model
cd "$build"
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
ctest --output-on-failure --no-tests=error -j "$(nproc)" -L model-files
# The stream readers below the model file.
tests/test_model --gtest_brief=1 --gtest_filter='CompFile*:DistributionStream*:RecordStream*:Justification*:PlanPoint*'
