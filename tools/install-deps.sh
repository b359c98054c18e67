#!/bin/sh
# Installs the Debian packages Kelmora needs to build, test and run. Quiet when all is there.
set -e
packages="g++ cmake ninja-build qt6-base-dev qt6-qpa-plugins libgl-dev libgtest-dev libgmock-dev \
libbenchmark-dev fonts-liberation2 fonts-dejavu-core locales clang-format clang-tidy xvfb xauth openbox xdotool x11-utils libxtst-dev"
# The display tests read the print preview off the screen.
packages="$packages tesseract-ocr tesseract-ocr-eng"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing:$missing"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing >/dev/null
