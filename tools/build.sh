#!/bin/sh
# Configures and builds Kelmora into build/ (or $KELMORA_BUILD_DIR).
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KELMORA_BUILD_DIR:-$top/build}
"$top/tools/install-deps.sh"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${KELMORA_BUILD_TYPE:-RelWithDebInfo} "$@" >/dev/null
cmake --build "$build"
