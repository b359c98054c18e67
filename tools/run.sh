#!/bin/sh
# Installs what is missing, builds, and starts Kelmora from its build folder, where the build
# puts the start-up model demo.kmr and the Info folder.
set -e
top=$(cd "$(dirname "$0")/.." && pwd)
build=${KELMORA_BUILD_DIR:-$top/build}
"$top/tools/build.sh"
if [ ! -x "$build/kelmora" ]; then
  echo "The program was not built: Qt 6 (qt6-base-dev) was not found." >&2
  exit 1
fi
cd "$build" && exec ./kelmora "$@"
