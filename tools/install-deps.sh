#!/usr/bin/env bash
# Installs the Debian packages Gridhold needs to build, play and test (only the missing ones):
# clang and its sanitizer runtime for the clang and asan presets and the fuzz targets, time for
# tools/perf.sh.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  nlohmann-json3-dev zlib1g-dev libgtest-dev libbenchmark-dev xvfb xauth desktop-file-utils appstream python3
  clang libclang-rt-14-dev time)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
