#!/bin/sh
# Builds the libFuzzer harnesses of tests/fuzz with clang, AddressSanitizer and UBSan into
# build-fuzz/ (or $KELMORA_FUZZ_BUILD_DIR) and runs every one side by side for
# $KELMORA_FUZZ_SECONDS seconds (20) from the seed corpus the fixture writer makes. An input that
# crashes a reader is left in build-fuzz/crashes/<target>/ and fails the run: mend the fault and
# keep the input under tests/fuzz/regressions/<target>/, where the ordinary suite runs it.
# Without clang++ it says so and does nothing.
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KELMORA_FUZZ_BUILD_DIR:-$top/build-fuzz}
seconds=${KELMORA_FUZZ_SECONDS:-20}
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz.sh: clang++ not found, fuzzing left out"
  exit 0
fi
"$top/tools/install-deps.sh"
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELMORA_FUZZ=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
targets="model-file results-file language-file language-list contaminant-database distribution-text"
cmake --build "$build" --target kelmora-fuzz-seeds $(for t in $targets; do printf 'fuzz-%s ' "$t"; done)
[ "${KELMORA_BUILD_ONLY:-0}" = 1 ] && exit 0

cd "$build"
rm -rf corpus crashes
./tests/fuzz/harness/kelmora-fuzz-seeds corpus
pids=""
for t in $targets; do
  mkdir -p "crashes/$t"
  ./tests/fuzz/harness/fuzz-$t -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="crashes/$t/" "corpus/$t" >"fuzz-$t.log" 2>&1 &
  pids="$pids $!"
done
failed=0
for p in $pids; do wait "$p" || failed=1; done
for t in $targets; do
  if [ -n "$(ls "crashes/$t")" ]; then
    failed=1
    echo "fuzz.sh: $t crashed; input in $build/crashes/$t/, report in $build/fuzz-$t.log"
    tail -n 40 "fuzz-$t.log"
  fi
done
[ "$failed" = 0 ] && echo "fuzz.sh: every target ran ${seconds} s without a crash"
exit "$failed"
