#!/bin/sh
# Installs what is missing, builds, and starts Kelmora from its build folder.
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KELMORA_BUILD_DIR:-$top/build}
"$top/tools/build.sh"
if [ -x "$build/kelmora" ]; then
  cd "$build" && exec ./kelmora "$@"
fi
echo "Built. (The program is not yet part of this build.)"
