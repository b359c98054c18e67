#!/bin/sh
# Builds everything with AddressSanitizer and UBSan into build-asan/ (or $KELMORA_ASAN_BUILD_DIR)
# and runs the whole suite there, the offscreen window tests included. Leaks that lie wholly inside
# system libraries at exit are suppressed by tools/sanitizers/lsan.supp; any other report fails.
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KELMORA_ASAN_BUILD_DIR:-$top/build-asan}
"$top/tools/install-deps.sh"
# -O1 with line tables only: compiling under both sanitizers at -O2 -g takes about twice the
# time, and the build is most of this run. The benchmarks mean nothing here and are left out.
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELMORA_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >/dev/null
cmake --build "$build"
[ "${KELMORA_BUILD_ONLY:-0}" = 1 ] && exit 0
cd "$build"
export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1
export LSAN_OPTIONS=suppressions=$top/tools/sanitizers/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# Only the ordinary suite runs the tests on a real display, which drive the program from outside,
# and the seeded layers and chains and the capped demo against the converged reference: minutes
# of arithmetic each under the sanitizers, on solver paths that the other tests here take too.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error -j "$(nproc)" -LE display \
  -E "TimeDomainRandomTest|CappedPhase\."
